import QtQuick
import Lesewerft

// A filter row of independent check boxes over a set of values: each box is
// on when its value is chosen; ticking adds it, unticking removes it, and
// the whole set goes back through `gewaehlt` after each change. Choices are
// {wert, titel}; `punkte` maps a value to the colour of its dot.
Karteizeile {
    id: zeile
    property var auswahl: []
    property var wahl: []
    property var punkte: ({})
    signal gewaehlt(var auswahl)

    function schalte(wert, an) {
        const neu = zeile.auswahl.filter(w => w !== wert)
        if (an) neu.push(wert)
        zeile.gewaehlt(neu)
    }

    Item {
        implicitHeight: fluss.height + 16
        Accessible.role: Accessible.Grouping
        Accessible.name: zeile.titel
        Fliesszeilen {
            id: fluss
            y: 8
            width: parent.width
            abstand: 16
            Repeater {
                model: zeile.wahl
                delegate: Haken {
                    required property var modelData
                    required property int index
                    objectName: "haken-" + modelData.titel
                    kurz: true
                    checked: zeile.auswahl.indexOf(modelData.wert) >= 0
                    text: modelData.titel
                    leftPadding: indicator.width + spacing + (punkt.visible ? punkt.width + 4 : 0)
                    onToggled: zeile.schalte(modelData.wert, checked)
                    Systemzeichen {
                        id: punkt
                        visible: zeile.punkte[parent.modelData.wert] !== undefined
                        x: parent.indicator.width + parent.spacing
                        anchors.verticalCenter: parent.verticalCenter
                        zeichen: "circlebadge.fill"
                        groesse: 8
                        farbe: visible ? zeile.punkte[parent.modelData.wert] : "transparent"
                    }
                }
            }
        }
    }
}
