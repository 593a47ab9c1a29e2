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
