// Symbols by their names ("exclamationmark.triangle", "sidebar.leading", …),
// drawn from the stroke icon set installed beside the application, in a given
// colour and at the stroke width of a font size and weight.
//
// QML: `Systemzeichen { zeichen: "chevron.down"; farbe: Farbwahl.leise; groesse: 13 }`
// or an Image with source "image://zeichen/chevron.down?farbe=%23RRGGBB&groesse=13&gewicht=500".
#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QQuickImageProvider>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace Gestaltung {

struct Zeichenzeile {
    QString zeichnung;  // file name of the drawing, without ".svg"
    enum class Art { strich, voll, ausgespart, teilvoll } art = Art::strich;
    int form = 0;  // the filled shape for ausgespart and teilvoll
};

class Zeichentabelle {
public:
    static const Zeichentabelle& gemeinsam();
    // Reads the table text ("name<TAB>drawing<TAB>painting" per line).
    static Zeichentabelle aus(const QString& text);
    std::optional<Zeichenzeile> zeile(const QString& name) const;
    QStringList namen() const;
    QStringList fehler() const { return fehler_; }

private:
    QHash<QString, Zeichenzeile> zeilen_;
    QStringList fehler_;
};

// Side of the square image of a symbol set at a font size, and the stroke
// width in pixels for that size and weight.
double zeichenSeite(double groesse);
double zeichenStrich(double groesse, int gewicht);

// The SVG text of a symbol prepared for drawing (colour, stroke, filling), or
// none when the name or its drawing is unknown.
std::optional<QByteArray> zeichenSvg(const QString& name, const QColor& farbe, double strichInEinheiten,
                                     bool ausschnitt = false);

// Draws a symbol into a square image of `seite` pixels.
QImage zeichne(const QString& name, const QColor& farbe, double groesse, int gewicht, int seite);

class Zeichenquelle : public QQuickImageProvider {
public:
    Zeichenquelle();
    QImage requestImage(const QString& id, QSize* groesse, const QSize& gewuenscht) override;
};

}  // namespace Gestaltung

// The names of the symbol table, for galleries.
class Zeichenkatalog : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList namen READ namen CONSTANT)
public:
    QStringList namen() const { return Gestaltung::Zeichentabelle::gemeinsam().namen(); }
};
