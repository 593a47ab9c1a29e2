// A citation mark: the one character U+FFFC of the writing field that stands
// for a citation, drawn as the formatted citation in a quiet colour with a
// dotted underline whose colour tells the citation's state. The field shows
// it as an image resource of its text document; the mark draws that image
// once per appearance (light, dark) and pixel ratio and keeps it.
#pragma once

#include "LesewerftKern/Blaetter/Blattlesen.hpp"

#include <QFont>
#include <QImage>
#include <QString>

#include <map>
#include <optional>
#include <utility>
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

class Marke {
public:
    Marke(Rechenkern::Beleg beleg, std::vector<Rechenkern::Textstueck> gesetzt, std::optional<Markenzeichen> zeichen,
          std::optional<QString> kurzname, const QFont& schrift);

    const Rechenkern::Beleg& beleg() const { return beleg_; }
    const std::vector<Rechenkern::Textstueck>& gesetzt() const { return gesetzt_; }
    std::optional<Markenzeichen> zeichen() const { return zeichen_; }
    const std::optional<QString>& kurzname() const { return kurzname_; }
    const QFont& schrift() const { return schrift_; }
    bool gleichAussehend(const Markenwerte& w) const;

    // Size in logical pixels: the width of sign and text, and a height that
    // keeps the body's line when the image is centred (see the constructor).
    double breite() const { return breite_; }
    double hoehe() const { return hoehe_; }
    // The part of the image below the baseline.
    double unterlaenge() const { return unterlaenge_; }

    // The picture, drawn on first use for that appearance and pixel ratio.
    QImage bild(bool dunkel, double pixelverhaeltnis) const;

    QString vorlesetext() const;
    // The symbol drawn before the text: "questionmark" or "trash".
    std::optional<QString> zeichenbild() const;

    static QString sichtbar(const std::vector<Rechenkern::Textstueck>& gesetzt);
    static double zeichenbreite(std::optional<Markenzeichen> z);

private:
    QImage zeichne(bool dunkel, double pixelverhaeltnis) const;

    Rechenkern::Beleg beleg_;
    std::vector<Rechenkern::Textstueck> gesetzt_;
    std::optional<Markenzeichen> zeichen_;
    std::optional<QString> kurzname_;
    QFont schrift_;
    double breite_ = 0;
    double hoehe_ = 0;
    double unterlaenge_ = 0;
    double schriftunterlaenge_ = 0;
    mutable std::map<std::pair<bool, int>, QImage> bilder_;
};
