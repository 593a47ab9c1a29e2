import QtQuick
import QtQml.Models
import QtQuick.Controls
import QtQuick.Templates as T
import Lesewerft

// A pull-down for one value out of a short list: the current choice's title
// and an up-and-down chevron, in the field frame unless `kompakt`. The menu
// checks the current choice and ends with the extra commands of `zusatz`.
T.AbstractButton {
    id: feld
    property string titel
    property var wahl
    // Pairs {wert, titel}, in menu order.
    property var werte: []
    property bool kompakt: false
    // Pairs {titel, tun}.
    property var zusatz: []
    property int zeilen: 1
    readonly property bool darueber: hovered
    readonly property string gewaehlt: {
        for (let i = 0; i < werte.length; ++i)
            if (werte[i].wert === wahl) return werte[i].titel
        return ""
    }
    property real schwebe: darueber ? 1 : 0
    Behavior on schwebe {
        enabled: !Farbwahl.ruhig
        NumberAnimation { duration: 120; easing.type: Easing.OutQuad }
    }

    signal waehlt(var wert)

    // The first baseline of the shown text, for the label of a card row.
    baselineOffset: rahmen.y + (rahmen.height - wert.height) / 2 + wert.baselineOffset
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    padding: 0
    topInset: 0
    implicitWidth: rahmen.implicitWidth
    implicitHeight: rahmen.implicitHeight + (kompakt ? 0 : 8)
    onClicked: menue.popup(feld, 0, feld.height)
    Keys.onSpacePressed: menue.popup(feld, 0, feld.height)
    Keys.onReturnPressed: menue.popup(feld, 0, feld.height)

    contentItem: Item {
        Feldrahmen {
            id: rahmen
            an: !feld.kompakt
            fokus: false
            y: feld.kompakt ? 0 : 4
            width: parent.width
            Item {
                width: parent.width
                implicitWidth: wert.implicitWidth + (feld.kompakt ? 8 : 24) + chevron.width
                implicitHeight: Math.max(wert.implicitHeight, chevron.height)
                height: implicitHeight
                Text {
                    id: wert
                    text: feld.gewaehlt
                    font: Schrift.karteiwert
                    color: Farbwahl.stufeHaupt
                    maximumLineCount: feld.zeilen
                    wrapMode: feld.zeilen > 1 ? Text.Wrap : Text.NoWrap
                    elide: Text.ElideRight
                    width: Math.min(implicitWidth, parent.width - chevron.width - (feld.kompakt ? 8 : 24))
                    anchors.verticalCenter: parent.verticalCenter
                }
                Systemzeichen {
                    id: chevron
                    zeichen: "chevron.up.chevron.down"
                    groesse: Schrift.etikett.pixelSize
                    farbe: Qt.tint(Farbwahl.stufeBlass, Qt.rgba(Farbwahl.stufeLeise.r, Farbwahl.stufeLeise.g,
                                                               Farbwahl.stufeLeise.b, feld.schwebe))
                    x: feld.kompakt ? wert.width + 8 : parent.width - width
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
    }
    background: Item { Fokusring { ziel: rahmen; rundung: 8; an: feld.visualFocus } }

    Menu {
        id: menue
        Instantiator {
            model: feld.werte
            delegate: MenuItem {
                required property var modelData
                text: modelData.titel
                checkable: true
                checked: feld.wahl === modelData.wert
                onTriggered: {
                    feld.wahl = modelData.wert
                    feld.waehlt(modelData.wert)
                    checked = Qt.binding(() => feld.wahl === modelData.wert)
                }
            }
            onObjectAdded: (i, o) => menue.insertItem(i, o)
            onObjectRemoved: (i, o) => menue.removeItem(o)
        }
        MenuSeparator { visible: feld.zusatz.length > 0; height: visible ? implicitHeight : 0 }
        Instantiator {
            model: feld.zusatz
            delegate: MenuItem {
                required property var modelData
                text: modelData.titel
                onTriggered: modelData.tun()
            }
            onObjectAdded: (i, o) => menue.addItem(o)
            onObjectRemoved: (i, o) => menue.removeItem(o)
        }
    }
    Accessible.role: Accessible.ComboBox
    Accessible.name: titel
    Accessible.description: gewaehlt
}
