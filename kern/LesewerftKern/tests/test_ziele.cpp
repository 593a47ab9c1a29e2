// Writing goals: stored in the goal columns of sheets and sections, the day
// start remembered once a day, current values summed over sheets, and the
// texts that describe a goal.
#include "blatthilfen.hpp"

#include "LesewerftKern/Blaetter/Ziele.hpp"

#include <gtest/gtest.h>

using namespace LesewerftKern;

namespace {

struct Zielspalten {
    std::optional<std::int64_t> ziel;
    QString mass, art;
    std::optional<QString> bis, tag;
    std::optional<std::int64_t> tagesanfang;
    bool operator==(const Zielspalten&) const = default;
};

class ZieleTest : public blatthilfen::Blattbibliothek {
  protected:
    Zielspalten spalten(const char* tabelle, const QString& id) {
        return b->lies([&](LesewerftKern::Verbindung& v) {
            auto a = v.einmalig(std::string("SELECT ziel, ziel_mass, ziel_art, ziel_bis, ziel_tag, ziel_tagesanfang FROM ") +
                                tabelle + " WHERE id = ?");
            a.mit(id);
            EXPECT_TRUE(a.schritt());
            return Zielspalten{a.optGanzzahl("ziel"), a.textFeld("ziel_mass"), a.textFeld("ziel_art"),
                               a.optText("ziel_bis"), a.optText("ziel_tag"), a.optGanzzahl("ziel_tagesanfang")};
        });
    }
    Kalender berlin{QTimeZone("Europe/Berlin"), Qt::Monday};
};

QDateTime tagesbeginn(int j, int m, int t) { return QDate(j, m, t).startOfDay(QTimeZone("Europe/Berlin")); }

}  // namespace

TEST_F(ZieleTest, BlattzielSetzenAendernLoeschen) {
    projekt(QStringLiteral("p"));
    const QString blatt = this->blatt(QStringLiteral("p"), QStringLiteral("b1"), std::nullopt, "haupt", 0);
    const Ziel ziel{5000, Zielmass::woerter, Zielart::etwa, tagesbeginn(2031, 3, 31)};
    b->setzeZielangabe(blatt, ziel, berlin);
    EXPECT_EQ(b->merkeZieltag(blatt, QStringLiteral("2031-03-07"), 1200), 1200);

    struct Fall {
        const char* was;
        std::optional<Ziel> ziel;
        Zielspalten danach;
    };
    const std::vector<Fall> faelle = {
        {"mehr Wörter behält den Tagesanfang", Ziel{6000, Zielmass::woerter, Zielart::mindestens, std::nullopt},
         {6000, "woerter", "mindestens", std::nullopt, QStringLiteral("2031-03-07"), 1200}},
        {"anderes Maß löscht ihn", Ziel{30000, Zielmass::zeichen, Zielart::hoechstens, tagesbeginn(2031, 4, 1)},
         {30000, "zeichen", "hoechstens", QStringLiteral("2031-04-01"), std::nullopt, std::nullopt}},
        {"löschen", std::nullopt, {std::nullopt, "woerter", "mindestens", std::nullopt, std::nullopt, std::nullopt}},
    };
    for (const Fall& f : faelle) {
        b->merkeZieltag(blatt, QStringLiteral("2031-03-07"), 1200);
        b->setzeZielangabe(blatt, f.ziel, berlin);
        EXPECT_EQ(spalten("textblatt", blatt), f.danach) << f.was;
    }

    // Read back as a goal, deadline as the start of the local day.
    b->setzeZielangabe(blatt, ziel, berlin);
    Textblatt t;
    t.ziel = 5000;
    t.zielMass = QStringLiteral("zeichen_ohne");
    t.zielArt = QStringLiteral("unbekannt");
    t.zielBis = QStringLiteral("2031-03-31");
    EXPECT_EQ(zielangabe(t, berlin.zeitzone),
              (std::optional<Ziel>(Ziel{5000, Zielmass::zeichenOhneLeerzeichen, Zielart::mindestens,
                                        tagesbeginn(2031, 3, 31)})));
    t.zielBis = QStringLiteral("31.03.2031");  // unreadable: no deadline
    EXPECT_FALSE(zielangabe(t, berlin.zeitzone)->bis);
    t.material = true;
    EXPECT_FALSE(zielangabe(t, berlin.zeitzone));
}

TEST_F(ZieleTest, BeiseiteGelegteBlaetterUndFehlendeZeilen) {
    projekt(QStringLiteral("p"));
    const QString material = blatt(QStringLiteral("p"), QStringLiteral("m"), std::nullopt, "haupt", 0,
                                   QStringLiteral("x"), true);
    const QString ablage = blatt(QStringLiteral("p"), QStringLiteral("a"), std::nullopt, "ablage", 0);
    const Ziel ziel{100, Zielmass::woerter, Zielart::mindestens, std::nullopt};
    for (const QString& id : {material, ablage}) {
        const Zielspalten vorher = spalten("textblatt", id);
        b->setzeZielangabe(id, ziel, berlin);  // no error, nothing written
        EXPECT_EQ(spalten("textblatt", id), vorher);
    }
    EXPECT_THROW(b->setzeZielangabe(QStringLiteral("fehlt"), ziel, berlin), BlattFehlt);
    EXPECT_THROW(b->merkeZieltag(QStringLiteral("fehlt"), QStringLiteral("2031-03-07"), 5), BlattFehlt);
    b->setzeZielangabeBereich(QStringLiteral("fehlt"), ziel, berlin);  // a missing section is no failure
    EXPECT_EQ(b->merkeZieltagBereich(QStringLiteral("fehlt"), QStringLiteral("2031-03-07"), 77), 77);
}

