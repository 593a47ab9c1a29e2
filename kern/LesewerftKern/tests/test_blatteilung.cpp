// Splitting a sheet: the two texts, the new sheet's place and fields, its
// keywords, the margin notes that move, the undo record, and the positions
// that split nothing.
#include "teilhilfen.hpp"

using namespace LesewerftKern;
using blatthilfen::ids;
using blatthilfen::zeit;

namespace {

const QDateTime kJetzt = zeit("2031-03-09T12:00:00.000Z");

class Blatteilung : public teilhilfen::Teilplaetze {};

struct Anker {
    std::int64_t vorher;
    bool wandert;
    std::int64_t nachher;
};

struct Schnitt {
    const char* name;
    QString markdown;
    std::int64_t bei;
    QString vorn;
    QString hinten;
    std::vector<Anker> notizen;
};

TEST_F(Blatteilung, TexteUndNotizenNachDemSchnitt) {
    const QString beleg = QStringLiteral("[@a]");
    const std::vector<Schnitt> faelle{
        {"nach dem Zeilenende", "abc\ndef", 4, "abc", "def", {{2, false, 2}, {3, false, 3}, {4, true, 0}, {6, true, 2}}},
        {"vor dem Zeilenende", "abc\ndef", 3, "abc", "def",
         {{2, false, 2}, {3, true, 0}, {4, true, 0}, {5, true, 1}}},
        {"ohne Zeilenende", "abcdef", 2, "ab", "cdef", {{1, false, 1}, {2, true, 0}, {5, true, 3}}},
        // In the edit text the citation is one unit: "x", the citation, " y z".
        {"Beleg im ersten Teil", "x" + beleg + " y z", 6, "x" + beleg + " ", "y z",
         {{1, false, 1}, {2, false, 2}, {3, true, 0}, {5, true, 2}}},
        {"zwei Zeilenenden am Schnitt", "ab\n\ncd", 3, "ab", "cd", {{2, false, 2}, {3, true, 0}, {4, true, 0}}},
        {"Ersatzpaar halbiert", QStringLiteral("a\U0001F600b"), 2, "a", QStringLiteral("\U0001F600b"),
         {{0, false, 0}, {1, true, 0}, {3, true, 2}}},
        {"Ersatzpaar danach", QStringLiteral("a\U0001F600b"), 3, QStringLiteral("a\U0001F600"), "b",
         {{3, true, 0}}},
    };
    for (std::size_t k = 0; k < faelle.size(); ++k) {
        const Schnitt& f = faelle[k];
        SCOPED_TRACE(f.name);
        // Each case in a place of its own.
        const QString a = QStringLiteral("A%1").arg(k);
        blatt(p, a, bereich(p, QStringLiteral("K%1").arg(k), static_cast<int>(k) + 1), "haupt", 0, f.markdown);
        for (std::size_t i = 0; i < f.notizen.size(); ++i)
            notiz(QStringLiteral("%1N%2").arg(a).arg(i), a, f.notizen[i].vorher);
        const auto teilung = b->teile(a, f.bei, kJetzt);
        ASSERT_TRUE(teilung);
        EXPECT_EQ(zeile(a).markdown, f.vorn);
        EXPECT_EQ(teilung->neu.markdown, f.hinten);
        EXPECT_EQ(zeile(teilung->neu.id).markdown, f.hinten);
        std::vector<Randnotiz> gewandert;
        for (std::size_t i = 0; i < f.notizen.size(); ++i) {
            const QString id = QStringLiteral("%1N%2").arg(a).arg(i);
            const QString erwartet = f.notizen[i].wandert ? teilung->neu.id : a;
            EXPECT_EQ(anker(id), std::pair(erwartet, f.notizen[i].nachher)) << i;
            if (f.notizen[i].wandert) {
                Randnotiz alt = notizRoh(id);
                alt.blatt = a;
                alt.stelle = f.notizen[i].vorher;
                gewandert.push_back(alt);
            }
        }
        // The undo puts the moved notes back from these: every field as before.
        auto sortiert = teilung->wechsel.notizen;
        std::sort(sortiert.begin(), sortiert.end(), [](const Randnotiz& x, const Randnotiz& y) { return x.id < y.id; });
        EXPECT_EQ(sortiert, gewandert);
    }
}

TEST_F(Blatteilung, StellenDieNichtsAbteilen) {
    blatt(p, QStringLiteral("A"), w, "haupt", 0, QStringLiteral("abc"));
    blatt(p, QStringLiteral("S"), w, "haupt", 1, QStringLiteral("\U0001F600b"));
    notiz(QStringLiteral("N"), QStringLiteral("A"), 1);
    schlagwort(QStringLiteral("A"), QStringLiteral("Pflege"));
    const struct {
        const char* blatt;
        std::int64_t bei;
    } faelle[] = {{"A", 0}, {"A", -1}, {"A", -1000}, {"A", 3}, {"A", 4}, {"A", 1'000'000'000'000}, {"S", 1}};
    const auto vorher = abbild();
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::to_string(f.bei));
        EXPECT_FALSE(b->teile(QString::fromLatin1(f.blatt), f.bei, kJetzt));
    }
    EXPECT_EQ(abbild(), vorher);
}

