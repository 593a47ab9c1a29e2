import QtQuick
import Lesewerft

// The start-failure screen: why the library did not open and the ways out
// that fit, in one centred column.
Rectangle {
    id: schirm
    required property Startfehlerstand stand
    // The row of buttons, for the keyboard paths and the tests.
    readonly property alias knopfreihe: reihe

    color: Farbwahl.grund
    // The offers are looked for once, when the screen comes up.
    Component.onCompleted: stand.berechneAngebote()
    implicitWidth: 1320
    implicitHeight: 820

    Column {
        id: stapel
        anchors.centerIn: parent
        width: Math.max(0, schirm.width - 96)
        spacing: 16

        Systemzeichen {
            id: symbol
            anchors.horizontalCenter: parent.horizontalCenter
            zeichen: schirm.stand.symbol
            farbe: Farbwahl.akzent
            // The title's size at the large symbol scale.
            groesse: Math.round(Schrift.seitentitel.pixelSize * 1.3)
            Accessible.ignored: true
        }
        Text {
            id: titel
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: schirm.stand.titel
            font: Schrift.seitentitel
            color: Farbwahl.schriftfarbe
            wrapMode: Text.WordWrap
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Text {
            id: zeile
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, 720)
            horizontalAlignment: Text.AlignHCenter
            text: schirm.stand.zeile
            font: Schrift.inhalt
            color: Farbwahl.stufeLeise
            wrapMode: Text.WordWrap
            visible: text.length > 0
        }
        Item {
            // 8 more points above the buttons.
            width: 1
            visible: reihe.children.length > 1
            height: 8 + reihe.height
            anchors.horizontalCenter: parent.horizontalCenter
            Row {
                id: reihe
                y: 8
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8
                Repeater {
                    id: knoepfe
                    model: schirm.stand.knoepfe
                    Knopf {
                        required property var modelData
                        required property int index
                        text: modelData.titel
                        stufe: modelData.stufe
                        groesse: "large"
                        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                        onClicked: schirm.stand.waehle(index)
                        KeyNavigation.right: knoepfe.count > index + 1 ? knoepfe.itemAt(index + 1) : null
                        KeyNavigation.left: index > 0 ? knoepfe.itemAt(index - 1) : null
                    }
                    onItemAdded: (i, knopf) => { if (i === 0) knopf.forceActiveFocus() }
                }
            }
        }
    }

    Ordnerwahl { id: ordnerwahl }
    Connections {
        target: schirm.stand
        function onOrdnerGefragt(knopf, nachricht) {
            ordnerwahl.waehle(knopf, nachricht, (ordner) => schirm.stand.zurueckholen(ordner.toString()))
        }
    }
}
