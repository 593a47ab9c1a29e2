import QtQuick
import Lesewerft

// Content that enters with a progress from 0 to 1; the content binds to
// `fortschritt`. With reduced motion it is shown complete at once.
Item {
    id: auftritt
    property real dauer: 0.6
    property real stand: Probehaken.auftritt !== undefined ? Probehaken.auftritt : 0
    readonly property real fortschritt: Farbwahl.ruhig ? 1 : stand
    default property alias inhalt: fach.data
    implicitWidth: fach.childrenRect.width
    implicitHeight: fach.childrenRect.height

    Item { id: fach; anchors.fill: parent }

    NumberAnimation {
        id: lauf
        target: auftritt
        property: "stand"
        to: 1
        easing.type: Easing.Linear
        duration: 1000 * (Probehaken.auftrittDauer !== undefined ? Probehaken.auftrittDauer : auftritt.dauer)
    }
    Component.onCompleted: {
        // A start value set by the probe build controls the progress itself.
        if (Probehaken.auftritt !== undefined) return
        if (stand < 1) lauf.start()
    }
}
