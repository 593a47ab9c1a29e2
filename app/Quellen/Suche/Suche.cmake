# The search workshop's screens in the literature area: the list of saved
# searches with the hand searches, and the builder of one search with its
# live counts, MeSH look-up and limits. Included from app/CMakeLists.txt.
set(_ordner Quellen/Suche)
lesewerft_ansichten(${_ordner}
  Suchflaeche.qml Suchenliste.qml VonHandAbschnitte.qml Baukasten.qml Bauzeile.qml
  Nachschlagen.qml Trefferkarte.qml Eingrenzen.qml Zahltext.qml)
target_sources(LesewerftOberflaeche PRIVATE
  ${_ordner}/Baukastenmodell.hpp ${_ordner}/Baukastenmodell.cpp
  ${_ordner}/Nachschlag.hpp ${_ordner}/Nachschlag.cpp
  ${_ordner}/Selbstsuchen.hpp ${_ordner}/Selbstsuchen.cpp)
add_subdirectory(${_ordner}/tests)
# A keystroke's share of the interface thread in a large search, and the
# MeSH card from the last key to its answer.
if(TARGET benchmark::benchmark)
  add_executable(baukasten_bench ${CMAKE_SOURCE_DIR}/bench/baukasten_bench.cpp)
  target_link_libraries(baukasten_bench PRIVATE LesewerftOberflaeche LesewerftOberflaecheplugin benchmark::benchmark)
  lesewerft_bench(baukasten_bench)
endif()
