// What the rest of the interface needs of the AI before its panel exists:
// the places of the AI panel with the state of a question at each, and the
// user's stored AI stance.
#pragma once

#include "Dienste/Vorgaben.hpp"

#include "LesewerftKern/KI/KIStellung.hpp"

#include <QString>

#include <map>
#include <optional>
#include <variant>

// The places of the AI conversation panel.
enum class KIOrt { schreiben, literatur };

// The state of one place: the question, its answer (none: not asked yet)
// and the conversation it belongs to (none: no open conversation).
struct KIFragestand {
    struct Laeuft {
        bool operator==(const Laeuft&) const = default;
    };
    struct Antwort {
        QString text;
        bool operator==(const Antwort&) const = default;
    };
    struct Fehlgeschlagen {
        QString satz;
        bool operator==(const Fehlgeschlagen&) const = default;
    };
    using Lage = std::variant<Laeuft, Antwort, Fehlgeschlagen>;

    QString frage;
    std::optional<Lage> lage;
    std::optional<QString> offen;
    bool operator==(const KIFragestand&) const = default;
};

using KIFragen = std::map<KIOrt, KIFragestand>;

// The stored stance ("kiStellung"); a missing key or an unknown value reads
// as no AI. The project rule's block is the core's `kiRegelSperre`.
inline LesewerftKern::KIStellung kiStellung() {
    const QString wert = Vorgaben::text(QStringLiteral("kiStellung"), QStringLiteral("aus"));
    return LesewerftKern::KIStellung::ausRawValue(wert).value_or(LesewerftKern::KIStellung::aus);
}
