// Updates and the notice after one. Linux installs come from the package
// manager, so there is no updater and no menu item that asks for updates; what
// stays is the sentence the first start after an update shows once, and the
// download address derived from a feed address when the build names one.
#pragma once

#include <QString>

#include <optional>

namespace Aktualisierung {

// The build's own version ("0.1") and build number, set at build time.
QString fassung();
QString bau();

// The update feed named by the build; empty: none (the usual case on Linux).
QString feedadresse();

// Always false here: no updater exists, so nothing can be checked.
bool hatRegler();

// Notes a found update under the setting "neueFassung" ({"build", "notiz"}).
void merkeGefunden(const QString& build, const QString& notiz);

// The sentence to show once after an update: "Lesewerft ist auf <version>
// aktualisiert." and the update's notes as plain text, or none. Removes
// "neueFassung" when its build equals the running one; a malformed entry, or
// one of another build, stays.
std::optional<QString> satzNachDemUpdate();
// The same with the running build's numbers given.
std::optional<QString> satzNachDemUpdate(const QString& laufenderBau, const QString& kurzfassung);

// "Lesewerft.dmg" beside the feed file; none without a usable feed address.
std::optional<QString> ladeadresse();
std::optional<QString> ladeadresse(const QString& feed);

}  // namespace Aktualisierung
