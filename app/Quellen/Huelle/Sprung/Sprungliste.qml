import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Lesewerft

// The quick jump's hit list: in button mode its own input line first, then
// "Nichts gefunden." or one row per hit, the selected one tinted. The
// pointer chooses, a click jumps. No scroll area: at most ten hits for a
// typed text.
Kartenrahmen {
    id: liste
    property var sprung: null
    innen: 8
    width: 440
    Accessible.role: Accessible.List
    Accessible.name: "Treffer"

    HoverHandler {
        id: ueber
        onHoveredChanged: if (liste.sprung) liste.sprung.ueberListe = hovered
    }

    Column {
        width: 424
        spacing: 0
        Item {
            objectName: "listeneingabe"
            visible: liste.sprung !== null && liste.sprung.kompakt
            width: 424
            height: visible ? zeile.height + 8 : 0
            Feldrahmen {
                id: zeile
                width: 424
                fokus: linie.activeFocus
                Row {
                    spacing: 8
                    width: 404
                    Systemzeichen {
                        anchors.verticalCenter: parent.verticalCenter
                        zeichen: "magnifyingglass"
                        groesse: Schrift.bedienung.pixelSize
                        farbe: Farbwahl.stufeLeise
                    }
                    Sprungeingabe {
                        id: linie
                        objectName: "listeneingabeText"
                        sprung: liste.sprung
                        width: 380
                        height: 20
                        Component.onCompleted: Qt.callLater(() => { if (linie.visible) linie.forceActiveFocus() })
                        onVisibleChanged: if (visible) Qt.callLater(() => linie.forceActiveFocus())
                        onActiveFocusChanged: {
                            const s = liste.sprung
                            if (activeFocus || !s || s.ueberListe) return
                            if (s.feld && s.feld.hovered === true) return
                            s.schliesse()
                        }
                    }
                }
            }
            Connections {
                target: liste.sprung
                function onFokusWunschGeaendert() { if (liste.sprung.kompakt) linie.forceActiveFocus() }
            }
        }
        Item {
            objectName: "nichtsGefunden"
            visible: liste.sprung !== null && liste.sprung.treffer.length === 0
            width: leer.implicitWidth + 16
            height: visible ? 32 : 0
            Text {
                id: leer
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                text: "Nichts gefunden."
                font: Schrift.bedienung
                color: Farbwahl.stufeLeise
            }
        }
        Repeater {
            model: liste.sprung ? liste.sprung.treffer : []
            delegate: T.AbstractButton {
                id: reihe
                required property var modelData
                required property int index
                readonly property bool gewaehlt: liste.sprung !== null && liste.sprung.gewaehlt === index
                objectName: "treffer" + index
                width: 424
                height: 32
                hoverEnabled: true
                padding: 0
                leftPadding: 8
                rightPadding: 8
                onHoveredChanged: if (hovered && !gewaehlt) liste.sprung.gewaehlt = index
                onClicked: liste.sprung.springeZu(index)
                Accessible.role: Accessible.ListItem
                Accessible.name: modelData.titel
                Accessible.description: modelData.zusatz
                Accessible.selected: gewaehlt
                background: Rectangle {
                    radius: 8
                    color: reihe.gewaehlt ? Farbwahl.toenung : "transparent"
                }
                contentItem: Item {
                    Systemzeichen {
                        id: bild
                        x: (16 - width) / 2
                        anchors.verticalCenter: parent.verticalCenter
                        zeichen: reihe.modelData.zeichen
                        groesse: Schrift.bedienung.pixelSize
                        farbe: Bereiche.zeichen(reihe.modelData.bereich)
                    }
                    Text {
                        id: zusatz
                        objectName: "zusatz"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, 136)
                        horizontalAlignment: Text.AlignRight
                        text: reihe.modelData.zusatz
                        font: Schrift.bedienung
                        color: Farbwahl.stufeLeise
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    Text {
                        objectName: "titel"
                        x: 28
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.max(0, zusatz.x - 8 - x)
                        text: reihe.modelData.titel
                        font: Schrift.bedienung
                        color: Farbwahl.stufeHaupt
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }
            }
        }
    }
}
