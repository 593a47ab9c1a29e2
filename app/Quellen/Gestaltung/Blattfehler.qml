import QtQuick
import Lesewerft

// The line at the foot of a modal sheet: the sheet's error with a warning
// sign, otherwise a hint (which may be empty). Two lines are always
// reserved, so the sheet does not jump when an error comes or goes.
Item {
    id: zeile
    property var fehler: undefined
    property string sonst: ""
    readonly property bool mitFehler: fehler !== undefined && fehler !== null && String(fehler).length > 0
    readonly property real zeilenhoehe: Math.ceil(masz.lineSpacing)

    implicitWidth: 320
    implicitHeight: 2 * zeilenhoehe
    Accessible.ignored: !mitFehler && sonst.length === 0

    FontMetrics { id: masz; font: Schrift.bedienung }

    Systemzeichen {
        id: warnung
        objectName: "blattfehlerZeichen"
        visible: zeile.mitFehler
        zeichen: "exclamationmark.circle"
        farbe: Farbwahl.akzent
        groesse: Schrift.bedienung.pixelSize
        y: Math.max(0, (zeile.zeilenhoehe - height) / 2)
    }
    Text {
        objectName: "blattfehlerText"
        x: zeile.mitFehler ? warnung.width + 6 : 0
        width: zeile.width - x
        text: zeile.mitFehler ? String(zeile.fehler) : zeile.sonst
        font: Schrift.bedienung
        color: Farbwahl.stufeLeise
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        elide: Text.ElideRight
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.ignored: text.length === 0
    }
}
