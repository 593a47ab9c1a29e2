# The design system: colour tokens, themes and accents, colour and font roles,
# the writing typography and its paragraph styles, symbols, illustrations, the
# card frame, and the control kit in Bedienteile/. Included from
# app/CMakeLists.txt, like every folder, so that the module's generated
# sources stay in the folder of the module's target.
set(_ordner Quellen/Gestaltung)
lesewerft_ansichten(${_ordner}
  Systemzeichen.qml Kartenrahmen.qml Bereichskachel.qml JetztPunkt.qml Auswahlzeile.qml
  Auswahlgrund.qml Rueckzugsetikett.qml Auftritt.qml Einzeichnen.qml Leerseite.qml
  Hinweisblock.qml Zeichenprobe.qml Galerie.qml
  Achsenblock.qml Achseninhalt.qml Achsenliste.qml Wegzeile.qml Wegabschnitt.qml Blattfehler.qml
  Kartenkopf.qml VonSelbst.qml)
target_sources(LesewerftOberflaeche PRIVATE
  ${_ordner}/Ressourcen.hpp ${_ordner}/Ressourcen.cpp
  ${_ordner}/Farben.hpp ${_ordner}/Farben.cpp
  ${_ordner}/Farbwahl.hpp ${_ordner}/Farbwahl.cpp
  ${_ordner}/Schrift.hpp ${_ordner}/Schrift.cpp
  ${_ordner}/Satzstile.hpp ${_ordner}/Satzstile.cpp
  ${_ordner}/Zeichenquelle.hpp ${_ordner}/Zeichenquelle.cpp
  ${_ordner}/Illustration.hpp ${_ordner}/Illustration.cpp
  ${_ordner}/Zeichen.hpp ${_ordner}/Zeichen.cpp
  ${_ordner}/Grafik.hpp ${_ordner}/Grafik.cpp
  ${_ordner}/Achse.hpp ${_ordner}/Achse.cpp)
include(${_ordner}/Bedienteile/Bedienteile.cmake)
include(${_ordner}/Schrift.cmake)
add_subdirectory(${_ordner}/tests)
