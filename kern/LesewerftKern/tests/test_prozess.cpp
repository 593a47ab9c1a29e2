// The runner of outside programs: a program that ends, one that hangs with a
// child that ignores SIGTERM, one that leaves a child behind, one that
// cannot start. Nothing may be left running afterwards.
#include "LesewerftKern/Dateien/Prozess.hpp"
#include "LesewerftKern/Grund/Fehler.hpp"
#include "hilfen.hpp"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <thread>

using namespace LesewerftKern;
using namespace std::chrono_literals;

namespace {

QString skript(const QTemporaryDir& ordner, const char* name, const QByteArray& text) {
    const QString pfad = ordner.filePath(QString::fromLatin1(name));
    hilfen::schreibeDatei(pfad, "#!/bin/sh\n" + text);
    QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return pfad;
}

// Whether the process whose id a script wrote into `datei` still runs.
bool laeuftNoch(const QString& datei) {
    const QByteArray pid = hilfen::liesDatei(datei).trimmed();
    if (pid.isEmpty()) return false;
    // An ended process that its new parent has not reaped yet runs no more.
    const QByteArray stat = hilfen::liesDatei(QStringLiteral("/proc/") + QString::fromLatin1(pid) + QStringLiteral("/stat"));
    const qsizetype klammer = stat.lastIndexOf(')');
    return klammer > 0 && stat.size() > klammer + 2 && stat[klammer + 2] != 'Z' && stat[klammer + 2] != 'X';
}

}  // namespace

TEST(Prozess, EndetVonSelbst) {
    QTemporaryDir ordner;
    const QString p = skript(ordner, "gut", "echo \"$1\" > \"$2\"\n");
    const QString aus = ordner.filePath(QStringLiteral("aus.txt"));
    EXPECT_TRUE(Prozess::fuehreAus(p, {QStringLiteral("hallo welt"), aus}, 10s));
    EXPECT_EQ(hilfen::liesDatei(aus), QByteArray("hallo welt\n"));
}

TEST(Prozess, HaengerMitTaubemKindWirdGanzBeendet) {
    QTemporaryDir ordner;
    const QString kind = ordner.filePath(QStringLiteral("kind.pid"));
    const QString p = skript(ordner, "haenger",
                             "sh -c 'trap \"\" TERM; echo $$ > \"$0\"; while :; do sleep 1; done' \"$1\" &\n"
                             "trap '' TERM\nwhile :; do sleep 1; done\n");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Prozess::fuehreAus(p, {kind}, 500ms, 700ms));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
    EXPECT_FALSE(laeuftNoch(kind));
}

TEST(Prozess, ZurueckgelassenesKindWirdBeendet) {
    QTemporaryDir ordner;
    const QString kind = ordner.filePath(QStringLiteral("kind.pid"));
    const QString p = skript(ordner, "eltern", "sh -c 'echo $$ > \"$0\"; exec sleep 60' \"$1\" &\n"
                                               "while [ ! -s \"$1\" ]; do sleep 0.05; done\nexit 0\n");
    EXPECT_TRUE(Prozess::fuehreAus(p, {kind}, 10s, 1s));
    EXPECT_FALSE(laeuftNoch(kind));
}

TEST(Prozess, NichtStartbar) {
    QTemporaryDir ordner;
    const QString fehlt = ordner.filePath(QStringLiteral("gibtsnicht"));
    EXPECT_THROW(Prozess::fuehreAus(fehlt, {}, 1s), ProgrammNichtStartbar);
    const QString nichtAusfuehrbar = ordner.filePath(QStringLiteral("text"));
    hilfen::schreibeDatei(nichtAusfuehrbar, "x");
    EXPECT_THROW(Prozess::fuehreAus(nichtAusfuehrbar, {}, 1s), ProgrammNichtStartbar);
}
