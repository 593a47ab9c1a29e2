import QtQuick
import Lesewerft

// The pop-over card of a list filter: the title "Filter" and a column of
// label/value rows (label column 120 wide), 440 wide on the card colour.
// Every row writes straight into the filter; there is no Apply button.
Rectangle {
    id: karte
    default property alias zeilen: kartei.data
    width: 440
    implicitHeight: spalte.implicitHeight + 32
    color: Farbwahl.karte
    Column {
        id: spalte
        x: 16
        y: 16
        width: karte.width - 32
        spacing: 8
        Text {
            objectName: "filterkartentitel"
            text: "Filter"
            font: Schrift.bedienungStark
            color: Farbwahl.stufeHaupt
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Kartei {
            id: kartei
            etikett: 120
            width: parent.width
        }
    }
}
