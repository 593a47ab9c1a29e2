#include "LesewerftKern/Belege/Belegerkennung.hpp"

#include "LesewerftKern/Belege/Belegmuster.hpp"
#include "LesewerftKern/Belege/Belegvorbild.hpp"
#include "LesewerftKern/Grund/Deutsch.hpp"

#include <QSet>
#include <QStringView>

#include <unicode/uchar.h>

#include <algorithm>
#include <functional>
#include <optional>

namespace LesewerftKern {

namespace {


bool enthaeltKlammerOderMarke(const QString& s) {
    return s.contains(QLatin1Char('@')) || s.contains(QLatin1Char('[')) || s.contains(QLatin1Char(']'));
}

bool istSatzzeichen(QChar c) { return QStringLiteral(".,;:!?").contains(c); }

// The code point that ends at `ende` in the text (surrogate pairs joined).
char32_t zeichenVor(const QString& text, qsizetype ende) {
    const QChar c = text.at(ende - 1);
    if (c.isLowSurrogate() && ende >= 2 && text.at(ende - 2).isHighSurrogate())
        return QChar::surrogateToUcs4(text.at(ende - 2), c);
    return c.unicode();
}

bool istBuchstabe(char32_t c) { return (U_GET_GC_MASK(c) & U_GC_L_MASK) != 0; }

// A marker directly followed by "(" or "[" would be read as a link or a
// reference; "{}" closes it off.
QString abschluss(QStringView nach) {
    return nach.startsWith(QLatin1Char('(')) || nach.startsWith(QLatin1Char('[')) ? QStringLiteral("{}") : QString();
}

// An in-sentence marker without a locator that is followed by " [" would
// take that bracket as its locator; an empty locator keeps it apart.
QString leereFundstelle(QStringView nach) {
    return nach.startsWith(QLatin1String(" [")) ? QStringLiteral(" []") : QString();
}

QString hochgestelltAlsZahl(const QString& s) {
    static const QString hoch = QString::fromUtf8("⁰¹²³⁴⁵⁶⁷⁸⁹");
    QString aus;
    for (QChar c : s) {
        const qsizetype ziffer = hoch.indexOf(c);
        if (ziffer >= 0)
            aus += QChar(static_cast<char16_t>(u'0' + ziffer));
        else if (c == QChar(0x207B))
            aus += QLatin1Char('-');
        else
            aus += c;
    }
    return aus;
}

struct Teilbefund {
    QStringList stuecke;
    std::optional<QString> letzte;
    bool beleg = true;
    bool ganz = true;
};

struct Fussnotenbefund {
    enum class Art { ganz, teilweise, offen };
    Art art = Art::teilweise;
    QString text;
    std::optional<QString> letzte;
    bool rein = false;
};

struct Angabe {
    QString stueck;
    QString id;
};

class Erkennung {
  public:
    Erkennung(const std::vector<Belegvorbild>& quellen, const std::map<int, QString>& nummern)
        : m_(belegmuster()), kandidaten_(kandidaten(quellen)), nummern_(nummern),
          hoechste_(nummern.empty() ? 0 : nummern.rbegin()->first) {}

