import QtQuick
import QtQml.Models
import QtQuick.Controls
import QtQuick.Templates as T
import Lesewerft

// The menu that names the project open in the window: switch to another
// project or to the library of all sources, switch the project's workshops
// on and off, start a new project or delete this one. It stands in the top
// bar or, with the navigator open, at the navigator's top.
T.AbstractButton {
    id: knopf
    property var arbeitsplatz: null
    property var stand: null
    property bool leer: false
    property bool imWegweiser: false
    signal oeffne(var projektId)
    signal loeschen(var projekt)

    readonly property var projekte: arbeitsplatz ? arbeitsplatz.projekte : []
    readonly property var gewaehlt: {
        if (!arbeitsplatz) return null
        const id = arbeitsplatz.gewaehltesProjekt
        for (const p of projekte) if (p.id === id) return p
        return null
    }
    readonly property string titel: gewaehlt ? gewaehlt.titel : (leer ? "Lesewerft" : "Bibliothek")
    readonly property bool ohneProjekt: !arbeitsplatz || !arbeitsplatz.gewaehltesProjekt

    // Switches one workshop of the selected project on or off; the window
    // stays on its workshop while that is still active, else it goes to the
    // overview.
    function schalte(werkstatt, an) {
        if (!gewaehlt) return
        const neu = Ansichten.gesetzt(gewaehlt.werkstaetten ?? null, werkstatt, an)
        const kopie = Object.assign({}, gewaehlt)
        kopie.werkstaetten = neu
        // A switch to the state a workshop already has stores nothing.
        if (Ansichten.aktiveWerkstaetten(kopie).join() !== Ansichten.aktiveWerkstaetten(gewaehlt).join())
            arbeitsplatz.speichere(kopie)
        if (gewaehlt) stand.werkstatt = Ansichten.landet(gewaehlt, stand.werkstatt)
    }

    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    padding: 0
    implicitWidth: imWegweiser ? 240 : Math.min(240, wort.implicitWidth)
    implicitHeight: imWegweiser ? Math.max(40, reihe.implicitHeight + 8) : 32
    onClicked: menue.popup(knopf, 0, knopf.height)
    Keys.onSpacePressed: menue.popup(knopf, 0, knopf.height)

    contentItem: Item {
        Leistenwort {
            id: wort
            visible: !knopf.imWegweiser
            width: parent.width
            height: 32
            titel: knopf.titel
            stark: true
            zeiger: knopf.hovered
        }
        Row {
            id: reihe
            visible: knopf.imWegweiser
            x: 8
            width: parent.width - 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            Text {
                width: reihe.width - pfeil.width - 4
                anchors.verticalCenter: parent.verticalCenter
                text: knopf.titel
                font: Schrift.bedienungStark
                color: Farbwahl.stufeHaupt
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Systemzeichen {
                id: pfeil
                anchors.verticalCenter: parent.verticalCenter
                zeichen: "chevron.up.chevron.down"
                groesse: Schrift.etikett.pixelSize
                farbe: Farbwahl.stufeLeise
            }
        }
    }
    background: Rectangle {
        radius: 9
        antialiasing: true
        property real schwebe: knopf.imWegweiser && knopf.hovered ? 1 : 0
        Behavior on schwebe {
            enabled: !Farbwahl.ruhig
            NumberAnimation { duration: 120; easing.type: Easing.OutQuad }
        }
        color: Qt.rgba(Farbwahl.mulde.r, Farbwahl.mulde.g, Farbwahl.mulde.b, schwebe)
        Fokusring { ziel: parent; rundung: 9; an: knopf.visualFocus }
    }
    ToolTip.visible: hovered && !menue.visible
    ToolTip.text: "Projekt wechseln"
    ToolTip.delay: 600
    Accessible.role: Accessible.ButtonMenu
    Accessible.name: "Projekt"
    Accessible.description: titel

    Menu {
        id: menue
        objectName: "projektmenue"
        // As wide as the longest entry, so that project titles stand whole.
        width: {
            let breite = 200
            for (let i = 0; i < count; ++i) {
                const eintrag = itemAt(i)
                if (eintrag) breite = Math.max(breite, eintrag.implicitWidth)
            }
            return Math.min(breite + leftPadding + rightPadding, 480)
        }
        Instantiator {
            model: knopf.projekte
            delegate: MenuItem {
                required property var modelData
                text: Ansichten.istThemenfeld(modelData) ? modelData.titel + " · Themenfeld" : modelData.titel
                checkable: true
                readonly property bool an: knopf.gewaehlt !== null && knopf.gewaehlt.id === modelData.id
                checked: an
                // Choosing it opens the project whether it was on or not; the mark
                // follows the selection, not the click.
                onTriggered: {
                    checked = Qt.binding(() => an)
                    knopf.oeffne(modelData.id)
                }
            }
            onObjectAdded: (i, o) => menue.insertItem(i, o)
            onObjectRemoved: (i, o) => menue.removeItem(o)
        }
        MenuItem {
            objectName: "bibliothek"
            text: "Bibliothek · alle Quellen"
            checkable: true
            readonly property bool an: !knopf.leer && knopf.ohneProjekt
            checked: an
            onTriggered: {
                checked = Qt.binding(() => an)
                knopf.oeffne(null)
            }
        }
        MenuSeparator { }
        Menu {
            id: werkstaetten
            title: "Werkstätten"
            enabled: knopf.gewaehlt !== null && !(knopf.arbeitsplatz.schreibtisch
                                                  && knopf.arbeitsplatz.schreibtisch.nurLesen)
            Instantiator {
                model: knopf.gewaehlt ? Ansichten.werkstaetten : []
                delegate: MenuItem {
                    required property string modelData
                    text: Ansichten.werkstattTitel(modelData)
                    checkable: true
                    enabled: modelData !== "uebersicht"
                    readonly property bool an: knopf.gewaehlt !== null
                                               && Ansichten.aktiveWerkstaetten(knopf.gewaehlt).indexOf(modelData) >= 0
                    checked: an
                    onTriggered: {
                        const neu = checked
                        checked = Qt.binding(() => an)
                        knopf.schalte(modelData, neu)
                    }
                }
                onObjectAdded: (i, o) => werkstaetten.insertItem(i, o)
                onObjectRemoved: (i, o) => werkstaetten.removeItem(o)
            }
        }
        MenuSeparator { }
        MenuItem {
            objectName: "neuesProjekt"
            text: "Neues Projekt …"
            onTriggered: knopf.stand.zeigeBlatt("neuesProjekt")
        }
        MenuItem {
            objectName: "projektLoeschen"
            text: "Projekt löschen …"
            enabled: knopf.gewaehlt !== null
            onTriggered: knopf.loeschen(knopf.gewaehlt)
        }
    }
}
