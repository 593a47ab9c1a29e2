import QtQuick
import QtQuick.Controls
import Lesewerft

// The application's menu bar. It sits in the main window and acts on it:
// `haupt` is that window, `stand` its state and `arbeitsplatz` the workspace;
// all are null beside the start-failure screen, and every command that needs
// them is then disabled. Actions read them anew when they run. Titles and
// shortcuts come from the one command table `Befehle`.
MenuBar {
    id: leiste
    property var haupt: null
    property var stand: haupt && haupt.stand ? haupt.stand : null
    property var arbeitsplatz: haupt && haupt.arbeitsplatz ? haupt.arbeitsplatz : null

    readonly property bool fenster: stand !== null && stand !== undefined
                                    && arbeitsplatz !== null && arbeitsplatz !== undefined
    // The window presents no sheet.
    readonly property bool fensterFrei: fenster && stand.blattFall === ""
    // A project is selected: its id names one of the workspace's projects.
    readonly property bool projektGewaehlt: fenster && hatProjekt(arbeitsplatz.projekte, arbeitsplatz.gewaehltesProjekt)
    // The writing workshop of a selected project, with no sheet presented.
    readonly property bool schreibbedingung: fensterFrei && projektGewaehlt && stand.werkstatt === "text"

    // A selected project that is no journal article, topic field or
    // statement yet, in a desk that may be changed.
    readonly property bool alsFachartikelMoeglich: {
        if (!fenster || !arbeitsplatz.schreibtisch || arbeitsplatz.schreibtisch.nurLesen) return false
        const projekte = arbeitsplatz.projekte
        for (let i = 0; i < projekte.length; ++i)
            if (projekte[i].id === arbeitsplatz.gewaehltesProjekt)
                return ["Fachartikel", "Themenfeld", "Stellungnahme"].indexOf(projekte[i].typ) < 0
        return false
    }

    function hatProjekt(projekte, id) {
        if (!id) return false
        for (let i = 0; i < projekte.length; ++i)
            if (projekte[i].id === id) return true
        return false
    }

    // The text field that last had the keyboard focus: the edit commands act
    // on it when chosen from the menu (its own keys handle the shortcuts).
    property Item letzterText: null
    readonly property Item fokus: Window.activeFocusItem
    onFokusChanged: {
        if (fokus && typeof fokus.copy === "function" && typeof fokus.selectAll === "function")
            letzterText = fokus
    }
    readonly property bool textDa: letzterText !== null && letzterText.visible

    background: Rectangle {
        implicitHeight: 30
        color: Farbwahl.seitenleiste
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Farbwahl.linie }
    }
    delegate: MenuBarItem {
        id: kopf
        leftPadding: 12
        rightPadding: 12
        contentItem: Text {
            text: kopf.text
            font: Schrift.bedienung
            color: kopf.highlighted ? Farbwahl.aufAkzent : Farbwahl.stufeHaupt
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: 5
            color: kopf.highlighted ? Farbwahl.akzent : "transparent"
        }
    }

    Befehlsmenue {
        title: "Datei"
        Befehlspunkt { befehl: "neuesBlatt" }
        Befehlspunkt { befehl: "neuerBereich" }
        Trennlinie { }
        Befehlspunkt {
            befehl: "neuesProjekt"
            moeglich: leiste.fensterFrei
            onAusgeloest: if (leiste.fensterFrei) leiste.stand.zeigeBlatt("neuesProjekt")
        }
        Befehlspunkt { befehl: "beispielprojekt" }
        Befehlspunkt { befehl: "beispielAuswertung" }
        Befehlspunkt {
            befehl: "alsFachartikel"
            moeglich: leiste.fensterFrei && leiste.alsFachartikelMoeglich
            onAusgeloest: if (moeglich) leiste.arbeitsplatz.alsFachartikelWeiterfuehrenIm(leiste.stand)
        }
        Trennlinie { }
        Befehlspunkt { befehl: "projektTeilen" }
        Befehlspunkt { befehl: "geteiltesOeffnen" }
        Befehlspunkt {
            befehl: "springeZu"
            moeglich: leiste.fensterFrei && leiste.haupt.sprung !== null && leiste.haupt.sprung !== undefined
            onAusgeloest: if (moeglich) leiste.haupt.sprung.holeFokus()
        }
        Trennlinie { }
        Befehlspunkt { befehl: "quellenImportieren" }
        Befehlspunkt { befehl: "arbeitImportieren" }
        Befehlspunkt { befehl: "qdpxImportieren" }
        Befehlspunkt { befehl: "rueckmeldungEinlesen" }
        Befehlspunkt { befehl: "exportieren" }
        Trennlinie { }
        Befehlspunkt {
            befehl: "bibliothekSichern"
            moeglich: leiste.fensterFrei
            onAusgeloest: {
                const ap = leiste.arbeitsplatz
                if (!leiste.fensterFrei) return
                sicherungsordner.waehle("Sichern", "Wähle den Ordner, in den die Sicherung kommt.",
                                        (ordner) => ap.sichereBibliothekNach(ordner))
            }
        }
        Befehlspunkt {
            befehl: "sicherungZurueckholen"
            moeglich: leiste.fensterFrei
            onAusgeloest: {
                const st = leiste.stand
                if (!leiste.fensterFrei) return
                sicherungsordner.waehle("Zurückholen", "Wähle den Ordner „Lesewerft Sicherung …“.",
                                        (ordner) => st.zurueckholen = ordner)
            }
        }
        Trennlinie { }
        Befehlspunkt { befehl: "einstellungen" }
        Trennlinie { }
        Befehlspunkt {
            befehl: "beenden"
            onAusgeloest: Anwendung.beende()
        }
    }

    Befehlsmenue {
        title: "Bearbeiten"
        Befehlspunkt {
            befehl: "widerrufen"
            moeglich: (leiste.textDa && leiste.letzterText.canUndo === true)
                      || (leiste.fenster && leiste.arbeitsplatz.kannWiderrufen === true)
            onAusgeloest: {
                if (leiste.textDa && leiste.letzterText.canUndo === true) leiste.letzterText.undo()
                else if (leiste.fenster && leiste.arbeitsplatz.kannWiderrufen === true) leiste.arbeitsplatz.widerrufe()
            }
        }
        Befehlspunkt {
            befehl: "wiederholen"
            moeglich: leiste.textDa && leiste.letzterText.canRedo === true
            onAusgeloest: if (leiste.textDa && leiste.letzterText.canRedo === true) leiste.letzterText.redo()
        }
        Trennlinie { }
        Befehlspunkt {
            befehl: "ausschneiden"
            moeglich: leiste.textDa && leiste.letzterText.selectedText.length > 0 && leiste.letzterText.readOnly !== true
            onAusgeloest: if (leiste.textDa) leiste.letzterText.cut()
        }
        Befehlspunkt {
            befehl: "kopieren"
            moeglich: leiste.textDa && leiste.letzterText.selectedText.length > 0
            onAusgeloest: if (leiste.textDa) leiste.letzterText.copy()
        }
        Befehlspunkt {
            befehl: "einsetzen"
            moeglich: leiste.textDa && leiste.letzterText.canPaste === true && leiste.letzterText.readOnly !== true
            onAusgeloest: if (leiste.textDa) leiste.letzterText.paste()
        }
        Befehlspunkt {
            befehl: "allesAuswaehlen"
            moeglich: leiste.textDa
            onAusgeloest: if (leiste.textDa) leiste.letzterText.selectAll()
        }
        Trennlinie { }
        Befehlspunkt {
            befehl: "suchen"
            titelText: leiste.schreibbedingung ? "Suchen und Ersetzen …" : Befehle.titel("suchen")
            // In the writing workshop the find bar answers; it is not built yet.
            moeglich: leiste.fensterFrei && !leiste.schreibbedingung
            onAusgeloest: {
                if (leiste.fensterFrei && !leiste.schreibbedingung)
                    leiste.stand.suchanlass = leiste.stand.suchanlass + 1
            }
        }
        Befehlspunkt { befehl: "weitersuchen" }
        Befehlspunkt { befehl: "rueckwaertsSuchen" }
    }

    Befehlsmenue {
        title: "Darstellung"
        Befehlspunkt { befehl: "schriftGroesser" }
        Befehlspunkt { befehl: "schriftKleiner" }
        Trennlinie { }
        Befehlspunkt { befehl: "nurSchreiben" }
        Befehlspunkt { befehl: "werkzeugeZeigen" }
        Befehlspunkt { befehl: "pdfDaneben" }
        Befehlsmenue {
            title: "Fokus"
            Befehlspunkt { befehl: "fokusAus" }
            Befehlspunkt { befehl: "fokusZeile" }
            Befehlspunkt { befehl: "fokusSatz" }
            Befehlspunkt { befehl: "fokusAbsatz" }
            Trennlinie { }
            Befehlspunkt { befehl: "fokusSchalten" }
        }
        Befehlsmenue {
            title: "Schreibmaschine"
            Befehlspunkt { befehl: "schreibmaschineAus" }
            Befehlspunkt { befehl: "schreibmaschineOben" }
            Befehlspunkt { befehl: "schreibmaschineMitte" }
            Befehlspunkt { befehl: "schreibmaschineUnten" }
            Trennlinie { }
            Befehlspunkt { befehl: "schreibmaschineSchalten" }
        }
        Befehlsmenue {
            title: "Im Text zeigen"
            Befehlspunkt { befehl: "zeigenSubstantive" }
            Befehlspunkt { befehl: "zeigenVerben" }
            Befehlspunkt { befehl: "zeigenAdjektive" }
            Befehlspunkt { befehl: "zeigenAdverbien" }
            Befehlspunkt { befehl: "zeigenBindewoerter" }
            Trennlinie { }
            Befehlspunkt { befehl: "zeigenNominalstil" }
            Befehlspunkt { befehl: "zeigenLangeSaetze" }
            Trennlinie { }
            Befehlspunkt { befehl: "zeigenSchalten" }
        }
        Befehlspunkt { befehl: "urheberZeigen" }
        Befehlspunkt { befehl: "leistenStill" }
        Trennlinie { }
        Befehlsmenue {
            title: "Vorschau in Listen"
            Befehlspunkt { befehl: "vorschauAus" }
            Befehlspunkt { befehl: "vorschau1" }
            Befehlspunkt { befehl: "vorschau2" }
        }
        Befehlspunkt { befehl: "schlagwoerterInListe" }
        Trennlinie { }
        Befehlspunkt { befehl: "filter" }
    }

    Befehlsmenue {
        title: "Quelle"
        Befehlspunkt { befehl: "lesen" }
        Befehlspunkt { befehl: "zurueckZumBlatt" }
        Befehlspunkt { befehl: "volltexteHolen" }
        Trennlinie { }
        Befehlspunkt { befehl: "einschliessen" }
        Befehlspunkt { befehl: "ausschliessen" }
        Befehlspunkt { befehl: "zurueckZuSichten" }
        Trennlinie { }
        Befehlspunkt { befehl: "bewerten" }
        Trennlinie { }
        Befehlspunkt { befehl: "quelleSchlagwort" }
        Befehlspunkt { befehl: "angabenBearbeiten" }
        Befehlspunkt { befehl: "angabenNeu" }
        Befehlspunkt { befehl: "zusammenfuehren" }
        Trennlinie { }
        Befehlspunkt { befehl: "belegKopieren" }
        Trennlinie { }
        Befehlspunkt { befehl: "markieren" }
        Befehlspunkt { befehl: "zitatVonHand" }
        Befehlspunkt { befehl: "zitatKopieren" }
        Befehlspunkt { befehl: "mitBelegKopieren" }
        Befehlspunkt { befehl: "markierungBearbeiten" }
        Befehlspunkt { befehl: "markierungLoeschen" }
    }

    Befehlsmenue {
        title: "Blatt"
        Befehlspunkt { befehl: "neuesBlattDarunter" }
        Befehlspunkt { befehl: "teilen" }
        Befehlspunkt { befehl: "zusammenfuegen" }
        Trennlinie { }
        Befehlspunkt { befehl: "nachOben" }
        Befehlspunkt { befehl: "nachUnten" }
        Befehlspunkt { befehl: "vorDenInhalt" }
        Befehlspunkt { befehl: "inDenHauptteil" }
        Befehlspunkt { befehl: "inDenAnhang" }
        Befehlspunkt { befehl: "insMaterial" }
        Befehlsmenue { title: Befehle.titel("inBereich"); moeglich: Befehle.gebaut("inBereich") }
        Trennlinie { }
        Befehlspunkt { befehl: "zielSetzen" }
        Befehlspunkt { befehl: "blattSchlagwort" }
        Befehlspunkt { befehl: "materialblatt" }
        Befehlspunkt { befehl: "ohneNummer" }
        Trennlinie { }
        Befehlspunkt { befehl: "inDenPapierkorb" }
    }

    Befehlsmenue {
        title: "Format"
        Befehlspunkt { befehl: "kursiv" }
        Befehlspunkt { befehl: "fett" }
        Befehlspunkt { befehl: "kommentar" }
        Befehlspunkt { befehl: "randnotiz" }
        Befehlspunkt { befehl: "vorlesen" }
        Befehlspunkt { befehl: "fussnote" }
        Trennlinie { }
        Befehlspunkt { befehl: "belegEinsetzen" }
        Befehlspunkt { befehl: "verweisEinsetzen" }
        Befehlspunkt { befehl: "belegBearbeiten" }
        Befehlspunkt { befehl: "zitierteStelle" }
        Befehlspunkt { befehl: "diktieren" }
        Befehlspunkt { befehl: "umformulieren" }
        Befehlspunkt { befehl: "belegeErkennen" }
        Trennlinie { }
        Befehlspunkt { befehl: "abbildungEinfuegen" }
        Befehlsmenue { title: Befehle.titel("abbildungsgroesse"); moeglich: Befehle.gebaut("abbildungsgroesse") }
        Befehlspunkt { befehl: "tabelleEinfuegen" }
        Trennlinie { }
        Befehlspunkt { befehl: "einruecken" }
        Befehlspunkt { befehl: "ausruecken" }
        Trennlinie { }
        Befehlsmenue { title: Befehle.titel("absatzart"); moeglich: Befehle.gebaut("absatzart") }
        Befehlsmenue { title: Befehle.titel("schreibweise"); moeglich: Befehle.gebaut("schreibweise") }
        Befehlsmenue { title: Befehle.titel("zitierstil"); moeglich: Befehle.gebaut("zitierstil") }
    }

    Befehlsmenue {
        id: gehezu
        title: "Gehe zu"
        Befehlspunkt {
            befehl: "zurueck"
            // While the search builder shows, the same key leads back to the
            // list of searches (its path step "Deine Suche").
            readonly property bool imBaukasten: leiste.fensterFrei && leiste.stand.suchortFall === "suche"
                                                && leiste.stand.werkstatt === "literatur"
            moeglich: imBaukasten || (leiste.fensterFrei && leiste.stand.kannZurueck === true)
            onAusgeloest: {
                if (imBaukasten) leiste.stand.oeffneSuchort("alle")
                else if (leiste.fensterFrei && leiste.stand.kannZurueck === true) leiste.stand.zurueck()
            }
        }
        Befehlspunkt {
            befehl: "vor"
            moeglich: leiste.fensterFrei && leiste.stand.kannVor === true
            onAusgeloest: if (leiste.fensterFrei && leiste.stand.kannVor === true) leiste.stand.vor()
        }
        Trennlinie { }
    }
    // One entry per workshop of the selected project (at most nine), with the
    // number keys in the project's own order; none without a main window.
    Instantiator {
        model: leiste.fenster
               ? (leiste.arbeitsplatz.gewaehltesProjekt, leiste.arbeitsplatz.projekte, leiste.stand.kurzwahl())
               : []
        delegate: Befehlspunkt {
            required property string modelData
            required property int index
            befehl: "werkstatt" + (index + 1)
            titelText: leiste.fenster ? leiste.stand.werkstattTitel(modelData) : ""
            moeglich: leiste.fenster
                      && (leiste.stand.blattFall, leiste.arbeitsplatz.gewaehltesProjekt, leiste.stand.kannWaehlen(modelData))
            onAusgeloest: if (leiste.fenster) leiste.stand.waehle(modelData)
        }
        onObjectAdded: (index, objekt) => gehezu.insertItem(3 + index, objekt)
        onObjectRemoved: (index, objekt) => gehezu.removeItem(objekt)
    }

    Befehlsmenue {
        title: "Hilfe"
        Befehlspunkt { befehl: "rundgang" }
        Befehlspunkt {
            befehl: "ueberblick"
            onAusgeloest: Anwendung.zeigeUeberblick()
        }
        Trennlinie { }
        Befehlspunkt {
            befehl: "feedback"
            moeglich: leiste.fensterFrei
            onAusgeloest: if (leiste.fensterFrei) Feedback.oeffne(leiste.stand)
        }
    }

    // The one-folder chooser of the backup commands.
    Ordnerwahl { id: sicherungsordner }
}
