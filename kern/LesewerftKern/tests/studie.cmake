# The study data: interviews and transcripts, codes and codings, cases,
# reports, pseudonyms and name suggestions, study-plan documents.
find_program(STUDIE_RSCRIPT Rscript)
find_program(STUDIE_PANDOC pandoc)
add_executable(studie_tests
  ${CMAKE_CURRENT_LIST_DIR}/test_transkripttext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_interviews.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_kodierungen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_studienberichte.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_kodiervergleich.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_pseudonyme.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_namen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_studienplan.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_studienausgabe.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_studie_absturz.cpp)
target_link_libraries(studie_tests PRIVATE LesewerftKern GTest::gtest_main)
target_compile_definitions(studie_tests PRIVATE RSCRIPT="${STUDIE_RSCRIPT}" PANDOC="${STUDIE_PANDOC}"
  STILE_ORDNER="/usr/share/citation-style-language/styles")
gtest_discover_tests(studie_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
