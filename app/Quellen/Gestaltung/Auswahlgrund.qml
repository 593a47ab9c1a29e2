import QtQuick
import Lesewerft

// The selection ground behind content outside lists; it reaches
// `ueberstand` beyond the content on the left and the right.
Item {
    property bool gewaehlt: false
    property real ueberstand: 0
    Rundform {
        x: -parent.ueberstand
        width: parent.width + 2 * parent.ueberstand
        height: parent.height
        fuellung: Farbwahl.toenung
        rand: Farbwahl.auswahlrand
        randbreite: 1.5
        radiusOben: 6
        radiusUnten: 6
        opacity: parent.gewaehlt ? 1 : 0
    }
}
