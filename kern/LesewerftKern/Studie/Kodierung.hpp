// The code system of a study, codings of transcript passages, the coded
// segments read from them, overlaps of codes and the comparison of two
// coders.
#pragma once

#include "LesewerftKern/Speicher/Verbindung.hpp"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace LesewerftKern {

// A code; a sub-code names its parent in `ober`.
struct Kategorie {
    QString id;
    QString projekt;
    std::optional<QString> ober;
    QString name;
    QString definition;
    QString regel;
    QString farbe;  // a name of the palette
    bool induktiv = false;
    std::int64_t rang = 0;
    QDateTime erstellt;

    static constexpr const char* databaseTableName = "kategorie";
    static Kategorie ausZeile(const Anweisung& zeile);
    void fuegeEin(Verbindung& v) const;
    void aktualisiere(Verbindung& v) const;
    bool operator==(const Kategorie&) const = default;
};

// The six colour names of codes, in the order new top-level codes take them.
const std::array<QString, 6>& kategorienpalette();

// A coding: a code on the paragraphs from `vonId` through `bisId`.
struct Kodierung {
    QString id;
    QString kategorie;
    QString vonId;
    QString bisId;
    bool anker = false;
    std::optional<QString> person;
    QDateTime erstellt;

    static constexpr const char* databaseTableName = "kodierung";
    static Kodierung ausZeile(const Anweisung& zeile);
    void fuegeEin(Verbindung& v) const;
    bool operator==(const Kodierung&) const = default;
};

// The coder rule: a coding counts for the filter `nur` when there is no
// filter, the coding has no person, or the person is the filter's.
bool zaehltFuer(const std::optional<QString>& person, const std::optional<QString>& nur);

// A coded segment: interview, lines (from 1, in transcript order) and text.
struct Kodierstelle {
    QString id;
    QString interview;
    QString kuerzel;
    std::int64_t von = 0;
    std::int64_t bis = 0;
    QString text;
    bool anker = false;
    std::optional<QString> person;

    // "(I2, Z. 14–17)", or "(I1, Z. 3)" for one line.
    QString beleg() const;
    bool operator==(const Kodierstelle&) const = default;
};

// Code id → interview id → number of coded passages.
using Kodierzahlen = QHash<QString, QHash<QString, std::int64_t>>;

// Two codes given to the same lines: `a` comes before `b` in code order.
struct Ueberschneidung {
    QString a;
    QString b;
    Kodierstelle stelle;
    bool operator==(const Ueberschneidung&) const = default;
};

// A passage on which two coders differ, with the coders' own segments.
struct Abweichung {
    QString kategorie;
    Kodierstelle stelle;
    std::vector<Kodierstelle> stellen;
    bool operator==(const Abweichung&) const = default;
};

// The four cells of the kappa table: neither coder, only B, only A, both.
struct Kappatafel {
    std::int64_t c00 = 0, c01 = 0, c10 = 0, c11 = 0;
    bool operator==(const Kappatafel&) const = default;
};
// Cohen's kappa of the table; 1 or 0 where chance agreement is total.
double kappa(const Kappatafel& tafel);

struct Kodiervergleich {
    struct Stand {
        std::int64_t einig = 0;
        std::int64_t alle = 0;
        double anteil() const { return alle == 0 ? 1.0 : double(einig) / double(alle); }
        bool operator==(const Stand&) const = default;
    };

    QStringList personen;    // the two coders, this user first when one of them
    QStringList interviews;  // in the project's interview order
    std::int64_t einig = 0;
    std::int64_t alle = 0;
    double kappa = 0;
    std::int64_t zeilen = 0;
    std::int64_t kategorien = 0;
    std::map<QString, Stand> jeKategorie;
    std::vector<Abweichung> abweichungen;
    // The table kappa was computed from.
    Kappatafel tafel;

    double anteil() const { return alle == 0 ? 1.0 : double(einig) / double(alle); }
    // The sentence for a methods section, English for a language code
    // beginning with "en", German otherwise.
    QString satz(const QString& sprache) const;
    QString satz() const { return satz(QStringLiteral("de")); }
    bool operator==(const Kodiervergleich&) const = default;
};

// A number rounded to a whole number with halves away from zero.
std::int64_t kaufmaennischGerundet(double wert);

}  // namespace LesewerftKern
