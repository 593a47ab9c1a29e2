import QtQuick
import Lesewerft

// The present moment on a time line: a yellow disc with an accent centre.
Rectangle {
    property real durchmesser: 14
    width: durchmesser
    height: durchmesser
    radius: durchmesser / 2
    color: Farbmarken.gelb
    Accessible.ignored: true
    Rectangle {
        anchors.centerIn: parent
        width: parent.durchmesser * 0.45
        height: width
        radius: width / 2
        color: Farbwahl.akzent
    }
}
