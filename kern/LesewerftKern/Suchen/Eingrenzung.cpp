#include "LesewerftKern/Suchen/Eingrenzung.hpp"

#include <algorithm>

namespace LesewerftKern::Eingrenzungen {

namespace {

QString tagTextDerEingrenzung(const QDate& d) {
    if (!d.isValid()) return QStringLiteral("0000-00-00");
    return QString::asprintf("%04d-%02d-%02d", d.year(), d.month(), d.day());
}

// Today minus whole years by the calendar: 29 February becomes 28 February
// in a year without it.
std::optional<QDate> vorJahren(int jahre, const QDateTime& heute) {
    const QDate tag = heute.toLocalTime().date().addYears(-jahre);
    if (!tag.isValid()) return std::nullopt;
    return tag;
}

}  // namespace

std::optional<std::uint16_t> jahr(const QString& text) {
    const QString t = text.trimmed();
    if (t.size() != 4) return std::nullopt;
    std::uint16_t wert = 0;
    for (QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        wert = static_cast<std::uint16_t>(wert * 10 + (c.unicode() - '0'));
    }
    return wert;
}

bool setze(Rechenkern::Eingrenzung& e, bool von, const QString& text) {
    const auto j = jahr(text);
    std::optional<std::string> tag;
    if (!j) tag = Rechenkern::tagAusEingabe(text.toStdString());
    if (!j && !tag && !text.trimmed().isEmpty()) return false;
    (von ? e.vonJahr : e.bisJahr) = j;
    (von ? e.vonTag : e.bisTag) = tag;
    return true;
}

QString anzeige(const Rechenkern::Eingrenzung& e, bool von) {
    const auto& tag = von ? e.vonTag : e.bisTag;
    const auto& j = von ? e.vonJahr : e.bisJahr;
    if (tag) {
        const QString t = QString::fromStdString(*tag);
        if (t.size() != 10) return t;
        return t.mid(8, 2) + QLatin1Char('.') + t.mid(5, 2) + QLatin1Char('.') + t.left(4);
    }
    if (j) return QString::number(*j);
    return {};
}

void schalte(Rechenkern::Eingrenzung& e, Wahlliste liste, const QString& kennung, bool an, const QStringList& reihe) {
    const std::vector<std::string>& jetzt = e.*liste;
    const auto enthalten = [](const std::vector<std::string>& l, const std::string& k) {
        return std::find(l.begin(), l.end(), k) != l.end();
    };
    const std::string k = kennung.toStdString();
    std::vector<std::string> neu;
    std::vector<std::string> bekannt;
    for (const QString& r : reihe) {
        const std::string s = r.toStdString();
        bekannt.push_back(s);
        if (enthalten(neu, s)) continue;
        if (s == k ? an : enthalten(jetzt, s)) neu.push_back(s);
    }
    for (const std::string& s : jetzt)
        if (!enthalten(bekannt, s)) neu.push_back(s);
    e.*liste = std::move(neu);
}

QString iso(const QDateTime& zeit) {
    return tagTextDerEingrenzung(zeit.toLocalTime().date());
}

void letzteJahre(Rechenkern::Eingrenzung& e, int jahre, const QDateTime& heute) {
    e.vonJahr.reset();
    e.bisJahr.reset();
    e.bisTag.reset();
    const auto tag = vorJahren(jahre, heute);
    e.vonTag = tag ? std::optional<std::string>(tagTextDerEingrenzung(*tag).toStdString()) : std::nullopt;
}

std::optional<int> letzteJahre(const Rechenkern::Eingrenzung& e, const QDateTime& heute) {
    if (e.vonJahr || e.bisJahr || e.bisTag || !e.vonTag) return std::nullopt;
    for (int n : {1, 5, 10}) {
        const auto tag = vorJahren(n, heute);
        if (tag && tagTextDerEingrenzung(*tag).toStdString() == *e.vonTag) return n;
    }
    return std::nullopt;
}

}  // namespace LesewerftKern::Eingrenzungen
