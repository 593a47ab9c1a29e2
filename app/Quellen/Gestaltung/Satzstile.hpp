// The paragraph styles of the writing field, built from the writing
// typography: a block format and a font per kind of line, the faces for
// italic and bold, and the colours of the inline ranges.
#pragma once

#include "LesewerftKern/Blaetter/Blattlesen.hpp"
#include "Gestaltung/Schrift.hpp"

#include <QFont>
#include <QTextBlockFormat>

#include <array>

struct Satzstil {
    QTextBlockFormat block;
    QFont schrift;
    // Which of the sets this is; equal numbers are equal styles.
    int nummer = 0;
};

class Satzstile {
public:
    explicit Satzstile(const Gestaltung::Schreibsatz& satz);

    const Gestaltung::Schreibsatz& satz() const { return satz_; }
    const Satzstil& grund() const { return fliesstext_; }
    const Satzstil& attribute(const Rechenkern::Zeile& zeile) const;

    // The face of a run inside italic or bold ranges: nested italic and bold
    // give bold italic; a font the typography does not name keeps its face.
    QFont gesetzt(const QFont& basis, bool kursiv, bool fett) const;

private:
    Gestaltung::Schreibsatz satz_;
    std::array<Satzstil, 4> absatz_;
    std::array<Satzstil, 4> ueberschrift_;
    Satzstil fliesstext_;
};
