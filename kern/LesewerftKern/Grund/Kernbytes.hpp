// Byte strings between the core's QByteArray and the kernel's byte vectors.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace LesewerftKern {

inline std::vector<std::uint8_t> alsBytes(const QByteArray& b) {
    const auto* anfang = reinterpret_cast<const std::uint8_t*>(b.constData());
    return std::vector<std::uint8_t>(anfang, anfang + b.size());
}

inline QByteArray ausBytes(const std::vector<std::uint8_t>& b) {
    return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
}

}  // namespace LesewerftKern
