import QtQuick
import Lesewerft

// The round mark of the choice list and the row chooser.
Systemzeichen {
    property bool gewaehlt: false
    property real schwebe: 0
    zeichen: gewaehlt ? "circle.inset.filled" : "circle"
    farbe: gewaehlt ? Farbwahl.akzent
         : Qt.tint(Farbwahl.stufeBlass, Qt.rgba(Farbwahl.stufeLeise.r, Farbwahl.stufeLeise.g,
                                               Farbwahl.stufeLeise.b, schwebe))
}
