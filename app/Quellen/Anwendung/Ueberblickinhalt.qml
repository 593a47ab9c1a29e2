import QtQuick
import QtQuick.Controls
import Lesewerft

// The overview window's content: one scrolling, read-only text of what
// Lesewerft can do, section by section, its shortcuts and the pointer to the
// guided tour. A column at most 560 wide stands centred in the window.
Rectangle {
    id: inhalt
    color: Farbwahl.grund
    implicitWidth: 656
    implicitHeight: 760
    readonly property alias spalte: spalte
    readonly property alias rollfeld: rollfeld
    // The shortcut column: as wide as the longest shortcut text, at least 80.
    readonly property real kuerzelbreite: Ueberblick.kuerzelbreite

    function html(text) {
        return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    }
    function ersteZeile(punkt) {
        let s = "<span style=\"font-weight:" + (Schrift.inhaltStark.weight >= Font.DemiBold ? 600 : 500) + "\">"
                + html(punkt.titel) + "</span>"
        if (punkt.kuerzel.length > 0)
            s += "&nbsp;&nbsp;<span style=\"font-size:" + Schrift.bedienung.pixelSize + "px; font-weight:400; color:"
                 + Farbwahl.stufeLeise + "\">" + html(punkt.kuerzel) + "</span>"
        return s
    }

    ScrollView {
        id: rollfeld
        anchors.fill: parent
        contentWidth: Math.max(availableWidth, 656)
        contentHeight: Math.max(spalte.height + 96, 380)
        ScrollBar.vertical.policy: ScrollBar.AlwaysOn
        ScrollBar.horizontal.policy: ScrollBar.AsNeeded

        Column {
            id: spalte
            x: Math.max(48, (rollfeld.contentWidth - width) / 2)
            y: 48
            width: Math.min(560, Math.max(656, rollfeld.availableWidth) - 96)
            spacing: 0

            Lesetext {
                width: parent.width
                text: Ueberblick.titel
                font: Schrift.seitentitel
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Item { width: 1; height: 12 }
            Lesetext {
                width: parent.width
                text: Ueberblick.einleitung
                font: Schrift.inhalt
                color: Farbwahl.stufeLeise
            }
            Repeater {
                model: Ueberblick.abschnitte
                Column {
                    id: abschnitt
                    required property var modelData
                    width: spalte.width
                    spacing: 0
                    Item { width: 1; height: 32 }
                    Lesetext {
                        width: parent.width
                        text: abschnitt.modelData.titel
                        font: Schrift.titel
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                    Item { width: 1; height: 4 }
                    Lesetext {
                        width: parent.width
                        text: abschnitt.modelData.einleitung
                        font: Schrift.inhalt
                        color: Farbwahl.stufeLeise
                    }
                    Repeater {
                        model: abschnitt.modelData.punkte
                        Column {
                            id: punkt
                            required property var modelData
                            width: abschnitt.width
                            spacing: 4
                            topPadding: 16
                            Accessible.role: Accessible.StaticText
                            Accessible.name: modelData.titel + (modelData.kuerzel.length > 0 ? ", " + modelData.kuerzel : "")
                                             + ". " + modelData.satz
                            Lesetext {
                                width: parent.width
                                textFormat: TextEdit.RichText
                                text: inhalt.ersteZeile(punkt.modelData)
                                font: Schrift.inhaltStark
                                Accessible.ignored: true
                            }
                            Lesetext {
                                width: parent.width
                                text: punkt.modelData.satz
                                font: Schrift.inhalt
                                Accessible.ignored: true
                            }
                        }
                    }
                }
            }
            Item { width: 1; height: 32 }
            Lesetext {
                width: parent.width
                text: "Tastenkürzel"
                font: Schrift.titel
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Repeater {
                model: Ueberblick.kuerzel
                Item {
                    id: kuerzelzeile
                    required property var modelData
                    width: spalte.width
                    height: 8 + Math.max(taste.height, name.height)
                    Accessible.role: Accessible.StaticText
                    Accessible.name: modelData.kuerzel + " " + modelData.titel
                    Lesetext {
                        id: taste
                        objectName: "kuerzel"
                        y: 8 + Math.max(0, name.baselineOffset - baselineOffset)
                        width: inhalt.kuerzelbreite
                        wrapMode: TextEdit.NoWrap
                        text: kuerzelzeile.modelData.kuerzel
                        font: Schrift.bedienung
                        Accessible.ignored: true
                    }
                    Lesetext {
                        id: name
                        objectName: "kuerzeltitel"
                        x: inhalt.kuerzelbreite + 16
                        y: 8 + Math.max(0, taste.baselineOffset - baselineOffset)
                        width: parent.width - x
                        text: kuerzelzeile.modelData.titel
                        font: Schrift.inhalt
                        Accessible.ignored: true
                    }
                }
            }
            Item { width: 1; height: 32 }
            Lesetext {
                width: parent.width
                text: Ueberblick.rundgangSchluss
                font: Schrift.bedienung
                color: Farbwahl.stufeLeise
            }
        }
    }
}
