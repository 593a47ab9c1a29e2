#include "Fenster/Wischen.hpp"

#include "Dienste/Ansage.hpp"
#include "Fenster/Fensterstand.hpp"

#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QWheelEvent>

#include <cmath>

QString name(Wischrichtung r) { return r == Wischrichtung::links ? QStringLiteral("links") : QStringLiteral("rechts"); }

Wischen::Wischen(QObject* eltern) : QObject(eltern) {
    luecke_.setSingleShot(true);
    luecke_.setInterval(ruheLuecke);
    connect(&luecke_, &QTimer::timeout, this, [this] {
        phaselosLaeuft_ = false;
        erkennung_.nimm(Wischerkennung::Phase::ende, 0, 0, false);
    });
    uhr_ = [] {
        static QElapsedTimer seit = [] {
            QElapsedTimer t;
            t.start();
            return t;
        }();
        return double(seit.nsecsElapsed()) / 1e9;
    };
}

void Wischen::setzeStand(Fensterstand* stand) {
    if (stand_ == stand) return;
    stand_ = stand;
    emit standChanged();
}

void Wischen::setzeFenster(QWindow* fenster) {
    if (fenster_ == fenster) return;
    if (fenster_) fenster_->removeEventFilter(this);
    fenster_ = fenster;
    if (fenster_) fenster_->installEventFilter(this);
    emit fensterChanged();
}

void Wischen::setzeAus(bool aus) {
    if (aus_ == aus) return;
    aus_ = aus;
    emit ausChanged();
}

bool Wischen::eventFilter(QObject* ziel, QEvent* ereignis) {
    if (ereignis->type() == QEvent::Wheel && ziel == fenster_) nimm(*static_cast<QWheelEvent*>(ereignis));
    return false;
}

void Wischen::nimm(const QWheelEvent& ereignis) {
    // Only trackpads give pixel deltas; a mouse wheel is no swipe.
    const QPoint pixel = ereignis.pixelDelta();
    if (ereignis.phase() == Qt::ScrollMomentum) return;
    std::optional<Wischerkennung::Phase> phase;
    switch (ereignis.phase()) {
    case Qt::ScrollBegin: phase = Wischerkennung::Phase::beginn; break;
    case Qt::ScrollUpdate: phase = Wischerkennung::Phase::weiter; break;
    case Qt::ScrollEnd: phase = Wischerkennung::Phase::ende; break;
    case Qt::NoScrollPhase:
        if (pixel.isNull()) return;
        phase = phaselosLaeuft_ ? Wischerkennung::Phase::weiter : Wischerkennung::Phase::beginn;
        phaselosLaeuft_ = true;
        luecke_.start();
        break;
    default: return;
    }
    const double roh = pixel.x();
    bool rollt = false;
    if (roh != 0 && fenster_)
        if (auto* quick = qobject_cast<QQuickWindow*>(fenster_.data()))
            rollt = rolltWaagrecht(quick, ereignis.position(), roh);
    const double dx = ereignis.inverted() ? roh : -roh;
    gib(*phase, dx, pixel.y(), rollt);
}

void Wischen::gib(Wischerkennung::Phase phase, double dx, double dy, bool rollt) {
    if (const auto richtung = erkennung_.nimm(phase, dx, dy, rollt)) wische(*richtung);
}

void Wischen::wische(Wischrichtung richtung) {
    if (aus_ || !stand_ || stand_->nurBlatt()) return;
    const bool w = stand_->wegweiserOffen();
    const bool b = stand_->beiblattOffen();
    const auto [neuW, neuB] = seitenleisten(w, b, richtung);
    if (neuW == w && neuB == b) return;
    if (!sperre_.schritt(uhr_())) return;
    if (neuW != w) stand_->setzeWegweiserOffen(neuW);
    if (neuB != b) stand_->setzeBeiblattOffen(neuB);
    if (neuW != w)
        Ansage::gemeinsam().sage(neuW ? QStringLiteral("Wegweiser eingeblendet.") : QStringLiteral("Wegweiser ausgeblendet."));
    else
        Ansage::gemeinsam().sage(neuB ? QStringLiteral("Beiblatt eingeblendet.") : QStringLiteral("Beiblatt ausgeblendet."));
}

namespace {
// The deepest visible item under the point, and its ancestors after it.
QQuickItem* tiefstes(QQuickItem* item, QPointF punkt) {
    QQuickItem* kind = item->childAt(punkt.x(), punkt.y());
    if (!kind) return item;
    return tiefstes(kind, item->mapToItem(kind, punkt));
}
}  // namespace

bool Wischen::rolltWaagrecht(QQuickWindow* fenster, QPointF punkt, double dx) {
    if (!fenster || !fenster->contentItem()) return false;
    for (QQuickItem* item = tiefstes(fenster->contentItem(), punkt); item; item = item->parentItem()) {
        if (!item->inherits("QQuickFlickable")) continue;
        const double breite = item->width();
        const double inhalt = item->property("contentWidth").toDouble();
        if (inhalt <= breite + 0.5) continue;
        const double x = item->property("contentX").toDouble();
        const double anfang = item->property("originX").toDouble();
        if (dx < 0) return x + breite < anfang + inhalt - 0.5;
        return x > anfang + 0.5;
    }
    return false;
}
