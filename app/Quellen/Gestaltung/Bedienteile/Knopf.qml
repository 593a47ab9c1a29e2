import QtQuick
import QtQuick.Templates as T
import Lesewerft

// A push button in one of the three levels of the button style: "haupt" (the
// filled accent button), "neben" (card ground with a strong outline) and
// "text" (accent text with a tint only under the pointer or while pressed).
T.Button {
    id: knopf
    property string stufe: "haupt"
    // "mini", "small", "regular", "large" or "extraLarge"
    property string groesse: "regular"
    property string zeichen: ""

    readonly property bool istText: stufe === "text"
    readonly property real hoehe: istText ? 24
        : (groesse === "mini" || groesse === "small") ? 30
        : (groesse === "large" || groesse === "extraLarge") ? 40 : 36
    readonly property real seite: istText ? 0
        : (groesse === "mini" || groesse === "small") ? 12
        : (groesse === "large" || groesse === "extraLarge") ? 24 : 16
    readonly property real rundung: Math.round(hoehe * 0.25)
    readonly property bool darueber: hovered && enabled
    // Hover fades with an ease-out of 0.12 s; pressing and enabling switch at once.
    property real schwebe: darueber ? 1 : 0
    Behavior on schwebe {
        enabled: !Farbwahl.ruhig
        NumberAnimation { duration: 120; easing.type: Easing.OutQuad }
    }

    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    leftPadding: seite
    rightPadding: seite
    topPadding: 0
    bottomPadding: 0
    implicitWidth: inhaltsbreite + leftPadding + rightPadding
    implicitHeight: Math.max(hoehe, beschriftung.implicitHeight)
    opacity: enabled ? 1 : 0.4
    font: Schrift.bedienungStark

    readonly property color schriftfarbe: stufe === "haupt" ? Farbwahl.aufAkzent
        : stufe === "neben" ? Farbwahl.stufeHaupt : Farbwahl.akzent

    contentItem: Item {
        Systemzeichen {
            id: symbol
            visible: knopf.zeichen.length > 0
            zeichen: knopf.zeichen
            farbe: knopf.schriftfarbe
            groesse: knopf.font.pixelSize
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            id: beschriftung
            visible: knopf.text.length > 0
            x: symbol.visible ? symbol.width + 6 : 0
            width: Math.max(0, parent.width - x)
            text: knopf.text
            font: knopf.font
            color: knopf.schriftfarbe
            elide: Text.ElideRight
            maximumLineCount: 1
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    readonly property real inhaltsbreite: (symbol.visible ? symbol.width : 0)
        + (symbol.visible && beschriftung.visible ? 6 : 0) + (beschriftung.visible ? beschriftung.implicitWidth : 0)

    background: Item {
        implicitHeight: knopf.hoehe
        // haupt: a one-point shadow below while enabled.
        Rectangle {
            visible: knopf.stufe === "haupt" && knopf.enabled
            width: parent.width
            height: parent.height
            y: 1
            radius: knopf.rundung
            color: Qt.rgba(0, 0, 0, 0.12)
        }
        Rectangle {
            id: flaeche
            x: knopf.istText ? -8 : 0
            width: parent.width + (knopf.istText ? 16 : 0)
            height: parent.height
            radius: knopf.rundung
            antialiasing: true
            opacity: knopf.istText ? Math.max(knopf.schwebe, knopf.down ? 1 : 0) : 1
            color: {
                if (knopf.stufe === "haupt")
                    return knopf.down ? Farbwahl.akzentDruck
                        : Qt.tint(Farbwahl.akzent, Qt.rgba(Farbwahl.akzentDruck.r, Farbwahl.akzentDruck.g,
                                                           Farbwahl.akzentDruck.b, knopf.schwebe))
                if (knopf.stufe === "neben")
                    return knopf.down ? Farbwahl.linie
                        : Qt.tint(Farbwahl.karte, Qt.rgba(Farbwahl.mulde.r, Farbwahl.mulde.g,
                                                          Farbwahl.mulde.b, knopf.schwebe))
                return Farbwahl.toenung
            }
            border.width: knopf.stufe === "neben" ? 1 : 0
            border.color: Farbwahl.linieKraeftig
            // The pressed cover: black at 12 % over haupt, accent at 10 % over text.
            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                visible: knopf.down && knopf.stufe !== "neben"
                color: knopf.stufe === "haupt" ? Qt.rgba(0, 0, 0, 0.12)
                     : Qt.rgba(Farbwahl.akzent.r, Farbwahl.akzent.g, Farbwahl.akzent.b, 0.10)
            }
        }
        Fokusring { ziel: parent; rundung: knopf.rundung; an: knopf.visualFocus }
    }
    Keys.onReturnPressed: knopf.clicked()
    Keys.onEnterPressed: knopf.clicked()
    Accessible.role: Accessible.Button
    Accessible.name: text
}
