import QtQuick
import QtQuick.Templates as T
import Lesewerft

// Short alternatives side by side that wrap onto further lines; an optional
// choice: clicking the chosen alternative clears it (`undefined`), unless
// `pflicht` holds a value that can never be cleared.
Fliesszeilen {
    id: wahlen
    property string titel
    property var wahl: undefined
    // Pairs {wert, titel}.
    property var werte: []
    property bool ohneAntwort: true
    property bool pflicht: false
    property var darueber: undefined

    signal waehlt(var wert)

    abstand: 16
    Accessible.role: Accessible.Grouping
    Accessible.name: titel
    Accessible.description: wahl === undefined && ohneAntwort ? "Keine Antwort" : ""

    Repeater {
        model: wahlen.werte
        delegate: T.AbstractButton {
            id: knopf
            required property var modelData
            required property int index
            readonly property bool gewaehlt: wahlen.wahl !== undefined && wahlen.wahl === modelData.wert
            property real schwebe: wahlen.darueber === modelData.wert ? 1 : 0
            Behavior on schwebe {
                enabled: !Farbwahl.ruhig
                NumberAnimation { duration: 120; easing.type: Easing.OutQuad }
            }
            hoverEnabled: true
            focusPolicy: Qt.StrongFocus
            font: Schrift.bedienung
            padding: 0
            implicitWidth: marke.width + 8 + titel.implicitWidth
            implicitHeight: Math.max(24, titel.implicitHeight)
            onHoveredChanged: {
                if (hovered) wahlen.darueber = modelData.wert
                else if (wahlen.darueber === modelData.wert) wahlen.darueber = undefined
            }
            onClicked: {
                const neu = gewaehlt ? undefined : modelData.wert
                if (neu === undefined && wahlen.pflicht) return
                wahlen.wahl = neu
                wahlen.waehlt(neu)
            }
            Keys.onLeftPressed: if (index > 0) nextItemInFocusChain(false).forceActiveFocus(Qt.TabFocusReason)
            Keys.onRightPressed: if (index < wahlen.werte.length - 1) nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
            contentItem: Item {
                Wahlmarke {
                    id: marke
                    gewaehlt: knopf.gewaehlt
                    schwebe: knopf.schwebe
                    groesse: knopf.font.pixelSize
                    y: (parent.height - height) / 2
                }
                Text {
                    id: titel
                    x: marke.width + 8
                    width: parent.width - x
                    y: (parent.height - height) / 2
                    text: knopf.modelData.titel
                    font: knopf.font
                    color: Farbwahl.schriftfarbe
                    elide: Text.ElideRight
                }
            }
            background: Item { Fokusring { ziel: parent; rundung: 4; an: knopf.visualFocus } }
            Accessible.role: Accessible.RadioButton
            Accessible.name: modelData.titel
            Accessible.checkable: true
            Accessible.checked: gewaehlt
        }
    }
}
