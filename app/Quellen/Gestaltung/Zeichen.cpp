#include "Gestaltung/Zeichen.hpp"

#include "Gestaltung/Farbwahl.hpp"
#include "Gestaltung/Illustration.hpp"

#include <QPainter>

#include <cmath>
#include <numbers>
#include <limits>

namespace Gestaltung {

QString rohwert(EigenesZeichen z) {
    switch (z) {
    case EigenesZeichen::materialblatt: return QStringLiteral("materialblatt");
    case EigenesZeichen::abgabe: return QStringLiteral("abgabe");
    case EigenesZeichen::verlauf: return QStringLiteral("verlauf");
    }
    return {};
}

QString beschriftung(EigenesZeichen z) {
    switch (z) {
    case EigenesZeichen::materialblatt: return QStringLiteral("Materialblatt");
    case EigenesZeichen::abgabe: return QStringLiteral("Abgabe");
    case EigenesZeichen::verlauf: return QStringLiteral("Verlauf");
    }
    return {};
}

std::optional<EigenesZeichen> eigenesZeichenAus(const QString& text) {
    for (auto z : alleEigenenZeichen)
        if (rohwert(z) == text) return z;
    return std::nullopt;
}

namespace {
// An arc around a centre from one angle to another (degrees, y down, so the
// angle grows clockwise on screen), as a polyline continuing the path.
void bogen(QPainterPath& p, QPointF m, double r, double von, double bis) {
    const int schritte = std::max(8, int(std::abs(bis - von) / 5));
    for (int i = 0; i <= schritte; ++i) {
        const double w = (von + (bis - von) * i / schritte) * std::numbers::pi / 180.0;
        const QPointF punkt(m.x() + r * std::cos(w), m.y() + r * std::sin(w));
        if (i == 0 && p.elementCount() == 0) p.moveTo(punkt);
        else p.lineTo(punkt);
    }
}
}  // namespace

Zeichenteile teile(EigenesZeichen z) {
    Zeichenteile t;
    switch (z) {
    case EigenesZeichen::materialblatt: {
        rundesRechteck(t.maskiert, QRectF(4.25, 2.5, 11.5, 15), 2);
        QPainterPath maske;
        maske.addRect(0, 0, 20, 20);
        maske.addRect(9, 0, 5, 3.6);
        t.maske = maske;
        t.frei.moveTo(10.25, 7.25);
        t.frei.lineTo(10.25, 2.25);
        // Over the top: from 180° through 270° to 360°.
        bogen(t.frei, {11.5, 2.25}, 1.25, 180, 360);
        t.frei.lineTo(12.75, 5.5);
        linie(t.frei, {{7.5, 10.5}, {12.5, 10.5}});
        linie(t.frei, {{7.5, 13.5}, {10.5, 13.5}});
        break;
    }
    case EigenesZeichen::abgabe:
        rundesRechteck(t.frei, QRectF(2.5, 2.5, 9.5, 15), 2);
        linie(t.frei, {{4.75, 10.25}, {6.6, 12.1}, {9.6, 7.9}});
        linie(t.frei, {{14, 10}, {18.25, 10}});
        linie(t.frei, {{16, 7.75}, {18.25, 10}, {16, 12.25}});
        break;
    case EigenesZeichen::verlauf: {
        rundesRechteck(t.maskiert, QRectF(3, 2.5, 10.5, 15), 2);
        linie(t.maskiert, {{6, 7}, {10.5, 7}});
        linie(t.maskiert, {{6, 10}, {9, 10}});
        QPainterPath maske;
        maske.addRect(0, 0, 20, 20);
        maske.addEllipse(QRectF(8.85, 8.85, 10.8, 10.8));
        t.maske = maske;
        t.frei.moveTo(11.4, 12.6);
        // The long way round: from about -149.5° down through 0° (the right),
        // the bottom and the left side... with y down, decreasing angles run
        // counter-clockwise on screen, which passes the left side first.
        bogen(t.frei, {14.2002, 14.2496}, 3.25, -149.498, -149.498 - (360 - (149.498 - 89.122)));
        t.frei.lineTo(13.6, 11);
        linie(t.frei, {{15.1, 9.65}, {13.6, 11}, {15.1, 12.35}});
        break;
    }
    }
    if (t.maske) t.maske->setFillRule(Qt::OddEvenFill);
    return t;
}

QString gesprochen(double anteil, Zielzustand zustand) {
    const double prozent = anteil * 100.0;
    if (!std::isfinite(prozent) || std::abs(prozent) > double(std::numeric_limits<int>::max()))
        return QStringLiteral("unbekannter Anteil");
    QString text = QString::number(qint64(std::round(prozent))) + QStringLiteral(" Prozent");
    if (zustand == Zielzustand::imZiel) text += QStringLiteral(", im Ziel");
    else if (zustand == Zielzustand::darueber) text += QStringLiteral(", darüber");
    return text;
}

}  // namespace Gestaltung

