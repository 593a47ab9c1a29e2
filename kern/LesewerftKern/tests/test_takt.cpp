// The pacer on a virtual clock: pauses only move the clock, requests "take"
// time by moving it themselves, so start times are exact.
#include "LesewerftKern/Netz/Takt.hpp"

#include "LesewerftKern/Grund/Fehler.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

using namespace LesewerftKern;
using namespace std::chrono_literals;

namespace {

class Testuhr final : public Uhr {
  public:
    Dauer jetzt() override { return Dauer(zeit_.load()); }
    void warte(Dauer d) override {
        zeit_ += d.count();
        ++pausen_;
        std::lock_guard<std::mutex> sperre(wartende_mutex_);
        wartende_.push_back(std::this_thread::get_id());
    }
    void ruecke(Dauer d) { zeit_ += d.count(); }
    int pausen() const { return pausen_; }
    // Whether that thread ever paused on this clock.
    bool wartete(std::thread::id faden) const {
        std::lock_guard<std::mutex> sperre(wartende_mutex_);
        return std::find(wartende_.begin(), wartende_.end(), faden) != wartende_.end();
    }

  private:
    mutable std::mutex wartende_mutex_;
    std::vector<std::thread::id> wartende_;
    std::atomic<Dauer::rep> zeit_{0};
    std::atomic<int> pausen_{0};
};

double sek(Uhr::Dauer d) { return std::chrono::duration<double>(d).count(); }

// One request: records its start and lasts `dauer`.
struct Anfrage {
    std::shared_ptr<Testuhr> uhr;
    Uhr::Dauer dauer;
    std::vector<double>* starts;
    int operator()() const {
        starts->push_back(sek(uhr->jetzt()));
        uhr->ruecke(dauer);
        return static_cast<int>(starts->size());
    }
};

// Waits until `anzahl` requests have been handed in to the pacer.
void warteBis(const Takt& takt, std::uint64_t anzahl) {
    while (takt.uebergeben() < anzahl) std::this_thread::sleep_for(1ms);
}

}  // namespace

