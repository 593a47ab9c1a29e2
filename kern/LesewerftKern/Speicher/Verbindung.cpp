#include "LesewerftKern/Speicher/Verbindung.hpp"

#include "LesewerftKern/Grund/Fehler.hpp"

#include <QUrl>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <sqlite3.h>

namespace LesewerftKern {

namespace {

// How long a statement waits for a lock that another process holds.
constexpr int kWartezeitMs = 5000;

int beiJederAnweisung(unsigned art, void* kontext, void* p, void* x) {
    if (art == SQLITE_TRACE_PROFILE) {
        auto* uhr = static_cast<const Verbindung::Uhr*>(kontext);
        auto* stmt = static_cast<sqlite3_stmt*>(p);
        const auto nanos = *static_cast<sqlite3_int64*>(x);
        (*uhr)(QString::fromUtf8(sqlite3_sql(stmt)), static_cast<double>(nanos) / 1e9);
    }
    return 0;
}

}  // namespace

// ---------------------------------------------------------------- Anweisung

Anweisung::Anweisung(Verbindung* verbindung, sqlite3_stmt* stmt, bool* belegt)
    : verbindung_(verbindung), stmt_(stmt), belegt_(belegt) {}

Anweisung::Anweisung(Anweisung&& andere) noexcept
    : verbindung_(andere.verbindung_), stmt_(andere.stmt_), belegt_(andere.belegt_) {
    andere.stmt_ = nullptr;
}

Anweisung::~Anweisung() {
    if (!stmt_) return;
    if (belegt_) {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        *belegt_ = false;
    } else {
        sqlite3_finalize(stmt_);
    }
}

Anweisung& Anweisung::binde(int stelle, std::nullptr_t) {
    if (int rc = sqlite3_bind_null(stmt_, stelle); rc != SQLITE_OK) verbindung_->wirf(rc);
    return *this;
}

Anweisung& Anweisung::binde(int stelle, std::int64_t wert) {
    if (int rc = sqlite3_bind_int64(stmt_, stelle, wert); rc != SQLITE_OK) verbindung_->wirf(rc);
    return *this;
}

Anweisung& Anweisung::binde(int stelle, double wert) {
    if (int rc = sqlite3_bind_double(stmt_, stelle, wert); rc != SQLITE_OK) verbindung_->wirf(rc);
    return *this;
}

Anweisung& Anweisung::binde(int stelle, const char* text) { return binde(stelle, std::string_view(text)); }

Anweisung& Anweisung::binde(int stelle, std::string_view text) {
    if (int rc = sqlite3_bind_text64(stmt_, stelle, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        rc != SQLITE_OK)
        verbindung_->wirf(rc);
    return *this;
}

Anweisung& Anweisung::binde(int stelle, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return binde(stelle, std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

Anweisung& Anweisung::binde(int stelle, const QByteArray& bytes) {
    if (int rc = sqlite3_bind_blob64(stmt_, stelle, bytes.constData(), static_cast<sqlite3_uint64>(bytes.size()),
                                     SQLITE_TRANSIENT);
        rc != SQLITE_OK)
        verbindung_->wirf(rc);
    return *this;
}

bool Anweisung::schritt() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    verbindung_->wirf(rc);
}

void Anweisung::ausfuehren() {
    while (schritt()) {
    }
}

int Anweisung::spalten() const { return sqlite3_column_count(stmt_); }

std::optional<int> Anweisung::spalteFallsDa(std::string_view name) const {
    const int n = sqlite3_column_count(stmt_);
    for (int i = 0; i < n; ++i) {
        const char* s = sqlite3_column_name(stmt_, i);
        if (s && name == s) return i;
    }
    return std::nullopt;
}

void Anweisung::nichtLesbar(std::string_view name, const char* warum) const {
    throw Datenbankfehler(SQLITE_MISMATCH,
                          std::string("row cannot be read: column ") + std::string(name) + " " + warum);
}

int Anweisung::spalte(std::string_view name) const {
    if (auto i = spalteFallsDa(name)) return *i;
    nichtLesbar(name, "is missing");
}

int Anweisung::erforderlich(std::string_view name) const {
    const int i = spalte(name);
    if (istNull(i)) nichtLesbar(name, "is NULL");
    return i;
}

bool Anweisung::istNull(int spalte) const { return sqlite3_column_type(stmt_, spalte) == SQLITE_NULL; }
std::int64_t Anweisung::ganzzahl(int spalte) const { return sqlite3_column_int64(stmt_, spalte); }
double Anweisung::zahl(int spalte) const { return sqlite3_column_double(stmt_, spalte); }

QString Anweisung::text(int spalte) const {
    const auto* z = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, spalte));
    return QString::fromUtf8(z, sqlite3_column_bytes(stmt_, spalte));
}

QByteArray Anweisung::bytes(int spalte) const {
    const auto* b = static_cast<const char*>(sqlite3_column_blob(stmt_, spalte));
    return QByteArray(b, sqlite3_column_bytes(stmt_, spalte));
}

QString Anweisung::textFeld(std::string_view name) const {
    const int i = erforderlich(name);
    if (sqlite3_column_type(stmt_, i) != SQLITE_TEXT) nichtLesbar(name, "is not text");
    return text(i);
}

std::optional<QString> Anweisung::optText(std::string_view name) const {
    auto i = spalteFallsDa(name);
    if (!i || istNull(*i)) return std::nullopt;
    if (sqlite3_column_type(stmt_, *i) != SQLITE_TEXT) nichtLesbar(name, "is not text");
    return text(*i);
}

std::int64_t Anweisung::ganzzahlFeld(std::string_view name) const {
    const int i = erforderlich(name);
    if (sqlite3_column_type(stmt_, i) != SQLITE_INTEGER) nichtLesbar(name, "is not a whole number");
    return ganzzahl(i);
}

std::optional<std::int64_t> Anweisung::optGanzzahl(std::string_view name) const {
    auto i = spalteFallsDa(name);
    if (!i || istNull(*i)) return std::nullopt;
    if (sqlite3_column_type(stmt_, *i) != SQLITE_INTEGER) nichtLesbar(name, "is not a whole number");
    return ganzzahl(*i);
}

bool Anweisung::flagFeld(std::string_view name) const { return ganzzahlFeld(name) != 0; }

QDateTime Anweisung::zeitFeld(std::string_view name) const {
    auto zeit = zeitAusText(textFeld(name));
    if (!zeit) nichtLesbar(name, "is not a stored time");
    return *zeit;
}

std::optional<QDateTime> Anweisung::optZeit(std::string_view name) const {
    auto roh = optText(name);
    if (!roh) return std::nullopt;
    auto zeit = zeitAusText(*roh);
    if (!zeit) nichtLesbar(name, "is not a stored time");
    return zeit;
}

// ---------------------------------------------------------------- Verbindung

Verbindung::Verbindung(const QString& pfad, Art art, std::shared_ptr<const Uhr> uhr) : uhr_(std::move(uhr)) {
    stelleSqliteEin();
    int flags = SQLITE_OPEN_NOMUTEX;
    QByteArray name = pfad.toUtf8();
    switch (art) {
    case Art::schreibend:
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        break;
    case Art::lesend:
        flags |= SQLITE_OPEN_READONLY;
        break;
    case Art::unveraenderlich:
        flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
        name = QUrl::fromLocalFile(pfad).toEncoded() + "?immutable=1";
        break;
    }
    const int rc = sqlite3_open_v2(name.constData(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        const int code = db_ ? sqlite3_extended_errcode(db_) : rc;
        std::optional<std::string> nachricht;
        if (db_) nachricht = sqlite3_errmsg(db_);
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw Datenbankfehler(code, nachricht);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kWartezeitMs);
    if (uhr_ && *uhr_)
        sqlite3_trace_v2(db_, SQLITE_TRACE_PROFILE, beiJederAnweisung, const_cast<Uhr*>(uhr_.get()));
}

// SQLite keeps a count of its memory under one lock for the whole process,
// taken on every allocation of every connection; nothing here reads that
// count. It can only be switched off before SQLite starts, so the first
// connection does it; when something else started SQLite first, the count
// simply stays on.
void Verbindung::stelleSqliteEin() {
    static const bool eingestellt = [] { return sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK; }();
    (void)eingestellt;
}

Verbindung::~Verbindung() {
    for (auto& [sql, eintrag] : vorrat_) sqlite3_finalize(eintrag.stmt);
    sqlite3_close_v2(db_);
}

int Verbindung::geaenderteZeilen() const { return sqlite3_changes(db_); }

void Verbindung::wirf(int rc) const {
    int code = sqlite3_extended_errcode(db_);
    if ((code & 0xff) != (rc & 0xff)) code = rc;
    std::string nachricht = sqlite3_errmsg(db_);
    // The supervision lock's trigger aborts with its word; that is the only
    // way SQLite lets a trigger say why, and this is the one place it is read.
    if (nachricht == ProjektBetreut::kNachricht) throw ProjektBetreut(code);
    throw Datenbankfehler(code, std::move(nachricht));
}

Anweisung Verbindung::anweisung(std::string_view sql) {
    auto it = vorrat_.find(std::string(sql));
    if (it != vorrat_.end()) {
        // A statement still in use (a nested use of the same text) gets a
        // fresh one beside it.
        if (it->second.belegt) return einmalig(sql);
        it->second.belegt = true;
        return Anweisung(this, it->second.stmt, &it->second.belegt);
    }
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                      &stmt, nullptr);
    if (rc != SQLITE_OK) wirf(rc);
    auto& eintrag = vorrat_.emplace(std::string(sql), Vorrat{stmt, true}).first->second;
    return Anweisung(this, stmt, &eintrag.belegt);
}

Anweisung Verbindung::einmalig(std::string_view sql) {
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) wirf(rc);
    return Anweisung(this, stmt, nullptr);
}

