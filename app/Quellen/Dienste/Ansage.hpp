// Spoken announcements for screen readers: raises an alert event for the
// assistive technology and keeps the last sentence.
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class Ansage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString letzte READ letzte NOTIFY angesagt)

public:
    static Ansage& gemeinsam();
    static Ansage* create(QQmlEngine*, QJSEngine*);

    Q_INVOKABLE void sage(const QString& satz);
    QString letzte() const { return letzte_; }

signals:
    void angesagt(const QString& satz);

private:
    Ansage() = default;
    QString letzte_;
};
