// A citation mark: the one character U+FFFC of the writing field that stands
// for a citation, drawn as the formatted citation in a quiet colour with a
// dotted underline whose colour tells the citation's state. The field shows
// it as an image of its text document, named "image://marke/…" after the
// mark's look, its colours and the pixel ratio: marks that look alike share
// one look (`Markenbild`, measured once) and one drawn picture, and a picture
// is drawn only when a mark is shown (see Markenbilder.hpp).
#pragma once

#include "LesewerftKern/Blaetter/Blattlesen.hpp"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// The state sign of a citation, in the order of the citation run's signs.
enum class Markenzeichen { fehlt, zurueckgezogen, geloescht, ausgeschlossen, ohneZiel };

// What a citation run says about the appearance of one mark.
struct Markenwerte {
    std::vector<Rechenkern::Textstueck> gesetzt;
    std::optional<Markenzeichen> zeichen;
    std::optional<QString> kurzname;
    bool verweis = false;
};

// The look of a mark apart from its colours: the formatted pieces, the state
// sign and the font, with the size measured once. Marks that look alike
// share one; it never changes after it is made.
class Markenbild {
public:
    Markenbild(std::vector<Rechenkern::Textstueck> gesetzt, std::optional<Markenzeichen> zeichen, const QFont& schrift,
               quint64 nummer);

    const std::vector<Rechenkern::Textstueck>& gesetzt() const { return gesetzt_; }
    std::optional<Markenzeichen> zeichen() const { return zeichen_; }
    const QFont& schrift() const { return schrift_; }
    double breite() const { return breite_; }
    double hoehe() const { return hoehe_; }
    double unterlaenge() const { return unterlaenge_; }
    // The number under which the mark images name this look.
    quint64 nummer() const { return nummer_; }

    // The text in `leise`, the sign in `leise`, the dotted line in `linie`.
    QImage zeichne(const QColor& leise, const QColor& linie, double pixelverhaeltnis) const;
    // The colour of the dotted line for this look's state.
    QColor linienfarbe(bool dunkel) const;

    // What makes two looks equal (the key of the shared looks).
    static QString schluessel(const std::vector<Rechenkern::Textstueck>& gesetzt, std::optional<Markenzeichen> zeichen,
                              const QFont& schrift);

private:
    std::vector<Rechenkern::Textstueck> gesetzt_;
    std::optional<Markenzeichen> zeichen_;
    QFont schrift_;
    double breite_ = 0;
    double hoehe_ = 0;
    double unterlaenge_ = 0;
    double schriftunterlaenge_ = 0;
    quint64 nummer_ = 0;
};

class Marke {
public:
    Marke(Rechenkern::Beleg beleg, std::vector<Rechenkern::Textstueck> gesetzt, std::optional<Markenzeichen> zeichen,
          std::optional<QString> kurzname, const QFont& schrift);

    const Rechenkern::Beleg& beleg() const { return beleg_; }
    const std::vector<Rechenkern::Textstueck>& gesetzt() const { return bild_->gesetzt(); }
    std::optional<Markenzeichen> zeichen() const { return bild_->zeichen(); }
    const std::optional<QString>& kurzname() const { return kurzname_; }
    const QFont& schrift() const { return bild_->schrift(); }
    const std::shared_ptr<const Markenbild>& aussehen() const { return bild_; }
    bool gleichAussehend(const Markenwerte& w) const;

    // Size in logical pixels: the width of sign and text, and a height that
    // keeps the body's line when the image is centred (see the constructor).
    double breite() const { return bild_->breite(); }
    double hoehe() const { return bild_->hoehe(); }
    // The part of the image below the baseline.
    double unterlaenge() const { return bild_->unterlaenge(); }

    // The name of the mark's picture in the present colours of an appearance
    // (light, dark) at a pixel ratio; equal for marks that look alike.
    QString bildname(bool dunkel, double pixelverhaeltnis) const;
    // The picture itself, drawn on first use and shared with equal marks.
    QImage bild(bool dunkel, double pixelverhaeltnis) const;

    QString vorlesetext() const;
    // The symbol drawn before the text: "questionmark" or "trash".
    std::optional<QString> zeichenbild() const;

    static QString sichtbar(const std::vector<Rechenkern::Textstueck>& gesetzt);
    static double zeichenbreite(std::optional<Markenzeichen> z);

private:
    Rechenkern::Beleg beleg_;
    std::optional<QString> kurzname_;
    std::shared_ptr<const Markenbild> bild_;
};
