// What the rest of the interface needs of the AI before its panel exists:
// the places of the AI panel with the state of a question at each, the
// user's AI stance and the project rule that forbids the AI.
#pragma once

#include "Dienste/Vorgaben.hpp"

#include "LesewerftKern/Projekte/Projekt.hpp"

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

// The user's stance towards the AI, stored under "kiStellung".
enum class KIStellung { aus, eigenerZugang, kontingent };

// The stored stance; a missing key or an unknown value reads as `aus`.
inline KIStellung kiStellung() {
    const QString wert = Vorgaben::text(QStringLiteral("kiStellung"), QStringLiteral("aus"));
    if (wert == QLatin1String("eigenerZugang")) return KIStellung::eigenerZugang;
    if (wert == QLatin1String("kontingent")) return KIStellung::kontingent;
    return KIStellung::aus;
}

// None when the project's AI rule lets the AI be asked ("erlaubt",
// "lernziel"); otherwise, also for a rule this version does not know, the
// sentence that says why not.
inline std::optional<QString> kiRegelSperre(const LesewerftKern::Projekt& projekt) {
    if (projekt.kiRegel == QLatin1String("erlaubt") || projekt.kiRegel == QLatin1String("lernziel"))
        return std::nullopt;
    return QStringLiteral("In diesem Projekt gilt „Keine KI“. Du änderst das in der Übersicht unter „Projekt“.");
}
