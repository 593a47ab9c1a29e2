// Regular expressions over QString with ICU's syntax, so that a pattern
// written for the platform's regex engine keeps its meaning (\p{L}, look-
// behind, (?s:…), case-insensitive matching of umlauts). Positions are
// UTF-16 indices of the QString, ready to use as text ranges.
//
// A compiled pattern is immutable and may be shared by threads: every search
// makes its own matcher.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class RegexPattern;
U_NAMESPACE_END

namespace LesewerftKern {

class Muster {
  public:
    // One match: [von, bis) and the ranges of its groups (index 0 is the
    // whole match; a group that took no part has von = bis = -1).
    struct Fund {
        qsizetype von = 0;
        qsizetype bis = 0;
        std::vector<std::pair<qsizetype, qsizetype>> gruppen;
        qsizetype laenge() const { return bis - von; }
        // Whether group `n` took part in the match.
        bool hat(int n) const { return n >= 0 && std::size_t(n) < gruppen.size() && gruppen[n].first >= 0; }
        // The text of group `n` in `text`, empty when it took no part.
        QString gruppe(const QString& text, int n) const;
    };

    struct Optionen {
        bool grossKlein = true;  // false: case-insensitive
        bool zeilen = false;     // "^" and "$" also at line breaks
    };

    // Compiles `muster`; none when it is no valid pattern.
    static std::optional<Muster> baue(const QString& muster, Optionen optionen);
    static std::optional<Muster> baue(const QString& muster) { return baue(muster, Optionen{}); }
    // For the program's own fixed patterns, which always compile: a fault
    // in one ends the program at once instead of matching nothing.
    static Muster fest(const QString& muster, Optionen optionen);
    static Muster fest(const QString& muster) { return fest(muster, Optionen{}); }

    // Calls `tu` for every match from left to right, starting at `ab`;
    // `tu` answers false to stop.
    void jeder(const QString& text, const std::function<bool(const Fund&)>& tu, qsizetype ab = 0) const;
    std::vector<Fund> alle(const QString& text) const;
    std::optional<Fund> erster(const QString& text, qsizetype ab = 0) const;
    // The match of the whole text, if the pattern matches all of it.
    std::optional<Fund> ganz(const QString& text) const;
    bool findet(const QString& text) const { return erster(text).has_value(); }
    // Every match replaced by `ersatz`, in which "$1" names a group.
    QString ersetzt(const QString& text, const QString& ersatz) const;

    // A text that the pattern syntax matches literally.
    static QString woertlich(const QString& text);

    // How many patterns this process has compiled: a fixed pattern compiled
    // per call instead of once shows here.
    static std::int64_t uebersetzt();

  private:
    explicit Muster(std::shared_ptr<const icu::RegexPattern> muster) : muster_(std::move(muster)) {}
    std::shared_ptr<const icu::RegexPattern> muster_;
};

}  // namespace LesewerftKern
