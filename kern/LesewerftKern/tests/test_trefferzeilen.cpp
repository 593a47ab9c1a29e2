#include "LesewerftKern/Netz/Trefferzeilen.hpp"

#include "hilfen.hpp"

using namespace LesewerftKern;

namespace {

class Zeilen : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(Suchdienst::allCases().isEmpty()) << "the kernel names no fetchable service";
    }
    static Dienstergebnis ergebnis(const char* dienst, std::optional<std::int64_t> zahl, std::int64_t geholt) {
        Dienstergebnis e;
        e.dienst = *Suchdienst::aus(QString::fromLatin1(dienst));
        e.zahl = zahl;
        e.geholt = geholt;
        return e;
    }
};

}  // namespace

TEST_F(Zeilen, Zaehlzeile) {
    const Dienstergebnis e = ergebnis("eric", 120, 120);
    Dienstzahlen z{e.dienst, 120, 80, 30, 10, 2, 1, {}};
    const QList<Suchdienst> frueher = {Suchdienst::pubmed(), *Suchdienst::aus("europepmc")};
    EXPECT_EQ(trefferzeile(e, z, frueher),
              "120 Treffer · 80 neu · 30 schon im Projekt, 1 davon kommt aus dem Papierkorb zurück · 10 auch in " +
                  Suchdienst::pubmed().titel() + ", " + Suchdienst::name("europepmc") + " · 2 ohne Titel");
    z.ausPapierkorb = 3;
    EXPECT_EQ(trefferzeile(e, z, {}),
              "120 Treffer · 80 neu · 30 schon im Projekt, 3 davon kommen aus dem Papierkorb zurück · 10 doppelt · 2 ohne Titel");
    EXPECT_EQ(trefferzeile(ergebnis("eric", 1234, 1234), std::nullopt, {}), QStringLiteral("wird geholt … 1.234 von 1.234"));
    EXPECT_EQ(trefferzeile(std::nullopt, std::nullopt, {}), QStringLiteral("wird geholt …"));
    EXPECT_EQ(trefferzeile(ergebnis("eric", 2500, 0), std::nullopt, {}), grenzsatz(2500).ganz);
}

TEST_F(Zeilen, SaetzeInZweiLaengen) {
    Dienstergebnis e = ergebnis("eric", std::nullopt, 0);
    e.fehler = QStringLiteral("Abgebrochen.");
    EXPECT_EQ(trefferzeilensatz(e, std::nullopt, {}), (Fehlersatz{"Abgebrochen.", "Abgebrochen."}));
    const QString name = e.dienst.titel();
    EXPECT_EQ(dienstsatz(e), (Fehlersatz{name + ": Abgebrochen.", name + ": Abgebrochen."}));
    e.fehler = name + " hat nur 95 von 100 Treffern geliefert. Versuch es gleich noch einmal.";
    EXPECT_EQ(dienstsatz(e).ganz, *e.fehler);  // already begins with the name
    e.fehler = QStringLiteral("Lang.");
    e.fehlerKurz = QStringLiteral("Kurz");
    EXPECT_EQ(trefferzeilensatz(e, std::nullopt, {}), (Fehlersatz{"Kurz", "Lang."}));
    EXPECT_EQ(trefferzeilensatz(ergebnis("eric", 4500, 0), std::nullopt, {}), grenzsatz(4500));
}

TEST_F(Zeilen, OhneTreffer) {
    EXPECT_EQ(ohneTreffer({}), QStringLiteral("Es ging nichts hinaus: Keine Datenbank ist gewählt."));
    const Dienstergebnis a = ergebnis("eric", 0, 0);
    const Dienstergebnis b = ergebnis("arxiv", 0, 0);
    EXPECT_EQ(ohneTreffer({a, b}), a.dienst.titel() + " und " + b.dienst.titel() +
                                       " haben nichts gefunden. Nimm weitere Begriffe dazu oder lockere die Eingrenzung.");
    Dienstergebnis kaputt = ergebnis("doaj", std::nullopt, 0);
    kaputt.fehler = QStringLiteral("Kein Netz. Versuch es später noch einmal.");
    EXPECT_EQ(ohneTreffer({kaputt, a}), kaputt.dienst.titel() + ": Kein Netz. Versuch es später noch einmal.\n" +
                                            a.dienst.titel() + " hat nichts gefunden.");
    EXPECT_EQ(ohneTreffer({ergebnis("eric", 3, 3)}), a.dienst.titel() + ": 3 Treffer, keiner mit Titel.");
}

TEST(Uebernahme, Knopf) {
    EXPECT_EQ(uebernehmenKnopf(std::nullopt), (Uebernahmeknopf{"Übernehmen", false}));
    EXPECT_EQ(uebernehmenKnopf(QList<Dienstzahlen>{}), (Uebernahmeknopf{"Übernehmen", false}));
    Dienstzahlen z;
    EXPECT_EQ(uebernehmenKnopf(QList<Dienstzahlen>{z}), (Uebernahmeknopf{"Ins Suchprotokoll eintragen", true}));
    z.neu = 1500;
    EXPECT_EQ(uebernehmenKnopf(QList<Dienstzahlen>{z}), (Uebernahmeknopf{"1.500 in „Zu sichten“ übernehmen", true}));
}
