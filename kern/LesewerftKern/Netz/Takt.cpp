#include "LesewerftKern/Netz/Takt.hpp"

#include <algorithm>
#include <thread>

namespace LesewerftKern {

namespace {

class Monotonuhr final : public Uhr {
  public:
    Dauer jetzt() override {
        return std::chrono::duration_cast<Dauer>(std::chrono::steady_clock::now().time_since_epoch());
    }
    void warte(Dauer dauer) override {
        // sleep_for on the steady clock; spurious early returns are made up.
        const auto bis = std::chrono::steady_clock::now() + dauer;
        while (std::chrono::steady_clock::now() < bis) std::this_thread::sleep_until(bis);
    }
};

}  // namespace

std::shared_ptr<Uhr> Uhr::echt() {
    static const std::shared_ptr<Uhr> uhr = std::make_shared<Monotonuhr>();
    return uhr;
}

Takt::Takt(Dauer abstand, std::shared_ptr<Uhr> uhr) : uhr_(std::move(uhr)), abstand_(abstand) {
    if (!uhr_) uhr_ = Uhr::echt();
}

void Takt::stelle(Dauer abstand) {
    std::lock_guard<std::mutex> g(schloss_);
    abstand_ = abstand;
}

Takt::Dauer Takt::abstand() const {
    std::lock_guard<std::mutex> g(schloss_);
    return abstand_;
}

std::uint64_t Takt::offen() const {
    std::lock_guard<std::mutex> g(schloss_);
    return naechste_ - dran_;
}

std::uint64_t Takt::uebergeben() const {
    std::lock_guard<std::mutex> g(schloss_);
    return naechste_;
}

Takt::Platz Takt::stelleAn(Dauer mindestens) {
    std::lock_guard<std::mutex> g(schloss_);
    return Platz{naechste_++, std::max(abstand_, mindestens), mindestens};
}

void Takt::warteAufZug(const Platz& platz) {
    Dauer freiAb{0};
    bool frei = false;
    {
        std::unique_lock<std::mutex> g(schloss_);
        zug_.wait(g, [&] { return dran_ == platz.nummer; });
        frei = frei_;
        freiAb = ende_ + std::max(nachAbstand_, platz.mindestens);
    }
    if (frei) return;
    const Dauer jetzt = uhr_->jetzt();
    if (freiAb > jetzt) uhr_->warte(freiAb - jetzt);
}

void Takt::fertig(const Platz& platz) {
    const Dauer ende = uhr_->jetzt();
    {
        std::lock_guard<std::mutex> g(schloss_);
        frei_ = false;
        ende_ = ende;
        nachAbstand_ = platz.abstand;
        ++dran_;
    }
    zug_.notify_all();
}

}  // namespace LesewerftKern
