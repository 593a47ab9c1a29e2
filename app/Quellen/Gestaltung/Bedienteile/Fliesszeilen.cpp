#include "Gestaltung/Bedienteile/Fliesszeilen.hpp"

#include <algorithm>
#include <limits>

namespace {
// A child's ideal size: its implicit size, or its set size where it has none.
QSizeF ideal(const QQuickItem* kind) {
    const double w = kind->implicitWidth() > 0 ? kind->implicitWidth() : kind->width();
    const double h = kind->implicitHeight() > 0 ? kind->implicitHeight() : kind->height();
    return {w, h};
}
}  // namespace

Fliesszeilen::Fliesszeilen(QQuickItem* eltern) : QQuickItem(eltern) {
    setFlag(ItemHasContents, false);
}

void Fliesszeilen::setzeAbstand(double wert) {
    if (wert == abstand_) return;
    abstand_ = wert;
    emit abstandChanged();
    messeNeu();
}

QList<QQuickItem*> Fliesszeilen::kinder() const {
    QList<QQuickItem*> liste;
    for (QQuickItem* kind : childItems()) {
        // A repeater stands among the children it makes but is not one of them.
        if (!kind->isVisible() || kind->inherits("QQuickRepeater")) continue;
        liste.append(kind);
    }
    return liste;
}

QList<QRectF> Fliesszeilen::orte(double breite) const {
    if (breite < 0) breite = std::numeric_limits<double>::infinity();
    QList<QRectF> rechtecke;
    double x = 0, y = 0, zeile = 0;
    for (const QQuickItem* kind : kinder()) {
        const QSizeF g = ideal(kind);
        const double w = std::min(breite, g.width());
        if (x > 0 && x + w > breite) {
            y += zeile + zeilenabstand;
            x = 0;
            zeile = 0;
        }
        rechtecke.append(QRectF(x, y, w, g.height()));
        zeile = std::max(zeile, g.height());
        x += w + abstand_;
    }
    return rechtecke;
}

QVariantList Fliesszeilen::orteFuer(double breite) const {
    QVariantList liste;
    for (const QRectF& r : orte(breite)) liste.append(r);
    return liste;
}

QSizeF Fliesszeilen::groesseFuer(double breite) const {
    double w = 0, h = 0;
    for (const QRectF& r : orte(breite)) {
        w = std::max(w, r.right());
        h = std::max(h, r.bottom());
    }
    return {w, h};
}

void Fliesszeilen::messeNeu() {
    // The ideal width is one line; the height follows the width the parent
    // grants, once it grants one.
    const QSizeF frei = groesseFuer(-1);
    setImplicitWidth(frei.width());
    setImplicitHeight(widthValid() ? groesseFuer(width()).height() : frei.height());
    polish();
}

void Fliesszeilen::itemChange(ItemChange art, const ItemChangeData& wert) {
    if (art == ItemChildAddedChange) {
        QQuickItem* kind = wert.item;
        for (auto signal : {&QQuickItem::implicitWidthChanged, &QQuickItem::implicitHeightChanged,
                            &QQuickItem::visibleChanged}) {
            connect(kind, signal, this, &Fliesszeilen::messeNeu, Qt::UniqueConnection);
        }
        messeNeu();
    } else if (art == ItemChildRemovedChange) {
        disconnect(wert.item, nullptr, this, nullptr);
        messeNeu();
    }
    QQuickItem::itemChange(art, wert);
}

void Fliesszeilen::geometryChange(const QRectF& neu, const QRectF& alt) {
    QQuickItem::geometryChange(neu, alt);
    if (neu.width() != alt.width()) {
        if (widthValid()) setImplicitHeight(groesseFuer(neu.width()).height());
        polish();
    }
}

void Fliesszeilen::updatePolish() {
    const QList<QQuickItem*> liste = kinder();
    const QList<QRectF> rechtecke = orte(widthValid() ? width() : -1);
    for (qsizetype i = 0; i < liste.size() && i < rechtecke.size(); ++i) {
        liste[i]->setPosition(rechtecke[i].topLeft());
        liste[i]->setSize(rechtecke[i].size());
    }
}
