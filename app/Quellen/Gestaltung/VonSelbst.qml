import QtQuick
import QtQuick.Controls
import Lesewerft

// The fixed value "Von selbst" of a topic-field project's automatic hints.
Text {
    id: wert
    text: "Von selbst"
    font: Schrift.bedienung
    color: Farbwahl.stufeHaupt
    topPadding: 8
    bottomPadding: 8
    readonly property string tipp: "Ein Themenfeld sieht von selbst nach."
    Accessible.role: Accessible.StaticText
    Accessible.name: "Hinweise"
    Accessible.description: "Von selbst"
    HoverHandler { id: zeiger }
    ToolTip.visible: zeiger.hovered
    ToolTip.text: tipp
    ToolTip.delay: 600
}
