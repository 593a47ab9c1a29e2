// What the reading of a PDF needs of the core: a selection turned into a
// highlight, printed page numbers, the page position line, whether a PDF has
// a text layer, its first DOI, and the overlay rectangles of a highlight.
// None of them writes anything: nothing goes into the PDF file.
#pragma once

#include "LesewerftKern/Pdf/Pdfdokument.hpp"
#include "LesewerftKern/Quellen/Markierung.hpp"
#include "LesewerftKern/Quellen/Quelle.hpp"

#include <QMap>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace LesewerftKern {

// The name by which the reading view knows the overlays it drew itself.
inline const QString markierungsname = QStringLiteral("Lesewerft");

// A selection as the view builds it from the facility's words: one piece
// per line and page, in reading order, with the line's box on that page.
struct Pdfauswahl {
    struct Stueck {
        int seite = 0;
        QRectF rechteck;
        QString text;
        bool operator==(const Stueck&) const = default;
    };
    std::vector<Stueck> stuecke;
};

// One rectangle to lay over a page for a highlight.
struct Hervorhebung {
    int seite = 0;
    QRectF rechteck;
    Schlagwortfarbe farbe = Schlagwortfarbe::grau;
    QString id;
    bool operator==(const Hervorhebung&) const = default;
};

// A new highlight of the selection (colour `grau`, made now), or none when
// it holds no rectangle or no text once cleaned.
std::optional<Markierung> markierungAusAuswahl(const Pdfauswahl& auswahl, const Pdfdokument& dokument,
                                                const Quelle& quelle);
// The source's page range, the text under "page" of its CSL-JSON.
std::optional<QString> seitenfeld(const Quelle& quelle);
QStringList gedruckteSeiten(const Pdfdokument& dokument, const Quelle& quelle);
// Page index to printed number; empty when the numbers only repeat the
// positions.
QMap<int, QString> sichereSeiten(const Pdfdokument& dokument, const Quelle& quelle);
QString seitenzaehlung(const QString& gedruckt, int seite, int seiten);
bool hatTextebene(const Pdfdokument& dokument);
std::optional<QString> ersteDoi(const Pdfdokument& dokument);
std::vector<Hervorhebung> hervorhebungen(const Markierung& markierung, const Pdfdokument& dokument,
                                         Schlagwortfarbe farbe);

}  // namespace LesewerftKern