TEST_F(Blatteilung, FehlendesBlattAendertNichts) {
    blatt(p, QStringLiteral("A"), w, "haupt", 0, QStringLiteral("abc\ndef"));
    blatt(p, QStringLiteral("D"), w, "haupt", 1, QStringLiteral("abc\ndef"));
    notiz(QStringLiteral("N"), QStringLiteral("D"), 5);
    weg(QStringLiteral("D"));
    const auto vorher = abbild();
    EXPECT_THROW(b->teile(QStringLiteral("D"), 4, kJetzt), BlattFehlt);
    EXPECT_THROW(b->teile(QStringLiteral("NIE"), 4, kJetzt), BlattFehlt);
    EXPECT_EQ(abbild(), vorher);
}

TEST_F(Blatteilung, FehlerImZugNimmtAllesZurueck) {
    blatt(p, QStringLiteral("A"), w, "haupt", 0, QStringLiteral("abc\ndef"));
    blatt(p, QStringLiteral("B"), w, "haupt", 1);
    notiz(QStringLiteral("N"), QStringLiteral("A"), 5);
    schlagwort(QStringLiteral("A"), QStringLiteral("Pflege"));
    const auto vorher = abbild();
    // A failure after the split inside the caller's block rolls the split back with it.
    EXPECT_THROW(b->inEinemZug([&] {
        ASSERT_TRUE(b->teile(QStringLiteral("A"), 4, kJetzt));
        b->teile(QStringLiteral("NIE"), 1, kJetzt);
    }), BlattFehlt);
    EXPECT_EQ(abbild(), vorher);
}

TEST_F(Blatteilung, NeuesBlattGleichDahinterImSelbenPlatz) {
    bereich(p, QStringLiteral("K"), 1);
    blatt(p, QStringLiteral("A"), QStringLiteral("K"), "haupt", 0);
    blatt(p, QStringLiteral("B"), QStringLiteral("K"), "haupt", 1, QStringLiteral("eins zwei"));
    blatt(p, QStringLiteral("C"), QStringLiteral("K"), "haupt", 5);
    blatt(p, QStringLiteral("V"), QStringLiteral("K"), "vorn", 0);
    blatt(p, QStringLiteral("X"), w, "haupt", 0);
    const auto vorher = b->blaetter(p);
    const auto teilung = b->teile(QStringLiteral("B"), 4, kJetzt);
    ASSERT_TRUE(teilung);
    const QString n = teilung->neu.id;
    EXPECT_EQ(platz(QStringLiteral("K"), "haupt"), (QStringList{"A", "B", n, "C"}));
    EXPECT_EQ(platz(QStringLiteral("K"), "vorn"), (QStringList{"V"}));
    EXPECT_EQ(ids(teilung->wechsel.vorher), (QStringList{"A", "B", "C"}));
    for (const Textblatt& t : teilung->wechsel.vorher)
        EXPECT_EQ(t, *std::find_if(vorher.begin(), vorher.end(), [&](const Textblatt& x) { return x.id == t.id; }));
    EXPECT_EQ(ids(teilung->wechsel.nachher), (QStringList{"A", "B", n, "C"}));
    for (const Textblatt& t : teilung->wechsel.nachher) EXPECT_EQ(t, zeile(t.id));
    EXPECT_EQ(teilung->wechsel.nachher[2], teilung->neu);
    EXPECT_TRUE(teilung->wechsel.schlagwortwechsel.empty());
    EXPECT_TRUE(teilung->wechsel.notizen.empty());
}

TEST_F(Blatteilung, AbgelegtesBlattOhneBereich) {
    blatt(p, QStringLiteral("M"), std::nullopt, "ablage", 0, QStringLiteral("ab"));
    blatt(p, QStringLiteral("L"), std::nullopt, "ablage", 1);
    const auto teilung = b->teile(QStringLiteral("M"), 1, kJetzt);
    ASSERT_TRUE(teilung);
    EXPECT_EQ(teilung->neu.bereichId, std::nullopt);
    EXPECT_EQ(teilung->neu.lage, Lage::ablage);
    EXPECT_EQ(platz(std::nullopt, "ablage"), (QStringList{"M", teilung->neu.id, "L"}));
}

