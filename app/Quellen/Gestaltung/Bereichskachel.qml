import QtQuick
import Lesewerft

// The small square tile with a symbol in front of the titles of cards and
// sheets, in its area's colours. Decoration: hidden from assistive technology.
Rectangle {
    property int bereich: Bereiche.uebersicht
    property string zeichen
    width: 28
    height: 28
    radius: 7
    color: Bereiche.stand >= 0 ? Bereiche.kachel(bereich) : "transparent"
    Accessible.ignored: true
    Systemzeichen {
        anchors.centerIn: parent
        zeichen: parent.zeichen
        groesse: 14
        gewicht: Font.Medium
        farbe: Bereiche.stand >= 0 ? Bereiche.zeichen(parent.bereich) : "transparent"
    }
}
