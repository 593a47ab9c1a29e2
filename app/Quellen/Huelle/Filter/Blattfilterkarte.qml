import QtQuick
import Lesewerft

// The filter card of the sheet navigator: keywords of the sheets, citations,
// goal, work or material, empty sheets. Every control writes straight into
// the writing desk's sheet filter; each change is announced with the new
// summary line.
Filterkarte {
    id: karte
    // The holder of the filter: the writing desk (its blattfilter,
    // schlagwoerter and filterzeile).
    property var schreibtisch: null
    // The colour of a keyword's dot; none without a workspace.
    property var punkt: function(wort) { return undefined }
    readonly property var filter: schreibtisch ? schreibtisch.blattfilter : ({})
    readonly property var woerter: schreibtisch
        ? Filter.blattschlagwoerter(schreibtisch.schlagwoerter, filter.schlagwoerter || []) : []

    function setze(feld, wert) {
        const neu = Object.assign({}, karte.filter)
        neu[feld] = wert
        karte.schreibtisch.blattfilter = neu
    }
    Connections {
        target: karte.schreibtisch
        ignoreUnknownSignals: true
        function onBlattfilterGeaendert() { Filter.sage(karte.schreibtisch.filterzeile) }
        function onBlattfilterChanged() { Filter.sage(karte.schreibtisch.filterzeile) }
    }

    Mehrfach {
        objectName: "zeileSchlagwort"
        visible: karte.woerter.length > 0
        titel: "Schlagwort"
        auswahl: karte.filter.schlagwoerter || []
        wahl: karte.woerter.map(w => ({wert: w, titel: w}))
        punkte: {
            const p = {}
            for (const w of karte.woerter) {
                const f = karte.punkt(w)
                if (f !== undefined && f !== null) p[w] = f
            }
            return p
        }
        onGewaehlt: (auswahl) => karte.setze("schlagwoerter", auswahl)
    }
    Zweiseitig {
        objectName: "zeileBelege"
        titel: "Belege"
        zustand: karte.filter.belege
        onGewaehlt: (w) => karte.setze("belege", w)
    }
    Zweiseitig {
        objectName: "zeileZiel"
        titel: "Ziel"
        ja: "Erreicht"
        nein: "Offen"
        zustand: karte.filter.ziel
        onGewaehlt: (w) => karte.setze("ziel", w)
    }
    Zweiseitig {
        objectName: "zeileArt"
        titel: "Art"
        ja: "Material"
        nein: "Arbeit"
        neinZuerst: true
        zustand: karte.filter.material
        onGewaehlt: (w) => karte.setze("material", w)
    }
    Karteizeile {
        objectName: "zeileInhalt"
        titel: "Inhalt"
        Item {
            implicitHeight: leer.implicitHeight + 16
            Haken {
                id: leer
                objectName: "haken-Nur leere Blätter"
                y: 8
                kurz: false
                width: parent.width
                text: "Nur leere Blätter"
                checked: karte.filter.leer === true
                onToggled: karte.setze("leer", checked)
            }
        }
    }
}
