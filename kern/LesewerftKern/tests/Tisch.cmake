add_executable(kern_tisch_tests
  test_leinwand.cpp
  test_leinwandinhalt.cpp
  test_ziele.cpp
  test_tagesziel.cpp
  test_kalender.cpp
  test_ansicht.cpp
  test_zeigen.cpp)
target_link_libraries(kern_tisch_tests PRIVATE LesewerftKern GTest::gtest_main)
gtest_discover_tests(kern_tisch_tests DISCOVERY_TIMEOUT 60)
