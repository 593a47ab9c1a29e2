// A thin RAII layer over one sqlite3 connection and its prepared statements.
// A connection is used by one thread at a time; the library's pool decides
// which thread that is.
#pragma once

#include "LesewerftKern/Speicher/Speicherform.hpp"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace LesewerftKern {

class Verbindung;

// One prepared statement. Parameters are bound by position (from 1); the
// statement is reset when the object goes, so a cached statement can be
// used again.
class Anweisung {
  public:
    Anweisung(Anweisung&& andere) noexcept;
    Anweisung& operator=(Anweisung&&) = delete;
    Anweisung(const Anweisung&) = delete;
    ~Anweisung();

    Anweisung& binde(int stelle, std::nullptr_t);
    Anweisung& binde(int stelle, std::nullopt_t) { return binde(stelle, nullptr); }
    Anweisung& binde(int stelle, bool wert) { return binde(stelle, std::int64_t{wert ? 1 : 0}); }
    Anweisung& binde(int stelle, int wert) { return binde(stelle, std::int64_t{wert}); }
    Anweisung& binde(int stelle, std::int64_t wert);
    Anweisung& binde(int stelle, std::uint64_t wert) { return binde(stelle, static_cast<std::int64_t>(wert)); }
    Anweisung& binde(int stelle, double wert);
    Anweisung& binde(int stelle, const char* text);
    Anweisung& binde(int stelle, std::string_view text);
    Anweisung& binde(int stelle, const std::string& text) { return binde(stelle, std::string_view(text)); }
    Anweisung& binde(int stelle, const QString& text);
    Anweisung& binde(int stelle, const QByteArray& bytes);
    Anweisung& binde(int stelle, const QDateTime& zeit) { return binde(stelle, zeitText(zeit)); }
    template <class T>
    Anweisung& binde(int stelle, const std::optional<T>& wert) {
        return wert ? binde(stelle, *wert) : binde(stelle, nullptr);
    }

    // Binds the arguments to the parameters 1, 2, ... in order.
    template <class... A>
    Anweisung& mit(const A&... werte) {
        int stelle = 0;
        (binde(++stelle, werte), ...);
        return *this;
    }

    // One step: true when a row is there to read, false when done.
    bool schritt();
    // Runs the statement to its end.
    void ausfuehren();

    int spalten() const;
    // The index of a result column by name; a decoding error (a database
    // error) when the statement has no such column.
    int spalte(std::string_view name) const;
    std::optional<int> spalteFallsDa(std::string_view name) const;
    bool istNull(int spalte) const;
    std::int64_t ganzzahl(int spalte) const;
    double zahl(int spalte) const;
    QString text(int spalte) const;
    QByteArray bytes(int spalte) const;

    // Reading by column name under the library's rules: a required value that
    // is missing or NULL fails the read; an optional one reads as none.
    QString textFeld(std::string_view name) const;
    std::optional<QString> optText(std::string_view name) const;
    std::int64_t ganzzahlFeld(std::string_view name) const;
    std::optional<std::int64_t> optGanzzahl(std::string_view name) const;
    bool flagFeld(std::string_view name) const;
    QDateTime zeitFeld(std::string_view name) const;
    std::optional<QDateTime> optZeit(std::string_view name) const;

  private:
    friend class Verbindung;
    Anweisung(Verbindung* verbindung, sqlite3_stmt* stmt, bool* belegt);
    [[noreturn]] void nichtLesbar(std::string_view name, const char* warum) const;
    int erforderlich(std::string_view name) const;

    Verbindung* verbindung_;
    sqlite3_stmt* stmt_;
    bool* belegt_;  // the cache's in-use mark; none for a statement of its own
};

class Verbindung {
  public:
    enum class Art {
        schreibend,      // read and write, created when missing
        lesend,          // read only
        unveraenderlich, // read only, the file taken as immutable: no locks, no side files
    };
    using Uhr = std::function<void(const QString&, double)>;

    // Opens `pfad` (":memory:" for a database in memory). The clock, when
    // given, hears of every statement with its running time in seconds.
    Verbindung(const QString& pfad, Art art, std::shared_ptr<const Uhr> uhr = nullptr);
    ~Verbindung();
    Verbindung(const Verbindung&) = delete;
    Verbindung& operator=(const Verbindung&) = delete;

