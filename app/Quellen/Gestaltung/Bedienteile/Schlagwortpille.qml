import QtQuick
import QtQml.Models
import QtQuick.Controls
import Lesewerft

// One keyword as a coloured dot and its text. With `entfernbar` it becomes
// a token: it takes focus, highlights under the pointer and while focused,
// the delete key removes it, and its context menu recolours, filters or
// removes it.
FocusScope {
    id: pille
    property string name
    // Index of the keyword colour: grau, moos, ocker, rost, pflaume, petrol.
    property int farbe: 0
    property bool entfernbar: false
    property bool faerbbar: false
    property bool filterbar: false
    property color punkt: "transparent"
    readonly property bool eigenerPunkt: punkt.a > 0
    readonly property var farbnamen: ["Grau", "Moos", "Ocker", "Rost", "Pflaume", "Petrol"]
    readonly property bool gewaehlt: entfernbar && activeFocus
    readonly property bool darueber: entfernbar && zeiger.containsMouse
    property real schwebe: darueber ? 1 : 0
    Behavior on schwebe {
        enabled: !Farbwahl.ruhig
        NumberAnimation { duration: 120; easing.type: Easing.OutQuad }
    }

    signal entferne()
    signal faerbe(int farbe)
    signal filtere()

    implicitWidth: 12 + wort.implicitWidth
    implicitHeight: 18
    activeFocusOnTab: entfernbar
    Keys.onPressed: (e) => {
        if (entfernbar && (e.key === Qt.Key_Delete || e.key === Qt.Key_Backspace)) {
            entferne()
            e.accepted = true
        }
    }
    Keys.onMenuPressed: if (entfernbar) menue.popup(pille, 0, pille.height)

    Rectangle {
        x: -4
        width: pille.width + 8
        height: pille.height
        radius: 4
        color: Farbwahl.toenung
        opacity: pille.gewaehlt ? 1 : pille.schwebe
    }
    Row {
        id: reihe
        spacing: 4
        width: pille.width
        height: 18
        Rectangle {
            width: 8
            height: 8
            radius: 4
            anchors.verticalCenter: parent.verticalCenter
            objectName: "punkt"
            // Reading `dunkel` ties the colour to the appearance.
            color: pille.eigenerPunkt ? pille.punkt : (Farbwahl.dunkel, Farbmarken.schlagwort(pille.farbe))
        }
        Text {
            id: wort
            anchors.verticalCenter: parent.verticalCenter
            text: pille.name
            font: Schrift.klein
            color: Farbwahl.stufeLeise
            elide: Text.ElideRight
            maximumLineCount: 1
            width: Math.max(0, pille.width - 12)
        }
    }
    MouseArea {
        id: zeiger
        anchors.fill: parent
        enabled: pille.entfernbar
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onPressed: (e) => {
            pille.forceActiveFocus()
            if (e.button === Qt.RightButton) menue.popup()
        }
        ToolTip.visible: pille.gewaehlt && containsMouse
        ToolTip.text: "⌫ entfernt"
        ToolTip.delay: 600
    }
    Menu {
        id: menue
        Menu {
            id: farbmenue
            title: "Farbe"
            enabled: pille.faerbbar
            Instantiator {
                model: pille.faerbbar ? pille.farbnamen : []
                onObjectAdded: (i, o) => farbmenue.insertItem(i, o)
                onObjectRemoved: (i, o) => farbmenue.removeItem(o)
                // Each colour with its dot (12 × 12, the disc inset by 1) in
                // front of its name, drawn in the appearance's dot colour.
                delegate: MenuItem {
                    id: farbeintrag
                    required property string modelData
                    required property int index
                    readonly property color punktfarbe: (Farbwahl.dunkel, Farbmarken.schlagwort(index))
                    objectName: "farbe " + modelData
                    text: modelData
                    checkable: true
                    checked: pille.farbe === index
                    onTriggered: {
                        if (index !== pille.farbe) pille.faerbe(index)
                        checked = Qt.binding(() => pille.farbe === index)
                    }
                    contentItem: Row {
                        readonly property real einzug: farbeintrag.checkable && farbeintrag.indicator
                                                       ? farbeintrag.indicator.width + farbeintrag.spacing : 0
                        leftPadding: farbeintrag.mirrored ? 0 : einzug
                        rightPadding: farbeintrag.mirrored ? einzug : 0
                        layoutDirection: farbeintrag.mirrored ? Qt.RightToLeft : Qt.LeftToRight
                        spacing: farbeintrag.spacing
                        Item {
                            width: 12
                            height: 12
                            y: (parent.height - height) / 2
                            Rectangle {
                                objectName: "farbpunkt"
                                x: 1
                                y: 1
                                width: 10
                                height: 10
                                radius: 5
                                color: farbeintrag.punktfarbe
                            }
                        }
                        Text {
                            text: farbeintrag.text
                            font: farbeintrag.font
                            color: farbeintrag.palette.windowText
                            y: (parent.height - height) / 2
                        }
                    }
                }
            }
        }
        MenuItem { text: "Danach filtern"; visible: pille.filterbar; height: visible ? implicitHeight : 0; onTriggered: pille.filtere() }
        MenuItem { text: "Entfernen"; onTriggered: pille.entferne() }
        Component.onCompleted: if (!pille.faerbbar) menue.removeMenu(farbmenue)
    }
    Accessible.role: Accessible.StaticText
    Accessible.name: "Schlagwort " + name + (eigenerPunkt ? "" : ", " + farbnamen[farbe])
    Accessible.selected: gewaehlt
}
