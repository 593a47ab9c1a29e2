import QtQuick
import Lesewerft

// The literature area while a search place is set and a project selected:
// the builder of a saved search the project still holds, else the list of
// searches. A new search id builds a new builder.
Item {
    id: flaeche
    property var arbeitsplatz: null
    property var stand: null
    property var einlesen: null
    readonly property var tisch: arbeitsplatz ? arbeitsplatz.suchtisch : null
    readonly property string ortFall: stand ? stand.suchortFall : ""
    readonly property string ortId: stand ? stand.suchortId : ""
    readonly property bool zeigeBaukasten: {
        if (ortFall !== "suche" || !tisch) return false
        for (const s of tisch.suchen) if (s.id === ortId) return true
        return false
    }
    readonly property string baukastenFuer: zeigeBaukasten ? ortId : ""

    Rectangle { anchors.fill: parent; color: Farbwahl.grund }

    Loader {
        id: liste
        objectName: "suchenlisteLader"
        anchors.fill: parent
        active: !flaeche.zeigeBaukasten
        sourceComponent: Suchenliste {
            arbeitsplatz: flaeche.arbeitsplatz
            stand: flaeche.stand
            einlesen: flaeche.einlesen
        }
    }
    Loader {
        id: bau
        objectName: "baukastenLader"
        anchors.fill: parent
        active: false
        sourceComponent: Baukasten {
            arbeitsplatz: flaeche.arbeitsplatz
            stand: flaeche.stand
        }
    }
    // Each search has its own builder: another id drops the old one.
    onBaukastenFuerChanged: neu()
    Component.onCompleted: neu()
    function neu() {
        bau.active = false
        if (baukastenFuer.length === 0) return
        bau.active = true
        if (bau.item) bau.item.suche = baukastenFuer
    }
    readonly property Item baukasten: bau.item
    readonly property Item suchenliste: liste.item
}
