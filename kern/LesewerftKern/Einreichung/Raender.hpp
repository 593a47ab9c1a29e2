// The three ways the submission texts trim their input: white space with
// line breaks, white space without line breaks, and only spaces and tabs.
#pragma once

#include <QChar>
#include <QString>

namespace LesewerftKern {

// Spaces of every kind and the tab, but no line break.
inline bool istLeerzeichenOhneUmbruch(QChar c) {
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

// White space at both ends removed, line breaks kept.
inline QString ohneRandleerzeichen(const QString& text) {
    qsizetype a = 0, e = text.size();
    while (a < e && istLeerzeichenOhneUmbruch(text[a])) ++a;
    while (e > a && istLeerzeichenOhneUmbruch(text[e - 1])) --e;
    return text.mid(a, e - a);
}

// Only spaces and tabs removed at both ends.
inline QString ohneRandBlanks(const QString& text) {
    qsizetype a = 0, e = text.size();
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (a < e && blank(text[a])) ++a;
    while (e > a && blank(text[e - 1])) --e;
    return text.mid(a, e - a);
}

}  // namespace LesewerftKern
