import QtQuick
import Lesewerft
import QtQuick.Controls

// Until the work areas exist, the main window says so and shows the design
// system's gallery.
ApplicationWindow {
    id: fenster
    width: 1320
    height: 860
    visible: true
    title: "Lesewerft"
    color: Farbwahl.grund

    header: Rectangle {
        height: 56
        color: Farbwahl.seitenleiste
        Text {
            anchors.verticalCenter: parent.verticalCenter
            x: 24
            text: "Die Arbeitsbereiche von Lesewerft werden gerade gebaut; bis dahin zeigt dieses Fenster die Gestaltungsbausteine."
            font: Schrift.titel
            color: Farbwahl.stufeHaupt
        }
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Farbwahl.linie }
    }

    ScrollView {
        anchors.fill: parent
        contentWidth: availableWidth
        Loader {
            width: parent.width
            sourceComponent: Probehaken.zeichenprobe ? probeSeite : galerieSeite
        }
    }
    Component { id: probeSeite; Zeichenprobe { } }
    Component { id: galerieSeite; Galerie { width: fenster.width } }
}
