// Where an utterance ends: loudness of the buffered audio in 20 ms frames,
// the learned level of the background noise, and the cut at a pause.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace rechenkern::diktat {

constexpr std::size_t rahmenlaenge = 320;  // samples of one 20 ms frame at 16 kHz
constexpr std::size_t sprache_noetig = 8;  // speech frames before anything is recognised
constexpr float rauschen_anfang = 0.003F;

// The root mean square of every whole frame; samples behind the last whole
// frame are not measured.
std::vector<float> rahmenenergien(std::span<const float> proben);

// The noise level after one step: it follows a quieter room at once and a
// louder one by at most 5 % per step, and never drops below 0.0005.
float gelerntes_rauschen(float rauschen, const std::vector<float>& energien);

// Which frames are speech: louder than 3.5 times the noise and than 0.006.
std::vector<bool> sprachrahmen(const std::vector<float>& energien, float rauschen);

std::size_t zaehle_sprache(const std::vector<bool>& sprache, std::size_t von, std::size_t bis);

// The frame at which the buffer is cut, or 0 when it is not cut: in the
// middle of the last pause of at least 500 ms that follows enough speech,
// 240 ms into such a pause at the end, or at the quietest frame of the second
// half when 20 s of speech passed without a pause.
std::size_t schnittrahmen(const std::vector<bool>& sprache, const std::vector<float>& energien);

}  // namespace rechenkern::diktat
