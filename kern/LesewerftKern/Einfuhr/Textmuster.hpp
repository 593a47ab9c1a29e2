// Regular expressions of the manuscript import over QString, in ICU's syntax
// (Unicode classes, "(?i)", no multi-line mode, "." never a line break).
// Each pattern is compiled once per process, where it is first used, and is
// then only read: every search makes its own matcher, so threads may share it.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class RegexPattern;
U_NAMESPACE_END

namespace LesewerftKern {

class Textmuster {
  public:
    // One match: [von, bis) in UTF-16 units and its groups (index 0 is the
    // whole match; a group that took no part is (-1, -1)).
    struct Fund {
        qsizetype von = 0;
        qsizetype bis = 0;
        std::vector<std::pair<qsizetype, qsizetype>> gruppen;
        QString gruppe(const QString& text, int n) const;
        bool hat(int n) const { return n < int(gruppen.size()) && gruppen[n].first >= 0; }
    };

    // Compiles a fixed pattern of the program; a fault in one ends the
    // program at once rather than matching nothing.
    explicit Textmuster(const char16_t* muster);

    // The whole text matches.
    std::optional<Fund> ganz(const QString& text) const;
    // The first match at or after `ab`.
    std::optional<Fund> erster(const QString& text, qsizetype ab = 0) const;
    bool findet(const QString& text) const { return erster(text).has_value(); }
    // Every match replaced by `ersatz`, taken literally.
    QString ersetzt(const QString& text, const QString& ersatz) const;

    // How many patterns this process has compiled: a pattern compiled per
    // call instead of once shows here.
    static std::int64_t uebersetzt();

  private:
    std::shared_ptr<const icu::RegexPattern> muster_;
};

}  // namespace LesewerftKern
