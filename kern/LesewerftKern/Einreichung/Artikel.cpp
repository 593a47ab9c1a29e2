#include "LesewerftKern/Einreichung/Artikel.hpp"

#include "LesewerftKern/Einreichung/Raender.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

namespace LesewerftKern {

namespace {

// A JSON number that is a whole number.
std::optional<int> ganzeZahlDerWebquelle(const QJsonValue& w) {
    if (!w.isDouble()) return std::nullopt;
    const double d = w.toDouble();
    if (d != double(qint64(d)) || d < -1e9 || d > 1e9) return std::nullopt;
    return int(d);
}

std::optional<QDateTime> webquellenZugriffstag(const QJsonValue& accessed) {
    if (!accessed.isObject()) return std::nullopt;
    const QJsonValue teile = accessed.toObject().value(QStringLiteral("date-parts"));
    if (!teile.isArray()) return std::nullopt;
    const QJsonArray aussen = teile.toArray();
    for (const QJsonValue& innen : aussen)
        if (!innen.isArray()) return std::nullopt;
    if (aussen.isEmpty()) return std::nullopt;
    const QJsonArray erste = aussen.first().toArray();
    if (erste.size() != 3) return std::nullopt;
    const auto j = ganzeZahlDerWebquelle(erste[0]), m = ganzeZahlDerWebquelle(erste[1]),
               t = ganzeZahlDerWebquelle(erste[2]);
    if (!j || !m || !t) return std::nullopt;
    const QDate tag(*j, *m, *t);
    if (!tag.isValid()) return std::nullopt;
    return QDateTime(tag, QTime(0, 0), QTimeZone::utc());
}

QString webquellenText(const QUrl& u) { return u.toString(QUrl::FullyEncoded); }

}  // namespace

const QString& Webquelle::archivhost() {
    static const QString host = QStringLiteral("web.archive.org");
    return host;
}

QUrl Webquelle::archiv(const QString& host) const {
    QString pfad = QStringLiteral("https://") + host + QStringLiteral("/web/");
    if (abgerufen) pfad += abgerufen->toUTC().date().toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('/');
    return QUrl(pfad + webquellenText(adresse), QUrl::TolerantMode);
}

QUrl Webquelle::archivieren(const QString& host) const {
    return QUrl(QStringLiteral("https://") + host + QStringLiteral("/save/") + webquellenText(adresse), QUrl::TolerantMode);
}

size_t qHash(const Webquelle& w, size_t seed) {
    QtPrivate::QHashCombine c;
    seed = c(seed, w.id);
    seed = c(seed, w.titel);
    seed = c(seed, w.adresse);
    seed = c(seed, w.abgerufen.has_value());
    if (w.abgerufen) seed = c(seed, w.abgerufen->toMSecsSinceEpoch());
    return seed;
}

std::optional<Webquelle> webquelle(const Quelle& quelle) {
    // 1. Articles with a DOI or PubMed id are cited as articles.
    if (quelle.doi || quelle.pmid) return std::nullopt;
    // 2.
    QJsonParseError fehler;
    const QJsonDocument doc = QJsonDocument::fromJson(quelle.cslJson.toUtf8(), &fehler);
    if (fehler.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    const QJsonObject item = doc.object();
    // 3.
    const QJsonValue url = item.value(QStringLiteral("URL"));
    if (!url.isString()) return std::nullopt;
    const QString text = ohneRandBlanks(url.toString());
    // 4.
    const QUrl adresse(text, QUrl::StrictMode);
    if (text.isEmpty() || !adresse.isValid() || adresse.isRelative()) return std::nullopt;
    const QString schema = adresse.scheme().toLower();
    if ((schema != QLatin1String("http") && schema != QLatin1String("https")) || adresse.host().isEmpty())
        return std::nullopt;
    // 5.–7.
    Webquelle w;
    w.id = quelle.id;
    const QJsonValue titel = item.value(QStringLiteral("title"));
    w.titel = titel.isString() ? titel.toString() : text;
    w.adresse = adresse;
    w.abgerufen = webquellenZugriffstag(item.value(QStringLiteral("accessed")));
    return w;
}

}  // namespace LesewerftKern
