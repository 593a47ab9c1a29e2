import QtQuick
import Lesewerft

// A filter row with a three-way tab bar: "Alle" (no restriction), yes or
// no. `zustand` is undefined, true or false; `gewaehlt` brings the choice.
Karteizeile {
    id: zeile
    property var zustand: undefined
    property string ja: "Mit"
    property string nein: "Ohne"
    // The order of the two answers; the sheet card's "Art" puts no first.
    property bool neinZuerst: false
    signal gewaehlt(var wert)

    readonly property string schluessel: zustand === true ? "ja" : zustand === false ? "nein" : "alle"

    Item {
        implicitHeight: leiste.height + 16
        implicitWidth: leiste.implicitWidth
        Reiterleiste {
            id: leiste
            objectName: "zweiseitig-" + zeile.titel
            y: 8
            kompakt: true
            name: zeile.titel
            hoehe: 28
            wahl: zeile.schluessel
            reiter: zeile.neinZuerst
                ? [{wert: "alle", titel: "Alle"}, {wert: "nein", titel: zeile.nein}, {wert: "ja", titel: zeile.ja}]
                : [{wert: "alle", titel: "Alle"}, {wert: "ja", titel: zeile.ja}, {wert: "nein", titel: zeile.nein}]
            onGewaehlt: (w) => zeile.gewaehlt(w === "ja" ? true : w === "nein" ? false : undefined)
        }
    }
}
