// The six named colours that keywords, persons and highlights share, stored
// as their raw values.
#pragma once

#include <QString>

#include <array>
#include <optional>

namespace LesewerftKern {

enum class Schlagwortfarbe { grau, moos, ocker, rost, pflaume, petrol };
namespace Schlagwortfarben {
// In the order in which menus show them.
inline constexpr std::array<Schlagwortfarbe, 6> allCases = {Schlagwortfarbe::grau,    Schlagwortfarbe::moos,
                                                            Schlagwortfarbe::ocker,   Schlagwortfarbe::rost,
                                                            Schlagwortfarbe::pflaume, Schlagwortfarbe::petrol};
QString rawValue(Schlagwortfarbe f);
QString titel(Schlagwortfarbe f);
// The colour whose raw value equals the text exactly; none for any other.
std::optional<Schlagwortfarbe> ausRawValue(const QString& text);
}  // namespace Schlagwortfarben

}  // namespace LesewerftKern
