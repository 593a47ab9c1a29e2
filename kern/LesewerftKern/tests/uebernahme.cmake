# Tests of taking hits over into a project, the texts of the hit list and the
# ways into a project, on real SQLite files.
add_executable(uebernahme_tests
  ${CMAKE_CURRENT_LIST_DIR}/test_trefferleiste.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_trefferuebernahme.cpp)
target_link_libraries(uebernahme_tests PRIVATE LesewerftKern GTest::gtest_main)
gtest_discover_tests(uebernahme_tests DISCOVERY_TIMEOUT 60)
