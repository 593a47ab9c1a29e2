// Re-checks of saved searches on a real library: the order of a re-check,
// recording its result, and what the automatic re-check has to do on a
// local day.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include "hilfen.hpp"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace LesewerftKern;

namespace {

const QTimeZone berlin("Europe/Berlin");

QDateTime inBerlin(int j, int m, int t, int h, int min) { return QDateTime(QDate(j, m, t), QTime(h, min), berlin); }

struct Nachsehen : ::testing::Test {
    QTemporaryDir ordner;
    Bibliothek b{ordner.filePath(QStringLiteral("bibliothek.sqlite")), false};
    QString p = hilfen::projektRoh(b, QStringLiteral("P"));
    Suche s = b.legeSucheAn(QStringLiteral("Sturz"), QStringLiteral("pico"), p);

    // A version (number `nummer`, the draft's strategy unless given) and
    // runs of it at one time.
    void lauf(const QString& suche, std::int64_t nummer, const QDateTime& wann, const QStringList& dienste,
              const char* art = "suche", std::optional<QString> strategie = std::nullopt) {
        const QString fassung = suche + QStringLiteral("-F%1").arg(nummer);
        b.schreibe([&](Verbindung& v) {
            v.fuehreAus("INSERT INTO suchfassung (id, suche_id, nummer, strategie, erstellt) "
                        "SELECT ?, ?, ?, coalesce(?, entwurf), ? FROM suche WHERE id = ? ON CONFLICT (id) DO NOTHING",
                        fassung, suche, nummer, strategie, wann, suche);
            for (const QString& d : dienste)
                v.fuehreAus("INSERT INTO suchlauf (id, projekt_id, suchfassung_id, art, dienst, zeitpunkt, gesendet, "
                            "treffer, neu, schon_da, dubletten) VALUES (?, ?, ?, ?, ?, ?, '', 0, 0, 0, 0)",
                            neueKennung(), p, fassung, art, d, wann);
        });
    }
    Trefferliste liste(const QString& suche, std::initializer_list<Dienstergebnis> dienste) const {
        Trefferliste l;
        l.suche = suche;
        l.strategie = s.strategie;
        for (const auto& d : dienste) l.dienste << d;
        return l;
    }
    static Dienstergebnis vollstaendig(const Suchdienst& d, std::int64_t n) {
        Dienstergebnis e;
        e.dienst = d;
        e.zahl = n;
        e.geholt = n;
        return e;
    }
    static Dienstzahlen zahlen(const Suchdienst& d, std::int64_t neu, Rechenkern::Artzahlen arten) {
        Dienstzahlen z;
        z.dienst = d;
        z.neu = neu;
        z.arten = arten;
        return z;
    }
    void projekt(const char* hinweise, const char* typ = "Hausarbeit") {
        b.schreibe([&](Verbindung& v) { v.fuehreAus("UPDATE projekt SET hinweise = ?, typ = ? WHERE id = ?", hinweise, typ, p); });
    }
};

TEST_F(Nachsehen, AuftragNimmtDieNeuesteFassungUndDieDiensteDesLetztenRegulaerenLaufs) {
    EXPECT_EQ(b.nachsehauftrag(s.id), std::nullopt);  // never run
    const QDateTime frueh = inBerlin(2031, 3, 1, 10, 0), spaet = inBerlin(2031, 3, 5, 10, 0);
    lauf(s.id, 1, frueh, {"pubmed", "openalex", "europepmc"});
    lauf(s.id, 2, spaet, {"openalex", "pubmed", "gibtsnicht"});
    // An update taken over later never counts as the latest regular run.
    lauf(s.id, 2, inBerlin(2031, 3, 9, 10, 0), {"europepmc"}, "aktualisierung");
    b.sichere(Rechenkern::neueStrategie("frei"), QString(), std::nullopt, s.id);  // the draft is never run

    const auto a = b.nachsehauftrag(s.id);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->dienste, QList<Suchdienst>({Suchdienst::pubmed(), Suchdienst::openalex()}));
    EXPECT_EQ(a->fassung.nummer, 2);
    EXPECT_EQ(a->fassung.id, s.id + QStringLiteral("-F2"));
    EXPECT_EQ(a->suche.strategie, s.strategie);
    EXPECT_EQ(a->suche.id, s.id);
    EXPECT_EQ(a->suche.zuletztUebernommen, inBerlin(2031, 3, 9, 10, 0));

    // An unreadable newest version, a deleted search or an unknown one: no order.
    b.schreibe([&](Verbindung& v) { v.fuehreAus("UPDATE suchfassung SET strategie = 'kaputt' WHERE nummer = 2"); });
    EXPECT_EQ(b.nachsehauftrag(s.id), std::nullopt);
    b.schreibe([&](Verbindung& v) { v.fuehreAus("DELETE FROM suchfassung WHERE nummer = 2"); });
    ASSERT_TRUE(b.nachsehauftrag(s.id));
    EXPECT_EQ(b.nachsehauftrag(s.id)->fassung.nummer, 1);
    b.loescheSuche(s.id);
    EXPECT_EQ(b.nachsehauftrag(s.id), std::nullopt);
    EXPECT_EQ(b.nachsehauftrag(QStringLiteral("fehlt")), std::nullopt);
}