TEST_F(Blatteilung, NeuesBlattErbtNurDieFlaggen) {
    blatt(p, QStringLiteral("A"), w, "anhang", 0, QStringLiteral("vorn hinten"), true);
    b->schreibe([&](Verbindung& v) {
        v.fuehreAus("UPDATE textblatt SET ohne_nummer = 1, ziel = 500, ziel_mass = 'zeichen', ziel_art = 'etwa', "
                    "ziel_bis = '2031-04-01', ziel_tag = '2031-03-09', ziel_tagesanfang = 7, anmerkung = 'Notiz', "
                    "zustaendig = 'PERSON', stand = x'0102' WHERE id = 'A'");
    });
    const Textblatt alt = zeile(QStringLiteral("A"));
    const auto teilung = b->teile(QStringLiteral("A"), 5, kJetzt);
    ASSERT_TRUE(teilung);
    const Textblatt& neu = teilung->neu;
    EXPECT_EQ(neu.id.size(), 36);
    EXPECT_EQ(neu.id, neu.id.toUpper());
    Textblatt erwartet;
    erwartet.id = neu.id;
    erwartet.projektId = p;
    erwartet.bereichId = w;
    erwartet.lage = Lage::anhang;
    erwartet.rang = 1;
    erwartet.markdown = QStringLiteral("hinten");
    erwartet.ohneNummer = true;
    erwartet.material = true;
    erwartet.erstellt = kJetzt;
    erwartet.geaendert = kJetzt;
    EXPECT_EQ(neu, erwartet);
    // The sheet keeps everything but its text and time of change; its text
    // state stays for the next save to bring up to the shorter text.
    Textblatt gekuerzt = alt;
    gekuerzt.markdown = QStringLiteral("vorn ");
    gekuerzt.geaendert = kJetzt;
    EXPECT_EQ(zeile(QStringLiteral("A")), gekuerzt);
    EXPECT_EQ(text("SELECT hex(stand) FROM textblatt WHERE id = 'A'"), "0102");
    EXPECT_EQ(text("SELECT stand FROM textblatt WHERE id = ?", neu.id), std::nullopt);
}

TEST_F(Blatteilung, SchlagwoerterWerdenKopiert) {
    blatt(p, QStringLiteral("A"), w, "haupt", 0, QStringLiteral("abcd"));
    blatt(p, QStringLiteral("O"), w, "haupt", 1, QStringLiteral("abcd"));
    schlagwort(QStringLiteral("A"), QStringLiteral("zeta"));
    schlagwort(QStringLiteral("A"), QStringLiteral("Äpfel"));
    schlagwort(QStringLiteral("A"), QStringLiteral("Methode"));
    const auto mit = b->teile(QStringLiteral("A"), 2, kJetzt);
    ASSERT_TRUE(mit);
    const QStringList k{"Äpfel", "Methode", "zeta"};
    EXPECT_EQ(schlagwoerter(mit->neu.id), k);
    EXPECT_EQ(schlagwoerter(QStringLiteral("A")), k);
    ASSERT_EQ(mit->wechsel.schlagwortwechsel.size(), 1u);
    EXPECT_EQ(mit->wechsel.schlagwortwechsel[0], (Schlagwortwechsel{mit->neu.id, {}, k}));

    const auto ohne = b->teile(QStringLiteral("O"), 2, kJetzt);
    ASSERT_TRUE(ohne);
    EXPECT_TRUE(ohne->wechsel.schlagwortwechsel.empty());
    EXPECT_TRUE(schlagwoerter(ohne->neu.id).isEmpty());
}

TEST_F(Blatteilung, VerlegeNurAbDerStelleUndNieUnterNull) {
    blatt(p, QStringLiteral("A"), w, "haupt", 0);
    blatt(p, QStringLiteral("Z"), w, "haupt", 1);
    notiz(QStringLiteral("N1"), QStringLiteral("A"), 1);
    notiz(QStringLiteral("N2"), QStringLiteral("A"), 3);
    notiz(QStringLiteral("N3"), QStringLiteral("A"), 9);
    notiz(QStringLiteral("N4"), QStringLiteral("Z"), 9);
    const auto verlegt = b->schreibe([&](Verbindung& v) {
        return verlege(v, QStringLiteral("A"), 3, QStringLiteral("Z"), -5);
    });
    EXPECT_EQ(anker(QStringLiteral("N1")), std::pair(QStringLiteral("A"), std::int64_t{1}));
    EXPECT_EQ(anker(QStringLiteral("N2")), std::pair(QStringLiteral("Z"), std::int64_t{0}));
    EXPECT_EQ(anker(QStringLiteral("N3")), std::pair(QStringLiteral("Z"), std::int64_t{4}));
    EXPECT_EQ(anker(QStringLiteral("N4")), std::pair(QStringLiteral("Z"), std::int64_t{9}));
    ASSERT_EQ(verlegt.size(), 2u);
    for (const Randnotiz& n : verlegt) EXPECT_EQ(n.blatt, "A");
}

}  // namespace
