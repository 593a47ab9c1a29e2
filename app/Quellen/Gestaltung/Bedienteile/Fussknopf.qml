import QtQuick
import QtQuick.Templates as T
import Lesewerft

// A footer button: accent text on a tinted rounded ground that takes a faint
// accent tint under the pointer and a stronger one while pressed.
T.Button {
    id: knopf
    readonly property bool zeiger: hovered && enabled
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    leftPadding: 12
    rightPadding: 12
    topPadding: 0
    bottomPadding: 0
    font: Schrift.bedienungStark
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: 32
    opacity: enabled ? 1 : 0.45
    background: Rectangle {
        radius: 8
        color: Farbwahl.toenung
        Rectangle {
            anchors.fill: parent
            radius: 8
            color: Farbwahl.akzent
            opacity: knopf.down ? 0.14 : knopf.zeiger ? 0.07 : 0
        }
        Fokusring { ziel: parent; rundung: 8; an: knopf.visualFocus }
    }
    Keys.onReturnPressed: clicked()
    Accessible.role: Accessible.Button
}
