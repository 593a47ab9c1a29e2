// The start-failure screen: for every kind of failure its symbol, title,
// line and buttons; the order of the offers; what the ways out change; and
// the window, drawn in each state, whose closing ends the application.
#include "Huelle/tests/startseiten/Fenster.hpp"
#include "Huelle/Startfehlerstand.hpp"

#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "LesewerftKern/Sicherung/Einsetzen.hpp"
#include "LesewerftKern/Sicherung/Tageskopien.hpp"

#include <QSignalSpy>
#include <QTemporaryDir>

using namespace Fenster;
using Art = Startfehlerstand::Art;
using Angebot = Startfehlerstand::Angebot;

namespace {
const QString kDreieck = QStringLiteral("exclamationmark.triangle");

QStringList titelDerKnoepfe(const Startfehlerstand& s) {
    QStringList t;
    for (const auto& k : s.knopfliste()) t.append(k.titel + QLatin1Char('/') + k.stufe);
    return t;
}

// A library file that exists, in a folder of its own.
struct Ort {
    QTemporaryDir ordner;
    QString datei() const { return ordner.filePath(QStringLiteral("bibliothek.sqlite")); }
    QString vorhanden() const {
        QFile f(datei());
        f.open(QIODevice::WriteOnly);
        f.write("kaputt");
        return datei();
    }
};

Angebot tageskopie(QDateTime stand) {
    return {QStringLiteral("Tageskopie vom ") + Startfehlerstand::tag(stand.date()) + QStringLiteral(" einsetzen"),
            QStringLiteral("/tmp/tageskopie.sqlite"), stand, QStringLiteral("Die Tageskopie ist eingesetzt")};
}
Angebot beiseite(QDateTime stand) {
    return {QStringLiteral("Beiseitegelegte vom ") + Startfehlerstand::tag(stand.date()) + QStringLiteral(" einsetzen"),
            QStringLiteral("/tmp/beiseite.sqlite"), stand, QStringLiteral("Die beiseitegelegte Bibliothek ist eingesetzt")};
}
}  // namespace

