#include "LesewerftKern/Grund/Deutsch.hpp"

#include <unicode/brkiter.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/coll.h>
#include <unicode/unistr.h>

#include <memory>
#include <mutex>

namespace LesewerftKern {

namespace {

icu::UnicodeString alsIcu(const QString& s) {
    return icu::UnicodeString(false, reinterpret_cast<const char16_t*>(s.utf16()), static_cast<int32_t>(s.size()));
}

// The locale's collator is made once; every thread works on a clone of its
// own, since a collator's compare may not be shared between threads.
const icu::Collator* vorlage() {
    static std::unique_ptr<icu::Collator> basis = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(icu::Locale("de", "DE"), status));
        if (U_FAILURE(status) || !c) return std::unique_ptr<icu::Collator>();
        // Secondary strength: letters and accents count, case does not.
        c->setStrength(icu::Collator::SECONDARY);
        return c;
    }();
    return basis.get();
}

icu::Collator* sammler() {
    thread_local std::unique_ptr<icu::Collator> eigener(vorlage() ? vorlage()->clone() : nullptr);
    return eigener.get();
}

const icu::Collator* dateinamenVorlage() {
    static std::unique_ptr<icu::Collator> basis = [] {
        std::unique_ptr<icu::Collator> c(vorlage() ? vorlage()->clone() : nullptr);
        if (!c) return c;
        UErrorCode status = U_ZERO_ERROR;
        c->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
        if (U_FAILURE(status)) return std::unique_ptr<icu::Collator>();
        return c;
    }();
    return basis.get();
}

icu::Collator* dateinamenSammler() {
    thread_local std::unique_ptr<icu::Collator> eigener(dateinamenVorlage() ? dateinamenVorlage()->clone() : nullptr);
    return eigener.get();
}

icu::UnicodeString gefaltet(const QString& s) {
    icu::UnicodeString u(alsIcu(s));
    u.foldCase(U_FOLD_CASE_DEFAULT);
    return u;
}

std::unique_ptr<icu::BreakIterator> zeichengrenzen(const icu::UnicodeString& text) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale("de", "DE"), status));
    if (U_FAILURE(status) || !it) return nullptr;
    it->setText(text);
    return it;
}

}  // namespace

int deutschVergleich(const QString& a, const QString& b) {
    if (icu::Collator* c = sammler()) {
        UErrorCode status = U_ZERO_ERROR;
        const UCollationResult r = c->compare(alsIcu(a), alsIcu(b), status);
        if (U_SUCCESS(status)) return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
    }
    // Without ICU's data: the case-folded code point order.
    const int r = gefaltet(a).compareCodePointOrder(gefaltet(b));
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

bool deutschVor(const QString& a, const QString& b) { return deutschVergleich(a, b) < 0; }

bool dateinameVor(const QString& a, const QString& b) {
    if (icu::Collator* c = dateinamenSammler()) {
        UErrorCode status = U_ZERO_ERROR;
        const UCollationResult r = c->compare(alsIcu(a), alsIcu(b), status);
        if (U_SUCCESS(status)) return r == UCOL_LESS;
    }
    return deutschVor(a, b);
}

bool gleichOhneGross(const QString& a, const QString& b) { return gefaltet(a) == gefaltet(b); }

bool beginntOhneGross(const QString& text, const QString& teil) { return gefaltet(text).startsWith(gefaltet(teil)); }

bool enthaeltOhneGross(const QString& text, const QString& teil) { return gefaltet(text).indexOf(gefaltet(teil)) >= 0; }

int zeichenzahl(const QString& text) {
    const icu::UnicodeString u(alsIcu(text));
    auto it = zeichengrenzen(u);
    if (!it) return static_cast<int>(text.size());
    int n = 0;
    for (int32_t p = it->next(); p != icu::BreakIterator::DONE; p = it->next()) ++n;
    return n;
}

QString ersteZeichen(const QString& text, int anzahl) {
    if (anzahl <= 0) return QString();
    const icu::UnicodeString u(alsIcu(text));
    auto it = zeichengrenzen(u);
    if (!it) return text.left(anzahl);
    int n = 0;
    for (int32_t p = it->next(); p != icu::BreakIterator::DONE; p = it->next())
        if (++n == anzahl) return text.left(p);
    return text;
}

bool gleicherText(const QString& a, const QString& b) {
    if (a == b) return true;
    return a.normalized(QString::NormalizationForm_D) == b.normalized(QString::NormalizationForm_D);
}

QString suchfaltung(const QString& text) {
    // Decompose, drop the combining marks (so "Ü" is "U"), then fold case
    // fully (so "ß" is "ss"): what is left compares as a collator at primary
    // strength would for the letters a search meets.
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    icu::UnicodeString zerlegt;
    if (U_SUCCESS(status) && nfd)
        zerlegt = nfd->normalize(alsIcu(text), status);
    if (U_FAILURE(status) || !nfd) zerlegt = alsIcu(text);
    icu::UnicodeString ohneZeichen;
    ohneZeichen.getBuffer(zerlegt.length());
    ohneZeichen.releaseBuffer(0);
    for (int32_t i = 0; i < zerlegt.length();) {
        const UChar32 c = zerlegt.char32At(i);
        i += U16_LENGTH(c);
        if ((U_GET_GC_MASK(c) & U_GC_MN_MASK) != 0) continue;
        ohneZeichen.append(c);
    }
    ohneZeichen.foldCase(U_FOLD_CASE_DEFAULT);
    return QString(reinterpret_cast<const QChar*>(ohneZeichen.getBuffer()), ohneZeichen.length());
}

}  // namespace LesewerftKern
