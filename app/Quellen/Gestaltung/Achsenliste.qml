import QtQuick
import Lesewerft

// A list on the axis: inset at the sides by the margin of the nearest
// Achsenblock less 24 (its rows bring their own padding), 8 outside any.
Item {
    id: liste
    default property alias teile: fach.data
    property Item achse: null
    readonly property real seitenrand: achse ? achse.achsenrand - 24 : 8
    Component.onCompleted: {
        for (let p = parent; p; p = p.parent)
            if (p.istAchsenblock === true) { achse = p; break }
    }
    Item {
        id: fach
        x: liste.seitenrand
        width: Math.max(0, liste.width - 2 * liste.seitenrand)
        height: liste.height
    }
}
