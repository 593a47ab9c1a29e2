// The eight line drawings of empty states on a 64-unit grid and the item that
// draws one, with its one-time draw-in.
#pragma once

#include <QPainterPath>
#include <QQuickPaintedItem>
#include <QString>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <optional>

namespace Gestaltung {

enum class Motiv { buch, blatt, karteikarten, lupe, korb, schluessel, atlas, gespraech };

struct Motivteile {
    QPainterPath striche;
    std::optional<QPainterPath> ausgespart;
    std::optional<QPainterPath> loch;
};

QString rohwert(Motiv m);
std::optional<Motiv> motivAus(const QString& text);
inline constexpr std::array<Motiv, 8> alleMotive = {Motiv::buch,   Motiv::blatt,     Motiv::karteikarten,
                                                   Motiv::lupe,   Motiv::korb,      Motiv::schluessel,
                                                   Motiv::atlas,  Motiv::gespraech};
Motivteile teile(Motiv m);
// The leftmost stroke's x on the grid (of `striche` and `ausgespart`).
double linkerRand(Motiv m);

// A rounded rectangle whose corners curve smoothly into the sides.
void rundesRechteck(QPainterPath& pfad, const QRectF& r, double radius);

// Strokes the first `anteil` of a path's length (all sub-paths in order).
void zeichneAnteil(QPainter& maler, const QPainterPath& pfad, double anteil);

}  // namespace Gestaltung

class Illustration : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString motiv READ motiv WRITE setzeMotiv NOTIFY motivChanged)
    Q_PROPERTY(double groesse READ groesse WRITE setzeGroesse NOTIFY groesseChanged)
    Q_PROPERTY(bool buendig READ buendig WRITE setzeBuendig NOTIFY buendigChanged)
    Q_PROPERTY(bool ziehen READ ziehen WRITE setzeZiehen NOTIFY ziehenChanged)
    Q_PROPERTY(double anteil READ anteil NOTIFY anteilChanged)
    Q_PROPERTY(QString kennung READ kennung NOTIFY groesseChanged)

public:
    explicit Illustration(QQuickItem* eltern = nullptr);

    QString motiv() const { return Gestaltung::rohwert(motiv_); }
    void setzeMotiv(const QString& m);
    double groesse() const { return groesse_; }
    void setzeGroesse(double g);
    bool buendig() const { return buendig_; }
    void setzeBuendig(bool b);
    bool ziehen() const { return ziehen_; }
    void setzeZiehen(bool z);
    double anteil() const { return anteil_; }
    QString kennung() const;

    // Whether an illustration has started to draw in during this run.
    static bool gezogen();
    static void vergissGezogen();  // for tests

    void paint(QPainter* maler) override;

signals:
    void motivChanged();
    void groesseChanged();
    void buendigChanged();
    void ziehenChanged();
    void anteilChanged();

protected:
    void componentComplete() override;

private:
    Gestaltung::Motiv motiv_ = Gestaltung::Motiv::buch;
    double groesse_ = 64;
    bool buendig_ = false;
    bool ziehen_ = false;
    double anteil_ = 1;
    QVariantAnimation animation_;
};
