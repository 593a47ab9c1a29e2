#include "LesewerftKern/Quellen/Sichtungsurteil.hpp"

#include <QLocale>

#include <algorithm>
#include <map>

namespace LesewerftKern {

Sichtungsurteil Sichtungsurteil::ausZeile(const Anweisung& z) {
    Sichtungsurteil u;
    u.projektId = z.textFeld("projekt_id");
    u.quelleId = z.textFeld("quelle_id");
    u.personId = z.textFeld("person_id");
    u.urteil = Sichtungen::ausRawValue(z.textFeld("urteil")).value_or(Sichtung::offen);
    u.grund = z.optText("grund");
    u.zeit = z.zeitFeld("zeit");
    return u;
}

QString Uebereinstimmung::stufe(double kappa, const QString& sprache) {
    const bool englisch = sprache.startsWith(QLatin1String("en"));
    if (kappa < 0) return englisch ? QStringLiteral("poor") : QStringLiteral("schlecht");
    if (kappa <= 0.2) return englisch ? QStringLiteral("slight") : QStringLiteral("gering");
    if (kappa <= 0.4) return englisch ? QStringLiteral("fair") : QStringLiteral("ausreichend");
    if (kappa <= 0.6) return englisch ? QStringLiteral("moderate") : QStringLiteral("mittelmäßig");
    if (kappa <= 0.8) return englisch ? QStringLiteral("substantial") : QStringLiteral("beachtlich");
    return englisch ? QStringLiteral("almost perfect") : QStringLiteral("fast vollkommen");
}

QString Uebereinstimmung::satz() const {
    static const QLocale deutsch(QLocale::German, QLocale::Germany);
    return QStringLiteral("κ = ") + deutsch.toString(kappa, 'f', 2) + QStringLiteral(", ") +
           stufe(kappa, QStringLiteral("de")) + QStringLiteral(": ") + QString::number(einig) +
           QStringLiteral(" von ") + QString::number(quellen) + QStringLiteral(" Quellen gleich beurteilt.");
}

std::optional<Uebereinstimmung> uebereinstimmungAus(const std::vector<Sichtungsurteil>& urteile) {
    // Per person, per source: the verdict (a person has one per source).
    std::map<QString, std::map<QString, Sichtung>> nachPerson;
    for (const Sichtungsurteil& u : urteile) nachPerson[u.personId][u.quelleId] = u.urteil;
    if (nachPerson.size() < 2) return std::nullopt;
    std::vector<QString> personen;
    for (const auto& [p, _] : nachPerson) personen.push_back(p);
    std::stable_sort(personen.begin(), personen.end(), [&](const QString& a, const QString& b) {
        return nachPerson[a].size() > nachPerson[b].size();
    });
    const QString& a = personen[0];
    const QString& b = personen[1];
    int n = 0, einig = 0, aEin = 0, bEin = 0, aAus = 0, bAus = 0;
    for (const auto& [quelle, ua] : nachPerson[a]) {
        const auto it = nachPerson[b].find(quelle);
        if (it == nachPerson[b].end()) continue;
        const Sichtung ub = it->second;
        ++n;
        if (ua == ub) ++einig;
        aEin += ua == Sichtung::eingeschlossen;
        bEin += ub == Sichtung::eingeschlossen;
        aAus += ua == Sichtung::ausgeschlossen;
        bAus += ub == Sichtung::ausgeschlossen;
    }
    if (n == 0) return std::nullopt;
    const double nn = n;
    const double po = einig / nn;
    // Only the two decisions enter the chance agreement; see the header.
    const double pe = (aEin / nn) * (bEin / nn) + (aAus / nn) * (bAus / nn);
    double kappa;
    if (pe < 1)
        kappa = (po - pe) / (1 - pe);
    else
        kappa = po >= 1 ? 1 : 0;
    return Uebereinstimmung{{a, b}, n, einig, kappa};
}

void entscheideEinige(Verbindung& v, const QString& projekt, const QDateTime& jetzt) {
    const auto unabhaengig = v.ganzzahl("SELECT unabhaengig FROM projekt WHERE id = ?", projekt);
    if (!unabhaengig || *unabhaengig == 0) return;
    // min(grund) compares texts byte by byte (SQLite's BINARY collation) and
    // skips NULLs.
    v.fuehreAus(
        "WITH einig AS (SELECT quelle_id, min(urteil) AS urteil, min(grund) AS grund FROM sichtungsurteil "
        "  WHERE projekt_id = ?1 GROUP BY quelle_id "
        "  HAVING count(DISTINCT person_id) >= 2 AND count(DISTINCT urteil) = 1) "
        "UPDATE zuordnung SET sichtung = einig.urteil, grund = einig.grund, gesichtet = ?2, "
        "  zurueckgestellt = NULL "
        "FROM einig WHERE zuordnung.projekt_id = ?1 AND zuordnung.quelle_id = einig.quelle_id "
        "  AND zuordnung.sichtung = 'offen'",
        projekt, jetzt);
}

}  // namespace LesewerftKern
