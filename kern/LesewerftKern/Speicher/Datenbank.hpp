// The library's connections: on a file, one writer connection for the life of
// the library and a few read-only readers (write-ahead logging); in memory,
// one connection that every access takes in turn.
#pragma once

#include "LesewerftKern/Speicher/Verbindung.hpp"

#include <condition_variable>
#include <memory>
#include <mutex>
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
        Verbindung* verbindung_;
        std::unique_lock<std::mutex> sperre_;
        bool leser_;
    };

    // The writer; waits while another thread holds it.
    Zugang schreiber();
    // A reader that sees committed states only (in memory: the one connection).
    Zugang leser();
    bool imSpeicher() const { return imSpeicher_; }

  private:
    void gibZurueck(Verbindung* leser);

    bool imSpeicher_;
    QString pfad_;
    std::shared_ptr<const Verbindung::Uhr> uhr_;
    std::mutex schreibsperre_;
    std::unique_ptr<Verbindung> schreiber_;

    std::mutex lesesperre_;
    std::condition_variable frei_;
    std::vector<std::unique_ptr<Verbindung>> leser_;
    std::vector<Verbindung*> bereit_;
};

}  // namespace LesewerftKern
