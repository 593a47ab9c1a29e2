import QtQuick
import QtQuick.Controls
import Lesewerft

// The top bar's button for the writing font and the colour theme: it opens
// the pop-over beneath itself. `SchriftUndThemaWahl.zeige()` opens it from
// elsewhere (it stays open when it already is).
Leistenzeichen {
    id: knopf
    property bool offen: false
    readonly property alias popover: popover
    zeichen: "textformat"
    titel: "Schrift und Thema"
    onClicked: offen = !offen

    Connections {
        target: SchriftUndThemaWahl
        function onZeigen() { knopf.offen = true }
    }
    Popup {
        id: popover
        objectName: "schriftUndThemaPopover"
        y: knopf.height + 6
        x: Math.round((knopf.width - width) / 2)
        padding: 0
        visible: knopf.offen
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        onClosed: knopf.offen = false
        background: Rectangle {
            color: Farbwahl.karte
            radius: 10
            border.width: 1
            border.color: Farbwahl.linie
        }
        contentItem: SchriftUndThema { radius: 10 }
    }
}
