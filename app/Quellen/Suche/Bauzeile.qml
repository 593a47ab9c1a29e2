import QtQuick
import QtQuick.Controls
import Lesewerft

// One row of the blocks card: "und" between two blocks, a term with its
// check box, kind and count, or the entry row that ends a block with its
// field, "Block entfernen" and the block's count.
Item {
    id: zeile
    property var daten: ({})
    property var modell: null
    property var nachschlag: null
    property var stand: null
    property bool nurLesen: false
    // The entry rows tell the builder where they are, for the MeSH card.
    signal anker(double block, Item feld)
    readonly property string art: daten.art || ""
    readonly property bool gewaehlt: {
        const a = stand ? stand.begriffsauswahl : null
        return art === "begriff" && a !== null && a !== undefined && a.block === daten.block
               && a.begriff === daten.begriff && a.text === daten.text
    }
    width: parent ? parent.width : 400
    implicitHeight: art === "und" ? 16 + undText.implicitHeight
                  : inhalt.implicitHeight + (daten.etikett === "name" ? 4 : 0) + 8 + (daten.letzter ? 4 : 0)

    // "und": the word and a line to the right.
    Row {
        visible: zeile.art === "und"
        y: 8
        width: parent.width
        spacing: 8
        Accessible.ignored: true
        Text { id: undText; text: "und"; font: Schrift.bedienung; color: Farbwahl.stufeLeise }
        Rectangle {
            anchors.verticalCenter: undText.verticalCenter
            width: parent.width - undText.width - 8
            height: 1
            color: Farbwahl.linie
        }
    }

    Item {
        id: inhalt
        visible: zeile.art !== "und"
        y: (zeile.daten.etikett === "name" ? 4 : 0) + 4
        width: parent.width
        implicitHeight: Math.max(links.implicitHeight, rechts.implicitHeight)
        // The left column: the block's name field in one row per block,
        // "oder" before every further term.
        Item {
            id: links
            width: 120
            implicitHeight: namensfeld.visible ? namensfeld.implicitHeight : oder.implicitHeight
            Karteifeld {
                id: namensfeld
                objectName: "blockname"
                visible: zeile.daten.etikett === "name"
                width: 120
                titel: "Name von Block " + (zeile.daten.block + 1)
                hinweis: "Name des Blocks"
                buendig: true
                schrift: Schrift.bedienungStark
                text: zeile.daten.name || ""
                // Show the beginning of a long name while the field is not edited.
                onTextChanged: if (!fokus) Qt.callLater(function() { if (namensfeld.eingabe) namensfeld.eingabe.cursorPosition = 0 })
                onTextBearbeitet: (t) => zeile.modell.benenneBlock(zeile.daten.block, zeile.modell.bloecke,
                                                                   zeile.modell.aufbau, t)
            }
            Text {
                id: oder
                visible: zeile.daten.etikett === "oder"
                width: 120
                text: "oder"
                font: Schrift.bedienung
                color: Farbwahl.stufeLeise
                Accessible.ignored: true
            }
        }
        Item {
            id: rechts
            x: 136
            width: parent.width - x
            implicitHeight: zeile.art === "begriff" ? begriffsreihe.implicitHeight : eingabereihe.implicitHeight

            // A term: check box, name, kind, count.
            Item {
                id: begriffsreihe
                visible: zeile.art === "begriff"
                width: parent.width
                implicitHeight: Math.max(schalter.implicitHeight, begriffsname.implicitHeight) + 8
                Auswahlgrund {
                    y: 0
                    width: parent.width
                    height: parent.height
                    ueberstand: 8
                    gewaehlt: zeile.gewaehlt
                }
                Haken {
                    id: schalter
                    objectName: "begriffhaken"
                    y: 4
                    kurz: true
                    checked: zeile.daten.aktiv === true
                    Accessible.name: (zeile.daten.anzeigename || "") + " einbeziehen"
                    onToggled: zeile.modell.schalteBegriff(zeile.daten.block, zeile.daten.begriff, zeile.daten.text, checked)
                }
                AbstractButton {
                    id: begriffsname
                    objectName: "begriffknopf"
                    x: schalter.width + 8
                    y: 4
                    width: parent.width - x - 96
                    implicitHeight: nameText.implicitHeight
                    Accessible.name: (zeile.daten.anzeigename || "") + ", " + (zeile.daten.hilfe || "")
                    Accessible.selected: zeile.gewaehlt
                    onClicked: if (zeile.stand) zeile.stand.begriffsauswahl =
                                   {block: zeile.daten.block, begriff: zeile.daten.begriff, text: zeile.daten.text}
                    ToolTip.visible: hovered
                    ToolTip.text: zeile.daten.hilfe || ""
                    ToolTip.delay: 600
                    hoverEnabled: true
                    contentItem: Item {
                        Text {
                            id: nameText
                            width: Math.min(implicitWidth, parent.width - artText.implicitWidth - 16)
                            text: zeile.daten.anzeigename || ""
                            font: Schrift.bedienung
                            color: Farbwahl.stufeHaupt
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                        Text {
                            id: artText
                            x: nameText.width + 16
                            text: zeile.daten.artwort || ""
                            font: Schrift.bedienung
                            color: Farbwahl.stufeLeise
                        }
                    }
                    background: null
                }
                Zahltext {
                    objectName: "begriffzahl"
                    anchors.right: parent.right
                    y: 4
                    width: 96
                    modell: zeile.modell
                    block: zeile.daten.block !== undefined ? zeile.daten.block : -1
                    begriff: zeile.daten.begriff !== undefined ? zeile.daten.begriff : -1
                    name: zeile.daten.anzeigename || ""
                }
                MouseArea {
                    anchors.fill: parent
                    acceptedButtons: Qt.RightButton
                    onClicked: begriffsmenue.popup()
                }
                Menu {
                    id: begriffsmenue
                    MenuItem {
                        text: "Entfernen"
                        onTriggered: zeile.modell.entferneBegriff(zeile.daten.block, zeile.daten.begriff,
                                                                  zeile.daten.text, zeile.stand)
                    }
                }
            }

            // The entry row of a block.
            Item {
                id: eingabereihe
                visible: zeile.art === "hinzufuegen"
                width: parent.width
                implicitHeight: Math.max(feld.visible ? feld.implicitHeight : 0, nochKein.visible ? nochKein.implicitHeight : 0,
                                         blockzahl.implicitHeight)
                readonly property bool mitZahl: zeile.daten.leer === false
                Row {
                    id: feldreihe
                    width: parent.width - (entfernen.visible ? entfernen.width + 16 : 0)
                                        - (eingabereihe.mitZahl ? 96 + zusammen.width + 16 : 0)
                    spacing: 8
                    visible: !zeile.nurLesen
                    Systemzeichen {
                        y: 6
                        zeichen: "plus"
                        farbe: Farbwahl.akzent
                        groesse: 14
                        Accessible.ignored: true
                    }
                    Nachschlagen {
                        id: feld
                        width: feldreihe.width - 26
                        nachschlag: zeile.nachschlag
                        block: zeile.daten.block !== undefined ? zeile.daten.block : 0
                        name: zeile.daten.name || ""
                        Component.onCompleted: {
                            if (zeile.art !== "hinzufuegen") return
                            zeile.anker(block, feldreihe)
                            // In the probe build block 0's field types the start text once.
                            if (block === 0 && zeile.nachschlag && !zeile.nurLesen) {
                                const t = zeile.nachschlag.nimmStarttext()
                                if (t.length > 0) zeile.nachschlag.tippe(t, 0)
                            }
                        }
                    }
                }
                Text {
                    id: nochKein
                    visible: zeile.nurLesen && zeile.daten.leer === true
                    text: "Noch kein Begriff"
                    font: Schrift.bedienung
                    color: Farbwahl.stufeBlass
                }
                Knopf {
                    id: entfernen
                    objectName: "blockEntfernen"
                    visible: zeile.daten.loeschbar === true && !zeile.nurLesen
                    anchors.right: parent.right
                    stufe: "text"
                    text: "Block entfernen"
                    Accessible.name: "Block „" + (zeile.daten.name || "") + "“ entfernen"
                    onClicked: {
                        if (zeile.stand) zeile.stand.begriffsauswahl = null
                        zeile.modell.entferneBlock(zeile.daten.block, zeile.modell.bloecke, zeile.modell.aufbau)
                    }
                }
                Text {
                    id: zusammen
                    visible: eingabereihe.mitZahl && blockzahl.anzeige.hatZahl === true
                    anchors.right: blockzahl.left
                    anchors.rightMargin: 8
                    y: 4
                    text: "zusammen"
                    font: Schrift.bedienung
                    color: Farbwahl.stufeLeise
                    Accessible.ignored: true
                    HoverHandler { id: zusammenZeiger }
                    ToolTip.visible: zusammenZeiger.hovered
                    ToolTip.text: "Treffer, in denen mindestens einer der eingeschalteten Begriffe vorkommt"
                    ToolTip.delay: 600
                }
                Zahltext {
                    id: blockzahl
                    objectName: "blockzahl"
                    visible: eingabereihe.mitZahl
                    anchors.right: parent.right
                    y: 4
                    width: 96
                    stark: true
                    modell: zeile.modell
                    block: zeile.daten.block !== undefined ? zeile.daten.block : -1
                    begriff: -1
                    name: zeile.daten.name || ""
                }
            }
        }
    }
    Rectangle {
        visible: zeile.daten.letzter === true
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Farbwahl.linie
    }
}
