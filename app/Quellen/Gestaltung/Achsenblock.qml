import QtQuick
import Lesewerft

// The central column of a workshop pane: the content fills the pane and
// learns, as `achsenrand`, the side margin that centres a column `breite`
// wide (undefined: no column, only the minimum `rand`). Rows, content and
// lists inside find the nearest block and line up on the same edges.
Item {
    id: block
    property var breite: undefined
    property real rand: 32
    default property alias inhalt: fach.data
    readonly property bool istAchsenblock: true
    readonly property real achsenrand: Achse.seite(width, breite === undefined ? null : breite, rand)

    Item {
        id: fach
        anchors.fill: parent
    }
}