TEST_F(ZieleTest, BereichDerArbeitBehaeltKeineFrist) {
    projekt(QStringLiteral("p"));
    const QString arbeit = bereich(QStringLiteral("p"), QStringLiteral("arbeit"), 0);
    const QString anderer = bereich(QStringLiteral("p"), QStringLiteral("anderer"), 1);
    b->schreibe([&](LesewerftKern::Verbindung& v) { v.fuehreAus("UPDATE bereich SET arbeit = 1 WHERE id = ?", arbeit); });
    const Ziel ziel{20000, Zielmass::woerter, Zielart::mindestens, tagesbeginn(2031, 9, 30)};
    b->setzeZielangabeBereich(arbeit, ziel, berlin);
    b->setzeZielangabeBereich(anderer, ziel, berlin);
    EXPECT_EQ(spalten("bereich", arbeit).bis, std::nullopt);
    EXPECT_EQ(spalten("bereich", anderer).bis, std::optional<QString>(QStringLiteral("2031-09-30")));
}

TEST_F(ZieleTest, TagesanfangEinmalAmTag) {
    projekt(QStringLiteral("p"));
    const QString blatt = this->blatt(QStringLiteral("p"), QStringLiteral("b"), std::nullopt, "haupt", 0);
    const QString bereich = this->bereich(QStringLiteral("p"), QStringLiteral("s"), 0);
    struct Fall {
        const char* tag;
        std::int64_t wert, erwartet;
    };
    const Fall faelle[] = {{"2031-03-07", 100, 100}, {"2031-03-07", 180, 100}, {"2031-03-08", 180, 180},
                           {"2031-03-09", -5, 0}};
    for (const Fall& f : faelle) {
        EXPECT_EQ(b->merkeZieltag(blatt, QString::fromLatin1(f.tag), f.wert), f.erwartet) << f.tag;
        EXPECT_EQ(b->merkeZieltagBereich(bereich, QString::fromLatin1(f.tag), f.wert), f.erwartet) << f.tag;
    }
}

TEST_F(ZieleTest, FehlschlagLaesstDieZeileWieSieWar) {
    projekt(QStringLiteral("p"));
    const QString blatt = this->blatt(QStringLiteral("p"), QStringLiteral("b"), std::nullopt, "haupt", 0);
    b->setzeZielangabe(blatt, Ziel{500, Zielmass::woerter, Zielart::mindestens, std::nullopt}, berlin);
    b->schreibe([](LesewerftKern::Verbindung& v) {
        v.skript("CREATE TRIGGER nein BEFORE UPDATE ON textblatt WHEN NEW.ziel = 666 "
                 "BEGIN SELECT RAISE(ABORT, 'nein'); END;");
    });
    const Zielspalten vorher = spalten("textblatt", blatt);
    EXPECT_THROW(b->setzeZielangabe(blatt, Ziel{666, Zielmass::zeichen, Zielart::etwa, std::nullopt}, berlin),
                 Datenbankfehler);
    EXPECT_EQ(spalten("textblatt", blatt), vorher);
}

TEST(Ziele, WerteUeberBlaetter) {
    const auto kopf = [](const char* id, const char* lage, bool material = false) {
        Rechenkern::Blattkopf k;
        k.id = id;
        k.lage = lage;
        k.material = material;
        return k;
    };
    const std::vector<Rechenkern::Blattkopf> koepfe = {kopf("a", "haupt"), kopf("b", "haupt"), kopf("c", "anhang"),
                                                       kopf("d", "ablage"), kopf("e", "haupt", true), kopf("f", "vorn")};
    QHash<QString, Rechenkern::Zaehlung> z;
    const char* namen[] = {"a", "b", "c", "d", "e", "f"};
    for (std::uint32_t i = 0; i < 6; ++i) z.insert(QString::fromLatin1(namen[i]), {10u << i, 1000u, 500u});
    struct Fall {
        std::int64_t index, gruppe, erwartet;
    };
    for (const Fall& f : {Fall{0, 0, 1}, Fall{0, 1, 1}, Fall{0, 3, 1 + 2 + 4}, Fall{1, 99, 2 + 4 + 32}, Fall{6, 1, 0},
                          Fall{-1, 1, 0}})
        EXPECT_EQ(zielwert(koepfe, f.index, f.gruppe, z, Zielmass::woerter) / 10, f.erwartet / 1)
            << f.index << "/" << f.gruppe;
    EXPECT_EQ(zielwert(koepfe, 0, 2, z, Zielmass::zeichen), 2000);
    // A section counts its main-text sheets only.
    EXPECT_EQ(bereichswert(koepfe, z, Zielmass::woerter), 10 + 20);
    EXPECT_EQ(bereichswert(koepfe, {}, Zielmass::woerter), 0);
    const Rechenkern::Zaehlung summe = Rechenkern::Zaehlung{4294967295u, 1, 2} + Rechenkern::Zaehlung{2, 3, 4};
    EXPECT_EQ(summe.woerter, 1u);  // wraps at 2^32
    EXPECT_EQ(Zaehlungen::wert(summe, Zielmass::zeichenOhneLeerzeichen), 6u);
}

