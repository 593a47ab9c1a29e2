# AI access in the core: stance, project rule, providers, the stored choice
# on a settings file in a temporary folder.
add_executable(ki_kern_tests ${CMAKE_CURRENT_LIST_DIR}/test_ki_wahl.cpp)
target_link_libraries(ki_kern_tests PRIVATE LesewerftKern GTest::gtest_main)
gtest_discover_tests(ki_kern_tests DISCOVERY_TIMEOUT 60)
