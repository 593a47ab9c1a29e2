#include "Gestaltung/Illustration.hpp"

#include "Gestaltung/Farbwahl.hpp"

#include <QEasingCurve>
#include <QPainter>
#include <QPolygonF>

#include <cmath>

namespace Gestaltung {

QString rohwert(Motiv m) {
    static const char* const namen[] = {"buch", "blatt", "karteikarten", "lupe", "korb", "schluessel", "atlas",
                                        "gespraech"};
    return QString::fromLatin1(namen[int(m)]);
}

std::optional<Motiv> motivAus(const QString& text) {
    for (Motiv m : alleMotive)
        if (rohwert(m) == text) return m;
    return std::nullopt;
}

void rundesRechteck(QPainterPath& pfad, const QRectF& r, double radius) {
    // Corners of a continuous curve: a cubic whose handles reach further
    // into the sides than a circular arc's do.
    const double k = radius * 1.28;
    const double h = radius * 0.2;
    const double x0 = r.left(), y0 = r.top(), x1 = r.right(), y1 = r.bottom();
    pfad.moveTo(x0 + k, y0);
    pfad.lineTo(x1 - k, y0);
    pfad.cubicTo(x1 - h, y0, x1, y0 + h, x1, y0 + k);
    pfad.lineTo(x1, y1 - k);
    pfad.cubicTo(x1, y1 - h, x1 - h, y1, x1 - k, y1);
    pfad.lineTo(x0 + k, y1);
    pfad.cubicTo(x0 + h, y1, x0, y1 - h, x0, y1 - k);
    pfad.lineTo(x0, y0 + k);
    pfad.cubicTo(x0, y0 + h, x0 + h, y0, x0 + k, y0);
    pfad.closeSubpath();
}

namespace {
void linie(QPainterPath& p, std::initializer_list<QPointF> punkte) {
    auto it = punkte.begin();
    p.moveTo(*it);
    for (++it; it != punkte.end(); ++it) p.lineTo(*it);
}
void kreis(QPainterPath& p, QPointF m, double r) {
    // Starts at the right and runs clockwise (y down), like a drawn circle.
    p.moveTo(m.x() + r, m.y());
    p.arcTo(QRectF(m.x() - r, m.y() - r, 2 * r, 2 * r), 0, -360);
    p.closeSubpath();
}
void rechteck(QPainterPath& p, double x, double y, double b, double h, double r) {
    rundesRechteck(p, QRectF(x, y, b, h), r);
}
void kurve(QPainterPath& p, QPointF ende, QPointF stuetze) { p.quadTo(stuetze, ende); }
}  // namespace

Motivteile teile(Motiv m) {
    Motivteile t;
    QPainterPath& s = t.striche;
    switch (m) {
    case Motiv::buch:
        s.moveTo(32, 18);
        kurve(s, {8, 16}, {20, 14});
        s.lineTo(8, 46);
        kurve(s, {32, 48}, {20, 44});
        s.closeSubpath();
        s.moveTo(32, 18);
        kurve(s, {56, 16}, {44, 14});
        s.lineTo(56, 46);
        kurve(s, {32, 48}, {44, 44});
        linie(s, {{13, 24}, {27, 24}});
        linie(s, {{13, 29}, {27, 29}});
        linie(s, {{13, 34}, {23, 34}});
        linie(s, {{37, 24}, {49, 24}});
        linie(s, {{37, 29}, {49, 29}});
        linie(s, {{37, 34}, {45, 34}});
        linie(s, {{52.5, 22}, {52.5, 31}});
        break;
    case Motiv::blatt:
        rechteck(s, 14, 6, 36, 52, 2);
        linie(s, {{20, 12}, {20, 21}});
        linie(s, {{24, 12}, {24, 21}});
        linie(s, {{18, 14.5}, {26, 14.5}});
        linie(s, {{18, 18.5}, {26, 18.5}});
        linie(s, {{29, 16.5}, {45, 16.5}});
        break;
    case Motiv::karteikarten:
        rechteck(s, 10, 24, 44, 28, 2);
        linie(s, {{10, 31}, {54, 31}});
        linie(s, {{15, 37}, {41, 37}});
        linie(s, {{15, 43}, {35, 43}});
        linie(s, {{13, 24}, {13, 20}, {51, 20}, {51, 24}});
        linie(s, {{16, 20}, {16, 16}, {48, 16}, {48, 20}});
        break;
    case Motiv::lupe: {
        linie(s, {{17, 16}, {35, 16}});
        linie(s, {{17, 21}, {35, 21}});
        linie(s, {{17, 26}, {29, 26}});
        kreis(s, {40, 40}, 9);
        linie(s, {{46.5, 46.5}, {54, 54}});
        QPainterPath a;
        rechteck(a, 12, 8, 28, 40, 2);
        QPainterPath l;
        kreis(l, {40, 40}, 11);
        t.ausgespart = a;
        t.loch = l;
        break;
    }
    case Motiv::korb:
        linie(s, {{12, 22}, {52, 22}});
        s.moveTo(15, 22);
        s.lineTo(15, 48);
        kurve(s, {19, 52}, {15, 52});
        s.lineTo(45, 52);
        kurve(s, {49, 48}, {49, 52});
        s.lineTo(49, 22);
        linie(s, {{24, 28}, {24, 46}});
        linie(s, {{32, 28}, {32, 46}});
        linie(s, {{40, 28}, {40, 46}});
        break;
    case Motiv::schluessel:
        kreis(s, {18, 32}, 8);
        linie(s, {{26, 32}, {54, 32}});
        linie(s, {{42, 32}, {42, 39}, {46, 39}, {46, 36}, {50, 36}, {50, 39}, {54, 39}, {54, 32}});
        break;
    case Motiv::atlas:
        rechteck(s, 6, 18, 20, 14, 2);
        rechteck(s, 38, 10, 20, 14, 2);
        rechteck(s, 34, 40, 20, 14, 2);
        linie(s, {{26, 25}, {38, 17}});
        linie(s, {{16, 32}, {16, 47}, {34, 47}});
        break;
    case Motiv::gespraech: {
        s.moveTo(30, 28);
        s.lineTo(50, 28);
        kurve(s, {56, 34}, {56, 28});
        s.lineTo(56, 44);
        kurve(s, {50, 50}, {56, 50});
        s.lineTo(52, 56);
        s.lineTo(44, 50);
        s.lineTo(30, 50);
        kurve(s, {24, 44}, {24, 50});
        s.lineTo(24, 34);
        kurve(s, {30, 28}, {24, 28});
        linie(s, {{30, 35.5}, {50, 35.5}});
        linie(s, {{30, 41.5}, {44, 41.5}});
        QPainterPath a;
        a.moveTo(14, 12);
        a.lineTo(34, 12);
        kurve(a, {40, 18}, {40, 12});
        a.lineTo(40, 28);
        kurve(a, {34, 34}, {40, 34});
        a.lineTo(20, 34);
        a.lineTo(12, 40);
        a.lineTo(14, 34);
        kurve(a, {8, 28}, {8, 34});
        a.lineTo(8, 18);
        kurve(a, {14, 12}, {8, 12});
        linie(a, {{14, 19.5}, {34, 19.5}});
        linie(a, {{14, 25.5}, {26, 25.5}});
        QPainterPath l;
        rechteck(l, 21, 25, 38, 28, 9);
        t.ausgespart = a;
        t.loch = l;
        break;
    }
    }
    return t;
}

double linkerRand(Motiv m) {
    const Motivteile t = teile(m);
    double x = t.striche.boundingRect().left();
    if (t.ausgespart) x = std::min(x, t.ausgespart->boundingRect().left());
    return x;
}

void zeichneAnteil(QPainter& maler, const QPainterPath& pfad, double anteil) {
    if (anteil >= 1) {
        maler.drawPath(pfad);
        return;
    }
    if (!(anteil > 0)) return;
    const QList<QPolygonF> stuecke = pfad.toSubpathPolygons();
    double gesamt = 0;
    for (const QPolygonF& p : stuecke)
        for (qsizetype i = 1; i < p.size(); ++i) gesamt += QLineF(p[i - 1], p[i]).length();
    double rest = gesamt * anteil;
    for (const QPolygonF& p : stuecke) {
        if (rest <= 0) break;
        QPolygonF teil;
        teil.append(p.value(0));
        for (qsizetype i = 1; i < p.size() && rest > 0; ++i) {
            const QLineF strecke(p[i - 1], p[i]);
            if (strecke.length() <= rest) {
                teil.append(p[i]);
                rest -= strecke.length();
            } else {
                teil.append(strecke.pointAt(rest / strecke.length()));
                rest = 0;
            }
        }
        maler.drawPolyline(teil);
    }
}

}  // namespace Gestaltung

