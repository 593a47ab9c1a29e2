#include "LesewerftKern/Suchen/Suche.hpp"

#include <QStringList>

#include <limits>

namespace LesewerftKern {

std::optional<QDateTime> Suche::zuletztGesehen() const {
    if (nachgesehen && zuletztUebernommen) return std::max(*nachgesehen, *zuletztUebernommen);
    if (nachgesehen) return nachgesehen;
    return zuletztUebernommen;
}

namespace Suchen {

namespace {

// The newest run of any version of the search in the outer row.
constexpr const char* kZuletzt =
    "(SELECT max(suchlauf.zeitpunkt) FROM suchlauf JOIN suchfassung ON suchfassung.id = suchlauf.suchfassung_id "
    "WHERE suchfassung.suche_id = suche.id)";

std::optional<std::uint32_t> zahl32(const QString& teil) {
    if (teil.isEmpty()) return std::nullopt;
    std::uint64_t wert = 0;
    for (QChar c : teil) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        wert = wert * 10 + static_cast<std::uint64_t>(c.unicode() - '0');
        if (wert > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    }
    return static_cast<std::uint32_t>(wert);
}

}  // namespace

const std::string& mitZahlen() {
    static const std::string text = std::string("SELECT suche.*, ") +
                                    "(SELECT count(*) FROM suchfassung WHERE suchfassung.suche_id = suche.id) "
                                    "AS fassungen, " +
                                    kZuletzt + " AS zuletzt, CASE WHEN suche.nachgesehen > " + kZuletzt +
                                    " THEN suche.neue_treffer ELSE 0 END AS neue, CASE WHEN suche.nachgesehen > " +
                                    kZuletzt + " THEN coalesce(suche.neue_arten, '') ELSE '' END AS arten FROM suche ";
    return text;
}

std::optional<Rechenkern::Suchstrategie> strategieAus(const QString& json) {
    try {
        return Rechenkern::liesStrategie(json.toStdString());
    } catch (const Rechenkern::ZitierFehler&) {
        return std::nullopt;
    }
}

QString alsJson(const Rechenkern::Suchstrategie& strategie) {
    return QString::fromStdString(Rechenkern::strategieAlsJson(strategie));
}

std::optional<Suche> ausZeile(const Anweisung& z) {
    auto strategie = strategieAus(z.textFeld("entwurf"));
    if (!strategie) return std::nullopt;
    Suche s;
    s.id = z.textFeld("id");
    s.projekt = z.textFeld("projekt_id");
    s.titel = z.textFeld("titel");
    s.strategie = std::move(*strategie);
    s.erstellt = z.zeitFeld("erstellt");
    s.geaendert = z.zeitFeld("geaendert");
    s.fassungen = z.ganzzahlFeld("fassungen");
    s.zuletztUebernommen = z.optZeit("zuletzt");
    s.dienste = Suchdienst::gewaehlt(z.optText("dienste").value_or(QString()));
    s.neueTreffer = z.ganzzahlFeld("neue");
    s.nachgesehen = z.optZeit("nachgesehen");
    s.neueArten = artenAusText(z.optText("arten").value_or(QString()));
    return s;
}

std::optional<Suchfassung> fassungAusZeile(const Anweisung& z) {
    auto strategie = strategieAus(z.textFeld("strategie"));
    if (!strategie) return std::nullopt;
    Suchfassung f;
    f.id = z.textFeld("id");
    f.suche = z.textFeld("suche_id");
    f.nummer = z.ganzzahlFeld("nummer");
    f.strategie = std::move(*strategie);
    f.erstellt = z.zeitFeld("erstellt");
    return f;
}

std::optional<Rechenkern::Artzahlen> artenAusText(const QString& text) {
    const QStringList teile = text.split(QLatin1Char(','));
    if (teile.size() != 4) return std::nullopt;
    std::uint32_t werte[4];
    for (int i = 0; i < 4; ++i) {
        const auto w = zahl32(teile[i]);
        if (!w) return std::nullopt;
        werte[i] = *w;
    }
    return Rechenkern::Artzahlen{werte[0], werte[1], werte[2], werte[3]};
}

QString artenText(const Rechenkern::Artzahlen& a) {
    return QStringLiteral("%1,%2,%3,%4").arg(a.uebersicht).arg(a.leitlinie).arg(a.studie).arg(a.sonstiges);
}

}  // namespace Suchen

}  // namespace LesewerftKern
