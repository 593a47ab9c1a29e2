import QtQuick
import Lesewerft

// The panel handle: the thin rule at the inner edge of the navigator
// (`wegweiser`) or the side panel, with an invisible strip that resizes the
// panel by dragging. The width is always taken from the drag's start, so the
// panel follows the pointer without drift where the window state's limits
// held it back.
Item {
    id: griff
    property var stand: null
    property bool wegweiser: true
    property real startX: 0
    property bool zieht: false
    Leistengriff {
        id: logik
        stand: griff.stand
        wegweiser: griff.wegweiser
    }

    width: 1
    Rectangle {
        anchors.fill: parent
        color: Farbwahl.linie
        Accessible.ignored: true
    }
    MouseArea {
        id: streifen
        objectName: "griffstreifen"
        width: 8
        height: parent.height
        x: griff.wegweiser ? griff.width - width : 0
        cursorShape: Qt.SplitHCursor
        preventStealing: true
        onPressed: (maus) => {
            griff.startX = streifen.mapToGlobal(maus.x, maus.y).x
        }
        onPositionChanged: (maus) => {
            if (!pressed || !griff.stand) return
            const verschoben = streifen.mapToGlobal(maus.x, maus.y).x - griff.startX
            if (!griff.zieht && Math.abs(verschoben) < 1) return
            griff.zieht = true
            logik.ziehe(verschoben)
        }
        onReleased: { griff.zieht = false; logik.ende() }
        onCanceled: { griff.zieht = false; logik.ende() }
    }
}
