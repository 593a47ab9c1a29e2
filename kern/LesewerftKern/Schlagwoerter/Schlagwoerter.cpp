#include "LesewerftKern/Schlagwoerter/Schlagwoerter.hpp"

#include "LesewerftKern/Grund/Deutsch.hpp"
#include "LesewerftKern/Speicher/Speicherform.hpp"

#include <QRegularExpression>

#include <algorithm>

namespace LesewerftKern {

namespace {

constexpr int kHoechstensZeichen = 60;
constexpr int kHoechstensVorschlaege = 5;

}  // namespace

QString bereinigt(const QString& text) {
    static const QRegularExpression weiss(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    QString s = text.split(weiss, Qt::SkipEmptyParts).join(QLatin1Char(' '));
    s = ersteZeichen(s, kHoechstensZeichen);
    qsizetype anfang = 0, ende = s.size();
    auto rand = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (anfang < ende && rand(s[anfang])) ++anfang;
    while (ende > anfang && rand(s[ende - 1])) --ende;
    return s.mid(anfang, ende - anfang);
}

std::optional<QString> gespeichert(Verbindung& v, const QString& name) {
    auto a = v.anweisung("SELECT name FROM schlagwort UNION SELECT name FROM blattschlagwort "
                         "UNION SELECT name FROM schlagwortfarbe");
    while (a.schritt()) {
        QString n = a.text(0);
        if (gleichOhneGross(n, name)) return n;
    }
    return std::nullopt;
}

bool passt(const QStringList& schlagwoerter, const QString& zu) {
    const QString filter = bereinigt(zu);
    if (filter.isEmpty()) return true;
    return std::any_of(schlagwoerter.begin(), schlagwoerter.end(),
                       [&](const QString& s) { return gleichOhneGross(s, filter); });
}

QStringList schlagwortvorschlaege(const QString& text, const QStringList& alle, const QStringList& vergeben) {
    const QString sauber = bereinigt(text);
    if (sauber.isEmpty()) return {};
    QStringList vorn, innen;
    for (const QString& k : alle) {
        if (std::any_of(vergeben.begin(), vergeben.end(), [&](const QString& g) { return gleichOhneGross(k, g); }))
            continue;
        if (beginntOhneGross(k, sauber))
            vorn << k;
        else if (enthaeltOhneGross(k, sauber))
            innen << k;
    }
    return (vorn + innen).mid(0, kHoechstensVorschlaege);
}

std::optional<QString> schlagwortsuche(const QString& text) {
    if (!text.startsWith(QLatin1Char('#'))) return std::nullopt;
    return text.mid(1);
}

std::optional<QString> vorhandenesSchlagwort(const QString& text, const QStringList& aus) {
    const QString sauber = bereinigt(text);
    if (sauber.isEmpty()) return std::nullopt;
    for (const QString& k : aus)
        if (gleichOhneGross(k, sauber)) return k;
    return sauber;
}

Schlagwortpunkt schlagwortpunkt(const QString& name, const QHash<QString, Schlagwortfarbe>& farben,
                                const QStringList& reihe, int stufen) {
    if (auto it = farben.constFind(name); it != farben.constEnd()) return {Schlagwortpunkt::Gewaehlt{*it}};
    const qsizetype stelle = std::max<qsizetype>(reihe.indexOf(name), 0);
    const int n = stufen < 2 ? 1 : stufen;
    return {Schlagwortpunkt::Reihe{static_cast<int>(stelle % n)}};
}

// ------------------------------------------------------------ the library

}  // namespace LesewerftKern
