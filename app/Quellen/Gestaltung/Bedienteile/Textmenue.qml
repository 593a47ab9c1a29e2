import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Lesewerft

// A pull-down that looks like accent text; the caller fills the menu
// (`inhalt` holds its items). A tinted ground shows under the pointer.
T.AbstractButton {
    id: knopf
    property string titel
    default property alias inhalt: menue.contentData
    property real schwebe: hovered ? 1 : 0
    Behavior on schwebe {
        enabled: !Farbwahl.ruhig
        NumberAnimation { duration: 120; easing.type: Easing.OutQuad }
    }
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    padding: 0
    font: Schrift.bedienungStark
    implicitWidth: beschriftung.implicitWidth
    implicitHeight: Math.max(24, beschriftung.implicitHeight)
    onClicked: menue.popup(knopf, 0, knopf.height)
    Keys.onSpacePressed: menue.popup(knopf, 0, knopf.height)
    contentItem: Text {
        id: beschriftung
        text: knopf.titel
        font: knopf.font
        color: Farbwahl.akzent
        verticalAlignment: Text.AlignVCenter
        maximumLineCount: 1
    }
    background: Item {
        Rectangle {
            x: -8
            width: parent.width + 16
            height: parent.height
            radius: 6
            color: Farbwahl.toenung
            opacity: knopf.schwebe
        }
        Fokusring { ziel: parent; rundung: 6; an: knopf.visualFocus }
    }
    Menu { id: menue }
    Accessible.role: Accessible.ButtonMenu
    Accessible.name: titel
}
