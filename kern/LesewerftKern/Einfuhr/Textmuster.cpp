#include "LesewerftKern/Einfuhr/Textmuster.hpp"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include <unicode/regex.h>
#include <unicode/unistr.h>

namespace LesewerftKern {

namespace {

std::atomic<std::int64_t> textmusterZahl{0};

icu::UnicodeString textmusterIcu(const QString& text) {
    return icu::UnicodeString(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
}

std::optional<Textmuster::Fund> textmusterFund(icu::RegexMatcher& m) {
    UErrorCode s = U_ZERO_ERROR;
    Textmuster::Fund f;
    f.von = m.start(s);
    f.bis = m.end(s);
    if (U_FAILURE(s)) return std::nullopt;
    const int32_t n = m.groupCount();
    for (int32_t g = 0; g <= n; ++g) {
        UErrorCode gs = U_ZERO_ERROR;
        const int32_t von = m.start(g, gs);
        const int32_t bis = m.end(g, gs);
        if (U_FAILURE(gs) || von < 0) f.gruppen.emplace_back(-1, -1);
        else f.gruppen.emplace_back(von, bis);
    }
    return f;
}

}  // namespace

QString Textmuster::Fund::gruppe(const QString& text, int n) const {
    if (!hat(n)) return QString();
    return text.mid(gruppen[n].first, gruppen[n].second - gruppen[n].first);
}

Textmuster::Textmuster(const char16_t* muster) {
    UErrorCode s = U_ZERO_ERROR;
    UParseError fehler{};
    const QString quelle = QString::fromUtf16(muster);
    std::unique_ptr<icu::RegexPattern> p(icu::RegexPattern::compile(textmusterIcu(quelle), 0, fehler, s));
    if (U_FAILURE(s) || !p) {
        std::fprintf(stderr, "Fehlerhaftes Muster: %s\n", qPrintable(quelle));
        std::abort();
    }
    muster_ = std::move(p);
    ++textmusterZahl;
}

std::int64_t Textmuster::uebersetzt() { return textmusterZahl.load(); }

std::optional<Textmuster::Fund> Textmuster::ganz(const QString& text) const {
    const icu::UnicodeString u = textmusterIcu(text);
    UErrorCode s = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> m(muster_->matcher(u, s));
    if (U_FAILURE(s) || !m) return std::nullopt;
    const bool ja = m->matches(s);
    if (U_FAILURE(s) || !ja) return std::nullopt;
    return textmusterFund(*m);
}

std::optional<Textmuster::Fund> Textmuster::erster(const QString& text, qsizetype ab) const {
    const icu::UnicodeString u = textmusterIcu(text);
    UErrorCode s = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> m(muster_->matcher(u, s));
    if (U_FAILURE(s) || !m) return std::nullopt;
    const bool ja = m->find(int64_t(ab), s);
    if (U_FAILURE(s) || !ja) return std::nullopt;
    return textmusterFund(*m);
}

QString Textmuster::ersetzt(const QString& text, const QString& ersatz) const {
    QString aus;
    qsizetype ab = 0;
    qsizetype kopiert = 0;
    while (ab <= text.size()) {
        const auto f = erster(text, ab);
        if (!f) break;
        aus += QStringView(text).mid(kopiert, f->von - kopiert);
        aus += ersatz;
        kopiert = f->bis;
        if (f->bis == f->von) {
            // An empty match: step over one character so the search moves on.
            if (f->bis >= text.size()) break;
            ab = f->bis + ((text.at(f->bis).isHighSurrogate() && f->bis + 1 < text.size()) ? 2 : 1);
            aus += QStringView(text).mid(kopiert, ab - kopiert);
            kopiert = ab;
        } else {
            ab = f->bis;
        }
    }
    aus += QStringView(text).mid(kopiert);
    return aus;
}

}  // namespace LesewerftKern
