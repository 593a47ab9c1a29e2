// The speech-recognition engine behind dictation: a loaded speech model that
// transcribes 16 kHz mono audio into timed segments. The engine is chosen
// when a model is loaded; tests inside the kernel install their own.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace rechenkern::diktat {

// One segment as the engine reports it; times count in units of 10 ms from
// the start of the samples given.
struct Sprachsegment {
    std::int64_t von_10ms = 0;
    std::int64_t bis_10ms = 0;
    std::optional<std::string> text;  // none when the engine cannot give it
    float keine_sprache = 0;          // probability that the segment holds no speech
};

// A loaded speech model with one decoding state. Destroying it releases the
// model. Never used by two threads at once.
class Spracherkenner {
  public:
    virtual ~Spracherkenner() = default;
    // Transcribes samples (16 kHz, mono) in `sprache`, a two-letter code,
    // with `anfangstext` as the initial prompt when given; none when the
    // transcription run fails.
    virtual std::optional<std::vector<Sprachsegment>> transkribiere(std::span<const float> proben,
                                                                    const std::string& sprache,
                                                                    const std::optional<std::string>& anfangstext) = 0;
};

// Loading a model failed; the text says why.
class Ladefehler : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Loads the model file at a path or throws `Ladefehler`.
using Spracherkennerfabrik = std::function<std::unique_ptr<Spracherkenner>(const std::string& modellpfad)>;

// Loads a model with the installed engine, or with the built-in one when no
// other is installed.
std::unique_ptr<Spracherkenner> lade_spracherkenner(const std::string& modellpfad);

// Installs the engine that later loads use and returns the one installed
// before; an empty function brings back the built-in engine. For tests
// inside the kernel.
Spracherkennerfabrik setze_spracherkennerfabrik(Spracherkennerfabrik fabrik);

}  // namespace rechenkern::diktat
