#include "Gestaltung/Grafik.hpp"

#include "Gestaltung/Farbwahl.hpp"
#include "Gestaltung/Illustration.hpp"

#include <QPainter>
#include <QPainterPath>
#include <QQmlEngine>

#include <cmath>
#include <vector>

namespace Gestaltung {

namespace Grafik {
QPen vorDir(const QColor& farbe) {
    QPen p(farbe, 2, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    p.setMiterLimit(10);
    // Qt counts dashes in line widths: 5 and 4 points at width 2.
    p.setDashPattern({2.5, 2.0});
    p.setDashOffset(0);
    return p;
}
QPen diagramm(const QColor& farbe) {
    QPen p(farbe, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setMiterLimit(10);
    return p;
}
}  // namespace Grafik

double balkenFuellung(double anteil, double w, double h) {
    double f = 0;
    if (std::isnan(anteil) || anteil < 0) f = 0;
    else if (anteil < 1) f = w * anteil;
    else f = w;
    if (f <= 0) return 0;
    return std::max(f, h);
}

namespace Mass {
int evidenzSpalten(const QList<double>& gewichte) {
    if (gewichte.isEmpty()) return 0;
    double summe = 0;
    for (double g : gewichte) summe += g;
    const double breite = summe * 125.0 / 1.2 + double(gewichte.size() - 1) * 16.0;
    // Guard against 125.0000001 turning into 126.
    return int(std::ceil(breite - 1e-9));
}
}  // namespace Mass

QString metazeile(const QString& autoren, const QString& erschienenIn, const QString& jahr) {
    QStringList teile;
    for (const QString& t : {autoren, erschienenIn, jahr})
        if (!t.isEmpty()) teile.append(t);
    return teile.join(QStringLiteral(" · "));
}

namespace {
// Three box blurs approximate a Gaussian of deviation sigma on the alpha channel.
void verwische(std::vector<float>& a, int w, int h, double sigma) {
    if (sigma <= 0) return;
    const int n = 3;
    const double ideal = std::sqrt(12.0 * sigma * sigma / n + 1);
    int wl = int(std::floor(ideal));
    if (wl % 2 == 0) --wl;
    const int wu = wl + 2;
    const double mIdeal = (12 * sigma * sigma - n * wl * wl - 4 * n * wl - 3 * n) / (-4.0 * wl - 4);
    const int m = int(std::round(mIdeal));
    std::vector<float> tmp(a.size());
    for (int durchgang = 0; durchgang < n; ++durchgang) {
        const int r = ((durchgang < m ? wl : wu) - 1) / 2;
        if (r <= 0) continue;
        const float teiler = 1.0f / float(2 * r + 1);
        for (int y = 0; y < h; ++y) {
            float summe = 0;
            for (int x = -r - 1; x < r; ++x) summe += (x >= 0 && x < w) ? a[y * w + x] : 0.f;
            for (int x = 0; x < w; ++x) {
                const int rein = x + r, raus = x - r - 1;
                summe += rein < w ? a[y * w + rein] : 0.f;
                summe -= raus >= 0 ? a[y * w + raus] : 0.f;
                tmp[y * w + x] = summe * teiler;
            }
        }
        for (int x = 0; x < w; ++x) {
            float summe = 0;
            for (int y = -r - 1; y < r; ++y) summe += (y >= 0 && y < h) ? tmp[y * w + x] : 0.f;
            for (int y = 0; y < h; ++y) {
                const int rein = y + r, raus = y - r - 1;
                summe += rein < h ? tmp[rein * w + x] : 0.f;
                summe -= raus >= 0 ? tmp[raus * w + x] : 0.f;
                a[y * w + x] = summe * teiler;
            }
        }
    }
}

std::vector<float> schattenform(QSize karte, int rand, double dy) {
    const int w = karte.width() + 2 * rand, h = karte.height() + 2 * rand;
    QImage form(w, h, QImage::Format_Alpha8);
    form.fill(0);
    QPainter p(&form);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath pfad;
    rundesRechteck(pfad, QRectF(rand, rand + dy, karte.width(), karte.height()), 12);
    p.fillPath(pfad, Qt::black);
    p.end();
    std::vector<float> a(std::size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        const uchar* zeile = form.constScanLine(y);
        for (int x = 0; x < w; ++x) a[std::size_t(y) * w + x] = zeile[x] / 255.f;
    }
    return a;
}
}  // namespace

QImage kartenschatten(QSize karte, int rand) {
    const int w = karte.width() + 2 * rand, h = karte.height() + 2 * rand;
    // The near shadow: blur 1, one point down, 6 %; the far one: blur 10,
    // eight points down, 16 %, falling from the card and the near shadow.
    std::vector<float> nah = schattenform(karte, rand, 1);
    verwische(nah, w, h, 0.5);
    std::vector<float> fern = schattenform(karte, rand, 8);
    std::vector<float> fernNah = schattenform(karte, rand, 9);
    for (std::size_t i = 0; i < fern.size(); ++i) fern[i] = std::max(fern[i], fernNah[i] * 0.06f);
    verwische(fern, w, h, 5.0);
    QImage bild(w, h, QImage::Format_ARGB32_Premultiplied);
    const double r = 0x1A / 255.0, g = 0x1D / 255.0, b = 0x2B / 255.0;
    for (int y = 0; y < h; ++y) {
        QRgb* zeile = reinterpret_cast<QRgb*>(bild.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * w + x;
            const double an = nah[i] * 0.06, af = fern[i] * 0.16;
            const double alpha = an + af * (1 - an);
            zeile[x] = qRgba(int(std::lround(r * alpha * 255)), int(std::lround(g * alpha * 255)),
                             int(std::lround(b * alpha * 255)), int(std::lround(alpha * 255)));
        }
    }
    return bild;
}

QColor bereichZeichen(Bereichsfarbe b) {
    const bool d = Farbwahl::gemeinsam().dunkel();
    switch (b) {
    case Bereichsfarbe::uebersicht: return Farbwahl::gemeinsam().akzent();
    case Bereichsfarbe::literatur: return Token::bereichLiteratur.farbe(d);
    case Bereichsfarbe::sichten: return Token::bereichSichten.farbe(d);
    case Bereichsfarbe::schreiben: return Token::bereichSchreiben.farbe(d);
    case Bereichsfarbe::abgabe: return Token::bereichAbgabe.farbe(d);
    }
    return {};
}

QColor bereichKachel(Bereichsfarbe b) {
    const bool d = Farbwahl::gemeinsam().dunkel();
    switch (b) {
    case Bereichsfarbe::uebersicht: return Farbwahl::gemeinsam().toenung();
    case Bereichsfarbe::literatur: return Token::bereichLiteraturKachel.farbe(d);
    case Bereichsfarbe::sichten: return Token::bereichSichtenKachel.farbe(d);
    case Bereichsfarbe::schreiben: return Token::bereichSchreibenKachel.farbe(d);
    case Bereichsfarbe::abgabe: return Token::bereichAbgabeKachel.farbe(d);
    }
    return {};
}

}  // namespace Gestaltung

using namespace Gestaltung;

Bereiche* Bereiche::create(QQmlEngine*, QJSEngine*) {
    static Bereiche* instanz = new Bereiche();
    QJSEngine::setObjectOwnership(instanz, QJSEngine::CppOwnership);
    return instanz;
}

Bereiche::Bereiche() {
    connect(&Farbwahl::gemeinsam(), &Farbwahl::farbenGeaendert, this, [this] {
        ++stand_;
        emit geaendert();
    });
}

QColor Bereiche::zeichen(int bereich) const {
    if (bereich < 0 || bereich > 4) bereich = 0;
    return bereichZeichen(Gestaltung::Bereichsfarbe(bereich));
}

QColor Bereiche::kachel(int bereich) const {
    if (bereich < 0 || bereich > 4) bereich = 0;
    return bereichKachel(Gestaltung::Bereichsfarbe(bereich));
}

Balken::Balken(QQuickItem* eltern) : QQuickPaintedItem(eltern) {
    setAntialiasing(true);
    setImplicitHeight(hoehe_);
}
void Balken::setzeAnteil(double a) {
    if (a == anteil_ || (std::isnan(a) && std::isnan(anteil_))) return;
    anteil_ = a;
    emit geaendert();
    update();
}
void Balken::setzeFarbe(const QColor& f) {
    if (f == farbe_) return;
    farbe_ = f;
    emit geaendert();
    update();
}
void Balken::setzeSpur(const QColor& f) {
    if (f == spur_) return;
    spur_ = f;
    emit geaendert();
    update();
}
void Balken::setzeHoehe(double h) {
    if (h == hoehe_) return;
    hoehe_ = h;
    setImplicitHeight(h);
    emit geaendert();
    update();
}
void Balken::paint(QPainter* maler) {
    const double w = width(), h = height();
    const double r = h / 2;
    maler->setRenderHint(QPainter::Antialiasing);
    maler->setPen(Qt::NoPen);
    QPainterPath spur;
    spur.addRoundedRect(QRectF(0, 0, w, h), r, r);
    maler->fillPath(spur, spur_);
    const double f = balkenFuellung(anteil_, w, h);
    if (f > 0) {
        QPainterPath voll;
        voll.addRoundedRect(QRectF(0, 0, f, h), r, r);
        maler->fillPath(voll, farbe_);
    }
}

Haarring::Haarring(QQuickItem* eltern) : QQuickPaintedItem(eltern) {
    setAntialiasing(true);
    setImplicitSize(um_ + 6, um_ + 6);
    connect(&Farbwahl::gemeinsam(), &Farbwahl::farbenGeaendert, this, [this] { update(); });
}
void Haarring::setzeUm(double u) {
    if (u == um_) return;
    um_ = u;
    setImplicitSize(u + 6, u + 6);
    emit geaendert();
    update();
}
void Haarring::paint(QPainter* maler) {
    const double d = um_ + 6;
    const QRectF r((width() - d) / 2, (height() - d) / 2, d, d);
    maler->setRenderHint(QPainter::Antialiasing);
    maler->setPen(QPen(Farbwahl::gemeinsam().stufeHaupt(), 1));
    maler->setBrush(Qt::NoBrush);
    maler->drawEllipse(r.adjusted(0.5, 0.5, -0.5, -0.5));
}

Rundform::Rundform(QQuickItem* eltern) : QQuickPaintedItem(eltern) { setAntialiasing(true); }
void Rundform::setzeFuellung(const QColor& f) {
    if (f == fuellung_) return;
    fuellung_ = f;
    emit geaendert();
    update();
}
void Rundform::setzeRand(const QColor& f) {
    if (f == rand_) return;
    rand_ = f;
    emit geaendert();
    update();
}
void Rundform::setzeRandbreite(double b) {
    if (b == randbreite_) return;
    randbreite_ = b;
    emit geaendert();
    update();
}
void Rundform::setzeRadiusOben(double r) {
    if (r == radiusOben_) return;
    radiusOben_ = r;
    emit geaendert();
    update();
}
void Rundform::setzeRadiusUnten(double r) {
    if (r == radiusUnten_) return;
    radiusUnten_ = r;
    emit geaendert();
    update();
}
void Rundform::paint(QPainter* maler) {
    const auto form = [this](QRectF r, double oben, double unten) {
        QPainterPath p;
        oben = std::min({oben, r.width() / 2, r.height() / 2});
        unten = std::min({unten, r.width() / 2, r.height() / 2});
        p.moveTo(r.left() + oben, r.top());
        p.lineTo(r.right() - oben, r.top());
        if (oben > 0) p.quadTo(r.right(), r.top(), r.right(), r.top() + oben);
        p.lineTo(r.right(), r.bottom() - unten);
        if (unten > 0) p.quadTo(r.right(), r.bottom(), r.right() - unten, r.bottom());
        p.lineTo(r.left() + unten, r.bottom());
        if (unten > 0) p.quadTo(r.left(), r.bottom(), r.left(), r.bottom() - unten);
        p.lineTo(r.left(), r.top() + oben);
        if (oben > 0) p.quadTo(r.left(), r.top(), r.left() + oben, r.top());
        p.closeSubpath();
        return p;
    };
    maler->setRenderHint(QPainter::Antialiasing);
    const QRectF ganz(0, 0, width(), height());
    maler->fillPath(form(ganz, radiusOben_, radiusUnten_), fuellung_);
    if (randbreite_ > 0 && rand_.alpha() > 0) {
        const double h = randbreite_ / 2;
        QPen stift(rand_, randbreite_);
        maler->setPen(stift);
        maler->setBrush(Qt::NoBrush);
        maler->drawPath(form(ganz.adjusted(h, h, -h, -h), std::max(0.0, radiusOben_ - h), std::max(0.0, radiusUnten_ - h)));
    }
}

Kartenschatten::Kartenschatten(QQuickItem* eltern) : QQuickPaintedItem(eltern) {}
void Kartenschatten::paint(QPainter* maler) {
    const QSize karte(std::max(1, int(std::lround(width())) - 2 * randbreite),
                      std::max(1, int(std::lround(height())) - 2 * randbreite));
    if (bild_.isNull() || bild_.size() != QSize(karte.width() + 2 * randbreite, karte.height() + 2 * randbreite))
        bild_ = kartenschatten(karte, randbreite);
    maler->drawImage(QPointF(0, 0), bild_);
}

Eingezeichnet& Eingezeichnet::gemeinsam() {
    static Eingezeichnet* instanz = new Eingezeichnet();
    return *instanz;
}
Eingezeichnet* Eingezeichnet::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(&gemeinsam(), QJSEngine::CppOwnership);
    return &gemeinsam();
}
