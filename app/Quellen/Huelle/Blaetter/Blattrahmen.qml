import QtQuick
import QtQuick.Templates as T
import Lesewerft

// The frame of every modal sheet: the operating font, 24 points of margin,
// a fixed width, the card ground, the theme's text colour and the accent as
// tint. What lies inside is laid out by the sheet itself.
T.Pane {
    id: rahmen
    property real breite: 480

    width: breite
    implicitWidth: breite
    implicitHeight: contentHeight + topPadding + bottomPadding
    contentWidth: breite - leftPadding - rightPadding
    padding: 24
    font: Schrift.bedienung
    palette.windowText: Farbwahl.schriftfarbe
    palette.text: Farbwahl.schriftfarbe
    palette.highlight: Farbwahl.akzent
    background: Rectangle { color: Farbwahl.karte }
}
