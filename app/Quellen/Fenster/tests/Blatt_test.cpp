// Sheets and search places are the same exactly when case and payload are
// equal; equal values hash equally. The stored tab and list-form texts read
// back case-sensitively.
#include "Fenster/Blatt.hpp"

#include <QDateTime>
#include <QObject>

#include <gtest/gtest.h>

using LesewerftKern::Eintragung;
using LesewerftKern::Sichtung;

namespace {
Eintragung eintrag(const QString& id, std::optional<Sichtung> sichtung = std::nullopt) {
    Eintragung e;
    e.quelle.id = id;
    e.quelle.hinzugefuegt = QDateTime::fromSecsSinceEpoch(1700000000);
    e.sichtung = sichtung;
    return e;
}
}  // namespace

TEST(Blatt, GleichheitNachFallUndNutzlast) {
    QObject import1, import2;
    const QStringList ab{QStringLiteral("a"), QStringLiteral("b")};
    const QStringList ba{QStringLiteral("b"), QStringLiteral("a")};
    struct Fall {
        const char* was;
        Blatt a, b;
        bool gleich;
    };
    const std::vector<Fall> faelle = {
        {"angaben vor und nach der Sichtung", Blatt::angaben(eintrag(QStringLiteral("q"))),
         Blatt::angaben(eintrag(QStringLiteral("q"), Sichtung::eingeschlossen)), false},
        {"angaben ohne Eintrag", Blatt::angaben(std::nullopt), Blatt::angaben(std::nullopt), true},
        {"zusammenfuehren in Reihenfolge", Blatt::zusammenfuehren("a", "b"), Blatt::zusammenfuehren("b", "a"), false},
        {"schlagwort andere Reihenfolge", Blatt::schlagwort(ab), Blatt::schlagwort(ba), false},
        {"schlagwort gegen blattschlagwort", Blatt::schlagwort(ab), Blatt::blattschlagwort(ab), false},
        {"zwei Importobjekte", Blatt::arbeitsimport(&import1), Blatt::arbeitsimport(&import2), false},
        {"dasselbe Importobjekt", Blatt::arbeitsimport(&import1), Blatt::arbeitsimport(&import1), true},
        {"berechnung ohne und leer", Blatt::berechnung(std::nullopt), Blatt::berechnung(QString()), false},
        {"bereich ohne und leer", Blatt::bereich(std::nullopt), Blatt::bereich(QString()), false},
        {"kennungen gleich", Blatt::kennungen("10.1/x"), Blatt::kennungen("10.1/x"), true},
        {"handsuchquellen gegen handsuchquelle", Blatt::handsuchquellen("h"), Blatt::handsuchquelle("h"), false},
        {"volltext anderer Grund",
         Blatt::volltext(eintrag("q"), {Volltextanlass::Fall::grund, Volltextanlass::Grund::anmeldung}),
         Blatt::volltext(eintrag("q"), {Volltextanlass::Fall::grund, Volltextanlass::Grund::sperre}), false},
        {"volltext Bremse", Blatt::volltext(eintrag("q"), {Volltextanlass::Fall::bremse}),
         Blatt::volltext(eintrag("q"), {Volltextanlass::Fall::bremse}), true},
        {"vonAussen ohne Trefferzahl", Blatt::vonAussen({"CINAHL", "x", std::nullopt}),
         Blatt::vonAussen({"CINAHL", "x", 0}), false},
        {"export", Blatt::exportieren(), Blatt::exportieren(), true},
    };
    for (const Fall& fall : faelle) {
        EXPECT_EQ(fall.a == fall.b, fall.gleich) << fall.was;
        if (fall.gleich) {
            EXPECT_EQ(qHash(fall.a), qHash(fall.b)) << fall.was;
        }
    }
}

TEST(Blatt, NamenUndAusNamen) {
    EXPECT_EQ(Blatt::exportieren().name(), QStringLiteral("export"));
    EXPECT_EQ(Blatt::name(Blatt::Fall::feedback), QStringLiteral("feedback"));
    for (int i = 0; i < Blatt::anzahl; ++i)
        EXPECT_EQ(Blatt::fallAusName(Blatt::name(Blatt::Fall(i))), std::optional<Blatt::Fall>(Blatt::Fall(i)));
    EXPECT_TRUE(*Blatt::ausName(QStringLiteral("kennungen"), QStringLiteral("PMID 1")) ==
                Blatt::kennungen(QStringLiteral("PMID 1")));
    EXPECT_TRUE(*Blatt::ausName(QStringLiteral("bereich")) == Blatt::bereich(std::nullopt));
    EXPECT_FALSE(Blatt::ausName(QStringLiteral("Export")));
    EXPECT_FALSE(Blatt::ausName(QStringLiteral("volltext"), QStringLiteral("q")));
}

TEST(Suchort, GleichheitUndHash) {
    EXPECT_FALSE(Suchort::treffer("s", std::nullopt) == Suchort::treffer("s", QStringList{}));
    EXPECT_TRUE(Suchort::treffer("s", QStringList{"pubmed"}) == Suchort::treffer("s", QStringList{"pubmed"}));
    EXPECT_EQ(qHash(Suchort::treffer("s", QStringList{"pubmed"})), qHash(Suchort::treffer("s", QStringList{"pubmed"})));
    EXPECT_FALSE(Suchort::suche("s") == Suchort::treffer("s"));
    EXPECT_TRUE(Suchort::alle() == Suchort::alle());
}

TEST(Blatt, GespeicherteTexte) {
    EXPECT_EQ(Literaturansichten::ausRawValue(QStringLiteral("tabelle")), std::optional(Literaturansicht::tabelle));
    EXPECT_FALSE(Literaturansichten::ausRawValue(QStringLiteral("Tabelle")));
    EXPECT_EQ(Schreibreiters::ausRawValue(QStringLiteral("ki")), std::optional(Schreibreiter::ki));
    EXPECT_FALSE(Schreibreiters::ausRawValue(QStringLiteral("zitate")));
    QStringList alle;
    for (const auto r : Literaturreiters::allCases) alle.append(Literaturreiters::rawValue(r));
    EXPECT_EQ(alle, (QStringList{"angaben", "zitate", "bewertung", "ki"}));
}
