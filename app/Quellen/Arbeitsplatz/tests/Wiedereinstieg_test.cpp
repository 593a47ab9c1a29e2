// The re-entry point: stored from the window state when the project is left,
// read back when it is selected again, and resolved for the window.
#include "Arbeitsplatz/tests/hilfen.hpp"

using namespace LesewerftKern;
using hilfen::Ort;

namespace {

struct Wiedereinstiege : Ort {
    std::unique_ptr<Arbeitsplatz> ap;
    QObject fenster;
    void SetUp() override {
        Ort::SetUp();
        {
            Bibliothek b(datei(), false);
            hilfen::projektRoh(b, QStringLiteral("a"), QStringLiteral("2030-01-01 10:00:00.000"));
            hilfen::projektRoh(b, QStringLiteral("b"), QStringLiteral("2030-02-01 10:00:00.000"));
        }
        ap = oeffne();
        ASSERT_TRUE(ap);
        fenster.setProperty("werkstatt", QStringLiteral("literatur"));
        fenster.setProperty("literaturreiter", QStringLiteral("bewertung"));
        fenster.setProperty("schreibreiter", QStringLiteral("blatt"));
        fenster.setProperty("beiblattOffen", true);
        fenster.setProperty("literaturansicht", QStringLiteral("tabelle"));
        fenster.setProperty("sortierung", QStringLiteral("autor"));
        fenster.setProperty("wegweiserZu", QStringList{QStringLiteral("b"), QStringLiteral("a")});
    }
    void TearDown() override {
        ap.reset();
        Ort::TearDown();
    }
    void wechsle(const char* id) {
        ap->setzeGewaehltesProjekt(QString::fromLatin1(id));
        hilfen::warte(*ap);
    }
};

TEST_F(Wiedereinstiege, BeimVerlassenGemerktBeimWiederkommenGelesen) {
    ap->setzeFensterstand(&fenster);
    ASSERT_EQ(ap->gewaehltesProjekt(), std::optional<QString>(QStringLiteral("b")));
    EXPECT_FALSE(ap->wiederlage());  // nothing stored yet
    wechsle("a");
    const auto gemerkt = ap->bibliothek().wiedereinstieg(QStringLiteral("b"));
    ASSERT_TRUE(gemerkt);
    EXPECT_EQ(gemerkt->werkstatt, QStringLiteral("literatur"));
    EXPECT_EQ(gemerkt->beiblattReiter, QStringLiteral("bewertung"));
    EXPECT_EQ(gemerkt->wegweiserZu, QStringLiteral("a,b"));
    EXPECT_TRUE(gemerkt->beiblattOffen);

    wechsle("b");
    const auto lage = ap->wiederlage();
    ASSERT_TRUE(lage);
    EXPECT_EQ(lage->werkstatt, Werkstatt::literatur);
    EXPECT_EQ(lage->sortierung, Sortierung::autor);
    EXPECT_EQ(lage->literaturansicht, QStringLiteral("tabelle"));
    EXPECT_EQ(ap->wiederlageFuerAnsicht().value(QStringLiteral("werkstatt")).toString(), QStringLiteral("literatur"));
}

TEST_F(Wiedereinstiege, SchreibwerkstattMerktDenSchreibreiterUndDenStandVorDerTabelle) {
    fenster.setProperty("werkstatt", QStringLiteral("text"));
    fenster.setProperty("beiblattOffen", false);
    fenster.setProperty("beiblattVorTabelle", true);
    ap->setzeFensterstand(&fenster);
    wechsle("a");
    const auto gemerkt = ap->bibliothek().wiedereinstieg(QStringLiteral("b"));
    ASSERT_TRUE(gemerkt);
    EXPECT_EQ(gemerkt->werkstatt, QStringLiteral("text"));
    EXPECT_EQ(gemerkt->beiblattReiter, QStringLiteral("blatt"));
    EXPECT_TRUE(gemerkt->beiblattOffen);
}

TEST_F(Wiedereinstiege, OhneFensterOderImRundgangWirdNichtsGemerkt) {
    wechsle("a");
    EXPECT_FALSE(ap->bibliothek().wiedereinstieg(QStringLiteral("b")));
    fenster.setProperty("rundgangLaeuft", true);
    ap->setzeFensterstand(&fenster);
    wechsle("b");
    EXPECT_FALSE(ap->bibliothek().wiedereinstieg(QStringLiteral("a")));
    EXPECT_FALSE(ap->wiederlage());
}

TEST_F(Wiedereinstiege, NachDemLoeschenWirdFuerDasGeloeschteNichtsGemerkt) {
    ap->setzeFensterstand(&fenster);
    ap->loesche(QStringLiteral("b"), false);
    hilfen::warte(*ap);
    EXPECT_EQ(ap->gewaehltesProjekt(), std::optional<QString>(QStringLiteral("a")));
    EXPECT_EQ(hilfen::zahl(ap->bibliothek(), "SELECT count(*) FROM wiedereinstieg"), 0);
}

TEST_F(Wiedereinstiege, LesestandNurInnerhalbDerSeitenUndNurMitPdf) {
    ap->bibliothek().schreibe([](Verbindung& v) {
        v.fuehreAus("INSERT INTO quelle (id, csl_json, hinzugefuegt, pdf_seit) VALUES ('mitpdf', '{}', "
                    "'2030-01-01 10:00:00.000', '2030-01-02 10:00:00.000')");
        v.fuehreAus("INSERT INTO quelle (id, csl_json, hinzugefuegt) VALUES ('ohnepdf', '{}', '2030-01-01 10:00:00.000')");
        v.fuehreAus("INSERT INTO zuordnung (projekt_id, quelle_id, sichtung) VALUES ('b', 'mitpdf', 'offen'), "
                    "('b', 'ohnepdf', 'offen')");
    });
    ap->neuLaden();
    hilfen::warte(*ap);
    auto seite = [&](const char* id) {
        return hilfen::zahl(ap->bibliothek(), "SELECT coalesce(lesestand_seite, -1) FROM quelle WHERE id = ?",
                            QString::fromLatin1(id));
    };
    for (auto [s, n] : {std::pair{12, 12}, std::pair{-1, 12}}) {
        ap->merkeLesestand(QStringLiteral("mitpdf"), s, n);
        hilfen::warte(*ap);
        EXPECT_EQ(seite("mitpdf"), -1);
    }
    ap->merkeLesestand(QStringLiteral("ohnepdf"), 1, 3);
    hilfen::warte(*ap);
    EXPECT_EQ(seite("ohnepdf"), -1);

    // Leaving the project with the PDF on screen at page index 4 of 12.
    QObject pdf;
    pdf.setProperty("quelle", QStringLiteral("mitpdf"));
    pdf.setProperty("seite", 4);
    pdf.setProperty("seiten", 12);
    ap->setzePdfSteuerung(&pdf);
    wechsle("a");
    EXPECT_EQ(seite("mitpdf"), 4);
    wechsle("b");
    const auto e = std::find_if(ap->eintraege().begin(), ap->eintraege().end(),
                                [](const Eintragung& x) { return x.id() == QLatin1String("mitpdf"); });
    ASSERT_NE(e, ap->eintraege().end());
    EXPECT_EQ(e->quelle.lesestandSeiten, std::optional<std::int64_t>(12));
    ap->setzePdfSteuerung(nullptr);
}

}  // namespace
