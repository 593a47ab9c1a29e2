import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Lesewerft

// The breadcrumb row at the top of a workshop's main area: the path from the
// workshop to what is shown, each step plain text, a button back to that
// level or a menu, with the pane's own content on the right. A path never
// starts with a bare workshop name. The row fades while the user types in
// a main window.
//
// A step is an object {titel, aktion (function), kurzbefehl, hilfe,
// menue: [{titel, aktion}]}; everything but `titel` may be left out.
Item {
    id: zeile
    property var pfad: []
    property bool linie: false
    property real rand: 32
    default property alias rechts: ende.data
    // The window state, where the row lies in a main window.
    property var stand: Window.window && Window.window.stand !== undefined ? Window.window.stand : null
    property Item achse: null
    readonly property var schritte: Ansichten.ohneWerkstatt(pfad)
    readonly property real seitenrand: achse ? achse.achsenrand : rand

    Component.onCompleted: {
        for (let p = parent; p; p = p.parent)
            if (p.istAchsenblock === true) { achse = p; break }
    }

    implicitHeight: 36
    implicitWidth: reihe.implicitWidth + 2 * seitenrand + 16 + ende.childrenRect.width
    opacity: stand && stand.tippt ? 0 : 1
    Accessible.role: Accessible.Grouping
    Accessible.name: "Pfad"

    Row {
        id: reihe
        objectName: "pfadreihe"
        x: zeile.seitenrand
        height: parent.height
        spacing: 8
        Repeater {
            model: zeile.schritte.length
            delegate: Row {
                id: platz
                required property int index
                readonly property var teil: zeile.schritte[index]
                readonly property bool letzter: index + 1 === zeile.schritte.length
                readonly property bool mitMenue: teil.menue !== undefined && teil.menue !== null
                readonly property bool mitAktion: !mitMenue && typeof teil.aktion === "function"
                readonly property color farbe: letzter ? Farbwahl.stufeHaupt : Farbwahl.stufeLeise
                spacing: 8
                height: reihe.height
                Text {
                    visible: platz.index >= 1
                    anchors.verticalCenter: parent.verticalCenter
                    text: "›"
                    font: Schrift.bedienung
                    color: Farbwahl.stufeBlass
                    Accessible.ignored: true
                }
                Text {
                    objectName: "pfadtext" + platz.index
                    visible: !platz.mitMenue && !platz.mitAktion
                    anchors.verticalCenter: parent.verticalCenter
                    text: platz.teil.titel
                    font: Schrift.bedienung
                    color: platz.farbe
                    maximumLineCount: 1
                }
                T.AbstractButton {
                    id: knopf
                    objectName: "pfadknopf" + platz.index
                    visible: platz.mitAktion
                    anchors.verticalCenter: parent.verticalCenter
                    padding: 0
                    hoverEnabled: true
                    implicitWidth: knopftext.implicitWidth
                    implicitHeight: knopftext.implicitHeight
                    readonly property string tipp: platz.teil.hilfe !== undefined && platz.teil.hilfe !== null
                        ? platz.teil.hilfe : "Zurück zu „" + platz.teil.titel + "“"
                    contentItem: Text {
                        id: knopftext
                        text: platz.teil.titel
                        font: Schrift.bedienung
                        color: platz.farbe
                        maximumLineCount: 1
                    }
                    onClicked: if (platz.mitAktion) platz.teil.aktion()
                    Shortcut {
                        enabled: platz.mitAktion && !!platz.teil.kurzbefehl
                        sequence: platz.teil.kurzbefehl || ""
                        onActivated: platz.teil.aktion()
                    }
                    ToolTip.visible: hovered
                    ToolTip.text: tipp
                    ToolTip.delay: 600
                    Accessible.name: platz.teil.titel
                }
                T.AbstractButton {
                    id: menueknopf
                    objectName: "pfadmenue" + platz.index
                    visible: platz.mitMenue
                    anchors.verticalCenter: parent.verticalCenter
                    padding: 0
                    hoverEnabled: true
                    readonly property string tipp: "Zu einer Überschrift im Blatt"
                    implicitWidth: menueinhalt.implicitWidth
                    implicitHeight: menueinhalt.implicitHeight
                    contentItem: Row {
                        id: menueinhalt
                        spacing: 8
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: platz.teil.titel
                            font: Schrift.bedienung
                            color: platz.farbe
                            maximumLineCount: 1
                        }
                        Systemzeichen {
                            anchors.verticalCenter: parent.verticalCenter
                            zeichen: "chevron.up.chevron.down"
                            groesse: Schrift.etikett.pixelSize
                            farbe: Farbwahl.stufeLeise
                        }
                    }
                    onClicked: auswahl.popup(menueknopf, 0, menueknopf.height)
                    ToolTip.visible: hovered && !auswahl.visible
                    ToolTip.text: tipp
                    ToolTip.delay: 600
                    Accessible.role: Accessible.ButtonMenu
                    Accessible.name: platz.teil.titel
                    Menu {
                        id: auswahl
                        Repeater {
                            model: platz.mitMenue ? platz.teil.menue : []
                            delegate: MenuItem {
                                required property var modelData
                                text: modelData.titel
                                onTriggered: modelData.aktion()
                            }
                        }
                    }
                }
            }
        }
    }
    Item {
        id: ende
        objectName: "pfadrechts"
        anchors.right: parent.right
        anchors.rightMargin: zeile.seitenrand
        anchors.verticalCenter: parent.verticalCenter
        width: childrenRect.width
        height: childrenRect.height
    }
    Rectangle {
        objectName: "pfadlinie"
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Farbwahl.linie
        opacity: zeile.linie ? 1 : 0
    }
}
