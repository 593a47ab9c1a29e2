// The hit fetch of one saved search across the chosen services: every
// service is asked in a leg of its own, all at the same time, and what each
// brought is gathered into one hit list that a progress callback receives
// after every step. A failure stays with its service; the fetch as a whole
// never fails.
//
// `holeTreffer` blocks the calling (worker) thread until every leg has
// finished; the legs run on threads of their own.
#pragma once

#include "LesewerftKern/Netz/Netz.hpp"
#include "LesewerftKern/Netz/Zahlsaetze.hpp"

#include <QMap>
#include <QStringList>

#include <exception>
#include <functional>
#include <mutex>
#include <stop_token>

namespace LesewerftKern {

// What one service brought in one run.
struct Dienstergebnis {
    Suchdienst dienst;
    QString gesendet;
    QStringList weggefallen;
    std::optional<std::int64_t> zahl;
    std::int64_t geholt = 0;
    QStringList eintraege;
    std::optional<QString> fehler;
    std::optional<QString> fehlerKurz;
    std::int64_t ohneTitel = 0;
    QString nachfilter;
    bool kontingent = false;

    bool operator==(const Dienstergebnis&) const = default;
    // The reported count is above the hit limit.
    bool zuViele() const;
    // No failure, count known, within the limit and all fetched.
    bool vollstaendig() const;
    // Records a failure: the budget refusal with both sentences and
    // `kontingent`, any other error as `abrufsatz`.
    void scheitere(std::exception_ptr fehler);
};

// The hits of one search run.
struct Trefferliste {
    QString suche;
    QString titel;
    Rechenkern::Suchstrategie strategie;
    QList<Dienstergebnis> dienste;
    // Licence text per DOI, from the OpenAlex hits.
    QMap<QString, QString> lizenzen;

    bool operator==(const Trefferliste&) const = default;
    // This list with the other's service results put in (replaced in place or
    // appended) and its licences set over these.
    Trefferliste ersetzt(const Trefferliste& andere) const;
};

// One service's hits counted against a project.
struct Dienstzahlen {
    Suchdienst dienst;
    std::int64_t treffer = 0;
    std::int64_t neu = 0;
    std::int64_t schonDa = 0;
    std::int64_t dubletten = 0;
    std::int64_t ohneTitel = 0;
    std::int64_t ausPapierkorb = 0;
    Rechenkern::Artzahlen arten;
    bool operator==(const Dienstzahlen&) const = default;
};

// Receives a copy of the gathered list; may be called from any thread, and
// several calls may be under way at once.
using Trefferfortschritt = std::function<void(const Trefferliste&)>;

// The sentence for any error of a fetch.
QString abrufsatz(std::exception_ptr fehler);
// The same in two lengths (the budget refusal has a short form of its own).
Fehlersatz fehlersatz(std::exception_ptr fehler);

// The gathering of one call: merges the legs' lists one at a time.
class Treffersammler {
  public:
    Treffersammler(Trefferliste liste, QList<Suchdienst> reihe) : liste_(std::move(liste)), reihe_(std::move(reihe)) {}
    // Merges a leg's list and returns the gathered list; with `nurNeu`, a
    // list whose every entry is already there merges nothing and returns none.
    std::optional<Trefferliste> nimm(const Trefferliste& teil, bool nurNeu);
    Trefferliste liste() const;

  private:
    mutable std::mutex schloss_;
    Trefferliste liste_;
    QList<Suchdienst> reihe_;
};

// Asks every service of `dienste` not in `netz.nie` for the hits of the
// search and returns the gathered list. Cancelling `halt` stops the legs at
// their next request for hits; incomplete results then read "Abgebrochen.".
Trefferliste holeTreffer(const QString& suche, const QString& titel, const Rechenkern::Suchstrategie& strategie,
                         const QList<Suchdienst>& dienste, const Netz& netz, const Trefferfortschritt& stand,
                         std::stop_token halt = {});

// The legs; each changes its list in place and never throws.
void holePubmed(Trefferliste& liste, const Netz& netz, const Trefferfortschritt& stand, std::stop_token halt);
void holeVerbund(const Suchdienst& dienst, Trefferliste& liste, const Netz& netz, const Trefferfortschritt& stand,
                 std::stop_token halt);
void holeOpenalex(Trefferliste& liste, const Netz& netz, const Trefferfortschritt& stand, std::stop_token halt);

// The licence text of a CSL-JSON item (its member "_lizenz"), or none.
std::optional<QString> eigeneLizenz(const QString& eintrag);

}  // namespace LesewerftKern
