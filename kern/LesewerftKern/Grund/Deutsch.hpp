// The one German locale "de_DE" of the core and its comparison of names
// without regard to case, used wherever the core matches or sorts names the
// user typed (keywords, sort orders).
#pragma once

#include <QString>

namespace LesewerftKern {

// -1 when `a` sorts before `b`, 0 when they are the same ignoring case, 1
// when after; German collation, accents count, case does not.
int deutschVergleich(const QString& a, const QString& b);
// Whether `a` sorts before `b`.
bool deutschVor(const QString& a, const QString& b);
// The order of file names in a file browser: case ignored, digits compared
// as numbers ("bild 2" before "Bild 10").
bool dateinameVor(const QString& a, const QString& b);
// The same text ignoring case.
bool gleichOhneGross(const QString& a, const QString& b);
// Whether `text` begins with, or contains anywhere, `teil`, ignoring case.
bool beginntOhneGross(const QString& text, const QString& teil);
bool enthaeltOhneGross(const QString& text, const QString& teil);
// The number of user-perceived characters (grapheme clusters) of a text.
int zeichenzahl(const QString& text);
// The first `anzahl` user-perceived characters of a text.
QString ersteZeichen(const QString& text, int anzahl);

// Whether two texts are canonically equivalent (a precomposed letter equals
// the letter followed by its combining mark).
bool gleicherText(const QString& a, const QString& b);

// A text with case and diacritics folded away, as searches compare: marks
// removed after canonical decomposition, then full case folding ("Ärzte" and
// "arzte" alike, "ß" as "ss").
QString suchfaltung(const QString& text);

}  // namespace LesewerftKern
