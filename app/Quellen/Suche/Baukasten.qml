import QtQuick
import QtQuick.Controls
import Lesewerft

// The builder of one saved search: title and status line, the question,
// the blocks with their terms and live PubMed counts, the structure, the
// limits; the MeSH card under the field being typed into. Every edit is
// stored at once as the search's draft.
FocusScope {
    id: bau
    objectName: "baukasten"
    property var arbeitsplatz: null
    property var stand: null
    property string suche: ""
    readonly property alias modell: modellObjekt
    readonly property alias nachschlag: nachschlagObjekt
    readonly property bool nurLesen: arbeitsplatz !== null && arbeitsplatz.schreibtisch !== null
                                     && arbeitsplatz.schreibtisch.nurLesen === true
    readonly property var projekt: arbeitsplatz ? arbeitsplatz.projekt : ({})
    readonly property bool themenfeld: projekt !== undefined && Ansichten.istThemenfeld(projekt)
    readonly property string frage: projekt && projekt.frage ? projekt.frage : ""
    // Where each entry row lies, by block index; the card hangs under it.
    property var anker: ({})
    readonly property bool karteOffen: nachschlagObjekt.offen && nachschlagObjekt.hatErgebnis
                                       && anker[String(nachschlagObjekt.block)] !== undefined
    Accessible.role: Accessible.Pane
    Accessible.name: "Suche bauen"

    Baukastenmodell {
        id: modellObjekt
        arbeitsplatz: bau.arbeitsplatz
        suche: bau.suche
        // A new number of blocks or another structure forgets the look-up.
        onZeichenschluesselChanged: nachschlagObjekt.leere()
    }
    Nachschlag {
        id: nachschlagObjekt
        tisch: bau.arbeitsplatz ? bau.arbeitsplatz.suchtisch : null
        suche: bau.suche
    }
    // Counts up after the rows were laid out anew, so the card follows the
    // entry row it hangs under when rows above it come or go.
    property int lagetakt: 0
    Connections {
        target: modellObjekt
        function onSucheGeaendert() { Qt.callLater(function() { bau.lagetakt++ }) }
    }
    Connections {
        target: nachschlagObjekt
        function onStandGeaendert() { Qt.callLater(function() { bau.lagetakt++ }) }
    }
    function merkeAnker(block, feld) {
        const a = Object.assign({}, anker)
        a[String(block)] = feld
        anker = a
    }

    Pfadzeile {
        id: pfad
        objectName: "baupfad"
        width: parent.width
        rand: 32
        stand: bau.stand
        // "Deine Suche" takes the window's one back command (Strg+[), which
        // runs this step while the builder shows; a second shortcut on the
        // same key would silence both.
        pfad: [{titel: "Literatur"},
               {titel: "Deine Suche", aktion: function() { if (bau.stand) bau.stand.oeffneSuchort("alle") }},
               {titel: modellObjekt.titel}]
        Text {
            objectName: "pfadsatz"
            text: modellObjekt.pfadsatz
            font: Selbstsuchen.zahlschrift(false)
            color: Farbwahl.stufeLeise
        }
    }
    // Clicks on the path bar and the search bar only close a shown card.
    MouseArea {
        visible: bau.karteOffen
        width: pfad.width
        height: pfad.height
        z: 5
        onPressed: nachschlagObjekt.schliesse()
        Accessible.ignored: true
    }

    Flickable {
        id: flaeche
        objectName: "baufläche"
        y: pfad.height
        width: parent.width
        height: parent.height - y - leiste.height
        clip: true
        contentWidth: width
        contentHeight: spalte.height + 32 + 32 + 216
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { }
        TapHandler { enabled: bau.karteOffen; onTapped: nachschlagObjekt.schliesse() }

        Column {
            id: spalte
            objectName: "bauspalte"
            x: 32
            y: 32
            width: Math.min(720, flaeche.width - 64)
            spacing: 24
            enabled: !bau.nurLesen

            // Title and status.
            Column {
                width: parent.width
                spacing: 8
                Text {
                    visible: bau.nurLesen
                    width: parent.width
                    text: modellObjekt.titel
                    font: Schrift.ueberschrift
                    color: Farbwahl.stufeHaupt
                    wrapMode: Text.WordWrap
                }
                Karteifeld {
                    id: titelfeld
                    objectName: "titelfeld"
                    visible: !bau.nurLesen
                    width: parent.width
                    titel: "Titel der Suche"
                    hinweis: "Titel der Suche"
                    buendig: true
                    schrift: Schrift.ueberschrift
                    ohneStart: true
                    Accessible.name: "Titel der Suche"
                    // Filled once from the stored title, never refreshed: a
                    // blank field keeps the stored title.
                    property bool gefuellt: false
                    function fuelle() { if (!gefuellt && modellObjekt.vorhanden) { text = modellObjekt.titel; gefuellt = true } }
                    Component.onCompleted: fuelle()
                    Connections { target: modellObjekt; function onSucheGeaendert() { titelfeld.fuelle() } }
                    onTextBearbeitet: (t) => modellObjekt.setzeTitel(t.replace(/\n/g, " "))
                    taste: function(e) {
                        if (e.key === Qt.Key_Return || e.key === Qt.Key_Enter) { flaeche.forceActiveFocus(); return true }
                        return false
                    }
                }
                Item {
                    width: parent.width
                    height: Math.max(statuszeile.height, nachsehen.visible ? nachsehen.height : 0)
                    Text {
                        id: statuszeile
                        objectName: "statuszeile"
                        width: parent.width - (nachsehen.visible ? nachsehen.width + 16 : 0)
                        height: Math.max(implicitHeight, statusMass.height)
                        text: modellObjekt.statuszeile
                        font: Schrift.bedienung
                        color: Farbwahl.stufeLeise
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        FontMetrics { id: statusMass; font: Schrift.bedienung }
                        HoverHandler { id: statusZeiger }
                        ToolTip.visible: statusZeiger.hovered && text.length > 0
                        ToolTip.text: text
                        ToolTip.delay: 600
                    }
                    // The re-check runs in the hit list, which is not built
                    // yet: the button says so when pressed.
                    Knopf {
                        id: nachsehen
                        objectName: "nachsehknopf"
                        visible: modellObjekt.uebernommen && !bau.nurLesen
                        anchors.right: parent.right
                        stufe: "text"
                        text: "Nachsehen …"
                        enabled: bau.arbeitsplatz !== null && !bau.arbeitsplatz.suchtisch.prueftVonSelbst(bau.suche)
                        ToolTip.visible: hovered
                        ToolTip.text: modellObjekt.statushilfe
                        ToolTip.delay: 600
                        onClicked: bau.arbeitsplatz.fehler = "Das Nachsehen in der Trefferliste ist noch nicht gebaut."
                    }
                }
            }

            // The question or topic.
            Column {
                width: parent.width
                spacing: 8
                Text {
                    text: bau.themenfeld ? "Dein Thema" : "Deine Frage"
                    font: Schrift.etikett
                    color: Farbwahl.stufeLeise
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Text {
                    objectName: "frage"
                    width: parent.width
                    wrapMode: Text.WordWrap
                    readonly property bool leer: bau.frage.trim().length === 0
                    text: !leer ? bau.frage
                                : bau.themenfeld ? "Noch kein Thema. Du schreibst es in der Übersicht."
                                                 : "Noch keine Frage. Du schreibst sie in der Übersicht."
                    font: Schrift.bedienung
                    color: leer ? Farbwahl.stufeLeise : Farbwahl.stufeHaupt
                }
            }

            // The blocks.
            Column {
                width: parent.width
                spacing: 8
                Kartenrahmen {
                    id: bloecke
                    objectName: "bloecke"
                    width: parent.width
                    Column {
                        width: parent.width
                        Karteizeile {
                            titel: "Aufbau"
                            Auswahlfeld {
                                objectName: "aufbau"
                                titel: "Aufbau"
                                werte: modellObjekt.aufbauten
                                wahl: modellObjekt.aufbau
                                onWaehlt: (w) => modellObjekt.waehleAufbau(w, bau.stand)
                            }
                        }
                        Repeater {
                            model: modellObjekt.zeilenliste
                            delegate: Bauzeile {
                                required daten
                                width: bloecke.width - 32
                                modell: modellObjekt
                                nachschlag: nachschlagObjekt
                                stand: bau.stand
                                nurLesen: bau.nurLesen
                                onAnker: (b, f) => bau.merkeAnker(b, f)
                            }
                        }
                    }
                }
                Knopf {
                    objectName: "blockHinzufuegen"
                    visible: !bau.nurLesen
                    stufe: "text"
                    zeichen: "plus"
                    text: "Block hinzufügen"
                    onClicked: modellObjekt.haengeBlockAn()
                }
            }

            // The limits.
            Column {
                width: parent.width
                spacing: 8
                Text {
                    text: "Eingrenzen"
                    font: Schrift.etikett
                    color: Farbwahl.stufeLeise
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Eingrenzen {
                    objectName: "eingrenzen"
                    width: parent.width
                    modell: modellObjekt
                    nachschlag: nachschlagObjekt
                    stand: bau.stand
                    onAnker: (b, f) => bau.merkeAnker(b, f)
                }
            }
        }

        // The MeSH card with a layer under it: a click beside the card only
        // closes it.
        MouseArea {
            objectName: "kartenfaenger"
            visible: bau.karteOffen
            width: flaeche.contentWidth
            height: flaeche.contentHeight
            onPressed: (m) => { m.accepted = true; nachschlagObjekt.schliesse() }
            Accessible.ignored: true
        }
        Trefferkarte {
            id: karte
            objectName: "trefferkarte"
            visible: bau.karteOffen
            nachschlag: nachschlagObjekt
            readonly property Item feld: bau.karteOffen ? bau.anker[String(nachschlagObjekt.block)] : null
            readonly property point ort: { bau.lagetakt; spalte.height; return feld ? feld.mapToItem(flaeche.contentItem, 0, feld.height) : Qt.point(0, 0) }
            x: ort.x - 8
            y: ort.y + 16
            width: feld ? feld.width + 8 : 300
            z: 10
        }
    }

    // The search bar at the bottom (its search button comes with the hit
    // list); it carries the notice strip and the sentence of a strategy
    // whose PubMed query cannot be built.
    Leiste {
        id: leiste
        objectName: "suchleiste"
        anchors.bottom: parent.bottom
        width: parent.width
        arbeitsplatz: bau.arbeitsplatz
        satz: modellObjekt.satz
    }
    MouseArea {
        visible: bau.karteOffen
        anchors.fill: leiste
        z: 5
        onPressed: nachschlagObjekt.schliesse()
        Accessible.ignored: true
    }
}
