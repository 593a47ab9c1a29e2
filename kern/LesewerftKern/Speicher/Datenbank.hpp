// The library's connections: on a file, one writer connection for the life of
// the library and a few read-only readers (write-ahead logging); in memory,
// one connection that every access takes in turn.
#pragma once

#include "LesewerftKern/Speicher/Verbindung.hpp"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace LesewerftKern {

class Datenbank {
  public:
    // On the file `pfad`, created when missing and switched to WAL.
    Datenbank(const QString& pfad, std::shared_ptr<const Verbindung::Uhr> uhr);
    // In memory.
    explicit Datenbank(std::shared_ptr<const Verbindung::Uhr> uhr);
    ~Datenbank();

    // Exclusive use of a connection until the object goes.
    class Zugang {
      public:
        Zugang(Zugang&&) noexcept;
        ~Zugang();
        Verbindung& verbindung() const { return *verbindung_; }

      private:
        friend class Datenbank;
        Zugang(Datenbank* db, Verbindung* v, std::unique_lock<std::mutex> sperre, bool leser);
        Datenbank* db_;
        std::chrono::steady_clock::time_point seit_ = std::chrono::steady_clock::now();
        Verbindung* verbindung_;
        std::unique_lock<std::mutex> sperre_;
        bool leser_;
    };

    // The writer; waits while another thread holds it.
    Zugang schreiber();
    // A reader that sees committed states only (in memory: the one connection).
    Zugang leser();
    bool imSpeicher() const { return imSpeicher_; }

    // Watches the tables `tabellen` on the writer (set once, at opening).
    void beobachte(std::vector<std::string> tabellen);
    // A count that grows with every commit that changed a watched table and
    // with every commit of another process. A count taken before a read
    // began that is still the same while the writer is held means that the
    // read saw the watched tables as they are now. The count grows when the
    // writer is given back, after the commit is visible, so it never runs
    // ahead of what a reader can see.
    std::uint64_t stand() const { return stand_.load(); }

    // Hears, on the giving thread, how long each use of the writer held it
    // (seconds). Set once, before the writer is first used.
    using Halteuhr = std::function<void(double)>;
    void setzeHalteuhr(Halteuhr uhr) { halteuhr_ = std::move(uhr); }

  private:
    void gibZurueck(Verbindung* leser);
    void nimmSchreiber();
    // True when the log has grown so far that it should be folded back.
    bool gibSchreiberZurueck(std::chrono::steady_clock::time_point seit);
    void falteLog();

    bool imSpeicher_;
    QString pfad_;
    std::shared_ptr<const Verbindung::Uhr> uhr_;
    std::mutex schreibsperre_;
    std::unique_ptr<Verbindung> schreiber_;
    std::atomic<std::uint64_t> stand_{0};
    bool beobachtet_ = false;
    std::int64_t fremdStand_ = -1;  // the writer's data_version last seen
    Halteuhr halteuhr_;
    // Folds the log back into the file beside the writer, so that a commit
    // that grew the log does not hold the writer while it is copied.
    std::mutex faltsperre_;
    std::unique_ptr<Verbindung> falter_;

    std::mutex lesesperre_;
    std::condition_variable frei_;
    std::vector<std::unique_ptr<Verbindung>> leser_;
    std::vector<Verbindung*> bereit_;
};

}  // namespace LesewerftKern
