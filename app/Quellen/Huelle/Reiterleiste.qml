import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Lesewerft

// The application's segmented control: tabs on a recessed track, the chosen
// one raised as a card. The caller keeps the choice: `wahl` shows it and
// `gewaehlt(wert)` asks to change it.
Item {
    id: leiste
    property var wahl
    // Tabs in display order: {wert, titel}.
    property var reiter: []
    property bool kompakt: true
    property string name
    // Maps from a tab's value: the reason it is disabled, its help text, its
    // symbol ({name, farbe}).
    property var aus: ({})
    property var hilfe: ({})
    property var zeichen: ({})
    property real hoehe: 28
    property bool nurZeichen: false
    signal gewaehlt(var wert)

    implicitWidth: reihe.implicitWidth + 4
    implicitHeight: hoehe + 4
    opacity: enabled ? 1 : 0.4

    Rectangle {
        anchors.fill: parent
        radius: (leiste.hoehe + 4) * 0.25
        antialiasing: true
        color: Farbwahl.seitenleiste
    }
    Row {
        id: reihe
        x: 2
        y: 2
        height: leiste.hoehe
        // A stretched bar shares its width equally among the tabs.
        readonly property real geteilt: leiste.reiter.length > 0 ? (leiste.width - 4) / leiste.reiter.length : 0
        Repeater {
            model: leiste.reiter
            delegate: T.AbstractButton {
                id: tab
                required property var modelData
                readonly property var wert: modelData.wert
                readonly property string titel: modelData.titel
                readonly property bool gewaehlt: leiste.wahl === wert
                readonly property var grund: leiste.aus[wert]
                readonly property bool gesperrt: grund !== undefined
                readonly property var symbol: leiste.zeichen[wert]
                readonly property bool zeiger: hovered && !gesperrt
                readonly property string tipp: gesperrt ? grund : (leiste.hilfe[wert] ?? "")
                objectName: "reiter-" + wert
                // A disabled tab still takes the pointer, so that its reason shows.
                opacity: gesperrt ? 0.4 : 1
                hoverEnabled: true
                focusPolicy: gesperrt ? Qt.NoFocus : Qt.TabFocus
                height: leiste.hoehe
                leftPadding: leiste.kompakt ? (symbol !== undefined ? 8 : 12) : 2
                rightPadding: leiste.kompakt ? (leiste.nurZeichen ? 8 : 12) : 2
                topPadding: 0
                bottomPadding: 0
                implicitWidth: leftPadding + inhalt.implicitWidth + rightPadding
                width: leiste.kompakt ? implicitWidth : reihe.geteilt
                onClicked: if (!gesperrt) leiste.gewaehlt(wert)
                contentItem: Item {
                    Row {
                        id: inhalt
                        anchors.centerIn: parent
                        spacing: 4
                        Item {
                            visible: tab.symbol !== undefined
                            width: 16
                            height: leiste.hoehe
                            Systemzeichen {
                                anchors.centerIn: parent
                                zeichen: tab.symbol ? tab.symbol.name : ""
                                farbe: tab.symbol ? tab.symbol.farbe : Farbwahl.stufeLeise
                                groesse: Schrift.zeichenLeiste.pixelSize
                            }
                        }
                        Item {
                            visible: !leiste.nurZeichen
                            // The bold title keeps the room, so choosing a tab never
                            // changes its width.
                            width: fett.advanceWidth
                            height: leiste.hoehe
                            TextMetrics { id: fett; font: Schrift.bedienungStark; text: tab.titel }
                            Text {
                                anchors.centerIn: parent
                                text: tab.titel
                                font: tab.gewaehlt ? Schrift.bedienungStark : Schrift.bedienung
                                color: tab.gewaehlt || tab.zeiger ? Farbwahl.stufeHaupt : Farbwahl.stufeLeise
                                maximumLineCount: 1
                            }
                        }
                    }
                }
                background: Item {
                    // Two soft shadows under the raised card.
                    Rectangle {
                        anchors.fill: parent
                        anchors.topMargin: 2
                        anchors.bottomMargin: -2
                        radius: leiste.hoehe * 0.25
                        color: Qt.rgba(0, 0, 0, tab.gewaehlt ? 0.06 : 0)
                    }
                    Rectangle {
                        anchors.fill: parent
                        anchors.topMargin: 1
                        anchors.bottomMargin: -1
                        radius: leiste.hoehe * 0.25
                        color: Qt.rgba(0, 0, 0, tab.gewaehlt ? 0.1 : 0)
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: leiste.hoehe * 0.25
                        antialiasing: true
                        color: Farbwahl.karte
                        opacity: tab.gewaehlt ? 1 : 0
                    }
                    Fokusring { ziel: parent; rundung: leiste.hoehe * 0.25; an: tab.visualFocus }
                }
                ToolTip.visible: hovered && tipp.length > 0
                ToolTip.text: tipp
                ToolTip.delay: 600
                Accessible.role: Accessible.PageTab
                Accessible.name: titel
                Accessible.selected: gewaehlt
            }
        }
    }
    Accessible.role: Accessible.PageTabList
    Accessible.name: name
}
