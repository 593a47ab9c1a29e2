import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Lesewerft

// An optional calendar date in the field frame: the date in words, or the
// empty text `ohne`, and a calendar sign. A click opens the month calendar
// with a button that clears the date or takes over the highlighted day.
T.AbstractButton {
    id: feld
    property string titel
    property var datum: undefined      // a Date, or undefined for none
    property string ohne: "Kein Datum"
    property date vorschlag: new Date()
    // "oben", "vorne", "unten" or "hinten": where the popover's arrow sits.
    property string kante: "unten"
    property real etikett: 120
    readonly property bool offen: blase.opened
    readonly property var ort: Qt.locale("de_DE")
    readonly property bool hatDatum: datum !== undefined && datum !== null
    readonly property rect anker: {
        const a = kante === "vorne" ? etikett + 16 : 0
        return Qt.rect(-a, 0, width + a, height)
    }
    property real schwebe: hovered ? 1 : 0
    Behavior on schwebe {
        enabled: !Farbwahl.ruhig
        NumberAnimation { duration: 120; easing.type: Easing.OutQuad }
    }

    signal datumGewaehlt(var datum)

    function wort(d) { return d.toLocaleDateString(ort, "d. MMMM yyyy") }
    function setze(d) {
        datum = d === undefined ? undefined : new Date(d.getFullYear(), d.getMonth(), d.getDate())
        datumGewaehlt(datum)
        blase.close()
    }
    function oeffne() {
        const t = hatDatum ? datum : vorschlag
        kalender.tag = t
        kalender.monat = new Date(t.getFullYear(), t.getMonth(), 1)
        blase.open()
    }

    Component.onCompleted: {
        for (let p = parent; p; p = p.parent)
            if (p.istKartei === true) { etikett = p.etikett; break }
    }

    // The first baseline of the shown text, for the label of a card row.
    baselineOffset: rahmen.y + (rahmen.height - wert.height) / 2 + wert.baselineOffset
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    padding: 0
    implicitWidth: rahmen.implicitWidth
    implicitHeight: rahmen.implicitHeight + 8
    onClicked: oeffne()
    Keys.onSpacePressed: oeffne()
    Keys.onReturnPressed: oeffne()

    contentItem: Item {
        Feldrahmen {
            id: rahmen
            y: 4
            width: parent.width
            fokus: feld.offen
            Item {
                width: parent.width
                implicitWidth: wert.implicitWidth + 16 + zeichen.width
                implicitHeight: Math.max(wert.implicitHeight, zeichen.height)
                height: implicitHeight
                Text {
                    id: wert
                    text: feld.hatDatum ? feld.wort(feld.datum) : feld.ohne
                    font: Schrift.karteiwert
                    color: feld.hatDatum ? Farbwahl.stufeHaupt : Farbwahl.stufeLeise
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    width: Math.min(implicitWidth, parent.width - zeichen.width - 16)
                    anchors.verticalCenter: parent.verticalCenter
                }
                Systemzeichen {
                    id: zeichen
                    zeichen: "calendar"
                    groesse: Schrift.bedienung.pixelSize
                    farbe: Qt.tint(Farbwahl.stufeBlass, Qt.rgba(Farbwahl.stufeLeise.r, Farbwahl.stufeLeise.g,
                                                               Farbwahl.stufeLeise.b, feld.schwebe))
                    x: parent.width - width
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
    }
    background: Item { Fokusring { ziel: rahmen; y: rahmen.y - 3; rundung: 8; an: feld.visualFocus } }

    Popup {
        id: blase
        modal: false
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        padding: 16
        x: feld.kante === "vorne" ? feld.anker.x - width - 8
         : feld.kante === "hinten" ? feld.anker.x + feld.anker.width + 8 : feld.anker.x
        y: feld.kante === "oben" ? -height - 8
         : feld.kante === "unten" ? feld.height + 4 : 0
        background: Rectangle {
            color: Farbwahl.karte
            radius: 10
            border.width: 1
            border.color: Farbwahl.linie
        }
        contentItem: Column {
            spacing: 16
            Accessible.role: Accessible.Dialog
            Accessible.name: feld.titel
            Monatsblatt {
                id: kalender
                focus: true
                onWaehle: (d) => feld.setze(d)
            }
            Item {
                width: kalender.width
                height: Math.max(36, loeschen.implicitHeight, nehmen.implicitHeight)
                Knopf {
                    id: loeschen
                    visible: feld.hatDatum
                    stufe: "text"
                    text: feld.ohne
                    anchors.verticalCenter: parent.verticalCenter
                    onClicked: feld.setze(undefined)
                }
                Knopf {
                    id: nehmen
                    visible: !feld.hatDatum
                    stufe: "haupt"
                    text: "Übernehmen"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    onClicked: feld.setze(kalender.tag)
                }
            }
        }
        onOpened: kalender.forceActiveFocus()
    }
    Accessible.role: Accessible.Button
    Accessible.name: titel
    Accessible.description: hatDatum ? wort(datum) : ohne
}
