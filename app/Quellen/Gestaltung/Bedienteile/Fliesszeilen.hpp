#pragma once

#include <QList>
#include <QQuickItem>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

// Sets its children side by side like words and starts a new line when the
// next one does not fit; a child wider than the whole line is narrowed to it.
// Children keep their ideal height and are top-aligned in their line.
class Fliesszeilen : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double abstand READ abstand WRITE setzeAbstand NOTIFY abstandChanged)

public:
    static constexpr double zeilenabstand = 4;

    explicit Fliesszeilen(QQuickItem* eltern = nullptr);

    double abstand() const { return abstand_; }
    void setzeAbstand(double wert);

    // One rectangle per laid-out child, in child order, for a given width
    // (a negative width: no limit).
    QList<QRectF> orte(double breite) const;
    Q_INVOKABLE QVariantList orteFuer(double breite) const;
    // The size the children need at a width (negative: no limit).
    Q_INVOKABLE QSizeF groesseFuer(double breite) const;

signals:
    void abstandChanged();

protected:
    void itemChange(ItemChange art, const ItemChangeData& wert) override;
    void geometryChange(const QRectF& neu, const QRectF& alt) override;
    void updatePolish() override;

private:
    QList<QQuickItem*> kinder() const;
    void messeNeu();
    double abstand_ = 8;
    bool lege_ = false;
};
