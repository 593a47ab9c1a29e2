import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import Lesewerft

// The citation-style chooser: every style the workspace knows, and two ways
// to add one (a journal's style, an own CSL file). Whatever is picked ends
// as the style's identifier in `kennung`.
Auswahlfeld {
    id: stilwahl
    property string kennung
    // The styles offered, {kennung, titel}, in the workspace's order.
    property var stile: []
    // The workspace, when one is open: takes own style files over.
    property var arbeitsplatz: null
    readonly property bool dateiwahlOffen: datei.visible
    readonly property bool zeitschriftOffen: zeitschrift.opened

    signal gewaehlt(string kennung)

    titel: "Zitierstil"
    wahl: kennung
    zeilen: 1
    werte: {
        const liste = []
        for (let i = 0; i < stile.length; ++i) liste.push({ wert: stile[i].kennung, titel: stile[i].titel })
        return liste
    }
    zusatz: [
        { titel: "Stil einer Zeitschrift …", tun: function() { zeitschrift.open() } },
        { titel: "Eigenen Stil laden …", tun: function() { datei.open() } }
    ]
    onWaehlt: (wert) => {
        kennung = wert
        wahl = Qt.binding(() => stilwahl.kennung)
        gewaehlt(wert)
    }

    // The workspace takes the file over off the interface thread and answers
    // with `stilGenommen` ({kennung, titel}, or empty after it has shown why
    // in the error line).
    property bool wartetAufStil: false
    function nimm(url) {
        if (!arbeitsplatz || typeof arbeitsplatz.nimmStil !== "function") {
            nichtGebaut.open()
            return
        }
        wartetAufStil = true
        arbeitsplatz.nimmStil(url)
    }
    Connections {
        target: stilwahl.arbeitsplatz
        ignoreUnknownSignals: true
        function onStilGenommen(stil) {
            if (!stilwahl.wartetAufStil) return
            stilwahl.wartetAufStil = false
            if (stil && stil.kennung) {
                stilwahl.kennung = stil.kennung
                stilwahl.gewaehlt(stil.kennung)
            }
        }
    }

    FileDialog {
        id: datei
        title: "Eigenen Stil laden"
        fileMode: FileDialog.OpenFile
        nameFilters: ["Zitierstile (*.csl)", "XML (*.xml)"]
        onAccepted: stilwahl.nimm(selectedFile)
    }

    // The journal style look-up belongs to its own sheet, which this version
    // does not carry yet.
    Dialog {
        id: zeitschrift
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        padding: 0
        background: null
        closePolicy: Popup.CloseOnEscape
        Blattrahmen {
            breite: 480
            Column {
                width: parent.width
                spacing: 24
                Text {
                    width: parent.width
                    text: "Stil einer Zeitschrift"
                    font: Schrift.titel
                    color: Farbwahl.schriftfarbe
                }
                Text {
                    width: parent.width
                    text: "Die Suche nach dem Stil einer Zeitschrift ist in dieser Fassung von Lesewerft noch nicht gebaut."
                    font: Schrift.bedienung
                    color: Farbwahl.stufeLeise
                    wrapMode: Text.WordWrap
                }
                Knopf {
                    anchors.right: parent.right
                    text: "Schließen"
                    stufe: "haupt"
                    focus: true
                    onClicked: zeitschrift.close()
                    Keys.onReturnPressed: zeitschrift.close()
                }
            }
        }
    }
    Dialog {
        id: nichtGebaut
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        padding: 0
        background: null
        closePolicy: Popup.CloseOnEscape
        Blattrahmen {
            breite: 480
            Column {
                width: parent.width
                spacing: 24
                Text {
                    width: parent.width
                    text: "Eigene Stile zu laden ist in dieser Fassung von Lesewerft noch nicht angeschlossen."
                    font: Schrift.bedienung
                    color: Farbwahl.schriftfarbe
                    wrapMode: Text.WordWrap
                }
                Knopf {
                    anchors.right: parent.right
                    text: "Schließen"
                    stufe: "haupt"
                    focus: true
                    onClicked: nichtGebaut.close()
                    Keys.onReturnPressed: nichtGebaut.close()
                }
            }
        }
    }
}
