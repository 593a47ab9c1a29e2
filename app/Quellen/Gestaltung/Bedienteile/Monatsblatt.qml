import QtQuick
import Lesewerft

// One month as a grid of day cells under its title and two paging buttons.
// Arrow keys move the highlighted day, Return picks it; weeks begin on the
// German first weekday, names come from the German locale data.
FocusScope {
    id: blatt
    property date tag: new Date()
    property date monat: new Date()
    property var darueber: undefined
    readonly property var ort: Qt.locale("de_DE")
    readonly property bool fokus: activeFocus

    signal waehle(date tag)

    // Day arithmetic on calendar fields, so that a change of daylight saving
    // time never moves a day.
    function plusTage(d, n) { return new Date(d.getFullYear(), d.getMonth(), d.getDate() + n) }
    function gleicherTag(a, b) {
        return a.getFullYear() === b.getFullYear() && a.getMonth() === b.getMonth() && a.getDate() === b.getDate()
    }
    function gleicherMonat(a, b) { return a.getFullYear() === b.getFullYear() && a.getMonth() === b.getMonth() }
    function anfang(d) { return new Date(d.getFullYear(), d.getMonth(), 1) }
    // Qt counts weekdays 1 = Monday … 7 = Sunday.
    readonly property int ersterWochentag: ort.firstDayOfWeek === 0 ? 7 : ort.firstDayOfWeek
    readonly property var wochentage: {
        const namen = []
        for (let i = 0; i < 7; ++i) {
            const q = (ersterWochentag - 1 + i) % 7 + 1   // 1 = Monday … 7 = Sunday
            namen.push(ort.standaloneDayName(q % 7, Locale.ShortFormat))
        }
        return namen
    }
    readonly property var tage: {
        const w = monat.getDay() === 0 ? 7 : monat.getDay()
        const versatz = (w - ersterWochentag + 7) % 7
        const start = plusTage(monat, -versatz)
        const liste = []
        for (let i = 0; i < 42; ++i) liste.push(plusTage(start, i))
        return liste
    }
    function blaettere(n) { monat = new Date(monat.getFullYear(), monat.getMonth() + n, 1) }
    function bewege(n) { tag = plusTage(tag, n); monat = anfang(tag) }
    function titel() { return ort.standaloneMonthName(monat.getMonth(), Locale.LongFormat) + " " + monat.getFullYear() }

    implicitWidth: spalte.implicitWidth
    implicitHeight: spalte.implicitHeight
    focus: true
    // Being shown takes the keyboard focus.
    Component.onCompleted: if (visible) forceActiveFocus()
    onVisibleChanged: if (visible) forceActiveFocus()
    Keys.onLeftPressed: bewege(-1)
    Keys.onRightPressed: bewege(1)
    Keys.onUpPressed: bewege(-7)
    Keys.onDownPressed: bewege(7)
    Keys.onReturnPressed: waehle(tag)
    Keys.onEnterPressed: waehle(tag)

    Column {
        id: spalte
        spacing: 8
        Item {
            width: 252
            height: Math.max(kopftitel.implicitHeight, zurueck.implicitHeight)
            Text {
                id: kopftitel
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                text: blatt.titel()
                font: Schrift.inhaltStark
                color: Farbwahl.stufeHaupt
            }
            Row {
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 16
                Knopf {
                    id: zurueck
                    stufe: "text"
                    zeichen: "chevron.left"
                    focusPolicy: Qt.NoFocus
                    Accessible.name: "Voriger Monat"
                    onClicked: blatt.blaettere(-1)
                }
                Knopf {
                    stufe: "text"
                    zeichen: "chevron.right"
                    focusPolicy: Qt.NoFocus
                    Accessible.name: "Nächster Monat"
                    onClicked: blatt.blaettere(1)
                }
            }
        }
        Grid {
            columns: 7
            spacing: 0
            Repeater {
                model: blatt.wochentage
                delegate: Text {
                    required property string modelData
                    width: 36
                    height: 24
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: modelData
                    font: Schrift.etikett
                    color: Farbwahl.stufeLeise
                    Accessible.ignored: true
                }
            }
            Repeater {
                model: blatt.tage
                delegate: MouseArea {
                    id: zelle
                    required property var modelData
                    readonly property bool gewaehlt: blatt.gleicherTag(modelData, blatt.tag)
                    readonly property bool imMonat: blatt.gleicherMonat(modelData, blatt.monat)
                    readonly property bool heute: blatt.gleicherTag(modelData, new Date())
                    width: 36
                    height: 32
                    hoverEnabled: true
                    onEntered: blatt.darueber = modelData
                    onExited: if (blatt.darueber !== undefined && blatt.darueber.getTime() === modelData.getTime())
                                  blatt.darueber = undefined
                    onClicked: blatt.waehle(modelData)
                    Rectangle {
                        anchors.centerIn: parent
                        width: 28
                        height: 28
                        radius: 14
                        color: zelle.gewaehlt ? Farbwahl.akzent : Farbwahl.mulde
                        opacity: zelle.gewaehlt || (blatt.darueber !== undefined
                                 && blatt.darueber.getTime() === zelle.modelData.getTime()) ? 1 : 0
                    }
                    Rectangle {
                        anchors.centerIn: parent
                        width: 28
                        height: 28
                        radius: 14
                        color: "transparent"
                        border.width: 1
                        border.color: Farbwahl.stufeBlass
                        visible: zelle.heute && !zelle.gewaehlt
                    }
                    Text {
                        anchors.fill: parent
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: zelle.modelData.getDate()
                        font: zelle.gewaehlt ? Schrift.bedienungStark : Schrift.bedienung
                        color: zelle.gewaehlt ? Farbwahl.aufAkzent
                             : zelle.imMonat ? Farbwahl.stufeHaupt : Farbwahl.stufeBlass
                    }
                    Accessible.role: Accessible.Button
                    Accessible.name: zelle.modelData.toLocaleDateString(blatt.ort, "dddd, d. MMMM yyyy")
                    Accessible.selected: gewaehlt
                }
            }
        }
    }
}
