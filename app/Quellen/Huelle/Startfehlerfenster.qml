import QtQuick
import QtQuick.Controls
import Lesewerft

// The main window of a run whose library did not open: it shows the
// start-failure screen for the rest of the run; closing it ends Lesewerft.
ApplicationWindow {
    id: fenster
    required property Startfehlerstand stand
    width: 1320
    height: 820
    visible: true
    title: "Lesewerft"
    color: Farbwahl.grund

    NichtGeoeffnet {
        anchors.fill: parent
        stand: fenster.stand
    }
    Connections {
        target: fenster.stand
        function onBeenden() { Qt.quit() }
    }
    onClosing: Qt.quit()
}
