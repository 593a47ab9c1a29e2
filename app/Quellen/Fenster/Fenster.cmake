# The main window's state and navigation: window state, sheets, places and
# their history, re-entry, the search field's text, swipes and the window's
# guards. Included from app/CMakeLists.txt so that the module's generated
# sources stay in the folder of the module's target.
set(_fs Quellen)
target_sources(LesewerftOberflaeche PRIVATE
  ${_fs}/Blatt.hpp ${_fs}/Blatt.cpp
  ${_fs}/Markierung.hpp
  ${_fs}/Literaturfilter.hpp
  ${_fs}/Wiederlage.hpp
  ${_fs}/Verlauf.hpp
  ${_fs}/Fensterort.hpp ${_fs}/Fensterort.cpp
  ${_fs}/Fensterumfeld.hpp
  ${_fs}/Arbeitsplatzumfeld.hpp ${_fs}/Arbeitsplatzumfeld.cpp
  ${_fs}/Fensterstand.hpp ${_fs}/Fensterstand.cpp
  ${_fs}/Fensterbedienung.cpp
  ${_fs}/Fenstersuchfeld.cpp
  ${_fs}/Wiedereinstieg.cpp
  ${_fs}/Navigationsverlauf.cpp
  ${_fs}/Wischen.hpp ${_fs}/Wischen.cpp
  ${_fs}/Fensterwachen.hpp ${_fs}/Fensterwachen.cpp)

add_executable(fensterstand_tests
  ${_fs}/tests/Tests_Haupt.cpp
  ${_fs}/tests/Fensterumfeld_fixture.hpp
  ${_fs}/tests/Fensterstand_test.cpp
  ${_fs}/tests/Blatt_test.cpp
  ${_fs}/tests/Navigationsverlauf_test.cpp
  ${_fs}/tests/Fensterwachen_test.cpp
  ${_fs}/tests/Arbeitsplatzumfeld_test.cpp)
target_include_directories(fensterstand_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/${_fs}/tests)
target_link_libraries(fensterstand_tests PRIVATE
  LesewerftOberflaeche LesewerftOberflaecheplugin Qt6::Test GTest::gtest)
gtest_discover_tests(fensterstand_tests DISCOVERY_TIMEOUT 60)
