import QtQuick
import QtQuick.Controls
import Lesewerft

// The limits of one search: the active limits in one line with a reset,
// the time span (typed years or days and the presets of the last 1, 5 and
// 10 years), languages and study types; opened further: countries, age
// groups, abstract and free full text, authors, journals and the excluded
// terms. Every change goes through the builder's model; nothing is kept here
// but a typed end that is not accepted yet.
Column {
    id: eingrenzen
    property var modell: null
    property var nachschlag: null
    property var stand: null
    signal anker(double block, Item feld)
    // Typed text of an end while it is not accepted; null while the field
    // shows the stored value.
    property var von: null
    property var bis: null
    property int takt: 0
    spacing: 8
    Connections {
        target: eingrenzen.modell
        function onSucheGeaendert() { eingrenzen.takt++ }
    }
    readonly property var wahlen: modell ? modell.wahlen : ({})

    component Fliess: Flow {
        width: parent ? parent.width : 400
        spacing: 16
        topPadding: 8
        bottomPadding: 8
    }
    component Wahlhaken: Fliess {
        id: fl
        property string liste
        Repeater {
            model: eingrenzen.wahlen[fl.liste] || []
            delegate: Haken {
                required property var modelData
                kurz: true
                text: modelData.name
                checked: { eingrenzen.takt; return eingrenzen.modell.wahlAn(fl.liste, modelData.kennung) }
                onToggled: eingrenzen.modell.schalteWahl(fl.liste, modelData.kennung, checked)
                ToolTip.visible: hovered && modelData.hilfe.length > 0
                ToolTip.text: modelData.hilfe
                ToolTip.delay: 600
            }
        }
    }
    component Freifeld: Karteifeld {
        property string feldname
        buendig: true
        schrift: Schrift.bedienung
        text: { eingrenzen.takt; return eingrenzen.modell ? eingrenzen.modell.freitext(feldname) : "" }
        onTextBearbeitet: (t) => eingrenzen.modell.setzeFreitext(feldname, t)
    }
    component Grenzfeld: Karteifeld {
        property bool vonEnde
        width: 128
        buendig: true
        schrift: Schrift.bedienung
        titel: vonEnde ? "Von Jahr oder Tag" : "Bis Jahr oder Tag"
        hinweis: "Jahr"
        vorsatz: vonEnde ? "von" : "bis"
        text: {
            eingrenzen.takt
            const offen = vonEnde ? eingrenzen.von : eingrenzen.bis
            return offen !== null ? offen : (eingrenzen.modell ? eingrenzen.modell.grenzanzeige(vonEnde) : "")
        }
        onTextBearbeitet: (t) => {
            const ok = eingrenzen.modell.setzeGrenze(vonEnde, t)
            if (vonEnde) eingrenzen.von = ok ? null : t
            else eingrenzen.bis = ok ? null : t
        }
    }

    // The summary with its reset.
    Item {
        width: parent.width
        height: Math.max(zusammenfassung.height, zuruecksetzen.height)
        Text {
            id: zusammenfassung
            objectName: "aktiveEingrenzungen"
            width: parent.width - zuruecksetzen.width - 16
            height: zweiZeilen.height * 2
            text: "Aktive Eingrenzungen: " + (eingrenzen.modell && eingrenzen.modell.eingrenzungKurz.length > 0
                                              ? eingrenzen.modell.eingrenzungKurz : "keine")
            font: Schrift.bedienung
            color: Farbwahl.stufeLeise
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            FontMetrics { id: zweiZeilen; font: Schrift.bedienung }
            HoverHandler { id: kurzZeiger }
            ToolTip.visible: kurzZeiger.hovered && eingrenzen.modell && eingrenzen.modell.eingrenzungText.length > 0
            ToolTip.text: eingrenzen.modell ? eingrenzen.modell.eingrenzungText : ""
            ToolTip.delay: 600
        }
        Knopf {
            id: zuruecksetzen
            objectName: "zuruecksetzen"
            anchors.right: parent.right
            stufe: "text"
            text: "Zurücksetzen"
            enabled: eingrenzen.modell !== null && eingrenzen.modell.eingrenzungKurz.length > 0
            ToolTip.visible: hovered
            ToolTip.text: "Nimmt jede Eingrenzung dieser Suche weg."
            ToolTip.delay: 600
            onClicked: { eingrenzen.von = null; eingrenzen.bis = null; eingrenzen.modell.zuruecksetzen() }
        }
    }

    Kartenrahmen {
        width: parent.width
        Kartei {
            width: parent.width
            etikett: 120
            Karteizeile {
                titel: "Zeitraum"
                Column {
                    Row {
                        spacing: 16
                        Grenzfeld { objectName: "grenzeVon"; vonEnde: true }
                        Grenzfeld { objectName: "grenzeBis"; vonEnde: false }
                    }
                    Text {
                        objectName: "grenzhinweis"
                        visible: eingrenzen.von !== null || eingrenzen.bis !== null
                        text: "Ein Jahr wie 2015 oder ein Tag wie 15.03.2020."
                        font: Schrift.bedienung
                        color: Farbwahl.stufeLeise
                    }
                    Fliess {
                        Repeater {
                            model: [1, 5, 10]
                            delegate: Haken {
                                required property int modelData
                                objectName: "jahre" + modelData
                                kurz: true
                                text: modelData === 1 ? "Letztes Jahr" : "Letzte " + modelData + " Jahre"
                                checked: { eingrenzen.takt; return eingrenzen.modell ? eingrenzen.modell.jahreAn(modelData) : false }
                                onToggled: { eingrenzen.von = null; eingrenzen.bis = null; eingrenzen.modell.schalteJahre(modelData, checked) }
                                ToolTip.visible: hovered
                                ToolTip.text: "Wie der Filter in PubMed: ab dem Tag vor " + (modelData === 1 ? "einem Jahr" : modelData + " Jahren") + "."
                                ToolTip.delay: 600
                            }
                        }
                    }
                }
            }
            Karteizeile { titel: "Sprachen"; Wahlhaken { liste: "sprachen" } }
            Karteizeile { titel: "Studientyp"; Wahlhaken { liste: "studientypen" } }
        }
    }

    Item {
        width: parent.width
        height: genauer.height
        Knopf {
            id: genauer
            objectName: "genauerEingrenzen"
            stufe: "text"
            zeichen: eingrenzen.modell && eingrenzen.modell.genauerOffen ? "chevron.down" : "chevron.right"
            text: "Genauer eingrenzen"
            Accessible.description: eingrenzen.modell && eingrenzen.modell.genauerOffen ? "offen" : "zu"
            onClicked: eingrenzen.modell.schalteGenauer()
        }
        Knopf {
            anchors.right: parent.right
            stufe: "text"
            text: "Suchstring ansehen"
            ToolTip.visible: hovered
            ToolTip.text: "Zeigt im Beiblatt den Suchstring für PubMed und die Anfrage an OpenAlex."
            ToolTip.delay: 600
            onClicked: eingrenzen.modell.suchstringAnsehen(eingrenzen.stand)
        }
    }

    Kartenrahmen {
        objectName: "genauerKarte"
        visible: eingrenzen.modell !== null && eingrenzen.modell.genauerOffen
        width: parent.width
        Kartei {
            width: parent.width
            etikett: 120
            Karteizeile {
                titel: "Land"
                Column {
                    Wahlhaken { liste: "laender" }
                    Freifeld {
                        width: parent.width
                        feldname: "weitereLaender"
                        titel: "Weitere Länder"
                        hinweis: "Weitere Länder, englisch, mit Komma: Japan, Brazil"
                    }
                }
            }
            Karteizeile { titel: "Teilnehmende"; Wahlhaken { liste: "alter" } }
            Karteizeile {
                titel: "Volltext"
                Fliess {
                    Haken {
                        kurz: true
                        text: "Nur mit Abstract"
                        checked: { eingrenzen.takt; return eingrenzen.modell ? eingrenzen.modell.schalter("nurMitAbstract") : false }
                        onToggled: eingrenzen.modell.setzeSchalter("nurMitAbstract", checked)
                        ToolTip.visible: hovered
                        ToolTip.text: "In PubMed: hasabstract. In OpenAlex: has_abstract."
                        ToolTip.delay: 600
                    }
                    Haken {
                        kurz: true
                        text: "Nur frei zugänglich"
                        checked: { eingrenzen.takt; return eingrenzen.modell ? eingrenzen.modell.schalter("nurFrei") : false }
                        onToggled: eingrenzen.modell.setzeSchalter("nurFrei", checked)
                        ToolTip.visible: hovered
                        ToolTip.text: "In PubMed: free full text[sb]. In OpenAlex: is_oa."
                        ToolTip.delay: 600
                    }
                }
            }
            Karteizeile {
                titel: "Autorin, Autor"
                Freifeld { feldname: "autoren"; titel: "Autorin oder Autor"; hinweis: "Nachname und Initiale, mit Komma: Müller A" }
            }
            Karteizeile {
                titel: "Zeitschrift"
                Freifeld { feldname: "zeitschriften"; titel: "Zeitschrift"; hinweis: "Name oder Kürzel, mit Komma: Pflege" }
            }
            Karteizeile {
                titel: "Nicht enthalten"
                Column {
                    Repeater {
                        model: eingrenzen.modell ? eingrenzen.modell.ohne : []
                        delegate: Item {
                            id: oz
                            required property var modelData
                            required property int index
                            width: parent ? parent.width : 300
                            height: ozHaken.implicitHeight + 8
                            Haken {
                                id: ozHaken
                                y: 4
                                kurz: true
                                checked: oz.modelData.aktiv
                                Accessible.name: oz.modelData.anzeigename + " ausschließen"
                                onToggled: eingrenzen.modell.schalteOhne(oz.index, oz.modelData, checked)
                            }
                            Text {
                                x: ozHaken.width + 8
                                y: 4
                                text: oz.modelData.anzeigename
                                font: Schrift.bedienung
                                color: Farbwahl.stufeHaupt
                            }
                            Text {
                                anchors.right: parent.right
                                y: 4
                                text: oz.modelData.artwort
                                font: Schrift.bedienung
                                color: Farbwahl.stufeLeise
                            }
                            HoverHandler { id: ozZeiger }
                            ToolTip.visible: ozZeiger.hovered
                            ToolTip.text: oz.modelData.hilfe
                            ToolTip.delay: 600
                            MouseArea {
                                anchors.fill: parent
                                acceptedButtons: Qt.RightButton
                                onClicked: ozMenue.popup()
                            }
                            Menu {
                                id: ozMenue
                                MenuItem { text: "Entfernen"; onTriggered: eingrenzen.modell.entferneOhne(oz.index, oz.modelData) }
                            }
                            Accessible.onPressAction: eingrenzen.modell.entferneOhne(oz.index, oz.modelData)
                        }
                    }
                    Row {
                        id: ohneReihe
                        width: parent.width
                        spacing: 8
                        topPadding: 4
                        bottomPadding: 4
                        Systemzeichen { y: 10; zeichen: "plus"; farbe: Farbwahl.akzent; groesse: 14; Accessible.ignored: true }
                        Nachschlagen {
                            width: ohneReihe.width - 26
                            nachschlag: eingrenzen.nachschlag
                            block: eingrenzen.nachschlag ? eingrenzen.nachschlag.ohneBlock : 0
                            name: "Nicht enthalten"
                            Component.onCompleted: eingrenzen.anker(block, ohneReihe)
                        }
                    }
                }
            }
        }
    }
}
