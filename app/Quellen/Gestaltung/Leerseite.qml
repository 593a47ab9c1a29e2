import QtQuick
import Lesewerft

// What a screen shows while it has nothing yet: a drawing, a title, a
// sentence with room for `zeilen` lines, and buttons.
Item {
    id: leer
    property string motiv: "buch"
    property string titel
    property string satz
    property int zeilen: 2
    default property alias knoepfe: reihe.data

    Column {
        anchors.centerIn: parent
        width: Math.min(leer.width - 96, 520)
        spacing: 16
        Illustration {
            anchors.horizontalCenter: parent.horizontalCenter
            motiv: leer.motiv
            groesse: 64
            Accessible.ignored: true
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: leer.titel
            font: Schrift.seitentitel
            color: Farbwahl.stufeHaupt
            wrapMode: Text.WordWrap
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        // The room of every line is kept so that empty states line up.
        Item {
            width: parent.width
            height: Math.ceil(zeilenmass.lineSpacing * leer.zeilen)
            FontMetrics { id: zeilenmass; font: Schrift.inhalt }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: leer.satz
                font: Schrift.inhalt
                color: Farbwahl.stufeLeise
                wrapMode: Text.WordWrap
                maximumLineCount: leer.zeilen
                elide: Text.ElideRight
            }
        }
        Row {
            id: reihe
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 8
            topPadding: 8
        }
    }
}
