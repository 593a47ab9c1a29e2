// The request pacer: every request to one outside service goes through that
// service's pacer, which runs them strictly one after another in the order in
// which they were handed in, and keeps its spacing between the end of one
// request and the start of the next. Services such as PubMed allow only a few
// requests per second; the pacer is how the whole application keeps to that,
// whichever screen or task sends.
//
// `abruf` blocks the calling (worker) thread until the caller's turn has come
// and its own request has run; the caller does not wait for the spacing that
// follows its request. Nothing cancels a request once it is handed in.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <type_traits>

namespace LesewerftKern {

// How the pacer learns the time and makes its pauses. The real clock is the
// monotonic one; tests pass a virtual clock whose pauses only move its time.
class Uhr {
  public:
    using Dauer = std::chrono::nanoseconds;
    virtual ~Uhr() = default;
    // A point in time as the distance from the clock's own origin.
    virtual Dauer jetzt() = 0;
    // Pauses for `dauer`; never cut short.
    virtual void warte(Dauer dauer) = 0;
    // The monotonic clock of the process, sleeping for real.
    static std::shared_ptr<Uhr> echt();
};

class Takt {
  public:
    using Dauer = Uhr::Dauer;

    explicit Takt(Dauer abstand, std::shared_ptr<Uhr> uhr = Uhr::echt());
    Takt(const Takt&) = delete;
    Takt& operator=(const Takt&) = delete;

    // Replaces the spacing; it holds for requests handed in afterwards, so
    // the pause after a request already queued stays as it was.
    void stelle(Dauer abstand);
    Dauer abstand() const;
    // Requests handed in and not yet finished (the running one included).
    std::uint64_t offen() const;
    // Requests handed in since the pacer was made.
    std::uint64_t uebergeben() const;

    // Runs `operation` in its turn and gives back its result, or lets its
    // exception through unchanged. A failed request is followed by the
    // spacing just the same. `mindestens` is a spacing this one request
    // keeps before and after itself even when the pacer's is shorter: a
    // request without an access key keeps the keyless pace of its service
    // while keyed requests share the queue at the faster one.
    template <class F>
    std::invoke_result_t<F&> abruf(F&& operation, Dauer mindestens = Dauer::zero()) {
        const Platz platz = stelleAn(mindestens);
        warteAufZug(platz);
        Ende ende{this, platz};
        return operation();
    }

  private:
    struct Platz {
        std::uint64_t nummer;
        Dauer abstand;
        Dauer mindestens;
    };
    struct Ende {
        Takt* takt;
        Platz platz;
        ~Ende() { takt->fertig(platz); }
    };
    Platz stelleAn(Dauer mindestens);
    void warteAufZug(const Platz& platz);
    void fertig(const Platz& platz);

    std::shared_ptr<Uhr> uhr_;
    mutable std::mutex schloss_;
    std::condition_variable zug_;
    Dauer abstand_;
    std::uint64_t naechste_ = 0;
    std::uint64_t dran_ = 0;
    // The end of the previous request and the spacing in force when it was
    // handed in; none before the first.
    bool frei_ = true;
    Dauer ende_{0};
    Dauer nachAbstand_{0};
};

}  // namespace LesewerftKern
