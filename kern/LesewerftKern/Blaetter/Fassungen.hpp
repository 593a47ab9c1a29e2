// Earlier states of a sheet's text: versions made by hand, automatic ones
// taken when a save replaces a text whose last version is an hour old, and
// the word-by-word comparison of two texts.
#pragma once

#include "LesewerftKern/Speicher/Verbindung.hpp"

#include <QDateTime>
#include <QString>

#include <vector>

namespace LesewerftKern {

struct Blattfassung {
    QString id;
    QString blatt;
    QString markdown;
    QDateTime erstellt;
    bool vonSelbst = false;

    static constexpr const char* databaseTableName = "textblatt_fassung";

    static Blattfassung ausZeile(const Anweisung& zeile);
    void fuegeEin(Verbindung& v) const;

    bool operator==(const Blattfassung&) const = default;
};

enum class Vergleichsart { gleich, weg, neu };

struct Vergleichsstueck {
    QString text;
    Vergleichsart art = Vergleichsart::gleich;
    bool operator==(const Vergleichsstueck&) const = default;
};

struct Fassungsvergleich {
    // Only the paragraphs with a change, each as its pieces.
    std::vector<std::vector<Vergleichsstueck>> absaetze;
    // Removed and new words (tokens that begin with a letter or digit).
    int weg = 0;
    int neu = 0;
    bool operator==(const Fassungsvergleich&) const = default;
};

// Takes an automatic version of `alt`, the text a save is about to replace,
// when the sheet's newest version (or its creation) is at least an hour
// before `jetzt`; keeps the newest 50 automatic versions. Runs on the
// caller's connection inside its transaction.
void merkeFassungVonSelbst(Verbindung& v, const QString& blatt, const QString& alt, const QDateTime& jetzt);

// Compares two texts word by word.
Fassungsvergleich fassungsvergleich(const QString& alt, const QString& neu);

}  // namespace LesewerftKern