TEST_F(Nachsehen, MerkenNurVollstaendigerAntworten) {
    lauf(s.id, 1, inBerlin(2031, 3, 1, 10, 0), {"pubmed"});
    const QDateTime jetzt = inBerlin(2031, 3, 2, 9, 0);
    const Dienstergebnis pm = vollstaendig(Suchdienst::pubmed(), 20), oa = vollstaendig(Suchdienst::openalex(), 7);
    const std::vector<Dienstzahlen> z{zahlen(Suchdienst::pubmed(), 4, {1, 0, 2, 1}),
                                      zahlen(Suchdienst::openalex(), 3, {2, 0, 1, 0})};
    Dienstergebnis zuViele = vollstaendig(Suchdienst::openalex(), 2001);
    Dienstergebnis halb = vollstaendig(Suchdienst::openalex(), 20);
    halb.geholt = 19;
    Dienstergebnis fehler = oa;
    fehler.fehler = QStringLiteral("OpenAlex ist nicht erreichbar.");
    Dienstergebnis ohneZahl = oa;
    ohneZahl.zahl.reset();

    const struct {
        const char* name;
        Trefferliste l;
        std::vector<Dienstzahlen> z;
    } abgelehnt[] = {
        {"andere Suche", liste(QStringLiteral("andere"), {pm, oa}), z},
        {"keine Zahlen", liste(s.id, {pm, oa}), {}},
        {"über der Grenze", liste(s.id, {pm, zuViele}), z},
        {"nicht alles geholt", liste(s.id, {pm, halb}), z},
        {"Fehler", liste(s.id, {pm, fehler}), z},
        {"ohne Zahl", liste(s.id, {pm, ohneZahl}), z},
    };
    for (const auto& f : abgelehnt) EXPECT_FALSE(b.merkeNachgesehen(s.id, f.l, f.z, jetzt)) << f.name;
    EXPECT_EQ(hilfen::text(b, "SELECT nachgesehen FROM suche"), std::nullopt);

    EXPECT_TRUE(b.merkeNachgesehen(s.id, liste(s.id, {pm, oa}), z, jetzt));
    auto jetztGelistet = b.suchen(p).front();
    EXPECT_EQ(jetztGelistet.nachgesehen, jetzt);
    EXPECT_EQ(jetztGelistet.neueTreffer, 7);
    EXPECT_EQ(jetztGelistet.neueArten, (Rechenkern::Artzahlen{3, 0, 3, 1}));
    EXPECT_EQ(hilfen::text(b, "SELECT neue_arten FROM suche"), QStringLiteral("3,0,3,1"));

    // Nothing new is recorded as 0 and 0,0,0,0.
    EXPECT_TRUE(b.merkeNachgesehen(s.id, liste(s.id, {pm}), {zahlen(Suchdienst::pubmed(), 0, {})}, jetzt.addSecs(60)));
    EXPECT_EQ(hilfen::text(b, "SELECT neue_arten FROM suche"), QStringLiteral("0,0,0,0"));
    EXPECT_EQ(hilfen::zahl(b, "SELECT neue_treffer FROM suche"), 0);

    // A search in the trash keeps its state.
    b.loescheSuche(s.id);
    EXPECT_FALSE(b.merkeNachgesehen(s.id, liste(s.id, {pm, oa}), z, jetzt.addSecs(120)));
    EXPECT_EQ(hilfen::zahl(b, "SELECT neue_treffer FROM suche"), 0);
}

