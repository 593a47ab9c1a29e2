// The content of one canvas as the board holds it, and what the board does
// with it: removing cards and arrows, drawing an arrow, counting support and
// contradiction, finding the cards in a frame, and the outline in markdown
// that a frame or the whole canvas hands to the writing desk. Pure values:
// nothing here touches the database.
#pragma once

#include "LesewerftKern/Leinwand/Leinwand.hpp"

#include <QSet>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace LesewerftKern::Leinwaende {

// A highlight as the outline cites it.
struct Markierungsangabe {
    QString quelle;  // the source's id
    QString seite;   // the printed page label, possibly empty
    QString text;    // the highlighted words
};
// Looks up a highlight by its id; none when there is no such highlight.
using Markierungssuche = std::function<std::optional<Markierungsangabe>(const QString& id)>;

struct Belegzahl {
    int stuetzen = 0;
    int widersprechen = 0;
    bool operator==(const Belegzahl&) const = default;
};

struct Leinwandinhalt {
    std::vector<Karte> karten;  // as loaded: in the order the rows were first inserted
    std::vector<Verbindung> verbindungen;
    bool operator==(const Leinwandinhalt&) const = default;

    // Without the cards and arrows named, and without every arrow whose card
    // is gone.
    Leinwandinhalt ohne(const QSet<QString>& kennungen) const;
    // With the arrow: an arrow of the same direction only takes its kind;
    // otherwise the arrow is appended.
    Leinwandinhalt mit(const Verbindung& pfeil) const;
    // Arrows into the card that support and that contradict it.
    Belegzahl belege(const QString& karte) const;
    // The cards other than frames whose centre lies in the frame, in reading
    // order (nesting not considered).
    std::vector<Karte> kartenIn(const Karte& rahmen) const;

    // The outline of one frame with its heading at `ebene` (1 or more).
    QString gliederung(const Karte& rahmen, int ebene, const QString& sprache,
                       const Markierungssuche& markierung) const;
    // The outline of the whole canvas under its title.
    QString gliederung(const QString& titel, const QString& sprache, const Markierungssuche& markierung) const;
};

// Whether the card's centre lies inside the frame card.
bool liegtIn(const Karte& karte, const Karte& rahmen);

// Reading order: cards less than 24 points apart vertically form one row,
// read left to right; rows top to bottom.
bool liestVor(const Karte& a, const Karte& b);

}  // namespace LesewerftKern::Leinwaende