    Belegerkennung lauf(const QString& markdown) {
        // Comments ("<!--" to the next "-->") hold no citations for the
        // reader of the sheet: a marker written there would be counted and
        // never cited, so they are copied as they are.
        struct Strecke {
            QString text;
            bool kommentar;
        };
        std::vector<Strecke> strecken;
        qsizetype pos = 0;
        while (true) {
            const qsizetype auf = markdown.indexOf(QStringLiteral("<!--"), pos);
            const qsizetype zu = auf < 0 ? -1 : markdown.indexOf(QStringLiteral("-->"), auf + 4);
            if (zu < 0) {
                strecken.push_back({markdown.mid(pos), false});
                break;
            }
            strecken.push_back({markdown.mid(pos, auf - pos), false});
            strecken.push_back({markdown.mid(auf, zu + 3 - auf), true});
            pos = zu + 3;
        }
        // Each numbered pass goes over the whole text before the next pass
        // and before the scan, so that what they leave open comes first in
        // `offen`, comments or not.
        if (!nummern_.empty()) {
            for (Strecke& s : strecken)
                if (!s.kommentar) s.text = klammernummern(s.text);
            for (Strecke& s : strecken)
                if (!s.kommentar) s.text = superskripte(s.text);
        }
        for (const Strecke& s : strecken) {
            if (s.kommentar)
                aus_ += s.text;
            else if (!s.text.isEmpty())
                abtasten(s.text);
        }
        return Belegerkennung{aus_, verknuepft_, ausFussnoten_, ausNummern_, offen_};
    }

  private:
    const Belegmuster& m_;
    const std::vector<Kandidat> kandidaten_;
    const std::map<int, QString>& nummern_;
    const int hoechste_;

    QString aus_;
    int verknuepft_ = 0, ausFussnoten_ = 0, ausNummern_ = 0;
    QStringList offen_;
    QSet<QString> gemerkt_;
    std::optional<QString> letzte_;

    void merke(const QString& text) {
        const QString t = randlos(text);
        if (gemerkt_.contains(t)) return;
        gemerkt_.insert(t);
        offen_.push_back(t);
    }

    // ---- Numbered citations

    QString klammernummern(const QString& text) {
        static const QRegularExpression rx =
            muster(QString::fromUtf8(R"(\[(\d{1,4}(?:\s*[,;–-]\s*\d{1,4})*)\](?!\())"));
        return ersetzeAlle(text, rx, [&](const QRegularExpressionMatch& m) {
            return nummernbeleg(m.captured(1), m.captured(0), QStringView(text).mid(m.capturedEnd()));
        });
    }

