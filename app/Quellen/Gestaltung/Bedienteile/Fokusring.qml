import QtQuick
import Lesewerft

// The keyboard-focus ring of the control kit: an accent outline just outside
// the control's shape, shown only while focus came from the keyboard.
Rectangle {
    property Item ziel: parent
    property real rundung: 8
    property bool an: false
    x: -3
    y: -3
    width: ziel ? ziel.width + 6 : 0
    height: ziel ? ziel.height + 6 : 0
    radius: rundung + 3
    color: "transparent"
    border.width: 2
    border.color: Qt.rgba(Farbwahl.akzent.r, Farbwahl.akzent.g, Farbwahl.akzent.b, 0.6)
    visible: an
    Accessible.ignored: true
}
