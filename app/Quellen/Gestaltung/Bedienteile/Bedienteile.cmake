# The control kit: its views join the module "Lesewerft", its C++ items the
# interface library. Included (not added as a subdirectory) so that the
# module's generated sources stay in the folder of the module's target.
set(_bedienteile_ordner Quellen/Gestaltung/Bedienteile)
set(_bedienteile
  Fokusring.qml Knopf.qml Feldrahmen.qml Karteifeld.qml Kartei.qml Karteizeile.qml
  Haken.qml Wahlmarke.qml Wahlliste.qml Zeilenwahl.qml Auswahlfeld.qml
  Monatsblatt.qml Datumsfeld.qml Schlagwortpille.qml Textmenue.qml
  Hinzufuegemenue.qml Fussknopf.qml Neuknopf.qml Wegfuss.qml Bedienteilgalerie.qml)
set(_bedienteile_pfade)
foreach(_datei ${_bedienteile})
  set_source_files_properties(${_bedienteile_ordner}/${_datei} PROPERTIES QT_RESOURCE_ALIAS ${_datei})
  list(APPEND _bedienteile_pfade ${_bedienteile_ordner}/${_datei})
endforeach()
qt_target_qml_sources(LesewerftOberflaeche QML_FILES ${_bedienteile_pfade})
target_sources(LesewerftOberflaeche PRIVATE
  ${_bedienteile_ordner}/Fliesszeilen.hpp ${_bedienteile_ordner}/Fliesszeilen.cpp)
target_include_directories(LesewerftOberflaeche PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/${_bedienteile_ordner})
add_subdirectory(${_bedienteile_ordner}/tests)
