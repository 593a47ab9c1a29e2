#include "LesewerftKern/Projekte/Werkstatt.hpp"

#include <QStringList>

#include <algorithm>

namespace LesewerftKern::Werkstaetten {

namespace {

struct Werkstattangabe {
    Werkstatt fall;
    const char* roh;
    const char* titel;
};

constexpr Werkstattangabe kAngaben[] = {
    {Werkstatt::uebersicht, "uebersicht", "Übersicht"}, {Werkstatt::gesetz, "gesetz", "Gesetz"},
    {Werkstatt::plan, "plan", "Plan"},                 {Werkstatt::literatur, "literatur", "Literatur"},
    {Werkstatt::leinwand, "leinwand", "Atlas"},        {Werkstatt::daten, "daten", "Daten"},
    {Werkstatt::auswertung, "auswertung", "Auswertung"}, {Werkstatt::text, "text", "Schreiben"},
    {Werkstatt::abgabe, "abgabe", "Abgabe"},
};

const Werkstattangabe& angabe(Werkstatt w) { return kAngaben[static_cast<int>(w)]; }

QStringList stuecke(const std::optional<QString>& text) {
    return text ? text->split(QLatin1Char(','), Qt::SkipEmptyParts) : QStringList();
}

}  // namespace

QString rawValue(Werkstatt w) { return QString::fromUtf8(angabe(w).roh); }
QString titel(Werkstatt w) { return QString::fromUtf8(angabe(w).titel); }

std::optional<Werkstatt> ausRawValue(const QString& text) {
    for (const Werkstattangabe& a : kAngaben)
        if (text == QLatin1String(a.roh)) return a.fall;
    return std::nullopt;
}

const std::set<Werkstatt>& ohneListe() {
    static const std::set<Werkstatt> menge{Werkstatt::uebersicht, Werkstatt::literatur, Werkstatt::text,
                                           Werkstatt::abgabe};
    return menge;
}

std::set<Werkstatt> vorbelegung(const QString& typ) {
    if (typ == QLatin1String("Themenfeld")) return {Werkstatt::uebersicht, Werkstatt::literatur, Werkstatt::leinwand};
    if (typ == QLatin1String("Stellungnahme"))
        return {Werkstatt::uebersicht, Werkstatt::gesetz, Werkstatt::literatur, Werkstatt::text, Werkstatt::abgabe};
    if (typ == QLatin1String("Artikel"))
        return {Werkstatt::uebersicht, Werkstatt::literatur, Werkstatt::text, Werkstatt::abgabe};
    return {Werkstatt::uebersicht, Werkstatt::literatur, Werkstatt::leinwand, Werkstatt::text, Werkstatt::abgabe};
}

QString roh(const std::set<Werkstatt>& werkstaetten) {
    QStringList teile;
    for (Werkstatt w : allCases)
        if (werkstaetten.count(w)) teile << rawValue(w);
    return teile.join(QLatin1Char(','));
}

std::vector<Werkstatt> aktive(const std::optional<QString>& werkstaetten) {
    std::set<Werkstatt> menge;
    if (!werkstaetten) {
        menge = ohneListe();
    } else {
        for (const QString& stueck : stuecke(werkstaetten))
            if (auto w = ausRawValue(stueck)) menge.insert(*w);
    }
    std::vector<Werkstatt> liste;
    for (Werkstatt w : allCases)
        if (w == Werkstatt::uebersicht || menge.count(w)) liste.push_back(w);
    return liste;
}

QString gesetzt(const std::optional<QString>& werkstaetten, Werkstatt werkstatt, bool aktiv) {
    const auto liste = aktive(werkstaetten);
    std::set<Werkstatt> menge(liste.begin(), liste.end());
    if (aktiv)
        menge.insert(werkstatt);
    else if (werkstatt != Werkstatt::uebersicht)
        menge.erase(werkstatt);
    QStringList teile;
    if (const QString bekannt = roh(menge); !bekannt.isEmpty()) teile << bekannt;
    for (const QString& stueck : stuecke(werkstaetten))
        if (!ausRawValue(stueck)) teile << stueck;
    return teile.join(QLatin1Char(','));
}

Werkstatt landet(const std::optional<QString>& werkstaetten, Werkstatt werkstatt) {
    const auto liste = aktive(werkstaetten);
    return std::find(liste.begin(), liste.end(), werkstatt) != liste.end() ? werkstatt : Werkstatt::uebersicht;
}

}  // namespace LesewerftKern::Werkstaetten
