// Writing persons: colours of new persons, this user's row, finding by name
// and initials.
#include "LesewerftKern/Grund/Meldung.hpp"
#include "blatthilfen.hpp"

using namespace LesewerftKern;
using F = Schlagwortfarbe;

namespace {

class Personen : public blatthilfen::Blattbibliothek {
  protected:
    void roh(const char* id, const char* farbe) {
        b->schreibe([&](Verbindung& v) {
            v.fuehreAus("INSERT INTO person (id, name, farbe, ich, erstellt) "
                        "VALUES (?, ?, ?, 0, '2031-03-07 10:00:00.000')",
                        id, id, farbe);
        });
    }
};

TEST_F(Personen, FarbenDerReiheNach) {
    std::vector<F> farben;
    farben.push_back(b->setzeIch(QStringLiteral("Ich")).farbe);
    for (const char* name : {"Bea", "Cem", "Dana", "Ede", "Fritz"})
        farben.push_back(b->person(QString::fromLatin1(name)).farbe);
    EXPECT_EQ(farben, (std::vector<F>{F::petrol, F::pflaume, F::moos, F::rost, F::ocker, F::grau}));
    EXPECT_EQ(b->person(QStringLiteral("Gitta")).farbe, F::petrol);
    EXPECT_EQ(b->person(QStringLiteral("Hans")).farbe, F::pflaume);
}

TEST_F(Personen, ErsteFreieFarbeVorDerReihe) {
    roh("A", "petrol");
    roh("B", "moos");
    EXPECT_EQ(b->person(QStringLiteral("C")).farbe, F::pflaume);
    EXPECT_EQ(b->person(QStringLiteral("D")).farbe, F::rost);
}

TEST_F(Personen, IchZweimalGesetztBleibtEineZeile) {
    const Teammitglied erst = b->setzeIch(QStringLiteral("  Erster Name \n"));
    const Teammitglied dann = b->setzeIch(QStringLiteral("Zweiter"));
    EXPECT_EQ(erst.name, QStringLiteral("Erster Name"));
    EXPECT_EQ(dann.id, erst.id);
    EXPECT_EQ(dann.farbe, erst.farbe);
    EXPECT_EQ(dann.name, QStringLiteral("Zweiter"));
    EXPECT_EQ(zahl("SELECT count(*) FROM person WHERE ich = 1"), 1);
    EXPECT_EQ(b->ich(), dann);
}

TEST_F(Personen, LeererNameSchreibtNichts) {
    try {
        b->setzeIch(QStringLiteral(" \t\n"));
        ADD_FAILURE() << "empty name accepted";
    } catch (const LeererName& f) {
        EXPECT_EQ(meldung(f), QStringLiteral("Gib dem Bereich einen Namen."));
    }
    EXPECT_THROW(b->person(QStringLiteral("  ")), LeererName);
    EXPECT_FALSE(b->lies([](Verbindung& v) { return Bibliothek::person(v, QStringLiteral("\n")); }));
    EXPECT_EQ(zahl("SELECT count(*) FROM person"), 0);
    EXPECT_FALSE(b->ich());
}

TEST_F(Personen, NamenOhneGrossUndKleinVonAbisZ) {
    const Teammitglied anna = b->person(QStringLiteral("Anna Berg"));
    EXPECT_EQ(b->person(QStringLiteral("anna BERG")), anna);
    const Teammitglied ueber = b->person(QStringLiteral("Über"));
    EXPECT_NE(b->person(QStringLiteral("über")).id, ueber.id);

    const Teammitglied ich = b->setzeIch(QStringLiteral("Carla"));
    const Teammitglied zweite = b->person(QStringLiteral("Carla"));
    EXPECT_NE(zweite.id, ich.id);
    EXPECT_FALSE(zweite.ich);

    const auto alle = b->personen();
    ASSERT_EQ(alle.size(), 5u);
    EXPECT_EQ(alle[0], ich);
    EXPECT_EQ(alle[1].name, QStringLiteral("Anna Berg"));
}

TEST(Kuerzel, Faelle) {
    const std::vector<std::pair<QString, QString>> faelle = {
        {"Anna Maria Berg", "AM"}, {"anna", "A"},  {"", ""},     {"Anna  Berg", "AB"},
        {"Anna\tBerg", "A"},       {"ßer bob", "SSB"}, {"e\u0301va x", "E\u0301X"},
    };
    for (const auto& [name, kuerzel] : faelle) {
        Teammitglied t;
        t.name = name;
        EXPECT_EQ(t.kuerzel(), kuerzel) << name.toStdString();
    }
}

}  // namespace