    QString superskripte(const QString& text) {
        static const QRegularExpression rx = muster(
            QString::fromUtf8(R"((\p{L}*)([.,;:)\]“”"'’]?)([⁰¹²³⁴⁵⁶⁷⁸⁹]+(?:\s?[,⁻]\s?[⁰¹²³⁴⁵⁶⁷⁸⁹]+)*))"));
        return ersetzeAlle(text, rx, [&](const QRegularExpressionMatch& m) {
            const QString wort = m.captured(1);
            // A squared unit, a single-letter variable, a power after a
            // space or a digit.
            if (m.capturedLength(2) == 0 && (zeichenzahl(wort) <= 1 || m_.einheiten.contains(wort)))
                return m.captured(0);
            return wort + m.captured(2) +
                   nummernbeleg(hochgestelltAlsZahl(m.captured(3)), m.captured(3),
                                QStringView(text).mid(m.capturedEnd()));
        });
    }

    QString nummernbeleg(const QString& inhalt, const QString& roh, QStringView nach) {
        static const QRegularExpression stueckTrenner = muster(QStringLiteral("[,;]"));
        static const QRegularExpression spanneTrenner = muster(QString::fromUtf8("[–-]"));
        std::vector<int> zahlen;
        for (const QString& stueck : inhalt.split(stueckTrenner, Qt::SkipEmptyParts)) {
            std::vector<int> gelesen;
            for (const QString& teil : stueck.split(spanneTrenner, Qt::SkipEmptyParts)) {
                bool ok = false;
                const int n = randlos(teil).toInt(&ok);
                if (ok) gelesen.push_back(n);
            }
            if (gelesen.size() == 2 && gelesen[0] < gelesen[1] && gelesen[1] - gelesen[0] <= 50) {
                for (int n = gelesen[0]; n <= gelesen[1]; ++n) zahlen.push_back(n);
            } else {
                zahlen.insert(zahlen.end(), gelesen.begin(), gelesen.end());
            }
        }
        if (zahlen.empty()) return roh;
        for (int n : zahlen)
            if (n < 1 || n > hoechste_) return roh;
        QStringList teile;
        for (int n : zahlen) {
            auto it = nummern_.find(n);
            if (it == nummern_.end() || it->second.isEmpty()) {
                merke(roh);
                return roh;
            }
            teile.push_back(QLatin1Char('@') + it->second);
        }
        ++verknuepft_;
        ++ausNummern_;
        return QLatin1Char('[') + teile.join(QStringLiteral("; ")) + QLatin1Char(']') + abschluss(nach);
    }

    // ---- The scan

    void abtasten(const QString& text) {
        static const QRegularExpression klammer = muster(QStringLiteral("\\(([^()\\n]{1,300})\\)"));
        // Checking the whole text on every search would make the scan
        // quadratic; a text that is valid UTF-16 needs no check, and the
        // converted footnotes put in front of the rest stay valid.
        const auto pruefung = text.isValidUtf16() ? QRegularExpression::DontCheckSubjectStringMatchOption
                                                  : QRegularExpression::NoMatchOption;
        QString rest = text;
        qsizetype pos = 0;
        // The next parenthesis and footnote opening at or after `pos`, kept
        // until the scan passes them, so that no stretch is searched twice.
        QRegularExpressionMatch p;
        qsizetype f = -1;
        bool neuSuchen = true;
        while (pos < rest.size()) {
            if (neuSuchen || (p.hasMatch() && p.capturedStart() < pos))
                p = klammer.match(rest, pos, QRegularExpression::NormalMatch, pruefung);
            if (neuSuchen || (f >= 0 && f < pos)) f = rest.indexOf(QStringLiteral("^["), pos);
            neuSuchen = false;
            if (f >= 0 && (!p.hasMatch() || f < p.capturedStart())) {
                if (const auto ende = klammerende(QStringView(rest).mid(f + 2))) {
                    const qsizetype zu = f + 2 + *ende;
                    const QString vor = rest.mid(pos, f - pos);
                    merkeVorhandene(vor);
                    const QString inhalt = rest.mid(f + 2, *ende);
                    if (fussnote(vor, inhalt, QStringView(rest).mid(zu + 1), rest, zu)) {
                        pos = 0;
                        neuSuchen = true;
                    } else {
                        pos = zu + 1;
                    }
                    continue;
                }
                // No closing bracket on its line: the parenthesis comes next.
            }
            if (!p.hasMatch()) {
                aus_ += QStringView(rest).mid(pos);
                return;
            }
            const QString vor = rest.mid(pos, p.capturedStart() - pos);
            merkeVorhandene(vor);
            klammerBeleg(vor, p, QStringView(rest).mid(p.capturedEnd()));
            pos = p.capturedEnd();
        }
    }

    // Markers already in the text before a footnote or parenthesis: the last
    // one is the source that a repeat refers to.
    void merkeVorhandene(const QString& vor) {
        auto it = m_.kennungsmuster.globalMatch(vor);
        while (it.hasNext()) letzte_ = it.next().captured(1);
    }

    void klammerBeleg(const QString& vor, const QRegularExpressionMatch& p, QStringView nach) {
        const QString ganzeKlammer = p.captured(0);
        const QString inhalt = p.captured(1);
        const QString klammer = abschluss(nach);
        if (vor.endsWith(QLatin1Char(']'))) {
            aus_ += vor + ganzeKlammer;
            return;
        }
        QStringList stuecke = inhalt.split(QLatin1Char(';'));
        if (stuecke.size() == 1 && passt(m_.kommaliste, inhalt))
            stuecke = inhalt.split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (stuecke.size() == 1) {
            if (const auto e = m_.ebendamuster.match(inhalt); e.hasMatch()) {
                wiederholung(vor, ganzeKlammer, e, klammer);
                return;
            }
        }
        std::vector<Teil> teile;
        for (const QString& s : stuecke) {
            auto t = teil(s);
            if (!t) {
                aus_ += vor + ganzeKlammer;
                return;
            }
            teile.push_back(std::move(*t));
        }
        if (teile.size() == 1 && teile.front().namen.trimmed().isEmpty() && !teile.front().vorsatz) {
            imSatz(vor, ganzeKlammer, teile.front(), nach);
            return;
        }
        const Teilbefund b = belegteile(teile, false);
        if (b.beleg && b.ganz) {
            aus_ += vor + QLatin1Char('[') + b.stuecke.join(QStringLiteral("; ")) + QLatin1Char(']') + klammer;
            ++verknuepft_;
            letzte_ = b.letzte;
            return;
        }
        aus_ += vor + ganzeKlammer;
        if (b.beleg) {
            merke(ganzeKlammer);
            letzte_.reset();
        }
    }

    void wiederholung(const QString& vor, const QString& ganzeKlammer, const QRegularExpressionMatch& e,
                      const QString& klammer) {
        bool geloest = letzte_.has_value() && !letzte_->isEmpty();
        if (geloest && hat(e, 1)) geloest = gehoertZuLetzter(e.captured(1));
        if (geloest && hat(e, 2) && enthaeltKlammerOderMarke(e.captured(2))) geloest = false;
        if (!geloest) {
            aus_ += vor + ganzeKlammer;
            merke(ganzeKlammer);
            return;
        }
        aus_ += vor + QStringLiteral("[@") + *letzte_;
        if (hat(e, 2)) aus_ += QStringLiteral(", ") + e.captured(2);
        aus_ += QLatin1Char(']') + klammer;
        ++verknuepft_;
    }

    bool gehoertZuLetzter(const QString& jahr) const {
        if (!letzte_) return false;
        for (const Kandidat& k : kandidaten_)
            if (k.vorbild.id == *letzte_ && k.vorbild.jahr == jahr.left(4)) return true;
        return false;
    }

    Teilbefund belegteile(const std::vector<Teil>& teile, bool fussnote) {
        static const QRegularExpression namenTrenner = muster(QString::fromUtf8(R"(\s*(?:,|&|\/|\bund\b|\band\b)\s*)"));
        static const QRegularExpression initialen = muster(QString::fromUtf8(R"((?:\s+\p{Lu}\.?(?:-\p{Lu}\.?)?)+$)"));
        static const QRegularExpression jahrTrenner = muster(QString::fromUtf8(R"(\s*,\s*)"));
        static const QRegularExpression zeitTrenner = muster(QString::fromUtf8("[ ,/–-]"));
        Teilbefund r;
        QStringList namen;
        for (std::size_t i = 0; i < teile.size(); ++i) {
            const Teil& t = teile[i];
            QString autor = t.namen;
            std::optional<bool> mehrere = false;
            if (const auto m = m_.mitarbeiter.match(autor); m.hasMatch()) {
                autor = autor.left(m.capturedStart());
                mehrere = true;
            }
            if (autor.trimmed().isEmpty()) {
                if (i == 0) {
                    r.beleg = false;
                    return r;
                }
                // A later part with only a year cites the same authors again.
                autor.clear();
                mehrere.reset();
            } else {
                if (!passt(m_.namenzeichen, autor) || (fussnote && (!istNamen(autor) || t.frei))) {
                    r.beleg = false;
                    return r;
                }
                namen.clear();
                for (QString name : autor.split(namenTrenner)) {
                    name.remove(initialen);
                    const QString g = gleichform(name);
                    if (!g.isEmpty()) namen.push_back(g);
                }
            }
            QStringList jahre{t.jahr};
            std::optional<QString> fundstelle = t.fundstelle;
            if (fundstelle && passt(m_.jahrreihe, *fundstelle)) {
                jahre += fundstelle->split(jahrTrenner);
                fundstelle.reset();
            }
            if ((i > 0 && t.vorsatz) || (fundstelle && enthaeltKlammerOderMarke(*fundstelle))) {
                r.ganz = false;
                continue;
            }
            for (qsizetype j = 0; j < jahre.size(); ++j) {
                const QString& jahr = jahre[j];
                auto q = finde(namen, jahr, kandidaten_, mehrere);
                if (!q) q = finde(QStringList{gleichform(autor)}, jahr, kandidaten_, std::nullopt);
                if (!q) q = findeTitel(autor, jahr, kandidaten_);
                if (q) {
                    QString s;
                    if (j == 0 && t.vorsatz) s = *t.vorsatz + QLatin1Char(' ');
                    s += QLatin1Char('@') + q->id;
                    if (j == jahre.size() - 1 && fundstelle) s += QStringLiteral(", ") + *fundstelle;
                    r.stuecke.push_back(s);
                    r.letzte = q->id;
                    continue;
                }
                const QStringList woerter = autor.toLower().split(zeitTrenner, Qt::SkipEmptyParts);
                const bool datum = !woerter.isEmpty() && std::all_of(woerter.begin(), woerter.end(), [&](const QString& w) {
                    return m_.zeitwoerter.contains(w);
                });
                if (datum) r.beleg = false;
                r.ganz = false;
                break;
            }
        }
        return r;
    }

    // An author named in the sentence before a parenthesis with the year.
    void imSatz(const QString& vor, const QString& ganzeKlammer, const Teil& t, QStringView nach) {
        const qsizetype zeilenanfang = vor.lastIndexOf(QLatin1Char('\n')) + 1;
        const QString zeile = vor.mid(zeilenanfang);
        const QString& jahr = t.jahr;
        const Faltung zeileGefaltet = gefaltet(zeile);

        struct Treffer {
            const Kandidat* kandidat;
            qsizetype anfang;
        };
        std::optional<Treffer> sieger;
        bool zweideutig = false;
        for (const Kandidat& k : kandidaten_) {
            if (k.vorbild.jahr != jahr.left(4) || k.vorbild.namen.isEmpty()) continue;
            const QString& familie = k.vorbild.namen.front();
            auto vorkommen = letztesVorkommen(zeileGefaltet, familie);
            if (const auto kurz = kurzform(familie)) {
                const auto v = letztesVorkommen(zeileGefaltet, *kurz);
                if (v && (!vorkommen || v->first > vorkommen->first)) vorkommen = v;
            }
            if (!vorkommen) continue;
            const auto [anfang, ende] = *vorkommen;
            const QString zwischen = zeile.mid(ende);
            if (zeichenzahl(zwischen) > 80) continue;
            if (anfang > 0 && istBuchstabe(zeichenVor(zeile, anfang))) continue;
            if (!passt(m_.weitereNamen, zwischen)) continue;
            QSet<QString> eigene;
            for (const QString& n : k.namen + k.kurz)
                for (const QString& w : n.split(QLatin1Char(' '), Qt::SkipEmptyParts)) eigene.insert(w);
            const QStringList woerter = gleichform(zwischen).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (!std::all_of(woerter.begin(), woerter.end(), [&](const QString& w) {
                    return m_.zwischenwoerter.contains(w) || eigene.contains(w);
                }))
                continue;
            if (!sieger || anfang < sieger->anfang) {
                sieger = Treffer{&k, anfang};
                zweideutig = false;
            } else if (anfang == sieger->anfang) {
                zweideutig = true;
            }
        }

        std::optional<QString> id;
        if (sieger) {
            id = sieger->kandidat->vorbild.id;
            if (zweideutig) {
                const QString erster = sieger->kandidat->namen.value(0);
                QStringList namen{erster};
                for (const QString& w : gleichform(zeile.mid(sieger->anfang)).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                    if (w == erster) continue;
                    const bool bekannt = std::any_of(kandidaten_.begin(), kandidaten_.end(),
                                                     [&](const Kandidat& k) { return k.namen.contains(w); });
                    if (bekannt) namen.push_back(w);
                }
                const auto q = finde(namen, jahr, kandidaten_, std::nullopt);
                id = q ? std::optional<QString>(q->id) : std::nullopt;
            }
            if (t.fundstelle && enthaeltKlammerOderMarke(*t.fundstelle)) id.reset();
            // "Müller (2019, 2020)" names two works; the second year is no page
            // of the first.
            if (t.fundstelle && passt(m_.jahrreihe, *t.fundstelle)) id.reset();
        }

        if (!id) {
            aus_ += vor + ganzeKlammer;
            const QStringList woerter = zeile.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (!woerter.isEmpty()) {
                const QString& wort = woerter.back();
                if (beginntGross(wort) && !m_.keinName.contains(wort.toLower())) {
                    merke(wort + QLatin1Char(' ') + ganzeKlammer);
                    letzte_.reset();
                }
            }
            return;
        }

        const qsizetype anfang = zeilenanfang + sieger->anfang;
        aus_ += QStringView(vor).left(anfang);
        const bool frei = nach.isEmpty() || nach.front().isSpace() || istSatzzeichen(nach.front());
        // After a letter or digit a bare "@" is no citation; the braced form is.
        bool angehaengt = false;
        if (anfang > 0) {
            const auto c = static_cast<UChar32>(zeichenVor(vor, anfang));
            angehaengt = u_hasBinaryProperty(c, UCHAR_ALPHABETIC) || (U_GET_GC_MASK(c) & U_GC_N_MASK) != 0;
        }
        if (frei && !angehaengt)
            aus_ += QLatin1Char('@') + *id;
        else
            aus_ += QStringLiteral("@{") + *id + QLatin1Char('}');
        if (t.fundstelle)
            aus_ += QStringLiteral(" [") + *t.fundstelle + QLatin1Char(']');
        else
            aus_ += leereFundstelle(nach);
        ++verknuepft_;
        letzte_ = id;
    }

    // ---- Footnotes. True when the scan goes on inside the converted
    // footnote, which then stands at the start of `rest`.
    bool fussnote(QString vor, const QString& inhalt, QStringView nach, QString& rest, qsizetype zu) {
        const Fussnotenbefund b = ganzeFussnote(inhalt);
        switch (b.art) {
        case Fussnotenbefund::Art::ganz: {
            QString zeichen;
            if (vor.size() >= 2 && istSatzzeichen(vor.back()) && !vor.at(vor.size() - 2).isSpace()) {
                zeichen = vor.back();
                vor.chop(1);
            }
            aus_ += vor;
            // Also after a marker written just before: two brackets in a row
            // would read as a link reference.
            if (!aus_.isEmpty() && !aus_.back().isSpace()) aus_ += QLatin1Char(' ');
            aus_ += QLatin1Char('[') + b.text + QLatin1Char(']');
            if (zeichen.isEmpty()) aus_ += abschluss(nach);
            aus_ += zeichen;
            ++verknuepft_;
            ++ausFussnoten_;
            letzte_ = b.letzte;
            return false;
        }
        case Fussnotenbefund::Art::teilweise: {
            aus_ += vor + QStringLiteral("^[");
            rest = imFussnotentext(inhalt, b.rein) + QLatin1Char(']') + rest.mid(zu + 1);
            return true;
        }
        case Fussnotenbefund::Art::offen:
            aus_ += vor + QStringLiteral("^[") + inhalt + QLatin1Char(']');
            merke(inhalt);
            letzte_.reset();
            return false;
        }
        return false;
    }

    Fussnotenbefund ganzeFussnote(const QString& inhalt) {
        QString s = randlos(inhalt);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
        if (s.isEmpty() || enthaeltKlammerOderMarke(s)) return {};
        if (const auto e = m_.ebendamuster.match(s); e.hasMatch()) {
            if (!letzte_ || letzte_->isEmpty() || (hat(e, 1) && !gehoertZuLetzter(e.captured(1))))
                return {Fussnotenbefund::Art::offen, {}, {}, false};
            QString text = QLatin1Char('@') + *letzte_;
            if (hat(e, 2)) text += QStringLiteral(", ") + e.captured(2);
            return {Fussnotenbefund::Art::ganz, text, letzte_, false};
        }
        const QStringList stuecke = s.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        std::vector<Teil> teile;
        for (const QString& stueck : stuecke)
            if (auto t = teil(klammerlos(stueck))) teile.push_back(std::move(*t));
        bool beleg = false;
        if (teile.size() == static_cast<std::size_t>(stuecke.size())) {
            const Teilbefund b = belegteile(teile, true);
            if (b.beleg && b.ganz && b.letzte && !b.letzte->isEmpty())
                return {Fussnotenbefund::Art::ganz, b.stuecke.join(QStringLiteral("; ")), b.letzte, false};
            beleg = b.beleg;
        }
        QStringList texte;
        QString letzteId;
        for (const QString& stueck : stuecke) {
            const auto a = angabe(stueck);
            if (!a) break;
            texte.push_back(a->stueck);
            letzteId = a->id;
        }
        if (!stuecke.isEmpty() && texte.size() == stuecke.size())
            return {Fussnotenbefund::Art::ganz, texte.join(QStringLiteral("; ")), letzteId, false};
        if (const auto a = angabe(s)) return {Fussnotenbefund::Art::ganz, a->stueck, a->id, false};
        return {Fussnotenbefund::Art::teilweise, {}, {}, beleg};
    }

    QString imFussnotentext(const QString& inhalt, bool rein) {
        QString aus;
        qsizetype pos = 0;
        while (true) {
            const auto m = m_.ohneKlammer.match(inhalt, pos);
            if (!m.hasMatch()) {
                aus += QStringView(inhalt).mid(pos);
                return aus;
            }
            aus += QStringView(inhalt).mid(pos, m.capturedStart() - pos);
            pos = m.capturedEnd();
            const QStringView nach = QStringView(inhalt).mid(pos);
            QStringList namen;
            for (const QString& n : m.captured(1).split(m_.namentrenner, Qt::SkipEmptyParts)) namen.push_back(gleichform(n));
            const auto q = finde(namen, m.captured(2), kandidaten_, std::nullopt);
            if (!q) {
                aus += m.captured(0);
                if (rein) {
                    merke(m.captured(0));
                    letzte_.reset();
                }
                continue;
            }
            const bool fundstelle = hat(m, 3);
            if (!nach.isEmpty() && !nach.front().isSpace() && !istSatzzeichen(nach.front()) && !fundstelle)
                aus += QStringLiteral("@{") + q->id + QLatin1Char('}');
            else
                aus += QLatin1Char('@') + q->id;
            if (fundstelle)
                aus += QStringLiteral(" [") + m.captured(3) + QLatin1Char(']');
            else
                aus += leereFundstelle(nach);
            ++verknuepft_;
            letzte_ = q->id;
        }
    }

    std::optional<Angabe> angabe(const QString& stueck) {
        static const QRegularExpression form = ganzesMuster(QString::fromUtf8(R"(^\s*(?:(vgl\.|siehe|s\.|cf\.|see)\s+)?(.+)$)"), true);
        static const QRegularExpression inKlammern = muster(QString::fromUtf8(R"(\([^()]*\))"));
        static const QRegularExpression kurztitel = ganzesMuster(QString::fromUtf8(R"(([^,]+),\s*([^,]+)(?:,.*)?)"));
        static const QRegularExpression autorTrenner = muster(QString::fromUtf8(R"(\s*(?:[,;:\/&(]|\bund\b|\band\b)\s*)"));
        static const QRegularExpression jahrMuster = muster(QString::fromUtf8(R"((?:1[5-9]|20)\d\d)"));
        static const QRegularExpression hier = muster(QString::fromUtf8(R"(hier\s+(S\.\s*[^,;]+?)\s*$)"));
        static const QRegularExpression imBuch = muster(QString::fromUtf8(R"(\b[Ii]n:)"));
        static const QRegularExpression seite = muster(QString::fromUtf8(R"(,\s*(S\.\s*\d[^,;]*?)\s*$)"));

        const auto f = form.match(stueck);
        if (!f.hasMatch()) return std::nullopt;
        const QString vorsatz = hat(f, 1) ? f.captured(1) : QString();
        const QString kern = f.captured(2);

        std::optional<QString> titel;
        if (const qsizetype doppelpunkt = kern.indexOf(QLatin1Char(':')); doppelpunkt >= 0) {
            QString autor = kern.left(doppelpunkt);
            autor.replace(inKlammern, QStringLiteral(" "));
            if (istNamen(autor)) titel = kern.mid(doppelpunkt + 1);
        }
        if (!titel) {
            const auto k = kurztitel.match(kern);
            if (!k.hasMatch() || !istNamen(k.captured(1))) return std::nullopt;
            const QString kurz = k.captured(2);
            const QStringList worte = kurz.split(QLatin1Char(' '));
            if (std::none_of(worte.begin(), worte.end(), [](const QString& w) { return zeichenzahl(w) > 4; }))
                return std::nullopt;
            for (const QString& w : gleichform(kurz).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                if (zeichenzahl(w) <= 4) continue;
                const bool bekannt = std::any_of(kandidaten_.begin(), kandidaten_.end(), [&](const Kandidat& c) {
                    return c.titel.split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(w);
                });
                if (!bekannt) return std::nullopt;
            }
            titel = kurz;
        }

        const QString erster = gleichform(kern.split(autorTrenner).value(0));
        QSet<QString> titelworte;
        for (const QString& w : gleichform(*titel).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (zeichenzahl(w) > 4) titelworte.insert(w);
        QSet<QString> jahre;
        for (auto it = jahrMuster.globalMatch(stueck); it.hasNext();) jahre.insert(it.next().captured(0));

        const Kandidat* bester = nullptr;
        int besterWert = -1;
        bool gleichstand = false;
        for (const Kandidat& k : kandidaten_) {
            if (k.namen.isEmpty() || k.namen.front() != erster) continue;
            if (!jahre.isEmpty() && !jahre.contains(k.vorbild.jahr)) continue;
            int wert = 0;
            for (const QString& w : k.titel.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                if (titelworte.contains(w)) ++wert;
            if (wert == 0 && jahre.isEmpty()) continue;
            if (wert > besterWert) {
                bester = &k;
                besterWert = wert;
                gleichstand = false;
            } else if (wert == besterWert) {
                gleichstand = true;
            }
        }
        if (!bester || gleichstand) return std::nullopt;

        std::optional<QString> fundstelle;
        if (const auto h = hier.match(stueck); h.hasMatch())
            fundstelle = h.captured(1);
        else if (!imBuch.match(stueck).hasMatch())
            if (const auto s = seite.match(stueck); s.hasMatch()) fundstelle = s.captured(1);

        QString text = vorsatz.isEmpty() ? QString() : vorsatz + QLatin1Char(' ');
        text += QLatin1Char('@') + bester->vorbild.id;
        if (fundstelle) text += QStringLiteral(", ") + *fundstelle;
        return Angabe{text, bester->vorbild.id};
    }
};

}  // namespace

Belegerkennung erkenneBelege(const QString& markdown, const std::vector<Belegvorbild>& quellen,
                             const std::map<int, QString>& nummern) {
    return Erkennung(quellen, nummern).lauf(markdown);
}

}  // namespace LesewerftKern
