import QtQuick
import Lesewerft

// A writing field of fixed size for the view tests and the benchmark; the
// test puts the sheet into `flaeche.feld`.
Item {
    width: 760
    height: 620
    property alias flaeche: flaeche
    Schreibflaeche {
        id: flaeche
        anchors.fill: parent
    }
}
