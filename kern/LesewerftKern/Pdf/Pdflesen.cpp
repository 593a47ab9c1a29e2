#include "LesewerftKern/Pdf/Pdflesen.hpp"

#include "LesewerftKern/Speicher/Speicherform.hpp"
#include "Rechenkern.hpp"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <variant>

namespace LesewerftKern {

namespace {

std::uint32_t alsU32(int n) { return static_cast<std::uint32_t>(std::max(n, 0)); }

QString gedruckteSeiteVon(const Pdfdokument& d, int seite, const std::optional<QString>& feld) {
    const std::optional<QString> label = d.seitenlabel(seite);
    const std::optional<std::string> l = label ? std::optional<std::string>(label->toStdString()) : std::nullopt;
    const std::optional<std::string> f = feld ? std::optional<std::string>(feld->toStdString()) : std::nullopt;
    return QString::fromStdString(Rechenkern::gedruckteSeite(l, alsU32(seite), f, alsU32(d.seiten())));
}

bool hatText(const QString& t) {
    for (QChar c : t)
        if (!c.isSpace()) return true;
    return false;
}

}  // namespace

std::optional<QString> seitenfeld(const Quelle& quelle) {
    const QJsonDocument d = QJsonDocument::fromJson(quelle.cslJson.toUtf8());
    if (!d.isObject()) return std::nullopt;
    const QJsonValue v = d.object().value(QStringLiteral("page"));
    if (!v.isString()) return std::nullopt;
    return v.toString();
}

QStringList gedruckteSeiten(const Pdfdokument& dokument, const Quelle& quelle) {
    const auto feld = seitenfeld(quelle);
    QStringList l;
    for (int i = 0; i < dokument.seiten(); ++i) l << gedruckteSeiteVon(dokument, i, feld);
    return l;
}

QMap<int, QString> sichereSeiten(const Pdfdokument& dokument, const Quelle& quelle) {
    const QStringList l = gedruckteSeiten(dokument, quelle);
    QMap<int, QString> m;
    if (!dokument.hatSeitenlabels() && (l.isEmpty() || l.first() == QLatin1String("1"))) return m;
    for (int i = 0; i < l.size(); ++i) m.insert(i, l[i]);
    return m;
}

QString seitenzaehlung(const QString& gedruckt, int seite, int seiten) {
    const QString position = QString::number(seite + 1);
    const QString basis = QStringLiteral("Seite ") + position + QStringLiteral(" von ") + QString::number(seiten);
    if (!gedruckt.isEmpty() && gedruckt != position) return QStringLiteral("S. ") + gedruckt + QStringLiteral(", ") + basis;
    return basis;
}

bool hatTextebene(const Pdfdokument& dokument) {
    const int n = std::min(dokument.seiten(), 3);
    for (int i = 0; i < n; ++i)
        if (hatText(dokument.seitentext(i))) return true;
    return false;
}

std::optional<QString> ersteDoi(const Pdfdokument& dokument) {
    QStringList texte;
    for (int i = 0; i < std::min(dokument.seiten(), 2); ++i) {
        const QString t = dokument.seitentext(i);
        if (!t.isEmpty()) texte << t;
    }
    if (texte.isEmpty()) return std::nullopt;
    for (const Rechenkern::Kennung& k : Rechenkern::erkenneKennungen(texte.join(QLatin1Char('\n')).toStdString()))
        if (const auto* doi = std::get_if<Rechenkern::Kennung::doi>(&k.fall)) return QString::fromStdString(doi->wert);
    return std::nullopt;
}

std::optional<Markierung> markierungAusAuswahl(const Pdfauswahl& auswahl, const Pdfdokument& dokument,
                                                const Quelle& quelle) {
    if (auswahl.stuecke.empty()) return std::nullopt;
    Markierung m;
    QStringList zeilen;
    for (const Pdfauswahl::Stueck& s : auswahl.stuecke) {
        if (s.seite < 0 || s.seite >= dokument.seiten()) continue;
        m.rechtecke.push_back({s.seite, s.rechteck.x(), s.rechteck.y(), s.rechteck.width(), s.rechteck.height()});
        zeilen << s.text;
    }
    if (m.rechtecke.empty()) return std::nullopt;
    m.text = QString::fromStdString(Rechenkern::zitatBereinigen(zeilen.join(QLatin1Char('\n')).toStdString()));
    if (m.text.isEmpty()) return std::nullopt;
    const auto feld = seitenfeld(quelle);
    const QString erste = gedruckteSeiteVon(dokument, m.rechtecke.front().seite, feld);
    const QString letzte = gedruckteSeiteVon(dokument, m.rechtecke.back().seite, feld);
    m.seitenzahl = QString::fromStdString(Rechenkern::seitenangabe(erste.toStdString(), letzte.toStdString()));
    m.id = neueKennung();
    m.quelleId = quelle.id;
    m.seite = m.rechtecke.front().seite;
    m.erstellt = QDateTime::currentDateTimeUtc();
    m.farbe = Schlagwortfarbe::grau;
    return m;
}

std::vector<Hervorhebung> hervorhebungen(const Markierung& markierung, const Pdfdokument& dokument,
                                         Schlagwortfarbe farbe) {
    std::vector<Hervorhebung> h;
    for (const Rechteck& r : markierung.rechtecke) {
        if (r.seite < 0 || r.seite >= dokument.seiten()) continue;
        h.push_back({r.seite, QRectF(r.x, r.y, r.breite, r.hoehe), farbe, markierung.id});
    }
    return h;
}

}  // namespace LesewerftKern
