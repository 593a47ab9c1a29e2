import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Lesewerft

// The window's one search field. While a PDF is read it searches that PDF
// and keeps its own text; otherwise it is the window's search over the
// workshop shown, whose typed text the window state applies.
Item {
    id: suchfeld
    property var arbeitsplatz: null
    property var stand: null
    property bool liestPdf: false
    property string pdfSuchtext: ""
    property bool verborgen: false
    readonly property bool aktiv: eingabe.activeFocus
    readonly property alias text: eingabe.text
    signal abgeschickt()
    signal pdfTextGeaendert(string text)

    // Follows the side panel: its width less 18 while it is open and the
    // window is not in writing-only mode.
    readonly property real breite: stand && stand.beiblattOffen && !stand.nurBlatt ? stand.beiblattbreite - 18 : 282
    width: breite
    implicitHeight: 30
    height: 30

    readonly property string fenstertext: {
        if (!stand) return ""
        if (stand.sucheingabe !== null && stand.sucheingabe !== undefined) return stand.sucheingabe
        // The applied text: the literature filter's or the writing desk's.
        stand.suchtext; stand.werkstatt
        return stand.suchfeld()
    }
    readonly property string gezeigterText: liestPdf ? pdfSuchtext : fenstertext

    function fokussiere() {
        eingabe.forceActiveFocus()
        eingabe.selectAll()
    }
    function gibFokusAb() { eingabe.focus = false }

    Feldrahmen {
        anchors.fill: parent
        fokus: eingabe.activeFocus
        TextInput {
            id: eingabe
            objectName: "suchfeldEingabe"
            width: parent.width - lupe.width - 6
            x: lupe.width + 6
            font: Schrift.bedienung
            color: Farbwahl.stufeHaupt
            selectionColor: Farbwahl.markierung
            selectByMouse: true
            clip: true
            text: suchfeld.gezeigterText
            onTextEdited: {
                if (suchfeld.liestPdf) suchfeld.pdfTextGeaendert(text)
                else suchfeld.stand.tippeSuchfeld(text)
                // The field keeps showing what is typed.
                text = Qt.binding(() => suchfeld.gezeigterText)
            }
            onAccepted: suchfeld.abgeschickt()
            Keys.onEscapePressed: suchfeld.gibFokusAb()
            Text {
                anchors.fill: parent
                visible: eingabe.text.length === 0
                text: suchfeld.liestPdf ? "Im PDF suchen" : "Suchen"
                font: Schrift.bedienung
                color: Farbwahl.stufeBlass
                elide: Text.ElideRight
            }
            Accessible.role: Accessible.EditableText
            Accessible.name: suchfeld.liestPdf ? "Im PDF suchen" : "Suchen"
        }
        Systemzeichen {
            id: lupe
            x: 0
            y: (eingabe.height - height) / 2
            zeichen: "magnifyingglass"
            groesse: Schrift.bedienung.pixelSize
            farbe: Farbwahl.stufeLeise
        }
    }
}
