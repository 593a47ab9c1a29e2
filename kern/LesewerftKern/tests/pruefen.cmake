# Tests of the writing checks: style, language-check client, claims and
# quotations, the stored checks, the speech model download.
add_executable(pruefen_tests
  ${CMAKE_CURRENT_LIST_DIR}/test_stilpruefung.cpp)
target_link_libraries(pruefen_tests PRIVATE LesewerftKern Qt6::Network GTest::gtest_main)
gtest_discover_tests(pruefen_tests DISCOVERY_TIMEOUT 60)
