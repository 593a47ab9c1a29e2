import QtQuick
import Lesewerft

// The smaller quick-jump button of a narrow top bar: it opens and closes
// the jump; the hit list then carries its own input line.
Leistenzeichen {
    id: knopf
    property var sprung: Window.window && Window.window.sprungmodell !== undefined ? Window.window.sprungmodell : null
    visible: sprung !== null
    zeichen: "command"
    titel: "Springe zu oder frag"
    gedrueckt: sprung !== null && sprung.offen
    hilfe: "Springe zu oder frag " + Befehle.anzeige("springeZu")
    Component.onCompleted: if (sprung) { sprung.stelle(true); sprung.feld = knopf }
    onSprungChanged: if (sprung) { sprung.stelle(true); sprung.feld = knopf }
    onClicked: {
        if (!sprung) return
        if (sprung.offen) sprung.schliesse()
        else sprung.holeFokus()
    }
}
