import QtQuick
import Lesewerft

// A named symbol, set like text of the given size and weight, in one colour.
Image {
    id: bild
    property string zeichen
    property color farbe: Farbwahl.stufeHaupt
    property real groesse: 14
    property int gewicht: Font.Normal

    readonly property real seite: Math.ceil(groesse * 1.25)
    width: seite
    height: seite
    sourceSize.width: Math.ceil(seite * Screen.devicePixelRatio)
    sourceSize.height: Math.ceil(seite * Screen.devicePixelRatio)
    smooth: true
    cache: true
    Accessible.ignored: true
    source: zeichen.length === 0 ? ""
            : "image://zeichen/" + zeichen + "?farbe=" + encodeURIComponent(farbe.toString())
              + "&groesse=" + groesse + "&gewicht=" + gewicht
}
