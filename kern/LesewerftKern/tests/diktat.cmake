# The dictation controller against the kernel linked statically, so that the
# tests can install a stand-in speech engine of their own inside it (this
# build carries no speech recognition).
add_executable(diktat_tests
  ${CMAKE_CURRENT_LIST_DIR}/test_diktierer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../Diktat/Diktierer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../Diktat/Modellort.cpp)
set_target_properties(diktat_tests PROPERTIES UNITY_BUILD OFF)
target_include_directories(diktat_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../..)
target_link_libraries(diktat_tests PRIVATE Rechenkern_objekte rechenkern_intern Qt6::Core GTest::gtest)
gtest_discover_tests(diktat_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
