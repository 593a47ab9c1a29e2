// The citation documents of a project and what the cited keys stand for.
// Every section of the work is set as a document of its own, so that
// numbering, "2019a" disambiguation and the bibliography are computed per
// document; material and set-aside sheets form one further document. A key
// names a source of the library, which may since have been merged, moved to
// the trash, deleted for good (a copy of its item is then kept), excluded or
// never have existed.
#pragma once

#include "LesewerftKern/Blaetter/Blaetter.hpp"
#include "LesewerftKern/Quellen/Quelle.hpp"
#include "LesewerftKern/Speicher/Verbindung.hpp"
#include "Rechenkern.hpp"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <set>
#include <vector>

namespace LesewerftKern {

// One citation of a document: its sheet and its 0-based position among the
// sheet's citations.
struct Belegstelle {
    QString blatt;
    int nummer = 0;
    bool operator==(const Belegstelle&) const = default;
};

struct Belegdokument {
    // The section whose sheets form the document; none for the document of
    // material and set-aside sheets.
    std::optional<QString> bereich;
    // Two parallel lists, one entry per citation, in document order.
    std::vector<Belegstelle> stellen;
    std::vector<Rechenkern::Beleg> belege;
    bool operator==(const Belegdokument&) const = default;
};

// The state of a cited source.
struct Belegzustand {
    enum Art {
        imProjekt,   // in the library, outside the trash, in the project; with its decision
        ausserhalb,  // in the library, outside the trash, not in the project
        papierkorb,  // in the trash
        kopie,       // gone; a copy of its item was kept for the text
        unbekannt,   // nothing known under the key
    };
    Art art = unbekannt;
    // The screening decision; meaningful only for `imProjekt`.
    Sichtung sichtung = Sichtung::offen;

    static Belegzustand imProjektMit(Sichtung s) { return Belegzustand{imProjekt, s}; }
    static Belegzustand nur(Art a) { return Belegzustand{a, Sichtung::offen}; }
    bool operator==(const Belegzustand&) const = default;
};

struct Belegquelle {
    // The key as written in the citation.
    QString kennung;
    // The library source it resolves to (after merges); none for a kept copy
    // and an unknown key.
    std::optional<QString> quelle;
    // The CSL-JSON item to format the citation with; none when unknown.
    std::optional<QString> cslJson;
    Belegzustand zustand;
    bool zurueckgezogen = false;
    bool operator==(const Belegquelle&) const = default;
};

// The citation documents of the project's sheets; `belege` holds each
// sheet's citations in text order (a sheet missing from it has none). Sheets
// without a section that are neither material nor set aside belong to none.
std::vector<Belegdokument> belegdokumente(const std::vector<Textblatt>& blaetter,
                                          const QHash<QString, std::vector<Rechenkern::Beleg>>& belege);

// Resolves each distinct key, inside the caller's transaction.
QHash<QString, Belegquelle> belegquellen(Verbindung& v, const QStringList& kennungen,
                                         const std::optional<QString>& projekt);

// Every key cited anywhere in the library's sheets (all projects, sheets in
// the trash included).
std::set<QString> belegteKennungen(Verbindung& v);

// For each of the given source ids, the number of sheet rows that hold it
// directly or through a merge or a kept copy; ids held by none are absent.
QHash<QString, int> gehalteneBlaetter(Verbindung& v, const QStringList& quellen);

}  // namespace LesewerftKern
