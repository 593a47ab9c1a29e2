import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Lesewerft

// The window's top bar: navigator toggle, project menu (while the navigator
// does not show it), history arrows and workshop switcher on the left; on
// the right "Nur schreiben", the quick jump, the font and theme button, the
// side-panel toggle and the search. The switcher and the quick jump take the
// shape that the width of the main area leaves them.
Item {
    id: leiste
    property var arbeitsplatz: null
    property var stand: null
    property bool leer: false
    property real flaechenbreite: 720
    property bool suchlupe: false
    // The window's search field, placed at the bar's trailing end.
    property Item suchfeld: null
    signal suchen()
    signal oeffne(var projektId)
    signal loeschen(var projekt)

    readonly property string tasteWegweiser: "Ctrl+Alt+S"
    readonly property string tasteBeiblatt: "Ctrl+Alt+0"

    readonly property bool nurBlatt: stand !== null && stand.nurBlatt === true
    readonly property bool projektInLeiste: leer || stand === null || !stand.wegweiserOffen || nurBlatt
    readonly property var projekt: {
        if (!arbeitsplatz) return null
        const id = arbeitsplatz.gewaehltesProjekt
        for (const p of arbeitsplatz.projekte) if (p.id === id) return p
        return null
    }
    readonly property var werkstaetten: projekt ? Ansichten.aktiveWerkstaetten(projekt) : []
    readonly property var lage: Leistenlage.lage(flaechenbreite, werkstaetten.map(w => Ansichten.werkstattTitel(w)),
                                                 !projektInLeiste,
                                                 stand !== null && stand.beiblattOffen && !nurBlatt)
    readonly property string werkstatt: stand ? stand.werkstatt : ""
    // What writing-only mode would show, "" for nothing; given by the window.
    property string nurBlattGrund: ""

    function symbol(w) {
        const tabelle = {
            uebersicht: ["square.grid.2x2", Farbwahl.akzent],
            gesetz: ["building.columns", Farbmarken.bereichLiteratur],
            plan: ["map", Farbwahl.akzent],
            literatur: ["book", Farbmarken.bereichLiteratur],
            leinwand: ["rectangle.3.group", Farbwahl.akzent],
            daten: ["tablecells", Farbwahl.akzent],
            auswertung: ["circle.grid.3x3", Farbwahl.akzent],
            text: ["pencil", Farbmarken.bereichSchreiben],
            abgabe: ["flag", Farbmarken.bereichAbgabe]
        }
        const z = tabelle[w]
        return z ? {name: z[0], farbe: z[1]} : undefined
    }
    function wegweiserUmschalten() {
        if (nurBlatt) return
        stand.wegweiserOffen = !stand.wegweiserOffen
        if (stand.wegweiserOffen) {
            stand.zieheBeiblatt(undefined)
            stand.zieheWegweiser(undefined)
        }
    }
    function beiblattUmschalten() {
        if (nurBlatt) return
        stand.beiblattOffen = !stand.beiblattOffen
    }

    implicitHeight: 52

    // Quiet mode fades the whole bar (the window manager's own title bar
    // stays): out in 0.4 s, back in 0.15 s, at once with reduced motion.
    readonly property bool leistenteil: true
    Behavior on opacity {
        enabled: leiste.stand !== null && leiste.stand.stillewache.dauer > 0
        NumberAnimation {
            duration: leiste.stand ? leiste.stand.stillewache.dauer : 0
            easing.type: Easing.InOutQuad
        }
    }

    Row {
        id: links
        objectName: "links"
        x: 12
        height: parent.height
        spacing: 8
        Leistenzeichen {
            objectName: "wegweiserKnopf"
            visible: !leiste.leer
            anchors.verticalCenter: parent.verticalCenter
            zeichen: "sidebar.leading"
            titel: "Wegweiser ein- oder ausblenden"
            taste: leiste.tasteWegweiser
            onClicked: leiste.wegweiserUmschalten()
        }
        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 24
            Projektmenue {
                objectName: "projektmenueLeiste"
                visible: leiste.projektInLeiste
                anchors.verticalCenter: parent.verticalCenter
                arbeitsplatz: leiste.arbeitsplatz
                stand: leiste.stand
                leer: leiste.leer
                imWegweiser: false
                onOeffne: (id) => leiste.oeffne(id)
                onLoeschen: (p) => leiste.loeschen(p)
            }
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                Verlaufspfeile {
                    visible: !leiste.leer
                    anchors.verticalCenter: parent.verticalCenter
                    arbeitsplatz: leiste.arbeitsplatz
                    stand: leiste.stand
                }
                Reiterleiste {
                    id: reiter
                    objectName: "werkstattwahl"
                    visible: leiste.projekt !== null && leiste.lage.gestalt !== "menue"
                    anchors.verticalCenter: parent.verticalCenter
                    wahl: leiste.werkstatt
                    reiter: leiste.werkstaetten.map(w => ({wert: w, titel: Ansichten.werkstattTitel(w)}))
                    kompakt: true
                    name: "Werkstatt"
                    hoehe: 32
                    hilfe: {
                        const h = {}
                        leiste.werkstaetten.slice(0, 9).forEach((w, i) => {
                            h[w] = Ansichten.werkstattTitel(w) + " " + Leistenlage.tastentext("Ctrl+" + (i + 1))
                        })
                        return h
                    }
                    zeichen: {
                        if (leiste.lage.gestalt === "nurWort") return {}
                        const z = {}
                        for (const w of leiste.werkstaetten) z[w] = leiste.symbol(w)
                        return z
                    }
                    nurZeichen: leiste.lage.gestalt === "nurZeichen"
                    onGewaehlt: (w) => leiste.stand.werkstatt = w
                }
                T.AbstractButton {
                    id: werkstattmenue
                    objectName: "werkstattmenue"
                    visible: leiste.projekt !== null && leiste.lage.gestalt === "menue"
                    anchors.verticalCenter: parent.verticalCenter
                    hoverEnabled: true
                    padding: 0
                    implicitWidth: menuewort.implicitWidth
                    implicitHeight: 32
                    contentItem: Leistenwort {
                        id: menuewort
                        titel: Ansichten.werkstattTitel(leiste.werkstatt)
                        platzFuer: leiste.werkstaetten.map(w => Ansichten.werkstattTitel(w))
                        zeiger: werkstattmenue.hovered
                    }
                    onClicked: wahlmenue.popup(werkstattmenue, 0, werkstattmenue.height)
                    ToolTip.visible: hovered && !wahlmenue.visible
                    ToolTip.text: "Werkstatt wechseln"
                    ToolTip.delay: 600
                    Accessible.role: Accessible.ButtonMenu
                    Accessible.name: "Werkstatt"
                    Accessible.description: menuewort.titel
                    Menu {
                        id: wahlmenue
                        Repeater {
                            model: leiste.werkstaetten
                            delegate: MenuItem {
                                required property string modelData
                                text: Ansichten.werkstattTitel(modelData)
                                checkable: true
                                checked: leiste.werkstatt === modelData
                                onTriggered: {
                                    checked = Qt.binding(() => leiste.werkstatt === modelData)
                                    leiste.stand.werkstatt = modelData
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    Row {
        id: rechts
        objectName: "rechts"
        visible: !leiste.leer
        anchors.right: parent.right
        anchors.rightMargin: 12
        height: parent.height
        spacing: 8
        Leistenzeichen {
            objectName: "nurSchreiben"
            visible: leiste.werkstatt === "text"
            anchors.verticalCenter: parent.verticalCenter
            zeichen: "arrow.up.left.and.arrow.down.right"
            titel: "Nur schreiben"
            gedrueckt: leiste.nurBlatt
            enabled: leiste.nurBlattGrund.length > 0
            onClicked: leiste.stand.nurBlatt = true
        }
        Loader {
            objectName: "sprung"
            anchors.verticalCenter: parent.verticalCenter
            readonly property string typ: leiste.lage.suchform === "feld" ? "Sprungfeld"
                : leiste.lage.suchform === "zeichen" ? "Sprungzeichen" : ""
            active: typ.length > 0 && Ansichten.vorhanden(typ)
            source: active ? Ansichten.adresse(typ) : ""
            width: item ? (typ === "Sprungfeld" ? 228 : item.implicitWidth) : 0
            onLoaded: {
                if ("arbeitsplatz" in item) item.arbeitsplatz = Qt.binding(() => leiste.arbeitsplatz)
                if ("stand" in item) item.stand = Qt.binding(() => leiste.stand)
            }
        }
        Loader {
            objectName: "schriftUndThema"
            anchors.verticalCenter: parent.verticalCenter
            active: Ansichten.vorhanden("SchriftUndThemaKnopf")
            source: active ? Ansichten.adresse("SchriftUndThemaKnopf") : ""
        }
        Leistenzeichen {
            objectName: "beiblattKnopf"
            anchors.verticalCenter: parent.verticalCenter
            zeichen: "sidebar.trailing"
            titel: "Beiblatt ein- oder ausblenden"
            taste: leiste.tasteBeiblatt
            gedrueckt: leiste.stand !== null && leiste.stand.beiblattOffen === true
            onClicked: leiste.beiblattUmschalten()
        }
        Item { width: 4; height: 1 }
        Leistenzeichen {
            objectName: "lupe"
            visible: leiste.suchlupe
            anchors.verticalCenter: parent.verticalCenter
            zeichen: "magnifyingglass"
            titel: "Suchen"
            onClicked: leiste.suchen()
        }
        Item {
            id: feldplatz
            visible: leiste.suchfeld !== null && !leiste.suchfeld.verborgen
            width: leiste.suchfeld ? leiste.suchfeld.width : 0
            height: parent.height
            Component.onCompleted: leiste.legeSuchfeld()
        }
    }
    onSuchfeldChanged: legeSuchfeld()
    function legeSuchfeld() {
        if (!suchfeld) return
        suchfeld.parent = feldplatz
        suchfeld.anchors.verticalCenter = feldplatz.verticalCenter
    }
}
