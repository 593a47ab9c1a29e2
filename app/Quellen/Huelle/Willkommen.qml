import QtQuick
import QtQuick.Controls
import Lesewerft

// The welcome screen of a library without projects: a short introduction and
// two ways to start, learning with the sample project or starting empty.
Item {
    id: willkommen
    signal mitBeispiel()
    signal leerBeginnen()
    readonly property alias spalte: stapel
    readonly property alias beispielKnopf: beispiel
    readonly property alias leerKnopf: leer

    implicitWidth: 1100
    implicitHeight: 700
    Accessible.role: Accessible.Grouping
    Accessible.name: "Willkommen"

    Column {
        id: stapel
        anchors.centerIn: parent
        width: Math.max(0, Math.min(520, willkommen.width - 96))
        spacing: 0

        Illustration {
            motiv: "buch"
            groesse: 96
            buendig: true
            ziehen: true
            Accessible.ignored: true
        }
        Text {
            id: titel
            width: parent.width
            text: "Willkommen bei Lesewerft"
            font: Schrift.seitentitel
            color: Farbwahl.schriftfarbe
            wrapMode: Text.WordWrap
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Item { width: 1; height: 16 }
        Text {
            id: einleitung
            width: parent.width
            text: "Recherchieren, lesen, schreiben und abgeben: Lesewerft begleitet deine Arbeit in der Pflegewissenschaft."
            font: Schrift.inhalt
            color: Farbwahl.stufeLeise
            wrapMode: Text.WordWrap
        }
        Item { width: 1; height: 48 }
        Row {
            id: reihe
            spacing: 8
            Knopf {
                id: beispiel
                text: "Mit Beispiel kennenlernen"
                stufe: "haupt"
                groesse: "large"
                anchors.verticalCenter: parent.verticalCenter
                focus: true
                ToolTip.visible: hovered
                ToolTip.delay: 800
                ToolTip.text: "Legt eine Beispielarbeit an und zeigt dir daran in zwei Minuten, wie alles geht"
                onClicked: willkommen.mitBeispiel()
                KeyNavigation.right: leer
                KeyNavigation.tab: leer
            }
            Knopf {
                id: leer
                text: "Leer beginnen"
                stufe: "neben"
                groesse: "large"
                anchors.verticalCenter: parent.verticalCenter
                ToolTip.visible: hovered
                ToolTip.delay: 800
                ToolTip.text: "Ein neues Projekt anlegen: Name, Art und Zitierstil"
                onClicked: willkommen.leerBeginnen()
                KeyNavigation.left: beispiel
                KeyNavigation.backtab: beispiel
            }
        }
        Item { width: 1; height: 16 }
        Text {
            id: hinweis
            width: parent.width
            text: "Das Beispiel ist eine Bachelorarbeit zur Sturzprophylaxe mit echten Quellen, Zitaten, einer Leinwand und ersten Kapiteln. Ein kurzer Rundgang führt dich hindurch, danach legst du deine eigene Arbeit an. Das Beispiel kannst du jederzeit löschen."
            font: Schrift.bedienung
            color: Farbwahl.stufeLeise
            wrapMode: Text.WordWrap
        }
    }
}
