import QtQuick
import QtQuick.Controls
import Lesewerft

// The window's one-line notice strip: the error line, a running reference
// import, a running full-text series or the workspace's notice, in that
// precedence. Nothing here times out: a notice stays until it is dismissed,
// its action runs or the workspace replaces it. Hosts show the strip only
// while `gibtEs` holds.
Item {
    id: mitteilung
    property var arbeitsplatz: null
    property var holer: null
    property var einlesen: null

    readonly property string fehler: arbeitsplatz && arbeitsplatz.fehler ? arbeitsplatz.fehler : ""
    readonly property bool einfuhr: einlesen !== null && einlesen !== undefined
                                    && einlesen.einfuhrLaeuft === true && einlesen.einfuhrblattOffen !== true
    readonly property string fortschritt: holer && holer.fortschritt ? holer.fortschritt : ""
    readonly property bool reihe: holer !== null && holer !== undefined && holer.reihe !== null
                                  && holer.reihe !== undefined
    // The workspace gives an empty map while there is no notice.
    readonly property var hinweis: arbeitsplatz && arbeitsplatz.hinweis && arbeitsplatz.hinweis.text !== undefined
                                   ? arbeitsplatz.hinweis : null
    readonly property bool gibtEs: fehler.length > 0 || fortschritt.length > 0 || hinweis !== null || einfuhr
    // Which row shows: "fehler", "einfuhr", "volltext", "hinweis" or "".
    readonly property string art: fehler.length > 0 ? "fehler"
        : einfuhr ? "einfuhr" : reihe ? "volltext" : hinweis !== null ? "hinweis" : ""

    implicitHeight: art === "einfuhr" ? balken.implicitHeight : zeile.implicitHeight
    implicitWidth: 400

    function ausblenden() {
        if (art === "fehler") arbeitsplatz.schliesseFehler()
        else if (art === "hinweis") arbeitsplatz.schliesseHinweis()
    }
    // The notice goes first, so that a waiting one shows; then its action
    // runs and may put up a notice of its own.
    function handle() {
        if (art !== "hinweis") return
        arbeitsplatz.fuehreHinweisAus()
    }

    Loader {
        id: balken
        anchors.left: parent.left
        anchors.right: parent.right
        active: mitteilung.art === "einfuhr" && Ansichten.vorhanden("Einfuhrbalken")
        source: active ? Ansichten.adresse("Einfuhrbalken") : ""
        onLoaded: if ("einlesen" in item) item.einlesen = Qt.binding(() => mitteilung.einlesen)
    }
    Row {
        id: zeile
        visible: mitteilung.art !== "" && mitteilung.art !== "einfuhr"
        width: parent.width
        spacing: 8
        readonly property string satz: mitteilung.art === "fehler" ? mitteilung.fehler
            : mitteilung.art === "volltext" ? mitteilung.fortschritt
            : mitteilung.hinweis ? mitteilung.hinweis.text : ""
        readonly property string hilfe: mitteilung.art === "hinweis" && mitteilung.hinweis.hilfe
                                        ? mitteilung.hinweis.hilfe : ""
        readonly property string handlung: mitteilung.art === "hinweis" && mitteilung.hinweis.knopf
                                           ? mitteilung.hinweis.knopf : ""
        Systemzeichen {
            id: warnung
            visible: mitteilung.art === "fehler"
            anchors.verticalCenter: parent.verticalCenter
            zeichen: "exclamationmark.circle"
            farbe: Farbwahl.akzent
            groesse: Schrift.bedienung.pixelSize
        }
        Text {
            id: satz
            objectName: "satz"
            anchors.verticalCenter: parent.verticalCenter
            width: zeile.width - (warnung.visible ? warnung.width + 8 : 0) - knoepfe.width - 8
            text: zeile.satz
            textFormat: Text.PlainText
            font: Schrift.bedienung
            color: Farbwahl.stufeLeise
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            HoverHandler { id: ueberSatz }
            ToolTip.visible: ueberSatz.hovered && zeile.hilfe.length > 0
            ToolTip.text: zeile.hilfe
            ToolTip.delay: 600
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.description: zeile.hilfe
        }
        Row {
            id: knoepfe
            anchors.verticalCenter: parent.verticalCenter
            spacing: 16
            Knopf {
                objectName: "handlung"
                visible: zeile.handlung.length > 0
                stufe: "text"
                text: zeile.handlung
                onClicked: mitteilung.handle()
            }
            Knopf {
                objectName: "abbrechen"
                visible: mitteilung.art === "volltext"
                stufe: "text"
                text: "Abbrechen"
                onClicked: mitteilung.holer.brichAb()
            }
            Knopf {
                objectName: "ausblenden"
                visible: mitteilung.art === "fehler" || mitteilung.art === "hinweis"
                stufe: "text"
                text: "Ausblenden"
                onClicked: mitteilung.ausblenden()
            }
        }
    }
}
