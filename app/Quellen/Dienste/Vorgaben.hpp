// Typed readers of the user's settings with their defaults, the one place that
// writes a setting for the views, and the change signal every reader of a
// setting listens to. The probe build lays its launch arguments over the
// stored settings; those are read like settings and never stored.
#pragma once

#include <QHash>
#include <QObject>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQmlEngine;
class QJSEngine;

class Vorgaben : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static Vorgaben& gemeinsam();
    static Vorgaben* create(QQmlEngine*, QJSEngine*);

    // Makes every QSettings of the process use the typed settings file
    // (organisation "Lesewerft"), so that a number and a text of digits stay
    // apart. Called once at start before anything reads a setting.
    static void einrichten();
    static QSettings::Format format();

    // The integer stored under the key; the default when nothing or another
    // kind of value (a text, a fraction, a truth value) is stored.
    static int zahl(const QString& schluessel, int vorgabe);
    // The truth value stored under the key; the default otherwise.
    static bool wahrheit(const QString& schluessel, bool vorgabe);
    // A side bar's width: the stored number, 300 when none; at least 300 and
    // at most `bis` (an upper bound below 300 wins).
    static double leistenbreite(const QString& schluessel, double bis);
    // The subject area preselected for new projects: the stored key when the
    // catalogue knows it, "pflege" otherwise.
    static QString neuFach();
    // The text stored under the key; the default for nothing or a non-text.
    static QString text(const QString& schluessel, const QString& vorgabe);
    // The stored value (launch arguments first in the probe build).
    static std::optional<QVariant> roh(const QString& schluessel);

    // Writes a setting and tells every listener; a value equal to the stored
    // one is written silently.
    static void setze(const QString& schluessel, const QVariant& wert);
    static void entferne(const QString& schluessel);

    // The probe build's launch arguments: "-key value" pairs. The value
    // "YES"/"true" reads as true, "NO"/"false" as false, a whole number as an
    // integer, a decimal number as a fraction, anything else as text.
    static void setzeStartargumente(const QStringList& argumente);
    static void vergissStartargumente();

    Q_INVOKABLE QVariant lies(const QString& schluessel, const QVariant& vorgabe) const;
    Q_INVOKABLE void schreibe(const QString& schluessel, const QVariant& wert);

signals:
    void geaendert(const QString& schluessel);

private:
    Vorgaben() = default;
    QHash<QString, QVariant> startargumente_;
};
