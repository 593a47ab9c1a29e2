// The documents that go with a journal submission and that the user edits as
// text, the cover letter and the response to reviewers: ordinary sheets of
// the project's submission section, recognised by their first line.
#pragma once

#include "LesewerftKern/Blaetter/Blaetter.hpp"
#include "LesewerftKern/Einreichung/Einreichung.hpp"

#include <QString>

#include <array>
#include <map>
#include <vector>

namespace LesewerftKern {

enum class Einreichungsdokument { anschreiben, antwort };
namespace Einreichungsdokumente {
inline constexpr std::array<Einreichungsdokument, 2> allCases = {Einreichungsdokument::anschreiben,
                                                                 Einreichungsdokument::antwort};
QString rawValue(Einreichungsdokument d);
// English for exactly "en".
QString titel(Einreichungsdokument d, const QString& sprache);
}  // namespace Einreichungsdokumente

// The sheets sorted by rank, stably.
std::vector<Textblatt> nachRang(std::vector<Textblatt> blaetter);
// The first sheet of each kind among the live sheets of the project's
// submission section, in rank order.
std::map<Einreichungsdokument, Textblatt> einreichungsdokumente(const std::vector<Textblatt>& blaetter,
                                                                const QString& projekt);

}  // namespace LesewerftKern
