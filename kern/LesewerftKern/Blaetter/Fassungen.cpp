#include "LesewerftKern/Blaetter/Fassungen.hpp"

#include "LesewerftKern/Grund/Fehler.hpp"
#include "LesewerftKern/Speicher/Satzform.hpp"
#include "LesewerftKern/Blaetter/Blaetter.hpp"
#include "LesewerftKern/Speicher/Speicherform.hpp"

#include <QTextBoundaryFinder>

#include <sqlite3.h>

#include <vector>

namespace LesewerftKern {

namespace {

// An automatic version is taken at most once in this span of editing.
constexpr qint64 kStundeMs = 3600 * 1000;

// ------------------------------------------------------------- tokens

struct Token {
    QString raum;  // the white space before the word part
    QString wort;
};

enum class Klasse { raum, wort, zeichen };

Klasse klasse(QStringView zeichen) {
    const char32_t c = zeichen.toUcs4().value(0);
    if (QChar::isSpace(c)) return Klasse::raum;
    if (QChar::isLetterOrNumber(c)) return Klasse::wort;
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Punctuation_Connector:
        return Klasse::wort;
    default:
        return Klasse::zeichen;
    }
}

// Tokens of "(\s*)(\w+|[^\w\s]+)" over user-perceived characters; trailing
// white space belongs to no token.
std::vector<Token> zerlege(const QString& text) {
    std::vector<std::pair<QStringView, Klasse>> zeichen;
    QTextBoundaryFinder grenzen(QTextBoundaryFinder::Grapheme, text);
    qsizetype anfang = 0;
    for (qsizetype ende = grenzen.toNextBoundary(); ende > 0; ende = grenzen.toNextBoundary()) {
        const QStringView z = QStringView(text).mid(anfang, ende - anfang);
        zeichen.emplace_back(z, klasse(z));
        anfang = ende;
    }
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < zeichen.size()) {
        Token t;
        while (i < zeichen.size() && zeichen[i].second == Klasse::raum) t.raum += zeichen[i++].first;
        if (i == zeichen.size()) break;
        const Klasse art = zeichen[i].second;
        while (i < zeichen.size() && zeichen[i].second == art) t.wort += zeichen[i++].first;
        tokens.push_back(std::move(t));
    }
    return tokens;
}

bool enthaeltZeilenumbruch(const QString& raum) {
    for (QChar c : raum) {
        const char16_t u = c.unicode();
        if ((u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029) return true;
    }
    return false;
}

bool beginntMitBuchstabeOderZiffer(const QString& wort) {
    return QChar::isLetterOrNumber(QStringView(wort).toUcs4().value(0));
}

// ------------------------------------------------ shortest edit script

// Myers' difference algorithm in linear space: the middle snake splits the
// problem, so that two long, wholly different texts need no table of
// quadratic size.
class Differenz {
  public:
    Differenz(const std::vector<QString>& a, const std::vector<QString>& b)
        : a_(a), b_(b), weg_(a.size(), false), neu_(b.size(), false) {
        const std::size_t n = a.size() + b.size() + 2;
        vor_.resize(2 * n + 1);
        zurueck_.resize(2 * n + 1);
        teile(0, static_cast<long>(a.size()), 0, static_cast<long>(b.size()));
    }
    const std::vector<bool>& weg() const { return weg_; }
    const std::vector<bool>& neu() const { return neu_; }

  private:
    struct Schlange {
        long x, y, u, v;
    };

    void teile(long alo, long ahi, long blo, long bhi) {
        while (alo < ahi && blo < bhi && a_[alo] == b_[blo]) ++alo, ++blo;
        while (alo < ahi && blo < bhi && a_[ahi - 1] == b_[bhi - 1]) --ahi, --bhi;
        if (alo == ahi) {
            for (long j = blo; j < bhi; ++j) neu_[j] = true;
            return;
        }
        if (blo == bhi) {
            for (long i = alo; i < ahi; ++i) weg_[i] = true;
            return;
        }
        const Schlange s = mitte(alo, ahi, blo, bhi);
        teile(alo, s.x, blo, s.y);
        teile(s.u, ahi, s.v, bhi);
    }

    Schlange mitte(long alo, long ahi, long blo, long bhi) {
        const long n = ahi - alo, m = bhi - blo, delta = n - m;
        const bool ungerade = (delta & 1) != 0;
        const long hoechstens = (n + m + 1) / 2;
        const long mitte = static_cast<long>(vor_.size() / 2);
        auto V = [&](std::vector<long>& feld, long k) -> long& { return feld[static_cast<std::size_t>(mitte + k)]; };
        V(vor_, 1) = 0;
        V(zurueck_, 1) = 0;
        for (long d = 0; d <= hoechstens; ++d) {
            for (long k = -d; k <= d; k += 2) {
                long x = (k == -d || (k != d && V(vor_, k - 1) < V(vor_, k + 1))) ? V(vor_, k + 1) : V(vor_, k - 1) + 1;
                long y = x - k;
                const long x0 = x, y0 = y;
                while (x < n && y < m && a_[alo + x] == b_[blo + y]) ++x, ++y;
                V(vor_, k) = x;
                const long kr = delta - k;
                if (ungerade && kr >= -(d - 1) && kr <= d - 1 && V(vor_, k) + V(zurueck_, kr) >= n)
                    return {alo + x0, blo + y0, alo + x, blo + y};
            }
            for (long k = -d; k <= d; k += 2) {
                long x = (k == -d || (k != d && V(zurueck_, k - 1) < V(zurueck_, k + 1))) ? V(zurueck_, k + 1)
                                                                                          : V(zurueck_, k - 1) + 1;
                long y = x - k;
                const long x0 = x, y0 = y;
                while (x < n && y < m && a_[ahi - 1 - x] == b_[bhi - 1 - y]) ++x, ++y;
                V(zurueck_, k) = x;
                const long kf = delta - k;
                if (!ungerade && kf >= -d && kf <= d && V(vor_, kf) + V(zurueck_, k) >= n)
                    return {ahi - x, bhi - y, ahi - x0, bhi - y0};
            }
        }
        // Unreachable: an edit script of at most n + m steps always exists.
        return {alo, blo, ahi, bhi};
    }

    const std::vector<QString>& a_;
    const std::vector<QString>& b_;
    std::vector<bool> weg_, neu_;
    std::vector<long> vor_, zurueck_;
};

// ---------------------------------------------------------- the pieces

class Ausgabe {
  public:
    void gib(const Token& t, Vergleichsart art) {
        if (enthaeltZeilenumbruch(t.raum)) schliesse();
        const QString text = absatz_.empty() ? t.wort : t.raum + t.wort;
        if (!absatz_.empty() && absatz_.back().art == art)
            absatz_.back().text += text;
        else
            absatz_.push_back({text, art});
        if (art != Vergleichsart::gleich && beginntMitBuchstabeOderZiffer(t.wort))
            ++(art == Vergleichsart::weg ? ergebnis_.weg : ergebnis_.neu);
    }
    void schliesse() {
        for (const Vergleichsstueck& s : absatz_)
            if (s.art != Vergleichsart::gleich) {
                ergebnis_.absaetze.push_back(absatz_);
                break;
            }
        absatz_.clear();
    }
    Fassungsvergleich ende() {
        schliesse();
        return std::move(ergebnis_);
    }

  private:
    std::vector<Vergleichsstueck> absatz_;
    Fassungsvergleich ergebnis_;
};

}  // namespace

