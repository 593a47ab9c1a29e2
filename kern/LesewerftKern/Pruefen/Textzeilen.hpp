// Lines and paragraphs of a sheet's text as the text system cuts them, and
// the lines that the checks leave out (fenced code, block quotes).
// Paragraphs end at LF, CR, CRLF and U+2029; lines also at U+2028 and U+0085.
#pragma once

#include "LesewerftKern/Belege/Textbereich.hpp"

#include <QString>

#include <vector>

namespace LesewerftKern::Textzeilen {

bool istZeilenende(QChar c);
// A space separator (Zs) or the tab: "spaces and tabs".
bool istLeerzeichen(char32_t c);
// Trimmed of spaces and tabs at both ends; line breaks stay.
QString ohneLeerzeichen(const QString& s);

// Each line or paragraph with its terminator, covering the whole text.
std::vector<Textbereich> zeilen(const QString& text);
std::vector<Textbereich> absaetze(const QString& text);

// The units of the text that lie on excluded lines.
class Ausschluss {
  public:
    explicit Ausschluss(std::vector<int> summe) : summe_(std::move(summe)) {}
    // Whether [von, bis) has at least one excluded unit.
    bool beruehrt(qsizetype von, qsizetype bis) const { return summe_[bis] - summe_[von] > 0; }

  private:
    std::vector<int> summe_;  // excluded units before each position
};

// A line whose text trimmed of spaces and tabs begins with "```" toggles the
// code state and is excluded, as is every line while the state is on; else
// a line beginning with ">" is excluded.
Ausschluss ausgeschlossen(const QString& text);

}  // namespace LesewerftKern::Textzeilen
