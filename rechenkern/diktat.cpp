// Dictation on the device: the kernel object that gathers microphone audio,
// cuts it at pauses and turns each utterance into text ready to insert at
// the caret, and that transcribes parts of recordings with times.
//
// Two locks: the audio lock guards only the buffer, so that the microphone's
// thread appends without ever waiting for a recognition; the state lock
// guards language, context, recogniser and noise level and is held for a
// whole recognition. The audio lock is taken inside the state lock for short
// copies and removals, never the other way round.

#include <algorithm>
#include <limits>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "diktat/bereinigung.hpp"
#include "diktat/erkenner.hpp"
#include "diktat/pausen.hpp"
#include "diktat/spracherkenner.hpp"
#include "kern_typen.hpp"

namespace rechenkern {

namespace {

using namespace diktat;

// Audio without enough speech is trimmed to its last 300 ms once more than
// a second has gathered, so that silence does not pile up.
constexpr std::size_t stille_behalten = 4800;
constexpr std::size_t stille_hoechstens = 16000;

std::uint64_t plus(std::uint64_t a, std::uint64_t b) {
    return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

class Diktatwerk final : public Diktat {
  public:
    explicit Diktatwerk(std::unique_ptr<Erkenner> erkenner) : erkenner_(std::move(erkenner)) {}

    void hoeren(const std::vector<float>& proben) override {
        std::lock_guard<std::mutex> ton(ton_sperre_);
        ton_.insert(ton_.end(), proben.begin(), proben.end());
    }

    void beginnen(const std::string& sprache, const std::string& davor) override {
        // The buffer is emptied only once a running step has finished: a step
        // removes the audio up to its cut after recognising it, and would
        // otherwise cut into the new dictation's first audio.
        std::lock_guard<std::mutex> zustand(zustand_sperre_);
        {
            std::lock_guard<std::mutex> ton(ton_sperre_);
            ton_.clear();
        }
        sprache_ = sprache_aus(sprache);
        davor_ = ende(ohne_objektzeichen(davor));
        rauschen_ = rauschen_anfang;
    }

    Diktatstand erkennen() override {
        std::lock_guard<std::mutex> zustand(zustand_sperre_);
        return schritt(false);
    }

    std::string beenden() override {
        std::lock_guard<std::mutex> zustand(zustand_sperre_);
        return schritt(true).fest;
    }

    std::vector<Tonstueck> abschrift(const std::vector<float>& proben, const std::string& sprache,
                                     const std::string& davor, std::uint64_t versatz_ms) override {
        std::lock_guard<std::mutex> zustand(zustand_sperre_);
        std::vector<Tonstueck> stuecke;
        for (Tonstueck& s : erkenner_->erkenne_mit_zeit(proben, sprache_aus(sprache), ende(davor))) {
            if (ist_erfunden(s.text)) continue;
            std::string text = einfach_getrennt(ohne_geraeusche(s.text));
            if (text.empty()) continue;
            stuecke.push_back({plus(s.von_ms, versatz_ms), plus(s.bis_ms, versatz_ms), std::move(text)});
        }
        return stuecke;
    }

    void freigeben() override {
        std::lock_guard<std::mutex> zustand(zustand_sperre_);
        erkenner_ = std::make_unique<Nichts>();
    }

  private:
    // One step of the dictation loop; with `zu_ende` everything still
    // buffered becomes final. Runs under the state lock.
    Diktatstand schritt(bool zu_ende) {
        std::vector<float> proben;
        {
            std::lock_guard<std::mutex> ton(ton_sperre_);
            proben = ton_;
        }
        const std::size_t n = proben.size();
        const std::vector<float> energien = rahmenenergien(proben);
        const std::size_t f = energien.size();
        rauschen_ = gelerntes_rauschen(rauschen_, energien);
        const std::vector<bool> sprache = sprachrahmen(energien, rauschen_);

        Diktatstand stand;
        std::size_t k = n;
        if (!zu_ende) {
            if (f == 0 || zaehle_sprache(sprache, 0, f) < sprache_noetig) {
                if (n > stille_hoechstens) entferne_vorn(n - stille_behalten);
                return stand;
            }
            k = schnittrahmen(sprache, energien) * rahmenlaenge;
        }
        const std::span<const float> alle(proben);
        if (k > 0) {
            if (zaehle_sprache(sprache, 0, k / rahmenlaenge) >= sprache_noetig) {
                stand.fest = anschliessen(davor_, bereinige(erkenner_->erkenne(alle.first(k), sprache_, davor_)));
                davor_ = ende(davor_ + stand.fest);
            }
            entferne_vorn(k);
        }
        if (!zu_ende && k / rahmenlaenge < f && zaehle_sprache(sprache, k / rahmenlaenge, f) >= sprache_noetig) {
            stand.vorlaeufig =
                anschliessen(davor_, bereinige(erkenner_->erkenne(alle.subspan(k), sprache_, davor_)));
        }
        return stand;
    }

    // Removes the oldest samples; audio appended since the step's copy stays.
    void entferne_vorn(std::size_t anzahl) {
        std::lock_guard<std::mutex> ton(ton_sperre_);
        ton_.erase(ton_.begin(), ton_.begin() + static_cast<std::ptrdiff_t>(std::min(anzahl, ton_.size())));
    }

    std::mutex ton_sperre_;
    std::vector<float> ton_;

    std::mutex zustand_sperre_;
    std::string sprache_ = "de";
    std::string davor_;
    std::unique_ptr<Erkenner> erkenner_;
    float rauschen_ = rauschen_anfang;
};

}  // namespace

std::unique_ptr<Diktat> Diktat::neu(const std::string& modell) {
    try {
        return std::make_unique<Diktatwerk>(std::make_unique<Modellerkenner>(lade_spracherkenner(modell)));
    } catch (const Ladefehler& fehler) {
        throw DiktatFehler{DiktatFehler::Modell{fehler.what()}};
    }
}

}  // namespace rechenkern
