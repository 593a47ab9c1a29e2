import QtQuick
import QtQuick.Controls
import Lesewerft

// The feedback sheet: a wish, an error report or general feedback to the
// Lesewerft team. It edits the draft `Feedback.entwurf`, shows what goes
// along with it, sends it through the draft and thanks, or says that the
// post waits for the network. Every rule of checking and sending is the
// draft's.
Dialog {
    id: blatt
    property var entwurf: Feedback.entwurf
    // Set by the window's sheet stage; not needed here.
    property var stand: null
    property var arbeitsplatz: null
    // Whether the list of what goes along is open: closed at the start, in
    // the probe build as its option "feedbackOffen" says.
    property bool zeigtMitgehendes: Probehaken.aktiv ? Vorgaben.lies("feedbackOffen", false) === true : false

    readonly property string stand_: entwurf ? entwurf.stand : "offen"
    readonly property bool fertig: stand_ === "angekommen" || stand_ === "wartet"
    readonly property string fehlersatz: !entwurf ? ""
                                        : stand_ === "abgelehnt" ? entwurf.ablehnung
                                        : entwurf.mailFalsch ? "Die Mail-Adresse sieht nicht vollständig aus." : ""
    readonly property bool sendbar: entwurf !== null && !entwurf.leer && !entwurf.mailFalsch && stand_ !== "sendet"
    readonly property var texte: ({
        wunsch: ["Was fehlt dir?", "Was soll Lesewerft können, und wobei hilft es dir?"],
        fehler: ["Was ist passiert?", "Was hast du gemacht, was ist passiert, was hättest du erwartet?"],
        feedback: ["Was sagst du?", "Was gefällt dir, was stört dich?"]
    })
    readonly property var artText: entwurf && texte[entwurf.art] ? texte[entwurf.art] : texte.wunsch
    readonly property alias rahmen: rahmen
    readonly property alias sendenKnopf: sendenKnopf
    readonly property alias abbrechenKnopf: abbrechenKnopf
    readonly property alias textfeld: textfeld
    readonly property alias mailfeld: mailfeld
    readonly property alias fusszeile: fusszeile

    function sende() {
        if (!sendbar) return
        Qt.callLater(() => { if (blatt.entwurf) blatt.entwurf.sende() })
    }
    // The lines of what goes along, made anew on every redraw of the list.
    function zeilen() {
        return entwurf ? entwurf.mitgehendes() : []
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
    onOpened: if (!fertig) textfeld.fokusWunsch = true

    Blattrahmen {
        id: rahmen
        breite: 480
        visible: blatt.entwurf !== null
        Keys.onReturnPressed: blatt.fertig ? blatt.close() : blatt.sende()
        Keys.onEnterPressed: blatt.fertig ? blatt.close() : blatt.sende()
        Column {
            id: spalte
            width: parent.width
            spacing: 24
            Column {
                width: parent.width
                spacing: 8
                Text {
                    text: "Feedback geben"
                    font: Schrift.etikett
                    color: Farbwahl.stufeLeise
                }
                Text {
                    width: parent.width
                    text: "Was wünschst du dir, was klappt nicht?"
                    font: Schrift.titel
                    color: Farbwahl.stufeHaupt
                    wrapMode: Text.WordWrap
                }
            }

            // ---- The input
            Reiterleiste {
                id: artwahl
                visible: !blatt.fertig
                width: parent.width
                kompakt: false
                name: "Art"
                hoehe: 28
                wahl: blatt.entwurf ? blatt.entwurf.art : "wunsch"
                reiter: [{wert: "wunsch", titel: "Wunsch"}, {wert: "fehler", titel: "Fehler"},
                         {wert: "feedback", titel: "Feedback"}]
                onGewaehlt: (w) => { if (blatt.entwurf) blatt.entwurf.art = w }
            }
            Kartei {
                visible: !blatt.fertig
                width: parent.width
                etikett: 120
                Karteizeile {
                    titel: blatt.artText[0]
                    Karteifeld {
                        id: textfeld
                        titel: "Text"
                        zeilenVon: 5
                        zeilenBis: 12
                        schrift: Schrift.karteitext
                        hinweis: blatt.artText[1]
                        text: blatt.entwurf ? blatt.entwurf.text : ""
                        onTextBearbeitet: (t) => { if (blatt.entwurf) blatt.entwurf.text = t }
                    }
                }
                Karteizeile {
                    titel: "Mail"
                    Karteifeld {
                        id: mailfeld
                        titel: "Mail"
                        schrift: Schrift.karteitext
                        hinweis: "freiwillig"
                        fuss: "Nur, wenn du eine Antwort möchtest."
                        text: blatt.entwurf ? blatt.entwurf.mail : ""
                        onTextBearbeitet: (t) => { if (blatt.entwurf) blatt.entwurf.mail = t }
                    }
                }
            }
            Column {
                id: fehlerteil
                objectName: "fehlerteil"
                visible: !blatt.fertig && blatt.entwurf !== null && blatt.entwurf.hatFehlermeldung
                width: parent.width
                spacing: 4
                Haken {
                    objectName: "fehlerHaken"
                    text: "Letzte Fehlermeldung mitschicken"
                    checked: blatt.entwurf ? blatt.entwurf.mitFehler : false
                    onToggled: if (blatt.entwurf) blatt.entwurf.mitFehler = checked
                }
                Text {
                    width: parent.width
                    leftPadding: 24
                    text: blatt.entwurf ? blatt.entwurf.fehlermeldung : ""
                    font: Schrift.bedienung
                    color: Farbwahl.stufeLeise
                    wrapMode: Text.WordWrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                }
            }
            Column {
                visible: !blatt.fertig
                width: parent.width
                spacing: 8
                Row {
                    spacing: 8
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Was außerdem mitgeht"
                        font: Schrift.etikett
                        color: Farbwahl.stufeLeise
                    }
                    Knopf {
                        id: zeigenKnopf
                        objectName: "zeigenKnopf"
                        anchors.verticalCenter: parent.verticalCenter
                        stufe: "text"
                        text: blatt.zeigtMitgehendes ? "Verbergen" : "Zeigen"
                        onClicked: blatt.zeigtMitgehendes = !blatt.zeigtMitgehendes
                    }
                }
                Text {
                    width: parent.width
                    text: "Version, System und wo du gerade bist, dazu deine letzten Schritte in der App. Nie dabei: Texte, Titel, Namen oder Daten aus deinen Projekten."
                    font: Schrift.bedienung
                    color: Farbwahl.stufeLeise
                    wrapMode: Text.WordWrap
                }
                ScrollView {
                    id: mitgehendes
                    objectName: "mitgehendes"
                    visible: blatt.zeigtMitgehendes
                    width: parent.width
                    height: Math.min(160, liste.implicitHeight)
                    clip: true
                    ScrollBar.vertical.policy: liste.implicitHeight > 160 ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
                    Column {
                        id: liste
                        width: mitgehendes.width
                        spacing: 4
                        Repeater {
                            model: blatt.zeigtMitgehendes && blatt.entwurf ? blatt.zeilen() : []
                            TextEdit {
                                required property string modelData
                                width: liste.width
                                text: modelData
                                readOnly: true
                                selectByMouse: true
                                wrapMode: TextEdit.Wrap
                                font: Schrift.bedienung
                                color: Farbwahl.stufeLeise
                                selectionColor: Farbwahl.markierung
                                selectedTextColor: Farbwahl.stufeHaupt
                            }
                        }
                    }
                }
            }
            Text {
                id: fusszeile
                objectName: "fusszeile"
                visible: !blatt.fertig
                width: parent.width
                text: blatt.fehlersatz.length > 0 ? blatt.fehlersatz
                      : "Es geht an das Lesewerft-Team der Stationswarte, gespeichert auf ihrem Server in Deutschland."
                font: Schrift.bedienung
                color: blatt.fehlersatz.length > 0 ? Farbmarken.statusKritisch : Farbwahl.stufeLeise
                wrapMode: Text.WordWrap
            }
            Row {
                visible: !blatt.fertig
                anchors.right: parent.right
                spacing: 8
                Knopf {
                    id: abbrechenKnopf
                    text: "Abbrechen"
                    stufe: "neben"
                    onClicked: blatt.close()
                }
                Knopf {
                    id: sendenKnopf
                    text: blatt.stand_ === "sendet" ? "Sendet …" : "Senden"
                    stufe: "haupt"
                    enabled: blatt.sendbar
                    onClicked: blatt.sende()
                }
            }

            // ---- The thanks
            Column {
                id: danke
                objectName: "danke"
                visible: blatt.fertig
                width: parent.width
                spacing: 24
                Text {
                    width: parent.width
                    text: blatt.stand_ === "wartet"
                          ? "Gerade ist kein Netz da. Lesewerft schickt es von selbst, sobald es wieder Netz hat."
                          : blatt.entwurf && blatt.entwurf.mitMail
                            ? "Danke! Es ist angekommen. Wenn es eine Antwort gibt, kommt sie per Mail."
                            : "Danke! Es ist angekommen."
                    font: Schrift.inhalt
                    color: Farbwahl.stufeHaupt
                    wrapMode: Text.WordWrap
                }
                Knopf {
                    id: fertigKnopf
                    objectName: "fertigKnopf"
                    anchors.right: parent.right
                    text: "Fertig"
                    stufe: "haupt"
                    onClicked: blatt.close()
                }
            }
        }
    }
}
