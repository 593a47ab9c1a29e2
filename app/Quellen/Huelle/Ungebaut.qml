import QtQuick
import Lesewerft

// What a panel or a sheet shows while its view is not built yet: its title
// and one sentence that says so. In a narrow panel both stand at the top.
Item {
    id: seite
    property string titel
    property string satz: "Dieser Teil ist noch nicht gebaut."
    property bool schmal: false
    implicitWidth: 420
    implicitHeight: 160

    Leerseite {
        anchors.fill: parent
        visible: !seite.schmal
        motiv: "buch"
        titel: seite.titel
        satz: seite.satz
        zeilen: 1
    }
    Column {
        visible: seite.schmal
        x: 16
        y: 16
        width: seite.width - 32
        spacing: 6
        Text {
            width: parent.width
            text: seite.titel
            font: Schrift.titel
            color: Farbwahl.stufeHaupt
            wrapMode: Text.WordWrap
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Text {
            width: parent.width
            text: seite.satz
            font: Schrift.bedienung
            color: Farbwahl.stufeLeise
            wrapMode: Text.WordWrap
        }
    }
}
