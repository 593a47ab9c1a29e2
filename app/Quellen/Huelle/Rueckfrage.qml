import QtQuick
import QtQuick.Controls
import Lesewerft

// A confirmation: a visible question as its title, a message in "du" that
// says what will be lost or what happens next, and buttons named by what
// they do, "Abbrechen" last. Any button or Escape closes it.
Dialog {
    id: frage
    property string frageText
    property string nachricht
    // {titel, zerstoerend (bool), aktion (function)}; "Abbrechen" is added.
    property var knoepfe: []
    signal beantwortet()

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    padding: 24
    closePolicy: Popup.CloseOnEscape
    width: Math.min(480, parent ? parent.width - 64 : 480)
    background: Kartenrahmen { }
    onClosed: beantwortet()

    contentItem: Column {
        spacing: 12
        Text {
            objectName: "frage"
            width: parent.width
            text: frage.frageText
            font: Schrift.titel
            color: Farbwahl.stufeHaupt
            wrapMode: Text.WordWrap
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Text {
            objectName: "nachricht"
            width: parent.width
            text: frage.nachricht
            font: Schrift.inhalt
            color: Farbwahl.stufeLeise
            wrapMode: Text.WordWrap
        }
        // The buttons in their order, "Abbrechen" last, each under the other
        // at the trailing edge.
        Column {
            width: parent.width
            spacing: 8
            topPadding: 8
            Repeater {
                model: frage.knoepfe
                delegate: Knopf {
                    required property var modelData
                    required property int index
                    objectName: "knopf" + index
                    anchors.right: parent.right
                    stufe: modelData.zerstoerend ? "haupt" : "neben"
                    text: modelData.titel
                    onClicked: {
                        frage.close()
                        modelData.aktion()
                    }
                }
            }
            Knopf {
                objectName: "abbrechen"
                anchors.right: parent.right
                stufe: "neben"
                text: "Abbrechen"
                onClicked: frage.close()
            }
        }
    }
}
