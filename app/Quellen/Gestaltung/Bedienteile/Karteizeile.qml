import QtQuick
import Lesewerft

// One label/value row. The label column is as wide as the surrounding
// group says (120 outside any group); a flush text field in the value rules
// the value column with a hairline.
Item {
    id: zeile
    property string titel
    default property alias wert: fach.data
    readonly property bool istKarteizeile: true
    property int buendigeFelder: 0
    property var kartei: null
    readonly property real breite: kartei ? kartei.etikett : 120
    readonly property Item inhalt: fach.children.length > 0 ? fach.children[0] : null

    width: parent ? parent.width : implicitWidth
    implicitWidth: breite + 16 + (inhalt ? inhalt.implicitWidth : 0)
    implicitHeight: Math.max(etikett.implicitHeight + 16, inhalt ? inhalt.implicitHeight : 0)

    onInhaltChanged: if (inhalt) inhalt.width = Qt.binding(function() { return fach.width })
    Component.onCompleted: {
        for (let p = parent; p; p = p.parent) {
            if (p.istKartei === true) { kartei = p; break }
        }
    }

    Text {
        id: etikett
        width: zeile.breite
        text: zeile.titel
        font: Schrift.bedienung
        color: Farbwahl.stufeLeise
        elide: Text.ElideRight
        maximumLineCount: 1
        // Aligned on the first baseline of the value.
        y: zeile.inhalt && zeile.inhalt.baselineOffset > 0
           ? fach.y + zeile.inhalt.y + zeile.inhalt.baselineOffset - baselineOffset : 8
        Accessible.ignored: true
    }
    Item {
        id: fach
        x: zeile.breite + 16
        width: zeile.width - x
        height: zeile.inhalt ? zeile.inhalt.implicitHeight : 0
        y: Math.max(0, (zeile.height - height) / 2)
    }
    Rectangle {
        x: zeile.breite + 16
        width: zeile.width - x
        height: 1
        anchors.bottom: parent.bottom
        color: Farbwahl.linie
        opacity: zeile.buendigeFelder > 0 ? 1 : 0
    }
}
