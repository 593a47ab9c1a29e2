#include "LesewerftKern/Pruefen/Pruefen.hpp"

#include <QCollator>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace LesewerftKern {

namespace {

bool pruefBuchstabeOderZiffer(char32_t c) { return QChar::isLetter(c) || QChar::isNumber(c); }

bool pruefLeerOderTab(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

QString pruefOhneRaender(const QString& s, bool auchSatzzeichen) {
    auto weg = [&](QChar c) { return pruefLeerOderTab(c) || (auchSatzzeichen && c.isPunct()); };
    qsizetype a = 0, e = s.size();
    while (a < e && weg(s[a])) ++a;
    while (e > a && weg(s[e - 1])) --e;
    return s.mid(a, e - a);
}

qsizetype pruefZeichenzahl(const QString& s) { return s.toUcs4().size(); }

}  // namespace

bool istKuerzel(const QString& wort) {
    const QList<uint> z = wort.toUcs4();
    if (z.size() < 2 || z.size() > 10 || !QChar::isLetter(z[0])) return false;
    int gross = 0;
    for (uint c : z) {
        if (!pruefBuchstabeOderZiffer(c) && c != u'-') return false;
        if (QChar::isUpper(c)) ++gross;
    }
    return gross >= 2;
}

std::optional<QString> langform(const QString& kurz, const QString& text) {
    const QList<uint> k = kurz.toLower().toUcs4();
    const QList<uint> t = text.toUcs4();
    qsizetype p = t.size() - 1;
    for (qsizetype si = k.size() - 1; si >= 0; --si) {
        const uint c = k[si];
        if (!pruefBuchstabeOderZiffer(c)) continue;
        if (p < 0) return std::nullopt;
        qsizetype f = p;
        for (; f >= 0; --f) {
            if (QChar::toLower(t[f]) != c) continue;
            if (si == 0 && f > 0 && pruefBuchstabeOderZiffer(t[f - 1])) continue;
            break;
        }
        if (f < 0) return std::nullopt;
        p = f - 1;
    }
    qsizetype anfang = 0;
    for (qsizetype i = std::min<qsizetype>(p, t.size() - 1); i >= 0; --i)
        if (t[i] == u' ') {
            anfang = i + 1;
            break;
        }
    QList<uint> rest = t.mid(anfang);
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(rest.constData()), rest.size());
}

std::vector<Abkuerzung> abkuerzungen(const QStringList& texte) {
    QHash<QString, QString> lang;
    std::vector<QString> reihenfolge;
    auto merke = [&](const QString& k, const QString& l) {
        if (lang.contains(k)) return;
        lang.insert(k, l);
        reihenfolge.push_back(k);
    };
    for (const QString& text : texte) {
        const qsizetype n = text.size();
        qsizetype pos = 0;
        while (pos < n) {
            const qsizetype auf = text.indexOf(QLatin1Char('('), pos);
            if (auf < 0) break;
            // 1 to 200 characters without parentheses and line feeds, then ')'.
            qsizetype i = auf + 1;
            int zeichen = 0;
            while (i < n && zeichen <= 200) {
                const QChar c = text[i];
                if (c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char('\n')) break;
                i += (c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) ? 2 : 1;
                ++zeichen;
            }
            if (i >= n || text[i] != QLatin1Char(')') || zeichen < 1 || zeichen > 200) {
                pos = auf + 1;
                continue;
            }
            pos = i + 1;
            const QString innen = pruefOhneRaender(text.mid(auf + 1, i - auf - 1), false);
            const QStringList davor =
                text.left(auf).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            if (istKuerzel(innen)) {
                if (lang.contains(innen)) continue;
                const qsizetype z = pruefZeichenzahl(innen);
                const qsizetype w = std::min(2 * z, z + 5);
                const QString kandidat = davor.mid(std::max<qsizetype>(0, davor.size() - w)).join(QLatin1Char(' '));
                if (const auto l = langform(innen, kandidat)) {
                    const QString sauber = pruefOhneRaender(*l, true);
                    if (!sauber.isEmpty()) merke(innen, sauber);
                }
            } else if (!davor.isEmpty()) {
                const QString kurz = pruefOhneRaender(davor.last(), true);
                if (!istKuerzel(kurz) || lang.contains(kurz)) continue;
                if (innen.split(QLatin1Char(' '), Qt::SkipEmptyParts).size() < 2) continue;
                if (!langform(kurz, innen)) continue;
                const QString sauber = pruefOhneRaender(innen, true);
                if (!sauber.isEmpty()) merke(kurz, sauber);
            }
        }
    }
    QCollator ordnung;
    ordnung.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(reihenfolge.begin(), reihenfolge.end(),
                     [&](const QString& a, const QString& b) { return ordnung.compare(a, b) < 0; });
    std::vector<Abkuerzung> aus;
    for (const QString& k : reihenfolge) aus.push_back({k, lang.value(k)});
    return aus;
}

}  // namespace LesewerftKern
