import QtQuick

// A group of label/value rows whose labels share one column width. Draws
// nothing of its own.
Column {
    property real etikett: 120
    readonly property bool istKartei: true
    spacing: 0
}