TEST(Startfehler, ZustaendeMitTitelZeileUndKnoepfen) {
    Ort ort;
    const QString da = ort.vorhanden();
    const QString weg = ort.ordner.filePath(QStringLiteral("fehlt.sqlite"));
    struct Fall {
        const char* name;
        Startfehlerstand::Lage lage;
        QString titel;
        QString zeile;
        QStringList knoepfe;
    };
    const QStringList saetze{QStringLiteral("Die Tageskopie der Bibliothek ließ sich nicht anlegen. Platte voll.")};
    const std::vector<Fall> faelle{
        {"neuere Bibliothek",
         {Art::nurBeenden, "Diese Bibliothek stammt aus einer neueren Fassung.", std::nullopt, saetze, da, std::nullopt},
         "Die Bibliothek ließ sich nicht öffnen",
         "Diese Bibliothek stammt aus einer neueren Fassung. " + saetze.first(),
         {"Beenden/haupt"}},
        {"nur beenden ohne Ort",
         {Art::nurBeenden, "Vor dem Umbau ließ sich keine Kopie anlegen.", std::nullopt, {}, std::nullopt, std::nullopt},
         "Die Bibliothek ließ sich nicht öffnen",
         "Vor dem Umbau ließ sich keine Kopie anlegen.",
         {"Beenden/haupt"}},
        {"kaputte Datei",
         {Art::anderes, "Die Bibliothek ließ sich nicht öffnen.", QStringLiteral("Die Datei ist beschädigt."), saetze, da,
          std::nullopt},
         "Die Bibliothek ließ sich nicht öffnen",
         "Die Datei ist beschädigt. Beim Einsetzen wird die jetzige Datei beiseitegelegt, nicht gelöscht. " +
             saetze.first(),
         {"Sicherung zurückholen …/haupt"}},
        {"Datei weg",
         {Art::anderes, "x", std::nullopt, {}, weg, std::nullopt},
         "Die Bibliothek ließ sich nicht öffnen",
         "Eingesetzt wird eine Kopie; was beiseiteliegt, bleibt liegen.",
         {"Sicherung zurückholen …/haupt"}},
        {"Ort unbekannt",
         {Art::anderes, "x", QStringLiteral("Kein Ordner."), {}, std::nullopt, std::nullopt},
         "Die Bibliothek ließ sich nicht öffnen",
         "Kein Ordner. Beim Einsetzen wird die jetzige Datei beiseitegelegt, nicht gelöscht.",
         {}},
        {"fehlt mit Tageskopie",
         {Art::fehlt, "x", std::nullopt, saetze, weg, QDate(2026, 5, 12)},
         "Die Bibliothek fehlt",
         "Daneben liegt eine Tageskopie vom 12. Mai. " + saetze.first(),
         {"Sicherung zurückholen …/haupt", "Leer beginnen/text"}},
        {"fehlt ohne Tageskopie",
         {Art::fehlt, "x", std::nullopt, {}, weg, std::nullopt},
         "Die Bibliothek fehlt",
         "Daneben liegt eine beiseitegelegte Bibliothek.",
         {"Sicherung zurückholen …/haupt", "Leer beginnen/text"}},
        {"haengt",
         {Art::haengt, "x", QStringLiteral("Die Platte ist voll."), saetze, da, std::nullopt},
         "Das Einsetzen ist nicht fertig",
         "Lesewerft hat angefangen, eine Sicherung einzusetzen, und konnte es nicht abschließen. Die Platte ist voll. "
         "Bis es fertig ist, bleibt die Bibliothek zu; nichts ist gelöscht.",
         {"Noch einmal versuchen/haupt"}},
        {"haengt ohne Ursache und Ort",
         {Art::haengt, "x", std::nullopt, {}, std::nullopt, std::nullopt},
         "Das Einsetzen ist nicht fertig",
         "Lesewerft hat angefangen, eine Sicherung einzusetzen, und konnte es nicht abschließen. Bis es fertig ist, "
         "bleibt die Bibliothek zu; nichts ist gelöscht.",
         {}},
    };
    for (const Fall& f : faelle) {
        Startfehlerstand s(f.lage);
        EXPECT_EQ(s.symbol(), kDreieck) << f.name;
        EXPECT_EQ(s.titel(), f.titel) << f.name;
        EXPECT_EQ(s.zeile(), f.zeile) << f.name;
        EXPECT_EQ(titelDerKnoepfe(s), f.knoepfe) << f.name;
        EXPECT_EQ(s.brauchtAngebote(),
                  f.lage.art != Art::nurBeenden && f.lage.art != Art::haengt && f.lage.ort.has_value())
            << f.name;
    }
}

TEST(Startfehler, AngeboteNeuesteZuerstBeiGleichstandBeiseitegelegte) {
    const QDate tag(2026, 5, 12);
    // Daily copy at 10:00, set aside at 09:00: the daily copy first.
    auto reihe = Startfehlerstand::geordnet(
        {beiseite(QDateTime(tag, QTime(9, 0))), tageskopie(QDateTime(tag, QTime(10, 0)))});
    EXPECT_EQ(reihe[0].eingesetzt, "Die Tageskopie ist eingesetzt");
    // Same time: the set-aside library keeps its place in front.
    reihe = Startfehlerstand::geordnet({beiseite(QDateTime(tag, QTime(9, 0))), tageskopie(QDateTime(tag, QTime(9, 0)))});
    EXPECT_EQ(reihe[0].eingesetzt, "Die beiseitegelegte Bibliothek ist eingesetzt");

    Ort ort;
    Startfehlerstand s({Art::fehlt, "x", std::nullopt, {}, ort.datei(), tag});
    QSignalSpy geaendert(&s, &Startfehlerstand::geaendert);
    s.setzeAngebote({beiseite(QDateTime(tag, QTime(9, 0))), tageskopie(QDateTime(tag, QTime(10, 0)))});
    EXPECT_EQ(titelDerKnoepfe(s), QStringList({"Tageskopie vom 12. Mai einsetzen/haupt",
                                               "Beiseitegelegte vom 12. Mai einsetzen/neben",
                                               "Sicherung zurückholen …/neben", "Leer beginnen/text"}));
    EXPECT_EQ(geaendert.count(), 1);
    // The offers are set once.
    s.setzeAngebote({});
    EXPECT_EQ(s.knopfliste().size(), 4u);
}

