import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Lesewerft

// The content of the font and theme pop-over: the writing font's family and
// size, the colour theme and the accent. It keeps nothing of its own: every
// choice is stored at once and what it shows is read from the settings.
Rectangle {
    id: inhalt
    readonly property int stand: SchriftUndThemaWahl.stand
    readonly property string schrift: stand >= 0 ? SchriftUndThemaWahl.gesetzteSchrift() : ""
    readonly property int groesse: stand >= 0 ? SchriftUndThemaWahl.groesse() : 17
    readonly property string thema: stand >= 0 ? SchriftUndThemaWahl.thema() : ""
    readonly property string akzent: stand >= 0 ? SchriftUndThemaWahl.akzent() : ""
    readonly property alias regler: regler

    width: 420
    implicitWidth: 420
    implicitHeight: spalte.implicitHeight + 32
    color: Farbwahl.karte

    component Abschnitt: Column {
        property string titel
        width: spalte.width
        spacing: 8
        Text {
            text: parent.titel
            font: Schrift.etikett
            color: Farbwahl.stufeLeise
        }
    }

    // A theme's picture: side bar, ground, and a sheet of paper with lines.
    component Miniatur: Item {
        property var farben: []
        Rectangle { anchors.fill: parent; color: farben.length === 5 ? farben[0] : "transparent" }
        Rectangle { width: 12; height: parent.height; color: farben.length === 5 ? farben[1] : "transparent" }
        Rectangle {
            x: 18; y: 8
            width: parent.width - 24
            height: parent.height - 8
            color: farben.length === 5 ? farben[2] : "transparent"
            border.width: 1
            border.color: farben.length === 5 ? farben[3] : "transparent"
            Column {
                x: 5; y: 6
                spacing: 4
                Repeater {
                    model: 3
                    Rectangle {
                        required property int index
                        width: (parent.parent.width - 10) * (index === 2 ? 0.6 : 1)
                        height: 2
                        color: farben.length === 5 ? farben[4] : "transparent"
                    }
                }
            }
        }
    }

    Column {
        id: spalte
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 16

        Abschnitt {
            titel: "Schrift"
            Grid {
                id: kacheln
                columns: 2
                columnSpacing: 8
                rowSpacing: 8
                width: parent.width
                Repeater {
                    model: inhalt.stand >= 0 ? SchriftUndThemaWahl.familien() : []
                    T.AbstractButton {
                        id: kachel
                        required property string modelData
                        readonly property bool gewaehlt: modelData === inhalt.schrift
                        objectName: "kachel " + modelData
                        width: (kacheln.width - 8) / 2
                        height: 40
                        hoverEnabled: true
                        Accessible.name: modelData
                        Accessible.selected: gewaehlt
                        onClicked: SchriftUndThemaWahl.setzeSchrift(modelData)
                        background: Rectangle {
                            radius: 8
                            color: kachel.gewaehlt ? Farbwahl.toenung : Farbwahl.karte
                            border.width: kachel.gewaehlt ? 2 : 1
                            border.color: kachel.gewaehlt ? Farbwahl.akzent : Farbwahl.linie
                        }
                        contentItem: Row {
                            leftPadding: 10
                            spacing: 8
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: "Aa"
                                font.family: SchriftUndThemaWahl.schriftfamilie(kachel.modelData)
                                font.pixelSize: 17
                                color: Farbwahl.stufeHaupt
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: SchriftUndThemaWahl.kurzname(kachel.modelData)
                                font: Schrift.bedienung
                                color: kachel.gewaehlt ? Farbwahl.stufeHaupt : Farbwahl.stufeLeise
                                elide: Text.ElideRight
                                width: kachel.width - 60
                            }
                        }
                    }
                }
            }
        }

        Abschnitt {
            titel: "Größe"
            Row {
                width: parent.width
                spacing: 12
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Größe"
                    font: Schrift.bedienung
                    color: Farbwahl.stufeHaupt
                }
                Slider {
                    id: regler
                    objectName: "regler"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 120
                    from: 14
                    to: 24
                    stepSize: 1
                    snapMode: Slider.SnapAlways
                    value: inhalt.groesse
                    Accessible.name: "Größe"
                    onMoved: SchriftUndThemaWahl.setzeGroesse(Math.round(value))
                    background: Rectangle {
                        x: regler.leftPadding
                        y: regler.topPadding + regler.availableHeight / 2 - height / 2
                        width: regler.availableWidth
                        height: 4
                        radius: 2
                        color: Farbwahl.linie
                        Rectangle {
                            width: regler.visualPosition * parent.width
                            height: parent.height
                            radius: 2
                            color: Farbwahl.akzent
                        }
                    }
                    handle: Rectangle {
                        x: regler.leftPadding + regler.visualPosition * (regler.availableWidth - width)
                        y: regler.topPadding + regler.availableHeight / 2 - height / 2
                        width: 20
                        height: 20
                        radius: 10
                        color: Farbwahl.karte
                        border.width: 1
                        border.color: Farbwahl.linieKraeftig
                    }
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: Math.round(regler.value) + " pt"
                    font: Schrift.bedienung
                    color: Farbwahl.stufeLeise
                }
            }
        }

        Abschnitt {
            titel: "Thema"
            Row {
                id: themen
                width: parent.width
                spacing: 8
                Repeater {
                    model: SchriftUndThemaWahl.themen()
                    T.AbstractButton {
                        id: themaKnopf
                        required property var modelData
                        readonly property bool gewaehlt: modelData.wert === inhalt.thema
                        objectName: "thema " + modelData.wert
                        width: Math.floor((themen.width - 32) / 5)
                        height: bild.height + 4 + titel.height
                        Accessible.name: "Thema " + modelData.titel
                        Accessible.selected: gewaehlt
                        onClicked: SchriftUndThemaWahl.setzeThema(modelData.wert)
                        Rectangle {
                            id: bild
                            width: parent.width
                            height: 48
                            radius: 12
                            clip: true
                            color: Farbwahl.farbeVon(0)
                            border.width: themaKnopf.gewaehlt ? 2 : 1
                            border.color: themaKnopf.gewaehlt ? Farbwahl.akzent : Farbwahl.linie
                            Item {
                                anchors.fill: parent
                                anchors.margins: parent.border.width
                                clip: true
                                Miniatur {
                                    width: parent.width
                                    height: parent.height
                                    farben: SchriftUndThemaWahl.muster(themaKnopf.modelData.wert === "automatisch"
                                                                       ? "hell" : themaKnopf.modelData.wert)
                                }
                                // The automatic theme: light on the left half, dark on the right.
                                Item {
                                    visible: themaKnopf.modelData.wert === "automatisch"
                                    x: parent.width / 2
                                    width: parent.width / 2
                                    height: parent.height
                                    clip: true
                                    Miniatur {
                                        x: -parent.x
                                        width: parent.parent.width
                                        height: parent.height
                                        farben: SchriftUndThemaWahl.muster("daemmerung")
                                    }
                                }
                            }
                        }
                        Text {
                            id: titel
                            y: bild.height + 4
                            width: parent.width
                            height: 2 * Math.ceil(Schrift.klein.pixelSize * 1.25)
                            text: themaKnopf.modelData.titel
                            font: Schrift.klein
                            color: themaKnopf.gewaehlt ? Farbwahl.stufeHaupt : Farbwahl.stufeLeise
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.WordWrap
                            maximumLineCount: 2
                        }
                    }
                }
            }
        }

        Abschnitt {
            titel: "Akzent"
            Row {
                spacing: 8
                Repeater {
                    model: SchriftUndThemaWahl.akzente()
                    T.AbstractButton {
                        id: farbe
                        required property var modelData
                        readonly property bool gewaehlt: modelData.wert === inhalt.akzent
                        readonly property color ton: inhalt.stand >= 0 ? SchriftUndThemaWahl.akzentfarbe(modelData.wert) : "black"
                        objectName: "akzent " + modelData.wert
                        width: 36
                        height: 36
                        hoverEnabled: true
                        ToolTip.visible: hovered
                        ToolTip.delay: 600
                        ToolTip.text: modelData.titel
                        Accessible.name: modelData.titel
                        Accessible.selected: gewaehlt
                        onClicked: SchriftUndThemaWahl.setzeAkzent(modelData.wert)
                        Rectangle {
                            x: 4
                            y: 4
                            width: 28
                            height: 28
                            radius: 7
                            color: farbe.ton
                        }
                        Rectangle {
                            anchors.fill: parent
                            radius: 8
                            color: "transparent"
                            border.width: 2
                            border.color: farbe.gewaehlt ? farbe.ton : "transparent"
                        }
                    }
                }
            }
        }
    }
}
