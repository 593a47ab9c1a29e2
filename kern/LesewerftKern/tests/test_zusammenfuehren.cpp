// Merging two sources and taking the merge back: what moves to the kept
// source, when the undo refuses, the PDF file and its owed move, a killed
// process between commit and move, and merge-then-undo on random libraries.
#include "absturz.hpp"
#include "dublettenhilfen.hpp"

#include <QDateTime>

#include <random>

using namespace LesewerftKern;
using dublettenhilfen::abbild;
using dublettenhilfen::Dublettenplatz;

namespace {

const QDateTime kJetzt = QDateTime::fromString(QStringLiteral("2031-04-01T12:00:00Z"), Qt::ISODate);

template <class F>
bool wirft(F&& f) {
    try {
        f();
    } catch (const std::exception&) {
        return true;
    }
    return false;
}

struct Zf : ::testing::Test {
    Dublettenplatz p;
    Bibliothek& b() { return *p.b; }
    void SetUp() override {
        p.projekt("P");
        p.projekt("R");
        p.quelle("K");
        p.quelle("W");
    }
};

}  // namespace

TEST_F(Zf, NichtZusammenfuehrbarAendertNichts) {
    p.quelle("Korb");
    p.sql("UPDATE quelle SET geloescht = ? WHERE id = 'Korb'", dublettenhilfen::kZeit);
    const auto vorher = abbild(b());
    const std::vector<std::pair<QString, QString>> faelle = {{"K", "K"}, {"K", "fehlt"}, {"fehlt", "W"}, {"K", "Korb"}, {"Korb", "W"}};
    for (const auto& [behalten, weggelegt] : faelle) {
        EXPECT_THROW(b().fuehreZusammen(behalten, weggelegt, kJetzt), NichtZusammenfuehrbar) << behalten.toStdString();
        EXPECT_EQ(abbild(b()), vorher);
    }
}

