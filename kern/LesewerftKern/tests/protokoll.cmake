# Tests of the search protocol, hand searches and test articles, on real
# SQLite files; the cross-check runs on recorded PubMed answers.
add_executable(protokoll_tests
  ${CMAKE_CURRENT_LIST_DIR}/netz_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_suchprotokoll.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_handsuchen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_pruefstuecke.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_gegenprobe.cpp)
target_link_libraries(protokoll_tests PRIVATE LesewerftKern Qt6::Network GTest::gtest)
target_compile_definitions(protokoll_tests PRIVATE DIENSTE="${LESEWERFT_TESTDATEN}/dienste")
gtest_discover_tests(protokoll_tests DISCOVERY_TIMEOUT 60)
