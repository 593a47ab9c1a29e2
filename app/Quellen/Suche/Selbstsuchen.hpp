// The places to search by hand that no database reaches: the kernel's list
// with their parsed web addresses, and opening one in the browser.
#pragma once

#include <QFont>
#include <QObject>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class Selbstsuchen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantList stellen READ stellen CONSTANT)

  public:
    static Selbstsuchen* create(QQmlEngine*, QJSEngine*);
    // name, was, adresse, hilfe ("Öffnet <host> im Browser."); a place whose
    // address is not a web address (http or https) is left out. Built once.
    static QVariantList stellen();
    // Opens a web address of the list; anything but http and https is
    // refused, so a changed list can never start a program or open a file.
    Q_INVOKABLE static bool oeffne(const QString& adresse);

    // Probe build: the start option "oeffne-stelle" n opens place n (from
    // 1) once per run; nothing outside the probe build.
    Q_INVOKABLE static void drueckeStartstelle();
    // The control font of the search screens (strong or not) with digits
    // of equal width, for counts that change in place.
    Q_INVOKABLE static QFont zahlschrift(bool stark);

  private:
    Selbstsuchen() = default;
};
