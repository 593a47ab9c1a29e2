import QtQuick
import QtQuick.Controls
import Lesewerft

// The window shell: the top bar, the navigator on the left, the main area in
// the middle with the notice row under it, and the side panel on the right.
// Which views fill the three panels is the workshop stacks' business; the
// shell decides what is visible and how wide. With no project and the
// library not shown (`leer`), and in writing-only mode, navigator and side
// panel stay hidden.
Item {
    id: huelle
    property var arbeitsplatz: null
    property var stand: null
    property var einlesen: null
    property var holer: null
    property var steuerung: null
    property bool leer: false
    property bool literatur: true
    property bool suchlupe: false
    property Item suchfeld: null
    property string nurBlattGrund: ""
    signal suchen()
    signal loeschen(var projekt)

    readonly property var schreibtisch: arbeitsplatz ? arbeitsplatz.schreibtisch : null
    readonly property bool nurBlatt: stand !== null && stand.nurBlatt === true
    readonly property bool zeigeWegweiser: !leer && stand !== null && stand.wegweiserOffen && !nurBlatt
    readonly property bool zeigeBeiblatt: !leer && stand !== null && stand.beiblattOffen && !nurBlatt
    readonly property string gezeigt: literatur ? "literatur" : (stand ? stand.werkstatt : "literatur")
    readonly property var frisch: arbeitsplatz && arbeitsplatz.gewaehltesProjekt ? arbeitsplatz.gewaehltesProjekt : null
    readonly property real flaechenbreite: mitte.width
    readonly property alias kopfleiste: kopf
    readonly property alias stapelWegweiser: stapelWeg
    readonly property alias stapelFlaeche: stapelMitte
    readonly property alias stapelBeiblatt: stapelSeite
    readonly property alias mitteilung: meldung

    // The literature area brings its own bar at the bottom (screening, a
    // saved search or the suggestions), which embeds the notice strip.
    readonly property bool leisteOffen: {
        if (leer || !literatur || !stand || !arbeitsplatz) return false
        if (typeof arbeitsplatz.zeigtSichten === "function" && arbeitsplatz.zeigtSichten(stand)) return true
        if (!arbeitsplatz.gewaehltesProjekt) return false
        const ort = stand.suchortFall
        if (ort === "vorschlaege") return true
        if ((ort === "suche" || ort === "treffer") && arbeitsplatz.suchen) {
            for (const s of arbeitsplatz.suchen) if (s.id === stand.letzteSuche) return true
        }
        return false
    }

    // The views of each workshop in navigator, main area and side panel, and
    // the colour area they stand in.
    readonly property var ansichtstabelle: ({
        uebersicht: ["UebersichtWegweiser", "UebersichtFlaeche", "UebersichtBeiblatt", "uebersicht"],
        gesetz: ["GesetzWegweiser", "GesetzFlaeche", "GesetzBeiblatt", "literatur"],
        plan: ["PlanWegweiser", "PlanFlaeche", "PlanBeiblatt", "uebersicht"],
        literatur: ["LiteraturWegweiser", "LiteraturFlaeche", "LiteraturBeiblatt", "literatur"],
        leinwand: ["LeinwandWegweiser", "LeinwandFlaeche", "LeinwandBeiblatt", "uebersicht"],
        daten: ["DatenWegweiser", "DatenFlaeche", "DatenBeiblatt", "uebersicht"],
        auswertung: ["AuswertungWegweiser", "AuswertungFlaeche", "AuswertungBeiblatt", "uebersicht"],
        text: ["Blaetterweg", "TextFlaeche", "TextBeiblatt", "schreiben"],
        abgabe: ["AbgabeWegweiser", "AbgabeFlaeche", "AbgabeBeiblatt", "abgabe"]
    })

    // Every hosted view takes what it declares of the window's objects.
    function versorge(ansicht, bereich) {
        const umgebung = {
            arbeitsplatz: () => huelle.arbeitsplatz, stand: () => huelle.stand, einlesen: () => huelle.einlesen,
            holer: () => huelle.holer, steuerung: () => huelle.steuerung, schreibtisch: () => huelle.schreibtisch
        }
        for (const name in umgebung)
            if (name in ansicht) ansicht[name] = Qt.binding(umgebung[name])
        if (bereich !== undefined && "bereich" in ansicht) ansicht.bereich = bereich
    }
    function baue(platz, werkstatt, eltern) {
        const zeile = ansichtstabelle[werkstatt]
        if (!zeile) return null
        const typ = zeile[platz]
        let ansicht = null
        if (Ansichten.vorhanden(typ)) {
            const komponente = Qt.createComponent(Ansichten.adresse(typ))
            if (komponente.status === Component.Ready) ansicht = komponente.createObject(eltern)
            else console.warn(komponente.errorString())
        }
        if (!ansicht) {
            ansicht = ungebaut.createObject(eltern, {titel: Ansichten.werkstattTitel(werkstatt), schmal: platz !== 1})
        }
        ansicht.objectName = typ
        versorge(ansicht, zeile[3])
        return ansicht
    }
    Component { id: ungebaut; Ungebaut { } }

    // Zones: the three columns, each clipped, on its background.
    component Zone: Rectangle {
        clip: true
        Accessible.role: Accessible.Grouping
    }

    Rectangle {
        id: kopfgrund
        visible: !huelle.nurBlatt
        width: parent.width
        height: visible ? kopf.implicitHeight : 0
        color: Farbwahl.grund
        Kopfleiste {
            id: kopf
            objectName: "kopfleiste"
            anchors.fill: parent
            arbeitsplatz: huelle.arbeitsplatz
            stand: huelle.stand
            leer: huelle.leer
            flaechenbreite: huelle.flaechenbreite
            suchlupe: huelle.suchlupe
            suchfeld: huelle.suchfeld
            nurBlattGrund: huelle.nurBlattGrund
            onSuchen: huelle.suchen()
            onOeffne: (id) => huelle.stand.oeffneProjekt(id)
            onLoeschen: (p) => huelle.loeschen(p)
        }
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Farbwahl.linie }
    }

    Zone {
        id: wegweiser
        objectName: "wegweiser"
        Accessible.name: "Wegweiser"
        visible: huelle.zeigeWegweiser
        x: 0
        y: kopfgrund.height
        width: visible && huelle.stand ? huelle.stand.wegweiserbreite : 0
        height: huelle.height - y
        color: Farbwahl.seitenleiste
        Projektmenue {
            id: projektImWeg
            objectName: "projektmenueWegweiser"
            x: 8
            y: 8
            width: parent.width - 16
            arbeitsplatz: huelle.arbeitsplatz
            stand: huelle.stand
            leer: huelle.leer
            imWegweiser: true
            onOeffne: (id) => huelle.stand.oeffneProjekt(id)
            onLoeschen: (p) => huelle.loeschen(p)
        }
        Werkstattstapel {
            id: stapelWeg
            objectName: "stapelWegweiser"
            y: projektImWeg.y + projektImWeg.height
            width: parent.width
            height: parent.height - y - fuss.height
            gezeigt: huelle.leer ? "" : huelle.gezeigt
            frisch: huelle.frisch
            baue: (w, eltern) => huelle.baue(0, w, eltern)
        }
        Loader {
            id: fuss
            anchors.bottom: parent.bottom
            width: parent.width
            height: item ? item.implicitHeight : 0
            active: Ansichten.vorhanden("Feedbackzeile")
            source: active ? Ansichten.adresse("Feedbackzeile") : ""
            onLoaded: huelle.versorge(item)
        }
        Griffrand {
            anchors.right: parent.right
            height: parent.height
            stand: huelle.stand
            wegweiser: true
        }
    }

    Item {
        id: mitte
        x: wegweiser.width
        y: kopfgrund.height
        width: huelle.width - wegweiser.width - beiblatt.width
        height: huelle.height - y
        Zone {
            id: flaeche
            objectName: "arbeitsflaeche"
            Accessible.name: "Arbeitsfläche"
            width: parent.width
            height: parent.height - fehlerzeile.height
            color: Farbwahl.grund
            Loader {
                id: willkommen
                anchors.fill: parent
                active: huelle.leer
                sourceComponent: Ansichten.vorhanden("Willkommen")
                                 ? Qt.createComponent(Ansichten.adresse("Willkommen")) : willkommenUngebaut
                onLoaded: {
                    huelle.versorge(item)
                    if (item.leerBeginnen) item.leerBeginnen.connect(() => huelle.stand.zeigeBlatt("neuesProjekt"))
                    // The sample project is not built yet: the error line says so.
                    if (item.mitBeispiel) item.mitBeispiel.connect(() => {
                        huelle.arbeitsplatz.fehler = "Das Beispielprojekt ist noch nicht gebaut."
                    })
                }
            }
            Werkstattstapel {
                id: stapelMitte
                objectName: "stapelFlaeche"
                anchors.fill: parent
                visible: !huelle.leer
                gezeigt: huelle.leer ? "" : huelle.gezeigt
                frisch: huelle.frisch
                // Another project builds the whole main area anew.
                allesNeu: true
                baue: (w, eltern) => huelle.baue(1, w, eltern)
            }
            // While a search place is set in a project, the literature area
            // shows the search screens (the builder of a saved search, else
            // the list of searches) over its other screens.
            Loader {
                id: suchflaeche
                objectName: "suchflaeche"
                anchors.fill: parent
                active: !huelle.leer && huelle.gezeigt === "literatur" && huelle.stand !== null
                        && huelle.stand.suchortFall !== "" && huelle.stand.suchortFall !== "vorschlaege"
                        && !!huelle.arbeitsplatz && !!huelle.arbeitsplatz.gewaehltesProjekt
                        && Ansichten.vorhanden("Suchflaeche")
                source: active ? Ansichten.adresse("Suchflaeche") : ""
                onLoaded: huelle.versorge(item)
            }
        }
        Rectangle {
            id: fehlerzeile
            objectName: "fehlerzeile"
            visible: !huelle.leisteOffen && !huelle.nurBlatt && meldung.gibtEs
            anchors.bottom: parent.bottom
            width: parent.width
            height: visible ? meldung.implicitHeight + 16 : 0
            color: Farbwahl.grund
            Rectangle { width: parent.width; height: 1; color: Farbwahl.linie }
            Mitteilung {
                id: meldung
                x: 32
                y: 8
                width: parent.width - 64
                arbeitsplatz: huelle.arbeitsplatz
                holer: huelle.holer
                einlesen: huelle.einlesen
            }
        }
    }
    Component {
        id: willkommenUngebaut
        Ungebaut { titel: "Willkommen"; satz: "Dieser Teil ist noch nicht gebaut." }
    }

    Zone {
        id: beiblatt
        objectName: "beiblatt"
        Accessible.name: "Beiblatt"
        visible: huelle.zeigeBeiblatt
        x: huelle.width - width
        y: kopfgrund.height
        width: visible && huelle.stand ? huelle.stand.beiblattbreite : 0
        height: huelle.height - y
        color: Farbwahl.grund
        Werkstattstapel {
            id: stapelSeite
            objectName: "stapelBeiblatt"
            anchors.fill: parent
            gezeigt: huelle.leer ? "" : huelle.gezeigt
            frisch: huelle.frisch
            baue: (w, eltern) => huelle.baue(2, w, eltern)
        }
        Griffrand {
            anchors.left: parent.left
            height: parent.height
            stand: huelle.stand
            wegweiser: false
        }
    }

    // The guided tour lies over everything once it exists.
    Loader {
        anchors.fill: parent
        active: Ansichten.vorhanden("RundgangSchicht")
        source: active ? Ansichten.adresse("RundgangSchicht") : ""
        onLoaded: huelle.versorge(item)
    }
}
