import QtQuick
import QtQuick.Controls
import Lesewerft

// The quick-jump field of the top bar, 228 by 34: a magnifier, the input
// and the key badge. Focusing it opens the jump; losing the focus closes it
// unless the pointer is over the hit list, so a click on a row still lands.
Item {
    id: feld
    property var sprung: Window.window && Window.window.sprungmodell !== undefined ? Window.window.sprungmodell : null
    readonly property bool fokus: eingabe.activeFocus
    readonly property string taste: Befehle.anzeige("springeZu")
    readonly property string tipp: "Springe zu oder frag " + taste
    visible: sprung !== null
    width: 228
    height: 34
    implicitWidth: 228
    implicitHeight: 34

    Component.onCompleted: if (sprung) { sprung.stelle(false); sprung.feld = feld }
    onSprungChanged: if (sprung) { sprung.stelle(false); sprung.feld = feld }

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: Farbwahl.karte
        border.width: 1
        border.color: feld.fokus ? Farbwahl.stufeLeise : Farbwahl.linieKraeftig
        Behavior on border.color {
            enabled: !Farbwahl.ruhig
            ColorAnimation { duration: 120; easing.type: Easing.OutQuad }
        }
    }
    Systemzeichen {
        id: lupe
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        zeichen: "magnifyingglass"
        groesse: Schrift.bedienung.pixelSize
        farbe: Farbwahl.stufeLeise
    }
    Sprungeingabe {
        id: eingabe
        objectName: "sprungeingabe"
        sprung: feld.sprung
        x: lupe.x + lupe.width + 8
        width: marke.x - 8 - x
        height: parent.height
        onActiveFocusChanged: {
            if (!feld.sprung) return
            if (activeFocus) feld.sprung.oeffne()
            else if (!feld.sprung.ueberListe) feld.sprung.schliesse()
        }
    }
    Rectangle {
        id: marke
        objectName: "sprungtaste"
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        width: markentext.implicitWidth + 8
        height: markentext.implicitHeight + 2
        radius: 4
        color: "transparent"
        border.width: 1
        border.color: Farbwahl.linie
        Accessible.ignored: true
        Text {
            id: markentext
            anchors.centerIn: parent
            text: feld.taste
            font: Schrift.etikett
            color: Farbwahl.stufeLeise
        }
    }
    // A click anywhere on the field focuses the input and opens the jump;
    // the input keeps its own handling of the click.
    TapHandler {
        onTapped: {
            eingabe.forceActiveFocus()
            if (feld.sprung) feld.sprung.oeffne()
        }
    }
    HoverHandler { id: zeiger }
    ToolTip.visible: zeiger.hovered && !feld.fokus
    ToolTip.text: tipp
    ToolTip.delay: 600
    Connections {
        target: feld.sprung
        function onFokusWunschGeaendert() { if (!feld.sprung.kompakt) eingabe.forceActiveFocus() }
        function onOffenGeaendert() { if (!feld.sprung.offen) eingabe.focus = false }
    }
}
