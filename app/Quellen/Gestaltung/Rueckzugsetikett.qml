import QtQuick
import Lesewerft

// The label beside the title of a retracted publication.
Row {
    spacing: 4
    Accessible.role: Accessible.StaticText
    Accessible.name: "Zurückgezogen"
    Systemzeichen {
        anchors.verticalCenter: parent.verticalCenter
        zeichen: "exclamationmark.triangle"
        groesse: 14
        gewicht: Font.DemiBold
        farbe: Farbmarken.rueckzug
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: "Zurückgezogen"
        font: Schrift.bedienungStark
        color: Farbmarken.rueckzug
    }
}
