import QtQuick
import QtQuick.Controls
import Lesewerft

// The status strip at the foot of a hit list: a sentence about the list
// (its full wording as tooltip), an optional place for a spinner and the
// list's button on the right. While the window's notice strip has something
// to say, it stands in the sentence's place; the strip keeps its height.
Rectangle {
    id: leiste
    property string satz
    property var ganz: undefined
    // undefined: no spinner place; false: the place stays free; true: spinning.
    property var laeuft: undefined
    default property alias knopf: knopfplatz.data
    property var arbeitsplatz: Window.window && Window.window.arbeitsplatz !== undefined ? Window.window.arbeitsplatz : null
    property var holer: Window.window && Window.window.holer !== undefined ? Window.window.holer : null
    property var einlesen: Window.window && Window.window.einlesen !== undefined ? Window.window.einlesen : null
    readonly property bool gibt: mitteilung.gibtEs
    readonly property bool mitPlatz: laeuft === true || laeuft === false
    readonly property string tipp: ganz !== undefined && ganz !== null && ganz !== satz ? ganz : ""

    color: Farbwahl.grund
    implicitHeight: Math.max(satztext.y + satztext.height, knopfreihe.y + knopfreihe.height) + 16
    implicitWidth: 480

    FontMetrics { id: masz; font: Schrift.bedienung }

    Text {
        id: satztext
        objectName: "leistensatz"
        x: 32
        y: 16
        width: knopfreihe.x - 16 - x
        height: Math.ceil(masz.lineSpacing) * 2
        text: leiste.satz
        font: Schrift.bedienung
        color: Farbwahl.stufeLeise
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        elide: Text.ElideRight
        opacity: leiste.gibt ? 0 : 1
        Accessible.role: Accessible.StaticText
        Accessible.name: leiste.ganz !== undefined && leiste.ganz !== null ? leiste.ganz : leiste.satz
        Accessible.ignored: leiste.gibt
        HoverHandler { id: zeiger }
        ToolTip.visible: zeiger.hovered && leiste.tipp.length > 0 && !leiste.gibt
        ToolTip.text: leiste.tipp
        ToolTip.delay: 600
    }
    Mitteilung {
        id: mitteilung
        objectName: "leistenmitteilung"
        visible: leiste.gibt
        x: satztext.x
        y: satztext.y
        width: satztext.width
        arbeitsplatz: leiste.arbeitsplatz
        holer: leiste.holer
        einlesen: leiste.einlesen
    }
    Row {
        id: knopfreihe
        objectName: "leistenknopf"
        anchors.right: parent.right
        anchors.rightMargin: 32
        // On the sentence's first baseline; a button without one is centred
        // on the sentence's first line.
        readonly property Item erstes: knopfplatz.children.length > 0 ? knopfplatz.children[0] : null
        y: Math.max(0, erstes && erstes.baselineOffset > 0
                       ? satztext.y + satztext.baselineOffset - erstes.baselineOffset
                       : satztext.y + masz.lineSpacing / 2 - height / 2)
        height: Math.max(knopfplatz.childrenRect.height, 16)
        spacing: 0
        Item {
            id: kreiselplatz
            objectName: "kreiselplatz"
            visible: leiste.mitPlatz
            width: 24
            height: parent.height
            BusyIndicator {
                objectName: "kreisel"
                running: leiste.laeuft === true
                visible: running
                width: 16
                height: 16
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        Item {
            id: knopfplatz
            width: childrenRect.width
            height: childrenRect.height
        }
    }
    Rectangle {
        anchors.top: parent.top
        width: parent.width
        height: 1
        color: Farbwahl.linie
    }
}
