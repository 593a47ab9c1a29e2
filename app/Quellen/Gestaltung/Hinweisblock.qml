import QtQuick
import Lesewerft

// The smaller hint of the literature area: an optional drawing, a title, an
// optional sentence and the caller's button slot.
Item {
    id: hinweis
    property string motiv: ""
    property string titel
    property string satz
    default property alias knopf: slot.data

    Column {
        anchors.centerIn: parent
        width: Math.min(hinweis.width - 64, 480)
        spacing: 8
        Illustration {
            visible: hinweis.motiv.length > 0
            anchors.horizontalCenter: parent.horizontalCenter
            motiv: hinweis.motiv.length > 0 ? hinweis.motiv : "buch"
            groesse: 64
            Accessible.ignored: true
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: hinweis.titel
            font: Schrift.titel
            color: Farbwahl.stufeHaupt
            wrapMode: Text.WordWrap
        }
        Text {
            visible: hinweis.satz.length > 0
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: hinweis.satz
            font: Schrift.bedienung
            color: Farbwahl.stufeLeise
            wrapMode: Text.WordWrap
        }
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: slot.childrenRect.width
            height: slot.childrenRect.height + 8
            Item { id: slot; y: 8; width: childrenRect.width; height: childrenRect.height }
        }
    }
}
