#include "LesewerftKern/Literatur/Evidenzlage.hpp"

#include "hilfen.hpp"

using namespace LesewerftKern;

namespace {

Eintragung mit(const QString& id, std::optional<Sichtung> s) {
    Eintragung e;
    e.quelle.id = id;
    e.sichtung = s;
    return e;
}

}  // namespace

TEST(Evidenzlage, LeerUndSpalten) {
    const Evidenzlage e = evidenzlage({}, Literaturlage(), 2026);
    EXPECT_EQ(e.hoechste(), 1);
    for (Trefferart a : Trefferarten::allCases) {
        EXPECT_EQ(e.tafeln.at(a), std::vector<Evidenzsaeule>(16));
        EXPECT_EQ(e.zahl(a), 0);
    }
    EXPECT_EQ(e.spaltenname(0), QStringLiteral("älter"));
    EXPECT_EQ(e.spaltenname(1), QStringLiteral("2012"));
    EXPECT_EQ(e.spaltenname(15), QStringLiteral("2026"));
    EXPECT_EQ(e.grenzen(0), (std::pair<std::optional<int>, std::optional<int>>{std::nullopt, 2011}));
    EXPECT_EQ(e.grenzen(7), (std::pair<std::optional<int>, std::optional<int>>{2018, 2018}));
    EXPECT_EQ(e.grenzen(15), (std::pair<std::optional<int>, std::optional<int>>{2026, std::nullopt}));
}

TEST(Evidenzlage, Zaehlen) {
    Literaturlage lage;
    const std::vector<std::pair<int, int>> jahre = {{1, 2011}, {2, 2012}, {3, 2026}, {4, 2027}, {5, 1990}, {6, 2020}};
    std::vector<Eintragung> es;
    for (auto [i, j] : jahre) {
        es.push_back(mit(QString::number(i), i % 2 ? Sichtung::eingeschlossen : Sichtung::offen));
        lage.jahre.insert(QString::number(i), j);
        lage.arten.insert(QString::number(i), Trefferart::studie);
    }
    es.push_back(mit("aus", Sichtung::ausgeschlossen));
    lage.jahre.insert("aus", 2020);
    lage.arten.insert("aus", Trefferart::studie);
    es.push_back(mit("ohneJahr", Sichtung::eingeschlossen));
    es.push_back(mit("ohneArt", std::nullopt));
    lage.jahre.insert("ohneArt", 2020);
    const Evidenzlage e = evidenzlage(es, lage, 2026);
    const auto& s = e.tafeln.at(Trefferart::studie);
    EXPECT_EQ(s[0], (Evidenzsaeule{2, 0}));   // 2011 and 1990
    EXPECT_EQ(s[1], (Evidenzsaeule{0, 1}));   // 2012
    EXPECT_EQ(s[15], (Evidenzsaeule{1, 1}));  // 2026 and 2027
    EXPECT_EQ(s[9], (Evidenzsaeule{0, 1}));   // 2020, the excluded one not
    EXPECT_EQ(e.tafeln.at(Trefferart::sonstiges)[9], (Evidenzsaeule{0, 1}));
    EXPECT_EQ(e.quellen, 9);
    EXPECT_EQ(e.ausgeschlossen, 1);
    EXPECT_EQ(e.eingeschlossen, 4);
    EXPECT_EQ(e.offen, 4);
    EXPECT_EQ(e.ohneJahr, 1);
    EXPECT_EQ(e.zahl(Trefferart::studie), 6);
    EXPECT_EQ(e.hoechste(), 2);
    int spaltensumme = 0;
    for (Trefferart a : Trefferarten::allCases) spaltensumme += e.zahl(a);
    EXPECT_EQ(spaltensumme, e.eingeschlossen + e.offen - e.ohneJahr);
}

TEST(Evidenzlage, FilterUndAblesezeile) {
    Literaturlage lage;
    std::vector<Eintragung> es;
    for (int i = 0; i < 5; ++i) {
        es.push_back(mit(QString::number(i), i < 3 ? Sichtung::eingeschlossen : Sichtung::offen));
        lage.jahre.insert(QString::number(i), 2026);
        lage.arten.insert(QString::number(i), Trefferart::studie);
    }
    es.push_back(mit("eins", Sichtung::offen));
    lage.jahre.insert("eins", 2020);
    const Evidenzlage e = evidenzlage(es, lage, 2026);
    EXPECT_EQ(e.ablesezeile(Trefferart::studie, 15, true), QStringLiteral("Studie, 2026: 3 eingeschlossen, 2 zu sichten"));
    EXPECT_EQ(e.ablesezeile(Trefferart::studie, 15, false), QStringLiteral("Studie, 2026: 5 Quellen"));
    EXPECT_EQ(e.ablesezeile(Trefferart::sonstiges, 9, false), QStringLiteral("Sonstiges, 2020: 1 Quelle"));
    EXPECT_EQ(e.ablesezeile(Trefferart::leitlinie, 0, false), QStringLiteral("Leitlinie, älter: 0 Quellen"));

    Literaturfilter basis;
    basis.abJahr = 2015;
    basis.bisJahr = 2020;
    basis.pdf = true;
    Literaturfilter f = e.filter(basis, Trefferart::studie, 0);
    EXPECT_EQ(f.abJahr, 2015);
    EXPECT_EQ(f.bisJahr, 2011);
    EXPECT_EQ(f.arten, std::set<Trefferart>{Trefferart::studie});
    EXPECT_EQ(f.pdf, std::optional<bool>(true));
    f = e.filter(basis, Trefferart::studie, 15);
    EXPECT_EQ(f.abJahr, 2026);
    EXPECT_EQ(f.bisJahr, 2020);
    f = e.filter(Literaturfilter(), Trefferart::leitlinie, 15);
    EXPECT_EQ(f.abJahr, 2026);
    EXPECT_FALSE(f.bisJahr);
    // A bar's filter lists exactly its sources.
    for (int spalte = 0; spalte < 16; ++spalte)
        for (Trefferart a : Trefferarten::allCases)
            EXPECT_EQ(static_cast<int>(gefiltert(es, e.filter(Literaturfilter(), a, spalte), lage).size()),
                      e.tafeln.at(a)[spalte].summe());
}