// ------------------------------------------------------------ records

namespace {

const Satzform<Blattfassung>& fassungsform() {
    using F = Blattfassung;
    static const Satzform<F> f(F::databaseTableName,
                               {spalte("id", &F::id), spalte("textblatt_id", &F::blatt),
                                spalte("markdown", &F::markdown), spalte("erstellt", &F::erstellt),
                                spalte("von_selbst", &F::vonSelbst)});
    return f;
}

}  // namespace

Blattfassung Blattfassung::ausZeile(const Anweisung& z) { return fassungsform().lies(z); }
void Blattfassung::fuegeEin(Verbindung& v) const { fassungsform().fuegeEin(v, *this); }

// ------------------------------------------------------------ library

void merkeFassungVonSelbst(Verbindung& v, const QString& blatt, const QString& alt, const QDateTime& jetzt) {
    if (alt.trimmed().isEmpty()) return;
    std::optional<QString> bezug;
    {
        auto a = v.anweisung("SELECT max(erstellt) FROM textblatt_fassung WHERE textblatt_id = ?");
        a.mit(blatt);
        if (a.schritt() && !a.istNull(0)) bezug = a.text(0);
    }
    if (!bezug) {
        auto a = v.anweisung("SELECT erstellt FROM textblatt WHERE id = ?");
        a.mit(blatt);
        if (a.schritt() && !a.istNull(0)) bezug = a.text(0);
    }
    if (bezug) {
        const auto zeit = zeitAusText(*bezug);
        if (!zeit) throw Datenbankfehler(SQLITE_MISMATCH, std::string("row cannot be read: erstellt is not a stored time"));
        if (zeit->msecsTo(jetzt) < kStundeMs) return;
    }
    Blattfassung{neueKennung(), blatt, alt, jetzt, true}.fuegeEin(v);
    v.fuehreAus("DELETE FROM textblatt_fassung WHERE textblatt_id = ?1 AND von_selbst = 1 AND id NOT IN\n"
                "  (SELECT id FROM textblatt_fassung WHERE textblatt_id = ?1 AND von_selbst = 1 "
                "ORDER BY erstellt DESC, rowid DESC LIMIT 50)",
                blatt);
}

// --------------------------------------------------------- comparison

Fassungsvergleich fassungsvergleich(const QString& alt, const QString& neu) {
    const std::vector<Token> alte = zerlege(alt);
    const std::vector<Token> neue = zerlege(neu);
    std::vector<QString> a, b;
    for (const Token& t : alte) a.push_back(t.wort);
    for (const Token& t : neue) b.push_back(t.wort);
    const Differenz d(a, b);

    Ausgabe aus;
    std::size_t i = 0, j = 0;
    for (;;) {
        if (i < alte.size() && d.weg()[i]) {
            aus.gib(alte[i++], Vergleichsart::weg);
        } else if (j < neue.size() && d.neu()[j]) {
            aus.gib(neue[j++], Vergleichsart::neu);
        } else if (i < alte.size() && j < neue.size()) {
            aus.gib(neue[j], Vergleichsart::gleich);
            ++i, ++j;
        } else {
            break;
        }
    }
    return aus.ende();
}

}  // namespace LesewerftKern
