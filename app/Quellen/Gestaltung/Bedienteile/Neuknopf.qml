import QtQuick
import Lesewerft

// The footer's new-item button: a plus, the title and, where given, the
// shortcut written after it, dimmed.
Fussknopf {
    id: knopf
    property string titel
    property string kuerzel: ""
    signal tun()
    onClicked: tun()
    contentItem: Row {
        spacing: 8
        Systemzeichen {
            zeichen: "plus"
            farbe: Farbwahl.akzent
            groesse: Schrift.zeichenLeiste.pixelSize
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            text: knopf.titel
            font: knopf.font
            color: Farbwahl.akzent
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            visible: knopf.kuerzel.length > 0
            text: knopf.kuerzel
            font: Schrift.klein
            color: Farbwahl.akzent
            opacity: 0.6
            anchors.verticalCenter: parent.verticalCenter
            Accessible.ignored: true
        }
    }
    Accessible.name: titel
}
