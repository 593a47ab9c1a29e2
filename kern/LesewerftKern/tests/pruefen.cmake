# Tests of the writing checks: style, language-check client, claims and
# quotations, the stored checks, the speech model download.
add_executable(pruefen_tests
  ${CMAKE_CURRENT_LIST_DIR}/pruefen_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_stilpruefung.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_sprachpruefung.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_pruefung.cpp)
target_link_libraries(pruefen_tests PRIVATE LesewerftKern Qt6::Network GTest::gtest)
gtest_discover_tests(pruefen_tests DISCOVERY_TIMEOUT 60)
