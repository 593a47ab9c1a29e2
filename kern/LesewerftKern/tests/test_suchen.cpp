// Saved searches on a real library: creating, listing with their counts,
// saving the draft, soft deletion and the versions.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include "hilfen.hpp"

#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace LesewerftKern;

namespace {

QString zeit(const char* text) { return QString::fromLatin1(text); }

struct Gespeichert : ::testing::Test {
    QTemporaryDir ordner;
    Bibliothek b{ordner.filePath(QStringLiteral("bibliothek.sqlite")), false};
    QString p = hilfen::projektRoh(b, QStringLiteral("P"));

    std::optional<Suche> finde(const QString& id) {
        for (Suche& s : b.suchen(p))
            if (s.id == id) return s;
        return std::nullopt;
    }
    // A version of the search and one run of it at `wann`.
    void lauf(const QString& suche, const QString& fassung, std::int64_t nummer, const QString& wann,
              const char* art = "suche", const char* dienst = "pubmed") {
        b.schreibe([&](Verbindung& v) {
            v.fuehreAus("INSERT INTO suchfassung (id, suche_id, nummer, strategie, erstellt) "
                        "SELECT ?, ?, ?, entwurf, ? FROM suche WHERE id = ? "
                        "ON CONFLICT (id) DO NOTHING",
                        fassung, suche, nummer, wann, suche);
            v.fuehreAus("INSERT INTO suchlauf (id, projekt_id, suchfassung_id, art, dienst, zeitpunkt, gesendet, "
                        "treffer, neu, schon_da, dubletten) VALUES (?, ?, ?, ?, ?, ?, '', 0, 0, 0, 0)",
                        neueKennung(), p, fassung, art, dienst, wann);
        });
    }
    void nachgesehen(const QString& suche, const QString& wann, std::int64_t neue, const std::optional<QString>& arten) {
        b.schreibe([&](Verbindung& v) {
            v.fuehreAus("UPDATE suche SET nachgesehen = ?, neue_treffer = ?, neue_arten = ? WHERE id = ?", wann, neue,
                        arten, suche);
        });
    }
};

TEST_F(Gespeichert, EineNeueSucheKommtLeerUndMitDenDienstenDesProjekts) {
    b.schreibe([&](Verbindung& v) { v.fuehreAus("UPDATE projekt SET datenbanken = 'openalex,gibtsnicht,pubmed,pubmed'"); });
    const Suche s = b.legeSucheAn(QStringLiteral("Neue Suche"), QStringLiteral("pico"), p);
    EXPECT_EQ(s.titel, QStringLiteral("Neue Suche"));
    EXPECT_EQ(s.projekt, p);
    EXPECT_EQ(s.strategie, Rechenkern::neueStrategie("pico"));
    EXPECT_EQ(s.strategie.bloecke.size(), 4u);
    EXPECT_EQ(s.erstellt, s.geaendert);
    EXPECT_EQ(s.fassungen, 0);
    EXPECT_EQ(s.zuletztUebernommen, std::nullopt);
    EXPECT_EQ(s.neueTreffer, 0);
    EXPECT_EQ(s.nachgesehen, std::nullopt);
    EXPECT_EQ(s.neueArten, std::nullopt);
    EXPECT_EQ(s.zuletztGesehen(), std::nullopt);
    // Catalogue order, unknown keys and repeats dropped.
    EXPECT_EQ(s.dienste, QList<Suchdienst>({Suchdienst::pubmed(), Suchdienst::openalex()}));
    EXPECT_EQ(b.suchen(p), std::vector<Suche>{s});
    // The draft is stored exactly as the kernel writes it.
    EXPECT_EQ(hilfen::text(b, "SELECT entwurf FROM suche"),
              QString::fromStdString(Rechenkern::strategieAlsJson(Rechenkern::neueStrategie("pico"))));

    // An unknown structure counts as "frei".
    EXPECT_EQ(b.legeSucheAn(QStringLiteral("X"), QStringLiteral("gibtsnicht"), p).strategie.aufbau, "frei");
}

TEST_F(Gespeichert, OhneProjektGibtEsKeineSuche) {
    try {
        b.legeSucheAn(QStringLiteral("Neue Suche"), QStringLiteral("pico"), QStringLiteral("fehlt"));
        FAIL() << "keine Ausnahme";
    } catch (const Datenbankfehler& f) {
        EXPECT_EQ(f.erweiterterCode(), 1);  // SQLITE_ERROR
        EXPECT_EQ(f.nachricht(), std::optional<std::string>("Suche fehlt"));
    }
    EXPECT_EQ(hilfen::zahl(b, "SELECT count(*) FROM suche"), 0);
    // Inside a caller's block the failure takes the block's other writes along.
    EXPECT_THROW(b.inEinemZug([&] {
        b.legeSucheAn(QStringLiteral("A"), QStringLiteral("pico"), p);
        b.legeSucheAn(QStringLiteral("B"), QStringLiteral("pico"), QStringLiteral("fehlt"));
    }),
                 Datenbankfehler);
    EXPECT_EQ(hilfen::zahl(b, "SELECT count(*) FROM suche"), 0);
}

TEST_F(Gespeichert, SichernVonTitelDienstenUndEntwurf) {
    const Suche s = b.legeSucheAn(QStringLiteral("Sturz"), QStringLiteral("pico"), p);
    Rechenkern::Suchstrategie st = s.strategie;
    st.bloecke[0].begriffe.push_back({"Pflegeheim", Rechenkern::Begriffsart::wort, true, std::nullopt, ""});

    struct Fall {
        const char* name;
        QString titel;
        std::optional<QList<Suchdienst>> dienste;
        QString titelDanach;
        QList<Suchdienst> diensteDanach;
    } faelle[] = {
        {"blanker Titel bleibt", QStringLiteral(" \n\t "), std::nullopt, QStringLiteral("Sturz"), s.dienste},
        {"Titel mit Leerzeichen", QStringLiteral("  Pflege  "), std::nullopt, QStringLiteral("  Pflege  "), s.dienste},
        {"Dienste gesetzt", QString(), QList<Suchdienst>{Suchdienst::openalex()}, QStringLiteral("  Pflege  "),
         {Suchdienst::openalex()}},
        {"leere Liste", QString(), QList<Suchdienst>{}, QStringLiteral("  Pflege  "), {}},
        {"nil behaelt", QStringLiteral("Neu"), std::nullopt, QStringLiteral("Neu"), {}},
    };
    for (const Fall& f : faelle) {
        b.sichere(st, f.titel, f.dienste, s.id);
        const auto jetzt = finde(s.id);
        ASSERT_TRUE(jetzt) << f.name;
        EXPECT_EQ(jetzt->titel, f.titelDanach) << f.name;
        EXPECT_EQ(jetzt->dienste, f.diensteDanach) << f.name;
        EXPECT_EQ(jetzt->strategie, st) << f.name;
        EXPECT_GE(jetzt->geaendert, s.geaendert) << f.name;
    }
    EXPECT_EQ(hilfen::text(b, "SELECT dienste FROM suche"), QString());

    // The connection form says whether a row changed; deleted or unknown
    // searches are left alone.
    EXPECT_TRUE(b.inEinemZug([&] { return Bibliothek::sichere(st, QString(), std::nullopt, s.id, *b.offen()); }));
    EXPECT_FALSE(b.inEinemZug(
        [&] { return Bibliothek::sichere(st, QString(), std::nullopt, QStringLiteral("fehlt"), *b.offen()); }));
    b.loescheSuche(s.id);
    EXPECT_FALSE(b.inEinemZug([&] { return Bibliothek::sichere(st, QStringLiteral("Z"), std::nullopt, s.id, *b.offen()); }));
    EXPECT_EQ(hilfen::text(b, "SELECT titel FROM suche"), QStringLiteral("Neu"));
}

TEST_F(Gespeichert, LoeschenUndWiederherstellen) {
    const Suche s = b.legeSucheAn(QStringLiteral("Sturz"), QStringLiteral("pico"), p);
    lauf(s.id, QStringLiteral("F1"), 1, zeit("2031-03-07 10:00:00.000"));
    b.loescheSuche(s.id);
    const auto erstes = hilfen::text(b, "SELECT geloescht FROM suche");
    ASSERT_TRUE(erstes);
    QThread::msleep(5);
    b.loescheSuche(s.id);
    EXPECT_EQ(hilfen::text(b, "SELECT geloescht FROM suche"), erstes);  // the first deletion time stays
    EXPECT_TRUE(b.suchen(p).empty());
    EXPECT_EQ(hilfen::zahl(b, "SELECT count(*) FROM suchfassung"), 1);
    EXPECT_EQ(hilfen::zahl(b, "SELECT count(*) FROM suchlauf"), 1);
    b.stelleSucheWiederHer(s.id);
    const auto zurueck = finde(s.id);
    ASSERT_TRUE(zurueck);
    EXPECT_EQ(zurueck->fassungen, 1);
    EXPECT_EQ(zurueck->geaendert, s.geaendert);
    // Unknown ids change nothing and report nothing.
    b.loescheSuche(QStringLiteral("fehlt"));
    b.stelleSucheWiederHer(QStringLiteral("fehlt"));
    EXPECT_EQ(b.suchen(p).size(), 1u);
}

TEST_F(Gespeichert, ReihenfolgeUndUnlesbareEntwuerfe) {
    const Suche a = b.legeSucheAn(QStringLiteral("A"), QStringLiteral("pico"), p);
    const Suche c = b.legeSucheAn(QStringLiteral("C"), QStringLiteral("frei"), p);
    const Suche d = b.legeSucheAn(QStringLiteral("D"), QStringLiteral("frei"), p);
    const QString anderes = hilfen::projektRoh(b, QStringLiteral("Q"));
    b.legeSucheAn(QStringLiteral("anderswo"), QStringLiteral("frei"), anderes);
    // The same stored time for all three: the one inserted later comes first.
    b.schreibe([&](Verbindung& v) { v.fuehreAus("UPDATE suche SET geaendert = '2031-03-07 10:00:00.000'"); });
    auto titel = [&] {
        QStringList t;
        for (const Suche& s : b.suchen(p)) t << s.titel;
        return t;
    };
    EXPECT_EQ(titel(), QStringList({"D", "C", "A"}));
    b.schreibe([&](Verbindung& v) { v.fuehreAus("UPDATE suche SET geaendert = '2031-03-08 10:00:00.000' WHERE id = ?", a.id); });
    EXPECT_EQ(titel(), QStringList({"A", "D", "C"}));
    // A draft the kernel refuses is left out, never repaired.
    for (const char* kaputt : {"kein json", "{}", R"({"format":99})"}) {
        b.schreibe([&](Verbindung& v) { v.fuehreAus("UPDATE suche SET entwurf = ? WHERE id = ?", kaputt, c.id); });
        EXPECT_EQ(titel(), QStringList({"A", "D"})) << kaputt;
    }
    EXPECT_EQ(hilfen::text(b, "SELECT entwurf FROM suche WHERE id = ?", c.id), QStringLiteral(R"({"format":99})"));
    (void)d;
}

// New hits of a re-check count only while the re-check is later than the
// newest run of the search.
TEST_F(Gespeichert, NeueTrefferGeltenBisZumNaechstenLauf) {
    const Suche s = b.legeSucheAn(QStringLiteral("Sturz"), QStringLiteral("pico"), p);
    nachgesehen(s.id, zeit("2031-03-07 09:00:00.000"), 7, QStringLiteral("3,0,12,1"));
    // No run at all: nothing new is shown.
    EXPECT_EQ(finde(s.id)->neueTreffer, 0);
    EXPECT_EQ(finde(s.id)->neueArten, std::nullopt);
    EXPECT_EQ(finde(s.id)->zuletztGesehen(), QDateTime(QDate(2031, 3, 7), QTime(9, 0), Qt::UTC));

    lauf(s.id, QStringLiteral("F1"), 1, zeit("2031-03-07 08:00:00.000"));
    lauf(s.id, QStringLiteral("F1"), 1, zeit("2031-03-07 08:30:00.000"), "aktualisierung", "openalex");
    auto jetzt = finde(s.id);
    EXPECT_EQ(jetzt->fassungen, 1);
    EXPECT_EQ(jetzt->zuletztUebernommen, QDateTime(QDate(2031, 3, 7), QTime(8, 30), Qt::UTC));
    EXPECT_EQ(jetzt->neueTreffer, 7);
    EXPECT_EQ(jetzt->neueArten, (Rechenkern::Artzahlen{3, 0, 12, 1}));
    EXPECT_EQ(jetzt->zuletztGesehen(), jetzt->nachgesehen);

    lauf(s.id, QStringLiteral("F2"), 2, zeit("2031-03-07 10:00:00.000"));
    jetzt = finde(s.id);
    EXPECT_EQ(jetzt->fassungen, 2);
    EXPECT_EQ(jetzt->neueTreffer, 0);
    EXPECT_EQ(jetzt->neueArten, std::nullopt);
    EXPECT_EQ(jetzt->zuletztGesehen(), jetzt->zuletztUebernommen);

    // Runs of another search or without a version do not count.
    b.schreibe([&](Verbindung& v) {
        v.fuehreAus("INSERT INTO suchlauf (id, projekt_id, art, dienst, zeitpunkt, gesendet, treffer, neu, schon_da, "
                    "dubletten) VALUES ('H', ?, 'handsuche', '', '2031-04-01 12:00:00.000', 'Heft', 0, 0, 0, 0)",
                    p);
    });
    EXPECT_EQ(finde(s.id)->zuletztUebernommen, QDateTime(QDate(2031, 3, 7), QTime(10, 0), Qt::UTC));
}

TEST(Artzahlen, GespeicherteArtenLesen) {
    const struct {
        const char* text;
        std::optional<Rechenkern::Artzahlen> erwartet;
    } faelle[] = {
        {"3,0,12,1", Rechenkern::Artzahlen{3, 0, 12, 1}},
        {"0,0,0,0", Rechenkern::Artzahlen{0, 0, 0, 0}},
        {"4294967295,0,0,1", Rechenkern::Artzahlen{4294967295u, 0, 0, 1}},
        {"3,0,12", std::nullopt},
        {"3,0,12,1,5", std::nullopt},
        {"3,,12,1", std::nullopt},
        {"3, 0,12,1", std::nullopt},
        {"", std::nullopt},
        {"a,0,0,0", std::nullopt},
        {"4294967296,0,0,0", std::nullopt},
        {"-1,0,0,0", std::nullopt},
    };
    for (const auto& f : faelle) EXPECT_EQ(Suchen::artenAusText(QString::fromLatin1(f.text)), f.erwartet) << f.text;
    EXPECT_EQ(Suchen::artenText({3, 0, 12, 5}), QStringLiteral("3,0,12,5"));
}

TEST_F(Gespeichert, FassungenNachNummer) {
    const Suche s = b.legeSucheAn(QStringLiteral("Sturz"), QStringLiteral("pico"), p);
    EXPECT_TRUE(b.suchfassungen(s.id).empty());
    lauf(s.id, QStringLiteral("F2"), 2, zeit("2031-03-08 10:00:00.000"));
    lauf(s.id, QStringLiteral("F1"), 1, zeit("2031-03-07 10:00:00.000"));
    lauf(s.id, QStringLiteral("F3"), 3, zeit("2031-03-09 10:00:00.000"));
    b.schreibe([&](Verbindung& v) { v.fuehreAus("UPDATE suchfassung SET strategie = 'kaputt' WHERE id = 'F3'"); });
    const auto f = b.suchfassungen(s.id);
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0], (Suchfassung{QStringLiteral("F1"), s.id, 1, s.strategie,
                                 QDateTime(QDate(2031, 3, 7), QTime(10, 0), Qt::UTC)}));
    EXPECT_EQ(f[1].nummer, 2);
}

}  // namespace
