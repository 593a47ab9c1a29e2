import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Lesewerft

// A section of a navigator: a small header and the rows below it. With
// `zu` set to true or false the header is a button that folds the rows
// away and back (the caller keeps the state and hears `umgeschaltet`).
Column {
    id: abschnitt
    property string titel
    // undefined: the section cannot be folded; true: folded.
    property var zu: undefined
    default property alias zeilen: fach.data
    readonly property bool klappbar: zu === true || zu === false
    readonly property bool zugeklappt: zu === true
    signal umgeschaltet(bool zu)
    spacing: 0
    Accessible.role: Accessible.Grouping
    Accessible.name: titel

    Item {
        id: kopfplatz
        width: abschnitt.width
        height: (abschnitt.klappbar ? knopf.height : schlichterKopf.implicitHeight) + 8
        Text {
            id: schlichterKopf
            objectName: "wegabschnittEtikett"
            visible: !abschnitt.klappbar
            x: 8
            width: parent.width - 16
            text: abschnitt.titel
            font: Schrift.etikett
            color: Farbwahl.stufeLeise
            elide: Text.ElideRight
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        T.AbstractButton {
            id: knopf
            objectName: "wegabschnittKnopf"
            visible: abschnitt.klappbar
            x: 8
            width: parent.width - 16
            height: Math.max(etikett.implicitHeight, pfeil.height)
            hoverEnabled: true
            padding: 0
            onClicked: {
                abschnitt.zu = !abschnitt.zugeklappt
                abschnitt.umgeschaltet(abschnitt.zu)
            }
            readonly property string tipp: abschnitt.zugeklappt ? "Aufklappen" : "Zuklappen"
            ToolTip.visible: hovered
            ToolTip.text: tipp
            ToolTip.delay: 600
            Accessible.role: Accessible.Heading
            Accessible.name: abschnitt.titel
            Accessible.description: abschnitt.zugeklappt ? "Klappt auf" : "Klappt zu"
            contentItem: Item {
                Text {
                    id: etikett
                    width: parent.width - pfeil.width - 8
                    text: abschnitt.titel
                    font: Schrift.etikett
                    color: Farbwahl.stufeLeise
                    elide: Text.ElideRight
                }
                Systemzeichen {
                    id: pfeil
                    objectName: "wegabschnittPfeil"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    zeichen: abschnitt.zugeklappt ? "chevron.right" : "chevron.down"
                    groesse: Schrift.klein.pixelSize
                    farbe: Farbwahl.stufeLeise
                    opacity: knopf.hovered || abschnitt.zugeklappt ? 1 : 0
                }
            }
        }
    }
    Column {
        id: fach
        objectName: "wegabschnittZeilen"
        width: abschnitt.width
        visible: !abschnitt.zugeklappt
        height: visible ? implicitHeight : 0
    }
}
