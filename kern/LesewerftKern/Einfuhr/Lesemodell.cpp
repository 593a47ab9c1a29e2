#include "LesewerftKern/Einfuhr/Lesemodell.hpp"

#include "LesewerftKern/Grund/Deutsch.hpp"

#include <QFileInfo>

#include <algorithm>
#include <memory>

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace LesewerftKern {

namespace Arbeitsformate {

QString rawValue(Arbeitsformat f) {
    switch (f) {
        case Arbeitsformat::docx: return QStringLiteral("docx");
        case Arbeitsformat::odt: return QStringLiteral("odt");
        case Arbeitsformat::pdf: return QStringLiteral("pdf");
        case Arbeitsformat::markdown: return QStringLiteral("markdown");
        case Arbeitsformat::text: return QStringLiteral("text");
        case Arbeitsformat::rtf: return QStringLiteral("rtf");
        case Arbeitsformat::doc: return QStringLiteral("doc");
    }
    return QString();
}

std::optional<Arbeitsformat> ausRawValue(const QString& text) {
    for (Arbeitsformat f : allCases)
        if (rawValue(f) == text) return f;
    return std::nullopt;
}

QString name(Arbeitsformat f) {
    switch (f) {
        case Arbeitsformat::docx: return QStringLiteral("Word-Datei");
        case Arbeitsformat::odt: return QStringLiteral("OpenDocument-Datei");
        case Arbeitsformat::pdf: return QStringLiteral("PDF");
        case Arbeitsformat::markdown: return QStringLiteral("Markdown-Datei");
        case Arbeitsformat::text: return QStringLiteral("Textdatei");
        case Arbeitsformat::rtf: return QStringLiteral("RTF-Datei");
        case Arbeitsformat::doc: return QStringLiteral("ältere Word-Datei");
    }
    return QString();
}

std::optional<Arbeitsformat> ausDatei(const QString& pfad) {
    const QString datei = QFileInfo(pfad).fileName();
    const qsizetype punkt = datei.lastIndexOf(QLatin1Char('.'));
    if (punkt <= 0) return std::nullopt;
    const QString endung = datei.mid(punkt + 1).toLower();
    static const std::array<std::pair<const char*, Arbeitsformat>, 14> endungen = {{
        {"docx", Arbeitsformat::docx}, {"docm", Arbeitsformat::docx}, {"dotx", Arbeitsformat::docx},
        {"odt", Arbeitsformat::odt}, {"fodt", Arbeitsformat::odt}, {"pdf", Arbeitsformat::pdf},
        {"md", Arbeitsformat::markdown}, {"markdown", Arbeitsformat::markdown},
        {"mdown", Arbeitsformat::markdown}, {"mkd", Arbeitsformat::markdown}, {"txt", Arbeitsformat::text},
        {"text", Arbeitsformat::text}, {"rtf", Arbeitsformat::rtf}, {"doc", Arbeitsformat::doc},
    }};
    for (const auto& [e, f] : endungen)
        if (endung == QLatin1String(e)) return f;
    return std::nullopt;
}

}  // namespace Arbeitsformate

Lesestand::Lesestand(double a, QString s) : anteil(a <= 0 ? 0.0 : (a > 1 ? 1.0 : a)), schritt(std::move(s)) {}

Rohabsatz Rohabsatz::einfach(const QString& text, std::optional<int> ebene) {
    Rohabsatz r;
    r.stuecke.push_back(Stueck{text, false, false});
    r.ebene = ebene;
    return r;
}

QString Rohabsatz::text() const {
    QString t;
    for (const Stueck& s : stuecke) t += s.text;
    t.remove(QChar(fussnotenmarke));
    return t;
}

bool Rohabsatz::ganzFett() const {
    bool eines = false;
    for (const Stueck& s : stuecke) {
        if (ohneLeerraumAussen(s.text).isEmpty()) continue;
        if (!s.fett) return false;
        eines = true;
    }
    return eines;
}

bool istLeerzeichen(char32_t c) { return c == U'\t' || u_charType(UChar32(c)) == U_SPACE_SEPARATOR; }

bool istZeilenumbruch(char32_t c) {
    return c == U'\n' || c == U'\r' || c == 0x0B || c == 0x0C || c == 0x85 || c == 0x2028 || c == 0x2029;
}

namespace {

template <class P>
QString lesemodellTrimme(const QString& text, P weg) {
    qsizetype a = 0;
    qsizetype e = text.size();
    while (a < e && weg(text.at(a).unicode())) ++a;
    while (e > a && weg(text.at(e - 1).unicode())) --e;
    return text.mid(a, e - a);
}

}  // namespace

QString ohneLeerzeichenAussen(const QString& text) {
    return lesemodellTrimme(text, [](char16_t c) { return istLeerzeichen(c); });
}

QString ohneLeerraumAussen(const QString& text) {
    return lesemodellTrimme(text, [](char16_t c) { return istLeerzeichen(c) || istZeilenumbruch(c); });
}

QStringList woerterVon(const QString& text) {
    QStringList w;
    QString jetzt;
    for (QChar c : text) {
        if (c.isSpace() || istLeerzeichen(c.unicode()) || istZeilenumbruch(c.unicode())) {
            if (!jetzt.isEmpty()) w.push_back(jetzt);
            jetzt.clear();
        } else {
            jetzt += c;
        }
    }
    if (!jetzt.isEmpty()) w.push_back(jetzt);
    return w;
}

QStringList zeilenVon(const QString& text) {
    QStringList z;
    qsizetype ab = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!istZeilenumbruch(text.at(i).unicode())) continue;
        z.push_back(text.mid(ab, i - ab));
        if (text.at(i) == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') ++i;
        ab = i + 1;
    }
    z.push_back(text.mid(ab));
    return z;
}

QStringList stueckeAnLeerzeichen(const QString& text) { return text.split(QLatin1Char(' '), Qt::SkipEmptyParts); }

QString letzteZeichen(const QString& text, int anzahl) {
    if (anzahl <= 0) return QString();
    const icu::UnicodeString u(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
    UErrorCode s = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), s));
    if (U_FAILURE(s) || !it) return text.right(anzahl);
    it->setText(u);
    int n = 0;
    for (int32_t p = it->last(); p != icu::BreakIterator::DONE; p = it->previous()) {
        if (n == anzahl) return text.mid(p);
        ++n;
    }
    return text;
}

char32_t ersterCodepunkt(const QString& text) {
    if (text.isEmpty()) return 0;
    if (text.size() > 1 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate())
        return QChar::surrogateToUcs4(text.at(0), text.at(1));
    return text.at(0).unicode();
}

char32_t letzterCodepunkt(const QString& text) {
    const qsizetype n = text.size();
    if (n == 0) return 0;
    if (n > 1 && text.at(n - 1).isLowSurrogate() && text.at(n - 2).isHighSurrogate())
        return QChar::surrogateToUcs4(text.at(n - 2), text.at(n - 1));
    return text.at(n - 1).unicode();
}

}  // namespace LesewerftKern
