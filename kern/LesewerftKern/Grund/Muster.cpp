#include "LesewerftKern/Grund/Muster.hpp"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace LesewerftKern {

namespace {

std::atomic<std::int64_t> musterZahl{0};

// A read-only ICU view of the QString's UTF-16 buffer; no copy.
icu::UnicodeString musterSicht(const QString& text) {
    return icu::UnicodeString(false, reinterpret_cast<const UChar*>(text.utf16()), static_cast<int32_t>(text.size()));
}

}  // namespace

QString Muster::Fund::gruppe(const QString& text, int n) const {
    if (n < 0 || static_cast<std::size_t>(n) >= gruppen.size() || gruppen[n].first < 0) return {};
    return text.mid(gruppen[n].first, gruppen[n].second - gruppen[n].first);
}

std::optional<Muster> Muster::baue(const QString& muster, Optionen optionen) {
    uint32_t flags = 0;
    if (!optionen.grossKlein) flags |= UREGEX_CASE_INSENSITIVE;
    if (optionen.zeilen) flags |= UREGEX_MULTILINE;
    UErrorCode status = U_ZERO_ERROR;
    UParseError fehler{};
    std::unique_ptr<icu::RegexPattern> p(icu::RegexPattern::compile(musterSicht(muster), flags, fehler, status));
    if (U_FAILURE(status) || !p) return std::nullopt;
    ++musterZahl;
    return Muster(std::shared_ptr<const icu::RegexPattern>(std::move(p)));
}

Muster Muster::fest(const QString& muster, Optionen optionen) {
    auto m = baue(muster, optionen);
    if (!m) {
        std::fprintf(stderr, "Festes Muster ungültig: %s\n", muster.toUtf8().constData());
        std::abort();
    }
    return *m;
}

void Muster::jeder(const QString& text, const std::function<bool(const Fund&)>& tu, qsizetype ab) const {
    if (ab > text.size()) return;
    const icu::UnicodeString sicht = musterSicht(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> m(muster_->matcher(sicht, status));
    if (U_FAILURE(status)) return;
    const int32_t n = m->groupCount();
    if (!m->find(static_cast<int64_t>(ab), status) || U_FAILURE(status)) return;
    do {
        Fund f;
        f.von = m->start(status);
        f.bis = m->end(status);
        f.gruppen.reserve(n + 1);
        for (int32_t g = 0; g <= n; ++g) f.gruppen.emplace_back(m->start(g, status), m->end(g, status));
        if (U_FAILURE(status) || !tu(f)) return;
    } while (m->find(status) && U_SUCCESS(status));
}

std::vector<Muster::Fund> Muster::alle(const QString& text) const {
    std::vector<Fund> funde;
    jeder(text, [&](const Fund& f) {
        funde.push_back(f);
        return true;
    });
    return funde;
}

std::optional<Muster::Fund> Muster::erster(const QString& text, qsizetype ab) const {
    std::optional<Fund> ergebnis;
    jeder(
        text,
        [&](const Fund& f) {
            ergebnis = f;
            return false;
        },
        ab);
    return ergebnis;
}

std::optional<Muster::Fund> Muster::ganz(const QString& text) const {
    const icu::UnicodeString sicht = musterSicht(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> m(muster_->matcher(sicht, status));
    if (U_FAILURE(status) || !m->matches(status) || U_FAILURE(status)) return std::nullopt;
    Fund f;
    f.von = m->start(status);
    f.bis = m->end(status);
    for (int32_t g = 0; g <= m->groupCount(); ++g) {
        UErrorCode gs = U_ZERO_ERROR;
        const int32_t von = m->start(g, gs);
        if (U_FAILURE(gs) || von < 0) f.gruppen.emplace_back(-1, -1);
        else f.gruppen.emplace_back(von, m->end(g, gs));
    }
    return f;
}

std::int64_t Muster::uebersetzt() { return musterZahl.load(); }

QString Muster::ersetzt(const QString& text, const QString& ersatz) const {
    const icu::UnicodeString sicht = musterSicht(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> m(muster_->matcher(sicht, status));
    if (U_FAILURE(status)) return text;
    const icu::UnicodeString aus = m->replaceAll(musterSicht(ersatz), status);
    if (U_FAILURE(status)) return text;
    return QString(reinterpret_cast<const QChar*>(aus.getBuffer()), aus.length());
}

QString Muster::woertlich(const QString& text) {
    // \Q…\E cannot hold "\E" itself; such a piece is closed and reopened.
    QString aus = QStringLiteral("\\Q");
    aus += QString(text).replace(QStringLiteral("\\E"), QStringLiteral("\\E\\\\E\\Q"));
    aus += QStringLiteral("\\E");
    return aus;
}

}  // namespace LesewerftKern
