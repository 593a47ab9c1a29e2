# The application object, its delegate, the start, the menu bar with its one
# command table, and the overview window. Included from app/CMakeLists.txt;
# main.cpp goes into both programs (app/CMakeLists.txt).
set(_ordner Quellen/Anwendung)
lesewerft_ansichten(${_ordner}
  Menueleiste.qml Lesetext.qml Ueberblickinhalt.qml Ueberblickfenster.qml)
lesewerft_ansichten(${_ordner}/Menues Befehlspunkt.qml Befehlsmenue.qml Trennlinie.qml)
target_sources(LesewerftOberflaeche PRIVATE
  ${_ordner}/Start.hpp ${_ordner}/Start.cpp
  ${_ordner}/Befehle.hpp ${_ordner}/Befehle.cpp
  ${_ordner}/Ueberblicktexte.hpp ${_ordner}/Ueberblicktexte.cpp
  ${_ordner}/AppDelegate.hpp ${_ordner}/AppDelegate.cpp
  ${_ordner}/LesewerftApp.hpp ${_ordner}/LesewerftApp.cpp)
add_subdirectory(${_ordner}/tests)