TEST(Startfehler, WegeAendernDenSchirm) {
    Ort ort;
    const QString da = ort.vorhanden();
    Startfehlerstand s({Art::anderes, "x", std::nullopt, {}, da, std::nullopt});
    s.setzeAngebote({tageskopie(QDateTime(QDate(2026, 5, 12), QTime(10, 0)))});

    // A failure replaces the line and keeps the buttons.
    const auto vorher = s.knopfliste();
    s.setzeGescheitert(QStringLiteral("Das Einsetzen gelang nicht. Kein Platz."));
    EXPECT_EQ(s.zeile(), "Das Einsetzen gelang nicht. Kein Platz.");
    EXPECT_EQ(s.knopfliste(), vorher);

    // A restore that stopped half done: the pending state with its cause.
    s.setzeHaengtJetzt(QStringLiteral("Kein Platz."));
    EXPECT_EQ(s.titel(), "Das Einsetzen ist nicht fertig");
    EXPECT_TRUE(s.zeile().contains("Kein Platz."));
    EXPECT_EQ(titelDerKnoepfe(s), QStringList({"Noch einmal versuchen/haupt"}));

    // Success: only "Beenden", the check mark, and it stays so.
    s.setzeErledigt(QStringLiteral("Es ist nichts mehr einzusetzen"), QStringLiteral("Öffne Lesewerft wieder."));
    EXPECT_EQ(s.symbol(), "checkmark.circle");
    EXPECT_EQ(s.titel(), "Es ist nichts mehr einzusetzen");
    EXPECT_EQ(s.zeile(), "Öffne Lesewerft wieder.");
    s.setzeGescheitert(QStringLiteral("später"));
    s.setzeErledigt(QStringLiteral("anders"), QStringLiteral("anders"));
    EXPECT_EQ(s.zeile(), "Öffne Lesewerft wieder.");
    EXPECT_EQ(titelDerKnoepfe(s), QStringList({"Beenden/haupt"}));
    QSignalSpy beenden(&s, &Startfehlerstand::beenden);
    s.waehle(0);
    EXPECT_EQ(beenden.count(), 1);
}

TEST(Startfehler, ZurueckholenFragtNachDemOrdner) {
    Ort ort;
    Startfehlerstand s({Art::anderes, "x", std::nullopt, {}, ort.vorhanden(), std::nullopt});
    s.setzeAngebote({});
    QSignalSpy frage(&s, &Startfehlerstand::ordnerGefragt);
    s.waehle(0);
    ASSERT_EQ(frage.count(), 1);
    EXPECT_EQ(frage[0][0].toString(), "Zurückholen");
    EXPECT_EQ(frage[0][1].toString(), "Wähle den Ordner „Lesewerft Sicherung …“.");
    // A cancelled chooser leaves the screen as it was.
    const QString zeile = s.zeile();
    s.zurueckholen(QString());
    EXPECT_EQ(s.zeile(), zeile);
    // Out of range presses do nothing.
    s.waehle(7);
    s.waehle(-1);
    EXPECT_EQ(s.zeile(), zeile);
}

namespace {
struct Zustand {
    const char* datei;
    Startfehlerstand::Lage lage;
    std::vector<Angebot> angebote;
    std::optional<std::pair<QString, QString>> erledigt;
};
}  // namespace