TEST_F(Zf, WasDerBehalteneBekommtUndDerWiderruf) {
    p.zuordnung("P", "K", "eingeschlossen");
    p.zuordnung("P", "W", "ausgeschlossen");
    p.zuordnung("R", "W", "eingeschlossen");
    p.markierung("mw", "W", 2);
    p.schlagwort("K", "Pflege");
    p.schlagwort("W", "Pflege");
    p.schlagwort("W", "Sturz");
    p.bewertung("bw", "W", true);
    p.bewertung("bwx", "W", false, true);
    p.suche("s1", "P");
    p.suche("s2", "P");
    p.pruefstueck("s1", "K", "1");
    p.pruefstueck("s1", "W", "2");
    p.pruefstueck("s2", "W", "3");
    p.spalte("c1", "P");
    p.spalte("c2", "P");
    p.wert("c1", "K", "eigen");
    p.wert("c1", "W", "fremd");
    p.wert("c2", "W", "neu");
    p.sql("UPDATE quelle SET notiz = '  ', studie_design = 'RCT', studie_herkunft = '{\"design\":{\"seite\":3,\"seitenzahl\":\"4\"}}', "
          "studie_setting = 'alt' WHERE id = 'W'");
    p.sql("UPDATE quelle SET notiz = ' ', studie_setting = 'Klinik' WHERE id = 'K'");
    p.sql("UPDATE quelle SET notiz = 'Notiz W' WHERE id = 'W'");
    const auto vorher = abbild(b());

    const Zusammenfuehrung z = b().fuehreZusammen("K", "W", kJetzt);
    EXPECT_FALSE(z.dateiGewandert);
    // Project entries: where both sat the kept one stays and one log row is
    // written; where only the set-aside one sat it moves.
    EXPECT_EQ(p.text("SELECT sichtung FROM zuordnung WHERE projekt_id = 'P' AND quelle_id = ?", "K"), "eingeschlossen");
    EXPECT_EQ(p.text("SELECT sichtung FROM zuordnung WHERE projekt_id = 'P' AND quelle_id = ?", "W"), "ausgeschlossen");
    EXPECT_EQ(p.text("SELECT sichtung FROM zuordnung WHERE projekt_id = 'R' AND quelle_id = ?", "K"), "eingeschlossen");
    EXPECT_EQ(p.zahl("SELECT count(*) FROM zusammenfuehrung WHERE projekt_id = 'P' AND weggelegt_id = 'W' AND behalten_id = 'K'"), 1);
    EXPECT_EQ(p.zahl("SELECT count(*) FROM zusammenfuehrung"), 1);
    EXPECT_EQ(b().recherchezahlen("P").second, 1);
    EXPECT_EQ(b().recherchezahlen("R").second, 0);
    // Highlights keep their place (no PDF on either side); keywords unite.
    EXPECT_EQ(p.text("SELECT quelle_id || seite FROM markierung WHERE id = ?", "mw"), "K2");
    EXPECT_EQ(p.zahl("SELECT count(*) FROM schlagwort WHERE quelle_id = 'K'"), 2);
    EXPECT_EQ(p.zahl("SELECT count(*) FROM schlagwort WHERE quelle_id = 'W'"), 2);
    // Only the live appraisal moves.
    EXPECT_EQ(p.text("SELECT quelle_id FROM bewertung WHERE id = ?", "bw"), "K");
    EXPECT_EQ(p.text("SELECT quelle_id FROM bewertung WHERE id = ?", "bwx"), "W");
    // Test articles: the one for a search the kept source already is in stays.
    EXPECT_EQ(p.text("SELECT quelle_id || coalesce(pmid, '-') FROM pruefstueck WHERE suche_id = ? AND pmid = '2'", "s1"), "W2");
    EXPECT_EQ(p.text("SELECT quelle_id || coalesce(pmid, '-') FROM pruefstueck WHERE suche_id = ?", "s2"), "K-");
    // Extraction values only where the kept source has none.
    EXPECT_EQ(p.text("SELECT text FROM extraktionswert WHERE spalte_id = 'c1' AND quelle_id = ?", "K"), "eigen");
    EXPECT_EQ(p.text("SELECT text FROM extraktionswert WHERE spalte_id = 'c2' AND quelle_id = ?", "K"), "neu");
    // Study profile and note.
    EXPECT_EQ(p.text("SELECT studie_design || '/' || studie_setting FROM quelle WHERE id = ?", "K"), "RCT/Klinik");
    EXPECT_EQ(p.text("SELECT studie_herkunft FROM quelle WHERE id = ?", "K"), "{\"design\":{\"seite\":3,\"seitenzahl\":\"4\"}}");
    EXPECT_EQ(p.text("SELECT notiz FROM quelle WHERE id = ?", "K"), "Notiz W");
    EXPECT_EQ(p.text("SELECT zusammengefuehrt_in FROM quelle WHERE id = ?", "W"), "K");
    EXPECT_TRUE(p.text("SELECT geloescht FROM quelle WHERE id = ?", "W"));

    b().stelleWiederHer(z);
    EXPECT_EQ(abbild(b()), vorher);
}

TEST_F(Zf, BehaltenerMitBewertungBehaeltSie) {
    p.bewertung("bk", "K", true);
    p.bewertung("bw", "W", true);
    b().fuehreZusammen("K", "W", kJetzt);
    EXPECT_EQ(p.text("SELECT quelle_id FROM bewertung WHERE id = ?", "bw"), "W");
}

