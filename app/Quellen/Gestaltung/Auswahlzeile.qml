import QtQuick
import Lesewerft

// The background of a list row that shows its selection in the theme's
// colours. Rows above and below a continuing selection square their corners
// with `oben` and `unten`.
Item {
    property bool gewaehlt: false
    property color grund: Farbwahl.toenung
    property real rundung: 8
    property real rand: 8
    property bool oben: false
    property bool unten: false
    Rundform {
        anchors.fill: parent
        anchors.leftMargin: parent.rand
        anchors.rightMargin: parent.rand
        fuellung: parent.grund
        rand: Farbwahl.auswahlrand
        randbreite: 1.5
        radiusOben: parent.oben ? 0 : parent.rundung
        radiusUnten: parent.unten ? 0 : parent.rundung
        opacity: parent.gewaehlt ? 1 : 0
    }
}
