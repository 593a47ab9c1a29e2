# Tests of styles, the style directory, figure and table lines, numbering,
# cross-references and figure files. Own executable with a Qt application
# object, so that Qt's image plugins load as in the program.
add_executable(stile_tests
  test_stile_main.cpp
  test_stile.cpp
  test_stilverzeichnis.cpp
  test_abbildungszeilen.cpp
  test_einschuebe.cpp
  test_verweise.cpp
  test_abbildungsdatei.cpp)
target_link_libraries(stile_tests PRIVATE LesewerftKern Qt6::Gui PkgConfig::HEIF GTest::gtest)
gtest_discover_tests(stile_tests DISCOVERY_TIMEOUT 60)
