#include "LesewerftKern/Suchen/Wege.hpp"

#include "LesewerftKern/Netz/Zahlsaetze.hpp"

#include <QStringList>

#include <algorithm>

namespace LesewerftKern {

QString tagesangabe(const QDateTime& zeit, const QDateTime& jetzt, const Kalender& kalender) {
    const QDate tag = kalender.datum(zeit);
    QString text = QStringLiteral("%1.%2.").arg(tag.day(), 2, 10, QLatin1Char('0')).arg(tag.month(), 2, 10, QLatin1Char('0'));
    if (tag.year() != kalender.datum(jetzt).year()) text += QStringLiteral("%1").arg(tag.year(), 4, 10, QLatin1Char('0'));
    return text;
}

QString trefferleiste(const QList<Trefferbefund>& befunde, const std::optional<QDateTime>& seit,
                      const QDateTime& jetzt, const Kalender& kalender) {
    if (seit && std::none_of(befunde.begin(), befunde.end(), [](const Trefferbefund& b) { return b.waehlbar(); }))
        return QStringLiteral("Nichts Neues seit dem ") + tagesangabe(*seit, jetzt, kalender);
    std::int64_t neu = 0, papierkorb = 0, schonDa = 0, dubletten = 0, zurueckgezogen = 0;
    for (const Trefferbefund& b : befunde) {
        if (b.zurueckgezogen) {
            ++zurueckgezogen;
            continue;
        }
        std::visit(
            [&](const auto& fall) {
                using F = std::decay_t<decltype(fall)>;
                if constexpr (std::is_same_v<F, Trefferstand::Neu>) ++neu;
                else if constexpr (std::is_same_v<F, Trefferstand::WarImPapierkorb>) ++papierkorb;
                else if constexpr (std::is_same_v<F, Trefferstand::SchonDa>) ++schonDa;
                else ++dubletten;
            },
            b.stand.fall);
    }
    QStringList teile;
    auto teil = [&](std::int64_t zahl, const QString& wort) {
        if (zahl > 0) teile << tausender(zahl) + QLatin1Char(' ') + wort;
    };
    teil(neu, QStringLiteral("neu"));
    teil(papierkorb, QStringLiteral("aus dem Papierkorb"));
    teil(schonDa, QStringLiteral("schon da"));
    teil(dubletten, dubletten == 1 ? QStringLiteral("Dublette") : QStringLiteral("Dubletten"));
    teil(zurueckgezogen, QStringLiteral("zurückgezogen"));
    if (teile.isEmpty()) return QStringLiteral("Keine Treffer.");
    return teile.join(QStringLiteral(", "));
}

QString trefferzahl(std::int64_t zahl, const std::optional<QDateTime>& seit, const QDateTime& jetzt,
                    const Kalender& kalender) {
    QString text = tausender(zahl) + QStringLiteral(" Treffer");
    if (seit) text += QStringLiteral(" seit dem ") + tagesangabe(*seit, jetzt, kalender);
    return text;
}

Trefferknopf trefferknopf(std::int64_t gewaehlt, std::int64_t waehlbar, const std::optional<QList<Dienstzahlen>>& zahlen) {
    if (!zahlen || zahlen->isEmpty()) return {QStringLiteral("Übernehmen"), false};
    if (waehlbar == 0) return {QStringLiteral("Ins Suchprotokoll eintragen"), true};
    if (gewaehlt != 0) return {tausender(gewaehlt) + QStringLiteral(" übernehmen"), true};
    return {QStringLiteral("Übernehmen"), false};
}

QString uebernahmesatz(const std::vector<Laufsumme>& laeufe) {
    std::int64_t neu = 0, schonDa = 0;
    for (const Laufsumme& l : laeufe) {
        neu += l.neu;
        schonDa += l.schonDa;
    }
    if (neu < 1) return QStringLiteral("Suchlauf ins Suchprotokoll eingetragen.");
    QString satz = tausender(neu) + QStringLiteral(" Treffer in „Zu sichten“ übernommen.");
    if (schonDa == 1)
        satz += QStringLiteral(" 1 war schon im Projekt.");
    else if (schonDa > 1)
        satz += QLatin1Char(' ') + tausender(schonDa) + QStringLiteral(" waren schon im Projekt.");
    return satz;
}

QString uebernahmesatz(const std::vector<Suchlauf>& laeufe) {
    std::vector<Laufsumme> summen;
    summen.reserve(laeufe.size());
    for (const Suchlauf& l : laeufe) summen.push_back({l.neu, l.schonDa});
    return uebernahmesatz(summen);
}

}  // namespace LesewerftKern
