#include "LesewerftKern/Speicher/Datenbank.hpp"

#include "LesewerftKern/Grund/Fehler.hpp"

#include <sqlite3.h>

namespace LesewerftKern {

namespace {
constexpr std::size_t kLeserHoechstens = 4;

// Page caches, as the most they may grow to (KiB, negative for SQLite). A
// transaction that writes tens of thousands of rows into tables with several
// indexes (a take-over of hits) would, with SQLite's default of 2 MB, spill
// its dirty pages into the log long before it commits and read back the
// index pages it inserts into at random keys; the writer keeps them in
// memory instead. Readers that judge against the whole library get a
// smaller cache of their own. Temporary b-trees (sorting, DISTINCT) stay in
// memory. Pages outside the cache are read through a mapping of the file
// rather than one system call per page.
constexpr const char* kSchreiberCache = "PRAGMA cache_size = -131072";
constexpr const char* kLeserCache = "PRAGMA cache_size = -32768";
constexpr const char* kAbbildung = "PRAGMA mmap_size = 268435456";

// As many log pages as SQLite's own automatic checkpoint lets the log grow to.
constexpr int kLogSeitenHoechstens = 1000;

void stimmeEin(Verbindung& v, const char* cache) {
    v.fuehreAus(cache);
    v.fuehreAus("PRAGMA temp_store = MEMORY");
    v.anweisung(kAbbildung).ausfuehren();
}
}

Datenbank::Datenbank(const QString& pfad, std::shared_ptr<const Verbindung::Uhr> uhr)
    : imSpeicher_(false), pfad_(pfad), uhr_(std::move(uhr)) {
    schreiber_ = std::make_unique<Verbindung>(pfad, Verbindung::Art::schreibend, uhr_);
    auto modus = schreiber_->anweisung("PRAGMA journal_mode = WAL");
    if (!modus.schritt() || modus.text(0) != QStringLiteral("wal"))
        throw Datenbankfehler(SQLITE_CANTOPEN, std::string("write-ahead logging could not be switched on"));
    schreiber_->fuehreAus("PRAGMA foreign_keys = ON");
    stimmeEin(*schreiber_, kSchreiberCache);
    schreiber_->faltetNichtSelbst();
}

Datenbank::Datenbank(std::shared_ptr<const Verbindung::Uhr> uhr) : imSpeicher_(true), uhr_(std::move(uhr)) {
    schreiber_ = std::make_unique<Verbindung>(QStringLiteral(":memory:"), Verbindung::Art::schreibend, uhr_);
    schreiber_->fuehreAus("PRAGMA foreign_keys = ON");
}

Datenbank::~Datenbank() {
    // Readers go first, so that the writer, closing last, folds the log back
    // into the file and removes it.
    falter_.reset();
    leser_.clear();
    schreiber_.reset();
}

Datenbank::Zugang::Zugang(Datenbank* db, Verbindung* v, std::unique_lock<std::mutex> sperre, bool leser)
    : db_(db), verbindung_(v), sperre_(std::move(sperre)), leser_(leser) {}

Datenbank::Zugang::Zugang(Zugang&& anderer) noexcept
    : db_(anderer.db_), seit_(anderer.seit_), verbindung_(anderer.verbindung_), sperre_(std::move(anderer.sperre_)), leser_(anderer.leser_) {
    anderer.verbindung_ = nullptr;
}

Datenbank::Zugang::~Zugang() {
    if (!verbindung_) return;
    if (leser_) {
        db_->gibZurueck(verbindung_);
    } else if (sperre_.owns_lock()) {
        const bool falten = db_->gibSchreiberZurueck(seit_);
        sperre_.unlock();
        if (falten) db_->falteLog();
    }
}

Datenbank::Zugang Datenbank::schreiber() {
    std::unique_lock sperre(schreibsperre_);
    nimmSchreiber();
    return Zugang(this, schreiber_.get(), std::move(sperre), false);
}

void Datenbank::beobachte(std::vector<std::string> tabellen) {
    std::lock_guard sperre(schreibsperre_);
    schreiber_->beobachte(std::move(tabellen));
    beobachtet_ = true;
    if (!imSpeicher_) fremdStand_ = schreiber_->ganzzahl("PRAGMA data_version").value_or(0);
}

// Another process's commit is seen by the writer's data_version, which
// changes only through other connections; ours are read-only readers.
void Datenbank::nimmSchreiber() {
    if (!beobachtet_ || imSpeicher_) return;
    const std::int64_t jetzt = schreiber_->ganzzahl("PRAGMA data_version").value_or(0);
    if (fremdStand_ >= 0 && jetzt != fremdStand_) ++stand_;
    fremdStand_ = jetzt;
}

bool Datenbank::gibSchreiberZurueck(std::chrono::steady_clock::time_point seit) {
    if (schreiber_->nimmBeobachtetes()) ++stand_;
    if (halteuhr_) halteuhr_(std::chrono::duration<double>(std::chrono::steady_clock::now() - seit).count());
    return !imSpeicher_ && schreiber_->nimmLogSeiten() >= kLogSeitenHoechstens;
}

// On the thread that gave the writer back, once it is free again. A fold
// already under way on another thread is enough; one that fails (the file
// busy, the disk full) leaves the log as it is, to be folded after a later
// commit or when the library closes.
void Datenbank::falteLog() {
    std::unique_lock sperre(faltsperre_, std::try_to_lock);
    if (!sperre.owns_lock()) return;
    try {
        if (!falter_) {
            auto neu = std::make_unique<Verbindung>(pfad_, Verbindung::Art::schreibend, uhr_);
            // A connection learns that the file is in WAL mode from its first
            // read; before that a checkpoint on it does nothing.
            neu->anweisung("PRAGMA journal_mode").schritt();
            falter_ = std::move(neu);
        }
        falter_->falteLogZurueck();
    } catch (...) {
    }
}

Datenbank::Zugang Datenbank::leser() {
    if (imSpeicher_) return schreiber();
    std::unique_lock sperre(lesesperre_);
    frei_.wait(sperre, [&] { return !bereit_.empty() || leser_.size() < kLeserHoechstens; });
    if (bereit_.empty()) {
        // The slot is reserved before the connection opens, so that a failed
        // open leaves the count as it was.
        leser_.push_back(nullptr);
        try {
            sperre.unlock();
            auto neu = std::make_unique<Verbindung>(pfad_, Verbindung::Art::lesend, uhr_);
            stimmeEin(*neu, kLeserCache);
            sperre.lock();
            auto* roh = neu.get();
            for (auto& platz : leser_) {
                if (!platz) {
                    platz = std::move(neu);
                    break;
                }
            }
            return Zugang(this, roh, {}, true);
        } catch (...) {
            if (!sperre.owns_lock()) sperre.lock();
            for (auto it = leser_.begin(); it != leser_.end(); ++it) {
                if (!*it) {
                    leser_.erase(it);
                    break;
                }
            }
            frei_.notify_one();
            throw;
        }
    }
    auto* v = bereit_.back();
    bereit_.pop_back();
    return Zugang(this, v, {}, true);
}

void Datenbank::gibZurueck(Verbindung* leser) {
    {
        std::lock_guard sperre(lesesperre_);
        bereit_.push_back(leser);
    }
    frei_.notify_one();
}

}  // namespace LesewerftKern
