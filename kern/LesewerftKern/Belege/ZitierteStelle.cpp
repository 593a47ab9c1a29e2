#include "LesewerftKern/Belege/ZitierteStelle.hpp"

#include "LesewerftKern/Grund/Deutsch.hpp"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <limits>

namespace LesewerftKern {

namespace {

// Trace units of a quotation's first page that may follow it there (a
// running foot) when it runs over a page break.
constexpr int kFussHoechstens = 600;
// The units a quotation running over a page break must share with its
// first page before the rest is searched on the next.
constexpr int kUmbruchAnfang = 8;

bool buchstabeOderZahlImZitat(UChar32 c) { return (U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_N_MASK)) != 0; }
bool satzzeichen(UChar32 c) { return (U_GET_GC_MASK(c) & U_GC_P_MASK) != 0; }

QString ausIcuText(const icu::UnicodeString& u) { return QString(reinterpret_cast<const QChar*>(u.getBuffer()), u.length()); }

// Lower case, white space runs as one space, no blanks at the ends.
QString eingeebnet(const QString& text) {
    return text.split(QRegularExpression(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption),
                      Qt::SkipEmptyParts)
        .join(QLatin1Char(' '))
        .toLower();
}

// The pages in the order they are tried: `zuerst`, then all others.
std::vector<int> seitenfolge(std::optional<int> zuerst, int anzahl) {
    std::vector<int> folge;
    if (zuerst && *zuerst >= 0 && *zuerst < anzahl) folge.push_back(*zuerst);
    for (int i = 0; i < anzahl; ++i)
        if (!zuerst || i != *zuerst) folge.push_back(i);
    return folge;
}

std::optional<int> seiteMitZahl(const QHash<int, QString>& beschriftung, qint64 zahl) {
    std::optional<int> beste;
    for (auto it = beschriftung.constBegin(); it != beschriftung.constEnd(); ++it)
        if (fuehrendeZahl(it.value()) == zahl && (!beste || it.key() < *beste)) beste = it.key();
    return beste;
}

Textbereich bereichAus(const Spur& s, qsizetype start, qsizetype ende) {
    const qsizetype von = s.herkunft[static_cast<std::size_t>(start)].first;
    const qsizetype bis = s.herkunft[static_cast<std::size_t>(ende - 1)].second;
    return Textbereich{von, bis - von};
}

// The passage of a highlight: its page, and its text's range there.
ZitierteStelle stelleDerMarkierung(const PdfMarkierung& m, const QStringList& seiten) {
    ZitierteStelle z{ZitierteStelle::markierung, m.id, std::nullopt, std::nullopt};
    z.seitenindex = m.rechtecke.empty() ? m.seite : std::optional<int>(m.rechtecke.front().seite);
    if (!z.seitenindex || *z.seitenindex < 0 || *z.seitenindex >= seiten.size()) return z;
    if (auto f = findeZitat(m.text, QStringList{seiten.at(*z.seitenindex)}, 0, 1)) z.bereich = f->second;
    return z;
}

}  // namespace

std::optional<qint64> fuehrendeZahl(const QString& text) {
    const QString t = text.trimmed();
    qint64 wert = 0;
    qsizetype i = 0;
    for (; i < t.size() && t.at(i) >= QLatin1Char('0') && t.at(i) <= QLatin1Char('9'); ++i) {
        const int ziffer = t.at(i).unicode() - u'0';
        if (wert > (std::numeric_limits<qint64>::max() - ziffer) / 10) return std::nullopt;
        wert = wert * 10 + ziffer;
    }
    if (i == 0) return std::nullopt;
    return wert;
}

