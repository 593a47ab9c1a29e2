import QtQuick
import QtQuick.Controls
import Lesewerft

// The text field of the control kit: boxed in the field frame, or flush with
// a focus line under it (the card row then rules the value column). Optional
// prefix, placeholder, footer, completion suggestions, secure entry and a
// field that grows from `zeilenVon` to `zeilenBis` lines (0: single line).
Item {
    id: feld
    property string titel
    property alias text: einzeilig.text
    property string hinweis: ""
    property int zeilenVon: 0
    property int zeilenBis: 0          // 0 with zeilenVon > 0: no upper bound
    property string fuss: ""
    property string vorsatz: ""
    property var vorschlaege: null      // null: no suggestions
    property bool buendig: false
    property font schrift: Schrift.karteitext
    property bool geheim: false
    property bool fokusWunsch: false
    property bool ohneStart: false
    readonly property bool fokus: eingabe.activeFocus
    readonly property bool mehrzeilig: !geheim && zeilenVon > 0
    readonly property Item eingabe: mehrzeilig ? mehr : einzeilig
    // Reported to a surrounding card row.
    readonly property bool tippfeld: buendig

    // The caller's key hook for the one-line field: function(event) → true
    // when it took the key (arrows, Return, Enter, Escape).
    property var taste: null
    signal textBearbeitet(string text)
    signal fokusGeaendert(bool fokus)

    property bool erschienen: false
    property var zeile: null

    implicitWidth: (vorsatz.length > 0 ? vor.implicitWidth + 8 : 0) + rahmen.implicitWidth
    baselineOffset: reihe.y + (rahmen.height - (mehrzeilig ? rolle.height : einzeilig.height)) / 2
                    + einzeilig.baselineOffset
    implicitHeight: spalte.implicitHeight + 2 * (buendig ? 0 : 4)

    onFokusChanged: if (erschienen) fokusGeaendert(fokus)
    onFokusWunschChanged: if (fokusWunsch) eingabe.forceActiveFocus()
    onBuendigChanged: if (zeile) zeile.buendigeFelder += buendig ? 1 : -1
    Component.onCompleted: {
        for (let p = parent; p; p = p.parent) {
            if (p.istKarteizeile === true) { zeile = p; break }
        }
        if (zeile && buendig) zeile.buendigeFelder += 1
        if (fokusWunsch) eingabe.forceActiveFocus()
        // A secure field, or one asked to, gives up the focus the window hands out.
        if (ohneStart || geheim) Qt.callLater(function() { if (!feld.fokusWunsch) eingabe.focus = false })
        erschienen = true
    }
    Component.onDestruction: if (zeile && buendig) zeile.buendigeFelder -= 1

    // Changes of focus fade the border and the focus line.
    property real fokusAnteil: fokus ? 1 : 0
    Behavior on fokusAnteil {
        enabled: !Farbwahl.ruhig
        NumberAnimation { duration: 120; easing.type: Easing.OutQuad }
    }

    Row {
        id: reihe
        width: feld.width
        spacing: 8
        y: feld.buendig ? 0 : 4
        Text {
            id: vor
            visible: feld.vorsatz.length > 0
            text: feld.vorsatz
            font: Schrift.bedienung
            color: Farbwahl.stufeLeise
            Accessible.ignored: true
            y: rahmen.y + rahmen.oben + einzeilig.topPadding + einzeilig.baselineOffset - vor.baselineOffset
        }
        Column {
            id: spalte
            spacing: 4
            width: reihe.width - (vor.visible ? vor.implicitWidth + 8 : 0)
            Feldrahmen {
                id: rahmen
                an: !feld.buendig
                fokus: feld.fokus
                width: parent.width
                // Both entries in one box, so that the frame measures the one shown.
                Item {
                    width: parent.width
                    implicitWidth: feld.mehrzeilig ? 200 : einzeilig.implicitWidth
                    implicitHeight: feld.mehrzeilig ? rolle.implicitHeight : einzeilig.implicitHeight
                    height: implicitHeight
                    TextField {
                        id: einzeilig
                        visible: !feld.mehrzeilig
                        width: parent.width
                        padding: 0
                        background: null
                        font: feld.schrift
                        color: Farbwahl.stufeHaupt
                        placeholderText: feld.hinweis
                        placeholderTextColor: Farbwahl.stufeBlass
                        selectionColor: Farbwahl.markierung
                        selectedTextColor: Farbwahl.stufeHaupt
                        echoMode: feld.geheim ? TextInput.Password : TextInput.Normal
                        Accessible.name: feld.titel
                        onTextEdited: { feld.textBearbeitet(text); vorschlagsliste.pruefe() }
                        Keys.onDownPressed: (e) => {
                            if (vorschlagsliste.opened) { liste.forceActiveFocus(); return }
                            e.accepted = !!feld.taste && feld.taste(e) === true
                        }
                        Keys.onUpPressed: (e) => { e.accepted = !!feld.taste && feld.taste(e) === true }
                        Keys.onReturnPressed: (e) => { e.accepted = !!feld.taste && feld.taste(e) === true }
                        Keys.onEnterPressed: (e) => { e.accepted = !!feld.taste && feld.taste(e) === true }
                        Keys.onEscapePressed: (e) => { e.accepted = !!feld.taste && feld.taste(e) === true }
                    }
                    // A text area inside a flickable is placed by its padding
                    // while its hint is placed by the padding once more; so
                    // the area takes no side padding of its own and the
                    // flickable stands in by as much as the one-line entry,
                    // putting text and hint where the one-line entry has them.
                    Flickable {
                        id: rolle
                        visible: feld.mehrzeilig
                        x: einzeilig.leftPadding
                        width: parent.width - einzeilig.leftPadding - einzeilig.rightPadding
                        readonly property real zeile: Math.ceil(mehr.font.pixelSize * 1.3)
                        implicitHeight: Math.max(feld.zeilenVon * zeile,
                                                 feld.zeilenBis > 0 ? Math.min(mehr.implicitHeight, feld.zeilenBis * zeile)
                                                                    : mehr.implicitHeight)
                        height: implicitHeight
                        contentHeight: mehr.implicitHeight
                        clip: true
                        boundsBehavior: Flickable.StopAtBounds
                        TextArea.flickable: TextArea {
                            id: mehr
                            padding: 0
                            leftPadding: 0
                            rightPadding: 0
                            background: null
                            wrapMode: TextEdit.Wrap
                            font: feld.schrift
                            color: Farbwahl.stufeHaupt
                            placeholderText: feld.hinweis
                            placeholderTextColor: Farbwahl.stufeBlass
                            selectionColor: Farbwahl.markierung
                            selectedTextColor: Farbwahl.stufeHaupt
                            text: einzeilig.text
                            onTextChanged: if (text !== einzeilig.text) { einzeilig.text = text; feld.textBearbeitet(text) }
                            Accessible.name: feld.titel
                            Keys.onTabPressed: (e) => { nextItemInFocusChain().forceActiveFocus(Qt.TabFocusReason); e.accepted = true }
                        }
                    }
                }
            }
            Text {
                visible: feld.fuss.length > 0
                width: parent.width
                text: feld.fuss
                font: Schrift.bedienung
                color: Farbwahl.stufeLeise
                wrapMode: Text.Wrap
            }
        }
    }
    // The focus line of a flush field, 8 below the column.
    Rectangle {
        x: spalte.x
        y: reihe.y + rahmen.height + 8
        width: spalte.width
        height: 1
        color: Farbwahl.stufeLeise
        opacity: feld.buendig ? feld.fokusAnteil : 0
    }

    Popup {
        id: vorschlagsliste
        y: reihe.y + rahmen.height + 2
        x: spalte.x
        width: spalte.width
        padding: 4
        property var treffer: []
        function pruefe() {
            if (!feld.vorschlaege || feld.vorschlaege.length === 0) { close(); return }
            const t = einzeilig.text.toLocaleLowerCase()
            treffer = feld.vorschlaege.filter(v => t.length > 0 && v.toLocaleLowerCase().startsWith(t) && v !== einzeilig.text)
            if (treffer.length > 0) open(); else close()
        }
        background: Rectangle { color: Farbwahl.karte; border.color: Farbwahl.linieKraeftig; radius: 6 }
        contentItem: ListView {
            id: liste
            implicitHeight: contentHeight
            model: vorschlagsliste.treffer
            keyNavigationEnabled: true
            delegate: ItemDelegate {
                required property string modelData
                width: liste.width
                text: modelData
                font: Schrift.bedienung
                highlighted: ListView.isCurrentItem
                onClicked: feld.nimmVorschlag(modelData)
                Keys.onReturnPressed: feld.nimmVorschlag(modelData)
            }
        }
    }
    function nimmVorschlag(wert) {
        einzeilig.text = wert
        textBearbeitet(wert)
        vorschlagsliste.close()
        einzeilig.forceActiveFocus()
    }
}
