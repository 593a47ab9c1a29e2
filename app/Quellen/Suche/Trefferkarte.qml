import QtQuick
import QtQuick.Controls
import Lesewerft

// The card under an entry field: the trap note, the MeSH headings found,
// and always the typed word as a free word. A row is taken with a click or
// marked with the arrow keys and taken with Return. Its rows take no focus,
// so the field keeps it (and does not close the card) while a row is clicked.
Kartenrahmen {
    id: karte
    property var nachschlag: null
    readonly property var ergebnis: nachschlag ? nachschlag.ergebnis : ({})
    readonly property var treffer: ergebnis.treffer || []
    readonly property int markiert: nachschlag ? nachschlag.markiert : -1
    innen: 8
    Accessible.role: Accessible.List
    Accessible.name: "Treffer im MeSH"

    component Zeile: Row {
        property string zeichen: ""
        default property alias inhalt: fach.data
        spacing: 8
        topPadding: 4
        bottomPadding: 4
        Item {
            width: 16
            height: 16
            Accessible.ignored: true
            Systemzeichen {
                anchors.centerIn: parent
                visible: parent.parent.zeichen.length > 0
                zeichen: parent.parent.zeichen
                farbe: Farbwahl.akzent
                groesse: 14
            }
        }
        Item {
            id: fach
            width: karte.width - 2 * karte.innen - 24
            height: childrenRect.height
        }
    }
    component LeiseZeile: Zeile {
        property string satz
        Text {
            width: parent.width
            text: parent.parent.satz
            font: Schrift.bedienung
            color: Farbwahl.stufeLeise
            wrapMode: Text.WordWrap
            maximumLineCount: 3
            elide: Text.ElideRight
        }
    }
    component Waehlbar: AbstractButton {
        id: knopf
        property int zeile: 0
        property string name: ""
        default property alias inhalt: wahlfach.data
        focusPolicy: Qt.NoFocus
        hoverEnabled: true
        width: karte.width - 2 * karte.innen
        implicitHeight: wahlfach.childrenRect.height + 8
        padding: 0
        Accessible.role: Accessible.Button
        Accessible.name: name
        Accessible.selected: karte.markiert === zeile
        onHoveredChanged: if (hovered && karte.nachschlag) karte.nachschlag.markiert = zeile
        background: Auswahlgrund {
            ueberstand: 4
            width: knopf.width
            height: knopf.height
            gewaehlt: karte.markiert === knopf.zeile
        }
        contentItem: Item {
            Item {
                id: wahlfach
                x: 24
                y: 4
                width: knopf.width - 24
                height: childrenRect.height
            }
        }
    }

    Column {
        width: karte.width - 2 * karte.innen
        spacing: 0
        Zeile {
            objectName: "karteFalle"
            visible: !!karte.ergebnis.falle
            zeichen: "exclamationmark.triangle"
            Text {
                width: parent.width
                text: karte.ergebnis.falle || ""
                font: Schrift.bedienung
                color: Farbwahl.stufeHaupt
                wrapMode: Text.WordWrap
                maximumLineCount: 3
                elide: Text.ElideRight
            }
        }
        LeiseZeile {
            objectName: "karteOhne"
            visible: !!karte.ergebnis.ohneTreffer
            satz: karte.ergebnis.ohneTreffer || ""
        }
        Zeile {
            visible: karte.treffer.length > 0
            Text {
                text: "MeSH-Begriffe"
                font: Schrift.etikett
                color: Farbwahl.stufeLeise
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
        }
        Repeater {
            model: karte.treffer
            delegate: Waehlbar {
                id: tz
                required property var modelData
                required property int index
                objectName: "karteTreffer" + index
                zeile: index
                name: modelData.name
                onClicked: karte.nachschlag.nimmZeile(index)
                Item {
                    width: parent.width
                    height: als.implicitHeight
                    Text {
                        id: als
                        width: Math.min(implicitWidth, parent.width - (englisch.visible ? englisch.implicitWidth + 16 : 0))
                        text: tz.modelData.gefundenAls === tz.modelData.englisch ? tz.modelData.englisch : tz.modelData.gefundenAls
                        font: Schrift.bedienung
                        color: Farbwahl.stufeHaupt
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    Text {
                        id: englisch
                        visible: tz.modelData.gefundenAls !== tz.modelData.englisch
                        anchors.right: parent.right
                        width: Math.min(implicitWidth, parent.width / 2)
                        text: tz.modelData.englisch
                        font: Schrift.bedienung
                        color: Farbwahl.stufeLeise
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }
            }
        }
        Item {
            width: karte.width - 2 * karte.innen
            height: 9
            Rectangle { y: 4; width: parent.width; height: 1; color: Farbwahl.linie }
        }
        Waehlbar {
            objectName: "karteWort"
            zeile: karte.treffer.length
            name: karte.ergebnis.wortName || ""
            enabled: karte.ergebnis.wortAn === true
            onClicked: karte.nachschlag.nimmZeile(karte.treffer.length)
            Text {
                width: parent.width
                text: karte.ergebnis.wortZeile || ""
                font: Schrift.bedienung
                color: enabled ? Farbwahl.stufeHaupt : Farbwahl.stufeBlass
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        LeiseZeile {
            objectName: "karteWortSatz"
            visible: !!karte.ergebnis.wortSatz
            satz: karte.ergebnis.wortSatz || ""
        }
        LeiseZeile {
            objectName: "karteSatz"
            visible: karte.nachschlag !== null && karte.nachschlag.satz.length > 0
            satz: karte.nachschlag ? karte.nachschlag.satz : ""
        }
    }
}