Spur spur(const QString& text) {
    Spur s;
    s.text.reserve(text.size());
    s.herkunft.reserve(static_cast<std::size_t>(text.size()));
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(status);
    QTextBoundaryFinder zeichen(QTextBoundaryFinder::Grapheme, text);
    qsizetype b = 0;
    while (b < text.size()) {
        qsizetype e = zeichen.toNextBoundary();
        if (e <= b) e = text.size();
        if (e == b + 1 && text.at(b).unicode() < 0x80) {
            // ASCII: a letter or digit in lower case, everything else dropped.
            const char16_t c = text.at(b).unicode();
            if ((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z')) {
                s.text += QChar(c);
                s.herkunft.emplace_back(b, e);
            } else if (c >= u'A' && c <= u'Z') {
                s.text += QChar(c + 32);
                s.herkunft.emplace_back(b, e);
            }
            b = e;
            continue;
        }
        icu::UnicodeString teil(false, reinterpret_cast<const char16_t*>(text.utf16()) + b, static_cast<int32_t>(e - b));
        if (U_SUCCESS(status)) {
            UErrorCode st = U_ZERO_ERROR;
            icu::UnicodeString normal = nfkc->normalize(teil, st);
            if (U_SUCCESS(st)) teil = normal;
        }
        teil.toLower(icu::Locale::getRoot());
        const QString klein = ausIcuText(teil);
        // The mapped text may hold several characters ("ﬁ" gives "fi"); each
        // is kept when it begins with a letter or a number.
        QTextBoundaryFinder innen(QTextBoundaryFinder::Grapheme, klein);
        qsizetype ib = 0;
        while (ib < klein.size()) {
            qsizetype ie = innen.toNextBoundary();
            if (ie <= ib) ie = klein.size();
            const UChar32 erster = teil.char32At(static_cast<int32_t>(ib));
            if (buchstabeOderZahlImZitat(erster)) {
                s.text += klein.mid(ib, ie - ib);
                for (qsizetype k = ib; k < ie; ++k) s.herkunft.emplace_back(b, e);
            }
            ib = ie;
        }
        b = e;
    }
    return s;
}

QStringList zitatteile(const QString& zitat) {
    static const QRegularExpression eingeklammerterBuchstabe(QStringLiteral("\\[(\\p{L})\\](?=\\p{L})"),
                                                             QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression auslassung(
        QStringLiteral("\\[[^\\]]*\\]|\\(\\s*(?:\u2026|\\.\\.\\.)\\s*\\)|\u2026|\\.\\.\\."),
        QRegularExpression::UseUnicodePropertiesOption);
    QString t = zitat;
    t.replace(eingeklammerterBuchstabe, QStringLiteral("\\1"));
    t.replace(auslassung, QString(QChar(0x0001)));
    QStringList teile;
    for (const QString& stueck : t.split(QChar(0x0001), Qt::SkipEmptyParts)) {
        const QString s = spur(stueck).text;
        if (!s.isEmpty()) teile << s;
    }
    return teile;
}

std::optional<std::pair<int, Textbereich>> findeZitat(const QString& zitat, const QStringList& seiten,
                                                      std::optional<int> zuerst, int mindestens) {
    const QStringList teile = zitatteile(zitat);
    if (teile.isEmpty()) return std::nullopt;
    int zeichen = 0;
    int anker = 0;
    int ankerLaenge = -1;
    for (int i = 0; i < teile.size(); ++i) {
        const int n = zeichenzahl(teile.at(i));
        zeichen += n;
        if (n > ankerLaenge) {
            ankerLaenge = n;
            anker = i;
        }
    }
    if (zeichen < mindestens) return std::nullopt;

    const std::vector<int> folge = seitenfolge(zuerst, static_cast<int>(seiten.size()));
    std::vector<std::optional<Spur>> spuren(static_cast<std::size_t>(seiten.size()));
    auto spurVon = [&](int seite) -> const Spur& {
        auto& s = spuren[static_cast<std::size_t>(seite)];
        if (!s) s = spur(seiten.at(seite));
        return *s;
    };

    // Trailing punctuation of the quotation is selected on the page too.
    auto mitSchluss = [&](int seite, Textbereich r) {
        const QList<uint> skalare = zitat.toUcs4();
        if (skalare.isEmpty() || !satzzeichen(static_cast<UChar32>(skalare.back()))) return r;
        const QString& text = seiten.at(seite);
        qsizetype ende = r.bis();
        while (ende < text.size() && !text.at(ende).isSurrogate() && satzzeichen(text.at(ende).unicode())) ++ende;
        r.laenge = ende - r.von;
        return r;
    };

    for (const int seite : folge) {
        const Spur& s = spurVon(seite);
        qsizetype start = s.text.indexOf(teile.at(anker));
        if (start < 0) continue;
        qsizetype ende = start + teile.at(anker).size();
        bool alle = true;
        for (int i = anker - 1; i >= 0 && alle; --i) {
            const qsizetype ort = QStringView(s.text).left(start).lastIndexOf(teile.at(i));
            if (ort < 0)
                alle = false;
            else
                start = ort;
        }
        for (int i = anker + 1; i < teile.size() && alle; ++i) {
            const qsizetype ort = s.text.indexOf(teile.at(i), ende);
            if (ort < 0)
                alle = false;
            else
                ende = ort + teile.at(i).size();
        }
        if (alle) return std::make_pair(seite, mitSchluss(seite, bereichAus(s, start, ende)));
    }

    if (teile.size() != 1) return std::nullopt;
    const QString& u = teile.front();
    const qsizetype n = u.size();
    if (n < kUmbruchAnfang + 1) return std::nullopt;
    const QString kopf = u.left(kUmbruchAnfang);
    for (const int seite : folge) {
        if (seite + 1 >= seiten.size()) continue;
        const Spur& s = spurVon(seite);
        const qsizetype a = s.text.lastIndexOf(kopf);
        if (a < 0) continue;
        qsizetype m = kUmbruchAnfang;
        while (m < n && a + m < s.text.size() && s.text.at(a + m) == u.at(m)) ++m;
        if (m == n) continue;
        const qsizetype h = a + m;
        if (s.text.size() - h > kFussHoechstens) continue;
        const Spur& naechste = spurVon(seite + 1);
        const qsizetype fenster = n + kFussHoechstens - m;
        if (QStringView(naechste.text).left(fenster).indexOf(QStringView(u).mid(m)) < 0) continue;
        return std::make_pair(seite, mitSchluss(seite, bereichAus(s, a, h)));
    }
    return std::nullopt;
}

Woher woherStelle(const QString& fundstelle, const std::optional<QString>& zitatDavor,
                  const std::vector<PdfMarkierung>& markierungen, const QHash<int, QString>& gedruckt) {
    const std::optional<qint64> zahl = fuehrendeZahl(fundstelle);
    if (!zahl) return Woher{};
    std::vector<const PdfMarkierung*> kandidaten;
    for (const PdfMarkierung& m : markierungen)
        if (fuehrendeZahl(m.seitenzahl) == zahl) kandidaten.push_back(&m);
    if (zitatDavor) {
        const QString gesucht = eingeebnet(*zitatDavor);
        if (!gesucht.isEmpty())
            for (const PdfMarkierung* m : kandidaten)
                if (eingeebnet(m->text).contains(gesucht)) return Woher::ausMarkierung(m->id);
    }
    if (!kandidaten.empty()) return Woher::ausMarkierung(kandidaten.front()->id);
    if (auto seite = seiteMitZahl(gedruckt, *zahl)) return Woher::ausSeite(*seite);
    return Woher{};
}

ZitierteStelle zitierteStelle(const QString& fundstelle, const std::optional<QString>& zitatDavor,
                              const std::vector<PdfMarkierung>& markierungen, const QStringList& seiten,
                              const QHash<int, QString>& sicher) {
    const QString zitatspur = zitatDavor ? spur(*zitatDavor).text : QString();
    const PdfMarkierung* kandidat = nullptr;
    const Woher w = woherStelle(fundstelle, zitatDavor, markierungen, {});
    if (w.art == Woher::markierung)
        for (const PdfMarkierung& m : markierungen)
            if (m.id == w.markierungId) {
                kandidat = &m;
                break;
            }
    if (kandidat && spur(kandidat->text).text.contains(zitatspur)) return stelleDerMarkierung(*kandidat, seiten);

    const Woher nachSeite = woherStelle(fundstelle, std::nullopt, {}, sicher);
    const std::optional<int> seite =
        nachSeite.art == Woher::seite ? std::optional<int>(nachSeite.seitenindex) : std::nullopt;
    if (zitatDavor)
        if (auto f = findeZitat(*zitatDavor, seiten, seite, 12))
            return ZitierteStelle{ZitierteStelle::zitat, QString(), f->first, f->second};
    if (kandidat) return stelleDerMarkierung(*kandidat, seiten);
    if (seite && *seite >= 0 && *seite < seiten.size() && !seiten.at(*seite).trimmed().isEmpty())
        return ZitierteStelle{ZitierteStelle::seite, QString(), seite, std::nullopt};
    return ZitierteStelle{};
}

std::optional<QString> zitatVorStelle(const QString& text, qsizetype stelle) {
    qsizetype i = std::min(stelle, text.size());
    while (i > 0 && text.at(i - 1) == QLatin1Char(' ')) --i;
    if (i < 1) return std::nullopt;
    const char16_t zu = text.at(i - 1).unicode();
    char16_t auf = 0;
    if (zu == u'\u201C')
        auf = u'\u201E';
    else if (zu == u'\u201D')
        auf = u'\u201C';
    else if (zu == u'"')
        auf = u'"';
    else
        return std::nullopt;
    for (qsizetype k = i - 2; k >= 0; --k) {
        const char16_t c = text.at(k).unicode();
        if (c == u'\n') return std::nullopt;
        if (c == auf) {
            const QString zitat = text.mid(k + 1, i - 2 - k);
            if (zitat.isEmpty()) return std::nullopt;
            return zitat;
        }
    }
    return std::nullopt;
}

}  // namespace LesewerftKern
