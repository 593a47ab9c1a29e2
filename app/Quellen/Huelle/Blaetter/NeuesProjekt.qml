import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import Lesewerft

// The new-project sheet: the kind of work, title, question, citation style,
// subject, due date, AI rule and workshops, optionally started from an
// existing manuscript or a folder of PDFs. It fills a draft and hands it to
// its owner, which creates the project; it writes nothing itself.
Dialog {
    id: blatt
    // The workspace, when open: its styles and own style files.
    property var arbeitsplatz: null
    // The styles offered, {kennung, titel}: the workspace's when it has them.
    property var stile: arbeitsplatz && arbeitsplatz.stile !== undefined ? arbeitsplatz.stile : []

    // Creates the project from the draft.
    signal anlegen(var entwurf)
    // Starts the project from a manuscript; the owner replaces this sheet.
    signal ausArbeit(var entwurf, url datei)
    // A folder of PDFs to import into the then selected project, 0.4 s after
    // the project was created.
    signal ordnerImportieren(url ordner)

    property string titel: ""
    property string typ: "Hausarbeit"
    property string frage: ""
    property string stil: "apa"
    property var abgabe: undefined
    property string kiRegel: "keine"
    property string fach: "pflege"
    // null while the ticks follow the type; else the ticked raw values.
    property var werkstaetten: null
    property url dokument: ""
    property url ordner: ""

    readonly property bool themenfeld: typ === "Themenfeld"
    readonly property bool mitDokument: dokument.toString().length > 0
    readonly property bool mitOrdner: ordner.toString().length > 0
    readonly property bool anlegbar: Neuprojekt.anlegbar(titel, mitDokument, typ)
    readonly property var aktuelleWerkstaetten: werkstaetten !== null ? werkstaetten : Neuprojekt.vorbelegung(typ)
    readonly property alias anlegenKnopf: anlegenKnopf
    readonly property alias abbrechenKnopf: abbrechenKnopf
    readonly property alias titelfeld: titelfeld
    readonly property alias rahmen: rahmen

    function setzeZurueck() {
        const a = Neuprojekt.anfangswerte()
        titel = ""; frage = ""; abgabe = undefined; werkstaetten = null
        dokument = ""; ordner = ""
        typ = a.typ; stil = a.stil; kiRegel = a.kiRegel; fach = a.fach
    }
    function entwurf() {
        return Neuprojekt.entwurf({ titel: titel, typ: typ, frage: frage, stil: stil,
                                    abgabe: abgabe === undefined ? null : abgabe,
                                    kiRegel: kiRegel, fach: fach, werkstaetten: werkstaetten })
    }
    function haken(wert) {
        return wert === "uebersicht" || aktuelleWerkstaetten.indexOf(wert) >= 0
    }
    function setzeHaken(wert, an) {
        const liste = aktuelleWerkstaetten.filter(w => w !== wert)
        if (an) liste.push(wert)
        werkstaetten = liste
    }
    // A manuscript and a folder exclude each other.
    function nimmDokument(datei) { dokument = datei; ordner = "" }
    function nimmOrdner(o) { ordner = o; dokument = "" }
    function legeAn() {
        if (!anlegbar) return
        const e = entwurf()
        if (mitDokument && !themenfeld) {
            ausArbeit(e, dokument)
            return
        }
        anlegen(e)
        if (mitOrdner) ordnerNachher.weiter(ordner)
        close()
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    padding: 0
    topInset: 0
    bottomInset: 0
    background: null
    closePolicy: Popup.CloseOnEscape
    onAboutToShow: setzeZurueck()
    onOpened: titelfeld.forceActiveFocus()
    Component.onCompleted: setzeZurueck()

    Blattrahmen {
        id: rahmen
        breite: 480
        // Return in any field that does not take it itself is "Anlegen".
        Keys.onReturnPressed: blatt.legeAn()
        Keys.onEnterPressed: blatt.legeAn()
        Column {
            id: spalte
            width: parent.width
            spacing: 24

            Column {
                width: parent.width
                spacing: 8
                Text {
                    text: "Neues Projekt"
                    font: Schrift.etikett
                    color: Farbwahl.stufeLeise
                }
                TextField {
                    id: titelfeld
                    width: parent.width
                    padding: 0
                    background: null
                    font: Schrift.titel
                    color: Farbwahl.stufeHaupt
                    placeholderTextColor: Farbwahl.stufeBlass
                    selectionColor: Farbwahl.markierung
                    selectedTextColor: Farbwahl.stufeHaupt
                    placeholderText: blatt.themenfeld ? "Titel deines Themenfelds"
                                   : (blatt.typ === "Fachartikel" || blatt.typ === "Artikel") ? "Titel deines Artikels"
                                   : "Titel deiner Arbeit"
                    text: blatt.titel
                    onTextEdited: blatt.titel = text
                    Accessible.name: "Titel"
                }
            }

            Kartei {
                id: kartei
                width: parent.width
                etikett: 120
                Karteizeile {
                    titel: "Art"
                    Auswahlfeld {
                        id: art
                        titel: "Art"
                        wahl: blatt.typ
                        werte: Neuprojekt.projekttypen.map(t => ({ wert: t, titel: t }))
                        onWaehlt: (w) => { blatt.typ = w; wahl = Qt.binding(() => blatt.typ) }
                    }
                }
                Karteizeile {
                    titel: blatt.themenfeld ? "Thema" : "Frage"
                    Karteifeld {
                        id: fragefeld
                        titel: blatt.themenfeld ? "Thema" : "Frage"
                        zeilenVon: 1
                        zeilenBis: 4
                        schrift: Schrift.karteitext
                        hinweis: blatt.themenfeld ? "Welches Thema verfolgst du?" : "Was willst du herausfinden?"
                        text: blatt.frage
                        onTextBearbeitet: (t) => blatt.frage = t
                    }
                }
                Karteizeile {
                    titel: "Zitierstil"
                    Stilwahl {
                        id: stilwahl
                        kennung: blatt.stil
                        stile: blatt.stile
                        arbeitsplatz: blatt.arbeitsplatz
                        onGewaehlt: (k) => blatt.stil = k
                    }
                }
                Karteizeile {
                    titel: "Fach"
                    Auswahlfeld {
                        id: fachwahl
                        titel: "Fach"
                        wahl: blatt.fach
                        werte: Neuprojekt.fachgebiete
                        onWaehlt: (w) => { blatt.fach = w; wahl = Qt.binding(() => blatt.fach) }
                    }
                }
                // The deadline block keeps its height whatever the type.
                Item {
                    id: fristblock
                    width: parent.width
                    height: abgabeUndKIRegel.height
                    Column {
                        id: abgabeUndKIRegel
                        width: parent.width
                        spacing: 0
                        opacity: blatt.themenfeld ? 0 : 1
                        enabled: !blatt.themenfeld
                        Accessible.ignored: blatt.themenfeld
                        Karteizeile {
                            titel: "Abgabe"
                            Datumsfeld {
                                id: abgabefeld
                                titel: "Abgabedatum"
                                ohne: "Kein Termin"
                                datum: blatt.abgabe
                                vorschlag: Neuprojekt.abgabevorschlag()
                                kante: "unten"
                                onDatumGewaehlt: (d) => blatt.abgabe = d
                            }
                        }
                        Karteizeile {
                            titel: "KI-Regel"
                            Auswahlfeld {
                                id: regel
                                        titel: "KI-Regel"
                                wahl: blatt.kiRegel
                                werte: Neuprojekt.kiRegeln
                                onWaehlt: (w) => { blatt.kiRegel = w; wahl = Qt.binding(() => blatt.kiRegel) }
                            }
                        }
                    }
                    Column {
                        width: parent.width
                        spacing: 8
                        visible: blatt.themenfeld
                        Karteizeile {
                            titel: "Hinweise"
                            Text {
                                text: "Sieht einmal am Tag nach, was dazugekommen ist."
                                font: Schrift.bedienung
                                color: Farbwahl.stufeLeise
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                topPadding: 8
                                bottomPadding: 8
                            }
                        }
                    }
                }
            }

            Column {
                id: werkstattwahl
                width: parent.width
                spacing: 8
                Accessible.role: Accessible.Grouping
                Accessible.name: "Werkstätten"
                Text {
                    text: "Werkstätten"
                    font: Schrift.etikett
                    color: Farbwahl.stufeLeise
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Row {
                    width: parent.width
                    spacing: 16
                    Repeater {
                        // Split after (n + 1) / 2 of the nine.
                        model: [Neuprojekt.werkstaetten.slice(0, 5), Neuprojekt.werkstaetten.slice(5)]
                        Column {
                            required property var modelData
                            width: (werkstattwahl.width - 16) / 2
                            spacing: 4
                            Repeater {
                                model: parent.modelData
                                Haken {
                                    required property var modelData
                                    objectName: "haken-" + modelData.wert
                                    text: modelData.titel
                                    checked: blatt.haken(modelData.wert)
                                    enabled: modelData.wert !== "uebersicht"
                                    onToggled: {
                                        blatt.setzeHaken(modelData.wert, checked)
                                        checked = Qt.binding(() => blatt.haken(modelData.wert))
                                    }
                                    Accessible.name: modelData.titel
                                }
                            }
                        }
                    }
                }
                Text {
                    text: "Das lässt sich später im Projektmenü ändern."
                    font: Schrift.bedienung
                    color: Farbwahl.stufeLeise
                }
            }

            Column {
                id: ausBestehenderArbeit
                width: parent.width
                spacing: 8
                opacity: blatt.themenfeld ? 0 : 1
                enabled: !blatt.themenfeld
                Accessible.ignored: blatt.themenfeld
                Text {
                    text: "Aus einer bestehenden Arbeit"
                    font: Schrift.etikett
                    color: Farbwahl.stufeLeise
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Row {
                    spacing: 16
                    Knopf {
                        id: dokumentknopf
                        stufe: "text"
                        readonly property string name: blatt.mitDokument ? blatt.dokument.toString().split("/").pop() : ""
                        text: blatt.mitDokument ? decodeURIComponent(name) : "Dokument …"
                        onClicked: dokumentwahl.open()
                        Accessible.name: blatt.mitDokument ? "Dokument: " + decodeURIComponent(name) : "Dokument wählen"
                    }
                    Knopf {
                        id: ordnerknopf
                        stufe: "text"
                        readonly property string name: blatt.mitOrdner ? blatt.ordner.toString().replace(/\/$/, "").split("/").pop() : ""
                        text: blatt.mitOrdner ? decodeURIComponent(name) : "Ordner mit PDFs …"
                        onClicked: ordnerwahl.open()
                        Accessible.name: blatt.mitOrdner ? "Ordner: " + decodeURIComponent(name) : "Ordner mit PDFs wählen"
                    }
                }
            }

            Item {
                width: parent.width
                height: knoepfe.height
                Row {
                    id: knoepfe
                    anchors.right: parent.right
                    spacing: 8
                    Knopf {
                        id: abbrechenKnopf
                        text: "Abbrechen"
                        stufe: "neben"
                        anchors.verticalCenter: parent.verticalCenter
                        onClicked: blatt.close()
                        Keys.onReturnPressed: blatt.close()
                    }
                    Knopf {
                        id: anlegenKnopf
                        text: "Anlegen"
                        stufe: "haupt"
                        enabled: blatt.anlegbar
                        anchors.verticalCenter: parent.verticalCenter
                        onClicked: blatt.legeAn()
                    }
                }
            }
        }
    }

    FileDialog {
        id: dokumentwahl
        title: "Dokument wählen"
        fileMode: FileDialog.OpenFile
        nameFilters: ["Arbeiten (*.docx *.doc *.odt *.pdf *.md *.markdown *.txt *.rtf)"]
        onAccepted: blatt.nimmDokument(selectedFile)
    }
    FolderDialog {
        id: ordnerwahl
        title: "Ordner mit PDFs wählen"
        onAccepted: blatt.nimmOrdner(selectedFolder)
    }
    // The folder import waits until the new project is selected; it outlives
    // the sheet's closing.
    Timer {
        id: ordnerNachher
        property url ziel: ""
        interval: 400
        function weiter(o) { ziel = o; restart() }
        onTriggered: blatt.ordnerImportieren(ziel)
    }
}
