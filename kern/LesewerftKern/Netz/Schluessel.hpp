// Access keys of outside services. The core never reads the keyring itself:
// the application hands it a reader (`Schluesselleser`) — the keyring in the
// ordinary build, the settings in the probe build — and the core reads every
// key through the process-wide copy, at most once per service. Keys never
// appear in clear in a log, a file or an error text (`ohneSchluessel`).
#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <mutex>
#include <optional>

class QSettings;

namespace LesewerftKern {

// Reads the cleaned key of a service by its catalogue key ("pubmed",
// "openalex"); none when no key is stored or it cannot be read.
using Schluesselleser = std::function<std::optional<QString>(const QString& dienst)>;

// A key as typed or pasted, trimmed; none when nothing is left.
std::optional<QString> schluesselwert(const std::optional<QString>& wert);

// One step on the keyring item of a key.
enum class Schluesselschritt { aendern, anlegen, entfernen };
// The outcome of reading a key.
enum class Schluessellesung { gelesen, keiner, verweigert };

// The keyring's status for "no such item".
inline constexpr int schluesselFehlt = -25300;

// Writes (`wert` present) or removes (none) a key through `schritt`, which
// performs one step and returns its status (0 success, `schluesselFehlt`).
// Whether the key is now stored as asked.
bool sichereSchluessel(const std::optional<QString>& wert, const std::function<int(Schluesselschritt)>& schritt);
Schluessellesung schluessellesung(int status);

// The keys already read in this process; safe to share between threads.
class Schluesselkopie {
  public:
    // The remembered key (also a remembered "none") without calling `lies`;
    // otherwise `lies` once, remembered.
    std::optional<QString> wert(const QString& dienst, const Schluesselleser& lies);
    void merke(const std::optional<QString>& wert, const QString& dienst);
    // Forgets every key read or stored (tests).
    void vergiss();

  private:
    std::mutex schloss_;
    QHash<QString, std::optional<QString>> gelesen_;
};

// The settings name under which the probe build keeps a service's key.
QString schluesselEinstellung(const QString& dienst);
// A reader of keys kept in `ablage` under "schluessel-<dienst>" (probe
// build); the settings object must outlive the reader.
Schluesselleser schluesselAusEinstellungen(QSettings& ablage);

}  // namespace LesewerftKern