TEST(Startfehlerfenster, JederZustandAlsFensterHellUndDunkel) {
    Ort ort;
    const QString da = ort.vorhanden();
    const QString weg = ort.ordner.filePath(QStringLiteral("fehlt.sqlite"));
    const QDate tag(2026, 5, 12);
    const std::vector<Zustand> zustaende{
        {"nur-beenden", {Art::nurBeenden, "Diese Bibliothek stammt aus einer neueren Fassung von Lesewerft.", std::nullopt, {}, da, std::nullopt}, {}, std::nullopt},
        {"anderer-fehler", {Art::anderes, "x", QStringLiteral("Die Datei ist keine Datenbank."), {}, da, std::nullopt},
         {tageskopie(QDateTime(tag, QTime(10, 0)))}, std::nullopt},
        {"fehlt", {Art::fehlt, "x", std::nullopt, {}, weg, tag},
         {beiseite(QDateTime(tag, QTime(9, 0))), tageskopie(QDateTime(tag, QTime(10, 0)))}, std::nullopt},
        {"haengt", {Art::haengt, "x", QStringLiteral("Die Platte ist voll."), {}, da, std::nullopt}, {}, std::nullopt},
        {"ohne-ort", {Art::anderes, "x", QStringLiteral("Der Ordner ließ sich nicht anlegen."), {}, std::nullopt, std::nullopt}, {}, std::nullopt},
        {"erledigt", {Art::fehlt, "x", std::nullopt, {}, weg, tag}, {},
         std::make_pair(QStringLiteral("Die leere Bibliothek ist angelegt"),
                        QStringLiteral("Die Tageskopien der bisherigen liegen beiseite, nicht gelöscht. Öffne Lesewerft wieder."))},
    };
    for (const bool dunkel : {false, true}) {
        std::optional<Dunkel> nacht;
        if (dunkel) nacht.emplace();
        for (const Zustand& z : zustaende) {
            Wache wache;
            auto* stand = new Startfehlerstand(z.lage);
            if (stand->brauchtAngebote()) stand->setzeAngebote(z.angebote);
            if (z.erledigt) stand->setzeErledigt(z.erledigt->first, z.erledigt->second);
            {
                Geladen g(QStringLiteral("Startfehlerfenster.qml"), {{"stand", QVariant::fromValue(stand)}});
                ASSERT_TRUE(g.fenster) << z.datei;
                EXPECT_EQ(g.fenster->title(), "Lesewerft");
                EXPECT_EQ(g.fenster->size(), QSize(1320, 820));
                QQuickItem* titel = einerMitText(g.fenster->contentItem(), stand->titel());
                ASSERT_TRUE(titel) << z.datei;
                QQuickItem* zeile = einerMitText(g.fenster->contentItem(), stand->zeile());
                ASSERT_TRUE(zeile) << z.datei;
                // Title above line, line at most 720 wide and centred; 16 between.
                EXPECT_NEAR(rahmen(zeile).top() - rahmen(titel).bottom(), 16, 1) << z.datei;
                EXPECT_LE(rahmen(zeile).width(), 720.5);
                EXPECT_NEAR(rahmen(zeile).center().x(), 660, 1);
                // The buttons in order, centred, 8 apart, 24 below the line.
                const auto knoepfe = stand->knopfliste();
                QList<QQuickItem*> items;
                for (const auto& k : knoepfe) {
                    QQuickItem* knopf = nullptr;
                    for (QQuickItem* i : mitText(g.fenster->contentItem(), k.titel))
                        if (i->inherits("QQuickAbstractButton")) knopf = i;
                    ASSERT_TRUE(knopf) << k.titel.toStdString();
                    items.append(knopf);
                }
                for (int i = 1; i < items.size(); ++i)
                    EXPECT_NEAR(rahmen(items[i]).left() - rahmen(items[i - 1]).right(), 8, 1);
                if (!items.isEmpty()) {
                    EXPECT_NEAR(rahmen(items.first()).top() - rahmen(zeile).bottom(), 24, 1) << z.datei;
                    EXPECT_NEAR((rahmen(items.first()).left() + rahmen(items.last()).right()) / 2, 660, 1);
                    // The first button has the keyboard focus.
                    EXPECT_TRUE(items.first()->hasActiveFocus()) << z.datei;
                }
                const QImage bild = g.bild(QStringLiteral("startfehler-") + QLatin1String(z.datei) +
                                           (dunkel ? QStringLiteral("-dunkel.png") : QStringLiteral("-hell.png")));
                EXPECT_EQ(QColor(bild.pixel(4, 4)), Farbwahl::gemeinsam().grund());
            }
            delete stand;
        }
    }
}

