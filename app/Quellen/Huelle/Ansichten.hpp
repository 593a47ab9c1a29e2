// Which views of the module exist: the window shows a workshop panel, a
// sheet or an optional bar item by its type name, and a page that says the
// part is not built yet where the module has no such view.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <QJSValue>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class Ansichten : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The raw values of the nine workshops in their order.
    Q_PROPERTY(QStringList werkstaetten READ werkstaetten CONSTANT)
public:
    static Ansichten* create(QQmlEngine*, QJSEngine*);
    static bool gibtEs(const QString& typ);
    Q_INVOKABLE bool vorhanden(const QString& typ) const { return gibtEs(typ); }
    Q_INVOKABLE QUrl adresse(const QString& typ) const;
    // The workshop's title ("Schreiben" for "text"); empty for an unknown name.
    Q_INVOKABLE QString werkstattTitel(const QString& werkstatt) const;
    QStringList werkstaetten() const;

    // A project as the workspace gives it to the views (a map with its
    // stored fields): its switched-on workshops, overview first, as raw
    // values; whether it is a topic-field project; the workshop it opens on
    // when `werkstatt` is asked for.
    Q_INVOKABLE QStringList aktiveWerkstaetten(const QVariantMap& projekt) const;
    Q_INVOKABLE bool istThemenfeld(const QVariantMap& projekt) const;
    Q_INVOKABLE QString landet(const QVariantMap& projekt, const QString& werkstatt) const;
    // The stored workshop text after switching one workshop on or off.
    Q_INVOKABLE QString gesetzt(const QVariant& werkstaetten, const QString& werkstatt, bool an) const;
    // A breadcrumb path (a list of steps {titel, aktion, menue, …}) without
    // a first step that is only a workshop's name.
    Q_INVOKABLE QJSValue ohneWerkstatt(const QJSValue& pfad) const;

private:
    Ansichten() = default;
};
