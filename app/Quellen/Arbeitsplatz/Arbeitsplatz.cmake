# The workspace: the application-wide model, its topics one file each, the
# five desks it holds, its source actions, and the notifications of margin
# notes. Included from app/CMakeLists.txt.
set(_ordner Quellen/Arbeitsplatz)
target_sources(LesewerftOberflaeche PRIVATE
  ${_ordner}/Arbeitsplatz.hpp ${_ordner}/Arbeitsplatz.cpp
  ${_ordner}/ArbeitsplatzAuswahl.cpp
  ${_ordner}/ArbeitsplatzEinreichung.cpp
  ${_ordner}/ArbeitsplatzDubletten.cpp
  ${_ordner}/ArbeitsplatzHinweise.cpp
  ${_ordner}/ArbeitsplatzLaden.hpp ${_ordner}/ArbeitsplatzLaden.cpp
  ${_ordner}/ArbeitsplatzLage.cpp
  ${_ordner}/ArbeitsplatzMarkierungen.cpp
  ${_ordner}/ArbeitsplatzOeffnen.cpp
  ${_ordner}/ArbeitsplatzProjekte.cpp
  ${_ordner}/ArbeitsplatzQuellen.cpp
  ${_ordner}/ArbeitsplatzStile.cpp
  ${_ordner}/Startfehler.hpp
  ${_ordner}/Literaturfilter.hpp
  ${_ordner}/Markierung.hpp
  ${_ordner}/Projekttisch.hpp ${_ordner}/Projekttisch.cpp
  ${_ordner}/Feldzugang.hpp
  ${_ordner}/Schreibsteuerung.hpp ${_ordner}/Schreibsteuerung.cpp
  ${_ordner}/SchreibsteuerungBefehle.cpp ${_ordner}/Belegstand.hpp
  ${_ordner}/Blattbilder.hpp ${_ordner}/Blattbilder.cpp
  ${_ordner}/SchreibsteuerungAbbildungen.cpp
  ${_ordner}/Schreibtisch.hpp ${_ordner}/Schreibtisch.cpp
  ${_ordner}/SchreibtischSichern.cpp
  ${_ordner}/SchreibtischGliederung.cpp
  ${_ordner}/SchreibtischLauf.cpp
  ${_ordner}/SchreibtischSprung.cpp
  ${_ordner}/Schreibhinweis.hpp ${_ordner}/SchreibtischWerk.hpp
  ${_ordner}/SchreibtischAufbau.cpp
  ${_ordner}/SchreibtischZiele.cpp
  ${_ordner}/SchreibtischSuche.cpp
  ${_ordner}/Leinwandtisch.hpp
  ${_ordner}/Studientisch.hpp ${_ordner}/Studiendaten.hpp ${_ordner}/KIFragen.hpp
  ${_ordner}/Gesetzestisch.hpp
  ${_ordner}/Suchtisch.hpp ${_ordner}/Suchtisch.cpp
  ${_ordner}/Uebersichtsdaten.hpp ${_ordner}/Uebersichtsdaten.cpp
  ${_ordner}/Mitteilungen.hpp ${_ordner}/Mitteilungen.cpp
  ${_ordner}/ArbeitsplatzBewertung.cpp
  ${_ordner}/ArbeitsplatzSichtungsurteile.cpp)
add_subdirectory(${_ordner}/tests)

# Opening and the first reload of a large library.
if(TARGET benchmark::benchmark)
  add_executable(arbeitsplatz_bench ${CMAKE_SOURCE_DIR}/bench/arbeitsplatz_bench.cpp)
  target_link_libraries(arbeitsplatz_bench PRIVATE LesewerftOberflaeche LesewerftOberflaecheplugin benchmark::benchmark)
  lesewerft_bench(arbeitsplatz_bench)
  # The writing desk's share of the interface thread: saving, the citation
  # run, opening a large work, the catch-up of edits.
  add_executable(schreibtisch_bench ${CMAKE_SOURCE_DIR}/bench/schreibtisch_bench.cpp)
  target_link_libraries(schreibtisch_bench PRIVATE LesewerftOberflaeche LesewerftOberflaecheplugin benchmark::benchmark)
  lesewerft_bench(schreibtisch_bench)
endif()