TEST(Ziele, Texte) {
    struct Fall {
        Ziel ziel;
        const char* text;
    };
    const Fall faelle[] = {
        {{5000, Zielmass::woerter, Zielart::mindestens, {}}, "mindestens 5.000 Wörter"},
        {{1, Zielmass::woerter, Zielart::mindestens, {}}, "mindestens 1 Wort"},
        {{1, Zielmass::zeichen, Zielart::etwa, {}}, "etwa 1 Zeichen"},
        {{12000, Zielmass::zeichenOhneLeerzeichen, Zielart::hoechstens, {}}, "höchstens 12.000 Zeichen ohne Leerzeichen"},
    };
    for (const Fall& f : faelle) EXPECT_EQ(zielangabe(f.ziel), QString::fromUtf8(f.text));
    EXPECT_EQ(zielmenge(1234, 5000, Zielmass::woerter, false), QStringLiteral("1.234 von 5.000 Wörter"));
    EXPECT_EQ(zielmenge(3, 1, Zielmass::woerter, false), QStringLiteral("3 von 1 Wort"));
    EXPECT_EQ(zielmenge(10, 20, Zielmass::zeichenOhneLeerzeichen, true), QStringLiteral("10 von 20 Zeichen"));

    EXPECT_EQ(zaehltMitSatz({}), std::nullopt);
    EXPECT_EQ(zaehltMitSatz({"A", "B", "C"}), std::optional<QString>(QStringLiteral("Zählt mit: A, B, C")));
    EXPECT_EQ(zaehltMitSatz({"A", "B", "C", "D", "E"}), std::optional<QString>(QStringLiteral("Zählt mit: A, B, C +2")));
    EXPECT_EQ(Zielmasse::ausSpalte(QStringLiteral("zeichen_ohne")), Zielmass::zeichenOhneLeerzeichen);
}

TEST(Ziele, Tagessatzteile) {
    Rechenkern::Zielstand s;
    s.heuteSoll = 300;
    struct Fall {
        const char* satz;
        std::optional<Tagessatzteile> teile;
    };
    const Fall faelle[] = {
        {"Heute 1.250 Wörter schreiben", Tagessatzteile{"Heute ", "1.250", " Wörter schreiben", true}},
        {"Heute 250 Wörter  noch", Tagessatzteile{"Heute ", "250", " Wörter  noch", false}},
        {"  Heute   300 Wörter", Tagessatzteile{"Heute ", "300", " Wörter", true}},
        {"Heute fertig", std::nullopt},
        {"Heute x Wörter", Tagessatzteile{"Heute ", "x", " Wörter", false}},
    };
    for (const Fall& f : faelle) {
        s.tagessatz = f.satz;
        EXPECT_EQ(tagessatzteile(s), f.teile) << f.satz;
    }
    s.heuteSoll.reset();
    EXPECT_EQ(tagessatzteile(s), std::nullopt);
}

TEST(Ziele, FristUndFortschrittDurchDenKern) {
    const Kalender berlin{QTimeZone("Europe/Berlin"), Qt::Monday};
    const QDateTime heute(QDate(2031, 3, 30), QTime(23, 30), QTimeZone("Europe/Berlin"));  // after the clock change
    struct Fall {
        QDate frist;
        std::int64_t tage;
        const char* termin;
    };
    for (const Fall& f : {Fall{QDate(2031, 3, 30), 0, "30.03."}, Fall{QDate(2031, 4, 2), 3, "02.04."},
                          Fall{QDate(2031, 3, 29), -1, "29.03."}, Fall{QDate(2032, 1, 5), 281, "05.01.2032"}}) {
        const Zieltermin t = zieltermin(f.frist.startOfDay(berlin.zeitzone), heute, berlin);
        EXPECT_EQ(t.tage, f.tage) << f.termin;
        EXPECT_EQ(t.termin, QString::fromLatin1(f.termin));
    }
    const Ziel ziel{1000, Zielmass::woerter, Zielart::mindestens, QDate(2031, 4, 2).startOfDay(berlin.zeitzone)};
    const Rechenkern::Zielstand s = zielstand(ziel, 400, 100, heute, berlin);
    EXPECT_NEAR(s.anteil, 0.4, 1e-9);
    EXPECT_EQ(s.zustand, Rechenkern::Zielzustand::unterwegs);
    EXPECT_EQ(zielstand(ziel, -5, -1, heute, berlin).anteil, 0.0);  // limited to the kernel's range
}
