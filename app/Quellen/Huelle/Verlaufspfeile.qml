import QtQuick
import Lesewerft

// Back and forward through the window's history of places. The keys belong
// to the "Gehe zu" menu; the arrows only name them.
Row {
    id: pfeile
    property var arbeitsplatz: null
    property var stand: null
    readonly property bool kannZurueck: stand !== null && stand.kannZurueck === true
    readonly property bool kannVor: stand !== null && stand.kannVor === true
    spacing: 0
    Leistenzeichen {
        objectName: "zurueck"
        zeichen: "chevron.left"
        titel: "Zurück"
        hilfe: "Zurück " + Leistenlage.tastentext("Ctrl+[")
        enabled: pfeile.kannZurueck
        opacity: enabled ? 1 : 0.35
        onClicked: pfeile.stand.zurueck()
    }
    Leistenzeichen {
        objectName: "vor"
        zeichen: "chevron.right"
        titel: "Vor"
        hilfe: "Vor " + Leistenlage.tastentext("Ctrl+]")
        enabled: pfeile.kannVor
        opacity: enabled ? 1 : 0.35
        onClicked: pfeile.stand.vor()
    }
}
