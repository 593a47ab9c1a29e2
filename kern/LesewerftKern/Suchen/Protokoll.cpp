#include "LesewerftKern/Suchen/Protokoll.hpp"

#include "LesewerftKern/Grund/Deutsch.hpp"
#include "LesewerftKern/Grund/Ortszeit.hpp"

#include <limits>

namespace LesewerftKern {

bool Aussenlauf::gueltig() const {
    return !ohneRand(datenbank).isEmpty() && !ohneRand(suchstring).isEmpty() && treffer >= 0;
}

std::uint32_t klemme32(std::int64_t wert) {
    if (wert < 0) return 0;
    if (wert > std::int64_t{std::numeric_limits<std::uint32_t>::max()}) return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(wert);
}

QString ohneRand(const QString& text) {
    // QString::trimmed knows the ASCII and Unicode spaces and line breaks.
    return text.trimmed();
}

Rechenkern::Protokolllauf protokolllauf(const Suchlauf& lauf, const std::optional<QString>& sucheTitel,
                                        const std::optional<std::int64_t>& fassungNummer,
                                        std::int64_t protokollTreffer, const QTimeZone& zeitzone) {
    Rechenkern::Protokolllauf p;
    p.lauf = lauf.id.toStdString();
    p.art = lauf.art.toStdString();
    p.dienst = lauf.dienst.toStdString();
    p.datum = ortstag(lauf.zeitpunkt, zeitzone).toStdString();
    p.suche = sucheTitel ? sucheTitel->toStdString() : std::string();
    p.fassung = fassungNummer ? klemme32(*fassungNummer) : 0;
    p.gesendet = lauf.gesendet.toStdString();
    p.eingrenzung = lauf.eingrenzung.toStdString();
    for (const QString& stueck : lauf.weggefallen.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        p.weggefallen.push_back(stueck.toStdString());
    p.treffer = klemme32(protokollTreffer);
    p.neu = klemme32(lauf.neu);
    p.schonDa = klemme32(lauf.schonDa);
    p.dubletten = klemme32(lauf.dubletten);
    p.ohneTitel = klemme32(lauf.ohneTitel);
    p.abgewaehlt = klemme32(lauf.abgewaehlt);
    return p;
}

bool pruefstueckVor(const Pruefstueck& a, const Pruefstueck& b) {
    if (dateinameVor(a.kurz, b.kurz)) return true;
    if (dateinameVor(b.kurz, a.kurz)) return false;
    return a.quelle < b.quelle;
}

}  // namespace LesewerftKern
