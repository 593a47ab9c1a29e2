#include "LesewerftKern/Suchen/Prismazahlen.hpp"

#include "LesewerftKern/Grund/Fehler.hpp"

#include <sqlite3.h>

#include <algorithm>

namespace LesewerftKern {

namespace {

// Names compared by Unicode code points, not by UTF-16 units: a character
// beyond the basic plane sorts after every one inside it.
bool vorImCode(const QString& a, const QString& b) {
    const QList<uint> x = a.toUcs4();
    const QList<uint> y = b.toUcs4();
    return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end());
}

}  // namespace

std::int64_t Prismazahlen::gefunden() const { return summe(datenbanken) + summe(weitereWege); }

std::int64_t Prismazahlen::gesichtet() const { return eingeschlossen + ausgeschlossen + abgewaehlt; }

bool Prismazahlen::gehtAuf() const {
    return gefunden() - dubletten - ohneTitel - entfernt == gesichtet() + offen;
}

void Prismaerfassung::lauf(const QString& etikett, std::int64_t treffer, std::int64_t schonDa,
                           std::int64_t dubletten, std::int64_t ohneTitel, std::int64_t abgewaehlt) {
    auto it = std::find_if(z_.datenbanken.begin(), z_.datenbanken.end(),
                           [&](const Prismazahlen::Posten& p) { return p.name == etikett; });
    if (it != z_.datenbanken.end())
        it->n += treffer;
    else
        z_.datenbanken.append({etikett, treffer});
    z_.dubletten += schonDa + dubletten;
    z_.ohneTitel += ohneTitel;
    z_.abgewaehlt += abgewaehlt;
}

void Prismaerfassung::zusammenfuehrungen(std::int64_t anzahl) {
    zusammenfuehrungen_ += anzahl;
    z_.dubletten += anzahl;
}

void Prismaerfassung::zuordnung(const std::optional<QString>& weg, bool grau, bool geloescht,
                                const QString& sichtung, const std::optional<QString>& grund) {
    if (sichtung.isEmpty())
        throw Datenbankfehler(SQLITE_MISMATCH, "row cannot be read: column sichtung is empty");
    // The way in counts for deleted sources too: they were identified.
    if (weg == QStringLiteral("vorschlag"))
        ++zitationsnetz_;
    else if (weg == QStringLiteral("handsuche"))
        ++handsuche_;
    else if (weg != QStringLiteral("suche") && grau)
        ++grau_;
    if (geloescht) {
        ++geloescht_;
        return;
    }
    if (sichtung == QStringLiteral("eingeschlossen")) {
        ++z_.eingeschlossen;
    } else if (sichtung == QStringLiteral("ausgeschlossen")) {
        ++z_.ausgeschlossen;
        ++gruende_[grund.value_or(QString()).trimmed()];
    } else {
        ++z_.offen;
    }
}

Prismazahlen Prismaerfassung::ergebnis() const {
    Prismazahlen z = z_;
    // Deleted sources that were set aside by a merge are already counted as
    // duplicates; only the rest was removed by hand.
    z.entfernt = std::max<std::int64_t>(0, geloescht_ - zusammenfuehrungen_);
    const std::pair<const char*, std::int64_t> wege[] = {
        {"Zitationsnetz", zitationsnetz_}, {"Handsuche", handsuche_}, {"Graue Literatur", grau_}};
    for (const auto& [name, n] : wege)
        if (n > 0) z.weitereWege.append({QString::fromUtf8(name), n});
    for (const auto& [name, n] : gruende_) z.gruende.append({name, n});
    std::stable_sort(z.gruende.begin(), z.gruende.end(),
                     [](const Prismazahlen::Posten& a, const Prismazahlen::Posten& b) {
                         if (a.name.isEmpty() != b.name.isEmpty()) return b.name.isEmpty();
                         if (a.n != b.n) return a.n > b.n;
                         return vorImCode(a.name, b.name);
                     });
    return z;
}

std::int64_t Prismazahlen::summe(const QList<Posten>& posten) {
    std::int64_t s = 0;
    for (const auto& p : posten) s += p.n;
    return s;
}

}  // namespace LesewerftKern
