import QtQuick
import QtQuick.Controls
import Lesewerft

MenuSeparator {
    topPadding: 4
    bottomPadding: 4
    contentItem: Rectangle {
        implicitHeight: 1
        color: Farbwahl.linie
    }
}
