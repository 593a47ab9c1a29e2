// The text read aloud for a sheet or a selection: without markup characters
// and comments, each citation marker spoken as words, and for every spoken
// UTF-16 unit its position in the sheet text, so that the words being
// spoken can be lit in the sheet.
#pragma once

#include "LesewerftKern/Ansicht/Schreibzeile.hpp"

#include "Rechenkern.hpp"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace LesewerftKern {

struct Vorlesetext {
    QString text;
    std::vector<std::int64_t> herkunft;  // per UTF-16 unit of `text`, its position in the sheet text
    bool operator==(const Vorlesetext&) const = default;

    // The sheet range behind a range of the spoken text; none for an empty,
    // negative or overlong range.
    std::optional<Textspanne> stelle(const Textspanne& gesprochen) const;
};

// The spoken form of the citation marker at a position, or none.
using Markenwort = std::function<std::optional<QString>(std::int64_t stelle)>;

// The spoken text for the part `bereich` of the sheet text `text`, read by
// the kernel as `baum`.
Vorlesetext vorlesetext(const QString& text, const Rechenkern::Blattbaum& baum, const Textspanne& bereich,
                        const Markenwort& marke);

}  // namespace LesewerftKern
