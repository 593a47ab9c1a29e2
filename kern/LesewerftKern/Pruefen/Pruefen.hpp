// Checks of sheet text. Here: abbreviations that a text defines in
// parentheses, with their long forms, for the list of abbreviations of a
// written document.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace LesewerftKern {

struct Abkuerzung {
    QString kurz;
    QString lang;
    bool operator==(const Abkuerzung&) const = default;
};

// The abbreviations the texts define, "Langform (KF)" or "KF (Lang Form)",
// each with the first long form found, sorted by the short form (case
// ignored, in the user's language). Pure; never fails.
std::vector<Abkuerzung> abkuerzungen(const QStringList& texte);

// Whether a word looks like a short form: 2 to 10 characters, beginning with
// a letter, at least two capitals, only letters, digits and "-".
bool istKuerzel(const QString& wort);

// The long form of `kurz` at the end of `text`, found by matching the short
// form's letters and digits from right to left; none when they do not all
// match.
std::optional<QString> langform(const QString& kurz, const QString& text);

}  // namespace LesewerftKern
