import QtQuick
import Lesewerft

// The host of the writing field of one sheet: it hangs the sheet's cached
// surface (see Feldhalter), hands the field the writing screen's settings,
// fades the top edge softly (16 pixels, 48 above and below in sheet-only
// mode) in the paper colour, and fades in over 150 ms when another sheet's
// field was shown before.
Item {
    id: ansicht
    property string blatt: ""
    property string text: ""
    property string sprache: "de"
    property string name: ""
    property QtObject steuerung: null
    // Sheet-only mode, focus mode and typewriter line as the writing screen
    // sets them ({ an, fokus, schreibmaschine }); when absent the host
    // leaves these settings of the field alone.
    property var nurBlatt: null
    // The settings the host hands the field.
    property string lage: String(Vorgaben.lies("schreibmaschinenlage", "mitte"))
    property string marke: String(Vorgaben.lies("schreibmarke", "akzent"))
    property string fokusstufe: String(Vorgaben.lies("fokusstufe", "absatz"))
    property bool rechtschreibung: Vorgaben.lies("rechtschreibung", true) === true
    property string zeigen: String(Vorgaben.lies("zeigen", ""))
    property bool urheberZeigen: Vorgaben.lies("urheberZeigen", false) === true
    readonly property alias halter: halter
    readonly property real weicherRand: nurBlatt && nurBlatt.an ? 48 : 16
    readonly property real weicherRandUnten: nurBlatt && nurBlatt.an ? 48 : 0
    signal escapeGedrueckt()
    clip: true

    Connections {
        target: Vorgaben
        function onGeaendert(schluessel) {
            if (schluessel === "schreibmaschinenlage") ansicht.lage = String(Vorgaben.lies(schluessel, "mitte"))
            else if (schluessel === "schreibmarke") ansicht.marke = String(Vorgaben.lies(schluessel, "akzent"))
            else if (schluessel === "fokusstufe") ansicht.fokusstufe = String(Vorgaben.lies(schluessel, "absatz"))
            else if (schluessel === "rechtschreibung") ansicht.rechtschreibung = Vorgaben.lies(schluessel, true) === true
            else if (schluessel === "zeigen") ansicht.zeigen = String(Vorgaben.lies(schluessel, ""))
            else if (schluessel === "urheberZeigen") ansicht.urheberZeigen = Vorgaben.lies(schluessel, false) === true
        }
    }

    Feldhalter {
        id: halter
        steuerung: ansicht.steuerung
        blatt: ansicht.blatt
        text: ansicht.text
        sprache: ansicht.sprache
        name: ansicht.name
        ziel: buehne
        mitEscape: ansicht.nurBlatt !== null
        onEscapeGedrueckt: ansicht.escapeGedrueckt()
        onEinblenden: {
            buehne.opacity = 0
            Qt.callLater(einblendung.restart)
        }
        onGehaengt: if (flaeche) flaeche.anchors.fill = buehne
    }

    Binding {
        when: halter.feld !== null && ansicht.nurBlatt !== null
        target: halter.feld; property: "lage"; value: ansicht.lage
    }
    Binding {
        when: halter.feld !== null && ansicht.nurBlatt !== null
        target: halter.feld; property: "schreibmaschine"; value: !!(ansicht.nurBlatt && ansicht.nurBlatt.schreibmaschine)
    }
    Binding {
        when: halter.feld !== null && ansicht.nurBlatt !== null
        target: halter.feld; property: "nurBlatt"; value: !!(ansicht.nurBlatt && ansicht.nurBlatt.an)
    }
    Binding {
        when: halter.flaeche !== null
        target: halter.flaeche; property: "schreibmarkenfarbe"
        value: ansicht.marke === "text" ? Farbwahl.schrift : Farbwahl.akzent
    }
    Connections {
        target: halter.flaeche ? halter.flaeche.rolle : null
        function onContentYChanged() { halter.gerollt(halter.flaeche.rolle.contentY > 0.5) }
    }

    Item {
        id: buehne
        anchors.fill: parent
        OpacityAnimator on opacity {
            id: einblendung
            running: false
            from: 0
            to: 1
            duration: 150
        }
    }

    // The figure command's open panel.
    Abbildungswahl {
        id: abbildungswahl
        steuerung: ansicht.steuerung
    }
    Connections {
        target: ansicht.steuerung
        function onAbbildungWaehlen() { abbildungswahl.open() }
    }

    // The soft edges: the paper's colour fading into the text.
    Rectangle {
        objectName: "randOben"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: ansicht.weicherRand
        gradient: Gradient {
            GradientStop { position: 0; color: Farbwahl.blattpapier }
            GradientStop { position: 1; color: Qt.rgba(Farbwahl.blattpapier.r, Farbwahl.blattpapier.g, Farbwahl.blattpapier.b, 0) }
        }
    }
    Rectangle {
        objectName: "randUnten"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: ansicht.weicherRandUnten
        visible: height > 0
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(Farbwahl.blattpapier.r, Farbwahl.blattpapier.g, Farbwahl.blattpapier.b, 0) }
            GradientStop { position: 1; color: Farbwahl.blattpapier }
        }
    }

    // (a turn later, when the helper's bindings have the new values)
    Component.onCompleted: Qt.callLater(halter.haenge)
    onBlattChanged: Qt.callLater(halter.haenge)
    onSteuerungChanged: Qt.callLater(halter.haenge)
}
