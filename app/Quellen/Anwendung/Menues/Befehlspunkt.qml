import QtQuick
import QtQuick.Controls
import Lesewerft

// One menu item of the command table: its title and shortcut come from
// `Befehle`; it is enabled only when the part behind it is built and the
// caller's condition (`moeglich`) holds. A command that is not built yet stays
// in its menu, disabled.
MenuItem {
    id: punkt
    required property string befehl
    property bool moeglich: true
    property string titelText: Befehle.titel(befehl)
    signal ausgeloest()

    action: Action {
        text: punkt.titelText
        shortcut: Befehle.kuerzel(punkt.befehl)
        enabled: Befehle.gebaut(punkt.befehl) && punkt.moeglich
        onTriggered: {
            Spur.merkeBefehl(Befehle.menue(punkt.befehl), punkt.titelText, Befehle.kuerzel(punkt.befehl).length > 0)
            punkt.ausgeloest()
        }
    }
    implicitWidth: Math.max(260, contentItem.implicitWidth + leftPadding + rightPadding)
    leftPadding: 14
    rightPadding: 14
    contentItem: Item {
        implicitWidth: titel.implicitWidth + (kuerzel.text.length > 0 ? kuerzel.implicitWidth + 40 : 0)
        implicitHeight: Math.max(titel.implicitHeight, 22)
        Text {
            id: titel
            anchors.verticalCenter: parent.verticalCenter
            text: punkt.text
            font: Schrift.bedienung
            color: punkt.highlighted && punkt.enabled ? Farbwahl.aufAkzent
                   : punkt.enabled ? Farbwahl.stufeHaupt : Farbwahl.stufeBlass
        }
        Text {
            id: kuerzel
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: Befehle.anzeige(punkt.befehl)
            font: Schrift.bedienung
            color: punkt.highlighted && punkt.enabled ? Farbwahl.aufAkzent : Farbwahl.stufeBlass
        }
    }
    background: Rectangle {
        implicitHeight: 28
        radius: 5
        color: punkt.highlighted && punkt.enabled ? Farbwahl.akzent : "transparent"
    }
    Accessible.name: text
    Accessible.description: Befehle.hinweis(befehl)
    ToolTip.visible: hovered && ToolTip.text.length > 0
    ToolTip.text: Befehle.hinweis(befehl)
    ToolTip.delay: 500
}