void Verbindung::skript(const QByteArray& sql) {
    char* nachricht = nullptr;
    const int rc = sqlite3_exec(db_, sql.constData(), nullptr, nullptr, &nachricht);
    if (rc != SQLITE_OK) {
        std::string text = nachricht ? nachricht : "";
        sqlite3_free(nachricht);
        int code = sqlite3_extended_errcode(db_);
        if ((code & 0xff) != (rc & 0xff)) code = rc;
        throw Datenbankfehler(code, text);
    }
}

void Verbindung::fuegeZeilenEin(std::string_view kopf, int spalten, std::size_t zeilen,
                                const std::function<void(Anweisung&, int, std::size_t)>& binde) {
    if (spalten <= 0) throw std::invalid_argument("fuegeZeilenEin: a row needs at least one value");
    // As many rows as fit SQLite's parameters, but not so many that the one
    // compilation of the statement costs much: a few hundred rows already
    // share most of the pages they touch.
    const auto parameter = static_cast<std::size_t>(sqlite3_limit(db_, SQLITE_LIMIT_VARIABLE_NUMBER, -1));
    const std::size_t block = std::clamp<std::size_t>(parameter / static_cast<std::size_t>(spalten), 1, 256);
    std::string zeile = "(?";
    for (int i = 1; i < spalten; ++i) zeile += ", ?";
    zeile += ')';
    const auto text = [&](std::size_t n) {
        std::string sql(kopf);
        sql += " VALUES ";
        for (std::size_t i = 0; i < n; ++i) (sql += i ? ", " : "") += zeile;
        return sql;
    };
    std::size_t erste = 0;
    if (zeilen >= block) {
        const std::string voll = text(block);
        for (; zeilen - erste >= block; erste += block) {
            Anweisung a = anweisung(voll);
            for (std::size_t i = 0; i < block; ++i) binde(a, static_cast<int>(i) * spalten + 1, erste + i);
            a.ausfuehren();
        }
    }
    // The rest row by row, with the one-row statement every insert keeps.
    const std::string einzeln = text(1);
    for (; erste < zeilen; ++erste) {
        Anweisung a = anweisung(einzeln);
        binde(a, 1, erste);
        a.ausfuehren();
    }
}

