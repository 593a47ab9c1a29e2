import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Lesewerft

// The writing field on its paper: a text area over the field's document,
// scrolled by a flickable. The field hears which part of the text is in view
// so that it sets the faces of those lines; undo and redo go to the field's
// own steps.
Rectangle {
    id: flaeche
    property string blatt: ""
    property string markdown: ""
    readonly property alias feld: feld
    readonly property alias textbereich: textbereich
    readonly property alias rolle: rolle
    color: Farbwahl.blattpapier
    implicitWidth: 760
    implicitHeight: 620

    Schreibfeld {
        id: feld
        dunkel: Farbwahl.dunkel
        setzt: textbereich.inputMethodComposing
        pixelverhaeltnis: Math.max(2, Screen.devicePixelRatio)
        onAuswaehlen: (von, bis) => textbereich.select(von, bis)
    }

    Component.onCompleted: if (blatt.length > 0) feld.lade(textbereich.textDocument, blatt, markdown)

    Flickable {
        id: rolle
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        onContentYChanged: feld.sichtbar(Math.max(0, contentY - textbereich.topPadding), height)
        onHeightChanged: feld.sichtbar(Math.max(0, contentY - textbereich.topPadding), height)
        ScrollBar.vertical: ScrollBar {}

        TextArea.flickable: TextArea {
            id: textbereich
            // The window's quiet mode counts key presses only here.
            readonly property bool schreibfeld: true
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            tabStopDistance: 16
            font: feld.grundschrift
            color: Farbwahl.schrift
            selectionColor: Qt.rgba(Farbwahl.akzent.r, Farbwahl.akzent.g, Farbwahl.akzent.b, 0.25)
            selectedTextColor: Farbwahl.schrift
            cursorDelegate: Rectangle {
                width: 2
                color: Farbwahl.akzent
                visible: textbereich.cursorVisible
            }
            leftPadding: 24
            rightPadding: 72
            topPadding: 48
            bottomPadding: 48
            background: null
            Accessible.name: "Blatt"

            Keys.onPressed: (ereignis) => {
                // A long sheet still going into its document: what reaches
                // its end waits for the rest (the key itself goes on).
                if (feld.fuellt && (ereignis.matches(StandardKey.SelectAll)
                                    || ereignis.matches(StandardKey.MoveToEndOfDocument)
                                    || ereignis.matches(StandardKey.SelectEndOfDocument))) {
                    feld.fuelleFertig()
                }
                if (ereignis.matches(StandardKey.Undo)) {
                    feld.rueckgaengig()
                    ereignis.accepted = true
                } else if (ereignis.matches(StandardKey.Redo)) {
                    feld.wiederholen()
                    ereignis.accepted = true
                }
            }
            onCursorPositionChanged: if (!textbereich.inputMethodComposing) feld.brichSchrittWennFern(cursorPosition)
        }
    }
}
