#include "LesewerftKern/Quellen/Sortierung.hpp"

#include "LesewerftKern/Grund/Deutsch.hpp"

#include <algorithm>
#include <numeric>

namespace LesewerftKern {

QString Sortierungen::rawValue(Sortierung s) {
    switch (s) {
    case Sortierung::hinzugefuegt: return QStringLiteral("hinzugefuegt");
    case Sortierung::jahr: return QStringLiteral("jahr");
    case Sortierung::autor: return QStringLiteral("autor");
    case Sortierung::titel: return QStringLiteral("titel");
    }
    return {};
}

QString Sortierungen::titel(Sortierung s) {
    switch (s) {
    case Sortierung::hinzugefuegt: return QStringLiteral("Hinzugefügt");
    case Sortierung::jahr: return QStringLiteral("Jahr");
    case Sortierung::autor: return QStringLiteral("Autor:in");
    case Sortierung::titel: return QStringLiteral("Titel");
    }
    return {};
}

std::optional<Sortierung> Sortierungen::ausRawValue(const QString& text) {
    for (Sortierung s : allCases)
        if (rawValue(s) == text) return s;
    return std::nullopt;
}

namespace {

// Each criterion: -1 when a comes first, 0 for a tie, 1 when b comes first.
int nachJahr(const Sortierschluessel& a, const Sortierschluessel& b) {
    if (a.jahr && b.jahr) return *a.jahr > *b.jahr ? -1 : (*a.jahr < *b.jahr ? 1 : 0);
    if (a.jahr) return -1;
    if (b.jahr) return 1;
    return 0;
}

int nachName(const Sortierschluessel& a, const Sortierschluessel& b) {
    if (a.name.isEmpty() || b.name.isEmpty()) return a.name.isEmpty() == b.name.isEmpty() ? 0 : (a.name.isEmpty() ? 1 : -1);
    return deutschVergleich(a.name, b.name);
}

int nachTitel(const Sortierschluessel& a, const Sortierschluessel& b) { return deutschVergleich(a.titel, b.titel); }

}  // namespace

std::vector<Eintragung> sortiert(const std::vector<Eintragung>& eintraege, Sortierung nach,
                                 const QHash<QString, Sortierschluessel>& schluessel) {
    if (nach == Sortierung::hinzugefuegt) return eintraege;

    using Kriterium = int (*)(const Sortierschluessel&, const Sortierschluessel&);
    std::vector<Kriterium> kriterien;
    switch (nach) {
    case Sortierung::jahr: kriterien = {nachJahr, nachName, nachTitel}; break;
    case Sortierung::autor: kriterien = {nachName, nachJahr}; break;
    case Sortierung::titel: kriterien = {nachTitel}; break;
    case Sortierung::hinzugefuegt: break;
    }

    const Sortierschluessel leer;
    std::vector<const Sortierschluessel*> keys;
    keys.reserve(eintraege.size());
    for (const Eintragung& e : eintraege) {
        auto it = schluessel.constFind(e.quelle.id);
        keys.push_back(it == schluessel.constEnd() ? &leer : &*it);
    }
    std::vector<std::size_t> stellen(eintraege.size());
    std::iota(stellen.begin(), stellen.end(), std::size_t{0});
    std::sort(stellen.begin(), stellen.end(), [&](std::size_t a, std::size_t b) {
        for (Kriterium k : kriterien)
            if (int r = k(*keys[a], *keys[b]); r != 0) return r < 0;
        return a < b;
    });

    std::vector<Eintragung> ergebnis;
    ergebnis.reserve(eintraege.size());
    for (std::size_t i : stellen) ergebnis.push_back(eintraege[i]);
    return ergebnis;
}

}  // namespace LesewerftKern
