import QtQuick
import Lesewerft

// The header line of a card: the tile of the card's area, the title as a
// heading and at the end whatever the card wants there. Adds no frame or
// margin of its own.
Item {
    id: kopf
    property int bereich: Bereiche.uebersicht
    property string zeichen
    property string titel
    default property alias rechts: ende.data

    implicitWidth: kachel.width + 12 + titeltext.implicitWidth + 8 + ende.childrenRect.width
    implicitHeight: Math.max(kachel.height, titeltext.implicitHeight, ende.childrenRect.height)

    Bereichskachel {
        id: kachel
        objectName: "kartenkopfKachel"
        bereich: kopf.bereich
        zeichen: kopf.zeichen
        anchors.verticalCenter: parent.verticalCenter
    }
    Text {
        id: titeltext
        objectName: "kartenkopfTitel"
        x: kachel.width + 12
        width: Math.min(implicitWidth, kopf.width - x - 8 - ende.childrenRect.width)
        anchors.verticalCenter: parent.verticalCenter
        text: kopf.titel
        font: Schrift.kartentitel
        color: Farbwahl.stufeHaupt
        elide: Text.ElideRight
        maximumLineCount: 1
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    Item {
        id: ende
        objectName: "kartenkopfRechts"
        width: childrenRect.width
        height: childrenRect.height
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
    }
}
