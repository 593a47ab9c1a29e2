// Matching an entry against the library's works: the one duplicate rule as
// adding a source applies it, split so that the work that needs no database
// (reading the entry, its duplicate keys, its normal form) can be done before
// a write transaction starts, and so that a take-over can be judged on a read
// snapshot without writing anything.
#pragma once

#include "LesewerftKern/Quellen/Quelle.hpp"
#include "LesewerftKern/Quellen/Suchdienste.hpp"
#include "LesewerftKern/Speicher/Verbindung.hpp"
#include "Rechenkern.hpp"

#include <QString>

#include <array>
#include <exception>
#include <string>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

namespace LesewerftKern {

// The three identifier kinds that name one work, in the order they are
// looked up: the column of `quelle`, the entry field that carries it, the
// name in the error sentence, the duplicate key's member and the source's.
struct Kennungsart {
    const char* spalte;
    const char* feld;
    const char* name;
    std::optional<std::string> Rechenkern::Dublettenschluessel::*schluessel;
    std::optional<QString> Quelle::*wert;
    // "<vorne><spalte> = ?<hinten>": the statement that looks the kind up.
    std::string sql(const char* vorne, const char* hinten = "") const;
};
const std::array<Kennungsart, 3>& kennungsarten();

std::optional<QString> alsQ(const std::optional<std::string>& s);

// Whether the CSL-JSON entry has a title after trimming: a text, or a list
// whose first element is a text. An entry that is not JSON has none.
bool hatTitel(const std::string& cslJson);

// One CSL-JSON entry made ready for adding: everything that does not depend
// on what the library holds.
struct Eintragsvorlage {
    // A failure of the kernel while reading the entry; thrown when the entry
    // is added, not while it is prepared.
    std::exception_ptr fehler;
    Rechenkern::Dublettenschluessel schluessel;
    bool mitTitel = false;
    bool zurueckgezogen = false;
    std::optional<QString> herkunft;
    // The id a new source gets, and its entry in normal form under that id.
    QString id;
    QString normal;
    // The kernel refused the normal form; matters only for a new source.
    std::exception_ptr normalFehler;
    // What completes an existing source: the abstract as the kernel cleans
    // it, the OpenAlex type and the publication types (a JSON list) when the
    // entry has them.
    QString zusammenfassung;
    std::optional<std::string> openalexTyp;
    std::optional<std::string> publikationstypen;
};

// Prepares the entry: its duplicate keys, title check, origin (the given one,
// else the entry's "_herkunft"), retraction mark and normal form under `id`
// (a new id when none). Never throws: a kernel failure is kept in `fehler`.
Eintragsvorlage bereiteEintragVor(const QString& cslJson, const std::optional<QString>& herkunft,
                                  const std::optional<QString>& id);

// What matching reads of the library.
class Werkbestand {
  public:
    virtual ~Werkbestand() = default;
    // The source holding the identifier (column "doi", "pmid" or "openalex").
    virtual std::optional<Quelle> mitKennung(int art, const QString& wert) = 0;
    // The sources with the title key: those outside the trash first, each
    // group in the order the sources were added.
    virtual std::vector<Quelle> mitTitel(const QString& schluessel) = 0;
    virtual std::optional<Quelle> mitId(const QString& id) = 0;
    virtual bool gehalten(int art, const QString& wert) = 0;
};

// The library as it is on a connection.
class Datenbestand : public Werkbestand {
  public:
    explicit Datenbestand(Verbindung& v) : v_(v) {}
    std::optional<Quelle> mitKennung(int art, const QString& wert) override;
    std::vector<Quelle> mitTitel(const QString& schluessel) override;
    std::optional<Quelle> mitId(const QString& id) override;
    bool gehalten(int art, const QString& wert) override;
    // The title-key sources with their row order, for a view over this one.
    std::vector<std::pair<std::int64_t, Quelle>> mitTitelUndZeile(const QString& schluessel);

  private:
    Verbindung& v_;
};

// The library as it would be after the adds decided so far, seen through a
// read connection: sources added or changed are kept in memory and shadow
// their rows. Nothing is written.
class Schattenbestand : public Werkbestand {
  public:
    explicit Schattenbestand(Verbindung& v) : db_(v), v_(v) {}
    std::optional<Quelle> mitKennung(int art, const QString& wert) override;
    std::vector<Quelle> mitTitel(const QString& schluessel) override;
    std::optional<Quelle> mitId(const QString& id) override;
    bool gehalten(int art, const QString& wert) override;
    // Takes a source as it would be written (new or changed).
    void merke(const Quelle& q, bool neu);
    // Links the source to the project; true when the link would be new.
    bool verknuepfe(const QString& quelle, const QString& projekt);

  private:
    std::optional<Quelle> geschattet(std::optional<Quelle> q) const;
    Datenbestand db_;
    Verbindung& v_;
    std::unordered_map<QString, Quelle> quellen_;
    // The new sources by title key, each with its place in the order of adding.
    std::int64_t neue_ = 0;
    std::unordered_map<QString, std::vector<std::pair<std::int64_t, QString>>> neueNachTitel_;
    std::unordered_map<QString, QString> kennungen_[3];
    std::set<std::pair<QString, QString>> verknuepft_;
};

// The decision of adding one entry: the source as it is to be written and
// whether it is new, found, or found in the trash.
struct Werkentscheid {
    enum class Art { neu, schonDa, zurueckgelegt };
    Art art;
    Quelle quelle;
    // False for a found source that the entry leaves as it is: its row is
    // not written again.
    bool geaendert = true;
};

// The end of a source's merge chain (at most ten steps); a link to a missing
// source ends the walk where it is.
Quelle endeDerKette(Werkbestand& bestand, Quelle q);

// Applies the duplicate rule: finds the same work (with `abgleich`), follows
// its merge chain, completes it and takes it out of the trash; or builds the
// new source. Throws the kept kernel failure and `OhneTitel`.
Werkentscheid entscheide(Werkbestand& bestand, const Eintragsvorlage& e, bool abgleich);

// Writes the decision and links the source to the project; the flag says
// whether the link is new. The connection is the writer's, in a transaction.
std::pair<Hinzufuegung, bool> schreibeEntscheid(Verbindung& v, Werkentscheid entscheid,
                                                const std::optional<QString>& projekt, const std::optional<Weg>& weg);

}  // namespace LesewerftKern
