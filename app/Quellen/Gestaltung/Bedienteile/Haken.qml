import QtQuick
import QtQuick.Templates as T
import Lesewerft

// A checkbox row: a square mark, filled with a check in the accent colour
// when on, in front of the label. Unless `kurz`, the row fills the offered
// width and all of it reacts to clicks.
T.CheckBox {
    id: haken
    property bool kurz: false
    readonly property bool darueber: hovered && enabled
    property real schwebe: darueber ? 1 : 0
    Behavior on schwebe {
        enabled: !Farbwahl.ruhig
        NumberAnimation { duration: 120; easing.type: Easing.OutQuad }
    }
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    padding: 0
    spacing: 8
    leftPadding: marke.width + spacing
    font: Schrift.bedienung
    opacity: enabled ? 1 : 0.5
    implicitWidth: kurz ? marke.width + spacing + beschriftung.implicitWidth
                        : Math.max(marke.width + spacing + beschriftung.implicitWidth, parent ? parent.width : 0)
    implicitHeight: Math.max(24, beschriftung.implicitHeight)

    indicator: Systemzeichen {
        id: marke
        zeichen: haken.checked ? "checkmark.square.fill" : "square"
        groesse: haken.font.pixelSize
        farbe: haken.checked ? Farbwahl.akzent
             : Qt.tint(Farbwahl.stufeBlass, Qt.rgba(Farbwahl.stufeLeise.r, Farbwahl.stufeLeise.g,
                                                   Farbwahl.stufeLeise.b, haken.schwebe))
        x: 0
        // On the first baseline of the label.
        y: beschriftung.y + beschriftung.baselineOffset - height * 0.8
    }
    contentItem: Text {
        id: beschriftung
        text: haken.text
        font: haken.font
        color: Farbwahl.schriftfarbe
        wrapMode: Text.Wrap
        verticalAlignment: Text.AlignVCenter
    }
    background: Item {
        Fokusring { ziel: parent; rundung: 4; an: haken.visualFocus }
    }
    Accessible.role: Accessible.CheckBox
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: checked
}