void Verbindung::beobachte(std::vector<std::string> tabellen) {
    if (!beobachtung_) beobachtung_ = std::make_unique<Beobachtung>();
    beobachtung_->tabellen = std::move(tabellen);
    sqlite3_update_hook(db_, &Verbindung::beiZeile, beobachtung_.get());
    sqlite3_commit_hook(db_, &Verbindung::beimCommit, beobachtung_.get());
    sqlite3_rollback_hook(db_, &Verbindung::beimRollback, beobachtung_.get());
}

bool Verbindung::nimmBeobachtetes() {
    if (!beobachtung_) return false;
    return std::exchange(beobachtung_->gemeldet, false);
}

void Verbindung::beiZeile(void* kontext, int, const char*, const char* tabelle, long long) {
    auto* b = static_cast<Beobachtung*>(kontext);
    if (b->offen) return;
    for (const std::string& t : b->tabellen)
        if (t == tabelle) {
            b->offen = true;
            return;
        }
}

int Verbindung::beimCommit(void* kontext) {
    auto* b = static_cast<Beobachtung*>(kontext);
    b->gemeldet = b->gemeldet || b->offen;
    b->offen = false;
    return 0;
}

void Verbindung::beimRollback(void* kontext) { static_cast<Beobachtung*>(kontext)->offen = false; }

void Verbindung::faltetNichtSelbst() { sqlite3_wal_hook(db_, &Verbindung::beimLog, this); }

int Verbindung::beimLog(void* kontext, sqlite3*, const char*, int seiten) {
    static_cast<Verbindung*>(kontext)->logSeiten_ = seiten;
    return SQLITE_OK;
}

bool Verbindung::falteLogZurueck() {
    return sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) == SQLITE_OK;
}

bool Verbindung::inTransaktion() const { return sqlite3_get_autocommit(db_) == 0; }

}  // namespace LesewerftKern
