// The sheet filter card on a holder of a sheet filter (the writing desk's
// navigator hosts it later): its keyword choices, every row writing straight
// into the filter, the announcement after each change; the card drawn in
// light and dark into build/bilder.
#include "Huelle/Filter/Filter.hpp"

#include "Dienste/Ansage.hpp"
#include "Gestaltung/Bedienteile/tests/Ansicht.hpp"

#include "LesewerftKern/Blaetter/Blattfilter.hpp"

#include <QDir>
#include <QGuiApplication>
#include <QPalette>

namespace {

// Holds a sheet filter and the sheets' keywords the way the writing desk
// offers them to the views.
class Blatthalter : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantMap blattfilter READ blattfilter WRITE setzeBlattfilter NOTIFY blattfilterGeaendert)
    Q_PROPERTY(QString filterzeile READ filterzeile NOTIFY blattfilterGeaendert)
    Q_PROPERTY(QVariantMap schlagwoerter MEMBER schlagwoerter_ CONSTANT)

  public:
    LesewerftKern::Blattfilter filter;
    QVariantMap schlagwoerter_;
    int aenderungen = 0;

    QVariantMap blattfilter() const {
        const auto jaNein = [](const std::optional<bool>& w) { return w ? QVariant(*w) : QVariant(); };
        return {{QStringLiteral("schlagwoerter"), QStringList(filter.schlagwoerter.begin(), filter.schlagwoerter.end())},
                {QStringLiteral("belege"), jaNein(filter.belege)},
                {QStringLiteral("ziel"), jaNein(filter.ziel)},
                {QStringLiteral("material"), jaNein(filter.material)},
                {QStringLiteral("leer"), filter.leer},
                {QStringLiteral("facetten"), filter.facetten()}};
    }
    void setzeBlattfilter(const QVariantMap& m) {
        const auto jaNein = [](const QVariant& w) {
            return w.isValid() && !w.isNull() ? std::optional<bool>(w.toBool()) : std::nullopt;
        };
        LesewerftKern::Blattfilter f;
        for (const QString& w : m.value(QStringLiteral("schlagwoerter")).toStringList()) f.schlagwoerter.insert(w);
        f.belege = jaNein(m.value(QStringLiteral("belege")));
        f.ziel = jaNein(m.value(QStringLiteral("ziel")));
        f.material = jaNein(m.value(QStringLiteral("material")));
        f.leer = m.value(QStringLiteral("leer")).toBool();
        if (f == filter) return;
        filter = f;
        ++aenderungen;
        emit blattfilterGeaendert();
    }
    QString filterzeile() const {
        return filter.facetten() < 1 ? QString() : LesewerftKern::filterteile(filter).join(QStringLiteral(" · "));
    }

  signals:
    void blattfilterGeaendert();
};

QVariantMap blaetterMit(int woerter) {
    // keyword i on i+1 sheets, so that every count differs
    QVariantMap m;
    int blatt = 0;
    for (int i = 0; i < woerter; ++i)
        for (int j = 0; j <= i; ++j) {
            QStringList l = m.value(QStringLiteral("b%1").arg(blatt)).toStringList();
            l << QStringLiteral("Wort%1").arg(i, 2, 10, QLatin1Char('0'));
            m.insert(QStringLiteral("b%1").arg(blatt++), l);
        }
    return m;
}

const QString karte = QStringLiteral(
    "Item { property var halter: null\n"
    " Blattfilterkarte { objectName: \"karte\"; schreibtisch: parent.halter } }");

QStringList zeilentitel(QQuickItem* karte) {
    QStringList l;
    std::function<void(QQuickItem*)> gehe = [&](QQuickItem* i) {
        if (i->property("istKarteizeile").toBool() && i->isVisible()) l << i->property("titel").toString();
        for (QQuickItem* k : i->childItems()) gehe(k);
    };
    gehe(karte);
    return l;
}

}  // namespace

TEST(Blattfilterkarte, Schlagwortwahl) {
    struct Fall {
        const char* name;
        int woerter;
        QStringList gewaehlt;
        int erwartetAnzahl;
        QString erwartetLetztes;
    };
    const Fall faelle[] = {
        {"keine Schlagwörter", 0, {}, 0, {}},
        {"15 Schlagwörter: die 12 häufigsten", 15, {}, 12, QStringLiteral("Wort03")},
        {"gewählt, aber selten", 15, {QStringLiteral("Wort00")}, 13, QStringLiteral("Wort00")},
        {"gewählt und verschwunden", 3, {QStringLiteral("Alt")}, 4, QStringLiteral("Alt")},
        {"ein leeres gewähltes kommt nicht dazu", 3, {QStringLiteral("  ")}, 3, QStringLiteral("Wort00")},
    };
    for (const Fall& f : faelle) {
        QHash<QString, QStringList> je;
        const QVariantMap m = blaetterMit(f.woerter);
        for (auto it = m.cbegin(); it != m.cend(); ++it) je.insert(it.key(), it->toStringList());
        const QStringList wahl = Filter::blattschlagwoerter(je, f.gewaehlt);
        EXPECT_EQ(wahl.size(), f.erwartetAnzahl) << f.name;
        if (!wahl.isEmpty()) EXPECT_EQ(wahl.last(), f.erwartetLetztes) << f.name;
        if (f.woerter >= 12) EXPECT_EQ(wahl.first(), QStringLiteral("Wort14")) << f.name;
    }
    // equal counts: German order, case ignored
    const QStringList gleich = Filter::blattschlagwoerter(
        QHash<QString, QStringList>{{QStringLiteral("a"), {QStringLiteral("beta")}},
                                    {QStringLiteral("b"), {QStringLiteral("Alpha")}}},
        QStringList());
    EXPECT_EQ(gleich, (QStringList{QStringLiteral("Alpha"), QStringLiteral("beta")}));
}

