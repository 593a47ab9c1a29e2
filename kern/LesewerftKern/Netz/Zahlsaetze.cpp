#include "LesewerftKern/Netz/Zahlsaetze.hpp"

#include "LesewerftKern/Netz/Suchdienst.hpp"
#include "Rechenkern.hpp"

namespace LesewerftKern {

QString tausender(std::int64_t zahl) {
    const bool negativ = zahl < 0;
    // The magnitude as unsigned, so that the smallest number has one too.
    std::uint64_t betrag = negativ ? (~static_cast<std::uint64_t>(zahl) + 1) : static_cast<std::uint64_t>(zahl);
    const QString ziffern = QString::number(betrag);
    QString t;
    for (qsizetype i = 0; i < ziffern.size(); ++i) {
        if (i > 0 && (ziffern.size() - i) % 3 == 0) t += QLatin1Char('.');
        t += ziffern[i];
    }
    return negativ ? QLatin1Char('-') + t : t;
}

QString aufzaehlung(const QStringList& teile) {
    if (teile.isEmpty()) return {};
    if (teile.size() == 1) return teile.first();
    return teile.mid(0, teile.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" und ") + teile.last();
}

std::uint32_t grenze() {
    static const std::uint32_t g = Rechenkern::treffergrenze();
    return g;
}

std::optional<QString> Zahlanzeige::ansage(const QString& name) const {
    if (!zahl) {
        if (!fehler) return std::nullopt;
        return name + QStringLiteral(": ") + *fehler;
    }
    QString t = name + QStringLiteral(": ") + tausender(*zahl) + QStringLiteral(" Treffer");
    if (blass) t += QStringLiteral(", wird neu gezählt");
    return t;
}

Zahlanzeige zahlanzeige(const std::optional<Zahlstand>& stand, std::optional<std::int64_t> alt) {
    const QString strich = QStringLiteral("–");
    if (stand) {
        if (const auto* z = std::get_if<Zahlstand::Zahl>(&stand->fall)) return {tausender(z->n), z->n, false, std::nullopt};
        if (const auto* f = std::get_if<Zahlstand::Fehler>(&stand->fall)) return {strich, std::nullopt, false, f->text};
    }
    if (alt) return {tausender(*alt), *alt, true, std::nullopt};
    return {strich, std::nullopt, false, std::nullopt};
}

QString pfadsatz(const std::optional<Zahlstand>& gesamt, bool leer, bool zaehlt) {
    if (!zaehlt) return {};
    const QString p = Suchdienst::pubmed().titel();
    if (leer) return p + QStringLiteral(": –");
    if (!gesamt || std::holds_alternative<Zahlstand::Zaehlt>(gesamt->fall)) return p + QStringLiteral(": zählt …");
    if (const auto* f = std::get_if<Zahlstand::Fehler>(&gesamt->fall))
        return p + QStringLiteral(": ") + (f->text == QLatin1String("Kein Netz") ? QStringLiteral("kein Netz") : QStringLiteral("gestört"));
    return p + QStringLiteral(": ") + tausender(std::get<Zahlstand::Zahl>(gesamt->fall).n) + QStringLiteral(" Treffer");
}

Fehlersatz grenzsatz(std::int64_t zahl) {
    return Fehlersatz{
        tausender(zahl) + QStringLiteral(" Treffer, zu viele. Grenz die Suche ein, etwa mit Jahren."),
        tausender(zahl) + QStringLiteral(" Treffer. Mehr als ") + tausender(grenze()) +
            QStringLiteral(" holt die App nicht. Grenz die Suche ein, zum Beispiel mit Jahren oder „Nur systematische "
                           "Übersichtsarbeiten“."),
    };
}

Suchleiste suchleiste(const std::optional<QString>& fehler, const QList<Suchdienst>& dienste,
                      std::optional<std::int64_t> pubmed) {
    if (fehler) return Suchleiste(*fehler, *fehler, false);
    if (dienste.isEmpty())
        return Suchleiste(QStringLiteral("Es geht nichts hinaus: Keine Datenbank ist gewählt."),
                          QStringLiteral("Schalt unter „Datenbanken“ mindestens eine ein."), false);
    const QString p = Suchdienst::pubmed().titel();
    if (pubmed && dienste.contains(Suchdienst::pubmed()) && *pubmed > static_cast<std::int64_t>(grenze())) {
        const Fehlersatz g = grenzsatz(*pubmed);
        QStringList andere;
        for (const Suchdienst& d : dienste)
            if (!(d == Suchdienst::pubmed())) andere.append(d.titel());
        if (!andere.isEmpty()) {
            const QString a = aufzaehlung(andere);
            return Suchleiste(p + QStringLiteral(": ") + g.ganz + QStringLiteral(" „Suchen“ holt nur ") + a + QLatin1Char('.'),
                              QStringLiteral("Holt nur die Treffer von ") + a + QStringLiteral(" (Strg+↩)."), true,
                              p + QStringLiteral(": ") + tausender(*pubmed) +
                                  QStringLiteral(" Treffer, zu viele. Grenz die Suche ein, sonst holt „Suchen“ nur ") + a +
                                  QLatin1Char('.'));
        }
        return Suchleiste(p + QStringLiteral(": ") + g.ganz, p + QStringLiteral(": ") + g.ganz, false,
                          p + QStringLiteral(": ") + g.kurz);
    }
    QStringList namen;
    for (const Suchdienst& d : dienste) namen.append(d.titel());
    const QString n = aufzaehlung(namen);
    return Suchleiste(QStringLiteral("Geht hinaus: deine Suchbegriffe, an ") + n + QLatin1Char('.'),
                      QStringLiteral("Sucht in ") + n + QStringLiteral(" und zeigt, was neu ist (Strg+↩)."), true);
}

}  // namespace LesewerftKern
