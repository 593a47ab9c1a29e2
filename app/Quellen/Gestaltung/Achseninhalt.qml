import QtQuick
import Lesewerft

// A block of content on the axis: as wide as offered, inset by the margin of
// the nearest Achsenblock (32 outside any) at the sides and 32 above and
// below.
Item {
    id: inhalt
    default property alias teile: fach.data
    property Item achse: null
    readonly property real seitenrand: achse ? achse.achsenrand : 32
    Component.onCompleted: {
        for (let p = parent; p; p = p.parent)
            if (p.istAchsenblock === true) { achse = p; break }
    }
    implicitHeight: fach.childrenRect.height + 64
    Item {
        id: fach
        x: inhalt.seitenrand
        y: 32
        width: Math.max(0, inhalt.width - 2 * inhalt.seitenrand)
        height: Math.max(0, inhalt.height - 64)
    }
}
