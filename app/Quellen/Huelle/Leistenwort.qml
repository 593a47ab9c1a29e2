import QtQuick
import Lesewerft

// The label of a bar menu: a title that keeps the width of the longest text
// in `platzFuer`, and a small chevron, on the bar's hollow.
Item {
    id: wort
    property string titel
    property bool stark: false
    property var platzFuer: []
    property bool zeiger: false
    readonly property font schrift: stark ? Schrift.bedienungStark : Schrift.bedienung
    readonly property real reserviert: Math.ceil(Leistenlage.breitester(platzFuer, schrift))
    implicitHeight: 32
    implicitWidth: 8 + Math.max(reserviert, text.implicitWidth) + 4 + pfeil.width + 8

    Leistenmulde { anchors.fill: parent; zeiger: wort.zeiger }
    Text {
        id: text
        x: 8
        width: Math.max(0, wort.width - 8 - 4 - pfeil.width - 8)
        anchors.verticalCenter: parent.verticalCenter
        text: wort.titel
        font: wort.schrift
        color: Farbwahl.stufeHaupt
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    Systemzeichen {
        id: pfeil
        x: wort.width - 8 - width
        anchors.verticalCenter: parent.verticalCenter
        zeichen: "chevron.down"
        groesse: Schrift.klein.pixelSize
        farbe: Farbwahl.stufeLeise
    }
}
