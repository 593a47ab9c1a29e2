import QtQuick
import QtQuick.Templates as T
import Lesewerft

// One row of a workshop's navigator: an optional symbol, the title, and a
// count or a short detail at the end (or the detail on a second line). The
// selected row is tinted, a row under the pointer half tinted; a grey row,
// or one without an action, is no button.
T.AbstractButton {
    id: zeile
    property string titel
    property var zahl: undefined
    property string angabe: ""
    property string symbol: ""
    property var symbolfarbe: undefined
    property string symbolname: ""
    property bool angabeDarunter: false
    property string knapp: ""
    property bool gewaehlt: false
    property bool grau: false
    property var aktion: null
    // The colour area of the surrounding workshop.
    property int bereich: Bereiche.uebersicht

    readonly property bool knopf: aktion !== null && aktion !== undefined && !grau
    readonly property bool mitZahl: !angabeDarunter && zahl !== undefined && zahl !== null
    readonly property real zeiger: knopf && hovered ? 1 : 0
    property real toenung: gewaehlt ? 1 : zeiger * 0.5
    Behavior on toenung {
        enabled: !Farbwahl.ruhig
        NumberAnimation { duration: 120; easing.type: Easing.OutQuad }
    }
    readonly property color zeichenfarbe: symbolfarbe !== undefined && symbolfarbe !== null ? symbolfarbe
        : gewaehlt ? Bereiche.zeichen(bereich) : Farbwahl.stufeLeise
    // The detail shown below the title: the full one when it fits on one
    // line, else the short one (cut when that does not fit either).
    readonly property string angabeUnten: {
        if (angabe.length === 0) return ""
        if (masz.advanceWidth(angabe) <= spalte.width || knapp.length === 0) return angabe
        return knapp
    }

    enabled: knopf
    hoverEnabled: knopf
    focusPolicy: knopf ? Qt.TabFocus : Qt.NoFocus
    padding: 0
    leftPadding: 8
    rightPadding: 8
    topPadding: angabeDarunter ? 8 : 0
    bottomPadding: angabeDarunter ? 8 : 0
    implicitWidth: 240
    implicitHeight: Math.max(34, inhalt.implicitHeight + topPadding + bottomPadding)
    font: Schrift.bedienung
    onClicked: if (knopf) aktion()

    Accessible.role: knopf ? Accessible.Button : Accessible.StaticText
    Accessible.name: titel + (mitZahl ? " " + zahl : (angabe.length > 0 ? ", " + angabe : ""))
    Accessible.selected: gewaehlt
    Accessible.selectable: true

    FontMetrics { id: masz; font: Schrift.bedienung }

    background: Rectangle {
        radius: 8
        color: Farbwahl.toenung
        opacity: zeile.toenung
    }
    contentItem: Item {
        id: inhalt
        implicitHeight: Math.max(bild.visible ? bild.height : 0,
                                 zeile.angabeDarunter ? spalte.implicitHeight : titeltext.implicitHeight)
        Systemzeichen {
            id: bild
            objectName: "wegzeileSymbol"
            visible: zeile.symbol.length > 0
            zeichen: zeile.symbol
            farbe: zeile.zeichenfarbe
            groesse: Schrift.zeichen.pixelSize
            x: (18 - width) / 2
            y: zeile.angabeDarunter ? 0 : (inhalt.height - height) / 2
            Accessible.ignored: zeile.symbolname.length === 0
            Accessible.name: zeile.symbolname
        }
        Column {
            id: spalte
            visible: zeile.angabeDarunter
            x: bild.visible ? 26 : 0
            width: inhalt.width - x
            spacing: 4
            Text {
                width: parent.width
                text: zeile.titel
                font: zeile.gewaehlt ? Schrift.bedienungStark : Schrift.bedienung
                color: zeile.grau ? Farbwahl.stufeLeise : Farbwahl.stufeHaupt
                elide: Text.ElideMiddle
                maximumLineCount: 1
            }
            Text {
                objectName: "wegzeileUnten"
                visible: text.length > 0
                width: parent.width
                text: zeile.angabeUnten
                font: Schrift.bedienung
                color: Farbwahl.stufeLeise
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        Text {
            id: titeltext
            objectName: "wegzeileTitel"
            visible: !zeile.angabeDarunter
            x: bild.visible ? 26 : 0
            width: Math.max(0, inhalt.width - x - (ende.text.length > 0 ? ende.implicitWidth + 8 : 0))
            anchors.verticalCenter: parent.verticalCenter
            text: zeile.titel
            font: zeile.gewaehlt ? Schrift.bedienungStark : Schrift.bedienung
            color: zeile.grau ? Farbwahl.stufeLeise : Farbwahl.stufeHaupt
            elide: Text.ElideMiddle
            maximumLineCount: 1
        }
        Text {
            id: ende
            objectName: "wegzeileEnde"
            visible: !zeile.angabeDarunter && text.length > 0
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: zeile.mitZahl ? String(zeile.zahl) : zeile.angabe
            font: Schrift.bedienung
            color: Farbwahl.stufeLeise
            maximumLineCount: 1
        }
    }
}
