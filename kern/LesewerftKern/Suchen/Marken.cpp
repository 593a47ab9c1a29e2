#include "LesewerftKern/Suchen/Marken.hpp"

namespace LesewerftKern {

namespace Markenzustaende {

QString text(Markenzustand z) {
    switch (z) {
    case Markenzustand::nochNicht: return QStringLiteral("noch offen");
    case Markenzustand::fragt: return QStringLiteral("fragt \u2026");
    case Markenzustand::fertig: return QStringLiteral("fertig");
    case Markenzustand::nachgefiltert: return QStringLiteral("nachgefiltert");
    case Markenzustand::nichtErreichbar: return QStringLiteral("nicht erreichbar");
    case Markenzustand::gestoert: return QStringLiteral("gestört");
    case Markenzustand::kontingent: return QStringLiteral("Kontingent erschöpft");
    case Markenzustand::ueberGrenze: return QStringLiteral("über der Grenze");
    case Markenzustand::abgebrochen: return QStringLiteral("abgebrochen");
    case Markenzustand::aus: return QStringLiteral("aus");
    case Markenzustand::importiert: return QStringLiteral("Import");
    }
    return {};
}

bool nochEinmal(Markenzustand z) {
    switch (z) {
    case Markenzustand::nichtErreichbar:
    case Markenzustand::gestoert:
    case Markenzustand::kontingent:
    case Markenzustand::abgebrochen: return true;
    default: return false;
    }
}

}  // namespace Markenzustaende

Datenbankmarke marke(const std::optional<Dienstergebnis>& ergebnis, bool laeuft) {
    if (!ergebnis) return {std::nullopt, laeuft ? Markenzustand::fragt : Markenzustand::nochNicht};
    const Dienstergebnis& e = *ergebnis;
    const auto mit = [&](Markenzustand z) { return Datenbankmarke{e.zahl, z}; };
    if (e.fehler) {
        if (e.kontingent) return mit(Markenzustand::kontingent);
        if (*e.fehler == QLatin1String("Abgebrochen.")) return mit(Markenzustand::abgebrochen);
        if (e.fehler->contains(QLatin1String("nicht erreichbar")) || e.fehler->startsWith(QLatin1String("Kein Netz")))
            return mit(Markenzustand::nichtErreichbar);
        return mit(Markenzustand::gestoert);
    }
    if (e.zahl.value_or(0) > static_cast<std::int64_t>(grenze())) return mit(Markenzustand::ueberGrenze);
    if (!e.zahl || e.geholt != *e.zahl) return mit(Markenzustand::fragt);
    if (!e.nachfilter.isEmpty() && static_cast<std::int64_t>(e.eintraege.size()) + e.ohneTitel < *e.zahl)
        return mit(Markenzustand::nachgefiltert);
    return mit(Markenzustand::fertig);
}

const QSet<QString>& hochschulherkuenfte() {
    static const QSet<QString> menge = [] {
        QSet<QString> m;
        for (const auto& d : Suchdienst::datenbanken())
            if (d.gruppe == Rechenkern::Datenbankgruppe::hochschule) m.insert(QString::fromStdString(d.kennung));
        m.insert(QStringLiteral("ebsco"));
        return m;
    }();
    return menge;
}

QString fundortname(const QString& ort, bool kurz) {
    const std::string k = ort.toStdString();
    for (const auto& d : Suchdienst::datenbanken()) {
        if (d.kennung != k) continue;
        const QString name = QString::fromStdString(kurz ? d.kurz : d.name);
        return d.abrufbar ? name : name + QStringLiteral(" (Import)");
    }
    return ort.toUpper() + QStringLiteral(" (Import)");
}

}  // namespace LesewerftKern
