// The interface tests run offscreen with software drawing, in German, with no
// session bus and with settings and data in temporary folders, so that they
// never touch the user's desktop or settings.
#include "Anwendung/Start.hpp"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("LANG", "de_DE.UTF-8");
    QTemporaryDir ordner;
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) {
        const QString pfad = ordner.path() + QLatin1Char('/') + QString::fromLatin1(name);
        QDir().mkpath(pfad);
        QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv(name, pfad.toUtf8());
    }
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ::testing::InitGoogleTest(&argc, argv);
    QGuiApplication anwendung(argc, argv);
    Start::richteAnwendungEin(false);
    return RUN_ALL_TESTS();
}
