// Pure helpers of the literature list around its rows: the keywords offered
// first in the filter card and the navigator.
#pragma once

#include <QString>

#include <map>
#include <vector>

namespace LesewerftKern {

// The keywords of `zahlen` by count, highest first; equal counts in German
// order ignoring case; at most `hoechstens` of them (none for a limit of 0 or
// less).
std::vector<QString> haeufigste(const std::map<QString, int>& zahlen, int hoechstens);

}  // namespace LesewerftKern
