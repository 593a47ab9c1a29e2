import QtQuick
import QtQuick.Controls
import Lesewerft

// One live count: the number with thousands separators, pale while it is
// an earlier number being counted again or when there is none, "–" with the
// failure as help text. Digits of equal width, so the column does not move.
Text {
    id: zahl
    property var modell: null
    property int block: -1
    property int begriff: -1
    property string name: ""
    property bool stark: false
    // Re-read whenever the counts or the search change.
    property int takt: 0
    readonly property var anzeige: { takt; return modell ? modell.zahl(block, begriff, name) : ({}) }
    readonly property bool blassGezeigt: !anzeige.hatZahl || anzeige.blass
    text: anzeige.text !== undefined ? anzeige.text : "–"
    font: Selbstsuchen.zahlschrift(stark)
    color: blassGezeigt ? Farbwahl.stufeBlass : (stark ? Farbwahl.stufeHaupt : Farbwahl.stufeLeise)
    maximumLineCount: 1
    horizontalAlignment: Text.AlignRight
    readonly property string tipp: anzeige.fehler ? anzeige.fehler
                                   : (stark && anzeige.hatZahl ? "Treffer, in denen mindestens einer der eingeschalteten Begriffe vorkommt" : "")
    HoverHandler { id: zahlZeiger }
    ToolTip.visible: zahlZeiger.hovered && tipp.length > 0
    ToolTip.text: tipp
    ToolTip.delay: 600
    Accessible.name: anzeige.ansage || ""
    Accessible.ignored: !anzeige.ansage
    Connections {
        target: zahl.modell
        function onZahlenGeaendert() { zahl.takt++ }
        function onSucheGeaendert() { zahl.takt++ }
    }
}
