# Tests of citing: citation documents and runs, cited passages, copying out,
# the citation field's search. Run on real SQLite files where a library is
# involved; pandoc (a test tool) reads the RTF back.
add_executable(belege_tests
  ${CMAKE_CURRENT_LIST_DIR}/test_belegdokumente.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_belegsuche.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_laufstand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_weitergabe.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_zitierte_stelle.cpp)
target_link_libraries(belege_tests PRIVATE LesewerftKern GTest::gtest_main)
gtest_discover_tests(belege_tests DISCOVERY_TIMEOUT 60)
