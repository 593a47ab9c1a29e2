import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Lesewerft

// The writing field on its paper: a text area over the field's document in a
// flickable. The field lays out the column (paddings of the text area) and
// the typewriter line; this view follows the caret itself (after the text
// area's own following, which it overrules), keeps the block at the
// view's top in place while lines above change height, paints the
// selection and the hovered mark behind the text, and hands keys and
// presses on marks to the field. Undo and redo go to the field's own steps.
// A host hands in the field of a sheet (`feld`); without one the surface
// keeps a field of its own (tests, benchmark).
Rectangle {
    id: flaeche
    property string blatt: ""
    property string markdown: ""
    property Schreibfeld feld: eigenesFeld
    readonly property alias textbereich: textbereich
    readonly property alias rolle: rolle
    // The text area's paddings as the column asks them.
    property var spalte: ({ links: 24, rechts: 24, oben: 48, unten: 48, spalte: 0 })
    // When a key was last pressed (the scroll anchor leaves typing alone).
    property double getipptUm: 0
    // When the pointer last pressed into the text.
    property double mausUm: 0
    // The caret's colour (the host follows the setting "schreibmarke").
    property color schreibmarkenfarbe: Farbwahl.akzent
    color: Farbwahl.blattpapier
    implicitWidth: 760
    implicitHeight: 620

    Schreibfeld { id: eigenesFeld }

    Binding { target: flaeche.feld; property: "dunkel"; value: Farbwahl.dunkel }
    Binding { target: flaeche.feld; property: "setzt"; value: textbereich.inputMethodComposing }
    Binding { target: flaeche.feld; property: "pixelverhaeltnis"; value: Math.max(2, Screen.devicePixelRatio) }
    Connections {
        target: flaeche.feld
        function onAuswaehlen(von, bis) { textbereich.select(von, bis) }
        function onSpalteGeaendert() { flaeche.legeSpalte() }
        function onKopfraumGeaendert() { flaeche.legeSpalte() }
        function onSatzGeaendert() { flaeche.legeSpalte(); Qt.callLater(flaeche.folgeSchreibmarke, true) }
        function onGelesen() { Qt.callLater(flaeche.legeAuswahl) }
    }

    Component.onCompleted: {
        if (blatt.length > 0) feld.lade(textbereich.textDocument, blatt, markdown)
        legeSpalte()
    }
    onWidthChanged: legeSpalte()
    onHeightChanged: legeSpalte()

    // Paddings for the column; a change of the inset above moves the view
    // by as much, so the text stays where it was on screen.
    function legeSpalte() {
        if (!feld) return
        const neu = feld.legeSpalte(width, rolle.height)
        feld.setzeRaender(neu.oben, neu.unten)
        const d = neu.oben - spalte.oben
        spalte = neu
        if (d !== 0 && rolle.contentY + d > 0) rolle.contentY = Math.max(0, rolle.contentY + d)
        if (feld.schreibmaschine) Qt.callLater(folgeSchreibmarke, true)
    }

    // Keeps the caret in view; in typewriter mode its line at the line's
    // height of the view (a caret the pointer placed is only remembered).
    property real schreibzeile: -1
    function folgeSchreibmarke(immer) {
        if (!feld) return
        const r = textbereich.cursorRectangle
        const mitte = textbereich.y + r.y + r.height / 2
        if (feld.schreibmaschine) {
            // the line did not move; but right after a key the text area's own
            // following may have moved the view, which is taken back
            const getippt = Date.now() - getipptUm < 300
            if (!immer && mitte === schreibzeile && !getippt) return
            schreibzeile = mitte
            // a caret the pointer placed does not scroll
            if (mausUm > getipptUm) return
            rolle.contentY = feld.schreibzeilenstand(mitte, rolle.height, Math.max(rolle.contentHeight, textbereich.height))
            return
        }
        const oben = textbereich.y + r.y
        if (oben < rolle.contentY) rolle.contentY = Math.max(0, oben - 8)
        else if (oben + r.height > rolle.contentY + rolle.height)
            rolle.contentY = oben + r.height - rolle.height + 8
    }

    Flickable {
        id: rolle
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        onContentYChanged: {
            if (!flaeche.feld) return
            flaeche.feld.sichtbar(Math.max(0, contentY - textbereich.topPadding), height)
            if (!flaeche.ankerAnpassen) flaeche.feld.merkeAnker(Math.max(0, contentY - textbereich.topPadding))
            if (flaeche.feld.auswahlrahmen.length > 0) Qt.callLater(flaeche.legeAuswahl)
        }
        onHeightChanged: if (flaeche.feld) flaeche.feld.sichtbar(Math.max(0, contentY - textbereich.topPadding), height)
        // Lines above the view changed height (late heading faces, room of
        // a figure): the block at the top stays where it was.
        onContentHeightChanged: {
            if (!flaeche.feld || Date.now() - flaeche.getipptUm < 300 || contentY <= 0.5) return
            flaeche.ankerAnpassen = true
            const y = flaeche.feld.ankerstand() + textbereich.topPadding
            contentY = Math.max(0, Math.min(y, contentHeight - height))
            flaeche.ankerAnpassen = false
        }
        ScrollBar.vertical: ScrollBar {}

        // The surfaces behind the text: the selection's rows in view and
        // the citation mark under the pointer.
        Item {
            id: grund
            x: textbereich.leftPadding
            y: textbereich.topPadding
            z: -1
            Repeater {
                model: flaeche.feld ? flaeche.feld.auswahlrahmen : []
                Rectangle {
                    required property var modelData
                    x: modelData.x
                    y: modelData.y
                    width: modelData.width
                    height: modelData.height
                    color: Qt.rgba(Farbwahl.akzent.r, Farbwahl.akzent.g, Farbwahl.akzent.b,
                                   Farbwahl.dunkel ? 0.3 : 0.14)
                }
            }
            Rectangle {
                objectName: "markengrund"
                visible: flaeche.feld && flaeche.feld.markenrahmen.width > 0
                x: flaeche.feld ? flaeche.feld.markenrahmen.x : 0
                y: flaeche.feld ? flaeche.feld.markenrahmen.y : 0
                width: flaeche.feld ? flaeche.feld.markenrahmen.width : 0
                height: flaeche.feld ? flaeche.feld.markenrahmen.height : 0
                radius: 4
                color: Farbwahl.toenung
            }
        }

        // (attached, so that Qt Quick builds the scene of the lines in view
        // only; the text area's own caret following is overruled below,
        // one turn later, by the column's and the typewriter line's)
        TextArea.flickable: TextArea {
            id: textbereich
            // The window's quiet mode counts key presses only here.
            readonly property bool schreibfeld: true
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            tabStopDistance: 16
            font: flaeche.feld ? flaeche.feld.grundschrift : Qt.application.font
            color: Farbwahl.schrift
            // the selection is the surface behind the text
            selectionColor: "transparent"
            selectedTextColor: "transparent"
            cursorDelegate: Rectangle {
                width: 2
                color: flaeche.schreibmarkenfarbe
                visible: textbereich.cursorVisible
            }
            leftPadding: flaeche.spalte.links
            rightPadding: flaeche.spalte.rechts
            // the room above and below the text is the document's own margin:
            // Qt Quick keeps only the lines in view in its scene and takes the
            // view without the text area's top padding
            topPadding: 0
            bottomPadding: 0
            background: null
            readOnly: !flaeche.feld || !flaeche.feld.bearbeitbar
            Accessible.name: flaeche.feld && flaeche.feld.name.length > 0 ? flaeche.feld.name : "Blatt"

            Keys.onPressed: (ereignis) => {
                flaeche.getipptUm = Date.now()
                flaeche.feld.getippt()
                // A long sheet still going into its document: what reaches
                // its end waits for the rest (the key itself goes on).
                if (flaeche.feld.fuellt && (ereignis.matches(StandardKey.SelectAll)
                                    || ereignis.matches(StandardKey.MoveToEndOfDocument)
                                    || ereignis.matches(StandardKey.SelectEndOfDocument))) {
                    flaeche.feld.fuelleFertig()
                }
                const umschalt = (ereignis.modifiers & Qt.ShiftModifier) !== 0
                const andere = (ereignis.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier)) !== 0
                if (ereignis.matches(StandardKey.Undo)) {
                    flaeche.feld.rueckgaengig()
                    ereignis.accepted = true
                } else if (ereignis.matches(StandardKey.Paste) && flaeche.feld.fuegeBildEin()) {
                    ereignis.accepted = true
                } else if (ereignis.matches(StandardKey.Redo)) {
                    flaeche.feld.wiederholen()
                    ereignis.accepted = true
                } else if ((ereignis.key === Qt.Key_Return || ereignis.key === Qt.Key_Enter) && !umschalt && !andere) {
                    ereignis.accepted = flaeche.feld.befehl("zeilenwechsel")
                } else if (ereignis.key === Qt.Key_Tab && !umschalt && !andere) {
                    ereignis.accepted = flaeche.feld.befehl("tab")
                } else if (ereignis.key === Qt.Key_Backtab || (ereignis.key === Qt.Key_Tab && umschalt && !andere)) {
                    ereignis.accepted = flaeche.feld.befehl("rueckTab")
                } else if (ereignis.key === Qt.Key_Escape) {
                    ereignis.accepted = flaeche.feld.befehl("escape")
                } else if (ereignis.key === Qt.Key_F8 && !andere) {
                    flaeche.feld.naechsterBeleg(umschalt)
                    ereignis.accepted = true
                } else if (ereignis.text === " " && !andere) {
                    ereignis.accepted = flaeche.feld.leertaste()
                }
            }
            onCursorPositionChanged: {
                if (flaeche.feld && !textbereich.inputMethodComposing) flaeche.feld.brichSchrittWennFern(cursorPosition)
                Qt.callLater(flaeche.meldeAuswahl)
            }
            onSelectionStartChanged: Qt.callLater(flaeche.meldeAuswahl)
            onSelectionEndChanged: Qt.callLater(flaeche.meldeAuswahl)
            onCursorRectangleChanged: Qt.callLater(flaeche.folgeSchreibmarke, false)

            // Only a press that lands on a mark is taken here: released within
            // 3 pixels it opens the mark's card, a longer drag selects text.
            MouseArea {
                id: textMaus
                anchors.fill: parent
                acceptedButtons: Qt.LeftButton
                cursorShape: Qt.IBeamCursor
                // the pointer over the text: the mark under it gets its surface
                hoverEnabled: true
                onExited: flaeche.feld.zeigerBei(Qt.point(0, 0), false)
                property point druckpunkt
                property int stelle: -1
                property bool gezogen: false
                property double zuletzt: 0
                property point zuletztPunkt
                onPressed: (maus) => {
                    const jetzt = Date.now()
                    flaeche.mausUm = jetzt
                    const nah = Math.abs(maus.x - zuletztPunkt.x) < 4 && Math.abs(maus.y - zuletztPunkt.y) < 4
                    const klicks = (jetzt - zuletzt < Qt.styleHints.mouseDoubleClickInterval && nah) ? 2 : 1
                    zuletzt = jetzt
                    zuletztPunkt = Qt.point(maus.x, maus.y)
                    const punkt = Qt.point(maus.x - textbereich.leftPadding, maus.y - textbereich.topPadding)
                    const art = flaeche.feld.druck(punkt, maus.modifiers, klicks)
                    if (art === 0) {
                        maus.accepted = false
                        return
                    }
                    stelle = art === 1 ? flaeche.feld.markeUnter(punkt) : -1
                    druckpunkt = Qt.point(maus.x, maus.y)
                    gezogen = false
                    textbereich.forceActiveFocus()
                }
                onPositionChanged: (maus) => {
                    if (!pressed) {
                        flaeche.feld.zeigerBei(Qt.point(maus.x - textbereich.leftPadding,
                                                        maus.y - textbereich.topPadding), true)
                        return
                    }
                    if (stelle < 0) return
                    const dx = maus.x - druckpunkt.x, dy = maus.y - druckpunkt.y
                    if (!gezogen && Math.sqrt(dx * dx + dy * dy) > 3) gezogen = true
                    if (gezogen) textbereich.select(textbereich.positionAt(druckpunkt.x, druckpunkt.y),
                                                    textbereich.positionAt(maus.x, maus.y))
                }
                onReleased: {
                    if (stelle >= 0 && !gezogen) flaeche.feld.klickAufMarke(stelle)
                    stelle = -1
                }
            }
        }
    }
    property bool ankerAnpassen: false

    // A pending restore: the caret placed, the view where it stood.
    function stelleWieder() {
        const r = feld.nimmWiederlage()
        if (r < 0) return
        const stelle = function() { rolle.contentY = Math.min(r, Math.max(rolle.contentHeight - rolle.height, 0)) }
        stelle()
        // the caret placed with it may lie outside the view: the stored
        // position wins over following the caret (queued before this)
        Qt.callLater(stelle)
    }

    function legeAuswahl() { if (feld) feld.legeAuswahl() }

    function meldeAuswahl() {
        if (feld) feld.meldeAuswahl(textbereich.selectionStart, textbereich.selectionEnd)
    }
}
