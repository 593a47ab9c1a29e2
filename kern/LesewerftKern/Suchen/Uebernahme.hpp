// Taking the hits of a search run over into a project: what each hit is for
// the project, which hits a deselection leaves out, and the hit list made
// ready for the take-over.
//
// The take-over itself is a library method. Everything in it that needs no
// database (the kernel reading each entry, its duplicate keys, the licence
// step, the normal form of a new source) is done here first, outside any
// transaction, so that the library's one writer is held only for the short
// block of looking up and writing.
#pragma once

#include "LesewerftKern/Netz/Suchdienst.hpp"
#include "LesewerftKern/Netz/Treffer.hpp"
#include "LesewerftKern/Quellen/Werkabgleich.hpp"
#include "LesewerftKern/Suchen/Suchlauf.hpp"

#include <QHash>
#include <QSet>
#include <QString>

#include <cstdint>
#include <exception>
#include <optional>
#include <variant>
#include <vector>

namespace LesewerftKern {

// One hit of one hit list: the service and the position in its entries,
// counted from 0.
struct Trefferkennung {
    Suchdienst dienst;
    std::int64_t stelle = 0;
    bool operator==(const Trefferkennung&) const = default;
};
inline size_t qHash(const Trefferkennung& k, size_t seed = 0) noexcept {
    return qHashMulti(seed, k.dienst.rawValue, k.stelle);
}
using Trefferkennungen = QSet<Trefferkennung>;

// What a hit is for the project.
struct Trefferstand {
    // The same work as an earlier hit of the same list.
    struct Dublette {
        Trefferkennung von;
        bool operator==(const Dublette&) const = default;
    };
    struct Neu {
        bool operator==(const Neu&) const = default;
    };
    struct SchonDa {
        bool operator==(const SchonDa&) const = default;
    };
    // The work lies in the library's trash and is taken back from it.
    struct WarImPapierkorb {
        bool operator==(const WarImPapierkorb&) const = default;
    };
    std::variant<Dublette, Neu, SchonDa, WarImPapierkorb> fall;

    static Trefferstand dublette(const Trefferkennung& von) { return {Dublette{von}}; }
    static Trefferstand neu() { return {Neu{}}; }
    static Trefferstand schonDa() { return {SchonDa{}}; }
    static Trefferstand warImPapierkorb() { return {WarImPapierkorb{}}; }
    // The earlier hit for a duplicate, else none.
    std::optional<Trefferkennung> dubletteVon() const;
    bool operator==(const Trefferstand&) const = default;
};

// The finding of one hit against the project.
struct Trefferbefund {
    Trefferstand stand;
    bool zurueckgezogen = false;
    std::optional<QString> herkunft;

    // Only hits that would come newly into the project can be chosen.
    bool waehlbar() const;
    // The hits the list selects at first: choosable and not retracted.
    bool vorgewaehlt() const;
    bool operator==(const Trefferbefund&) const = default;
};
using Trefferbefunde = QHash<Trefferkennung, Trefferbefund>;

// The hits to leave out when `gewaehlt` are chosen: every choosable hit not
// chosen, and every duplicate of one of those.
Trefferkennungen abgewaehlt(const Trefferbefunde& befunde, const Trefferkennungen& gewaehlt);

// One hit made ready. A kernel failure is kept and thrown at the step of the
// take-over where the hit needs the value, so that a failing hit that is
// never reached fails nothing.
struct Treffervorlage {
    std::exception_ptr schluesselFehler;
    Rechenkern::Dublettenschluessel schluessel;
    bool zurueckgezogen = false;
    std::exception_ptr lizenzFehler;
    // The entry after the licence step, ready for adding.
    Eintragsvorlage eintrag;
};

// One complete service result made ready.
struct Dienstvorlage {
    Suchdienst dienst;
    QString gesendet;
    QString weggefallen;
    std::int64_t treffer = 0;
    std::int64_t ohneTitel = 0;
    std::vector<Treffervorlage> eintraege;
};

// A hit list made ready for the take-over: only complete service results, in
// catalogue order; the strategy as text and its limits in one line.
struct Uebernahmevorlage {
    QString suche;
    QString strategieJson;
    QString eingrenzung;
    std::vector<Dienstvorlage> dienste;
};

// What a take-over wrote: its run rows in writing order and the finding of
// every hit that passed through it.
struct Uebernahme {
    std::vector<Suchlauf> laeufe;
    Trefferbefunde befunde;
};

// What a take-over would do, judged without writing: the finding of every
// hit and the numbers per service.
struct Probeurteil {
    Trefferbefunde befunde;
    std::vector<Dienstzahlen> zahlen;
};

// Does the kernel work of the take-over for every hit of every complete
// result. Never throws for a hit; the strategy's kernel calls may throw.
Uebernahmevorlage bereiteVor(const Trefferliste& liste);

}  // namespace LesewerftKern
