# Tests of saved searches: their records, versions, runs, editing and the
# re-check, on real SQLite files in temporary folders.
add_executable(suchen_tests
  ${CMAKE_CURRENT_LIST_DIR}/test_suchlauf.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_suchen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_bearbeitung.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_eingrenzung.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_marken.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_nachsehen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_werke.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_aktualisierung.cpp)
target_link_libraries(suchen_tests PRIVATE LesewerftKern GTest::gtest_main)
target_compile_definitions(suchen_tests PRIVATE DIENSTE="${LESEWERFT_TESTDATEN}/dienste")
gtest_discover_tests(suchen_tests DISCOVERY_TIMEOUT 60)
