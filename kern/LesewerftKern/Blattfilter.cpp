#include "Blattfilter.hpp"

#include <QCollator>
#include <QLocale>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace LesewerftKern {

namespace {

constexpr int kHoechstensZeichen = 60;

// A typed short name cleaned as keywords are stored: white space runs made
// one blank, cut to 60 user-perceived characters, blanks and tabs trimmed.
QString bereinigt(const QString& text) {
    QString einfach = text.simplified();
    QTextBoundaryFinder zeichen(QTextBoundaryFinder::Grapheme, einfach);
    int anzahl = 0;
    qsizetype ende = 0;
    while (anzahl < kHoechstensZeichen) {
        const qsizetype naechste = zeichen.toNextBoundary();
        if (naechste < 0) break;
        ende = naechste;
        ++anzahl;
    }
    einfach.truncate(ende);
    auto istRand = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    qsizetype von = 0, bis = einfach.size();
    while (von < bis && istRand(einfach[von])) ++von;
    while (bis > von && istRand(einfach[bis - 1])) --bis;
    return einfach.mid(von, bis - von);
}

// Equal ignoring case in the German locale.
bool gleichAufDeutsch(const QString& a, const QString& b) {
    thread_local const QCollator deutsch = [] {
        QCollator c{QLocale(QStringLiteral("de_DE"))};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return deutsch.compare(a, b) == 0;
}

}  // namespace

Blattfilter::Blattfilter(const std::optional<QString>& schlagwort, std::optional<bool> belege,
                         std::optional<bool> ziel, bool leer, std::optional<bool> material)
    : belege(belege), ziel(ziel), leer(leer), material(material) {
    setzeSchlagwort(schlagwort);
}

std::optional<QString> Blattfilter::schlagwort() const {
    if (schlagwoerter.size() != 1) return std::nullopt;
    return *schlagwoerter.begin();
}

void Blattfilter::setzeSchlagwort(const std::optional<QString>& schlagwort) {
    schlagwoerter.clear();
    if (schlagwort) schlagwoerter.insert(*schlagwort);
}

QStringList Blattfilter::woerter() const {
    QStringList liste;
    for (const QString& w : schlagwoerter)
        if (!bereinigt(w).isEmpty()) liste.push_back(w);
    QCollator ordnung;
    ordnung.setCaseSensitivity(Qt::CaseInsensitive);
    ordnung.setNumericMode(true);
    std::sort(liste.begin(), liste.end(), [&](const QString& a, const QString& b) { return ordnung(a, b); });
    return liste;
}

int Blattfilter::facetten() const {
    return (woerter().isEmpty() ? 0 : 1) + (belege ? 1 : 0) + (ziel ? 1 : 0) + (leer ? 1 : 0) + (material ? 1 : 0);
}

bool passt(const Blattangaben& angaben, const Blattfilter& filter) {
    if (!filter.schlagwoerter.empty()) {
        const bool eines = std::any_of(filter.schlagwoerter.begin(), filter.schlagwoerter.end(), [&](const QString& w) {
            const QString sauber = bereinigt(w);
            if (sauber.isEmpty()) return true;
            return std::any_of(angaben.schlagwoerter.begin(), angaben.schlagwoerter.end(),
                               [&](const QString& eigenes) { return gleichAufDeutsch(eigenes, sauber); });
        });
        if (!eines) return false;
    }
    if (filter.belege && *filter.belege != (angaben.belege > 0)) return false;
    if (filter.ziel && angaben.ziel != filter.ziel) return false;
    if (filter.leer && !angaben.leer) return false;
    if (filter.material && *filter.material != angaben.material) return false;
    return true;
}

QStringList filterteile(const Blattfilter& filter) {
    QStringList teile;
    if (const QStringList w = filter.woerter(); !w.isEmpty()) teile.push_back(w.join(QStringLiteral(" oder ")));
    if (filter.belege) teile.push_back(*filter.belege ? QStringLiteral("Mit Belegen") : QStringLiteral("Ohne Belege"));
    if (filter.ziel) teile.push_back(*filter.ziel ? QStringLiteral("Ziel erreicht") : QStringLiteral("Ziel offen"));
    if (filter.leer) teile.push_back(QStringLiteral("Leer"));
    if (filter.material) teile.push_back(*filter.material ? QStringLiteral("Material") : QStringLiteral("Arbeit"));
    return teile;
}

std::optional<bool> zielErreicht(const std::optional<Rechenkern::Zielstand>& stand) {
    if (!stand) return std::nullopt;
    return stand->zustand != Rechenkern::Zielzustand::unterwegs;
}

}  // namespace LesewerftKern
