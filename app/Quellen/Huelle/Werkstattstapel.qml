import QtQuick
import Lesewerft

// One panel slot of the main window: it keeps one view per key (workshop)
// once built and shows exactly one of them. Kept views survive while other
// keys are shown, so a workshop comes back as it was left; when `frisch`
// (the selected project) changes, every kept view but the one on screen is
// dropped, with `allesNeu` that one as well.
Item {
    id: stapel
    property string gezeigt
    property var frisch: null
    property bool allesNeu: false
    // Builds the view of a key: function(key, eltern) → Item.
    property var baue: null

    // How many views were built and dropped, for the tests and benchmarks.
    property int gebaut: 0
    property int verworfen: 0
    readonly property Item oben: obenAnsicht
    property Item obenAnsicht: null
    property string obenSchluessel: ""
    property var ansichten: ({})
    property var gesehenesFrisch: undefined
    property bool begonnen: false
    // Set once the stack is complete. A stack that starts with nothing to
    // show (no project yet) must still follow its key afterwards.
    property bool fertig: false

    function schluessel() { return Object.keys(ansichten) }
    function ansicht(key) { return ansichten[key] ?? null }

    // Freshness first, then the key, so that a project switch that also
    // changes the workshop keeps the old view on screen only until the new
    // one replaces it.
    function zeige() {
        if (!baue || gezeigt.length === 0) return
        const neu = !begonnen || !gleich(frisch, gesehenesFrisch)
        if (neu && begonnen) {
            for (const k of Object.keys(ansichten)) {
                if (k === obenSchluessel && !allesNeu) continue
                verwirf(k)
            }
        }
        begonnen = true
        gesehenesFrisch = frisch
        let ziel = ansichten[gezeigt]
        if (!ziel) {
            ziel = baue(gezeigt, stapel)
            if (!ziel) return
            ziel.anchors.fill = stapel
            ansichten[gezeigt] = ziel
            gebaut += 1
        }
        if (obenAnsicht !== ziel) {
            if (obenAnsicht) obenAnsicht.visible = false
            ziel.visible = true
            obenAnsicht = ziel
            obenSchluessel = gezeigt
        }
    }
    function verwirf(k) {
        const a = ansichten[k]
        delete ansichten[k]
        if (a === obenAnsicht) {
            obenAnsicht = null
            obenSchluessel = ""
        }
        if (a) {
            a.visible = false
            a.destroy()
            verworfen += 1
        }
    }
    function gleich(a, b) {
        const leerA = a === null || a === undefined || a === ""
        const leerB = b === null || b === undefined || b === ""
        return leerA && leerB || a === b
    }

    // A project switch changes key and freshness one after the other; both
    // are taken together on the next turn.
    onGezeigtChanged: if (fertig) Qt.callLater(zeige)
    onFrischChanged: if (fertig) Qt.callLater(zeige)
    onBaueChanged: if (fertig) Qt.callLater(zeige)
    Component.onCompleted: {
        fertig = true
        zeige()
    }
}
