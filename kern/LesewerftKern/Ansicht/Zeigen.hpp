// The style marks of a sheet's text: nouns, verbs, adjectives, adverbs,
// conjunctions, nominal style and long sentences, as UTF-16 ranges that the
// writing field colours when the user switches them on.
#pragma once

#include "LesewerftKern/Ansicht/Wortarten.hpp"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <map>
#include <optional>
#include <vector>

namespace LesewerftKern {

enum class Zeigen { substantive, verben, adjektive, adverbien, bindewoerter, nominalstil, langeSaetze };
namespace Zeigens {
inline constexpr std::array<Zeigen, 7> allCases = {Zeigen::substantive, Zeigen::verben,      Zeigen::adjektive,
                                                   Zeigen::adverbien,   Zeigen::bindewoerter, Zeigen::nominalstil,
                                                   Zeigen::langeSaetze};
QString rawValue(Zeigen z);
std::optional<Zeigen> ausRawValue(QStringView text);
}  // namespace Zeigens

struct Zeigbereich {
    qsizetype stelle = 0;
    qsizetype laenge = 0;
    bool operator==(const Zeigbereich&) const = default;
};

// Every mark's ranges; every case is present, empty when nothing is found.
std::map<Zeigen, std::vector<Zeigbereich>> zeigbar(const QString& text);
// The same on a given word-class layer.
std::map<Zeigen, std::vector<Zeigbereich>> zeigbar(const QString& text, const Wortarten& wortarten);

}  // namespace LesewerftKern
