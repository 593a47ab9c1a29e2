# The application's network wiring: the service layer with the keys of the
# probe build's settings, and its recorded-answer session.
add_executable(netzumfeld_tests
  ${CMAKE_CURRENT_SOURCE_DIR}/../Tests_Haupt.cpp
  Netzumfeld_test.cpp)
target_link_libraries(netzumfeld_tests PRIVATE
  LesewerftOberflaeche LesewerftOberflaecheplugin Qt6::Test GTest::gtest)
gtest_discover_tests(netzumfeld_tests DISCOVERY_TIMEOUT 60)