TEST(Takt, HaeltDenAbstandVomEndeDesVorigenUndLaesstDenAufruferNichtWarten) {
    struct Fall {
        const char* name;
        Uhr::Dauer abstand;
        std::vector<Uhr::Dauer> dauern;
        std::vector<double> erwarteteStarts;
    };
    const std::vector<Fall> faelle = {
        {"drei nacheinander", 350ms, {1s, 0ms, 200ms}, {0.0, 1.35, 1.70}},
        {"Abstand null: nur nacheinander", 0ms, {1s, 1s}, {0.0, 1.0}},
        {"erste Anfrage sofort", 350ms, {0ms}, {0.0}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        auto uhr = std::make_shared<Testuhr>();
        Takt takt(f.abstand, uhr);
        std::vector<double> starts;
        for (auto d : f.dauern) takt.abruf(Anfrage{uhr, d, &starts});
        ASSERT_EQ(starts.size(), f.erwarteteStarts.size());
        for (std::size_t i = 0; i < starts.size(); ++i) EXPECT_NEAR(starts[i], f.erwarteteStarts[i], 1e-9) << i;
    }
}

TEST(Takt, ZweiGleichzeitig_DerZweiteStartetNachEndePlusAbstand_DerErsteHatSeinErgebnisSofort) {
    auto uhr = std::make_shared<Testuhr>();
    Takt takt(350ms, uhr);
    std::vector<double> starts;
    double ersterFertig = -1;
    std::thread::id ersterFaden;
    std::thread erster([&] {
        ersterFaden = std::this_thread::get_id();
        takt.abruf([&] {
            starts.push_back(sek(uhr->jetzt()));
            warteBis(takt, 2);  // the second is handed in while the first runs
            uhr->ruecke(1s);
            return 0;
        });
        ersterFertig = sek(uhr->jetzt());
    });
    warteBis(takt, 1);
    std::thread zweiter([&] { takt.abruf(Anfrage{uhr, 0ms, &starts}); });
    erster.join();
    zweiter.join();
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_NEAR(starts[1] - starts[0], 1.35, 1e-9);
    // The first returns without a pause of its own. The clock is shared, so
    // the time read after its return may already include the second's pause.
    EXPECT_FALSE(uhr->wartete(ersterFaden));
    EXPECT_GE(ersterFertig, 1.0 - 1e-9);
    EXPECT_LE(ersterFertig, 1.35 + 1e-9);
}

TEST(Takt, ReihenfolgeDerUebergabeUndNieUeberlappend) {
    auto uhr = std::make_shared<Testuhr>();
    Takt takt(100ms, uhr);
    std::atomic<int> laufend{0};
    std::atomic<bool> ueberlappt{false};
    std::vector<int> reihe;
    std::thread erster([&] {
        takt.abruf([&] {
            warteBis(takt, 3);
            reihe.push_back(0);
            return 0;
        });
    });
    warteBis(takt, 1);
    std::vector<std::thread> andere;
    for (int i = 1; i <= 2; ++i) {
        andere.emplace_back([&, i] {
            takt.abruf([&, i] {
                if (++laufend > 1) ueberlappt = true;
                reihe.push_back(i);
                uhr->ruecke(50ms);
                --laufend;
                return 0;
            });
        });
        warteBis(takt, static_cast<std::uint64_t>(i + 1));
    }
    erster.join();
    for (auto& t : andere) t.join();
    EXPECT_EQ(reihe, (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(ueberlappt);
}

TEST(Takt, FehlerKommtUnveraendertAnUndDerAbstandGiltTrotzdem) {
    auto uhr = std::make_shared<Testuhr>();
    Takt takt(350ms, uhr);
    try {
        takt.abruf([&]() -> int {
            uhr->ruecke(100ms);
            throw Abruffehler(Abruffehler::KeinNetz{});
        });
        FAIL() << "kein Fehler";
    } catch (const Abruffehler& f) {
        EXPECT_TRUE(std::holds_alternative<Abruffehler::KeinNetz>(f.fall));
    }
    std::vector<double> starts;
    takt.abruf(Anfrage{uhr, 0ms, &starts});
    EXPECT_NEAR(starts.at(0), 0.45, 1e-9);
}

TEST(Takt, StelleWirktErstAufDieDanachUebergebenen) {
    auto uhr = std::make_shared<Testuhr>();
    Takt takt(350ms, uhr);
    std::vector<double> starts;
    std::thread a([&] {
        takt.abruf([&] {
            starts.push_back(sek(uhr->jetzt()));
            warteBis(takt, 3);
            uhr->ruecke(1s);
            return 0;
        });
    });
    warteBis(takt, 1);
    takt.stelle(110ms);
    std::thread b([&] { takt.abruf(Anfrage{uhr, 500ms, &starts}); });
    warteBis(takt, 2);
    std::thread c([&] { takt.abruf(Anfrage{uhr, 0ms, &starts}); });
    a.join();
    b.join();
    c.join();
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_NEAR(starts[1], 1.35, 1e-9);         // A's own spacing, 0.35 s
    EXPECT_NEAR(starts[2], 1.35 + 0.61, 1e-9);  // B ends at 1.85, then 0.11 s
}

TEST(Takt, SpaeterUebergebenStartetSofort) {
    auto uhr = std::make_shared<Testuhr>();
    Takt takt(350ms, uhr);
    std::vector<double> starts;
    takt.abruf(Anfrage{uhr, 0ms, &starts});
    uhr->ruecke(5s);
    const int pausenVorher = uhr->pausen();
    takt.abruf(Anfrage{uhr, 0ms, &starts});
    EXPECT_NEAR(starts[1], 5.0, 1e-9);
    EXPECT_EQ(uhr->pausen(), pausenVorher);
}

TEST(Takt, EchteUhrHaeltDenAbstand) {
    Takt takt(50ms);
    const auto a = std::chrono::steady_clock::now();
    takt.abruf([] { return 0; });
    takt.abruf([] { return 0; });
    EXPECT_GE(std::chrono::steady_clock::now() - a, 50ms);
}

TEST(Takt, OhneSchluesselBehaeltDenLangsamenAbstandAuchImSchnellenTakt) {
    auto uhr = std::make_shared<Testuhr>();
    Takt takt(110ms, uhr);  // the keyed pace
    std::vector<double> starts;
    takt.abruf(Anfrage{uhr, 0ms, &starts});
    takt.abruf(Anfrage{uhr, 0ms, &starts}, 350ms);  // keyless: at least 0.35 s before
    takt.abruf(Anfrage{uhr, 0ms, &starts});         // and 0.35 s after
    takt.abruf(Anfrage{uhr, 0ms, &starts});
    ASSERT_EQ(starts.size(), 4u);
    EXPECT_NEAR(starts[1], 0.35, 1e-9);
    EXPECT_NEAR(starts[2], 0.70, 1e-9);
    EXPECT_NEAR(starts[3], 0.81, 1e-9);
}
