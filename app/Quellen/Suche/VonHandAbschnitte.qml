import QtQuick
import QtQuick.Controls
import Lesewerft

// The foot of the search list: the hand searches recorded in the project,
// each with its status line and a way to add the sources found there, and
// the places to search by hand, each opening its website in the browser.
Column {
    id: abschnitte
    property var arbeitsplatz: null
    property var stand: null
    property var einlesen: null
    property var eigner: null
    readonly property var tisch: arbeitsplatz ? arbeitsplatz.suchtisch : null
    readonly property var handsuchen: tisch ? tisch.handsuchen : []
    readonly property bool nurLesen: arbeitsplatz !== null && arbeitsplatz.schreibtisch !== null
                                     && arbeitsplatz.schreibtisch.nurLesen === true

    component Kopf: Text {
        topPadding: 16
        leftPadding: 10
        font: Schrift.etikett
        color: Farbwahl.stufeLeise
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    Kopf {
        objectName: "vonHandKopf"
        text: abschnitte.handsuchen.length === 0 ? "Von Hand" : "Von Hand · " + abschnitte.handsuchen.length
    }
    Repeater {
        model: abschnitte.handsuchen
        delegate: Item {
            id: hz
            required property var modelData
            required property int index
            objectName: "handsuche" + index
            width: abschnitte.width
            height: Math.max(sp.implicitHeight, quellen.height) + 16
            readonly property bool entfernbar: abschnitte.eigner ? abschnitte.eigner.entfernbar(modelData.id) : false
            Column {
                id: sp
                x: 10
                y: 8
                width: parent.width - 20 - (quellen.visible ? quellen.width + 16 : 0)
                spacing: 4
                Text {
                    width: parent.width
                    text: hz.modelData.wo
                    font: Schrift.bedienung
                    color: Farbwahl.stufeHaupt
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    HoverHandler { id: woZeiger }
                    ToolTip.visible: woZeiger.hovered
                    ToolTip.text: hz.modelData.wo
                    ToolTip.delay: 600
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    Accessible.onPressAction: if (hz.entfernbar) abschnitte.entferne(hz.modelData)
                }
                Text {
                    objectName: "handsuchzeile"
                    width: parent.width
                    text: hz.modelData.zeile
                    font: Schrift.bedienung
                    color: Farbwahl.stufeLeise
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
            Knopf {
                id: quellen
                visible: !abschnitte.nurLesen
                anchors.right: parent.right
                anchors.rightMargin: 10
                y: 8
                stufe: "text"
                text: "Quellen hinzufügen …"
                Accessible.name: "Quellen hinzufügen zu " + hz.modelData.wo
                onClicked: if (abschnitte.stand) abschnitte.stand.zeigeBlatt("handsuchquellen", hz.modelData.id)
            }
            MouseArea {
                anchors.fill: sp
                acceptedButtons: Qt.RightButton
                onClicked: if (hz.entfernbar) handmenue.popup()
            }
            Menu {
                id: handmenue
                MenuItem { text: "Entfernen"; onTriggered: abschnitte.entferne(hz.modelData) }
            }
        }
    }
    Item {
        width: abschnitte.width
        height: visible ? eintragen.height + 16 : 0
        visible: !abschnitte.nurLesen
        Knopf {
            id: eintragen
            objectName: "handsucheEintragen"
            x: 10
            y: 8
            stufe: "text"
            zeichen: "plus"
            text: "Handsuche eintragen …"
            onClicked: if (abschnitte.stand) abschnitte.stand.zeigeBlatt("handsuche")
        }
    }
    Kopf { text: "Selbst suchen" }
    Repeater {
        model: Selbstsuchen.stellen
        delegate: Item {
            id: stelle
            required property var modelData
            required property int index
            objectName: "stelle" + index
            width: abschnitte.width
            height: ss.implicitHeight + 16
            Accessible.role: Accessible.Button
            Accessible.name: modelData.name
            Accessible.description: modelData.was
            Accessible.onPressAction: Selbstsuchen.oeffne(modelData.adresse)
            Column {
                id: ss
                x: 10
                y: 8
                width: parent.width - 20 - pfeil.width - 16
                spacing: 4
                Text { width: parent.width; text: stelle.modelData.name; font: Schrift.bedienung; color: Farbwahl.stufeHaupt; elide: Text.ElideRight }
                Text { width: parent.width; text: stelle.modelData.was; font: Schrift.bedienung; color: Farbwahl.stufeLeise; elide: Text.ElideRight }
            }
            Systemzeichen {
                id: pfeil
                anchors.right: parent.right
                anchors.rightMargin: 10
                y: 8
                zeichen: "arrow.up.right"
                farbe: Farbwahl.akzent
                groesse: 14
                Accessible.ignored: true
            }
            HoverHandler { id: stelleZeiger; cursorShape: Qt.PointingHandCursor }
            ToolTip.visible: stelleZeiger.hovered
            ToolTip.text: stelle.modelData.hilfe
            ToolTip.delay: 600
            TapHandler { onTapped: Selbstsuchen.oeffne(stelle.modelData.adresse) }
        }
    }
    function entferne(h) {
        if (tisch) tisch.entferneEintrag(h.id, "Handsuche", h.wo)
    }
}