TEST(Startfehlerfenster, BeendenUndSchliessenEndenDieAnwendung) {
    Ort ort;
    Startfehlerstand stand({Art::nurBeenden, "Neuer.", std::nullopt, {}, ort.vorhanden(), std::nullopt});
    {
        Wache wache;
        Geladen g(QStringLiteral("Startfehlerfenster.qml"), {{"stand", QVariant::fromValue(&stand)}});
        ASSERT_TRUE(g.fenster);
        // Return on the focused "Beenden".
        g.taste(Qt::Key_Return);
        QTest::qWait(20);
        EXPECT_TRUE(g.beendet);
    }
    {
        Wache wache;
        Geladen g(QStringLiteral("Startfehlerfenster.qml"), {{"stand", QVariant::fromValue(&stand)}});
        ASSERT_TRUE(g.fenster);
        EXPECT_FALSE(g.beendet);
        g.fenster->close();
        QTest::qWait(20);
        EXPECT_TRUE(g.beendet);
    }
}

TEST(Startfehlerfenster, TastenWandernDurchDieKnoepfe) {
    Ort ort;
    Startfehlerstand stand({Art::fehlt, "x", std::nullopt, {}, ort.datei(), std::nullopt});
    stand.setzeAngebote({});
    Wache wache;
    Geladen g(QStringLiteral("Startfehlerfenster.qml"), {{"stand", QVariant::fromValue(&stand)}});
    ASSERT_TRUE(g.fenster);
    QSignalSpy frage(&stand, &Startfehlerstand::ordnerGefragt);
    QQuickItem* leer = nullptr;
    for (QQuickItem* i : mitText(g.fenster->contentItem(), QStringLiteral("Leer beginnen")))
        if (i->inherits("QQuickAbstractButton")) leer = i;
    ASSERT_TRUE(leer);
    g.taste(Qt::Key_Tab);
    EXPECT_TRUE(leer->hasActiveFocus());
    g.taste(Qt::Key_Left);
    g.taste(Qt::Key_Space);
    EXPECT_EQ(frage.count(), 1);
}

