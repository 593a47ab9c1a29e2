// What the application copies out for pasting elsewhere: formatted
// references, the bibliography, a quotation with its citation, and the hand-
// over texts of the kernel, each as plain text, RTF and HTML together. Also
// the preparation of literal quotations for a sheet, a highlight as a
// quotation line of material, the sources a single citation is set among,
// and the names and scopes of RIS and BibTeX exports.
#pragma once

#include "LesewerftKern/Belege/Rtf.hpp"
#include "LesewerftKern/Quellen/Quelle.hpp"
#include "Rechenkern.hpp"

#include <QByteArray>
#include <QMimeData>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace LesewerftKern {

struct Weitergabe {
    QString text;
    // An RTF document of the same content; empty when there is no RTF form.
    QByteArray rtf;
    // An HTML document of the same content, for programs that take no RTF;
    // empty when there is none.
    QString html;

    // The kernel's hand-over of a table, an appraisal or a protocol. Its RTF
    // is taken as it is; the HTML is made from the plain text.
    static Weitergabe aus(const Rechenkern::Weitergabetext& w);

    // The clipboard content: plain text, and RTF and HTML when present. The
    // interface layer puts it on the clipboard.
    std::unique_ptr<QMimeData> mimeDaten() const;

    bool operator==(const Weitergabe&) const = default;
};

// One paragraph.
Weitergabe textZurWeitergabe(const Stuecke& stuecke);
// One paragraph per entry, hanging by 36 points.
Weitergabe verzeichnisZurWeitergabe(const std::vector<Rechenkern::Eintrag>& eintraege);
// The quotation in German quotation marks, then its formatted citation, one
// paragraph.
Weitergabe zitatMitBeleg(const QString& wortlaut, const Stuecke& beleg);
// The same as a Markdown block-quotation line.
QString zitatFuersMaterial(const QString& wortlaut, const Stuecke& beleg);

// How a literal quotation goes in front of its citation marker.
struct Zitateinsatz {
    QString davor;
    QString dahinter;
    // A block quotation on a line of its own (40 words or more).
    bool eigeneZeile = false;
    bool operator==(const Zitateinsatz&) const = default;
};
Zitateinsatz zitateinsatz(const QString& wortlaut, const QString& sprache);

// Whether the column (UTF-16 offset in the line) lies in the line's leading
// block markers ("# ", "> ", "- ", "1. ", fences).
bool einsatzVorBlockmarke(const QString& zeile, qsizetype spalte);

// A highlight as a quotation line of material with its citation marker.
QString materialzitat(const QString& wortlaut, const QString& kennung, const QString& seite, const QString& sprache);

// The sources a single citation of `quelle` is set among: the project's
// included sources, and `quelle` at the end when it is not one of them.
std::vector<Quelle> belegrahmen(const Quelle& quelle, const std::vector<Eintragung>& eintraege);

enum class Exportformat { ris, bibtex };
namespace Exportformate {
inline constexpr std::array<Exportformat, 2> allCases = {Exportformat::ris, Exportformat::bibtex};
QString rawValue(Exportformat f);
}  // namespace Exportformate
QString endung(Exportformat f);
// The file text of the sources; the kernel writer's error is passed on.
QString schreibe(Exportformat f, const std::vector<Quelle>& quellen);
// The export file's name after the project's title (none: the library).
QString exportname(const std::optional<QString>& projekt, Exportformat f);

struct Exportumfang {
    enum Art { gewaehlt, alle };
    Art umfang;
    QString titel;
    bool operator==(const Exportumfang&) const = default;
};
std::vector<Exportumfang> exportumfaenge(int gewaehlt, int alle, bool imProjekt);

// The note that sources from CINAHL or EBSCO go into the file.
std::optional<QString> herkunftshinweis(const std::vector<Quelle>& quellen);

}  // namespace LesewerftKern
