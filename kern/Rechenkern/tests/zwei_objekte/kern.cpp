// The kernel side of the two-object probe interface.
#include <mutex>
#include <stdexcept>

#include "kern_typen.hpp"

namespace rechenkern {

std::int32_t doppelt(std::int32_t zahl) { return zahl * 2; }

std::string panik(const std::string& text) { throw std::runtime_error(text); }

namespace {

class EchterZaehler : public Zaehler {
  public:
    explicit EchterZaehler(std::int64_t start) : wert_(start) {}
    std::int64_t erhoehe(std::int64_t um) override {
        std::lock_guard<std::mutex> sperre(mutex_);
        wert_ += um;
        ++schritte_;
        return wert_;
    }
    Stand stand() override {
        std::lock_guard<std::mutex> sperre(mutex_);
        return Stand{wert_, schritte_};
    }

  private:
    std::mutex mutex_;
    std::int64_t wert_;
    std::uint32_t schritte_ = 0;
};

class EchterNotizblock : public Notizblock {
  public:
    void schreibe(const std::string& zeile) override {
        std::lock_guard<std::mutex> sperre(mutex_);
        zeilen_.push_back(zeile);
    }
    std::vector<std::string> zeilen() override {
        std::lock_guard<std::mutex> sperre(mutex_);
        return zeilen_;
    }

  private:
    std::mutex mutex_;
    std::vector<std::string> zeilen_;
};

}  // namespace

std::unique_ptr<Zaehler> Zaehler::neu(std::int64_t start) {
    if (start < 0) throw Probefehler(Probefehler::Negativ{start});
    return std::make_unique<EchterZaehler>(start);
}

std::unique_ptr<Notizblock> Notizblock::leer() { return std::make_unique<EchterNotizblock>(); }

}  // namespace rechenkern
