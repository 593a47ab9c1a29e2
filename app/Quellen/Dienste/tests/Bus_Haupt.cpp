// The bus tests run on a session bus of their own (ctest starts them under
// dbus-run-session): offscreen, in German, with settings and data in
// temporary folders. Without a session bus they are skipped.
#include "Anwendung/Start.hpp"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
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
