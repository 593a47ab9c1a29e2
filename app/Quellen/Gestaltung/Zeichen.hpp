// The application's own pictograms on a 20-unit grid (sheet of material,
// handing in, history) and the round goal mark.
#pragma once

#include <QColor>
#include <QPainterPath>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <optional>

namespace Gestaltung {

enum class EigenesZeichen { materialblatt, abgabe, verlauf };
inline constexpr std::array<EigenesZeichen, 3> alleEigenenZeichen = {
    EigenesZeichen::materialblatt, EigenesZeichen::abgabe, EigenesZeichen::verlauf};

struct Zeichenteile {
    QPainterPath maskiert;
    std::optional<QPainterPath> maske;
    QPainterPath frei;
};

QString rohwert(EigenesZeichen z);
QString beschriftung(EigenesZeichen z);
std::optional<EigenesZeichen> eigenesZeichenAus(const QString& text);
Zeichenteile teile(EigenesZeichen z);

enum class Zielzustand { unterwegs, imZiel, darueber };
// "8 Prozent", "100 Prozent, im Ziel", "140 Prozent, darüber"; a share that
// is no finite number says "unbekannter Anteil".
QString gesprochen(double anteil, Zielzustand zustand);

}  // namespace Gestaltung

// A pictogram: 17 grid units span `groesse`; drawn in `farbe`.
class Zeichenbild : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString zeichen READ zeichen WRITE setzeZeichen NOTIFY geaendert)
    Q_PROPERTY(double groesse READ groesse WRITE setzeGroesse NOTIFY geaendert)
    Q_PROPERTY(QColor farbe READ farbe WRITE setzeFarbe NOTIFY geaendert)
    Q_PROPERTY(QString beschriftung READ beschriftung NOTIFY geaendert)

public:
    explicit Zeichenbild(QQuickItem* eltern = nullptr);
    QString zeichen() const { return Gestaltung::rohwert(zeichen_); }
    void setzeZeichen(const QString& z);
    double groesse() const { return groesse_; }
    void setzeGroesse(double g);
    // An unset colour paints with the main text level.
    QColor farbe() const { return farbe_; }
    void setzeFarbe(const QColor& f);
    QString beschriftung() const { return Gestaltung::beschriftung(zeichen_); }
    void paint(QPainter* maler) override;

signals:
    void geaendert();

private:
    Gestaltung::EigenesZeichen zeichen_ = Gestaltung::EigenesZeichen::materialblatt;
    double groesse_ = 17;
    QColor farbe_;
};

// The goal mark: a ring in the accent that fills from the bottom.
class Anteil : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double anteil READ anteil WRITE setzeAnteil NOTIFY geaendert)
    Q_PROPERTY(QString zustand READ zustand WRITE setzeZustand NOTIFY geaendert)
    Q_PROPERTY(QString vorlesen READ vorlesen WRITE setzeVorlesen NOTIFY geaendert)
    Q_PROPERTY(double groesse READ groesse WRITE setzeGroesse NOTIFY geaendert)
    Q_PROPERTY(QString gesprochen READ gesprochen NOTIFY geaendert)

public:
    explicit Anteil(QQuickItem* eltern = nullptr);
    double anteil() const { return anteil_; }
    void setzeAnteil(double a);
    QString zustand() const;
    void setzeZustand(const QString& z);
    QString vorlesen() const { return vorlesen_; }
    void setzeVorlesen(const QString& v);
    double groesse() const { return groesse_; }
    void setzeGroesse(double g);
    // The spoken text: `vorlesen` when given, else made from share and state.
    QString gesprochen() const;
    // Height of the fill from the bottom, in pixels.
    double fuellhoehe() const;
    void paint(QPainter* maler) override;

signals:
    void geaendert();

private:
    double anteil_ = 0;
    Gestaltung::Zielzustand zustand_ = Gestaltung::Zielzustand::unterwegs;
    QString vorlesen_;
    bool vorlesenGesetzt_ = false;
    double groesse_ = 12;
};