using namespace Gestaltung;

namespace {
bool schonGezogen = false;
}

Illustration::Illustration(QQuickItem* eltern) : QQuickPaintedItem(eltern) {
    setAntialiasing(true);
    setImplicitSize(groesse_, groesse_);
    animation_.setStartValue(0.0);
    animation_.setEndValue(1.0);
    animation_.setDuration(600);
    animation_.setEasingCurve(QEasingCurve::OutCubic);
    connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        anteil_ = v.toDouble();
        emit anteilChanged();
        update();
    });
    connect(&Farbwahl::gemeinsam(), &Farbwahl::farbenGeaendert, this, [this] { update(); });
}

bool Illustration::gezogen() { return schonGezogen; }
void Illustration::vergissGezogen() { schonGezogen = false; }

void Illustration::setzeMotiv(const QString& m) {
    const auto neu = motivAus(m);
    if (!neu || *neu == motiv_) return;
    motiv_ = *neu;
    emit motivChanged();
    update();
}

void Illustration::setzeGroesse(double g) {
    if (g == groesse_ || !(g > 0)) return;
    groesse_ = g;
    setImplicitSize(g, g);
    emit groesseChanged();
    update();
}

void Illustration::setzeBuendig(bool b) {
    if (b == buendig_) return;
    buendig_ = b;
    emit buendigChanged();
    update();
}

