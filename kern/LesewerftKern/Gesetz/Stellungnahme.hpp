// A provision's section of the statement on a draft bill: its heading, a
// sentence on what the draft does, room for the assessment and the synopsis
// as a Markdown table; and the sheet that holds it.
#pragma once

#include "LesewerftKern/Blaetter/Blaetter.hpp"
#include "LesewerftKern/Gesetz/Norm.hpp"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace LesewerftKern {

// The flattened synopsis as table cells in Markdown, the headings first:
// "|", "*" and "\" escaped, changed words in bold.
std::vector<QStringList> synopse(const Norm& norm);

// "Der Entwurf fasst Absatz 1 neu und hebt Absatz 2 auf."; none when the
// draft leaves every paragraph as it is.
std::optional<QString> inhaltssatz(const Norm& norm);

// The Markdown of the provision's section.
QString stellungnahmeabschnitt(const Norm& norm);

// A provision's sheet in the project: found, or created now (`neu`).
struct Normblatt {
    Textblatt blatt;
    bool neu = false;
};

}  // namespace LesewerftKern
