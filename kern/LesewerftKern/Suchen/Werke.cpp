#include "LesewerftKern/Suchen/Werke.hpp"

#include "LesewerftKern/Suchen/Marken.hpp"

namespace LesewerftKern {

Werkfunde werkfunde(const QList<Trefferkennung>& treffer, const Trefferbefunde& befunde) {
    Werkfunde w;
    for (const Trefferkennung& k : treffer) {
        const auto b = befunde.constFind(k);
        const std::optional<Trefferkennung> von = b != befunde.cend() ? b->stand.dubletteVon() : std::nullopt;
        if (von && w.fundorte.contains(*von)) {
            QStringList& orte = w.fundorte[*von];
            if (!orte.contains(k.dienst.rawValue)) orte << k.dienst.rawValue;
            continue;
        }
        // A hit already a work (a repeated row) keeps its places.
        if (w.fundorte.contains(k)) continue;
        w.werke << k;
        w.fundorte.insert(k, QStringList{k.dienst.rawValue});
    }
    for (const Trefferkennung& k : w.werke) {
        const auto b = befunde.constFind(k);
        if (b != befunde.cend() && b->herkunft && hochschulherkuenfte().contains(*b->herkunft))
            w.fundorte[k] << *b->herkunft;
    }
    w.treffer = treffer.size();
    return w;
}

QString Werkfunde::summensatz() const {
    const QString satz = tausender(treffer) + QStringLiteral(" Treffer");
    if (treffer == werke.size()) return satz;
    return satz + QStringLiteral(", ") + tausender(werke.size()) + QStringLiteral(" ohne Dubletten");
}

std::int64_t Werkfunde::zahl(const QString& ort) const {
    std::int64_t n = 0;
    for (const Trefferkennung& k : werke)
        if (fundorte.value(k).contains(ort)) ++n;
    return n;
}

std::int64_t Werkfunde::nurEine() const {
    std::int64_t n = 0;
    for (const Trefferkennung& k : werke)
        if (fundorte.value(k).size() == 1) ++n;
    return n;
}

QStringList Werkfunde::orte() const {
    QStringList alle;
    for (const Trefferkennung& k : werke)
        for (const QString& o : fundorte.value(k))
            if (!alle.contains(o)) alle << o;
    return alle;
}

QList<Trefferkennung> Werkfunde::sichtbar(const QSet<QString>& ausgeblendet, bool nurEine) const {
    QList<Trefferkennung> liste;
    for (const Trefferkennung& k : werke) {
        const QStringList orte = fundorte.value(k);
        if (orte.isEmpty() || (nurEine && orte.size() != 1)) continue;
        bool offen = false;
        for (const QString& o : orte) offen = offen || !ausgeblendet.contains(o);
        if (offen) liste << k;
    }
    return liste;
}

Fehlersatz Werkfunde::herkunft(const Trefferkennung& treffer) const {
    const QStringList orte = fundorte.value(treffer);
    QStringList lang, kurz;
    for (const QString& o : orte) {
        lang << fundortname(o, false);
        kurz << fundortname(o, true);
    }
    Fehlersatz s;
    s.ganz = QStringLiteral("Gefunden in ") + aufzaehlung(lang);
    if (orte.size() > 2) s.kurz = QStringLiteral("in %1 Datenbanken").arg(orte.size());
    else s.kurz = kurz.join(QStringLiteral(" \u00B7 "));
    return s;
}

}  // namespace LesewerftKern
