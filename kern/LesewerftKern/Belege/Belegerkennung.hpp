// Recognition of citations written as plain text in a sheet's markdown: an
// author and a year in parentheses, an author named in the sentence with the
// year after the name, numbers in brackets or superscript that point into a
// numbered reference list, repeats such as "(ebd., S. 14)", and footnotes
// that are, or contain, citations. Every citation that can be linked to a
// source becomes a citation marker; everything else stays as written.
#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace LesewerftKern {

// The pattern of one source (Belegvorbild.hpp).
struct Belegvorbild;

struct Belegerkennung {
    // The new markdown.
    QString markdown;
    // Markers written; a marker counts once however many sources it names.
    int verknuepft = 0;
    // Footnotes that were wholly a citation and became a marker in the text.
    int ausFussnoten = 0;
    // Numbered citations linked.
    int ausNummern = 0;
    // Texts that looked like citations but were not linked, trimmed of spaces
    // and tabs, each once, in the order of first occurrence.
    QStringList offen;

    bool operator==(const Belegerkennung&) const = default;
};

// `nummern` maps a reference-list number to a source id (empty: no source).
// Never fails and reads no database.
Belegerkennung erkenneBelege(const QString& markdown, const std::vector<Belegvorbild>& quellen,
                             const std::map<int, QString>& nummern);

}  // namespace LesewerftKern
