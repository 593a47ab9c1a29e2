#include "LesewerftKern/Blaetter/Tagesziel.hpp"

#include "LesewerftKern/Grund/Ortszeit.hpp"

#include <QHash>
#include <QTimeZone>

#include <algorithm>

namespace LesewerftKern {

Schreibtag Schreibtag::ausZeile(const Anweisung& z) {
    return {z.textFeld("tag"), z.ganzzahlFeld("anfang"), z.ganzzahlFeld("stand"), z.optGanzzahl("ziel")};
}

std::int64_t Schreibtag::geschrieben() const { return std::max<std::int64_t>(stand - anfang, 0); }

bool Schreibtag::erreicht(std::optional<std::int64_t> vorgabe) const {
    const auto z = ziel ? ziel : vorgabe;
    if (!z) return false;
    return geschrieben() >= *z;
}

double Schreibtag::anteil(std::optional<std::int64_t> vorgabe) const {
    const auto z = ziel ? ziel : vorgabe;
    if (!z || *z <= 0) return 0;
    return std::min(double(geschrieben()) / double(*z), 1.0);
}

std::vector<Schreibtag> mitHeute(std::vector<Schreibtag> tage, const QString& tag, std::int64_t woerter,
                                 std::optional<std::int64_t> ziel) {
    woerter = std::max<std::int64_t>(woerter, 0);
    if (!tage.empty() && tage.back().tag == tag) {
        tage.back().stand = woerter;
        tage.back().ziel = ziel;
        return tage;
    }
    const std::int64_t anfang = tage.empty() ? woerter : tage.back().stand;
    tage.push_back({tag, anfang, woerter, ziel});
    return tage;
}

std::vector<Kurvenpunkt> schreibkurve(const std::vector<Schreibtag>& tage) {
    const QTimeZone utc = QTimeZone::utc();
    std::vector<Kurvenpunkt> punkte;
    for (const Schreibtag& t : tage) {
        if (!punkte.empty()) {
            if (const auto beginn = tagAusOrtstag(t.tag, utc)) {
                const QString vortag = ortstag(beginn->addSecs(-24 * 3600), utc);
                if (punkte.back().tag < vortag) punkte.push_back({vortag, punkte.back().woerter});
            }
        }
        punkte.push_back({t.tag, t.stand});
    }
    return punkte;
}

Schreibverlauf schreibverlauf(const std::vector<Schreibtag>& tage, std::optional<std::int64_t> ziel,
                              const QDateTime& heute, const Kalender& kalender) {
    QHash<QString, Schreibtag> nachTag;
    for (const Schreibtag& t : tage) nachTag.insert(t.tag, t);
    const auto schluessel = [](const QDate& d) {
        return QStringLiteral("%1-%2-%3")
            .arg(d.year(), 4, 10, QLatin1Char('0'))
            .arg(d.month(), 2, 10, QLatin1Char('0'))
            .arg(d.day(), 2, 10, QLatin1Char('0'));
    };
    const auto erreicht = [&](const QDate& d) {
        const auto it = nachTag.constFind(schluessel(d));
        return it != nachTag.constEnd() && it->erreicht(ziel);
    };

    Schreibverlauf v;
    const QDate jetzt = kalender.datum(heute);
    QDate d = erreicht(jetzt) ? jetzt : jetzt.addDays(-1);
    while (d.isValid() && erreicht(d)) {
        ++v.folge;
        d = d.addDays(-1);
    }

    // The week starts on the calendar's first weekday on or before today.
    const int seitWochenbeginn = (jetzt.dayOfWeek() - int(kalender.ersterWochentag) + 7) % 7;
    const QDate wochenbeginn = jetzt.addDays(-seitWochenbeginn);
    for (int j = 0; j < 4; ++j)
        for (int k = 0; k < 7; ++k) {
            const int vorHeute = 21 - 7 * j + seitWochenbeginn - k;
            if (vorHeute < 0) continue;  // after today
            const QDate tag = jetzt.addDays(-vorHeute);
            const QString s = schluessel(tag);
            const auto it = nachTag.constFind(s);
            v.wochen[std::size_t(j)][std::size_t(k)] = it != nachTag.constEnd() ? *it : Schreibtag{s, 0, 0, std::nullopt};
        }

    const QString von = schluessel(wochenbeginn), bis = schluessel(jetzt);
    for (const Schreibtag& t : nachTag) {
        if (t.tag >= von && t.tag <= bis) v.woche += t.geschrieben();
        v.bester = std::max(v.bester, t.geschrieben());
    }
    return v;
}

}  // namespace LesewerftKern
