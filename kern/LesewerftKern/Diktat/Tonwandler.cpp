#include "LesewerftKern/Diktat/Tonwandler.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace LesewerftKern {

namespace {

constexpr int tonwandlerPhasen = 512;          // positions between two input samples
constexpr double tonwandlerNullstellen = 12;   // zero crossings on each side

}  // namespace

Tonwandler::Tonwandler(int rate, int kanaele)
    : kanaele_(std::max(1, kanaele)), durch_(rate == zielrate), schritt_(double(std::max(1, rate)) / zielrate) {
    // Cut-off at 95 % of the lower of the two Nyquist frequencies.
    breite_ = 0.95 * std::min(1.0, 1.0 / schritt_);
    halb_ = int(std::ceil(tonwandlerNullstellen / breite_));
    const int laenge = 2 * halb_;
    koeffizienten_.resize(std::size_t(tonwandlerPhasen) * std::size_t(laenge));
    for (int p = 0; p < tonwandlerPhasen; ++p) {
        const double bruch = double(p) / tonwandlerPhasen;
        for (int j = 0; j < laenge; ++j) {
            // Tap j is the input sample at (mitte - halb_ + 1 + j).
            const double x = bruch + double(halb_ - 1 - j);
            double wert = 0;
            if (std::abs(x) < halb_) {
                const double y = breite_ * x;
                const double sinc = y == 0 ? 1.0 : std::sin(std::numbers::pi * y) / (std::numbers::pi * y);
                const double u = x / halb_;
                const double fenster =
                    0.42 + 0.5 * std::cos(std::numbers::pi * u) + 0.08 * std::cos(2 * std::numbers::pi * u);
                wert = breite_ * sinc * fenster;
            }
            koeffizienten_[std::size_t(p) * std::size_t(laenge) + std::size_t(j)] = float(wert);
        }
    }
    // Silence before the stream, so the first output has its left half.
    verlauf_.assign(std::size_t(halb_), 0.0F);
    pos_ = halb_;
}

void Tonwandler::erzeuge(std::vector<float>& aus, double bis) {
    const auto n = qsizetype(verlauf_.size());
    const int laenge = 2 * halb_;
    while (pos_ < bis) {
        qsizetype mitte = qsizetype(std::floor(pos_));
        int phase = int(std::lround((pos_ - double(mitte)) * tonwandlerPhasen));
        if (phase == tonwandlerPhasen) {
            ++mitte;
            phase = 0;
        }
        if (mitte + halb_ >= n) break;
        const float* x = verlauf_.data() + (mitte - halb_ + 1);
        const float* h = koeffizienten_.data() + std::size_t(phase) * std::size_t(laenge);
        float summe = 0;
        for (int j = 0; j < laenge; ++j) summe += x[j] * h[j];
        aus.push_back(summe);
        pos_ += schritt_;
    }
    // Keep only what later outputs still reach.
    const qsizetype weg = std::max<qsizetype>(0, qsizetype(std::floor(pos_)) - halb_);
    if (weg > 0) {
        verlauf_.erase(verlauf_.begin(), verlauf_.begin() + std::min(weg, n));
        pos_ -= double(std::min(weg, n));
    }
}

std::vector<float> Tonwandler::wandle(const float* daten, qsizetype frames) {
    std::vector<float> aus;
    if (frames <= 0) return aus;
    if (durch_) {
        aus.resize(std::size_t(frames));
        for (qsizetype f = 0; f < frames; ++f) {
            float s = 0;
            for (int k = 0; k < kanaele_; ++k) s += daten[f * kanaele_ + k];
            aus[std::size_t(f)] = s / float(kanaele_);
        }
        return aus;
    }
    const std::size_t alt = verlauf_.size();
    verlauf_.resize(alt + std::size_t(frames));
    for (qsizetype f = 0; f < frames; ++f) {
        float s = 0;
        for (int k = 0; k < kanaele_; ++k) s += daten[f * kanaele_ + k];
        verlauf_[alt + std::size_t(f)] = s / float(kanaele_);
    }
    aus.reserve(std::size_t(double(frames) / schritt_) + 2);
    erzeuge(aus, 1e300);
    return aus;
}

std::vector<float> Tonwandler::ende() {
    std::vector<float> aus;
    if (durch_) return aus;
    const double echtesEnde = double(verlauf_.size());
    verlauf_.resize(verlauf_.size() + std::size_t(halb_) + 1, 0.0F);
    erzeuge(aus, echtesEnde);
    return aus;
}

}  // namespace LesewerftKern
