#include "LesewerftKern/Diktat/Tonwandler.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace LesewerftKern {

namespace {

constexpr int tonwandlerStufen = 512;     // table points per input sample
constexpr double tonwandlerNullstellen = 12;  // zero crossings on each side

}  // namespace

Tonwandler::Tonwandler(int rate, int kanaele)
    : kanaele_(std::max(1, kanaele)), durch_(rate == zielrate), schritt_(double(std::max(1, rate)) / zielrate) {
    // Cut-off at 95 % of the lower of the two Nyquist frequencies.
    breite_ = 0.95 * std::min(1.0, 1.0 / schritt_);
    halb_ = int(std::ceil(tonwandlerNullstellen / breite_));
    tabelle_.resize(std::size_t(halb_) * tonwandlerStufen + 2);
    for (std::size_t i = 0; i < tabelle_.size(); ++i) {
        const double x = double(i) / tonwandlerStufen;
        if (x >= halb_) {
            tabelle_[i] = 0;
            continue;
        }
        const double y = breite_ * x;
        const double sinc = y == 0 ? 1.0 : std::sin(std::numbers::pi * y) / (std::numbers::pi * y);
        const double u = x / halb_;
        const double fenster = 0.42 + 0.5 * std::cos(std::numbers::pi * u) + 0.08 * std::cos(2 * std::numbers::pi * u);
        tabelle_[i] = float(breite_ * sinc * fenster);
    }
    // Silence before the stream, so the first output has its left half.
    verlauf_.assign(std::size_t(halb_), 0.0F);
    pos_ = halb_;
}

float Tonwandler::kern(double abstand) const {
    const double x = std::abs(abstand) * tonwandlerStufen;
    const auto i = std::size_t(x);
    if (i + 1 >= tabelle_.size()) return 0;
    const double t = x - double(i);
    return float(tabelle_[i] * (1 - t) + tabelle_[i + 1] * t);
}

void Tonwandler::erzeuge(std::vector<float>& aus, double bis) {
    const auto n = qsizetype(verlauf_.size());
    while (pos_ < bis && qsizetype(std::floor(pos_)) + halb_ < n) {
        const qsizetype mitte = qsizetype(std::floor(pos_));
        double summe = 0;
        for (qsizetype i = mitte - halb_ + 1; i <= mitte + halb_; ++i) summe += verlauf_[i] * kern(pos_ - double(i));
        aus.push_back(float(summe));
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
