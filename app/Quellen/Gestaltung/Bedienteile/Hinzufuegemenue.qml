import QtQuick
import QtQml.Models
import QtQuick.Controls
import QtQuick.Templates as T
import Lesewerft

// A plus and a title in accent text that opens the values on offer; choosing
// one hands it to the caller. With nothing to offer it stays, faded and
// disabled, and its tooltip `leer` says why.
T.AbstractButton {
    id: knopf
    property string titel
    // Pairs {wert, titel}, in menu order.
    property var werte: []
    property string leer
    readonly property bool hatWerte: werte.length > 0
    property real schwebe: hovered && hatWerte ? 1 : 0
    Behavior on schwebe {
        enabled: !Farbwahl.ruhig
        NumberAnimation { duration: 120; easing.type: Easing.OutQuad }
    }
    signal nimm(var wert)

    opacity: hatWerte ? 1 : 0.4
    hoverEnabled: true
    focusPolicy: hatWerte ? Qt.StrongFocus : Qt.NoFocus
    padding: 0
    font: Schrift.bedienungStark
    implicitWidth: plus.width + 4 + beschriftung.implicitWidth
    implicitHeight: Math.max(24, beschriftung.implicitHeight)
    onClicked: if (hatWerte) menue.popup(knopf, 0, knopf.height)
    Keys.onSpacePressed: if (hatWerte) menue.popup(knopf, 0, knopf.height)
    contentItem: Item {
        Systemzeichen {
            id: plus
            zeichen: "plus"
            farbe: Farbwahl.akzent
            groesse: knopf.font.pixelSize
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            id: beschriftung
            x: plus.width + 4
            width: Math.max(0, parent.width - x)
            text: knopf.titel
            font: knopf.font
            color: Farbwahl.akzent
            elide: Text.ElideRight
            maximumLineCount: 1
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    background: Item {
        Rectangle {
            x: -8
            width: parent.width + 16
            height: parent.height
            radius: 6
            color: Farbwahl.toenung
            opacity: knopf.schwebe
        }
        Fokusring { ziel: parent; rundung: 6; an: knopf.visualFocus }
    }
    // With nothing to offer the control only looks disabled, so that the
    // pointer still reaches it and its tooltip can say why.
    ToolTip.visible: !hatWerte && hovered && leer.length > 0
    ToolTip.text: leer
    ToolTip.delay: 600
    Menu {
        id: menue
        objectName: "menue"
        Instantiator {
            model: knopf.werte
            delegate: MenuItem {
                required property var modelData
                text: modelData.titel
                onTriggered: knopf.nimm(modelData.wert)
            }
            onObjectAdded: (i, o) => menue.insertItem(i, o)
            onObjectRemoved: (i, o) => menue.removeItem(o)
        }
    }
    Accessible.role: Accessible.ButtonMenu
    Accessible.description: hatWerte ? "" : leer
    Accessible.name: titel
}
