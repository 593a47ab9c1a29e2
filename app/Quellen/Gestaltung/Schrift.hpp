// Font roles of the interface, the writing typography (`Schreibsatz`) and the
// registration of the fonts the application carries.
//
// Stored and offered family names stay the ones the user sees ("SF Pro",
// "New York", "Charter", "Iowan Old Style", …); `Schreibsatz::familie`
// maps them to the family installed on this system. Sizes are logical pixels.
#pragma once

#include "LesewerftKern/Ansicht/Schriftwahl.hpp"

#include <QFont>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>
#include <QTextBlockFormat>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace Gestaltung {

// The family that stands for the system font "SF Pro" in the interface and
// in the writing: "Inter Lesewerft", the copy of Inter the build derives
// without the contextual alternates that join "->", "-->", "<-", "=>" into
// arrows. Registered on first use; where the copy is missing, Inter itself
// (the text then may show such arrows, nothing else changes).
QString schnittstellenfamilie();
// The same with every digit as wide as every other ("Inter Lesewerft
// Ziffern", the derived copy with tabular digits by default), for numbers
// that change in place; the interface family where the copy is missing.
QString ziffernfamilie();

// The interface font: a role's size, weight and slant.
QFont systemschrift(int pixel, QFont::Weight gewicht, bool kursiv = false);

struct Schriftrolle {
    const char* name;
    int groesse;
    QFont::Weight gewicht;
    bool kursiv;
    bool ziffern = false;  // digits of equal width
};
// Every role in table order.
const std::vector<Schriftrolle>& schriftrollen();

// The user's choice of writing typography is the core's value.
using LesewerftKern::Abstand;
using LesewerftKern::Schriftwahl;
using LesewerftKern::Zeilenabstand;

struct Schreibsatz {
    QFont inhalt, kursiv, stark, starkKursiv, h1, h1Kursiv, h2, h2Kursiv;
    double zeilenhoehe = 0;
    double absatzabstand = 0;
    double vorUeberschrift = 0;
    double spalte = 0;
    double erstzeile = 0;

    explicit Schreibsatz(const Schriftwahl& wahl);
    bool operator==(const Schreibsatz&) const = default;

    static const Schreibsatz& vorgabe();
    static QFont randzeichen();

    // The block format of a body paragraph or heading: line height, spacing
    // and the 48-point margin left of the text, with a hanging prefix.
    QTextBlockFormat absatzstil(double einzug, bool ueberschrift, double vorsatz) const;

    // The installed family that stands for a family name the user sees.
    static QString familie(const QString& name);
    static QFont schnitt(const QString& familie, int groesse, QFont::Weight gewicht, bool kursiv);
    static QFont ausgezeichnet(const QFont& schrift, bool kursiv, bool fett);
    static double zeichenbreite(const QFont& schrift);
    static bool vorhanden(const QString& familie);
    // Registers every "ttf" file below the resource folder "schriften" once;
    // answers how many files were registered.
    static int meldeSchriftenAn();
    // The same for any folder (for the tests).
    static int meldeSchriftenAn(const QString& ordner);
};

}  // namespace Gestaltung

#define LW_SCHRIFT_EIGENSCHAFT(n) \
    Q_PROPERTY(QFont n READ n CONSTANT) \
public: \
    QFont n() const { return rolle(#n); } \
\
private:

// The font roles for QML: `font: Schrift.titel`.
class Schrift : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    LW_SCHRIFT_EIGENSCHAFT(seitentitel)
    LW_SCHRIFT_EIGENSCHAFT(ueberschrift)
    LW_SCHRIFT_EIGENSCHAFT(titel)
    LW_SCHRIFT_EIGENSCHAFT(kartentitel)
    LW_SCHRIFT_EIGENSCHAFT(inhalt)
    LW_SCHRIFT_EIGENSCHAFT(inhaltStark)
    LW_SCHRIFT_EIGENSCHAFT(zitat)
    LW_SCHRIFT_EIGENSCHAFT(bedienung)
    LW_SCHRIFT_EIGENSCHAFT(bedienungStark)
    LW_SCHRIFT_EIGENSCHAFT(karteiwert)
    LW_SCHRIFT_EIGENSCHAFT(karteitext)
    LW_SCHRIFT_EIGENSCHAFT(reiter)
    LW_SCHRIFT_EIGENSCHAFT(reiterStark)
    LW_SCHRIFT_EIGENSCHAFT(etikett)
    LW_SCHRIFT_EIGENSCHAFT(klein)
    LW_SCHRIFT_EIGENSCHAFT(zeichen)
    LW_SCHRIFT_EIGENSCHAFT(zeichenLeiste)
    LW_SCHRIFT_EIGENSCHAFT(jahreszahl)
    LW_SCHRIFT_EIGENSCHAFT(frageGross)
    LW_SCHRIFT_EIGENSCHAFT(zahlGross)
    LW_SCHRIFT_EIGENSCHAFT(kartensatz)
    LW_SCHRIFT_EIGENSCHAFT(zahlKlein)
    LW_SCHRIFT_EIGENSCHAFT(zuletzt)

public:
    static Schrift* create(QQmlEngine*, QJSEngine*);
    static QFont rolle(const char* name);
    // The interface font at any size (symbols sized by a font size).
    Q_INVOKABLE QFont system(int pixel, int gewicht) const;
    Q_INVOKABLE QVariantList rollen() const;

private:
    Schrift() = default;
};
