// The geometry of the writing column in logical pixels: a column of the
// typography's measure centred in the view, with a 48-pixel strip left of
// it for the margin signs (inside the block formats), 48 pixels above and
// below the text, and in typewriter mode so much room above and below that
// the caret's line can stay at its height of the view.
#pragma once

#include <QString>

namespace Schreibspalte {

struct Lage {
    // The column width, the horizontal inset left of the 48-pixel strip
    // (the view's width minus both is the strip plus the column plus the
    // right-hand rest) and the vertical inset above and below the text.
    double spalte = 0;
    double seitlich = 0;
    double oben = 0;
};

// For a view `breite` wide whose visible height is `sichthoehe`, a column
// measure `mass`, typewriter mode at `lage` ("oben", "mitte", "unten") and
// head room `kopfraum` above the text.
Lage lege(double breite, double mass, double sichthoehe, bool schreibmaschine, const QString& lage, double kopfraum);

// Whether the strip right of the column holds the margin names: at least
// 112 pixels after a 20-pixel gap; never in sheet-only mode.
bool randnamen(double breite, double seitlich, double spalte, bool nurBlatt);

// Where the view should stand so that the caret line's middle `mitte`
// (content coordinates) sits on the typewriter line, within the content.
double zielstand(double mitte, double sichthoehe, double inhaltshoehe, const QString& lage);

}  // namespace Schreibspalte
