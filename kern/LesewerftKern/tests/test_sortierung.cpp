// The sort orders of source lists, on prepared keys.
#include "LesewerftKern/Quellen/Sortierung.hpp"
#include "hilfen.hpp"

#include <gtest/gtest.h>

using namespace LesewerftKern;

namespace {

Eintragung eintrag(const char* id) {
    Eintragung e;
    e.quelle.id = QString::fromLatin1(id);
    return e;
}

QStringList ids(const std::vector<Eintragung>& liste) {
    QStringList l;
    for (const auto& e : liste) l << e.quelle.id;
    return l;
}

std::vector<Eintragung> liste(std::initializer_list<const char*> namen) {
    std::vector<Eintragung> l;
    for (const char* n : namen) l.push_back(eintrag(n));
    return l;
}

Sortierschluessel s(const char* name, std::optional<int> jahr, const char* titel) {
    return {QString::fromUtf8(name), jahr ? std::optional<std::int64_t>(*jahr) : std::nullopt, QString::fromUtf8(titel)};
}

}  // namespace

TEST(Sortierung, FaelleUndRohwerte) {
    QStringList roh, titel;
    for (Sortierung x : Sortierungen::allCases) {
        roh << Sortierungen::rawValue(x);
        titel << Sortierungen::titel(x);
        EXPECT_EQ(Sortierungen::ausRawValue(Sortierungen::rawValue(x)), x);
    }
    EXPECT_EQ(roh, QStringList({"hinzugefuegt", "jahr", "autor", "titel"}));
    EXPECT_EQ(titel, QStringList({QStringLiteral("Hinzugefügt"), "Jahr", "Autor:in", "Titel"}));
    EXPECT_EQ(Sortierungen::ausRawValue(QStringLiteral("Jahr")), std::nullopt);
    EXPECT_EQ(Sortierungen::ausRawValue(QString()), std::nullopt);
}

TEST(Sortierung, OrdnungenMitGleichstaenden) {
    const QHash<QString, Sortierschluessel> keys = {
        {"a", s("Weber", 2019, "Beta")},  {"b", s("", std::nullopt, "Alpha")}, {"c", s("Adam", 2023, "Zeta")},
        {"d", s("Adam", 2019, "Gamma")},  {"e", s("müller", 2019, "Beta")},   {"f", s("Müller", 2019, "Beta")},
        {"g", s("", 2019, "")},
    };
    struct Fall {
        Sortierung nach;
        std::vector<Eintragung> ein;
        QStringList aus;
    };
    const Fall faelle[] = {
        // Newest first, then name (case ignored; empty names last), title, input position.
        {Sortierung::jahr, liste({"a", "b", "c", "d", "e", "f", "g"}), {"c", "d", "e", "f", "a", "g", "b"}},
        {Sortierung::jahr, liste({"f", "e"}), {"f", "e"}},
        // Name, then year; titles do not count; no name goes last.
        {Sortierung::autor, liste({"g", "a", "b", "f", "c", "e", "d"}), {"c", "d", "f", "e", "a", "g", "b"}},
        // An empty title sorts first.
        {Sortierung::titel, liste({"c", "a", "g", "b", "f", "d", "e"}), {"g", "b", "a", "f", "e", "d", "c"}},
        // A source without a key: no name, no year, empty title.
        {Sortierung::jahr, liste({"x", "a"}), {"a", "x"}},
        {Sortierung::autor, liste({"x", "b", "a"}), {"a", "x", "b"}},
        {Sortierung::titel, liste({"a", "x"}), {"x", "a"}},
        {Sortierung::hinzugefuegt, liste({"c", "x", "a"}), {"c", "x", "a"}},
        {Sortierung::jahr, {}, {}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(ids(sortiert(f.ein, f.nach, keys)), f.aus) << Sortierungen::rawValue(f.nach).toStdString();
}
