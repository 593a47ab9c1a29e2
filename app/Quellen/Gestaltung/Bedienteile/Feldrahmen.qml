import QtQuick
import Lesewerft

// The frame of a free-standing input: inner padding, at least 34 high, a card
// ground in an 8-radius rounded rectangle and a one-point border inside its
// edge that tells whether the input has focus. With `an` false the content
// stands bare: no padding, no ground, no border.
Item {
    id: rahmen
    property bool fokus: false
    property bool an: true
    default property alias inhalt: fach.data
    readonly property real seite: an ? 10 : 0
    readonly property real oben: an ? 8 : 0
    readonly property Item erstes: fach.children.length > 0 ? fach.children[0] : null

    implicitWidth: (erstes ? erstes.implicitWidth : 0) + 2 * seite
    implicitHeight: Math.max(an ? 34 : 0, (erstes ? erstes.implicitHeight : 0) + 2 * oben)

    Rectangle {
        id: grund
        anchors.fill: parent
        visible: rahmen.an
        radius: 8
        antialiasing: true
        color: Farbwahl.karte
        border.width: 1
        border.color: rahmen.fokus ? Farbwahl.stufeLeise : Farbwahl.linieKraeftig
    }
    Item {
        id: fach
        x: rahmen.seite
        width: rahmen.width - 2 * rahmen.seite
        height: rahmen.erstes ? rahmen.erstes.height : 0
        y: (rahmen.height - height) / 2
    }
}
