// Duplicates of a source: the find of the duplicate search, the record of a
// merge of two sources that its undo takes back, and the small texts and
// choices of the merge sheet.
#pragma once

#include "LesewerftKern/Blaetter/Kalender.hpp"
#include "LesewerftKern/Quellen/Markierung.hpp"
#include "LesewerftKern/Quellen/Quelle.hpp"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <map>
#include <set>
#include <variant>
#include <vector>

namespace LesewerftKern {

// An existing source that is the same work as a new entry or PDF.
struct Dublettenfund {
    enum class Art { datei, doi, pmid, werk };
    Art art = Art::werk;
    // The existing source, after following merges.
    Quelle quelle;
    // The source belongs to the project asked about.
    bool imProjekt = false;

    // "gleiche Datei", "gleiche DOI", "gleiche PMID", "gleicher Titel und gleiches Jahr".
    QString grund() const;
    bool imPapierkorb() const { return quelle.geloescht.has_value(); }
    bool operator==(const Dublettenfund&) const = default;
};

// One SQL value of a row as the database holds it.
using Sqlwert = std::variant<std::monostate, std::int64_t, double, QString, QByteArray>;
// One row: column name to value.
using Zeilenabbild = std::map<QString, Sqlwert>;
// Rows of several tables: table name to its rows.
using Zeilenbestand = std::map<QString, std::set<Zeilenabbild>>;

// What a merge changed: every row of the touched tables that belonged to
// either source before, and the check state right after. The caller keeps it
// for as long as it offers the undo; it is never stored.
struct Zusammenfuehrung {
    QString behalten;
    QString weggelegt;
    Zeilenbestand davor;
    Zeilenbestand danach;
    // The set-aside source's PDF took the kept source's file name.
    bool dateiGewandert = false;
    bool operator==(const Zusammenfuehrung&) const = default;
};

// Brings the stored title keys of sources whose entry holds markup up to the
// kernel's folding, which leaves markup tags out; run at opening. Returns how
// many keys changed.
int erneuereTitelschluessel(Verbindung& v);

// Whether two sources are the same work: equal title keys and the kernel's
// duplicate rule on their keys.
bool dieselbeArbeit(const Quelle& a, const Quelle& b);
// The id of the source the merge sheet proposes to keep.
QString behaltenVorschlag(const Quelle& a, const Quelle& b);
// The merge sheet's header.
QString zusammenfuehrkopf(const Quelle* a, const Quelle* b);
// What the merge will do; `dazu` is the source to be set aside.
QString zusammenfuehrsatz(const Quelle& behalten, const Quelle& dazu, const std::vector<Markierung>& markierungenDazu);
// Where a source came from and when: "aus PubMed, 05.03.".
QString herkunftssatz(const Quelle& quelle, const QDateTime& jetzt, const Kalender& kalender);

}  // namespace LesewerftKern
