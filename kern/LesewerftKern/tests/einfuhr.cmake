# Tests of the manuscript import: reading model, text rules, readers,
# outline, split, plan, and carrying out and undoing an import on real
# SQLite files. python3 writes the encoded text files, pandoc (a test tool)
# reads the Markdown fixtures for comparison.
add_executable(einfuhr_tests
  ${CMAKE_CURRENT_LIST_DIR}/test_einfuhr_regeln.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_einfuhr_lesen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_einfuhr_gliedern.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_einfuhr_bibliothek.cpp)
target_link_libraries(einfuhr_tests PRIVATE LesewerftKern GTest::gtest_main)
gtest_discover_tests(einfuhr_tests DISCOVERY_TIMEOUT 60)
