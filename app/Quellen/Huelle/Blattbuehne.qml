import QtQuick
import QtQuick.Controls
import Lesewerft

// Presents the one sheet the window shows: the window state's `blatt`, or
// the import runner's own sheet while the window state holds none. A sheet
// view is either a modal Dialog of its own, which is opened, or a plain item,
// which is put into a Dialog here. Closing it (its `schliesse()` signal, its
// own close, or Escape) writes "no sheet". A follow-up sheet replaces the
// one on screen, never stacks.
Item {
    id: buehne
    property var stand: null
    property var arbeitsplatz: null
    property var einlesen: null
    property var holer: null
    property var steuerung: null
    property var schreibtisch: null
    // Called with the draft of a new project, and with a draft and a thesis
    // document.
    property var anlegen: null
    property var ausArbeit: null

    readonly property string standFall: stand ? stand.blattFall : ""
    readonly property bool einfuhrOffen: einlesen !== null && einlesen !== undefined
                                         && einlesen.einfuhrblattOffen === true
    readonly property string fall: standFall.length > 0 ? standFall : (einfuhrOffen ? "einfuhr" : "")

    // The view of each case, and the title its page shows while the view is
    // not built.
    readonly property var tabelle: ({
        neuesProjekt: ["NeuesProjekt", "Neues Projekt"],
        hinzufuegen: ["QuellenHinzufuegen", "Quellen hinzufügen"],
        einfuhr: ["Ergebnisblatt", "Import"],
        kennungen: ["QuellenHinzufuegen", "Quellen hinzufügen"],
        vonAussen: ["Aussenblatt", "Suche aus einer anderen Datenbank"],
        ausschliessen: ["Ausschliessen", "Ausschließen"],
        schlagwort: ["Schlagwortblatt", "Schlagwort"],
        blattschlagwort: ["Schlagwortblatt", "Schlagwort"],
        zitat: ["Zitatblatt", "Zitat"],
        angaben: ["Angabenblatt", "Angaben"],
        handsuche: ["Handsuchblatt", "Handsuche"],
        handsuchquellen: ["QuellenHinzufuegen", "Quellen der Handsuche"],
        handsuchquelle: ["Angabenblatt", "Quelle der Handsuche"],
        volltext: ["Volltextblatt", "Volltext holen"],
        "export": ["Exportblatt", "Exportieren"],
        bogenwahl: ["Bogenwahl", "Bewertungsbogen wählen"],
        zusammenfuehren: ["Zusammenfuehrblatt", "Zusammenführen"],
        bereich: ["Bereichsblatt", "Abschnitt"],
        bereichsziel: ["Bereichszielblatt", "Ziel des Abschnitts"],
        arbeitsimport: ["Arbeitsimportblatt", "Arbeit importieren"],
        rueckmeldung: ["Rueckmeldungsblatt", "Rückmeldung einlesen"],
        teilen: ["Teilenblatt", "Teilen"],
        pseudonymisieren: ["Pseudonymblatt", "Pseudonymisieren"],
        berechnung: ["Berechnungsblatt", "Neue Berechnung"],
        feedback: ["Feedbackblatt", "Feedback"]
    })
    readonly property string typ: fall.length > 0 && tabelle[fall] ? tabelle[fall][0] : ""
    readonly property string seitentitel: fall.length > 0 && tabelle[fall] ? tabelle[fall][1] : ""
    // The sheet on screen: the view object, and the case it shows.
    property var ansicht: null
    property string gezeigterFall: ""
    readonly property bool offen: ansicht !== null

    // "No sheet" through the binding: the window state's sheet closes, or the
    // import runner's (a running import stays, only its sheet closes).
    function schliesse() {
        if (standFall.length > 0) {
            stand.schliesseBlatt()
        } else if (einlesen) {
            if (einlesen.einfuhrLaeuft) einlesen.einfuhr.blattOffen = false
            else einlesen.einfuhr = null
        }
    }

    function baue() {
        abbauen()
        if (fall.length === 0) return
        gezeigterFall = fall
        let v = null
        if (Ansichten.vorhanden(typ)) {
            const k = Qt.createComponent(Ansichten.adresse(typ))
            if (k.status === Component.Ready) v = k.createObject(Overlay.overlay ?? buehne)
            else console.warn(k.errorString())
        }
        const eigenerDialog = v !== null && v.open !== undefined && v.closed !== undefined
        if (!eigenerDialog) {
            const inhalt = v ?? ungebaut.createObject(null, {titel: seitentitel})
            v = huelle.createObject(Overlay.overlay ?? buehne, {inhalt: inhalt})
        }
        versorge(eigenerDialog ? v : v.inhalt)
        v.closed.connect(() => {
            if (ansicht !== v) return
            ansicht = null
            gezeigterFall = ""
            schliesse()
            Qt.callLater(() => v.destroy())
        })
        ansicht = v
        v.open()
    }
    function abbauen() {
        const v = ansicht
        ansicht = null
        gezeigterFall = ""
        if (v) {
            v.close()
            v.destroy()
        }
    }
    function versorge(v) {
        const umgebung = {
            arbeitsplatz: () => buehne.arbeitsplatz, stand: () => buehne.stand, einlesen: () => buehne.einlesen,
            holer: () => buehne.holer, steuerung: () => buehne.steuerung, schreibtisch: () => buehne.schreibtisch
        }
        for (const name in umgebung)
            if (name in v) v[name] = Qt.binding(umgebung[name])
        if (v.anlegen !== undefined && typeof v.anlegen.connect === "function")
            v.anlegen.connect((entwurf) => { if (buehne.anlegen) buehne.anlegen(entwurf) })
        if (v.ausArbeit !== undefined && typeof v.ausArbeit.connect === "function")
            v.ausArbeit.connect((entwurf, datei) => { if (buehne.ausArbeit) buehne.ausArbeit(entwurf, datei) })
        if (v.schliesse !== undefined && typeof v.schliesse.connect === "function")
            v.schliesse.connect(() => { if (buehne.ansicht) buehne.ansicht.close() })
    }
    // Every new value of the window state's sheet is another sheet (the
    // window state tells only of unequal values), also in the same case.
    function neu() {
        if (fall.length === 0) abbauen()
        else baue()
    }
    onEinfuhrOffenChanged: Qt.callLater(neu)
    Connections {
        target: buehne.stand
        ignoreUnknownSignals: true
        function onBlattChanged() { Qt.callLater(buehne.neu) }
    }

    Component {
        id: huelle
        Dialog {
            id: rahmen
            property Item inhalt: null
            parent: Overlay.overlay
            anchors.centerIn: parent
            modal: true
            padding: 0
            closePolicy: Popup.CloseOnEscape
            background: Kartenrahmen { }
            contentItem: Item {
                implicitWidth: rahmen.inhalt ? rahmen.inhalt.implicitWidth : 0
                implicitHeight: rahmen.inhalt ? rahmen.inhalt.implicitHeight : 0
                Component.onCompleted: if (rahmen.inhalt) {
                    rahmen.inhalt.parent = this
                    rahmen.inhalt.anchors.fill = this
                }
            }
        }
    }
    Component {
        id: ungebaut
        Item {
            id: seite
            property string titel
            signal schliesse()
            implicitWidth: 480
            implicitHeight: 260
            Ungebaut {
                anchors.fill: parent
                anchors.bottomMargin: 56
                titel: seite.titel
                satz: "Dieses Blatt ist noch nicht gebaut."
            }
            Knopf {
                objectName: "schliessen"
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 16
                stufe: "neben"
                text: "Schließen"
                onClicked: seite.schliesse()
            }
        }
    }
}
