import QtQuick
import QtQuick.Controls
import Lesewerft

// The saved searches of the selected project, most recently changed first,
// each with its status line; below them the hand searches and the places to
// search by hand. One row is selected (the window's `suchauswahl`); a double
// click or Return opens it in the builder.
FocusScope {
    id: liste
    property var arbeitsplatz: null
    property var stand: null
    property var einlesen: null
    readonly property var tisch: arbeitsplatz ? arbeitsplatz.suchtisch : null
    readonly property var suchen: tisch ? tisch.suchen : []
    readonly property var handsuchen: tisch ? tisch.handsuchen : []
    readonly property bool nurLesen: arbeitsplatz !== null && arbeitsplatz.schreibtisch !== null
                                     && arbeitsplatz.schreibtisch.nurLesen === true
    readonly property bool themenfeld: arbeitsplatz !== null && arbeitsplatz.projekt !== undefined
                                       && Ansichten.istThemenfeld(arbeitsplatz.projekt)
    readonly property string auswahl: stand ? stand.suchauswahl : ""
    readonly property string zahltext: suchen.length + (suchen.length === 1 ? " Suche" : " Suchen")
    Accessible.role: Accessible.List
    Accessible.name: "Deine Suche"

    function istSuche(id) {
        for (const s of suchen) if (s.id === id) return true
        return false
    }
    function handsuche(id) {
        for (const h of handsuchen) if (h.id === id) return h
        return null
    }
    function oeffne(id) { if (stand && istSuche(id)) stand.oeffneSuchort("suche", id) }
    function neueSuche() { if (tisch && !nurLesen) tisch.legeSucheAnUndOeffne(stand) }
    // When the list comes on screen: keep a selection that is still a
    // search, else the search opened last, else the first.
    function waehleBeimZeigen() {
        if (!stand || !tisch) return
        if (suchen.length === 0) { stand.suchauswahl = ""; return }
        if (istSuche(stand.suchauswahl)) return
        stand.suchauswahl = istSuche(stand.letzteSuche) ? stand.letzteSuche : suchen[0].id
    }
    Component.onCompleted: { waehleBeimZeigen(); Selbstsuchen.drueckeStartstelle() }
    onVisibleChanged: if (visible) waehleBeimZeigen()
    onStandChanged: waehleBeimZeigen()
    onTischChanged: waehleBeimZeigen()
    Connections {
        target: liste.tisch
        function onSuchenGeaendert() { if (liste.stand && liste.stand.suchauswahl === "" ) liste.waehleBeimZeigen() }
    }
    function bewege(schritt) {
        if (suchen.length === 0 || !stand) return
        let i = -1
        for (let k = 0; k < suchen.length; ++k) if (suchen[k].id === auswahl) i = k
        i = Math.max(0, Math.min(suchen.length - 1, i + schritt))
        stand.suchauswahl = suchen[i].id
        ansicht.positionViewAtIndex(i, ListView.Contain)
    }

    Pfadzeile {
        id: pfad
        objectName: "suchenpfad"
        width: parent.width
        rand: 32
        pfad: [{titel: "Literatur"}, {titel: "Deine Suche"}]
        stand: liste.stand
        Text {
            objectName: "suchenzahl"
            text: liste.zahltext
            font: Selbstsuchen.zahlschrift(false)
            color: Farbwahl.stufeLeise
        }
    }

    ListView {
        id: ansicht
        objectName: "suchenansicht"
        y: pfad.height
        width: parent.width
        height: parent.height - y
        clip: true
        focus: true
        keyNavigationEnabled: false
        Keys.onUpPressed: liste.bewege(-1)
        Keys.onDownPressed: liste.bewege(1)
        Keys.onReturnPressed: liste.oeffne(liste.auswahl)
        Keys.onEnterPressed: liste.oeffne(liste.auswahl)
        boundsBehavior: Flickable.StopAtBounds
        model: liste.suchen
        leftMargin: 16
        rightMargin: 16
        header: Item {
            width: ansicht.width - 32
            height: liste.suchen.length === 0 ? leer.implicitHeight + 16 : 0
            visible: liste.suchen.length === 0
            Column {
                id: leer
                objectName: "suchenleer"
                y: 8
                width: parent.width
                spacing: 8
                Illustration { motiv: "lupe"; groesse: 64; buendig: true; Accessible.ignored: true }
                Text {
                    text: "Noch keine Suche."
                    font: Schrift.kartentitel
                    color: Farbwahl.stufeHaupt
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Text {
                    objectName: "suchenleersatz"
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: liste.nurLesen ? "Suchen bauen alle, die mitschreiben. Was sie suchen, steht dann hier."
                                         : liste.themenfeld ? "Bau deine Suche aus deinem Thema."
                                                            : "Bau deine Suche aus deiner Frage."
                    font: Schrift.bedienung
                    color: Farbwahl.stufeLeise
                }
                Item { width: 1; height: 8; visible: !liste.nurLesen }
                Knopf {
                    objectName: "neueSucheLeer"
                    visible: !liste.nurLesen
                    stufe: "haupt"
                    text: "Neue Suche"
                    onClicked: liste.neueSuche()
                }
            }
        }
        delegate: Item {
            id: zeile
            required property var modelData
            required property int index
            readonly property bool gewaehlt: liste.auswahl === modelData.id
            objectName: "suchzeile" + index
            width: ansicht.width - 32
            height: spalte.implicitHeight + 16
            Accessible.role: Accessible.ListItem
            Accessible.name: modelData.titel
            Accessible.description: modelData.zeile
            Accessible.selected: gewaehlt
            Auswahlzeile {
                anchors.fill: parent
                gewaehlt: zeile.gewaehlt
                rand: 10
                rundung: 8
            }
            Column {
                id: spalte
                x: 18
                y: 8
                width: parent.width - 36
                spacing: 4
                Text {
                    objectName: "suchtitel"
                    width: parent.width
                    text: zeile.modelData.titel
                    font: Schrift.bedienung
                    color: Farbwahl.stufeHaupt
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "suchstatus"
                    width: parent.width
                    height: Math.max(implicitHeight, fontMetrics.height)
                    text: zeile.modelData.zeile
                    font: Schrift.bedienung
                    color: Farbwahl.stufeLeise
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    FontMetrics { id: fontMetrics; font: Schrift.bedienung }
                    HoverHandler { id: statusZeiger }
                    ToolTip.visible: statusZeiger.hovered && text.length > 0
                    ToolTip.text: text
                    ToolTip.delay: 600
                }
            }
            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                onClicked: (m) => {
                    ansicht.forceActiveFocus()
                    if (liste.stand) liste.stand.suchauswahl = zeile.modelData.id
                    if (m.button === Qt.RightButton) zeilenmenue.zeige(zeile.modelData.id, zeile)
                }
                onDoubleClicked: liste.oeffne(zeile.modelData.id)
            }
        }
        footer: Column {
            width: ansicht.width - 32
            Item {
                width: parent.width
                height: visible ? neu.height + 16 : 0
                visible: liste.suchen.length > 0 && !liste.nurLesen
                Knopf {
                    id: neu
                    objectName: "neueSuche"
                    x: 10
                    y: 8
                    stufe: "text"
                    zeichen: "plus"
                    text: "Neue Suche"
                    onClicked: liste.neueSuche()
                }
            }
            VonHandAbschnitte {
                width: parent.width
                arbeitsplatz: liste.arbeitsplatz
                stand: liste.stand
                einlesen: liste.einlesen
                eigner: liste
            }
            Item { width: 1; height: 32 }
        }
    }

    // The context menu of one row: a search can be opened and deleted, a
    // hand search without sources removed.
    Menu {
        id: zeilenmenue
        objectName: "suchenmenue"
        property string ziel: ""
        function zeige(id, ueber) { ziel = id; popup() }
        MenuItem {
            text: "Öffnen"
            visible: liste.istSuche(zeilenmenue.ziel)
            height: visible ? implicitHeight : 0
            onTriggered: liste.oeffne(zeilenmenue.ziel)
        }
        MenuSeparator {
            visible: liste.istSuche(zeilenmenue.ziel) && !liste.nurLesen
            height: visible ? implicitHeight : 0
        }
        MenuItem {
            text: "Löschen"
            visible: liste.istSuche(zeilenmenue.ziel) && !liste.nurLesen
            height: visible ? implicitHeight : 0
            onTriggered: liste.tisch.loesche(zeilenmenue.ziel)
        }
    }
    function entfernbar(id) {
        const h = handsuche(id)
        if (!h || nurLesen || h.quellen !== 0) return false
        return !(einlesen && einlesen.liestFuer === id)
    }
}
