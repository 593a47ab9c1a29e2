#include "Fenster/Stillewache.hpp"

#include "Dienste/Vorgaben.hpp"
#include "Fenster/Fensterstand.hpp"
#include "Gestaltung/Farbwahl.hpp"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>

#include <cmath>

Stillewache::Stillewache(Fensterstand* stand)
    : QObject(stand), stand_(stand), vorleser_([] { return QAccessible::isActive(); }) {}

Stillewache::~Stillewache() { halte(); }

void Stillewache::starte(QQuickWindow* fenster) {
    if (fenster_ || !fenster) return;
    fenster_ = fenster;
    letzterOrt_.reset();
    fenster->installEventFilter(this);
    emit lauschtGeaendert();
}

void Stillewache::halte() {
    if (!fenster_) return;
    fenster_->removeEventFilter(this);
    fenster_ = nullptr;
    emit lauschtGeaendert();
}

bool Stillewache::eventFilter(QObject* ziel, QEvent* ereignis) {
    if (ziel == fenster_ && stand_) {
        switch (ereignis->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
            nimm(ereignis, fenster_, static_cast<QMouseEvent*>(ereignis)->scenePosition());
            break;
        case QEvent::KeyPress:
            nimm(ereignis, fenster_, {});
            break;
        default:
            break;
        }
    }
    return false;
}

bool Stillewache::schreibfeldHatFokus(QQuickWindow* fenster) const {
    // The writing field's text item carries the mark `schreibfeld`; the
    // quick jump, the search and every other text field do not.
    QQuickItem* fokus = fenster ? fenster->activeFocusItem() : nullptr;
    return fokus && fokus->property("schreibfeld").toBool();
}

void Stillewache::nimm(QEvent* ereignis, QQuickWindow* fenster, QPointF ort) {
    switch (ereignis->type()) {
    case QEvent::MouseButtonPress: {
        if (static_cast<QMouseEvent*>(ereignis)->button() != Qt::LeftButton) return;
        letzterOrt_ = ort;
        if (stille_.wecke()) zeige(false, fenster);
        return;
    }
    case QEvent::MouseMove: {
        // Qt gives no movement of its own: it is the way from the last place.
        const QPointF von = letzterOrt_.value_or(ort);
        letzterOrt_ = ort;
        if (stille_.zeiger(ort.x() - von.x(), ort.y() - von.y(), ort.y())) zeige(false, fenster);
        return;
    }
    case QEvent::KeyPress: {
        const auto* taste = static_cast<QKeyEvent*>(ereignis);
        if (taste->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return;
        if (!schreibfeldHatFokus(fenster)) return;
        if (stille_.taste()) zeige(true, fenster);
        return;
    }
    default:
        return;
    }
}

void Stillewache::wecke() {
    if (stille_.wecke()) zeige(false, fenster_);
}

void Stillewache::zeige(bool still, QQuickWindow* fenster) {
    if (!stand_) return;
    int dauer = 150;
    if (still) {
        if (!Vorgaben::wahrheit(QStringLiteral("leistenStill"), true) || (vorleser_ && vorleser_())) {
            stille_ = LesewerftKern::Stille{};
            return;
        }
        dauer = 400;
    }
    if (Farbwahl::gemeinsam().ruhig()) dauer = 0;
    if (dauer != dauer_) {
        dauer_ = dauer;
        emit dauerGeaendert();
    }
    stand_->setzeTippt(still);
    // Written through the property system, so that a view's fade behaviour
    // takes the change over.
    for (QQuickItem* teil : leistenteile(fenster)) teil->setProperty("opacity", still ? 0.0 : 1.0);
}

QList<QQuickItem*> Stillewache::leistenteile(QQuickWindow* fenster) {
    QList<QQuickItem*> teile;
    if (!fenster) return teile;
    std::function<void(QQuickItem*)> suche = [&](QQuickItem* item) {
        if (item->property("leistenteil").toBool()) {
            teile.append(item);
            return;
        }
        for (QQuickItem* kind : item->childItems()) suche(kind);
    };
    suche(fenster->contentItem());
    return teile;
}
