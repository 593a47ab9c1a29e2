// The search protocol as the library keeps its raw material: searches the
// user ran in a database the application cannot query, hand searches, test
// articles of a saved search and the result of checking them in PubMed. The
// protocol itself is never stored; the library builds it from the run rows
// each time (`Bibliothek::suchprotokoll`).
#pragma once

#include "LesewerftKern/Suchen/Suchlauf.hpp"
#include "Rechenkern.hpp"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QTimeZone>

#include <cstdint>
#include <optional>
#include <vector>

namespace LesewerftKern {

// A search run outside the application, as the user reports it.
struct Aussenlauf {
    QString datenbank;
    QDateTime datum;  // any time of the day on which the search was run
    QString suchstring;
    std::int64_t treffer = 0;

    // A name and a query that are not blank, and a count of 0 or more.
    bool gueltig() const;
    bool operator==(const Aussenlauf&) const = default;
};

// A search done by hand (journal volumes, a shelf, a reference list), with
// the number of source assignments made through it.
struct Handsuche {
    QString id;
    QString wo;
    QDateTime am;
    std::int64_t quellen = 0;

    bool operator==(const Handsuche&) const = default;
};

// A source of the project that a saved search should find.
struct Pruefstueck {
    QString quelle;
    QString kurz;
    QString titel;
    // The source's own PMID, else the one a DOI look-up found.
    std::optional<QString> pmid;
    std::optional<QString> doi;

    bool operator==(const Pruefstueck&) const = default;
};

// The result of one cross-check of a search's test articles in PubMed. After
// a failure only `suche`, `strategie` and `fehler` are set.
struct Gegenprobe {
    QString suche;
    Rechenkern::Suchstrategie strategie;
    QString satz;
    QSet<QString> gefunden;
    QSet<QString> fehlend;
    std::optional<QString> fehler;
};

// What the kernel builds the protocol from: the project's runs in the order
// of time and insertion, and the number of its sources that came from
// citation-network suggestions.
struct Protokollgrundlage {
    std::vector<Rechenkern::Protokolllauf> laeufe;
    std::int64_t vorschlaege = 0;
};

// A value typed out of range for the kernel's unsigned 32-bit counts:
// negative becomes 0, beyond the range its largest value.
std::uint32_t klemme32(std::int64_t wert);

// Trims white space and line breaks at both ends, as the entry sheets do.
QString ohneRand(const QString& text);

// One run row as the kernel's protocol takes it: the search title and version
// number of the version it ran (none when it ran none, or the rows are
// gone), its count as the protocol shows it, the day in the given zone.
Rechenkern::Protokolllauf protokolllauf(const Suchlauf& lauf, const std::optional<QString>& sucheTitel,
                                        const std::optional<std::int64_t>& fassungNummer,
                                        std::int64_t protokollTreffer, const QTimeZone& zeitzone);

// The order of test articles: by short name as names are shown (case
// ignored, digits by value), then by source id.
bool pruefstueckVor(const Pruefstueck& a, const Pruefstueck& b);

}  // namespace LesewerftKern
