import QtQuick
import QtQuick.Controls
import Lesewerft

// A menu of the menu bar (or a submenu) drawn in the application's colours.
Menu {
    id: menue
    property bool moeglich: true
    enabled: moeglich
    // As wide as its widest entry (title and key side by side).
    readonly property real breitester: {
        let b = 0
        for (let i = 0; i < count; ++i) {
            const punkt = itemAt(i)
            if (punkt) b = Math.max(b, punkt.implicitWidth)
        }
        return b
    }
    width: Math.max(260, breitester + leftPadding + rightPadding)
    topPadding: 6
    bottomPadding: 6
    leftPadding: 6
    rightPadding: 6
    delegate: MenuItem {
        // Submenus: title in the same look as the commands.
        id: eintrag
        implicitWidth: 260
        leftPadding: 14
        rightPadding: 14
        contentItem: Text {
            text: eintrag.text
            font: Schrift.bedienung
            color: eintrag.highlighted && eintrag.enabled ? Farbwahl.aufAkzent
                   : eintrag.enabled ? Farbwahl.stufeHaupt : Farbwahl.stufeBlass
        }
        background: Rectangle {
            implicitHeight: 28
            radius: 5
            color: eintrag.highlighted && eintrag.enabled ? Farbwahl.akzent : "transparent"
        }
    }
    background: Rectangle {
        implicitWidth: 260
        color: Farbwahl.karte
        border.color: Farbwahl.linie
        radius: 8
    }
}
