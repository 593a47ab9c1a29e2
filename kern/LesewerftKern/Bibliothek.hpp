// The library: the one object through which every read and write of the
// user's data goes. It owns the database (a file, or memory when no file is
// given) and knows the library folder with its subfolders.
//
// Access rule: a library method runs on the connection that `inEinemZug`
// has parked on the calling thread for this library, inside that block's one
// write transaction; otherwise a reading method runs in one read of its own
// and a writing method in one write transaction of its own.
#pragma once

#include "Blaetter.hpp"
#include "Datenbank.hpp"
#include "Fassungen.hpp"
#include "Fehler.hpp"
#include "Personen.hpp"
#include "Rechenkern.hpp"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace LesewerftKern {

class Bibliothek {
  public:
    using Abfrageuhr = std::function<void(const QString& sql, double sekunden)>;

    // Opens (or creates) the library on the file `pfad`, or in memory when
    // none. Brings the schema up to date from the core's "Schema" folder.
    Bibliothek(const std::optional<QString>& pfad, bool systemPapierkorb);
    // The same with the migrations of another folder.
    Bibliothek(const std::optional<QString>& pfad, bool systemPapierkorb, const QString& schemaOrdner);
    ~Bibliothek();
    Bibliothek(const Bibliothek&) = delete;
    Bibliothek& operator=(const Bibliothek&) = delete;

    // The query clock: set once, before a library is opened; a library keeps
    // the clock that was set when it opened.
    static Abfrageuhr abfrageuhr;

    // ---- Sheets
    // The living sheets of a project in list order.
    std::vector<Textblatt> blaetter(const QString& projekt);
    // The first sheets of a project without any: one per chapter heading of
    // its type's outline. Returns the living sheets in list order.
    std::vector<Textblatt> beginneMitGliederung(const QString& projekt, const QDateTime& jetzt);
    // One new sheet right after `nach` (in its place), or at the end of the
    // place that the project, `bereich` and `lage` give.
    Textblatt legeBlattAn(const QString& projekt, const std::optional<QString>& nach,
                          const std::optional<QString>& bereich, Lage lage, bool material, const QString& markdown,
                          const QDateTime& jetzt);
    // Stores the text of a sheet, keeps an automatic version of the text it
    // replaces when one is due, and brings the sheet's text state up to it.
    void sichere(const QString& blatt, const QString& markdown, const QDateTime& jetzt);

    // ---- Authorship and seen marks
    // Who wrote which run of `markdown`, the sheet's current text.
    std::vector<Rechenkern::Urheberlauf> urheber(const QString& blatt, const QString& markdown);
    // Runs whose person is set where others wrote since the seen mark.
    std::vector<Rechenkern::Urheberlauf> neues(const QString& blatt, const QString& markdown);
    // Remembers what the sheet's stored state holds now.
    void merkeGesehen(const QString& blatt);

    // ---- Versions
    // Newest first.
    std::vector<Blattfassung> fassungen(const QString& blatt);
    // The sheet's current text as a version made by hand.
    Blattfassung sichereFassung(const QString& blatt, const QDateTime& jetzt);

    // ---- Writing persons
    // This user first, then by name.
    std::vector<Teammitglied> personen();
    std::optional<Teammitglied> ich();
    Teammitglied setzeIch(const QString& name);
    // The person with that name (case of A to Z ignored, never this user),
    // created when missing.
    Teammitglied person(const QString& namens);
    // The same on a connection the caller holds; none for an empty name.
    static std::optional<Teammitglied> person(Verbindung& v, const QString& namens);

    const QString& zug() const { return zug_; }
    const std::optional<QString>& datei() const { return datei_; }
    bool systemPapierkorb() const { return systemPapierkorb_; }
    const QString& ordner() const { return ordner_; }
    const QString& anhaenge() const { return anhaenge_; }
    const QString& stile() const { return stile_; }
    const QString& boegenablage() const { return boegenablage_; }
    const QString& abbildungen() const { return abbildungen_; }
    const QString& aufnahmen() const { return aufnahmen_; }
    QString sicherungen() const;

    // The connection that an outer call parked on this thread for this
    // library, or none.
    Verbindung* offen() const;

    // Runs `body` so that every library call made inside it on this thread
    // shares one write transaction; a failure anywhere rolls all of it back.
    template <class F>
    auto inEinemZug(F&& body) -> decltype(body()) {
        if (offen()) return body();
        auto zugang = db_->schreiber();
        Verbindung& v = zugang.verbindung();
        return inTransaktion(v, true, [&]() -> decltype(body()) {
            Parken geparkt(zug_, &v);
            return body();
        });
    }

    // The reading pattern: on the parked connection, else in a read of its own.
    template <class F>
    auto lies(F&& f) -> decltype(f(std::declval<Verbindung&>())) {
        if (Verbindung* v = offen()) return f(*v);
        auto zugang = db_->leser();
        Verbindung& v = zugang.verbindung();
        return inTransaktion(v, false, [&]() -> decltype(f(v)) { return f(v); });
    }

    // The writing pattern: on the parked connection inside the caller's
    // transaction, else in a write transaction of its own.
    template <class F>
    auto schreibe(F&& f) -> decltype(f(std::declval<Verbindung&>())) {
        if (Verbindung* v = offen()) return f(*v);
        auto zugang = db_->schreiber();
        Verbindung& v = zugang.verbindung();
        return inTransaktion(v, true, [&]() -> decltype(f(v)) { return f(v); });
    }

    // For the few methods that always open their own access: they fail when
    // called inside a block on the same thread, where a write would wait for
    // the connection the block holds and a read would miss its changes.
    template <class F>
    auto liesEigens(F&& f) -> decltype(f(std::declval<Verbindung&>())) {
        pruefeAusserhalbEinesZugs();
        return lies(std::forward<F>(f));
    }
    template <class F>
    auto schreibeEigens(F&& f) -> decltype(f(std::declval<Verbindung&>())) {
        pruefeAusserhalbEinesZugs();
        return schreibe(std::forward<F>(f));
    }

    // A complete copy of the database into the new file `ziel`.
    void kopiereDatenbank(const QString& ziel);

    // Puts a file or folder that the library no longer needs out of the way:
    // into the system's trash when `systemPapierkorb` is on, else deleted.
    // Never fails.
    void raeumeWeg(const QString& datei) const;

  private:
    class Parken {
      public:
        Parken(const QString& zug, Verbindung* v);
        ~Parken();

      private:
        std::string zug_;
    };
    void oeffne(const std::optional<QString>& pfad, const QString& schemaOrdner);
    void pruefeAusserhalbEinesZugs() const;

    QString zug_;
    std::string zugSchluessel_;
    std::optional<QString> datei_;
    bool systemPapierkorb_;
    QString ordner_, anhaenge_, stile_, boegenablage_, abbildungen_, aufnahmen_;
    std::unique_ptr<Datenbank> db_;
};

}  // namespace LesewerftKern
