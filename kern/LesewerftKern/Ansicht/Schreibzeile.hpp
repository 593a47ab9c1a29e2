// The writing field's focus level and typewriter line: where the caret's
// line is held while typing, the scroll offset that puts it there, and the
// lit range after an edit.
#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>

namespace LesewerftKern {

enum class Fokusstufe { zeile, satz, absatz };
namespace Fokusstufen {
inline constexpr std::array<Fokusstufe, 3> allCases = {Fokusstufe::zeile, Fokusstufe::satz, Fokusstufe::absatz};
QString rawValue(Fokusstufe f);
QString titel(Fokusstufe f);
std::optional<Fokusstufe> ausRawValue(QStringView text);
}  // namespace Fokusstufen

enum class Schreibmaschinenlage { oben, mitte, unten };
namespace Schreibmaschinenlagen {
inline constexpr std::array<Schreibmaschinenlage, 3> allCases = {Schreibmaschinenlage::oben, Schreibmaschinenlage::mitte,
                                                                 Schreibmaschinenlage::unten};
QString rawValue(Schreibmaschinenlage l);
QString titel(Schreibmaschinenlage l);
std::optional<Schreibmaschinenlage> ausRawValue(QStringView text);
// The height, as a share of the visible height from its top, at which the
// writing line is held.
double anteil(Schreibmaschinenlage l);
}  // namespace Schreibmaschinenlagen

// A range of text in UTF-16 positions.
struct Textspanne {
    std::int64_t stelle = 0;
    std::int64_t laenge = 0;
    std::int64_t ende() const { return stelle + laenge; }
    bool operator==(const Textspanne&) const = default;
};

struct Schreibzeile {
    static constexpr double anteil = 0.45;

    // The inset above and below the text in typewriter mode, so that the
    // first and the last line can reach the chosen height.
    static double einzug(double sicht, double rand, double anteil);
    // The scroll offset that puts the caret line (its middle at `mitte`) at
    // `anteil` of the visible height, within the scrollable range.
    static double rollziel(double mitte, double sicht, double hoehe, double anteil);
    // The lit range `hell` after the edit `nach` (in the new text) that
    // changed the text's length by `delta`: widened to hold what was typed.
    static Textspanne hell(const Textspanne& hell, const Textspanne& nach, std::int64_t delta);
};

}  // namespace LesewerftKern