using namespace Gestaltung;

Zeichenbild::Zeichenbild(QQuickItem* eltern) : QQuickPaintedItem(eltern) {
    setAntialiasing(true);
    setImplicitSize(groesse_ * 20 / 17, groesse_ * 20 / 17);
    connect(&Farbwahl::gemeinsam(), &Farbwahl::farbenGeaendert, this, [this] { update(); });
}

void Zeichenbild::setzeZeichen(const QString& z) {
    const auto neu = eigenesZeichenAus(z);
    if (!neu || *neu == zeichen_) return;
    zeichen_ = *neu;
    emit geaendert();
    update();
}

void Zeichenbild::setzeGroesse(double g) {
    if (g == groesse_ || !(g > 0)) return;
    groesse_ = g;
    setImplicitSize(g * 20 / 17, g * 20 / 17);
    emit geaendert();
    update();
}

void Zeichenbild::setzeFarbe(const QColor& f) {
    if (f == farbe_) return;
    farbe_ = f;
    emit geaendert();
    update();
}

void Zeichenbild::paint(QPainter* maler) {
    const double seite = groesse_ * 20 / 17;
    const Zeichenteile t = teile(zeichen_);
    QTransform raster;
    raster.translate((width() - seite) / 2, (height() - seite) / 2);
    raster.scale(seite / 20, seite / 20);
    const QColor c = farbe_.isValid() ? farbe_ : Farbwahl::gemeinsam().stufeHaupt();
    QPen stift(c, 1.5 * seite / 20, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    stift.setMiterLimit(10);
    maler->setRenderHint(QPainter::Antialiasing);
    maler->setPen(stift);
    maler->setBrush(Qt::NoBrush);
    // The masked strokes exist only where a mask lets them through.
    if (t.maske) {
        maler->save();
        maler->setClipPath(raster.map(*t.maske));
        maler->drawPath(raster.map(t.maskiert));
        maler->restore();
    }
    maler->drawPath(raster.map(t.frei));
}

Anteil::Anteil(QQuickItem* eltern) : QQuickPaintedItem(eltern) {
    setAntialiasing(true);
    setImplicitSize(groesse_, groesse_);
    connect(&Farbwahl::gemeinsam(), &Farbwahl::farbenGeaendert, this, [this] { update(); });
}

void Anteil::setzeAnteil(double a) {
    if (a == anteil_) return;
    anteil_ = a;
    emit geaendert();
    update();
}

QString Anteil::zustand() const {
    switch (zustand_) {
    case Zielzustand::unterwegs: return QStringLiteral("unterwegs");
    case Zielzustand::imZiel: return QStringLiteral("imZiel");
    case Zielzustand::darueber: return QStringLiteral("darueber");
    }
    return {};
}

void Anteil::setzeZustand(const QString& z) {
    Zielzustand neu = Zielzustand::unterwegs;
    if (z == QLatin1String("imZiel")) neu = Zielzustand::imZiel;
    else if (z == QLatin1String("darueber")) neu = Zielzustand::darueber;
    if (neu == zustand_) return;
    zustand_ = neu;
    emit geaendert();
}

void Anteil::setzeVorlesen(const QString& v) {
    if (vorlesenGesetzt_ && v == vorlesen_) return;
    vorlesen_ = v;
    vorlesenGesetzt_ = !v.isNull();
    emit geaendert();
}

void Anteil::setzeGroesse(double g) {
    if (g == groesse_ || !(g > 0)) return;
    groesse_ = g;
    setImplicitSize(g, g);
    emit geaendert();
    update();
}

QString Anteil::gesprochen() const {
    if (vorlesenGesetzt_) return vorlesen_;
    return Gestaltung::gesprochen(anteil_, zustand_);
}

double Anteil::fuellhoehe() const {
    const double s = !(anteil_ > 0) ? 0.0 : std::min(anteil_, 1.0);
    return (groesse_ - 2) * s + 1;
}

void Anteil::paint(QPainter* maler) {
    const QColor akzent = Farbwahl::gemeinsam().akzent();
    const QRectF kreis((width() - groesse_) / 2, (height() - groesse_) / 2, groesse_, groesse_);
    maler->setRenderHint(QPainter::Antialiasing);
    QPainterPath rund;
    rund.addEllipse(kreis);
    maler->save();
    maler->setClipPath(rund);
    const double h = fuellhoehe();
    maler->fillRect(QRectF(kreis.left(), kreis.bottom() - h, kreis.width(), h), akzent);
    maler->restore();
    // The ring lies inside the edge.
    maler->setPen(QPen(akzent, 1));
    maler->setBrush(Qt::NoBrush);
    maler->drawEllipse(kreis.adjusted(0.5, 0.5, -0.5, -0.5));
}
