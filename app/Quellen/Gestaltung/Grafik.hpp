// Small drawing pieces shared by many screens: the bar with a filled share,
// the hairline ring, the stroke styles of charts, the shape of selections,
// the card's pre-rendered shadow, the memory of figures already drawn in,
// measures and the area colours.
#pragma once

#include "Gestaltung/Farben.hpp"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPen>
#include <QQuickPaintedItem>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace Gestaltung {

namespace Grafik {
QPen vorDir(const QColor& farbe);
QPen diagramm(const QColor& farbe);
}  // namespace Grafik

// Width of the filled part of a bar of width w and height h.
double balkenFuellung(double anteil, double w, double h);

namespace Mass {
// Width of the evidence table for the given column weights.
int evidenzSpalten(const QList<double>& gewichte);
}  // namespace Mass

// Authors, container and year joined by " · ", leaving out empty ones.
QString metazeile(const QString& autoren, const QString& erschienenIn, const QString& jahr);

// The blurred shadow of a rounded rectangle of the given size, with room of
// `rand` pixels around it: both card shadows in one image.
QImage kartenschatten(QSize karte, int rand);

enum class Bereichsfarbe { uebersicht, literatur, sichten, schreiben, abgabe };
// Symbol colour and tile colour of an area, for the theme's accent and the
// window's appearance.
QColor bereichZeichen(Bereichsfarbe b);
QColor bereichKachel(Bereichsfarbe b);

}  // namespace Gestaltung

// Area colours for QML: `Bereiche.zeichen(Bereiche.literatur)`. The areas
// are constant properties rather than an enum: inside this module's own
// views Qt 6.4 reads enum values of a singleton as undefined.
class Bereiche : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int stand READ stand NOTIFY geaendert)
    Q_PROPERTY(int uebersicht MEMBER uebersicht_ CONSTANT)
    Q_PROPERTY(int literatur MEMBER literatur_ CONSTANT)
    Q_PROPERTY(int sichten MEMBER sichten_ CONSTANT)
    Q_PROPERTY(int schreiben MEMBER schreiben_ CONSTANT)
    Q_PROPERTY(int abgabe MEMBER abgabe_ CONSTANT)
    const int uebersicht_ = int(Gestaltung::Bereichsfarbe::uebersicht);
    const int literatur_ = int(Gestaltung::Bereichsfarbe::literatur);
    const int sichten_ = int(Gestaltung::Bereichsfarbe::sichten);
    const int schreiben_ = int(Gestaltung::Bereichsfarbe::schreiben);
    const int abgabe_ = int(Gestaltung::Bereichsfarbe::abgabe);

public:
    static Bereiche* create(QQmlEngine*, QJSEngine*);
    Q_INVOKABLE QColor zeichen(int bereich) const;
    Q_INVOKABLE QColor kachel(int bereich) const;
    int stand() const { return stand_; }
signals:
    void geaendert();

private:
    Bereiche();
    int stand_ = 0;
};

class Balken : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double anteil READ anteil WRITE setzeAnteil NOTIFY geaendert)
    Q_PROPERTY(QColor farbe READ farbe WRITE setzeFarbe NOTIFY geaendert)
    Q_PROPERTY(QColor spur READ spur WRITE setzeSpur NOTIFY geaendert)
    Q_PROPERTY(double hoehe READ hoehe WRITE setzeHoehe NOTIFY geaendert)
public:
    explicit Balken(QQuickItem* eltern = nullptr);
    double anteil() const { return anteil_; }
    void setzeAnteil(double a);
    QColor farbe() const { return farbe_; }
    void setzeFarbe(const QColor& f);
    QColor spur() const { return spur_; }
    void setzeSpur(const QColor& f);
    double hoehe() const { return hoehe_; }
    void setzeHoehe(double h);
    void paint(QPainter* maler) override;
signals:
    void geaendert();

private:
    double anteil_ = 0;
    QColor farbe_, spur_;
    double hoehe_ = 6;
};

class Haarring : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double um READ um WRITE setzeUm NOTIFY geaendert)
public:
    explicit Haarring(QQuickItem* eltern = nullptr);
    double um() const { return um_; }
    void setzeUm(double u);
    void paint(QPainter* maler) override;
signals:
    void geaendert();

private:
    double um_ = 12;
};

// A rounded rectangle with its own radius for the top and the bottom corners,
// filled and bordered inside its edge.
class Rundform : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor fuellung READ fuellung WRITE setzeFuellung NOTIFY geaendert)
    Q_PROPERTY(QColor rand READ rand WRITE setzeRand NOTIFY geaendert)
    Q_PROPERTY(double randbreite READ randbreite WRITE setzeRandbreite NOTIFY geaendert)
    Q_PROPERTY(double radiusOben READ radiusOben WRITE setzeRadiusOben NOTIFY geaendert)
    Q_PROPERTY(double radiusUnten READ radiusUnten WRITE setzeRadiusUnten NOTIFY geaendert)
public:
    explicit Rundform(QQuickItem* eltern = nullptr);
    QColor fuellung() const { return fuellung_; }
    void setzeFuellung(const QColor& f);
    QColor rand() const { return rand_; }
    void setzeRand(const QColor& f);
    double randbreite() const { return randbreite_; }
    void setzeRandbreite(double b);
    double radiusOben() const { return radiusOben_; }
    void setzeRadiusOben(double r);
    double radiusUnten() const { return radiusUnten_; }
    void setzeRadiusUnten(double r);
    void paint(QPainter* maler) override;
signals:
    void geaendert();

private:
    QColor fuellung_ = Qt::transparent, rand_ = Qt::transparent;
    double randbreite_ = 0, radiusOben_ = 0, radiusUnten_ = 0;
};

// Both shadows of a card, pre-rendered for the card's size; placed behind
// the card with `rand` pixels to spare on each side.
class Kartenschatten : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int rand READ rand CONSTANT)
public:
    explicit Kartenschatten(QQuickItem* eltern = nullptr);
    static constexpr int randbreite = 32;
    int rand() const { return randbreite; }
    void paint(QPainter* maler) override;

private:
    QImage bild_;
};

// Keys of the figures that have drawn themselves in during this run.
class Eingezeichnet : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static Eingezeichnet& gemeinsam();
    static Eingezeichnet* create(QQmlEngine*, QJSEngine*);
    Q_INVOKABLE bool schon(const QString& schluessel) const { return schon_.contains(schluessel); }
    Q_INVOKABLE void merke(const QString& schluessel) { schon_.insert(schluessel); }

private:
    Eingezeichnet() = default;
    QSet<QString> schon_;
};

// Measures and small texts for QML.
class Masse : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    Q_INVOKABLE int evidenzSpalten(const QList<double>& gewichte) const {
        return Gestaltung::Mass::evidenzSpalten(gewichte);
    }
    Q_INVOKABLE QString metazeile(const QString& autoren, const QString& erschienenIn, const QString& jahr) const {
        return Gestaltung::metazeile(autoren, erschienenIn, jahr);
    }
};
