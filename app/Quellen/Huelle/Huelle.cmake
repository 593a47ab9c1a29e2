# The main window's shell and what every workshop shares: the window with its
# bars, tabs and side bars, the workshop stack and the page of unbuilt parts,
# the sheets' stage and the modal sheets (Blaetter/), the start-failure window
# and the welcome screen, feedback to the maker, the font and theme pop-over.
# Included from app/CMakeLists.txt.
set(_ordner Quellen/Huelle)
lesewerft_ansichten(${_ordner}
  Hauptfenster.qml
  Leistenmulde.qml Leistenzeichen.qml Leistenwort.qml Reiterleiste.qml
  Projektmenue.qml Verlaufspfeile.qml Kopfleiste.qml Suchfeld.qml
  Mitteilung.qml Griffrand.qml Werkstattstapel.qml Ungebaut.qml
  Blattbuehne.qml Huelle.qml Rueckfrage.qml
  NichtGeoeffnet.qml Startfehlerfenster.qml Willkommen.qml Ordnerwahl.qml
  Feedbackzeile.qml Feedbackblatt.qml SchriftUndThemaKnopf.qml SchriftUndThema.qml
  Pfadzeile.qml Leiste.qml)
lesewerft_ansichten(${_ordner}/Blaetter Blattrahmen.qml Stilwahl.qml NeuesProjekt.qml)
lesewerft_ansichten(${_ordner}/Sprung
  Sprungschicht.qml Sprungfeld.qml Sprungzeichen.qml Sprungliste.qml Sprungeingabe.qml)
lesewerft_ansichten(${_ordner}/Filter Filterkarte.qml Mehrfach.qml Zweiseitig.qml Blattfilterkarte.qml)
target_sources(LesewerftOberflaeche PRIVATE
  ${_ordner}/Leistenlage.hpp ${_ordner}/Leistenlage.cpp
  ${_ordner}/Ansichten.hpp ${_ordner}/Ansichten.cpp
  ${_ordner}/Pfad.hpp ${_ordner}/Pfad.cpp
  ${_ordner}/Blattfenster.hpp ${_ordner}/Blattfenster.cpp
  ${_ordner}/Startfehlerstand.hpp ${_ordner}/Startfehlerstand.cpp
  ${_ordner}/Feedback.hpp ${_ordner}/Feedback.cpp
  ${_ordner}/SchriftUndThemaWahl.hpp ${_ordner}/SchriftUndThemaWahl.cpp
  ${_ordner}/Blaetter/Neuprojekt.hpp ${_ordner}/Blaetter/Neuprojekt.cpp
  ${_ordner}/Sprung/Sprung.hpp ${_ordner}/Sprung/Sprung.cpp
  ${_ordner}/Filter/Filter.hpp ${_ordner}/Filter/Filter.cpp)
add_subdirectory(${_ordner}/tests)

# Switching workshops and projects in the window on a seeded library.
if(benchmark_FOUND)
  add_executable(huelle_bench ${CMAKE_SOURCE_DIR}/bench/huelle_bench.cpp)
  target_link_libraries(huelle_bench PRIVATE
    LesewerftOberflaeche LesewerftOberflaecheplugin Qt6::Test benchmark::benchmark)
  lesewerft_bench(huelle_bench)
endif()

# The quick jump's stock and search, the typing pause, the quiet-mode filter.
if(benchmark_FOUND)
  add_executable(sprung_bench ${CMAKE_SOURCE_DIR}/bench/sprung_bench.cpp)
  target_link_libraries(sprung_bench PRIVATE
    LesewerftOberflaeche LesewerftOberflaecheplugin Qt6::Test benchmark::benchmark)
  lesewerft_bench(sprung_bench)
endif()
