// Interviews of a qualitative study and the paragraphs of their transcripts,
// stored and unsaved.
#pragma once

#include "LesewerftKern/Speicher/Verbindung.hpp"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

namespace LesewerftKern {

struct Interview {
    QString id;
    QString projekt;
    QString kuerzel;  // "I1", "I2", …; the user may rename it
    std::int64_t rang = 0;
    std::optional<QDateTime> datum;
    std::optional<std::int64_t> dauerMs;
    std::optional<QString> aufnahme;  // file name inside the recordings folder, no path
    std::optional<QDateTime> einwilligung;
    QString postskript;
    QDateTime erstellt;

    static constexpr const char* databaseTableName = "interview";
    static Interview ausZeile(const Anweisung& zeile);
    void fuegeEin(Verbindung& v) const;
    // Rewrites every column of the row by its id.
    void aktualisiere(Verbindung& v) const;
    bool operator==(const Interview&) const = default;
};

// One paragraph of a transcript. The transcript is the interview's paragraphs
// in ascending `rang`; a paragraph's line number is its place in that order.
struct Interviewabsatz {
    QString id;
    QString interview;
    double rang = 0;
    QString sprecher;
    QString text;
    std::optional<std::int64_t> vonMs;

    static constexpr const char* databaseTableName = "interview_absatz";
    static Interviewabsatz ausZeile(const Anweisung& zeile);
    void aktualisiere(Verbindung& v) const;
    bool operator==(const Interviewabsatz&) const = default;
};

// A paragraph not yet stored: from a text file, from speech recognition, or
// from splitting a paragraph.
struct Absatzentwurf {
    QString sprecher;
    QString text;
    std::optional<std::int64_t> vonMs;
    bool operator==(const Absatzentwurf&) const = default;
};

}  // namespace LesewerftKern
