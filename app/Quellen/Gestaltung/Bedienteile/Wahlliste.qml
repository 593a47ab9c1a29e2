import QtQuick
import QtQuick.Templates as T
import Lesewerft

// Alternatives one below the other, each with a round mark; exactly one is
// chosen. `zeile` builds a row's content; it receives `wert`.
Column {
    id: liste
    property string titel
    property var wahl
    property var werte: []
    property var aus: function(wert) { return false }
    property Component zeile
    property var darueber: undefined

    signal waehlt(var wert)

    spacing: 0
    Accessible.role: Accessible.List
    Accessible.name: titel

    Repeater {
        model: liste.werte
        delegate: T.AbstractButton {
            id: reihe
            required property var modelData
            required property int index
            readonly property bool gewaehlt: liste.wahl === modelData
            property real schwebe: liste.darueber === modelData && enabled ? 1 : 0
            Behavior on schwebe {
                enabled: !Farbwahl.ruhig
                NumberAnimation { duration: 120; easing.type: Easing.OutQuad }
            }
            width: liste.width
            enabled: !liste.aus(modelData)
            opacity: enabled ? 1 : 0.5
            hoverEnabled: true
            focusPolicy: Qt.StrongFocus
            topPadding: 4
            bottomPadding: 4
            font: Schrift.bedienung
            implicitHeight: Math.max(28, inhalt.implicitHeight + 8)
            implicitWidth: marke.width + 8 + inhalt.implicitWidth
            onHoveredChanged: {
                if (hovered) liste.darueber = modelData
                else if (liste.darueber === modelData) liste.darueber = undefined
            }
            onClicked: { liste.wahl = modelData; liste.waehlt(modelData) }
            Keys.onUpPressed: if (index > 0) nextItemInFocusChain(false).forceActiveFocus(Qt.TabFocusReason)
            Keys.onDownPressed: if (index < liste.werte.length - 1) nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
            contentItem: Item {
                Wahlmarke {
                    id: marke
                    gewaehlt: reihe.gewaehlt
                    schwebe: reihe.schwebe
                    groesse: reihe.font.pixelSize
                    y: (parent.height - height) / 2
                }
                Loader {
                    id: inhalt
                    x: marke.width + 8
                    width: parent.width - x
                    y: (parent.height - height) / 2
                    sourceComponent: liste.zeile
                    property var wert: reihe.modelData
                }
            }
            background: Item { Fokusring { ziel: parent; rundung: 4; an: reihe.visualFocus } }
            Accessible.role: Accessible.RadioButton
            Accessible.checkable: true
            Accessible.checked: gewaehlt
        }
    }
}
