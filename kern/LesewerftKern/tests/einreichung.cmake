# Articles and journal submissions: web sources, blog posts and their
# requests, guideline checklists, the submission record, title page, cover
# letter, reviewer answers and the submission documents in a library.
# pandoc reads every generated Markdown; python3-jwt signs the reference
# token (test tools only).
add_executable(einreichung_tests
  ${CMAKE_CURRENT_LIST_DIR}/test_artikel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_beitrag.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_berichtsleitlinien.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_einreichung.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_gutachten.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_einreichung_bibliothek.cpp)
set_target_properties(einreichung_tests PROPERTIES UNITY_BUILD OFF)
target_link_libraries(einreichung_tests PRIVATE LesewerftKern GTest::gtest_main)
target_compile_definitions(einreichung_tests PRIVATE
  STILE_ORDNER="/usr/share/citation-style-language/styles")
gtest_discover_tests(einreichung_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
