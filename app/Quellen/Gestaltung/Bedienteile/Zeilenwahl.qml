import QtQuick
import QtQuick.Templates as T
import Lesewerft

// Short alternatives side by side that wrap onto further lines; an optional
// choice: clicking the chosen alternative clears it (`undefined`), unless
// `pflicht` holds a value that can never be cleared. For assistive
// technologies the chooser is a radio group whose last option, "Keine
// Antwort", stands for no choice (with `ohneAntwort` and without `pflicht`).
Fliesszeilen {
    id: wahlen
    property string titel
    property var wahl: undefined
    // Pairs {wert, titel}.
    property var werte: []
    property bool ohneAntwort: true
    property bool pflicht: false
    property var darueber: undefined
    readonly property bool mitKeinerAntwort: ohneAntwort && !pflicht

    signal waehlt(var wert)

    abstand: 16
    Accessible.role: Accessible.Grouping
    Accessible.name: titel

    Repeater {
        model: wahlen.werte
        // A radio button to assistive technologies, with the choice as its
        // checked state; its own toggling is never kept.
        delegate: T.RadioButton {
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
            autoExclusive: false
            checked: gewaehlt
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
                if (!(neu === undefined && wahlen.pflicht)) {
                    wahlen.wahl = neu
                    wahlen.waehlt(neu)
                }
                checked = Qt.binding(() => knopf.gewaehlt)
            }
            Keys.onLeftPressed: if (index > 0) nextItemInFocusChain(false).forceActiveFocus(Qt.TabFocusReason)
            Keys.onRightPressed: {
                if (index < wahlen.werte.length - 1) nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
                else if (wahlen.mitKeinerAntwort) keineAntwort.forceActiveFocus(Qt.TabFocusReason)
            }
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
    // A place that the flow layout leaves out: a repeater with nothing to
    // repeat. The option "Keine Antwort" lives there, so that it takes no
    // room among the drawn alternatives.
    Repeater { id: ohnePlatz; model: 0 }

    // The option "Keine Antwort" of the radio group: read by assistive
    // technologies after the alternatives and reached by keyboard after the
    // last of them, but never drawn as an item of its own and never hit by
    // the pointer (it lies over the whole chooser, which is also where the
    // ring goes while it has keyboard focus). Taking it clears the choice.
    Item {
        id: keineAntwort
        objectName: "keineAntwort"
        parent: ohnePlatz
        visible: wahlen.mitKeinerAntwort
        enabled: wahlen.mitKeinerAntwort
        width: wahlen.width
        height: wahlen.height
        activeFocusOnTab: true
        readonly property bool gewaehlt: wahlen.wahl === undefined
        function nimm() {
            if (wahlen.wahl === undefined) return
            wahlen.wahl = undefined
            wahlen.waehlt(undefined)
        }
        Keys.onSpacePressed: nimm()
        Keys.onLeftPressed: {
            const vorige = nextItemInFocusChain(false)
            if (vorige) vorige.forceActiveFocus(Qt.BacktabFocusReason)
        }
        Fokusring { ziel: wahlen; rundung: 4; an: keineAntwort.activeFocus }
        Accessible.role: Accessible.RadioButton
        Accessible.name: "Keine Antwort"
        Accessible.checkable: true
        Accessible.checked: gewaehlt
        Accessible.focusable: true
        Accessible.focused: activeFocus
        Accessible.onPressAction: nimm()
        Accessible.onToggleAction: nimm()
    }
}
