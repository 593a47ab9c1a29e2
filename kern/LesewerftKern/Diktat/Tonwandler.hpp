// Turns captured audio of any rate and channel count into what the speech
// engine hears: 16 kHz, mono, 32-bit float. Channels are averaged; the rate
// is changed by a windowed-sinc filter (low-pass below the new Nyquist
// frequency) whose state runs on from buffer to buffer, so that a stream cut
// into buffers converts exactly like the whole stream.
#pragma once

#include <QtGlobal>

#include <vector>

namespace LesewerftKern {

class Tonwandler {
  public:
    static constexpr int zielrate = 16000;

    // Input at `rate` Hz with `kanaele` interleaved channels; both above 0.
    Tonwandler(int rate, int kanaele);

    // Converts `frames` frames of interleaved samples. The first samples of a
    // stream come out once enough later input has arrived (a few ms).
    std::vector<float> wandle(const float* daten, qsizetype frames);
    // The rest at the end of a stream: afterwards all input of n frames has
    // given ceil(n · 16000 / rate) samples.
    std::vector<float> ende();

  private:
    void erzeuge(std::vector<float>& aus, double bis);

    int kanaele_;
    bool durch_;         // 16 kHz already: only the channels are mixed
    double schritt_;     // input samples per output sample
    double breite_;      // 2 · cut-off in cycles per input sample
    int halb_;           // half the filter's length in input samples
    // The filter's taps for each of `phasen` fractional positions between
    // two input samples, 2 · halb_ taps per position, one after the other.
    std::vector<float> koeffizienten_;
    std::vector<float> verlauf_;  // mono input still needed
    double pos_ = 0;              // next output's time, in samples of verlauf_
};

}  // namespace LesewerftKern
