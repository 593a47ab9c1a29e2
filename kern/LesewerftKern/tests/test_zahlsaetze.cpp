#include "LesewerftKern/Netz/Suchdienst.hpp"
#include "LesewerftKern/Netz/Zahlsaetze.hpp"

#include "hilfen.hpp"

using namespace LesewerftKern;

TEST(Zahlsaetze, TausenderUndAufzaehlung) {
    const std::vector<std::pair<std::int64_t, const char*>> zahlen = {
        {0, "0"}, {999, "999"}, {1000, "1.000"}, {2091, "2.091"}, {1234567, "1.234.567"}, {-1234, "-1.234"},
        {std::numeric_limits<std::int64_t>::min(), "-9.223.372.036.854.775.808"}};
    for (const auto& [z, t] : zahlen) EXPECT_EQ(tausender(z), QString::fromLatin1(t));
    EXPECT_EQ(aufzaehlung({}), QString());
    EXPECT_EQ(aufzaehlung({"PubMed"}), QStringLiteral("PubMed"));
    EXPECT_EQ(aufzaehlung({"A", "B"}), QStringLiteral("A und B"));
    EXPECT_EQ(aufzaehlung({"PubMed", "OpenAlex", "Europe PMC"}), QStringLiteral("PubMed, OpenAlex und Europe PMC"));
}

TEST(Zahlsaetze, ZahlanzeigeUndAnsage) {
    EXPECT_EQ(zahlanzeige(Zahlstand::zahl(1234), 5), (Zahlanzeige{"1.234", 1234, false, std::nullopt}));
    EXPECT_EQ(zahlanzeige(Zahlstand::fehler("Kein Netz"), 5), (Zahlanzeige{"–", std::nullopt, false, QStringLiteral("Kein Netz")}));
    EXPECT_EQ(zahlanzeige(std::nullopt, 1234), (Zahlanzeige{"1.234", 1234, true, std::nullopt}));
    EXPECT_EQ(zahlanzeige(Zahlstand::zaehlt(), std::nullopt), (Zahlanzeige{"–", std::nullopt, false, std::nullopt}));
    EXPECT_EQ(zahlanzeige(std::nullopt, 1234).ansage("Block 1"), QStringLiteral("Block 1: 1.234 Treffer, wird neu gezählt"));
    EXPECT_EQ(zahlanzeige(Zahlstand::fehler("Kein Netz"), std::nullopt).ansage("X"), QStringLiteral("X: Kein Netz"));
    EXPECT_EQ(zahlanzeige(std::nullopt, std::nullopt).ansage("X"), std::nullopt);
}

TEST(Zahlsaetze, Grenzsatz) {
    const Fehlersatz s = grenzsatz(4500);
    EXPECT_EQ(s.kurz, QStringLiteral("4.500 Treffer, zu viele. Grenz die Suche ein, etwa mit Jahren."));
    EXPECT_EQ(s.ganz, QStringLiteral("4.500 Treffer. Mehr als 2.000 holt die App nicht. Grenz die Suche ein, zum Beispiel mit "
                                     "Jahren oder „Nur systematische Übersichtsarbeiten“."));
}

// The sentences naming services need the kernel's catalogue.
class MitKatalog : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(Suchdienst::allCases().isEmpty()) << "the kernel names no fetchable service";
    }
};

TEST_F(MitKatalog, Pfadsatz) {
    const QString p = Suchdienst::pubmed().titel();
    EXPECT_EQ(pfadsatz(Zahlstand::zahl(5), true, false), QString());
    EXPECT_EQ(pfadsatz(Zahlstand::zahl(5), true, true), p + ": –");
    EXPECT_EQ(pfadsatz(std::nullopt, false, true), p + ": zählt …");
    EXPECT_EQ(pfadsatz(Zahlstand::fehler("Dienst gestört (503)"), false, true), p + ": gestört");
    EXPECT_EQ(pfadsatz(Zahlstand::fehler("Kein Netz"), false, true), p + ": kein Netz");
    EXPECT_EQ(pfadsatz(Zahlstand::zahl(12345), false, true), p + ": 12.345 Treffer");
}

TEST_F(MitKatalog, Suchleiste) {
    const Suchdienst pm = Suchdienst::pubmed();
    const Suchdienst oa = Suchdienst::openalex();
    const QString p = pm.titel();
    EXPECT_EQ(suchleiste(QStringLiteral("Gesperrt."), {}, std::nullopt), Suchleiste("Gesperrt.", "Gesperrt.", false));
    EXPECT_FALSE(suchleiste(std::nullopt, {}, std::nullopt).suchen);
    const Suchleiste genau = suchleiste(std::nullopt, {pm, oa}, 2000);
    EXPECT_TRUE(genau.suchen);
    EXPECT_EQ(genau.satz, "Geht hinaus: deine Suchbegriffe, an " + p + " und " + oa.titel() + ".");
    const Suchleiste zuviel = suchleiste(std::nullopt, {pm, oa}, 2001);
    EXPECT_TRUE(zuviel.suchen);
    EXPECT_EQ(zuviel.satz, p + ": " + grenzsatz(2001).ganz + " „Suchen“ holt nur " + oa.titel() + ".");
    EXPECT_EQ(zuviel.kurz, p + ": 2.001 Treffer, zu viele. Grenz die Suche ein, sonst holt „Suchen“ nur " + oa.titel() + ".");
    const Suchleiste allein = suchleiste(std::nullopt, {pm}, 50000);
    EXPECT_FALSE(allein.suchen);
    EXPECT_EQ(allein.kurz, p + ": " + grenzsatz(50000).kurz);
    EXPECT_TRUE(suchleiste(std::nullopt, {oa}, 50000).suchen);
}
