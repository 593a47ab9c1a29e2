// A search service by its catalogue key. Which services exist, what they are
// called and in which order they stand is the kernel's catalogue; adding a
// service there adds it everywhere without a change here.
#pragma once

#include "Rechenkern.hpp"

#include <QHashFunctions>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace LesewerftKern {

struct Suchdienst {
    QString rawValue;

    // The service for a key, only for a catalogue entry the application
    // queries itself.
    static std::optional<Suchdienst> aus(const QString& kennung);
    static const Suchdienst& pubmed();
    static const Suchdienst& openalex();
    // The whole catalogue, in catalogue order (also databases reached only
    // through the university).
    static const std::vector<Rechenkern::Datenbankangabe>& datenbanken();
    // The queryable services in catalogue order.
    static const QList<Suchdienst>& allCases();
    // The catalogue name of any key; the key itself for one not in it.
    static QString name(const QString& kennung);
    // A stored selection ("pubmed,openalex"): the queryable services named,
    // in catalogue order, each once; pieces compared exactly.
    static QList<Suchdienst> gewaehlt(const QString& text);
    // The selection after switching `dienst` on or off.
    static QList<Suchdienst> umgeschaltet(const QList<Suchdienst>& gewaehlt, const Suchdienst& dienst, bool an);
    // The selection as stored.
    static QString gespeichert(const QList<Suchdienst>& dienste);

    // The catalogue entry; the key is always a catalogue key.
    const Rechenkern::Datenbankangabe& angabe() const;
    QString titel() const;
    QString kurz() const;

    bool operator==(const Suchdienst&) const = default;
};

inline size_t qHash(const Suchdienst& d, size_t seed = 0) noexcept { return qHash(d.rawValue, seed); }

// The services a subject area switches on.
QList<Suchdienst> dienste(const Rechenkern::Fachgebiet& fach);
// The subject area with this key.
std::optional<Rechenkern::Fachgebiet> fachgebietZu(const QString& kennung);

}  // namespace LesewerftKern
