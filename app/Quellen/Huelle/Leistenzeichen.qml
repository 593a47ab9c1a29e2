import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Lesewerft

// A square symbol button of the bars. `gedrueckt` undefined makes a plain
// button, true or false a toggle that shows its state; `taste` is the key
// sequence that triggers it and that its tooltip names.
T.AbstractButton {
    id: knopf
    property string zeichen
    property string titel
    property string taste: ""
    property var gedrueckt: undefined
    property string hilfe: ""
    readonly property bool an: gedrueckt === true
    readonly property string tooltip: hilfe.length > 0 ? hilfe
        : taste.length === 0 ? titel : titel + " " + Leistenlage.tastentext(taste)

    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    padding: 0
    implicitWidth: 32
    implicitHeight: 32
    contentItem: Item {
        Systemzeichen {
            anchors.centerIn: parent
            zeichen: knopf.zeichen
            groesse: Schrift.bedienung.pixelSize
            farbe: knopf.an ? Farbwahl.akzent : Farbwahl.stufeLeise
        }
    }
    background: Leistenmulde {
        an: knopf.an
        zeiger: knopf.hovered && knopf.enabled
        Fokusring { ziel: parent; rundung: 8; an: knopf.visualFocus }
    }
    Shortcut {
        sequence: knopf.taste
        enabled: knopf.taste.length > 0 && knopf.enabled && knopf.visible
        context: Qt.WindowShortcut
        onActivated: knopf.clicked()
    }
    ToolTip.visible: hovered && tooltip.length > 0
    ToolTip.text: tooltip
    ToolTip.delay: 600
    Accessible.role: Accessible.Button
    Accessible.name: titel
    Accessible.description: gedrueckt === undefined ? "" : (gedrueckt ? "an" : "aus")
}
