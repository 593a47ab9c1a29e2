#include "LesewerftKern/Belege/Verweise.hpp"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <set>

namespace LesewerftKern {

namespace {

enum class Art { Abbildung, Tabelle, Kapitel };

Art artVon(const Einschubzeile& z) {
    if (z.kapitel) return Art::Kapitel;
    return z.tabelle ? Art::Tabelle : Art::Abbildung;
}

struct Artwort {
    const char* wort;
    Art art;
};
constexpr std::array<Artwort, 16> kArtwoerter{{
    {"abbildung", Art::Abbildung}, {"abbildungen", Art::Abbildung}, {"abb.", Art::Abbildung},
    {"figure", Art::Abbildung},    {"fig.", Art::Abbildung},        {"tabelle", Art::Tabelle},
    {"tabellen", Art::Tabelle},    {"table", Art::Tabelle},         {"tab.", Art::Tabelle},
    {"kapitel", Art::Kapitel},     {"kap.", Art::Kapitel},          {"abschnitt", Art::Kapitel},
    {"abs.", Art::Kapitel},        {"section", Art::Kapitel},       {"sec.", Art::Kapitel},
    {"chapter", Art::Kapitel},
}};

bool istHorizontalerRaum(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

QString ohneRand(const QString& text) {
    qsizetype a = 0, b = text.size();
    while (a < b && istHorizontalerRaum(text[a])) ++a;
    while (b > a && istHorizontalerRaum(text[b - 1])) --b;
    return text.mid(a, b - a);
}

bool passt(const Einschubzeile& z, const QString& wort) {
    if (z.kapitel) {
        return *z.kapitel == wort || z.kapitel->startsWith(wort + QLatin1Char('.')) ||
               z.beschriftung.toLower().contains(wort);
    }
    return QString::number(z.nummer) == wort || z.beschriftung.toLower().contains(wort);
}

// The text lower-cased, umlauts and ß spelled out, other marks removed.
QString ausgeschrieben(const QString& text) {
    QString t = text.toLower();
    t.replace(QStringLiteral("ä"), QStringLiteral("ae"));
    t.replace(QStringLiteral("ö"), QStringLiteral("oe"));
    t.replace(QStringLiteral("ü"), QStringLiteral("ue"));
    t.replace(QStringLiteral("ß"), QStringLiteral("ss"));
    const QString zerlegt = t.normalized(QString::NormalizationForm_D);
    QString ohne;
    ohne.reserve(zerlegt.size());
    for (QChar c : zerlegt)
        if (c.category() != QChar::Mark_NonSpacing) ohne.append(c);
    return ohne.normalized(QString::NormalizationForm_C);
}

const QSet<QString>& stoppwoerter() {
    static const QSet<QString> w{
        QStringLiteral("nach"),  QStringLiteral("ueber"), QStringLiteral("unter"), QStringLiteral("ohne"),
        QStringLiteral("sowie"), QStringLiteral("durch"), QStringLiteral("gegen"), QStringLiteral("eine"),
        QStringLiteral("einer"), QStringLiteral("eines"), QStringLiteral("einem"), QStringLiteral("einen"),
        QStringLiteral("with"),  QStringLiteral("from"),  QStringLiteral("into"),  QStringLiteral("over"),
        QStringLiteral("under"), QStringLiteral("between"), QStringLiteral("their")};
    return w;
}

bool istZiffer(QChar c) { return c.isDigit(); }

// The numbers of one written mention's list ("1–3, 5"): ranges unfold when
// the gap is at most 99.
std::vector<long long> nummernDerErwaehnung(const QString& liste) {
    std::vector<long long> zahlen;
    QString ziffern, dazwischen;
    auto schliesse = [&] {
        if (ziffern.isEmpty()) return;
        bool ok = false;
        const long long n = ziffern.toLongLong(&ok);
        ziffern.clear();
        if (!ok) {
            dazwischen.clear();
            return;
        }
        const bool spanne = dazwischen.contains(QStringLiteral("–")) || dazwischen.contains(QLatin1Char('-')) ||
                            dazwischen.contains(QLatin1String("bis")) || dazwischen.contains(QLatin1String("to"));
        if (spanne && !zahlen.empty() && zahlen.back() < n && n - zahlen.back() <= 99) {
            for (long long k = zahlen.back() + 1; k <= n; ++k) zahlen.push_back(k);
        } else {
            zahlen.push_back(n);
        }
        dazwischen.clear();
    };
    for (QChar c : liste) {
        if (istZiffer(c)) {
            ziffern.append(c);
        } else {
            schliesse();
            dazwischen.append(c);
        }
    }
    schliesse();
    return zahlen;
}

}  // namespace

std::vector<Einschubzeile> verweistreffer(const QString& eingabe, const std::vector<Einschubzeile>& ziele, bool alle) {
    const QString text = ohneRand(eingabe.toLower());
    if (text.isEmpty()) return alle ? ziele : std::vector<Einschubzeile>{};
    qsizetype n = 0;
    while (n < text.size() && (text[n].isLetter() || text[n] == QLatin1Char('.'))) ++n;
    const QString fuehrend = text.left(n);
    std::optional<Art> filter;
    QString suchtext = text;
    if (fuehrend.size() >= 3) {
        for (const Artwort& a : kArtwoerter) {
            if (QString::fromUtf8(a.wort).startsWith(fuehrend)) {
                filter = a.art;
                qsizetype k = n;
                while (k < text.size() && (text[k] == QLatin1Char(':') || text[k] == QLatin1Char(' '))) ++k;
                suchtext = text.mid(k);
                break;
            }
        }
    }
    if (!filter && text.size() <= 2) return {};
    const QStringList woerter = suchtext.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    std::vector<Einschubzeile> treffer;
    for (const Einschubzeile& z : ziele) {
        if (filter && artVon(z) != *filter) continue;
        if (std::all_of(woerter.begin(), woerter.end(), [&](const QString& w) { return passt(z, w); }))
            treffer.push_back(z);
    }
    return treffer;
}

QString neueKennung(const Einschubzeile& ziel, const QSet<QString>& vergeben) {
    const QString t = ausgeschrieben(ziel.beschriftung);
    QStringList woerter;
    QString wort;
    auto abschliessen = [&] {
        if (wort.toUcs4().size() >= 4 && !stoppwoerter().contains(wort)) woerter << wort;
        wort.clear();
    };
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char32_t cp = t.at(i).isHighSurrogate() && i + 1 < t.size()
                                ? QChar::surrogateToUcs4(t.at(i), t.at(i + 1))
                                : t.at(i).unicode();
        const qsizetype laenge = cp > 0xFFFF ? 2 : 1;
        if (QChar::isLetterOrNumber(cp)) {
            wort += t.mid(i, laenge);
        } else {
            abschliessen();
        }
        i += laenge - 1;
    }
    abschliessen();
    const Art art = artVon(ziel);
    QString stamm = woerter.mid(0, 2).join(QLatin1Char('-'));
    if (stamm.isEmpty())
        stamm = art == Art::Kapitel ? QStringLiteral("kapitel")
                                    : art == Art::Tabelle ? QStringLiteral("tabelle") : QStringLiteral("abbildung");
    const QString vorsatz = art == Art::Kapitel ? QStringLiteral("kap:")
                                                : art == Art::Tabelle ? QStringLiteral("tab:") : QStringLiteral("abb:");
    const QString kandidat = vorsatz + stamm;
    if (!vergeben.contains(kandidat)) return kandidat;
    for (int n = 2;; ++n) {
        const QString k = kandidat + QLatin1Char('-') + QString::number(n);
        if (!vergeben.contains(k)) return k;
    }
}

QStringList verweisluecken(const std::vector<Einschubzeile>& ziele, const QStringList& texte, const QStringList& verweise) {
    QStringList saetze;
    long long insLeere = 0;
    for (const QString& k : verweise)
        if (std::none_of(ziele.begin(), ziele.end(), [&](const Einschubzeile& z) { return z.kennung == k; })) ++insLeere;
    if (insLeere == 1)
        saetze << QStringLiteral("1 Verweis zeigt ins Leere: Sein Ziel gibt es nicht mehr.");
    else if (insLeere > 1)
        saetze << QString::number(insLeere) + QStringLiteral(" Verweise zeigen ins Leere: Ihr Ziel gibt es nicht mehr.");

    std::vector<const Einschubzeile*> nummeriert;
    for (const Einschubzeile& z : ziele)
        if (!z.kapitel) nummeriert.push_back(&z);
    if (nummeriert.empty()) return saetze;

    // Index 0: figures, 1: tables.
    std::array<std::set<long long>, 2> erwaehnt, zuerst;
    const QSet<QString> genannt(verweise.begin(), verweise.end());
    for (const Einschubzeile* z : nummeriert)
        if (z->kennung && genannt.contains(*z->kennung)) erwaehnt[z->tabelle ? 1 : 0].insert(z->nummer);

    static const QRegularExpression muster(
        QStringLiteral("\\b(Abb|Fig|Tab)(?:ildung(?:en)?|ures?|ellen?|les?|\\.)\\s*"
                       "(\\d+(?:\\s*(?:,|und|and|&|bis|to|–|-)\\s*\\d+)*)"),
        QRegularExpression::UseUnicodePropertiesOption);
    for (const QString& text : texte) {
        if (!text.contains(QLatin1String("Abb")) && !text.contains(QLatin1String("Tab")) &&
            !text.contains(QLatin1String("Fig")))
            continue;
        for (auto it = muster.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const int art = m.captured(1) == QLatin1String("Tab") ? 1 : 0;
            const std::vector<long long> zahlen = nummernDerErwaehnung(m.captured(2));
            if (zahlen.empty()) continue;
            erwaehnt[art].insert(zahlen.begin(), zahlen.end());
            zuerst[art].insert(zahlen.front());
        }
    }

    const std::array<QString, 2> einzahl{QStringLiteral("Abbildung"), QStringLiteral("Tabelle")};
    const std::array<QString, 2> mehrzahl{QStringLiteral("Abbildungen"), QStringLiteral("Tabellen")};
    QStringList teile;
    for (int art = 0; art < 2; ++art) {
        QStringList fehlend;
        for (const Einschubzeile* z : nummeriert)
            if ((z->tabelle ? 1 : 0) == art && !erwaehnt[art].count(z->nummer)) fehlend << QString::number(z->nummer);
        if (!fehlend.isEmpty()) teile << einzahl[art] + QLatin1Char(' ') + fehlend.join(QStringLiteral(", "));
    }
    if (!teile.isEmpty()) saetze << QStringLiteral("Im Text nicht erwähnt: ") + teile.join(QStringLiteral(" und "));

    for (int art = 0; art < 2; ++art) {
        const long long anzahl = std::count_if(nummeriert.begin(), nummeriert.end(),
                                               [&](const Einschubzeile* z) { return (z->tabelle ? 1 : 0) == art; });
        if (anzahl == 0 || zuerst[art].empty()) continue;
        const long long groesste = *zuerst[art].rbegin();
        if (groesste <= anzahl) continue;
        const QString hat = anzahl == 1 ? QStringLiteral("eine ") + einzahl[art]
                                        : QString::number(anzahl) + QLatin1Char(' ') + mehrzahl[art];
        saetze << QStringLiteral("Im Text steht „") + einzahl[art] + QLatin1Char(' ') + QString::number(groesste) +
                      QStringLiteral("“, die Arbeit hat ") + hat + QLatin1Char('.');
    }
    return saetze;
}

}  // namespace LesewerftKern
