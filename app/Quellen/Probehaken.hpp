// What the probe build switches on at start. In the ordinary build every
// option reads as absent.
#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQmlEngine;
class QJSEngine;

class Probehaken : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool aktiv READ istAktiv CONSTANT)
    Q_PROPERTY(QVariant auftritt READ auftrittWert CONSTANT)
    Q_PROPERTY(QVariant auftrittDauer READ auftrittDauerWert CONSTANT)
    Q_PROPERTY(bool zeichenprobe READ istZeichenprobe CONSTANT)

public:
    static Probehaken* create(QQmlEngine*, QJSEngine*);

    // The probe build is told by its identity ("app.lesewerftProbe").
    static bool aktiv();
    // Start value of entering content: none when the option "auftritt" begins
    // with "lauf", else its number (1 when the option is missing).
    static std::optional<double> auftritt();
    // The duration after "lauf:" in the option "auftritt".
    static std::optional<double> auftrittDauer();
    static bool zeichenprobe();

    bool istAktiv() const { return aktiv(); }
    QVariant auftrittWert() const;
    QVariant auftrittDauerWert() const;
    bool istZeichenprobe() const { return zeichenprobe(); }

private:
    Probehaken() = default;
};
