import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Lesewerft

// The row at the foot of the navigator column that opens the feedback sheet
// with a fresh draft for the window's current place.
T.Button {
    id: zeile
    property var arbeitsplatz: null
    property var stand: null

    implicitWidth: 240
    implicitHeight: 36
    leftPadding: 16
    rightPadding: 16
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    ToolTip.visible: hovered
    ToolTip.delay: 600
    ToolTip.text: "Wunsch, Fehler oder Feedback ans Lesewerft-Team"
    Accessible.name: "Feedback geben"
    onClicked: if (stand) Feedback.oeffne(stand)

    background: Rectangle {
        color: Farbwahl.seitenleiste
        Rectangle { width: parent.width; height: 1; color: Farbwahl.linie }
    }
    contentItem: Row {
        spacing: 8
        Systemzeichen {
            anchors.verticalCenter: parent.verticalCenter
            zeichen: "bubble.left"
            farbe: Farbwahl.akzent
            groesse: Schrift.bedienung.pixelSize
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "Feedback geben"
            font: Schrift.bedienung
            color: Farbwahl.stufeLeise
        }
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
