// The axis of a workshop pane: the side margin that centres a column of a
// chosen width in the pane and never falls below a minimum.
#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQmlEngine;
class QJSEngine;

class Achse : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

  public:
    static Achse* create(QQmlEngine*, QJSEngine*);
    // The margin for the available width `flaeche`, the column width
    // `breite` (none: no column) and the minimum `rand`: half of what the
    // column leaves, in whole points, but at least `rand` (also when the
    // half is not a number).
    static double seite(double flaeche, std::optional<double> breite, double rand);
    // The same for the views: `breite` undefined or null for no column.
    Q_INVOKABLE double seite(double flaeche, const QVariant& breite, double rand) const;

  private:
    Achse() = default;
};
