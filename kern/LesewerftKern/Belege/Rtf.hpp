// A small writer of RTF documents and of the matching HTML, for what the
// application copies out: paragraphs of formatted pieces (italic, bold), a
// hanging indent for reference lists, and simple tables. Word processors take
// RTF; many Linux programs take only HTML, so both are written from the same
// content.
#pragma once

#include "Rechenkern.hpp"

#include <QByteArray>
#include <QString>

#include <vector>

namespace LesewerftKern {

using Stuecke = std::vector<Rechenkern::Textstueck>;

class RtfSchreiber {
  public:
    // Every line after the first of a paragraph with a hanging indent is
    // indented by 36 points.
    void absatz(const Stuecke& stuecke, bool haengend = false);
    // A table: rows of cells, each cell a list of pieces; all rows are laid
    // out with as many equal columns as the widest row has.
    void tabelle(const std::vector<std::vector<Stuecke>>& zeilen);

    // The whole RTF document, in ASCII: every character outside ASCII as
    // "\uN?" per UTF-16 code unit, the "?" standing in for readers without
    // Unicode.
    QByteArray rtf() const;
    // The same content as an HTML document.
    QString html() const;
    // The plain text: paragraphs separated by line feeds, table cells by
    // tabs and rows by line feeds.
    QString text() const;

  private:
    QByteArray rtfKoerper_;
    QString htmlKoerper_;
    QString text_;
    bool leer_ = true;
};

// The text with RTF's special characters escaped and non-ASCII written as
// Unicode escapes; line breaks become "\line", tabs "\tab", other control
// characters are dropped. The kernel's escaping (`Rechenkern::rtfMaske`).
QByteArray rtfZeichen(const QString& text);
// The text with HTML's special characters escaped; line feeds become <br>.
QString htmlZeichen(const QString& text);

}  // namespace LesewerftKern
