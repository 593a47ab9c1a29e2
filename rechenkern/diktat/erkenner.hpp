// The recogniser that dictation works with: the loaded model, or nothing
// once the model has been released.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "diktat/spracherkenner.hpp"
#include "kern_typen.hpp"

namespace rechenkern::diktat {

// The engine's segments as timed pieces: times from units of 10 ms to
// milliseconds (negative ones to 0), segments that likely hold no speech
// (probability at least 0.6) or have no text dropped, invalid UTF-8 repaired
// with U+FFFD.
std::vector<Tonstueck> stuecke_aus(const std::vector<Sprachsegment>& segmente);

class Erkenner {
  public:
    virtual ~Erkenner() = default;
    // The text of the samples: the texts of all segments joined.
    std::string erkenne(std::span<const float> proben, const std::string& sprache, const std::string& davor);
    // The segments of the samples with times in milliseconds from their start.
    virtual std::vector<Tonstueck> erkenne_mit_zeit(std::span<const float> proben, const std::string& sprache,
                                                    const std::string& davor) = 0;
};

// Recognition with a loaded speech model, which it owns.
class Modellerkenner final : public Erkenner {
  public:
    explicit Modellerkenner(std::unique_ptr<Spracherkenner> modell);
    std::vector<Tonstueck> erkenne_mit_zeit(std::span<const float> proben, const std::string& sprache,
                                            const std::string& davor) override;

  private:
    std::unique_ptr<Spracherkenner> modell_;
};

// What is left after the model is released: one segment over the whole
// duration with empty text.
class Nichts final : public Erkenner {
  public:
    std::vector<Tonstueck> erkenne_mit_zeit(std::span<const float> proben, const std::string& sprache,
                                            const std::string& davor) override;
};

}  // namespace rechenkern::diktat
