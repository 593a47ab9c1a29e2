# The main window's state and navigation: window state, sheets, places and
# their history, re-entry, the search field's text, swipes and the window's
# guards; the window reaches the workspace only through Arbeitsplatzumfeld.
# Included from app/CMakeLists.txt.
set(_ordner Quellen/Fenster)
target_sources(LesewerftOberflaeche PRIVATE
  ${_ordner}/Blatt.hpp ${_ordner}/Blatt.cpp
  ${_ordner}/Wiederlage.hpp
  ${_ordner}/Verlauf.hpp
  ${_ordner}/Fensterort.hpp ${_ordner}/Fensterort.cpp
  ${_ordner}/Fensterumfeld.hpp
  ${_ordner}/Arbeitsplatzumfeld.hpp ${_ordner}/Arbeitsplatzumfeld.cpp
  ${_ordner}/Fensterstand.hpp ${_ordner}/Fensterstand.cpp
  ${_ordner}/Stillewache.hpp ${_ordner}/Stillewache.cpp
  ${_ordner}/Fensterbedienung.cpp
  ${_ordner}/Fenstersuchfeld.cpp
  ${_ordner}/Wiedereinstieg.cpp
  ${_ordner}/Navigationsverlauf.cpp
  ${_ordner}/Wischen.hpp ${_ordner}/Wischen.cpp
  ${_ordner}/Fensterwachen.hpp ${_ordner}/Fensterwachen.cpp)
lesewerft_oberflaechentests(fenster_tests
  ${_ordner}/tests/Fensterumfeld_fixture.hpp
  ${_ordner}/tests/Fensterstand_test.cpp
  ${_ordner}/tests/Blatt_test.cpp
  ${_ordner}/tests/Navigationsverlauf_test.cpp
  ${_ordner}/tests/Fensterwachen_test.cpp
  ${_ordner}/tests/Stillewache_test.cpp
  ${_ordner}/tests/Arbeitsplatzumfeld_test.cpp)
