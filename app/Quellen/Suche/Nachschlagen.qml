import QtQuick
import Lesewerft

// The entry field at the end of a block (or of the excluded terms): typing
// looks the text up in MeSH; the arrow keys move through the card, Return
// takes the marked row, Escape empties the field.
Item {
    id: feld
    property var nachschlag: null
    property double block: 0
    property string name: ""
    readonly property bool meiner: nachschlag !== null && nachschlag.block === block
    readonly property alias eingabe: karteifeld
    implicitHeight: karteifeld.implicitHeight
    implicitWidth: 200

    Karteifeld {
        id: karteifeld
        objectName: "nachschlagfeld"
        width: parent.width
        titel: "Begriff hinzufügen zu " + feld.name
        hinweis: "Begriff hinzufügen"
        buendig: true
        schrift: Schrift.bedienung
        text: feld.meiner ? feld.nachschlag.text : ""
        onTextBearbeitet: (t) => { if (feld.nachschlag) feld.nachschlag.tippe(t, feld.block) }
        onFokusGeaendert: (f) => { if (!f && feld.nachschlag) feld.nachschlag.schliesse() }
        Accessible.name: titel
        // Arrows go to the card only while it has an answer for this block.
        taste: function(e) {
            if (!feld.nachschlag) return false
            switch (e.key) {
            case Qt.Key_Up: return feld.meiner && feld.nachschlag.bewege(-1)
            case Qt.Key_Down: return feld.meiner && feld.nachschlag.bewege(1)
            case Qt.Key_Return:
            case Qt.Key_Enter: if (feld.meiner) feld.nachschlag.nimmMarkierte(); return true
            case Qt.Key_Escape: if (feld.meiner) feld.nachschlag.leere(); return feld.meiner
            }
            return false
        }
    }
}
