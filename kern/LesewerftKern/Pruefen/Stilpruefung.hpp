// The style check of a sheet's text: passages a careful writer of a German
// academic text would look at again. Also the recognition of abbreviations
// and their long forms, which the Word output uses for its list of
// abbreviations. Pure functions, callable from any thread.
#pragma once

#include "LesewerftKern/Belege/Textbereich.hpp"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace LesewerftKern {

struct Auffaelligkeit {
    enum class Art { doppelt, dicht, gemieden, uneinheitlich, abkuerzung };
    Art art = Art::doppelt;
    Textbereich bereich;  // UTF-16 positions in the checked text
    QString grund;
    bool operator==(const Auffaelligkeit&) const = default;
};

// The findings of `text`, sorted by position; `meiden` is the user's own
// list of words and phrases to avoid, one per entry.
std::vector<Auffaelligkeit> pruefe(const QString& text, const QStringList& meiden);

struct Abkuerzung {
    QString kurz;
    QString lang;
    bool operator==(const Abkuerzung&) const = default;
};

// The abbreviations that `texte` define in parentheses, each with its long
// form (the first definition wins), sorted by the short form.
std::vector<Abkuerzung> abkuerzungen(const QStringList& texte);

// 2 to 10 characters, a letter first, at least two capitals, only letters,
// digits and "-".
bool istKuerzel(const QString& wort);
// The long form of `kurz` at the end of `text`, found by matching the short
// form's letters from right to left; none when they do not all match.
std::optional<QString> langform(const QString& kurz, const QString& text);

}  // namespace LesewerftKern
