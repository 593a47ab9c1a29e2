#include "LesewerftKern/Speicher/Datenbank.hpp"

#include "LesewerftKern/Grund/Fehler.hpp"

#include <sqlite3.h>

namespace LesewerftKern {

namespace {
constexpr std::size_t kLeserHoechstens = 4;
}

Datenbank::Datenbank(const QString& pfad, std::shared_ptr<const Verbindung::Uhr> uhr)
    : imSpeicher_(false), pfad_(pfad), uhr_(std::move(uhr)) {
    schreiber_ = std::make_unique<Verbindung>(pfad, Verbindung::Art::schreibend, uhr_);
    auto modus = schreiber_->anweisung("PRAGMA journal_mode = WAL");
    if (!modus.schritt() || modus.text(0) != QStringLiteral("wal"))
        throw Datenbankfehler(SQLITE_CANTOPEN, std::string("write-ahead logging could not be switched on"));
    schreiber_->fuehreAus("PRAGMA foreign_keys = ON");
}

Datenbank::Datenbank(std::shared_ptr<const Verbindung::Uhr> uhr) : imSpeicher_(true), uhr_(std::move(uhr)) {
    schreiber_ = std::make_unique<Verbindung>(QStringLiteral(":memory:"), Verbindung::Art::schreibend, uhr_);
    schreiber_->fuehreAus("PRAGMA foreign_keys = ON");
}

Datenbank::~Datenbank() {
    // Readers go first, so that the writer, closing last, folds the log back
    // into the file and removes it.
    leser_.clear();
    schreiber_.reset();
}

Datenbank::Zugang::Zugang(Datenbank* db, Verbindung* v, std::unique_lock<std::mutex> sperre, bool leser)
    : db_(db), verbindung_(v), sperre_(std::move(sperre)), leser_(leser) {}

Datenbank::Zugang::Zugang(Zugang&& anderer) noexcept
    : db_(anderer.db_), verbindung_(anderer.verbindung_), sperre_(std::move(anderer.sperre_)), leser_(anderer.leser_) {
    anderer.verbindung_ = nullptr;
}

Datenbank::Zugang::~Zugang() {
    if (verbindung_ && leser_) db_->gibZurueck(verbindung_);
}

Datenbank::Zugang Datenbank::schreiber() {
    return Zugang(this, schreiber_.get(), std::unique_lock(schreibsperre_), false);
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
