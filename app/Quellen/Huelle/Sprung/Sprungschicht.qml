import QtQuick
import Lesewerft

// The quick-jump layer over the whole main window: it owns the window's
// jump model, wires it to the workspace, the window state and the command
// table, closes the jump when the project changes or a sheet comes or goes,
// and hangs the hit list below the field, its right edge on the field's.
// Apart from the list it takes no clicks.
Item {
    id: schicht
    property var arbeitsplatz: null
    property var stand: null
    readonly property alias modell: modell
    signal einstellungen()

    Sprung {
        id: modell
        arbeitsplatz: schicht.arbeitsplatz
        stand: schicht.stand
        befehle: Befehle
        fenster: schicht.Window.window
        onOffenGeaendert: schicht.miss()
        onEinstellungenGewuenscht: schicht.einstellungen()
    }
    function miss() { modell.miss(schicht) }
    onWidthChanged: miss()
    onHeightChanged: miss()

    Connections {
        target: schicht.arbeitsplatz
        ignoreUnknownSignals: true
        function onGewaehltesProjektGeaendert() { modell.schliesse() }
    }
    Connections {
        target: schicht.stand
        ignoreUnknownSignals: true
        function onBlattChanged() { modell.schliesse() }
    }

    Sprungliste {
        id: liste
        objectName: "sprungliste"
        sprung: modell
        visible: modell.offen && modell.lage !== undefined
        x: modell.lage !== undefined ? modell.lage.x : 0
        y: modell.lage !== undefined ? modell.lage.y : 0
    }
}
