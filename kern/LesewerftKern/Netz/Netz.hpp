// The service layer handed to every piece of work that talks to literature
// services: the client, the pacers, the access keys, the OpenAlex budget
// book, the catalogue services' pacers and the services never to be asked.
// The core never reads the keyring or the settings for this itself; the
// application assembles a `Netz` each time it starts such work
// (`Netzgrundlage::netz`) and hands it down.
#pragma once

#include "LesewerftKern/Netz/Abrufer.hpp"
#include "LesewerftKern/Netz/Schluessel.hpp"
#include "LesewerftKern/Netz/Suchdienst.hpp"
#include "LesewerftKern/Netz/Takt.hpp"

#include <QDateTime>
#include <QHash>
#include <QSet>

#include <memory>
#include <mutex>
#include <optional>

class QSettings;

namespace LesewerftKern {

// The OpenAlex daily request budget, kept in a settings store under
// "openalexTag" (the UTC day) and "openalexMikro" (micro-dollars spent).
// Shared by every user of OpenAlex; safe to use from any thread.
class Budgetbuch {
  public:
    explicit Budgetbuch(QSettings& ablage) : ablage_(ablage) {}
    Rechenkern::Budget heute(const QDateTime& jetzt, bool mitSchluessel);
    // Adds a request's cost to today's amount, saturating.
    void verbuche(std::uint64_t mikro, const QDateTime& jetzt);
    // Marks today's budget used up.
    void erschoepft(const QDateTime& jetzt, bool mitSchluessel);
    QString satz(const QDateTime& jetzt, bool mitSchluessel);

  private:
    QSettings& ablage_;
    std::mutex schloss_;
    Rechenkern::Budget gespeichertOhneSchloss();
    void speichereOhneSchloss(const Rechenkern::Budget& b);
};

// The local offset from UTC in seconds at the start of the next UTC day.
std::int32_t ortsversatz(const QDateTime& jetzt);

struct Netz;

// The budget context of one OpenAlex run.
struct Openalexlauf {
    const Netz& netz;
    QDateTime jetzt;
    // Tests the budget for `ganz` (this request and the ones to follow),
    // sends the request through the OpenAlex pacer, charges it and reads the
    // page. Throws `BudgetReichtNicht`, `ZuVieleAnfragen`, `Abruffehler` or
    // the reader's error.
    Rechenkern::OpenalexSeite hole(const Rechenkern::OpenalexAnfrage& anfrage, std::uint64_t ganz) const;
    BudgetReichtNicht reichtNicht(std::uint64_t mikro) const;
};

struct Netz {
    Abrufer abrufer;
    std::shared_ptr<Takt> pubmedTakt;
    std::optional<QString> pubmedSchluessel;
    std::shared_ptr<Takt> openalexTakt;
    std::optional<QString> openalexSchluessel;
    std::shared_ptr<Budgetbuch> budget;
    QHash<Suchdienst, std::shared_ptr<Takt>> takte;
    QSet<Suchdienst> nie;

    // One pacer per queryable service, spaced by its catalogue entry,
    // created once per process.
    static const QHash<Suchdienst, std::shared_ptr<Takt>>& verbundtakte();
    // The settings key of the services the user never wants asked.
    static QString nieSchluessel() { return QStringLiteral("nieFragen"); }
    static QSet<Suchdienst> nieGefragt(QSettings& ablage);
};

// The spacing of the PubMed pacer: 0.11 s with a key, 0.35 s without.
Takt::Dauer pubmedAbstand(const std::optional<QString>& schluessel);

// One PubMed request through the PubMed pacer; the body text. 429 fails as
// dienststoerung(429), a refused key as schluesselAbgelehnt with the kernel's
// sentence, any other status as dienststoerung.
QString pubmedText(const QString& adresse, const Netz& netz);

// The process-wide network objects; the application assembles a `Netz` from
// them each time it starts counting, a search run or a look-up.
namespace Netzgrundlage {
// The probe build's session when it runs without the real network; set once
// at start, before anything is fetched.
void setzeSitzung(std::shared_ptr<Sitzung> sitzung);
Abrufer abrufer();
std::shared_ptr<Takt> pubmedTakt();
std::shared_ptr<Takt> openalexTakt();
// The pacer of the other look-ups (imports by identifier, records, abstracts).
std::shared_ptr<Takt> takt();
// The budget book on the standard settings store.
std::shared_ptr<Budgetbuch> budgetbuch();
Schluesselkopie& kopie();
// Reads the PubMed and OpenAlex keys through the key copy with `lies`, sets
// the PubMed pacer's spacing and builds the service layer; never fails.
Netz netz(const Schluesselleser& lies);
}  // namespace Netzgrundlage

}  // namespace LesewerftKern
