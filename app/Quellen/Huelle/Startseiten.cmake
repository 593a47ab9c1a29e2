# The screens around the start: the start-failure window, the welcome screen
# and the overview window. Included from app/CMakeLists.txt so that their
# views join the module "Lesewerft".
set(_startseiten_ordner Quellen/Huelle)
set(_startseiten_qml
  NichtGeoeffnet.qml Startfehlerfenster.qml Willkommen.qml Ordnerwahl.qml
  Lesetext.qml Ueberblickinhalt.qml Ueberblickfenster.qml)
set(_startseiten_pfade)
foreach(_datei ${_startseiten_qml})
  set_source_files_properties(${_startseiten_ordner}/${_datei} PROPERTIES QT_RESOURCE_ALIAS ${_datei})
  list(APPEND _startseiten_pfade ${_startseiten_ordner}/${_datei})
endforeach()
qt_target_qml_sources(LesewerftOberflaeche QML_FILES ${_startseiten_pfade})
target_sources(LesewerftOberflaeche PRIVATE
  ${_startseiten_ordner}/Startfehlerstand.hpp ${_startseiten_ordner}/Startfehlerstand.cpp
  ${_startseiten_ordner}/Ueberblicktexte.hpp ${_startseiten_ordner}/Ueberblicktexte.cpp)
target_include_directories(LesewerftOberflaeche PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/${_startseiten_ordner})
add_subdirectory(${_startseiten_ordner}/Startseitentests)