// The PDF cases: which source has a PDF time, whether the set-aside file is
// there; what happens to the file, the highlights and the PDF time.
TEST_F(Zf, PdfFaelle) {
    struct Fall {
        const char* name;
        bool kHat, wHat, wDatei;
        bool gewandert;
        bool platzWeg;  // highlights lose their place
        bool kNimmtZeit;
    };
    const Fall faelle[] = {
        {"nur weggelegter", false, true, true, true, false, true},
        {"nur weggelegter ohne Datei", false, true, false, false, false, true},
        {"beide", true, true, true, false, true, false},
        {"nur behaltener", true, false, false, false, false, false},
        {"keiner", false, false, false, false, false, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Dublettenplatz q;
        const char* zeitK = "2031-01-01 00:00:00.000";
        const char* zeitW = "2031-02-02 00:00:00.000";
        q.quelle("K", "{\"title\":\"T\"}", f.kHat ? std::optional<QString>(zeitK) : std::nullopt);
        q.quelle("W", "{\"title\":\"T\"}", f.wHat ? std::optional<QString>(zeitW) : std::nullopt);
        q.sql("UPDATE quelle SET lesestand_seite = 5, lesestand_seiten = 9 WHERE id = 'W'");
        if (f.kHat) q.pdf("K", "%PDF-K");
        if (f.wDatei) q.pdf("W", "%PDF-W");
        q.markierung("m", "W", 3);
        const auto vorher = abbild(*q.b);
        const Zusammenfuehrung z = q.b->fuehreZusammen("K", "W", kJetzt);
        EXPECT_EQ(z.dateiGewandert, f.gewandert);
        EXPECT_EQ(q.zahl("SELECT count(*) FROM markierung WHERE seite IS NULL AND rechtecke = '[]'") == 1, f.platzWeg);
        const auto kZeitNun = q.text("SELECT pdf_seit FROM quelle WHERE id = ?", "K");
        if (f.kNimmtZeit) {
            EXPECT_EQ(kZeitNun, zeitW);
            EXPECT_EQ(q.zahl("SELECT lesestand_seite FROM quelle WHERE id = 'K'"), 5);
            EXPECT_FALSE(q.text("SELECT pdf_seit FROM quelle WHERE id = ?", "W"));
        }
        if (f.gewandert) {
            EXPECT_EQ(hilfen::liesDatei(q.pdfPfad("K")), QByteArray("%PDF-W"));
            EXPECT_FALSE(QFileInfo::exists(q.pdfPfad("W")));
        } else if (f.wDatei) {
            EXPECT_EQ(hilfen::liesDatei(q.pdfPfad("W")), QByteArray("%PDF-W"));
        }
        EXPECT_EQ(q.zahl("SELECT count(*) FROM dateiwanderung"), 0);
        q.b->stelleWiederHer(z);
        EXPECT_EQ(abbild(*q.b), vorher);
        if (f.wDatei) EXPECT_EQ(hilfen::liesDatei(q.pdfPfad("W")), QByteArray("%PDF-W"));
        if (f.kHat) EXPECT_EQ(hilfen::liesDatei(q.pdfPfad("K")), QByteArray("%PDF-K"));
        if (!f.kHat) EXPECT_FALSE(QFileInfo::exists(q.pdfPfad("K")));
    }
}

// Inside a caller's block the file moves once the block has committed, and
// its owed move is dropped on the writer the block still holds.
TEST_F(Zf, ImBlockWandertDieDateiNachDemCommit) {
    p.sql("UPDATE quelle SET pdf_seit = ? WHERE id = 'W'", dublettenhilfen::kZeit);
    p.pdf("W", "%PDF-W");
    Zusammenfuehrung z;
    b().inEinemZug([&] {
        z = b().fuehreZusammen("K", "W", kJetzt);
        EXPECT_TRUE(QFileInfo::exists(p.pdfPfad("W")));  // not before the commit
    });
    EXPECT_EQ(hilfen::liesDatei(p.pdfPfad("K")), QByteArray("%PDF-W"));
    EXPECT_EQ(p.zahl("SELECT count(*) FROM dateiwanderung"), 0);
    b().inEinemZug([&] { b().stelleWiederHer(z); });
    EXPECT_EQ(hilfen::liesDatei(p.pdfPfad("W")), QByteArray("%PDF-W"));
    EXPECT_EQ(p.zahl("SELECT count(*) FROM dateiwanderung"), 0);
    // A block that fails moves nothing and owes nothing.
    EXPECT_THROW(b().inEinemZug([&] {
        b().fuehreZusammen("K", "W", kJetzt);
        throw std::runtime_error("danach gescheitert");
    }),
                 std::runtime_error);
    EXPECT_EQ(hilfen::liesDatei(p.pdfPfad("W")), QByteArray("%PDF-W"));
    EXPECT_FALSE(QFileInfo::exists(p.pdfPfad("K")));
    EXPECT_EQ(p.zahl("SELECT count(*) FROM dateiwanderung"), 0);
}

// A file of the kept name that no PDF row claims is never overwritten: the
// merge fails and changes nothing.
TEST_F(Zf, FremdeDateiDesBehaltenenNamensStopptDenMerge) {
    p.sql("UPDATE quelle SET pdf_seit = ? WHERE id = 'W'", dublettenhilfen::kZeit);
    p.pdf("W", "%PDF-W");
    p.pdf("K", "fremd");
    const auto vorher = abbild(b());
    EXPECT_THROW(b().fuehreZusammen("K", "W", kJetzt), Dateifehler);
    EXPECT_EQ(abbild(b()), vorher);
    EXPECT_EQ(hilfen::liesDatei(p.pdfPfad("K")), QByteArray("fremd"));
    EXPECT_EQ(hilfen::liesDatei(p.pdfPfad("W")), QByteArray("%PDF-W"));
}

TEST_F(Zf, LesenBlockiertDenWiderrufNichtAnderesSchon) {
    p.zuordnung("P", "K");
    p.zuordnung("P", "W");
    const auto vorher = abbild(b());
    {
        const Zusammenfuehrung z = b().fuehreZusammen("K", "W", kJetzt);
        p.sql("UPDATE quelle SET lesestand_seite = 7, lesestand_seiten = 10, lesestand_zeit = ? WHERE id = 'K'",
              dublettenhilfen::kZeit);
        b().stelleWiederHer(z);
        EXPECT_EQ(abbild(b()), vorher);
    }
    const std::vector<std::pair<const char*, std::function<void()>>> aenderungen = {
        {"gesichtet", [&] { p.sql("UPDATE zuordnung SET sichtung = 'eingeschlossen' WHERE quelle_id = 'K'"); }},
        {"Schlagwort", [&] { p.schlagwort("K", "neu"); }},
        {"Markierung", [&] { p.markierung("neu", "K", 1); }},
        {"Notiz", [&] { p.sql("UPDATE quelle SET notiz = 'x' WHERE id = 'K'"); }},
        {"zurueckgelegt", [&] { b().legeZurueck({QStringLiteral("W")}); }},
    };
    for (const auto& [name, aendere] : aenderungen) {
        SCOPED_TRACE(name);
        const Zusammenfuehrung z = b().fuehreZusammen("K", "W", kJetzt);
        aendere();
        const auto danach = abbild(b());
        EXPECT_THROW(b().stelleWiederHer(z), BehalteneGeaendert);
        EXPECT_EQ(abbild(b()), danach);
        // Back to the start for the next change.
        p.oeffne();
        p.sql("DELETE FROM schlagwort");
        p.sql("DELETE FROM markierung");
        p.sql("DELETE FROM zusammenfuehrung");
        p.sql("UPDATE zuordnung SET sichtung = 'offen'");
        p.sql("INSERT OR IGNORE INTO zuordnung (projekt_id, quelle_id) VALUES ('P', 'W')");
        p.sql("UPDATE quelle SET notiz = '', geloescht = NULL, zusammengefuehrt_in = NULL");
    }
}

// Merged in a shared project and in another: each project counts its one
// merge; a join over the set-aside source's projects counted it in both.
TEST_F(Zf, ZaehltJeProjekt) {
    for (const char* pr : {"P", "R"}) {
        p.zuordnung(pr, "K");
        p.zuordnung(pr, "W");
    }
    // One more source of P goes to the trash by hand.
    p.quelle("X");
    p.zuordnung("P", "X");
    b().loesche(QuellenId("X"));
    b().fuehreZusammen("K", "W", kJetzt);
    EXPECT_EQ(p.zahl("SELECT count(*) FROM zusammenfuehrung"), 2);
    EXPECT_EQ(b().recherchezahlen("P"), std::make_pair(std::int64_t{0}, std::int64_t{1}));
    EXPECT_EQ(b().recherchezahlen("R"), std::make_pair(std::int64_t{0}, std::int64_t{1}));
    // Removed by hand: X alone; the merged source counts as a duplicate.
    EXPECT_EQ(b().prismazahlen("P", {}, {}).entfernt, 1);
}

// Killed after the commit, before the file moved: opening the library again
// moves it, so the rows and the file agree. The same for the undo.
TEST(ZfAbsturz, ZwischenCommitUndDateiwanderung) {
    for (const bool widerruf : {false, true}) {
        SCOPED_TRACE(widerruf);
        Dublettenplatz p;
        p.quelle("K");
        p.quelle("W", "{\"title\":\"T\"}", QString::fromLatin1(dublettenhilfen::kZeit));
        p.pdf("W", "%PDF-W");
        std::optional<Zusammenfuehrung> z;
        if (widerruf) z = p.b->fuehreZusammen("K", "W", kJetzt);
        p.b.reset();
        const Absturz a = toeteNachMeldungen(1, [&](int rohr) {
            Bibliothek kind(p.pfad(), false);
            Bibliothek::wanderSchritt = [&](int) {
                char c = 'x';
                (void)!write(rohr, &c, 1);
                for (;;) pause();
            };
            if (widerruf)
                kind.stelleWiederHer(*z);
            else
                kind.fuehreZusammen("K", "W", kJetzt);
        });
        ASSERT_TRUE(a.getoetet);
        ASSERT_EQ(a.gemeldet, 1);
        p.oeffne();
        const QString mitPdf = widerruf ? QStringLiteral("W") : QStringLiteral("K");
        const QString ohnePdf = widerruf ? QStringLiteral("K") : QStringLiteral("W");
        EXPECT_TRUE(p.text("SELECT pdf_seit FROM quelle WHERE id = ?", mitPdf));
        EXPECT_FALSE(p.text("SELECT pdf_seit FROM quelle WHERE id = ?", ohnePdf));
        EXPECT_EQ(hilfen::liesDatei(p.pdfPfad(mitPdf)), QByteArray("%PDF-W"));
        EXPECT_FALSE(QFileInfo::exists(p.pdfPfad(ohnePdf)));
        EXPECT_EQ(p.zahl("SELECT count(*) FROM dateiwanderung"), 0);
        EXPECT_TRUE(p.b->pdf(mitPdf));
    }
}

// Random libraries: merging any two live sources and undoing gives back
// every row of the touched tables, whatever hangs on them.
TEST(ZfEigenschaft, ZusammenfuehrenUndWiderrufenGibtAllesZurueck) {
    std::mt19937 zufall(4711);
    for (int runde = 0; runde < 40; ++runde) {
        SCOPED_TRACE(runde);
        Dublettenplatz p;
        const auto w = [&](int n) { return static_cast<int>(zufall() % static_cast<unsigned>(n)); };
        const QStringList projekte = {"P0", "P1", "P2"};
        for (const QString& pr : projekte) p.projekt(pr);
        p.suche("s0", "P0");
        p.suche("s1", "P1");
        p.spalte("c0", "P0");
        p.spalte("c1", "P1");
        const int n = 2 + w(3);
        QStringList ids;
        for (int i = 0; i < n; ++i) {
            const QString id = QStringLiteral("Q%1").arg(i);
            ids << id;
            const bool pdf = w(2);
            p.quelle(id, QStringLiteral("{\"title\":\"T%1\"}").arg(i),
                     pdf ? std::optional<QString>(QStringLiteral("2031-01-0%1 00:00:00.000").arg(i + 1)) : std::nullopt);
            if (pdf && w(3)) p.pdf(id, QByteArray("%PDF-") + id.toUtf8());
            if (w(2)) p.sql("UPDATE quelle SET notiz = 'n' WHERE id = ?", id);
            if (w(2)) p.sql("UPDATE quelle SET studie_design = 'd', studie_herkunft = '{\"design\":{\"seite\":1,\"seitenzahl\":\"\"}}' WHERE id = ?", id);
            if (w(2)) p.sql("UPDATE quelle SET lesestand_seite = 3 WHERE id = ?", id);
            for (const QString& pr : projekte)
                if (w(2)) p.zuordnung(pr, id, w(2) ? "offen" : "eingeschlossen");
            for (int m = 0; m < w(3); ++m) p.markierung(id + QString::number(m), id, w(2) ? std::optional<int>(m) : std::nullopt);
            for (const char* s : {"a", "b", "c"})
                if (w(2)) p.schlagwort(id, QString::fromLatin1(s));
            if (w(2)) p.bewertung(id + "b", id, true, w(3) == 0);
            for (const char* s : {"s0", "s1"})
                if (w(2)) p.pruefstueck(QString::fromLatin1(s), id, "9");
            for (const char* c : {"c0", "c1"})
                if (w(2)) p.wert(QString::fromLatin1(c), id, id);
        }
        const int i = w(n);
        int j = w(n - 1);
        if (j >= i) ++j;
        const auto vorher = abbild(*p.b);
        QStringList dateienVorher = hilfen::eintraege(p.b->anhaenge());
        Zusammenfuehrung z;
        try {
            z = p.b->fuehreZusammen(ids[i], ids[j], kJetzt);
        } catch (const Dateifehler&) {
            // Only when a file of the kept name lies there without a PDF time.
            EXPECT_EQ(abbild(*p.b), vorher);
            continue;
        }
        p.b->stelleWiederHer(z);
        EXPECT_EQ(abbild(*p.b), vorher);
        EXPECT_EQ(hilfen::eintraege(p.b->anhaenge()), dateienVorher);
    }
}
