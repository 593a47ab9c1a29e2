import QtQuick
import Lesewerft

// Draws a figure in from its leading edge, once per run and key: a figure
// whose key was drawn before is shown complete at once.
Item {
    id: einzeichnen
    property string schluessel
    property real anteil: 1
    default property alias inhalt: fach.data
    implicitWidth: fach.childrenRect.width
    implicitHeight: fach.childrenRect.height

    Item {
        width: einzeichnen.width * (Farbwahl.ruhig ? 1 : einzeichnen.anteil)
        height: einzeichnen.height
        clip: true
        Item { id: fach; width: einzeichnen.width; height: einzeichnen.height }
    }
    NumberAnimation {
        id: lauf
        target: einzeichnen
        property: "anteil"
        to: 1
        duration: 600
        easing.type: Easing.OutCubic
    }
    Component.onCompleted: {
        anteil = Eingezeichnet.schon(schluessel) ? 1 : 0
        if (anteil < 1) {
            Eingezeichnet.merke(schluessel)
            if (Farbwahl.ruhig) anteil = 1
            else lauf.start()
        }
    }
}
