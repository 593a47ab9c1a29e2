import QtQuick
import Lesewerft

// Every colour role, token, font role, symbol, pictogram and drawing of the
// design system on one page, for looking at them in light and dark.
Rectangle {
    id: galerie
    color: Farbwahl.grund
    implicitWidth: 1280
    implicitHeight: spalte.implicitHeight + 64

    component Ueberschrift: Text {
        font: Schrift.titel
        color: Farbwahl.stufeHaupt
        topPadding: 12
    }
    component Feld: Column {
        property color farbe
        property string name
        property string wert: farbe.toString().toUpperCase()
        spacing: 4
        width: 112
        Rectangle {
            width: 112
            height: 40
            radius: 6
            color: parent.farbe
            border.width: 1
            border.color: Farbwahl.linie
        }
        Text { text: parent.name; font: Schrift.klein; color: Farbwahl.stufeHaupt; width: 112; elide: Text.ElideRight }
        Text { text: parent.wert; font: Schrift.klein; color: Farbwahl.stufeBlass }
    }

    Column {
        id: spalte
        x: 32
        y: 32
        width: galerie.width - 64
        spacing: 14

        Text {
            text: "Gestaltung: Thema " + Farbwahl.thema + ", Akzent " + Farbwahl.akzentName
                  + (Farbwahl.dunkel ? ", dunkel" : ", hell")
            font: Schrift.seitentitel
            color: Farbwahl.stufeHaupt
        }

        Ueberschrift { text: "Farbrollen" }
        Flow {
            width: parent.width
            spacing: 12
            Repeater {
                model: ["grund", "seitenleiste", "blattpapier", "karte", "linie", "linieKraeftig", "mulde",
                        "markierung", "schrift", "leise", "blass", "akzent", "akzentDruck", "toenung",
                        "aufAkzent", "auswahlrand"]
                delegate: Feld {
                    required property string modelData
                    required property int index
                    name: modelData
                    farbe: Farbwahl.farben[index]
                }
            }
        }

        Ueberschrift { text: "Farbmarken" }
        Flow {
            width: parent.width
            spacing: 12
            Repeater {
                model: Farbmarken.namen()
                delegate: Feld {
                    required property string modelData
                    name: modelData
                    farbe: Farbmarken[modelData]
                }
            }
            Repeater {
                model: 6
                delegate: Feld {
                    required property int index
                    name: "schlagwortFarben " + index
                    farbe: Farbmarken.schlagwortFarben[index]
                }
            }
            Repeater {
                model: ["grau", "moos", "ocker", "rost", "pflaume", "petrol"]
                delegate: Feld {
                    required property string modelData
                    required property int index
                    name: "Schlagwort " + modelData
                    farbe: Farbwahl.dunkel, Farbmarken.schlagwort(index)
                }
            }
        }

        Ueberschrift { text: "Textstufen" }
        Row {
            spacing: 24
            Text { text: "Haupttext"; font: Schrift.inhalt; color: Farbwahl.stufeHaupt }
            Text { text: "Zweittext"; font: Schrift.inhalt; color: Farbwahl.stufeLeise }
            Text { text: "Dritttext"; font: Schrift.inhalt; color: Farbwahl.stufeBlass }
            Text { text: "Auf Akzent"; font: Schrift.inhaltStark; color: Farbwahl.aufAkzent
                   Rectangle { z: -1; anchors.fill: parent; anchors.margins: -4; radius: 4; color: Farbwahl.akzent } }
        }

        Ueberschrift { text: "Schriftrollen" }
        Flow {
            width: parent.width
            spacing: 18
            Repeater {
                model: Schrift.rollen()
                delegate: Column {
                    required property string modelData
                    Text {
                        text: modelData === "jahreszahl" ? "2026" : "Pflege " + modelData
                        font: Schrift[modelData]
                        color: Farbwahl.stufeHaupt
                    }
                    Text {
                        text: modelData + " · " + Schrift[modelData].pixelSize + " px"
                        font: Schrift.klein
                        color: Farbwahl.stufeBlass
                    }
                }
            }
        }

        Ueberschrift { text: "Zeichen" }
        Flow {
            width: parent.width
            spacing: 6
            Repeater {
                model: Zeichenkatalog.namen
                delegate: Row {
                    required property string modelData
                    width: 236
                    spacing: 6
                    Systemzeichen {
                        anchors.verticalCenter: parent.verticalCenter
                        zeichen: modelData
                        groesse: 15
                        farbe: Farbwahl.stufeHaupt
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: modelData
                        font: Schrift.klein
                        color: Farbwahl.stufeLeise
                        width: 200
                        elide: Text.ElideRight
                    }
                }
            }
        }

        Ueberschrift { text: "Bereiche, Marken und Balken" }
        Row {
            spacing: 16
            Repeater {
                model: [["uebersicht", "square.grid.2x2"], ["literatur", "books.vertical"],
                        ["sichten", "checklist"], ["schreiben", "pencil.line"], ["abgabe", "arrow.up.forward"]]
                delegate: Row {
                    required property var modelData
                    required property int index
                    spacing: 6
                    Bereichskachel { bereich: index; zeichen: modelData[1] }
                    Text { anchors.verticalCenter: parent.verticalCenter; text: modelData[0]
                           font: Schrift.kartentitel; color: Farbwahl.stufeHaupt }
                }
            }
            JetztPunkt { durchmesser: 20; anchors.verticalCenter: parent.verticalCenter }
            Haarring { um: 12; anchors.verticalCenter: parent.verticalCenter }
            Rueckzugsetikett { anchors.verticalCenter: parent.verticalCenter }
        }
        Row {
            spacing: 16
            Repeater {
                model: [0, 0.001, 0.35, 1.7]
                delegate: Balken {
                    required property real modelData
                    width: 160
                    hoehe: 8
                    height: 8
                    anteil: modelData
                    farbe: Farbwahl.akzent
                    spur: Farbwahl.mulde
                }
            }
            Balken { width: 160; height: 10; hoehe: 10; anteil: 0.6; farbe: Farbmarken.aufNacht; spur: Farbmarken.nachtSpur
                     Rectangle { z: -1; anchors.fill: parent; anchors.margins: -6; radius: 8; color: Farbmarken.nacht } }
        }
        Row {
            spacing: 24
            Column {
                width: 260
                Repeater {
                    model: [[false, true], [true, true], [true, false]]
                    delegate: Item {
                        required property var modelData
                        required property int index
                        width: 260
                        height: 30
                        Auswahlzeile { anchors.fill: parent; gewaehlt: true; oben: modelData[0]; unten: modelData[1] }
                        Text { x: 20; anchors.verticalCenter: parent.verticalCenter; text: "Gewählte Zeile " + (index + 1)
                               font: Schrift.bedienung; color: Farbwahl.stufeHaupt }
                    }
                }
                Item {
                    width: 260
                    height: 30
                    Auswahlzeile { anchors.fill: parent; gewaehlt: false }
                    Text { x: 20; anchors.verticalCenter: parent.verticalCenter; text: "Nicht gewählt"
                           font: Schrift.bedienung; color: Farbwahl.stufeHaupt }
                }
            }
            Item {
                width: 200
                height: 30
                Auswahlgrund { anchors.fill: parent; gewaehlt: true; ueberstand: 6 }
                Text { anchors.centerIn: parent; text: "Auswahlgrund"; font: Schrift.bedienung; color: Farbwahl.stufeHaupt }
            }
            Kartenrahmen {
                innen: 20
                Column {
                    spacing: 6
                    Row {
                        spacing: 8
                        Bereichskachel { bereich: Bereiche.schreiben; zeichen: "doc.text" }
                        Text { anchors.verticalCenter: parent.verticalCenter; text: "Schreibfortschritt"
                               font: Schrift.kartentitel; color: Farbwahl.stufeHaupt }
                    }
                    Text { text: "Eine Karte mit 20 px Innenabstand."; font: Schrift.inhalt; color: Farbwahl.stufeLeise }
                    Text { text: "Zitat in der Rolle zitat."; font: Schrift.zitat; color: Farbwahl.stufeBlass }
                }
            }
        }

        Ueberschrift { text: "Eigene Zeichen und Zielmarken" }
        Zeichenprobe { }

        Ueberschrift { text: "Illustrationen" }
        Flow {
            width: parent.width
            spacing: 20
            Repeater {
                model: ["buch", "blatt", "karteikarten", "lupe", "korb", "schluessel", "atlas", "gespraech"]
                delegate: Column {
                    required property string modelData
                    spacing: 4
                    Illustration { motiv: modelData; groesse: 96; width: 96; height: 96 }
                    Text { anchors.horizontalCenter: parent.horizontalCenter; text: modelData
                           font: Schrift.klein; color: Farbwahl.stufeLeise }
                }
            }
        }
        Row {
            spacing: 24
            Rectangle {
                width: 560
                height: 330
                color: Farbwahl.blattpapier
                border.color: Farbwahl.linie
                radius: 8
                Leerseite {
                    anchors.fill: parent
                    motiv: "korb"
                    titel: "Der Papierkorb ist leer"
                    satz: "Gelöschte Quellen bleiben hier 30 Tage, bevor sie endgültig verschwinden."
                    zeilen: 2
                }
            }
            Rectangle {
                width: 420
                height: 330
                color: Farbwahl.blattpapier
                border.color: Farbwahl.linie
                radius: 8
                Hinweisblock {
                    anchors.fill: parent
                    motiv: "lupe"
                    titel: "Keine Treffer"
                    satz: "Versuche es mit weniger Suchwörtern."
                }
            }
        }
    }
}
