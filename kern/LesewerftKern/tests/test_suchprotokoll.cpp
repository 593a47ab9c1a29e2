// The search protocol's raw material read from the run rows, searches run
// outside entered and removed entries restored, on real SQLite files.
#include "protokollhilfen.hpp"

#include <sqlite3.h>

using namespace LesewerftKern;
using protokollhilfen::Bib;
using protokollhilfen::utc;

namespace {

const QTimeZone kUtc = QTimeZone::utc();

struct Protokoll : Bib {
    Protokollgrundlage grundlage(const QTimeZone& zone = kUtc) { return b->protokollgrundlage(p, zone); }
};

std::vector<std::string> laufIds(const Protokollgrundlage& g) {
    std::vector<std::string> ids;
    for (const auto& l : g.laeufe) ids.push_back(l.lauf);
    return ids;
}

}  // namespace

TEST_F(Protokoll, OhneLaeufeUndVorschlaegeLeer) {
    const Protokollgrundlage g = grundlage();
    EXPECT_TRUE(g.laeufe.empty());
    EXPECT_EQ(g.vorschlaege, 0);
}

TEST_F(Protokoll, HandsucheZaehltIhreQuellenStattDesGespeichertenTreffers) {
    lauf("H", "handsuche", "2031-02-01 12:00:00.000", 17);
    lauf("L", "handsuche", "2031-02-02 12:00:00.000", 5);
    lauf("S", "von-aussen", "2031-02-03 12:00:00.000", 412);
    for (int i = 0; i < 3; ++i)
        quelle(protokollhilfen::eintrag(QStringLiteral("Titel einer Quelle Nummer %1").arg(i), QStringLiteral("Autor"),
                                        2020 + i),
               Weg::handsuche(QStringLiteral("H")));
    const Protokollgrundlage g = grundlage();
    ASSERT_EQ(g.laeufe.size(), 3u);
    EXPECT_EQ(g.laeufe[0].treffer, 3u);
    EXPECT_EQ(g.laeufe[1].treffer, 0u);  // no source tied: 0 whatever is stored
    EXPECT_EQ(g.laeufe[2].treffer, 412u);
    // Only the hand search without sources is removable.
    EXPECT_EQ(b->entferneEintrag(QStringLiteral("H")), std::nullopt);
    EXPECT_TRUE(b->entferneEintrag(QStringLiteral("L")).has_value());
}

