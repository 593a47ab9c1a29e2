# The control kit: its views join the module "Lesewerft", its C++ items the
# interface library; its tests are part of the design system's test program.
set(_bedienteile_ordner Quellen/Gestaltung/Bedienteile)
set(_bedienteile
  Fokusring.qml Knopf.qml Feldrahmen.qml Karteifeld.qml Kartei.qml Karteizeile.qml
  Haken.qml Wahlmarke.qml Wahlliste.qml Zeilenwahl.qml Auswahlfeld.qml
  Monatsblatt.qml Datumsfeld.qml Schlagwortpille.qml Textmenue.qml
  Hinzufuegemenue.qml Fussknopf.qml Neuknopf.qml Wegfuss.qml Bedienteilgalerie.qml)
lesewerft_ansichten(${_bedienteile_ordner} ${_bedienteile})
target_sources(LesewerftOberflaeche PRIVATE
  ${_bedienteile_ordner}/Fliesszeilen.hpp ${_bedienteile_ordner}/Fliesszeilen.cpp)
