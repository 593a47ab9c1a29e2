import QtQuick
import Lesewerft

// The footer bar of a navigator column: its items in a row at the left edge,
// 48 high, under a divider, on the sidebar ground.
Rectangle {
    id: fuss
    default property alias inhalt: reihe.data
    implicitHeight: 48
    height: 48
    color: Farbwahl.seitenleiste
    Rectangle {
        width: parent.width
        height: 1
        color: Farbwahl.linie
    }
    Row {
        id: reihe
        x: 16
        spacing: 12
        anchors.verticalCenter: parent.verticalCenter
    }
}