TEST_F(Protokoll, SucheUndFassungAusDerVersionOderLeer) {
    const QString f = suche(QStringLiteral("S1"), QStringLiteral("Dekubitus"), 3);
    lauf("A", "suche", "2031-02-01 12:00:00.000", 10, f);
    lauf("B", "aktualisierung", "2031-02-02 12:00:00.000", 10, std::nullopt);
    const Protokollgrundlage g = grundlage();
    ASSERT_EQ(g.laeufe.size(), 2u);
    EXPECT_EQ(g.laeufe[0].suche, "Dekubitus");
    EXPECT_EQ(g.laeufe[0].fassung, 3u);
    EXPECT_EQ(g.laeufe[1].suche, "");
    EXPECT_EQ(g.laeufe[1].fassung, 0u);

    // The version row gone: the run keeps its place without it.
    b->schreibe([&](Verbindung& v) { v.fuehreAus("DELETE FROM suchfassung WHERE id = ?", f); });
    const Protokollgrundlage ohne = grundlage();
    ASSERT_EQ(laufIds(ohne), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(ohne.laeufe[0].suche, "");
    EXPECT_EQ(ohne.laeufe[0].fassung, 0u);
    EXPECT_EQ(ohne.laeufe[0].treffer, 10u);
}

TEST(ProtokolllaufFelder, WeggefallenGeteiltUndZahlenGeklemmt) {
    Suchlauf l;
    l.id = QStringLiteral("X");
    l.art = QStringLiteral("suche");
    l.dienst = QStringLiteral("pubmed");
    l.zeitpunkt = utc("2031-05-01T23:30:00Z");
    l.weggefallen = QStringLiteral("a\n\nb\n");
    l.neu = -5;
    l.schonDa = 5'000'000'000;
    l.dubletten = 2;
    l.ohneTitel = 3;
    l.abgewaehlt = 4;
    const auto p = protokolllauf(l, QStringLiteral("T"), 7, -1, QTimeZone(2 * 3600));
    EXPECT_EQ(p.weggefallen, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(p.treffer, 0u);
    EXPECT_EQ(p.neu, 0u);
    EXPECT_EQ(p.schonDa, 4294967295u);
    EXPECT_EQ((std::vector<std::uint32_t>{p.dubletten, p.ohneTitel, p.abgewaehlt}), (std::vector<std::uint32_t>{2, 3, 4}));
    EXPECT_EQ(p.datum, "2031-05-02");  // 23:30 UTC is the next day two hours east
    EXPECT_EQ(p.suche, "T");
    EXPECT_EQ(p.fassung, 7u);

    l.weggefallen.clear();
    EXPECT_TRUE(protokolllauf(l, std::nullopt, std::nullopt, 0, kUtc).weggefallen.empty());
    EXPECT_EQ(protokolllauf(l, std::nullopt, std::nullopt, 0, kUtc).datum, "2031-05-01");
}

TEST_F(Protokoll, ReihenfolgeNachZeitDannEinfuegung) {
    lauf("Z", "von-aussen", "2031-03-01 12:00:00.000");
    lauf("Y", "von-aussen", "2031-03-01 12:00:00.000");
    lauf("A", "von-aussen", "2031-02-01 12:00:00.000");
    lauf("fremd", "von-aussen", "2031-02-01 12:00:00.000", 0, std::nullopt, {}, hilfen::projektRoh(*b, "P2"));
    EXPECT_EQ(laufIds(grundlage()), (std::vector<std::string>{"A", "Z", "Y"}));

    // A restored run counts as inserted anew.
    const auto z = b->entferneEintrag(QStringLiteral("Z"));
    ASSERT_TRUE(z);
    b->stelleWiederHer(*z);
    EXPECT_EQ(laufIds(grundlage()), (std::vector<std::string>{"A", "Y", "Z"}));
}

TEST_F(Protokoll, VorschlaegeDesProjektsGezaehlt) {
    const QString andere = hilfen::projektRoh(*b, "P2");
    const QString q1 = quelle(protokollhilfen::eintrag(QStringLiteral("Erste Arbeit zur Pflege"), QStringLiteral("A"), 2020));
    const QString q2 = quelle(protokollhilfen::eintrag(QStringLiteral("Zweite Arbeit zur Pflege"), QStringLiteral("B"), 2021));
    b->schreibe([&](Verbindung& v) {
        v.fuehreAus("UPDATE zuordnung SET weg = 'vorschlag' WHERE quelle_id IN (?, ?)", q1, q2);
        v.fuehreAus("INSERT INTO zuordnung (projekt_id, quelle_id, weg) VALUES (?, ?, 'vorschlag')", andere, q1);
    });
    EXPECT_EQ(grundlage().vorschlaege, 2);
}

// ---- Entering a search run outside

struct Aussen : Bib {};

TEST_F(Aussen, UngueltigeLaeufeSchreibenNichts) {
    const struct {
        const char* name;
        Aussenlauf lauf;
    } faelle[] = {
        {"Name nur Leerzeichen", {QStringLiteral("   \n"), utc("2031-01-01T10:00:00Z"), QStringLiteral("q"), 3}},
        {"Suchstring leer", {QStringLiteral("CINAHL"), utc("2031-01-01T10:00:00Z"), QStringLiteral(" \t"), 3}},
        {"Treffer negativ", {QStringLiteral("CINAHL"), utc("2031-01-01T10:00:00Z"), QStringLiteral("q"), -1}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_FALSE(f.lauf.gueltig());
        EXPECT_THROW(b->trageEin(f.lauf, p, kUtc), Pflichtangabe);
    }
    EXPECT_EQ(laeufe(), 0);
}

TEST_F(Aussen, EingetragenMitMittagDesTagesUndBereinigtemNamen) {
    const QTimeZone berlin("Europe/Berlin");
    // 23:30 local on 20 November is 22:30 UTC the same day.
    const Aussenlauf a{QStringLiteral("  CINAHL\n"), utc("2031-11-20T22:30:00Z"), QStringLiteral("  pressure ulcer  "), 0};
    ASSERT_TRUE(a.gueltig());
    const Suchlauf l = b->trageEin(a, p, berlin);
    EXPECT_EQ(l.id.size(), 36);
    EXPECT_EQ(l.id, l.id.toUpper());
    EXPECT_EQ(l.projekt, p);
    EXPECT_EQ(l.art, QStringLiteral("von-aussen"));
    EXPECT_EQ(l.dienst, QStringLiteral("CINAHL"));
    EXPECT_EQ(l.gesendet, QStringLiteral("  pressure ulcer  "));
    EXPECT_EQ(l.zeitpunkt, utc("2031-11-20T11:00:00Z"));
    EXPECT_EQ(l.fassung, std::nullopt);
    EXPECT_EQ(l.eingrenzung, QString());
    EXPECT_EQ(l.weggefallen, QString());
    EXPECT_EQ((std::vector<std::int64_t>{l.treffer, l.neu, l.schonDa, l.dubletten, l.ohneTitel, l.ausPapierkorb,
                                         l.abgewaehlt}),
              std::vector<std::int64_t>(7, 0));
    const Protokollgrundlage g = b->protokollgrundlage(p, berlin);
    ASSERT_EQ(g.laeufe.size(), 1u);
    EXPECT_EQ(g.laeufe[0].datum, "2031-11-20");
}

TEST_F(Aussen, ZeileNichtLesbarIstSuchlaufFehltUndNichtsBleibt) {
    // A trigger on the writer moves the new row away before it is read back.
    b->schreibe([](Verbindung& v) {
        v.skript("CREATE TEMP TRIGGER weg AFTER INSERT ON suchlauf BEGIN "
                 "UPDATE suchlauf SET id = NEW.id || '-x' WHERE id = NEW.id; END");
    });
    try {
        b->trageEin({QStringLiteral("CINAHL"), utc("2031-01-01T10:00:00Z"), QStringLiteral("q"), 1}, p, kUtc);
        FAIL() << "no error";
    } catch (const Datenbankfehler& f) {
        EXPECT_EQ(f.code(), SQLITE_ERROR);
        EXPECT_EQ(f.nachricht(), std::optional<std::string>("Suchlauf fehlt"));
    }
    EXPECT_EQ(laeufe(), 0);
}

TEST_F(Aussen, ImZugZurueckgerolltWennDerZugScheitert) {
    EXPECT_THROW(b->inEinemZug([&] {
        b->trageEin({QStringLiteral("CINAHL"), utc("2031-01-01T10:00:00Z"), QStringLiteral("q"), 1}, p, kUtc);
        b->trageHandsucheEin(QStringLiteral("Pflege Zeitschrift"), utc("2031-01-01T10:00:00Z"), p, kUtc);
        throw std::runtime_error("danach");
    }),
                 std::runtime_error);
    EXPECT_EQ(laeufe(), 0);
    // A project that does not exist is a database error, and nothing stays.
    EXPECT_THROW(b->trageEin({QStringLiteral("CINAHL"), utc("2031-01-01T10:00:00Z"), QStringLiteral("q"), 1},
                             QStringLiteral("fehlt"), kUtc),
                 Datenbankfehler);
    EXPECT_EQ(laeufe(), 0);
}

// ---- Removing and restoring entries

TEST_F(Protokoll, NurAussenlaeufeUndLeereHandsuchenEntfernbar) {
    const QString f = suche(QStringLiteral("S1"), QStringLiteral("Dekubitus"));
    lauf("suche", "suche", "2031-02-01 12:00:00.000", 10, f);
    lauf("aktualisierung", "aktualisierung", "2031-02-01 12:00:00.000", 10, f);
    lauf("aussen", "von-aussen", "2031-02-01 12:00:00.000", 10);
    lauf("hand", "handsuche", "2031-02-01 12:00:00.000");
    const struct {
        const char* id;
        bool entfernt;
    } faelle[] = {{"suche", false}, {"aktualisierung", false}, {"unbekannt", false}, {"aussen", true}, {"hand", true}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.id);
        const std::int64_t vorher = laeufe();
        const auto weg = b->entferneEintrag(QString::fromLatin1(fall.id));
        EXPECT_EQ(weg.has_value(), fall.entfernt);
        if (weg) {
            EXPECT_EQ(weg->id, QString::fromLatin1(fall.id));
        }
        EXPECT_EQ(laeufe(), vorher - (fall.entfernt ? 1 : 0));
    }
}

TEST_F(Protokoll, EntferntUndWiederhergestelltGleichBisAufRowid) {
    const Suchlauf l =
        b->trageEin({QStringLiteral("Scopus"), utc("2031-01-05T10:00:00Z"), QStringLiteral("TITLE(x)"), 88}, p, kUtc);
    lauf("spaeter", "von-aussen", "2031-06-01 12:00:00.000");
    const std::int64_t rowid = hilfen::zahl(*b, "SELECT rowid FROM suchlauf WHERE id = ?", l.id);
    const auto weg = b->entferneEintrag(l.id);
    ASSERT_TRUE(weg);
    EXPECT_EQ(*weg, l);
    EXPECT_EQ(b->entferneEintrag(l.id), std::nullopt);
    b->stelleWiederHer(*weg);
    const auto wieder = b->entferneEintrag(l.id);  // read back through the same reader
    ASSERT_TRUE(wieder);
    EXPECT_EQ(*wieder, l);
    b->stelleWiederHer(*wieder);
    EXPECT_GT(hilfen::zahl(*b, "SELECT rowid FROM suchlauf WHERE id = ?", l.id), rowid);
    b->stelleWiederHer(*wieder);  // a second time: nothing changes
    EXPECT_EQ(laeufe(), 2);
}

TEST_F(Protokoll, WiederherstellenInGeloeschtesProjektAendertNichts) {
    const QString andere = hilfen::projektRoh(*b, "P2");
    const Suchlauf l =
        b->trageEin({QStringLiteral("Scopus"), utc("2031-01-05T10:00:00Z"), QStringLiteral("x"), 1}, andere, kUtc);
    ASSERT_TRUE(b->entferneEintrag(l.id));
    b->schreibe([&](Verbindung& v) { v.fuehreAus("DELETE FROM projekt WHERE id = ?", andere); });
    b->stelleWiederHer(l);
    EXPECT_EQ(laeufe(), 0);
}

TEST_F(Protokoll, EntfernenImGescheitertenZugBleibtAus) {
    const Suchlauf l =
        b->trageEin({QStringLiteral("Scopus"), utc("2031-01-05T10:00:00Z"), QStringLiteral("x"), 1}, p, kUtc);
    EXPECT_THROW(b->inEinemZug([&] {
        EXPECT_TRUE(b->entferneEintrag(l.id));
        throw std::runtime_error("danach");
    }),
                 std::runtime_error);
    EXPECT_EQ(laeufe(), 1);
    ASSERT_TRUE(b->entferneEintrag(l.id));
    EXPECT_THROW(b->inEinemZug([&] {
        b->stelleWiederHer(l);
        throw std::runtime_error("danach");
    }),
                 std::runtime_error);
    EXPECT_EQ(laeufe(), 0);
}

// ---- The protocol as the kernel words it

TEST_F(Protokoll, KernelOrdnetDatenbankenUndWeitereWege) {
    const QString f = suche(QStringLiteral("S1"), QStringLiteral("Dekubitus"), 2);
    lauf("eins", "suche", "2031-02-01 12:00:00.000", 12345, f);
    lauf("hand", "handsuche", "2031-02-02 12:00:00.000");
    b->trageEin({QStringLiteral(" CINAHL "), utc("2031-02-03T09:00:00Z"), QStringLiteral("MH pressure"), 40}, p, kUtc);
    lauf("zwei", "aktualisierung", "2031-02-04 12:00:00.000", 3, f);
    lauf("fremdart", "zitationsnetz", "2031-02-05 12:00:00.000");
    const QString q = quelle(protokollhilfen::eintrag(QStringLiteral("Erste Arbeit zur Pflege"), QStringLiteral("A"), 2020));
    b->schreibe([&](Verbindung& v) { v.fuehreAus("UPDATE zuordnung SET weg = 'vorschlag' WHERE quelle_id = ?", q); });

    const Rechenkern::Suchprotokoll s = b->suchprotokoll(p, 2, kUtc);
    ASSERT_EQ(s.datenbanken.size(), 3u);
    EXPECT_EQ(s.datenbanken[0].lauf, "eins");
    EXPECT_EQ(s.datenbanken[0].etikett, "PubMed");
    EXPECT_EQ(s.datenbanken[0].datum, "01.02.2031");
    EXPECT_EQ(s.datenbanken[0].beschreibung, "Deine Suche \u201EDekubitus\u201C, Fassung 2");
    EXPECT_EQ(s.datenbanken[0].zahlen, "12.345 Treffer");
    EXPECT_FALSE(s.datenbanken[0].entfernbar);
    EXPECT_EQ(s.datenbanken[1].etikett, "CINAHL");
    EXPECT_EQ(s.datenbanken[1].suchstring, "MH pressure");
    EXPECT_TRUE(s.datenbanken[1].entfernbar);
    EXPECT_EQ(s.datenbanken[2].lauf, "zwei");
    ASSERT_EQ(s.weitereWege.size(), 3u);
    EXPECT_EQ(s.weitereWege[0].etikett, "Zitationsnetz");
    EXPECT_EQ(s.weitereWege[0].zahlen, "1 Quelle übernommen");
    EXPECT_EQ(s.weitereWege[1].lauf, "hand");
    EXPECT_EQ(s.weitereWege[1].zahlen, "keine Quelle");
    EXPECT_TRUE(s.weitereWege[1].entfernbar);
    EXPECT_EQ(s.weitereWege[2].etikett, "Graue Literatur");
    EXPECT_EQ(s.weitereWege[2].zahlen, "2 Quellen im Projekt");
}