TEST_F(Nachsehen, VonSelbstEinmalProOrtstag) {
    const Suche nie = b.legeSucheAn(QStringLiteral("nie gelaufen"), QStringLiteral("pico"), p);
    lauf(s.id, 1, inBerlin(2031, 3, 1, 23, 30), {"pubmed"});
    const QDateTime naechsterTag = inBerlin(2031, 3, 2, 0, 10);

    // "Auf Anfrage" never re-checks by itself, unless the project is a Themenfeld.
    EXPECT_EQ(b.vonSelbstFaellig(p, naechsterTag, berlin), Faelligkeit{});
    projekt("anfrage", "Themenfeld");
    EXPECT_EQ(b.vonSelbstFaellig(p, naechsterTag, berlin), (Faelligkeit{{s.id}, false}));
    projekt("selbst");
    // The run at 23:30 lies on the day before; in UTC both are the same day.
    EXPECT_EQ(b.vonSelbstFaellig(p, naechsterTag, berlin), (Faelligkeit{{s.id}, false}));
    EXPECT_EQ(b.vonSelbstFaellig(p, naechsterTag, QTimeZone::utc()), Faelligkeit{});
    EXPECT_EQ(b.vonSelbstFaellig(p, inBerlin(2031, 3, 1, 23, 50), berlin), Faelligkeit{});
    (void)nie;

    // Marked once: the second start on the same local day finds nothing.
    EXPECT_EQ(b.beginneVonSelbst(p, naechsterTag, berlin), (Faelligkeit{{s.id}, false}));
    EXPECT_EQ(hilfen::text(b, "SELECT von_selbst_versucht FROM projekt"), QStringLiteral("2031-03-02T00:10"));
    EXPECT_EQ(b.beginneVonSelbst(p, inBerlin(2031, 3, 2, 23, 59), berlin), Faelligkeit{});
    EXPECT_EQ(b.vonSelbstFaellig(p, inBerlin(2031, 3, 3, 0, 0), berlin), (Faelligkeit{{s.id}, false}));

    // A re-check recorded today makes the search not due today.
    b.schreibe([&](Verbindung& v) {
        v.fuehreAus("UPDATE suche SET nachgesehen = ? WHERE id = ?", inBerlin(2031, 3, 3, 0, 10), s.id);
        v.fuehreAus("UPDATE projekt SET von_selbst_versucht = 'kein Tag'");
    });
    EXPECT_EQ(b.vonSelbstFaellig(p, inBerlin(2031, 3, 3, 23, 50), berlin), Faelligkeit{});
    // With nothing due, the start sets no mark.
    EXPECT_EQ(b.beginneVonSelbst(p, inBerlin(2031, 3, 3, 23, 50), berlin), Faelligkeit{});
    EXPECT_EQ(hilfen::text(b, "SELECT von_selbst_versucht FROM projekt"), QStringLiteral("kein Tag"));
    EXPECT_EQ(b.vonSelbstFaellig(QStringLiteral("fehlt"), naechsterTag, berlin), Faelligkeit{});
}

TEST_F(Nachsehen, VorschlaegeBrauchenEingeschlosseneQuellenMitDoi) {
    projekt("selbst");
    const QDateTime heute = inBerlin(2031, 3, 2, 12, 0);
    const auto quelle = [&](const char* id, std::optional<QString> doi, const char* sichtung, bool geloescht) {
        b.schreibe([&](Verbindung& v) {
            v.fuehreAus("INSERT INTO quelle (id, csl_json, doi, hinzugefuegt, geloescht) VALUES (?, '{}', ?, "
                        "'2031-01-01 00:00:00.000', ?)",
                        id, doi, geloescht ? std::optional<QString>(QStringLiteral("2031-02-01 00:00:00.000")) : std::nullopt);
            v.fuehreAus("INSERT INTO zuordnung (projekt_id, quelle_id, sichtung) VALUES (?, ?, ?)", p, id, sichtung);
        });
    };
    quelle("A", std::nullopt, "eingeschlossen", false);
    quelle("B", QStringLiteral("10.1/b"), "offen", false);
    quelle("C", QStringLiteral("10.1/c"), "eingeschlossen", true);
    EXPECT_FALSE(b.vonSelbstFaellig(p, heute, berlin).vorschlaege);
    quelle("D", QStringLiteral("10.1/d"), "eingeschlossen", false);
    EXPECT_TRUE(b.vonSelbstFaellig(p, heute, berlin).vorschlaege);
    b.schreibe([&](Verbindung& v) { v.fuehreAus("UPDATE projekt SET vorschlaege_stand = '2031-03-02T08:00'"); });
    EXPECT_FALSE(b.vonSelbstFaellig(p, heute, berlin).vorschlaege);
    EXPECT_TRUE(b.vonSelbstFaellig(p, heute.addDays(1), berlin).vorschlaege);
    // Only the suggestions due: the start marks the day as well.
    EXPECT_EQ(b.beginneVonSelbst(p, heute.addDays(1), berlin), (Faelligkeit{{}, true}));
    EXPECT_EQ(b.vonSelbstFaellig(p, heute.addDays(1), berlin), Faelligkeit{});
}

TEST(Hinweisstellung, RohwerteUndTitel) {
    EXPECT_EQ(Hinweisstellungen::alle(), QList<Hinweisstellung>({Hinweisstellung::anfrage, Hinweisstellung::selbst}));
    EXPECT_EQ(Hinweisstellungen::aus(QStringLiteral("selbst")), Hinweisstellung::selbst);
    EXPECT_EQ(Hinweisstellungen::aus(QStringLiteral("Selbst")), std::nullopt);
    EXPECT_EQ(Hinweisstellungen::titel(Hinweisstellung::anfrage), QStringLiteral("Auf Anfrage"));
    EXPECT_EQ(Hinweisstellungen::titel(Hinweisstellung::selbst), QStringLiteral("Von selbst"));
    EXPECT_EQ(Nachsehfehler(Nachsehfehler::nichtJederDienst()).meldung(),
              QStringLiteral("Nicht jeder Dienst hat geantwortet. Versuch es später noch einmal."));
}

}  // namespace
