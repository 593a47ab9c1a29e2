// What both filter cards share beyond their rows: the spoken announcement
// of a filter's state after a change and the keyword choices of a card.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQmlEngine;
class QJSEngine;

class Filter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

  public:
    static Filter* create(QQmlEngine*, QJSEngine*);

    // The sentence announced after a change: the summary line with a full
    // stop, or "Kein Filter." while no facet is active.
    static QString satz(const std::optional<QString>& zeile);
    static void sage(const std::optional<QString>& zeile);
    // The keyword choices of the sheet card: the 12 keywords most often
    // given to sheets, then the chosen keywords not among them that are not
    // blank, in the user's locale's order.
    static QStringList blattschlagwoerter(const QHash<QString, QStringList>& schlagwoerter,
                                          const QStringList& gewaehlt);

    // For the views: an empty or undefined line is none.
    Q_INVOKABLE void sage(const QVariant& zeile) const;
    Q_INVOKABLE QStringList blattschlagwoerter(const QVariantMap& schlagwoerter, const QStringList& gewaehlt) const;

  private:
    Filter() = default;
};
