// Looking a saved search up again ("Nachsehen"): the order of one re-check
// (the newest version over the services of the newest regular run), what
// the automatic re-check of a project has to do on a local day, and the
// failure of a re-check whose answers were incomplete.
#pragma once

#include "LesewerftKern/Grund/Fehler.hpp"
#include "LesewerftKern/Suchen/Suche.hpp"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace LesewerftKern {

// How a project learns of updates of its saved searches.
enum class Hinweisstellung { anfrage, selbst };

namespace Hinweisstellungen {
const QList<Hinweisstellung>& alle();
QString rawValue(Hinweisstellung h);
std::optional<Hinweisstellung> aus(const QString& roh);
// "Auf Anfrage", "Von selbst".
QString titel(Hinweisstellung h);
}  // namespace Hinweisstellungen

// One re-check: the search as listed, its strategy replaced by the newest
// version's, that version, and the services of the newest regular run.
struct Nachsehauftrag {
    Suche suche;
    Suchfassung fassung;
    QList<Suchdienst> dienste;
    bool operator==(const Nachsehauftrag&) const = default;
};

// What the automatic re-check has to do, or did.
struct Faelligkeit {
    QStringList suchen;
    bool vorschlaege = false;
    bool operator==(const Faelligkeit&) const = default;
};

// A re-check whose services did not all answer completely.
class Nachsehfehler : public Kernfehler {
  public:
    explicit Nachsehfehler(QString satz) : satz_(std::move(satz)) {}
    const QString& satz() const { return satz_; }
    QString meldung() const override { return satz_; }
    bool operator==(const Nachsehfehler& o) const { return satz_ == o.satz_; }

    static QString nichtJederDienst();

  private:
    QString satz_;
};

}  // namespace LesewerftKern