TEST(Ordnerwahl, RuftHoechstensEinmalUndNurBeimBestaetigen) {
    QTemporaryDir ordner;
    Wache wache;
    Geladen g(QByteArray(R"qml(
ApplicationWindow {
    width: 400; height: 300; visible: true
    property int rufe: 0
    property url zuletzt: ""
    Ordnerwahl { id: wahl; objectName: "wahl" }
    function frage() { wahl.waehle("Zurückholen", "Wähle den Ordner.", (o) => { rufe++; zuletzt = o }) }
}
)qml"));
    ASSERT_TRUE(g.fenster);
    QObject* wahl = g.objekt(QStringLiteral("wahl"));
    ASSERT_TRUE(wahl);
    QMetaObject::invokeMethod(g.fenster, "frage");
    QTest::qWait(50);
    EXPECT_EQ(wahl->property("acceptLabel").toString(), "Zurückholen");
    EXPECT_EQ(wahl->property("title").toString(), "Wähle den Ordner.");
    // A cancel calls nothing.
    QMetaObject::invokeMethod(wahl, "reject");
    QTest::qWait(50);
    EXPECT_EQ(g.fenster->property("rufe").toInt(), 0);
    QMetaObject::invokeMethod(g.fenster, "frage");
    QTest::qWait(50);
    wahl->setProperty("currentFolder", QUrl::fromLocalFile(ordner.path()));
    wahl->setProperty("selectedFolder", QUrl::fromLocalFile(ordner.path()));
    QMetaObject::invokeMethod(wahl, "accept");
    QTest::qWait(50);
    EXPECT_EQ(g.fenster->property("rufe").toInt(), 1);
    EXPECT_EQ(g.fenster->property("zuletzt").toUrl().toLocalFile(), ordner.path());
    // Confirming again without a new question calls nothing more.
    QMetaObject::invokeMethod(wahl, "accept");
    QTest::qWait(50);
    EXPECT_EQ(g.fenster->property("rufe").toInt(), 1);
}

TEST(Startfehlerwege, TageskopieEinsetzenLeerBeginnenUndVormerken) {
    QTemporaryDir ordner;
    const QString ort = ordner.filePath(QStringLiteral("bibliothek.sqlite"));
    const QDate tag(2026, 5, 12);
    {
        // A daily copy of a real library beside a library file that is gone.
        const QString quelle = ordner.filePath(QStringLiteral("alt/bibliothek.sqlite"));
        QDir().mkpath(QFileInfo(quelle).absolutePath());
        { LesewerftKern::Bibliothek b(quelle, false); }
        QDir().mkpath(LesewerftKern::Sicherung::sicherungsordner(ort));
        ASSERT_TRUE(QFile::copy(quelle, QDir(LesewerftKern::Sicherung::sicherungsordner(ort))
                                            .filePath(LesewerftKern::Sicherung::tageskopiename(tag))));
    }
    Startfehlerstand s({Art::fehlt, "x", std::nullopt, {}, ort, tag});
    s.berechneAngebote();
    ASSERT_EQ(s.angebote()->size(), 1u);
    EXPECT_EQ(titelDerKnoepfe(s), QStringList({"Tageskopie vom 12. Mai einsetzen/haupt",
                                               "Sicherung zurückholen …/neben", "Leer beginnen/text"}));
    s.waehle(0);
    EXPECT_EQ(s.titel(), "Die Tageskopie ist eingesetzt");
    EXPECT_EQ(s.zeile(), "Öffne Lesewerft wieder.");
    EXPECT_TRUE(LesewerftKern::Sicherung::oeffnetSich(ort));

    // Starting empty where nothing lies beside.
    QTemporaryDir leer;
    const QString neu = leer.filePath(QStringLiteral("bibliothek.sqlite"));
    Startfehlerstand l({Art::fehlt, "x", std::nullopt, {}, neu, std::nullopt});
    l.berechneAngebote();
    EXPECT_TRUE(l.angebote()->empty());
    l.waehle(1);
    EXPECT_EQ(l.titel(), "Die leere Bibliothek ist angelegt");
    EXPECT_EQ(l.zeile(), "Öffne Lesewerft wieder.");
    EXPECT_TRUE(QFileInfo::exists(neu));

    // A folder without a library cannot be scheduled; the buttons stay.
    QTemporaryDir fremd;
    Startfehlerstand z({Art::anderes, "x", std::nullopt, {}, ort, std::nullopt});
    z.setzeAngebote({});
    z.zurueckholen(QUrl::fromLocalFile(fremd.path()).toString());
    EXPECT_EQ(z.zeile(), "In diesem Ordner liegt keine Bibliothek von Lesewerft.");
    EXPECT_FALSE(z.istErledigt());
    EXPECT_EQ(titelDerKnoepfe(z), QStringList({"Sicherung zurückholen …/haupt"}));
}
