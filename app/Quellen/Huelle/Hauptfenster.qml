import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import Lesewerft

// The main window "haupt". It owns the window state, lays the shell out and
// around it the window-wide layers: the sheet presentation, the two
// confirmations (deleting a project, restoring a backup), the file chooser
// for literature files and the work done when the window first shows. The
// application gives it the workspace (and its menu bar).
ApplicationWindow {
    id: haupt
    width: 1320
    height: 820
    visible: true
    minimumWidth: mindestbreite
    minimumHeight: mindesthoehe
    title: titel
    color: Farbwahl.grund
    property var arbeitsplatz: null
    property var einlesen: null
    property var holer: null
    // The window state; one per window, kept for the window's life.
    readonly property Fensterstand stand: eigenerStand
    Fensterstand { id: eigenerStand; arbeitsplatz: haupt.arbeitsplatz }
    // The window's steps feed the trail of last steps; each time the window
    // comes on screen, feedback that waits for the network is sent again.
    // Once per selected project (and when the window is shown) the due
    // saved searches of the project are re-checked by themselves.
    readonly property string vonSelbstProjekt: arbeitsplatz ? arbeitsplatz.gewaehltesProjekt : ""
    onVonSelbstProjektChanged: Qt.callLater(pruefeVonSelbst)
    function pruefeVonSelbst() {
        if (arbeitsplatz && arbeitsplatz.suchtisch && vonSelbstProjekt.length > 0)
            arbeitsplatz.suchtisch.loeseVonSelbstAus(vonSelbstProjekt)
    }
    Connections {
        target: eigenerStand
        function onSpurSchritt(schritt) { Spur.merkeSchritt(schritt) }
        Component.onCompleted: Feedback.sendeWartende()
    }
    // The PDF controller; none exists until the reader is built.
    readonly property var steuerung: null
    readonly property var schreibtisch: arbeitsplatz ? arbeitsplatz.schreibtisch : null

    readonly property int mindestbreite: 1100
    readonly property int mindesthoehe: 680

    property string pdfSuchtext: ""
    property bool suchfeldDa: false
    readonly property bool suchfeldGewaehlt: feld.aktiv
    property var projektZuLoeschen: null
    property bool projektMitText: false

    readonly property var projekt: {
        if (!arbeitsplatz) return null
        const id = arbeitsplatz.gewaehltesProjekt
        for (const p of arbeitsplatz.projekte) if (p.id === id) return p
        return null
    }
    readonly property bool leer: arbeitsplatz !== null && arbeitsplatz.projekte.length === 0
                                 && !(stand && stand.bibliothekOhneProjekt)
    readonly property bool literatur: projekt === null || (stand !== null && stand.werkstatt === "literatur")
    // What writing-only mode would show, "" for nothing.
    readonly property string nurBlattGrund: stand && stand.nurBlattGrund ? stand.nurBlattGrund : ""
    readonly property bool liestPdf: stand !== null && stand.liestPdf === true
    readonly property bool suchlupe: !(stand && stand.beiblattOffen && !stand.nurBlatt) && !suchfeldDa
                                     && !suchfeldGewaehlt && feld.gezeigterText.length === 0
    readonly property string titel: projekt ? projekt.titel : (leer ? "Lesewerft" : "Bibliothek")
    readonly property real flaechenbreite: huelle.flaechenbreite
    readonly property bool dateiwahlMoeglich: buehne.fall.length === 0 && !(schreibtisch && schreibtisch.nurLesen)
    readonly property alias schale: huelle
    readonly property alias blattbuehne: buehne

    // Calls the search field up and gives it the keyboard.
    function suche() {
        suchfeldDa = true
        Qt.callLater(feld.fokussiere)
    }
    // Return in the search field.
    function abschicken() {
        if (stand.sucheingabe !== undefined && stand.sucheingabe !== null)
            stand.setzeSuchfeld(stand.sucheingabe)
        if (liestPdf) {
            sucheImPdf()
            return
        }
        if (!literatur && stand.sucheAbschicken()) return
        if (literatur) {
            stand.gelesen = ""
            stand.papierkorbOffen = false
            stand.evidenztabelleOffen = false
            stand.schliesseSuche()
        } else if (projekt && Ansichten.aktiveWerkstaetten(projekt).indexOf("literatur") >= 0) {
            stand.gelesen = ""
            stand.evidenztabelleOffen = false
            stand.schliesseSuche()
            stand.werkstatt = "literatur"
        }
    }
    // The next occurrence in the PDF on screen. Without a PDF view the search
    // finds nothing.
    function sucheImPdf() {
        const text = pdfSuchtext.replace(/^[ \t]+|[ \t]+$/g, "")
        if (text.length === 0) return
        if (!steuerung || !steuerung.ansicht) {
            arbeitsplatz.fehler = "Nicht gefunden"
            return
        }
        if (steuerung.ansicht.suche(text)) {
            if (arbeitsplatz.fehler === "Nicht gefunden") arbeitsplatz.fehler = ""
        } else {
            arbeitsplatz.fehler = "Nicht gefunden"
        }
    }

    function frageNachLoeschen(p) {
        projektMitText = typeof arbeitsplatz.hatBlaetter === "function" && arbeitsplatz.hatBlaetter(p.id, true) === true
        projektZuLoeschen = p
        loeschfrage.open()
    }
    function loesche(p, mitQuellen) {
        folgeNachLoeschen.vorher = arbeitsplatz.gewaehltesProjekt
        folgeNachLoeschen.wartet = true
        arbeitsplatz.loesche(p.id, mitQuellen)
    }
    // The deletion ends on the workspace's next reload; when it took the
    // selected project away, the window follows the project chosen next.
    Connections {
        id: folgeNachLoeschen
        target: haupt.arbeitsplatz
        ignoreUnknownSignals: true
        property string vorher: ""
        property bool wartet: false
        function onGeladen() {
            if (!wartet) return
            wartet = false
            if (haupt.arbeitsplatz.gewaehltesProjekt !== vorher) haupt.folgeProjekt()
        }
    }
    function folgeProjekt() {
        stand.wechsle()
        stand.steigeWiederEin(true)
    }

    function importiere(urls) {
        if (einlesen) einlesen.dateien(urls, arbeitsplatz.gewaehltesProjekt, arbeitsplatz)
    }
    // The "Quellen importieren …" command; refused while a sheet is up or the
    // desk is read-only.
    function oeffneDateiwahl() {
        if (!dateiwahlMoeglich) return false
        dateiwahl.open()
        return true
    }

    Huelle {
        id: huelle
        anchors.fill: parent
        arbeitsplatz: haupt.arbeitsplatz
        stand: haupt.stand
        einlesen: haupt.einlesen
        holer: haupt.holer
        steuerung: haupt.steuerung
        leer: haupt.leer
        literatur: haupt.literatur
        suchlupe: haupt.suchlupe
        suchfeld: feld
        nurBlattGrund: haupt.nurBlattGrund
        onSuchen: haupt.suche()
        onLoeschen: (p) => haupt.frageNachLoeschen(p)
    }

    Suchfeld {
        id: feld
        objectName: "suchfeld"
        arbeitsplatz: haupt.arbeitsplatz
        stand: haupt.stand
        liestPdf: haupt.liestPdf
        pdfSuchtext: haupt.pdfSuchtext
        verborgen: haupt.leer || (haupt.suchlupe && !haupt.suchfeldDa)
        onPdfTextGeaendert: (t) => haupt.pdfSuchtext = t
        onAbgeschickt: haupt.abschicken()
        onAktivChanged: if (!aktiv) haupt.suchfeldDa = false
    }

    // The quick jump over the whole window; the menu command reaches its
    // model through `sprung`, which is null in writing-only mode.
    Sprungschicht {
        id: sprungschicht
        objectName: "sprungschicht"
        anchors.fill: parent
        z: 10
        arbeitsplatz: haupt.arbeitsplatz
        stand: haupt.stand
    }
    readonly property var sprungmodell: sprungschicht.modell
    readonly property var sprung: stand && stand.nurBlatt ? null : sprungschicht.modell

    Blattbuehne {
        id: buehne
        objectName: "blattbuehne"
        stand: haupt.stand
        arbeitsplatz: haupt.arbeitsplatz
        einlesen: haupt.einlesen
        holer: haupt.holer
        steuerung: haupt.steuerung
        schreibtisch: haupt.schreibtisch
        // A new project: create it, and when the selection changed, the
        // window goes to it and shows the overview.
        anlegen: function(entwurf) {
            const vorher = haupt.arbeitsplatz.gewaehltesProjekt
            neuesProjektFolge.vorher = vorher
            neuesProjektFolge.wartet = true
            haupt.arbeitsplatz.neuesProjekt(entwurf)
        }
        // Starting from an existing thesis needs the thesis import, which is
        // not built yet: the error line says so and the sheet stays open.
        ausArbeit: function(entwurf, datei) {
            haupt.arbeitsplatz.fehler = "Eine vorhandene Arbeit einzulesen ist noch nicht gebaut. Lege das Projekt ohne Dokument an."
        }
    }
    // The writing desk's citations feed the literature lists' filter for
    // cited sources.
    Connections {
        target: haupt.schreibtisch
        ignoreUnknownSignals: true
        function onBelegeGesetzt() { haupt.gibBelegteWeiter() }
    }
    function gibBelegteWeiter() {
        if (schreibtisch && schreibtisch.belegt !== undefined && typeof arbeitsplatz.setzeBelegtAusAnsicht === "function")
            arbeitsplatz.setzeBelegtAusAnsicht(schreibtisch.belegt)
    }
    Connections {
        id: neuesProjektFolge
        target: haupt.arbeitsplatz
        ignoreUnknownSignals: true
        property string vorher: ""
        property bool wartet: false
        function onGeladen() {
            if (!wartet) return
            wartet = false
            const jetzt = haupt.arbeitsplatz.gewaehltesProjekt
            if (!haupt.projekt || jetzt === vorher) return
            haupt.folgeProjekt()
            haupt.stand.werkstatt = "uebersicht"
        }
    }

    Rueckfrage {
        id: loeschfrage
        objectName: "loeschfrage"
        frageText: haupt.projektZuLoeschen ? "Projekt „" + haupt.projektZuLoeschen.titel + "“ löschen?" : ""
        nachricht: haupt.projektMitText
            ? "Sichtung, Ausschlussgründe und der Text dieses Projekts gehen verloren. Löschst du auch die Quellen, kommen sie mit ihren Zitaten, Notizen und PDFs in den Papierkorb der Bibliothek."
            : "Sichtung und Ausschlussgründe dieses Projekts gehen verloren. Löschst du auch die Quellen, kommen sie mit ihren Zitaten, Notizen und PDFs in den Papierkorb der Bibliothek."
        knoepfe: [
            {titel: "Nur das Projekt löschen", zerstoerend: true,
             aktion: () => haupt.loesche(loeschfrage.gefragt, false)},
            {titel: "Projekt und seine Quellen löschen", zerstoerend: true,
             aktion: () => haupt.loesche(loeschfrage.gefragt, true)}
        ]
        property var gefragt: null
        onOpened: gefragt = haupt.projektZuLoeschen
        onBeantwortet: haupt.projektZuLoeschen = null
    }

    Rueckfrage {
        id: zurueckholfrage
        objectName: "zurueckholfrage"
        visible: haupt.stand !== null && haupt.stand.zurueckholen.toString().length > 0
        frageText: "Sicherung zurückholen?"
        nachricht: "Die jetzige Bibliothek wird beiseitegelegt, nicht gelöscht. Auch dein Text geht auf den Stand der Sicherung zurück. Lesewerft wird danach beendet; öffne es wieder. Mit vielen PDFs kann das Öffnen danach einige Minuten dauern."
        knoepfe: [{titel: "Zurückholen", zerstoerend: false, aktion: () => haupt.holeZurueck(zurueckholfrage.ordner)}]
        property string ordner: ""
        onOpened: ordner = haupt.stand.zurueckholen.toString()
        onBeantwortet: haupt.stand.zurueckholen = ""
    }
    // Schedules the restore for the next start and ends the program; a
    // refused folder leaves its sentence in the error line.
    function holeZurueck(ordner) {
        const satz = arbeitsplatz.merkeZurueckholenText(ordner)
        if (satz) {
            arbeitsplatz.fehler = satz
            return
        }
        if (schreibtisch) schreibtisch.beendenOhneEinspruch = true
        Qt.quit()
    }

    FileDialog {
        id: dateiwahl
        title: "Quellen importieren"
        fileMode: FileDialog.OpenFiles
        nameFilters: ["Literaturdateien (*.ris *.nbib *.bib *.json *.txt *.pdf)", "Alle Dateien (*)"]
        onAccepted: haupt.importiere(selectedFiles)
    }

    // The binding of the platform window: full screen for writing-only mode,
    // the window's width for the panel fits.
    Blattfenster {
        id: bindung
        stand: haupt.stand
        fenster: haupt
    }
    // Two-finger swipes open and close the panels; not while the window is
    // empty.
    Wischen {
        stand: haupt.stand
        aus: haupt.leer
        fenster: haupt
    }
    // Every change of place stores the project's re-entry point.
    Wiedereinstiegswache { stand: haupt.stand }
    // The editor controller the Format and View menus act on: the writing
    // desk's while a sheet is on screen in the writing workshop, else none.
    Schreibflaechenmelder {
        id: melder
        stand: haupt.stand
    }
    readonly property var schreibsteuerung: melder.schreibsteuerung

    // The window comes on screen: land in the selected project, hand the
    // window state to the workspace and resume where the project was left.
    Component.onCompleted: Qt.callLater(erscheine)
    function erscheine() {
        if (stand) stand.stillewache.starte(haupt)
        if (!stand || !arbeitsplatz) return
        if (projekt) stand.werkstatt = Ansichten.landet(projekt, stand.werkstatt)
        arbeitsplatz.fensterstand = stand
        stand.mitProjekt = projekt !== null
        stand.steigeWiederEin(true)
        stand.schreibenErstmals(arbeitsplatz.gewaehltesProjekt)
        stand.inhaltGezeigt()
        stand.tabelleZeigt(breiteTabelle)
        stand.suchfeldVerborgen = leer || suchlupe
        gibBelegteWeiter()
        pruefeSuchen()
    }
    // Each selected project has its due saved searches re-checked.
    function pruefeSuchen() {
        if (arbeitsplatz && arbeitsplatz.gewaehltesProjekt && typeof arbeitsplatz.sieheVonSelbstNach === "function")
            arbeitsplatz.sieheVonSelbstNach(arbeitsplatz.gewaehltesProjekt)
    }
    Connections {
        target: haupt.arbeitsplatz
        ignoreUnknownSignals: true
        function onGewaehltesProjektGeaendert() {
            haupt.pruefeSuchen()
            if (haupt.stand && haupt.stand.werkstatt === "text")
                haupt.stand.schreibenErstmals(haupt.arbeitsplatz.gewaehltesProjekt)
        }
    }
    // The reactions of the shell to the window state.
    Connections {
        target: haupt.stand
        ignoreUnknownSignals: true
        function onGelesenChanged() { haupt.pdfSuchtext = "" }
        function onSuchanlassChanged() { haupt.suche() }
        function onFehlerMeldung(satz) { haupt.arbeitsplatz.fehler = satz }
        function onWerkstattChanged() {
            const t = haupt.schreibtisch
            if (t && typeof t.suche === "function") t.suche(haupt.stand.werkstatt === "text" ? haupt.stand.suchtext : "")
        }
    }
    // Writing-only mode ends when what it shows goes away or changes.
    property string vorigerGrund: ""
    onNurBlattGrundChanged: {
        const alt = vorigerGrund
        vorigerGrund = nurBlattGrund
        if (!stand || !stand.nurBlatt) return
        if (nurBlattGrund === "" || (alt !== "" && alt !== nurBlattGrund)) stand.nurBlatt = false
    }
    // The side panel makes way while the literature area shows a wide table.
    readonly property bool breiteTabelle: !leer && arbeitsplatz !== null && stand !== null
                                          && typeof arbeitsplatz.zeigtBreiteTabelle === "function"
                                          && arbeitsplatz.zeigtBreiteTabelle(stand) === true
    onBreiteTabelleChanged: if (stand) stand.tabelleZeigt(breiteTabelle)
    onLeerChanged: if (stand) stand.suchfeldVerborgen = leer || suchlupe
    onClosing: if (stand) stand.stillewache.halte()
    onSuchlupeChanged: if (stand) stand.suchfeldVerborgen = leer || suchlupe
}
