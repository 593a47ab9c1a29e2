import QtQuick
import Lesewerft

// The one text input of the quick jump (field, and the hit list's own line
// in button mode): typing stores the text and opens the jump; Return jumps,
// the arrows move the selection without moving the caret, Escape closes.
TextInput {
    id: eingabe
    property var sprung: null
    font: Schrift.bedienung
    color: Farbwahl.stufeHaupt
    selectionColor: Qt.rgba(Farbwahl.akzent.r, Farbwahl.akzent.g, Farbwahl.akzent.b, 0.25)
    selectedTextColor: Farbwahl.stufeHaupt
    clip: true
    verticalAlignment: TextInput.AlignVCenter
    readonly property string platzhalter: "Springe zu oder frag …"
    Accessible.role: Accessible.EditableText
    Accessible.name: "Springe zu oder frag"
    Accessible.description: "Sucht in Blättern, Quellen, Werkstätten und Befehlen. Pfeiltasten wählen, Eingabetaste springt hin."

    Text {
        objectName: "platzhalter"
        anchors.fill: parent
        verticalAlignment: Text.AlignVCenter
        visible: eingabe.text.length === 0 && !eingabe.inputMethodComposing
        text: eingabe.platzhalter
        font: eingabe.font
        color: Farbwahl.stufeBlass
        elide: Text.ElideRight
        Accessible.ignored: true
    }
    onTextEdited: {
        if (!sprung || text === sprung.text) return
        sprung.text = text
        sprung.oeffne()
    }
    Connections {
        target: eingabe.sprung
        function onTextGeaendert() {
            if (eingabe.text !== eingabe.sprung.text) eingabe.text = eingabe.sprung.text
        }
    }
    Keys.onPressed: (ereignis) => {
        if (!sprung) return
        if (ereignis.key === Qt.Key_Return || ereignis.key === Qt.Key_Enter) {
            sprung.springe()
            ereignis.accepted = true
        } else if (ereignis.key === Qt.Key_Down) {
            sprung.bewege(1)
            ereignis.accepted = true
        } else if (ereignis.key === Qt.Key_Up) {
            sprung.bewege(-1)
            ereignis.accepted = true
        } else if (ereignis.key === Qt.Key_Escape) {
            sprung.schliesse()
            eingabe.focus = false
            ereignis.accepted = true
        }
    }
}
