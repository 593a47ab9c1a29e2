// The nine workshops of a project and how a project's set of them is stored
// in its text field `werkstaetten`.
#pragma once

#include <QString>

#include <array>
#include <optional>
#include <set>
#include <vector>

namespace LesewerftKern {

enum class Werkstatt { uebersicht, gesetz, plan, literatur, leinwand, daten, auswertung, text, abgabe };

namespace Werkstaetten {

// Every case in declaration order, the order of every list of workshops.
inline constexpr std::array<Werkstatt, 9> allCases = {
    Werkstatt::uebersicht, Werkstatt::gesetz,     Werkstatt::plan, Werkstatt::literatur, Werkstatt::leinwand,
    Werkstatt::daten,      Werkstatt::auswertung, Werkstatt::text, Werkstatt::abgabe};

QString rawValue(Werkstatt w);
// The case whose raw value equals the text exactly.
std::optional<Werkstatt> ausRawValue(const QString& text);
QString titel(Werkstatt w);
inline bool gebaut(Werkstatt) { return true; }

// The set of a project without a list.
const std::set<Werkstatt>& ohneListe();
// The set proposed for a project type (names compared exactly).
std::set<Werkstatt> vorbelegung(const QString& typ);
// The stored text of a set: raw values in declaration order, joined by ",".
QString roh(const std::set<Werkstatt>& werkstaetten);

// The switched-on workshops of a stored text (none: no list), overview first.
std::vector<Werkstatt> aktive(const std::optional<QString>& werkstaetten);
// The stored text after switching one workshop on or off; pieces that name
// no workshop of this program are kept at the end.
QString gesetzt(const std::optional<QString>& werkstaetten, Werkstatt werkstatt, bool aktiv);
// The workshop a project opens on when `werkstatt` is asked for.
Werkstatt landet(const std::optional<QString>& werkstaetten, Werkstatt werkstatt);

}  // namespace Werkstaetten
}  // namespace LesewerftKern