TEST(Blattfilterkarte, ZeilenSchreibenDurchUndSagenAn) {
    Blatthalter halter;
    halter.schlagwoerter_ = blaetterMit(3);
    Ansicht a(karte, 460, 420);
    a.wurzel->setProperty("halter", QVariant::fromValue(static_cast<QObject*>(&halter)));
    QTest::qWait(30);
    EXPECT_EQ(zeilentitel(a.teil("karte")),
              (QStringList{QStringLiteral("Schlagwort"), QStringLiteral("Belege"), QStringLiteral("Ziel"),
                           QStringLiteral("Art"), QStringLiteral("Inhalt")}));
    EXPECT_EQ(a.teil("karte")->width(), 440);
    struct Schritt {
        const char* teil;
        std::function<void()> pruefe;
    };
    const Schritt schritte[] = {
        {"reiter-ja", [&] { EXPECT_EQ(halter.filter.belege, std::optional<bool>(true)); }},
        {"haken-Wort02", [&] { EXPECT_EQ(halter.filter.schlagwoerter, std::set<QString>{QStringLiteral("Wort02")}); }},
        {"haken-Nur leere Blätter", [&] { EXPECT_TRUE(halter.filter.leer); }},
    };
    // "Belege" is the first three-way bar of the card.
    QQuickItem* belege = finde(a.teil("karte"), QStringLiteral("zweiseitig-Belege"));
    QQuickItem* art = finde(a.teil("karte"), QStringLiteral("zweiseitig-Art"));
    ASSERT_TRUE(belege && art);
    for (const Schritt& s : schritte) {
        const int vorher = halter.aenderungen;
        QQuickItem* ziel = QString::fromUtf8(s.teil) == QLatin1String("reiter-ja") ? finde(belege, QStringLiteral("reiter-ja"))
                                                                                 : finde(a.teil("karte"), QString::fromUtf8(s.teil));
        ASSERT_TRUE(ziel) << s.teil;
        a.klick(ziel->mapToScene(QPointF(ziel->width() / 2, ziel->height() / 2)).toPoint());
        QTest::qWait(20);
        EXPECT_EQ(halter.aenderungen, vorher + 1) << s.teil;
        s.pruefe();
        // one announcement: the new summary line with a full stop
        EXPECT_EQ(Ansage::gemeinsam().letzte(), halter.filterzeile() + QLatin1Char('.')) << s.teil;
    }
    EXPECT_EQ(halter.blattfilter().value(QStringLiteral("facetten")).toInt(), 3);
    // "Art": work is false, material true, "Alle" none; work comes first
    const std::pair<const char*, std::optional<bool>> arten[] = {
        {"reiter-nein", false}, {"reiter-ja", true}, {"reiter-alle", std::nullopt}};
    for (const auto& [reiter, wert] : arten) {
        QQuickItem* t = finde(art, QString::fromLatin1(reiter));
        a.klick(t->mapToScene(QPointF(t->width() / 2, t->height() / 2)).toPoint());
        QTest::qWait(20);
        EXPECT_EQ(halter.filter.material, wert) << reiter;
    }
    EXPECT_LT(finde(art, QStringLiteral("reiter-nein"))->x(), finde(art, QStringLiteral("reiter-ja"))->x());
    // back to no facet: "Kein Filter."
    halter.setzeBlattfilter({});
    EXPECT_EQ(Ansage::gemeinsam().letzte(), QStringLiteral("Kein Filter."));
}

TEST(Blattfilterkarte, Bilder) {
    const QPalette vorher = QGuiApplication::palette();
    for (const QString art : {QStringLiteral("hell"), QStringLiteral("dunkel")}) {
        if (art == QLatin1String("dunkel")) {
            QPalette dunkel = vorher;
            dunkel.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
            dunkel.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
            QGuiApplication::setPalette(dunkel);
        }
        Blatthalter halter;
        halter.schlagwoerter_ = blaetterMit(5);
        halter.filter.schlagwoerter = {QStringLiteral("Wort03")};
        halter.filter.ziel = false;
        Ansicht a(karte, 440, 400);
        a.wurzel->setProperty("halter", QVariant::fromValue(static_cast<QObject*>(&halter)));
        QTest::qWait(80);
        QDir().mkpath(QStringLiteral(LESEWERFT_BILDER));
        a.fenster.grabWindow().save(QStringLiteral(LESEWERFT_BILDER "/blattfilterkarte-") + art + QStringLiteral(".png"));
        // without keywords the card starts with "Belege"
        Blatthalter ohne;
        a.wurzel->setProperty("halter", QVariant::fromValue(static_cast<QObject*>(&ohne)));
        QTest::qWait(20);
        EXPECT_EQ(zeilentitel(a.teil("karte")).value(0), QStringLiteral("Belege"));
    }
    QGuiApplication::setPalette(vorher);
}

#include "Blattfilterkarte_test.moc"
