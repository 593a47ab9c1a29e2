import QtQuick
import Lesewerft

// The 32-point hollow behind the bar's controls: toned while the control is
// on, lit in the sidebar colour under the pointer, transparent otherwise.
Rectangle {
    id: mulde
    property bool an: false
    property bool zeiger: false
    property real schwebe: zeiger ? 1 : 0
    Behavior on schwebe {
        enabled: !Farbwahl.ruhig
        NumberAnimation { duration: 120; easing.type: Easing.OutQuad }
    }
    implicitHeight: 32
    radius: 8
    antialiasing: true
    color: an ? Farbwahl.toenung
              : Qt.rgba(Farbwahl.seitenleiste.r, Farbwahl.seitenleiste.g, Farbwahl.seitenleiste.b, schwebe)
}