    // A statement, kept prepared for the next call with the same text.
    Anweisung anweisung(std::string_view sql);
    // A statement that is prepared for this call only.
    Anweisung einmalig(std::string_view sql);

    template <class... A>
    void fuehreAus(std::string_view sql, const A&... werte) {
        anweisung(sql).mit(werte...).ausfuehren();
    }
    // Runs a script of several statements without parameters.
    void skript(const QByteArray& sql);

    // Inserts `zeilen` rows of `spalten` values each with `kopf` ("INSERT
    // INTO t (a, b)"), in order; `binde(a, stelle, zeile)` binds row `zeile`
    // from parameter `stelle` on. Rows go in blocks of many rows per
    // statement, which spares a long insert most of its per-statement work
    // (above all copying every page it touches into the statement journal);
    // the block statements are kept, so they are compiled once. A failing
    // row fails its block's statement as a whole, as any INSERT does.
    void fuegeZeilenEin(std::string_view kopf, int spalten, std::size_t zeilen,
                        const std::function<void(Anweisung&, int, std::size_t)>& binde);

    // The first column of the first row, or none when there is no row.
    template <class... A>
    std::optional<std::int64_t> ganzzahl(std::string_view sql, const A&... werte) {
        auto a = anweisung(sql);
        a.mit(werte...);
        if (!a.schritt() || a.istNull(0)) return std::nullopt;
        return a.ganzzahl(0);
    }

    // Watching: from now on the connection notes every committed change to
    // a row of one of `tabellen` (triggers and cascades included).
    void beobachte(std::vector<std::string> tabellen);
    // True when a commit since the last call changed a watched table; the
    // note is cleared. A change that a statement or savepoint took back
    // inside a committed transaction still counts.
    bool nimmBeobachtetes();

    // The write-ahead log: from now on a commit on this connection no longer
    // folds the log back into the file itself (SQLite's automatic
    // checkpoint, which runs inside the commit); it only notes how many
    // pages the log holds.
    void faltetNichtSelbst();
    // Pages in the log after this connection's last commit since the last
    // call (0 when it made none); the note is cleared.
    int nimmLogSeiten() { return std::exchange(logSeiten_, 0); }
    // Copies what it can of the log into the file without waiting for
    // readers or writers (a passive checkpoint); false when that failed.
    bool falteLogZurueck();

    bool inTransaktion() const;
    // The rows the last finished INSERT, UPDATE or DELETE on this connection
    // changed (not counting what its triggers changed).
    int geaenderteZeilen() const;
    [[noreturn]] void wirf(int rc) const;

  private:
    static void stelleSqliteEin();

    sqlite3* db_ = nullptr;
    std::shared_ptr<const Uhr> uhr_;
    struct Vorrat {
        sqlite3_stmt* stmt;
        bool belegt;
    };
    std::unordered_map<std::string, Vorrat> vorrat_;

    // Watching: the tables, a change in the open transaction, a committed one.
    struct Beobachtung {
        std::vector<std::string> tabellen;
        bool offen = false;
        bool gemeldet = false;
    };
    std::unique_ptr<Beobachtung> beobachtung_;
    int logSeiten_ = 0;
    static int beimLog(void* kontext, sqlite3*, const char*, int seiten);
    static void beiZeile(void* kontext, int, const char*, const char* tabelle, long long);
    static int beimCommit(void* kontext);
    static void beimRollback(void* kontext);
};

// Runs `body` in one transaction on `v`: committed when it returns, rolled
// back when it fails (the failure passes on).
template <class F>
auto inTransaktion(Verbindung& v, bool schreibend, F&& body) -> decltype(body()) {
    v.fuehreAus(schreibend ? "BEGIN IMMEDIATE" : "BEGIN DEFERRED");
    try {
        if constexpr (std::is_void_v<decltype(body())>) {
            body();
            v.fuehreAus("COMMIT");
        } else {
            auto ergebnis = body();
            v.fuehreAus("COMMIT");
            return ergebnis;
        }
    } catch (...) {
        if (v.inTransaktion()) {
            try {
                v.einmalig("ROLLBACK").ausfuehren();
            } catch (...) {
            }
        }
        throw;
    }
}

}  // namespace LesewerftKern
