// Helpers of the tests of files: running a reference program and taking
// its output.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace dateihilfen {

struct Lauf {
    int code = -1;
    QByteArray aus;
    QByteArray fehler;
};

// Runs a program to its end with `eingabe` on standard input.
inline Lauf laufe(const QString& programm, const QStringList& argumente, const QByteArray& eingabe = {}) {
    QProcess p;
    p.start(programm, argumente);
    Lauf l;
    if (!p.waitForStarted(30000)) return l;
    p.write(eingabe);
    p.closeWriteChannel();
    p.waitForFinished(600000);
    l.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    l.aus = p.readAllStandardOutput();
    l.fehler = p.readAllStandardError();
    return l;
}

// The bytes that a python3 script writes to standard output.
inline QByteArray python(const char* skript) {
    return laufe(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(skript)}).aus;
}

}  // namespace dateihilfen
