import QtQuick
import Lesewerft

// Every control of the kit in its states on one page, for looking at them
// in light and dark.
Rectangle {
    id: galerie
    color: Farbwahl.grund
    implicitWidth: 1100
    implicitHeight: spalte.implicitHeight + 64

    component Ueberschrift: Text {
        font: Schrift.titel
        color: Farbwahl.stufeHaupt
        topPadding: 8
    }

    Column {
        id: spalte
        x: 32
        y: 32
        width: galerie.width - 64
        spacing: 14

        Text {
            text: "Bedienteile: Thema " + Farbwahl.thema + (Farbwahl.dunkel ? ", dunkel" : ", hell")
            font: Schrift.seitentitel
            color: Farbwahl.stufeHaupt
        }

        Ueberschrift { text: "Knöpfe" }
        Row {
            spacing: 16
            Knopf { stufe: "haupt"; text: "Sichern" }
            Knopf { stufe: "haupt"; text: "Gedrückt"; down: true }
            Knopf { stufe: "haupt"; text: "Aus"; enabled: false }
            Knopf { stufe: "neben"; text: "Abbrechen" }
            Knopf { stufe: "neben"; text: "Gedrückt"; down: true }
            Knopf { stufe: "text"; text: "Mehr zeigen" }
            Knopf { stufe: "text"; text: "Gedrückt"; down: true }
            Knopf { stufe: "neben"; groesse: "small"; text: "Klein" }
            Knopf { stufe: "haupt"; groesse: "large"; text: "Groß"; zeichen: "plus" }
        }

        Ueberschrift { text: "Kartei mit Feldern" }
        Row {
            spacing: 32
            Column {
                width: 480
                spacing: 8
                Kartei {
                    width: parent.width
                    etikett: 120
                    Karteizeile { titel: "Titel"; Karteifeld { titel: "Titel"; text: "Pflege im Wandel" } }
                    Karteizeile { titel: "Untertitel"; Karteifeld { titel: "Untertitel"; hinweis: "Optional" } }
                    Karteizeile { titel: "Bündig"; Karteifeld { titel: "Bündig"; buendig: true; text: "bündiges Feld" } }
                    Karteizeile { titel: "Seiten"; Karteifeld { titel: "Seiten"; vorsatz: "S."; text: "12–18"; fuss: "Bereich mit Halbgeviertstrich" } }
                    Karteizeile { titel: "Schlüssel"; Karteifeld { titel: "Schlüssel"; geheim: true; text: "geheim" } }
                    Karteizeile { titel: "Notiz"; Karteifeld { titel: "Notiz"; zeilenVon: 3; text: "Mehrzeiliges Feld,\ndas wächst." } }
                    Karteizeile { titel: "Sortierung"; Auswahlfeld {
                        titel: "Sortierung"; wahl: "jahr"
                        werte: [{wert: "titel", titel: "Nach Titel"}, {wert: "jahr", titel: "Nach Jahr"}] } }
                    Karteizeile { titel: "Kompakt"; Auswahlfeld {
                        titel: "Kompakt"; kompakt: true; wahl: 1
                        werte: [{wert: 1, titel: "Eins"}, {wert: 2, titel: "Zwei"}] } }
                    Karteizeile { titel: "Abgabedatum"; Datumsfeld { titel: "Abgabedatum"; datum: new Date(2024, 4, 3) } }
                    Karteizeile { titel: "Termin"; Datumsfeld { titel: "Termin"; ohne: "Kein Termin" } }
                    Karteizeile { titel: "Ein sehr langer Etikettentext"; Text { text: "Klartext"; font: Schrift.karteiwert; color: Farbwahl.stufeHaupt } }
                }
            }
            Column {
                spacing: 8
                width: 460
                Feldrahmen { width: 240; fokus: true; Text { text: "Rahmen mit Fokus"; font: Schrift.karteiwert; color: Farbwahl.stufeHaupt } }
                Feldrahmen { width: 240; Text { text: "Rahmen ohne Fokus"; font: Schrift.karteiwert; color: Farbwahl.stufeHaupt } }
                Haken { text: "Volltexte holen"; checked: true; width: 300 }
                Haken { text: "Nur frei zugängliche"; width: 300 }
                Haken { text: "Abgeschaltet"; enabled: false; kurz: true }
                Wahlliste {
                    width: 300
                    titel: "Umfang"
                    wahl: "auswahl"
                    werte: ["alles", "auswahl", "nichts"]
                    aus: function(w) { return w === "nichts" }
                    zeile: Text {
                        text: ({alles: "Alle Quellen", auswahl: "Nur die Auswahl", nichts: "Nichts (gesperrt)"})[wert]
                        font: Schrift.bedienung
                        color: Farbwahl.schriftfarbe
                    }
                }
                Zeilenwahl {
                    width: 300
                    titel: "Gesamturteil"
                    wahl: "mittel"
                    werte: [{wert: "gut", titel: "Gut"}, {wert: "mittel", titel: "Mittel"},
                            {wert: "schwach", titel: "Schwach"}, {wert: "unklar", titel: "Unklar"}]
                }
                Monatsblatt { tag: new Date(2024, 4, 3); monat: new Date(2024, 4, 1); focus: false }
            }
        }

        Ueberschrift { text: "Schlagwörter, Menüs, Fuß" }
        Fliesszeilen {
            width: 420
            abstand: 8
            Repeater {
                model: ["Pflege", "Dekubitus", "Prophylaxe", "Mobilisation", "Evidenz", "Ernährung", "Schmerz"]
                delegate: Schlagwortpille {
                    required property string modelData
                    required property int index
                    name: modelData
                    farbe: index % 6
                    entfernbar: index === 1
                }
            }
        }
        Row {
            spacing: 32
            Textmenue { titel: "Ansicht" }
            Hinzufuegemenue { titel: "Testartikel"; werte: [{wert: 1, titel: "Eins"}] }
            Hinzufuegemenue { titel: "Leer"; werte: []; leer: "Nichts zum Hinzufügen" }
        }
        Wegfuss {
            width: 360
            Neuknopf { titel: "Neues Blatt"; kuerzel: "Strg+N" }
            Neuknopf { titel: "Aus"; enabled: false }
        }
    }
}