void Illustration::setzeZiehen(bool z) {
    if (z == ziehen_) return;
    ziehen_ = z;
    emit ziehenChanged();
}

QString Illustration::kennung() const {
    return rohwert(motiv_) + QLatin1Char(' ') + QString::number(qint64(std::trunc(groesse_)));
}

void Illustration::componentComplete() {
    QQuickPaintedItem::componentComplete();
    // Only the first illustration of a run that asks for it draws itself in.
    anteil_ = (ziehen_ && !schonGezogen) ? 0.0 : 1.0;
    if (anteil_ == 0.0) {
        schonGezogen = true;
        if (Farbwahl::gemeinsam().ruhig()) {
            anteil_ = 1.0;
        } else {
            animation_.start();
        }
    }
    emit anteilChanged();
}

void Illustration::paint(QPainter* maler) {
    const Motivteile t = teile(motiv_);
    const double einheit = groesse_ / 64.0;
    // Centred in the item; flush left moves the leftmost stroke to the edge.
    double x = (width() - groesse_) / 2.0;
    const double y = (height() - groesse_) / 2.0;
    if (buendig_) x -= groesse_ * linkerRand(motiv_) / 64.0;
    QTransform raster;
    raster.translate(x, y);
    raster.scale(einheit, einheit);

    QPen stift(Farbwahl::gemeinsam().stufeLeise(), 1.75, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    stift.setMiterLimit(10);
    maler->setRenderHint(QPainter::Antialiasing);
    maler->setPen(stift);
    maler->setBrush(Qt::NoBrush);

    if (t.ausgespart && t.loch) {
        QPainterPath maske;
        maske.setFillRule(Qt::OddEvenFill);
        maske.addRect(0, 0, 64, 64);
        maske.addPath(*t.loch);
        maler->save();
        maler->setClipPath(raster.map(maske));
        zeichneAnteil(*maler, raster.map(*t.ausgespart), anteil_);
        maler->restore();
    }
    zeichneAnteil(*maler, raster.map(t.striche), anteil_);
}
