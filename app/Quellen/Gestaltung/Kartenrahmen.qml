import QtQuick
import Lesewerft

// The one card look: padding, a filled rounded panel with a hairline inside
// its edge and two soft shadows that take no part in layout.
Item {
    id: karte
    property real innen: 16
    default property alias inhalt: fach.data

    implicitWidth: fach.childrenRect.width + 2 * innen
    implicitHeight: fach.childrenRect.height + 2 * innen

    Kartenschatten {
        x: -rand
        y: -rand
        width: karte.width + 2 * rand
        height: karte.height + 2 * rand
    }
    Rectangle {
        anchors.fill: parent
        radius: 12
        color: Farbwahl.karte
        border.width: 1
        border.color: Farbwahl.linie
        antialiasing: true
    }
    Item {
        id: fach
        x: karte.innen
        y: karte.innen
        width: karte.width - 2 * karte.innen
        height: karte.height - 2 * karte.innen
    }
}
