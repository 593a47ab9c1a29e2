#include "LesewerftKern/Literatur/Zeilen.hpp"

#include "LesewerftKern/Grund/Deutsch.hpp"
#include "LesewerftKern/Suchen/Wege.hpp"

#include <algorithm>

namespace LesewerftKern {

std::vector<QString> haeufigste(const std::map<QString, int>& zahlen, int hoechstens) {
    std::vector<std::pair<QString, int>> reihe(zahlen.begin(), zahlen.end());
    // Stable, so two keywords the same ignoring case keep the map's order and
    // the result does not depend on the sort's whims.
    std::stable_sort(reihe.begin(), reihe.end(), [](const auto& a, const auto& b) {
        if (a.second != b.second) return a.second > b.second;
        return deutschVor(a.first, b.first);
    });
    std::vector<QString> woerter;
    const auto n = std::min<std::size_t>(reihe.size(), static_cast<std::size_t>(std::max(hoechstens, 0)));
    woerter.reserve(n);
    for (std::size_t i = 0; i < n; ++i) woerter.push_back(reihe[i].first);
    return woerter;
}

namespace {

template <class... F>
struct Faelle : F... {
    using F::operator()...;
};
template <class... F>
Faelle(F...) -> Faelle<F...>;

}  // namespace

QString Zeichenteil::wort() const {
    return std::visit(
        Faelle{
            [](const SichtungsTeil& s) {
                return s.sichtung ? Sichtungen::titel(*s.sichtung).toLower() : QString();
            },
            [](const ArtTeil& a) { return Trefferarten::titel(a.art); },
            [](const MarkierungsTeil& m) {
                return m.zahl == 1 ? QStringLiteral("1 Markierung")
                                   : QString::number(m.zahl) + QStringLiteral(" Markierungen");
            },
            [](const BelegTeil& b) { return QStringLiteral("belegt ") + QString::number(b.zahl) + QStringLiteral(" ×"); },
            [](const DublettenTeil& d) { return QStringLiteral("Dublette von ") + d.von; },
            [](const RueckzugTeil&) { return QStringLiteral("zurückgezogen"); },
            [](const PdfTeil&) { return QStringLiteral("PDF"); },
        },
        fall);
}

std::optional<QString> ausschlussgrund(const Eintragung& e) {
    if (e.sichtung != Sichtung::ausgeschlossen || !e.grund) return std::nullopt;
    for (QChar c : *e.grund)
        if (!c.isSpace()) return e.grund;
    return std::nullopt;
}

std::vector<Zeichenteil> zeichenteile(const Eintragung& e, Trefferart art, int markierungen, bool mitSichtung,
                                      int belegt, const std::optional<QString>& dubletteVon) {
    std::vector<Zeichenteil> t;
    if (e.quelle.zurueckgezogen) t.push_back({Zeichenteil::RueckzugTeil{}});
    if (mitSichtung && e.sichtung) t.push_back({Zeichenteil::SichtungsTeil{e.sichtung, ausschlussgrund(e)}});
    t.push_back({Zeichenteil::ArtTeil{art}});
    if (e.quelle.pdfSeit) t.push_back({Zeichenteil::PdfTeil{}});
    if (markierungen >= 1) t.push_back({Zeichenteil::MarkierungsTeil{markierungen}});
    if (belegt >= 1) t.push_back({Zeichenteil::BelegTeil{belegt}});
    if (dubletteVon) t.push_back({Zeichenteil::DublettenTeil{*dubletteVon}});
    return t;
}

QString zeichenzeileVorlesen(const std::vector<Zeichenteil>& teile, const QStringList& schlagwoerter) {
    QStringList stuecke;
    for (const Zeichenteil& t : teile) {
        if (const auto* b = std::get_if<Zeichenteil::BelegTeil>(&t.fall)) {
            stuecke << QString::number(b->zahl) + QStringLiteral("-mal belegt");
        } else if (const auto* s = std::get_if<Zeichenteil::SichtungsTeil>(&t.fall)) {
            stuecke << t.wort();
            if (s->grund) stuecke << *s->grund;
        } else {
            stuecke << t.wort();
        }
    }
    stuecke << schlagwoerter;
    return stuecke.join(QStringLiteral(", "));
}

QString sichtungssatz(const Eintragung& e, const QDateTime& jetzt, const Kalender& kalender) {
    if (!e.sichtung) return {};
    if (*e.sichtung == Sichtung::offen) return QStringLiteral("Zu sichten");
    QString satz = Sichtungen::titel(*e.sichtung);
    if (e.gesichtet) satz += QStringLiteral(" am ") + tagesangabe(*e.gesichtet, jetzt, kalender);
    if (const auto grund = ausschlussgrund(e)) satz += QStringLiteral(" · ") + *grund;
    return satz;
}

std::vector<Eintragung> tabellenreihe(const std::vector<Eintragung>& eintraege, Tabellenspalte nach, bool absteigend,
                                      const QHash<QString, Trefferart>& arten, const QHash<QString, int>& belegt) {
    const auto rang = [&](const Eintragung& e) -> long long {
        switch (nach) {
        case Tabellenspalte::art: return static_cast<long long>(arten.value(e.id(), Trefferart::sonstiges));
        case Tabellenspalte::sichtung: return e.sichtung ? static_cast<long long>(*e.sichtung) : 3;
        case Tabellenspalte::pdf: return e.quelle.pdfSeit ? 0 : 1;
        case Tabellenspalte::belegt: return -static_cast<long long>(belegt.value(e.id(), 0));
        }
        return 0;
    };
    std::vector<std::pair<long long, std::size_t>> schluessel;
    schluessel.reserve(eintraege.size());
    for (std::size_t i = 0; i < eintraege.size(); ++i) {
        const long long r = rang(eintraege[i]);
        schluessel.push_back({absteigend ? -r : r, i});
    }
    // The input position breaks ties ascending in both directions.
    std::sort(schluessel.begin(), schluessel.end());
    std::vector<Eintragung> aus;
    aus.reserve(eintraege.size());
    for (const auto& [_, i] : schluessel) aus.push_back(eintraege[i]);
    return aus;
}

QString suchtext(const QString& angaben, const QString& notiz, const QStringList& schlagwoerter,
                 const std::vector<Markierung>& zitate, const QStringList& bewertung) {
    QStringList teile;
    teile << angaben << notiz << schlagwoerter;
    for (const Markierung& m : zitate) teile << m.text << m.notiz;
    teile << bewertung;
    teile.removeAll(QString());
    return teile.join(QLatin1Char(' '));
}

Volltextreihe volltextreihe(const std::vector<Eintragung>& eintraege, int hoechstens) {
    Volltextreihe r;
    int kandidaten = 0;
    for (const Eintragung& e : eintraege) {
        if (!e.quelle.doi || e.quelle.pdfSeit) continue;
        ++kandidaten;
        if (static_cast<int>(r.dran.size()) < hoechstens) r.dran.push_back(e);
    }
    r.uebrig = std::max(kandidaten - std::max(hoechstens, 0), 0);
    return r;
}

std::optional<QString> volltexthinweis(int geholt, int brauchen, bool abgebrochen) {
    if (brauchen == 0 || abgebrochen) {
        if (geholt == 0) return std::nullopt;
        return QString::number(geholt) + (geholt == 1 ? QStringLiteral(" Volltext") : QStringLiteral(" Volltexte")) +
               QStringLiteral(" geholt.");
    }
    const QString erster = geholt > 0 ? QString::number(geholt) + QStringLiteral(" von ") +
                                            QString::number(geholt + brauchen) + QStringLiteral(" Volltexten geholt.")
                                      : QStringLiteral("Kein Volltext geholt.");
    return erster + QLatin1Char(' ') + QString::number(brauchen) +
           (brauchen == 1 ? QStringLiteral(" braucht") : QStringLiteral(" brauchen")) +
           QStringLiteral(" die Verlagsseite.");
}

QSet<QString> naechsteAuswahl(const std::vector<Eintragung>& vorher, const std::vector<Eintragung>& nachher,
                              const QSet<QString>& auswahl) {
    QSet<QString> neu;
    for (const Eintragung& e : nachher) neu.insert(e.id());
    QSet<QString> bleibt;
    for (const QString& id : auswahl)
        if (neu.contains(id)) bleibt.insert(id);
    if (!bleibt.isEmpty()) return bleibt;

    int letzte = -1;
    for (int i = 0; i < static_cast<int>(vorher.size()); ++i)
        if (auswahl.contains(vorher[i].id())) letzte = i;
    if (letzte >= 0) {
        for (int i = letzte + 1; i < static_cast<int>(vorher.size()); ++i)
            if (neu.contains(vorher[i].id())) return {vorher[i].id()};
        for (int i = letzte - 1; i >= 0; --i)
            if (neu.contains(vorher[i].id())) return {vorher[i].id()};
    }
    if (nachher.empty()) return {};
    return {nachher.front().id()};
}

}  // namespace LesewerftKern
