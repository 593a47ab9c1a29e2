import QtQuick
import Lesewerft

// All own pictograms at several sizes, in the main text level and in the
// accent, beside a system symbol, and a row of goal marks: for checking the
// drawings.
Column {
    id: probe
    property var groessen: [13, 17, 22]
    spacing: 0

    Text {
        leftPadding: 32
        topPadding: 16
        text: "Probe: Zeichen"
        font: Schrift.titel
        color: Farbwahl.stufeHaupt
    }
    Column {
        padding: 32
        spacing: 16
        Repeater {
            model: ["materialblatt", "abgabe", "verlauf"]
            delegate: Row {
                id: zeile
                required property string modelData
                spacing: 24
                Zeichenbild {
                    id: muster
                    visible: false
                    zeichen: zeile.modelData
                }
                Text {
                    width: 110
                    anchors.verticalCenter: parent.verticalCenter
                    text: muster.beschriftung
                    font: Schrift.bedienung
                    color: Farbwahl.stufeHaupt
                }
                Repeater {
                    model: probe.groessen
                    delegate: Zeichenbild {
                        required property real modelData
                        anchors.verticalCenter: parent.verticalCenter
                        zeichen: zeile.modelData
                        groesse: modelData
                        farbe: Farbwahl.stufeHaupt
                        Accessible.role: Accessible.Graphic
                        Accessible.name: beschriftung
                    }
                }
                Repeater {
                    model: probe.groessen
                    delegate: Zeichenbild {
                        required property real modelData
                        anchors.verticalCenter: parent.verticalCenter
                        zeichen: zeile.modelData
                        groesse: modelData
                        farbe: Farbwahl.akzent
                        Accessible.role: Accessible.Graphic
                        Accessible.name: beschriftung
                    }
                }
                Repeater {
                    model: probe.groessen
                    delegate: Systemzeichen {
                        required property real modelData
                        anchors.verticalCenter: parent.verticalCenter
                        zeichen: "doc.text"
                        groesse: modelData
                        farbe: Farbwahl.stufeHaupt
                    }
                }
            }
        }
        Row {
            spacing: 24
            Text {
                width: 110
                anchors.verticalCenter: parent.verticalCenter
                text: "Anteil"
                font: Schrift.bedienung
                color: Farbwahl.stufeHaupt
            }
            Repeater {
                model: [0, 80, 250, 640, 1000, 1400]
                delegate: Anteil {
                    required property int modelData
                    anchors.verticalCenter: parent.verticalCenter
                    groesse: 12
                    anteil: modelData / 1000
                    zustand: modelData > 999 ? "imZiel" : "unterwegs"
                    Accessible.role: Accessible.Graphic
                    Accessible.name: gesprochen
                }
            }
        }
    }
}
