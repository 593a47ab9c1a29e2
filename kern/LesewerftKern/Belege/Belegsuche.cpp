#include "LesewerftKern/Belege/Belegsuche.hpp"

#include "LesewerftKern/Belege/Belegmuster.hpp"

#include <unicode/uchar.h>

#include <algorithm>

namespace LesewerftKern {

namespace {

bool buchstabeOderZahl(char32_t c) { return (U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_N_MASK)) != 0; }

// Plain text order by code points (UTF-16 order differs beyond U+D7FF).
bool vorInCodepunkten(const QString& a, const QString& b) {
    const QList<uint> x = a.toUcs4();
    const QList<uint> y = b.toUcs4();
    return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end());
}

QString s(const std::string& t) { return QString::fromStdString(t); }

}  // namespace

QStringList suchwoerter(const QString& text) {
    const QString gefaltetText = gefaltet(text).text;
    QStringList woerter;
    QString wort;
    for (const char32_t c : gefaltetText.toUcs4()) {
        if (buchstabeOderZahl(c)) {
            wort += QString::fromUcs4(&c, 1);
        } else if (!wort.isEmpty()) {
            woerter << wort;
            wort.clear();
        }
    }
    if (!wort.isEmpty()) woerter << wort;
    return woerter;
}

Belegsuche::Belegsuche(const std::vector<Eintragung>& eintraege, const QHash<QString, Rechenkern::Anzeige>& anzeigen) {
    struct Roh {
        int rang;
        QString sortName;
        QString jahr;
        Zeile zeile;
    };
    std::vector<Roh> roh;
    for (const Eintragung& e : eintraege) {
        if (!e.sichtung || *e.sichtung == Sichtung::ausgeschlossen) continue;
        const auto a = anzeigen.constFind(e.quelle.id);
        if (a == anzeigen.constEnd()) continue;
        const QString jahr = s(a->jahr);
        roh.push_back(Roh{*e.sichtung == Sichtung::eingeschlossen ? 0 : 1, gefaltet(s(a->sortierName)).text, jahr,
                          Zeile{e.quelle.id, suchwoerter(s(a->autoren) + QLatin1Char(' ') + jahr +
                                                         QLatin1Char(' ') + s(a->titel))}});
    }
    std::sort(roh.begin(), roh.end(), [](const Roh& a, const Roh& b) {
        if (a.rang != b.rang) return a.rang < b.rang;
        if (a.sortName != b.sortName) return vorInCodepunkten(a.sortName, b.sortName);
        if (a.jahr != b.jahr) return vorInCodepunkten(a.jahr, b.jahr);
        return vorInCodepunkten(a.zeile.id, b.zeile.id);
    });
    reihe_.reserve(roh.size());
    for (Roh& r : roh) reihe_.push_back(std::move(r.zeile));
}

QStringList Belegsuche::treffer(const QString& suche, const QSet<QString>& ohne) const {
    const QStringList gesucht = suchwoerter(suche);
    QStringList ids;
    for (const Zeile& z : reihe_) {
        if (ohne.contains(z.id)) continue;
        const bool passt = std::all_of(gesucht.begin(), gesucht.end(), [&](const QString& w) {
            return std::any_of(z.woerter.begin(), z.woerter.end(), [&](const QString& x) { return x.startsWith(w); });
        });
        if (!passt) continue;
        ids << z.id;
        if (ids.size() >= kHoechstensTreffer) break;
    }
    return ids;
}

QStringList belegtreffer(const std::vector<Eintragung>& eintraege, const QHash<QString, Rechenkern::Anzeige>& anzeigen,
                         const QString& suche, const QSet<QString>& ohne) {
    return Belegsuche(eintraege, anzeigen).treffer(suche, ohne);
}

std::vector<Eingabeteil> liesBelegeingabe(const QString& eingabe) {
    std::vector<Eingabeteil> teile;
    for (const QString& teil : eingabe.split(QLatin1Char(';'))) {
        const qsizetype komma = teil.indexOf(QLatin1Char(','));
        if (komma < 0)
            teile.push_back(Eingabeteil{teil.trimmed(), std::nullopt});
        else
            teile.push_back(Eingabeteil{teil.left(komma).trimmed(), teil.mid(komma + 1).trimmed()});
    }
    return teile;
}

bool belegAmWortanfang(const QString& text, qsizetype stelle) {
    if (stelle < 1) return true;
    if (stelle > text.size()) return false;
    const char16_t c = text.at(stelle - 1).unicode();
    if (QChar::isSurrogate(c)) return false;
    if (u_isUWhiteSpace(c)) return true;
    return c == u'(' || c == u'[' || c == u'\u201E' || c == u'\u00AB' || c == u'"';
}

bool belegstueckSteht(const QString& text, qsizetype an, const QString& eingabe) {
    const QString probe = QLatin1Char('@') + eingabe;
    if (an < 0 || text.size() - an < probe.size()) return false;
    return QStringView(text).mid(an, probe.size()) == probe;
}

Textbereich belegEinsatzbereich(const QString& text, qsizetype anfang, const QString& eingabe,
                                const Textbereich& auswahl) {
    if (belegstueckSteht(text, anfang, eingabe)) return Textbereich{anfang, eingabe.size() + 1};
    return Textbereich{auswahl.von, 0};
}

std::optional<Rechenkern::Beleg> belegNachKarte(const Rechenkern::Beleg& jetzt, Rechenkern::Belegform form,
                                                const QString& vorsatz, const std::vector<Rechenkern::Belegteil>& teile) {
    std::vector<Rechenkern::Belegteil> neu;
    for (const Rechenkern::Belegteil& t : teile)
        neu.push_back(Rechenkern::Belegteil{t.kennung, s(t.fundstelle).trimmed().toStdString()});
    const Rechenkern::Belegform neueForm = neu.size() == 1 ? form : Rechenkern::Belegform::inKlammern;
    const std::string neuerVorsatz = (neu.size() == 1 && neueForm == Rechenkern::Belegform::imSatz)
                                         ? std::string()
                                         : vorsatz.trimmed().toStdString();
    if (neu.empty()) return std::nullopt;
    if (neueForm == jetzt.form && neuerVorsatz == jetzt.vorsatz && neu == jetzt.teile) return std::nullopt;
    return Rechenkern::Beleg{neueForm, neuerVorsatz, std::move(neu), std::string()};
}

bool belegSteht(const std::optional<Rechenkern::Beleg>& ist, const Rechenkern::Beleg& soll) {
    return ist && *ist == soll;
}

}  // namespace LesewerftKern
