// The import plan: the sheets an edited split becomes, each with its place
// group, its markdown and the Word comments of its paragraphs.
#pragma once

#include "LesewerftKern/Blaetter/Blaetter.hpp"
#include "LesewerftKern/Einfuhr/Aufteilung.hpp"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace LesewerftKern {

struct Einfuhrblatt {
    Lage lage = Lage::haupt;
    QString markdown;
    std::vector<int> teile;
    std::vector<Wordkommentar> kommentare;
    bool operator==(const Einfuhrblatt&) const = default;
};

// Stores a figure's image under a suggested name and answers the name the
// sheet refers to, or none when it was not stored.
using Bildablage = std::function<std::optional<QString>(const QByteArray& daten, const QString& name)>;

std::vector<Einfuhrblatt> einfuhrplan(const Aufteilung& aufteilung, const Bildablage& bild);
// The markdown of one sheet made of these parts.
QString einfuhrmarkdown(const std::vector<const Arbeitsteil*>& teile, const Bildablage& bild);
// One footnote as inline markdown "^[…]"; empty when nothing is left of it.
QString einfuhrfussnote(const QString& text);

}  // namespace LesewerftKern

namespace LesewerftKern {

// An earlier import of a file into a project: the time of the latest one
// with a living sheet, and the living sheets of all of them.
struct FruehereEinfuhr {
    QDateTime zeit;
    std::int64_t blaetter = 0;
    bool operator==(const FruehereEinfuhr&) const = default;
};

// What an import changed, for its undo.
struct Einfuhrwechsel {
    // Words, characters and characters without white space the import added
    // to the project's main text, less those it took away.
    struct Verschiebung {
        std::int64_t woerter = 0;
        std::int64_t zeichen = 0;
        std::int64_t ohneLeerzeichen = 0;
        Verschiebung operator-() const { return {-woerter, -zeichen, -ohneLeerzeichen}; }
        bool operator==(const Verschiebung&) const = default;
    };
    QString projekt;
    Blattwechsel wechsel;
    QStringList neue;
    QStringList ersetzt;
    Verschiebung verschoben;
    bool operator==(const Einfuhrwechsel&) const = default;
};

}  // namespace LesewerftKern
