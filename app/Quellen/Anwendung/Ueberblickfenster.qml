import QtQuick
import QtQuick.Controls
import Lesewerft

// The overview window ("ueberblick"): what Lesewerft can do. One window; the
// help menu shows it and brings it forward.
ApplicationWindow {
    id: fenster
    objectName: "ueberblick"
    width: 656
    height: 760
    minimumWidth: 656
    minimumHeight: 380
    title: Ueberblick.titel
    color: Farbwahl.grund

    Ueberblickinhalt {
        anchors.fill: parent
    }
}
