// Kept AI conversations as values: a conversation with its exchanges, how
// long conversations are kept, which exchanges still go along with a
// follow-up question, and a conversation as text or as a sheet's material.
#pragma once

#include "LesewerftKern/KI/KIFragen.hpp"

#include <QDateTime>
#include <QTimeZone>

#include <vector>

namespace LesewerftKern {

struct KIGespraech {
    QString id;
    QDateTime begonnen;
    std::vector<KIAuskunft> wechsel;
    bool operator==(const KIGespraech&) const = default;
};

enum class KIExportformat { markdown, text };

struct KIAufbewahrung {
    enum Fall { immer, tage30, nie };
    Fall fall;
    constexpr KIAufbewahrung(Fall f) : fall(f) {}
    static constexpr std::array<Fall, 3> allCases{immer, tage30, nie};
    // A missing or unreadable stored value keeps everything.
    static KIAufbewahrung lies(const std::optional<QString>& text);
    QString rawValue() const;
    QString titel() const;
    friend bool operator==(KIAufbewahrung, KIAufbewahrung) = default;
};

std::int64_t kiVerlaufAb(const std::vector<KIAuskunft>& verlauf);
QString kiGespraechText(const KIGespraech& gespraech, const QString& ueber, KIExportformat format, const QTimeZone& zone);
QString kiGespraechMaterial(const KIGespraech& gespraech, const QString& ueber, const QTimeZone& zone);

}  // namespace LesewerftKern
