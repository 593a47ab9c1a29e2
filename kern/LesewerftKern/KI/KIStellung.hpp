// The two switches that decide whether AI may be used at all: the user's AI
// stance, one setting for the whole application, and a project's AI rule.
#pragma once

#include "LesewerftKern/Projekte/Projekt.hpp"

#include <QString>

#include <array>
#include <optional>

namespace LesewerftKern {

// Whether the application offers AI functions, and through which access.
// Stored under the settings key "kiStellung".
struct KIStellung {
    enum Fall { aus, eigenerZugang, kontingent };
    Fall fall;

    constexpr KIStellung(Fall f) : fall(f) {}
    static constexpr std::array<Fall, 3> allCases{aus, eigenerZugang, kontingent};
    // A new installation starts without AI.
    static constexpr Fall standard = aus;
    // The stance whose raw value is the text exactly, or none.
    static std::optional<KIStellung> ausRawValue(const QString& text);

    QString rawValue() const;
    QString titel() const;
    QString erklaerung() const;
    bool zeigtKIFunktionen() const { return fall != aus; }
    friend bool operator==(KIStellung, KIStellung) = default;
};

// A project's AI rule, stored as its raw value in the project's `kiRegel`.
struct KIRegel {
    enum Fall { erlaubt, lernziel, keine };
    Fall fall;

    constexpr KIRegel(Fall f) : fall(f) {}
    static constexpr std::array<Fall, 3> allCases{erlaubt, lernziel, keine};
    static std::optional<KIRegel> ausRawValue(const QString& text);

    QString rawValue() const;
    QString titel() const;
    friend bool operator==(KIRegel, KIRegel) = default;
};

// The sentence that stops every AI request made for the project, or none when
// its rule allows AI. An unknown or empty stored rule blocks like "keine".
std::optional<QString> kiRegelSperre(const Projekt& projekt);

}  // namespace LesewerftKern
