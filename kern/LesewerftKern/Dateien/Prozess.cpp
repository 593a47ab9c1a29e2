#include "LesewerftKern/Dateien/Prozess.hpp"

#include "LesewerftKern/Grund/Fehler.hpp"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <cerrno>
#include <csignal>
#include <thread>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace LesewerftKern::Prozess {

namespace {

// Whether any process of the group still runs. Processes that ended but are
// not yet reaped by whoever inherited them count as gone: they hold no files.
bool prozessGruppeLebt(pid_t gruppe) {
    if (::kill(-gruppe, 0) != 0 && errno != EPERM) return false;
    QDir proc(QStringLiteral("/proc"));
    if (!proc.exists()) return true;
    for (const QString& eintrag : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool zahl = false;
        eintrag.toLongLong(&zahl);
        if (!zahl) continue;
        QFile stat(proc.filePath(eintrag + QStringLiteral("/stat")));
        if (!stat.open(QIODevice::ReadOnly)) continue;
        const QByteArray zeile = stat.readAll();
        // "pid (name) state ppid pgrp ...": the name may hold spaces and
        // parentheses, so the fields are counted from the last ')'.
        const qsizetype klammer = zeile.lastIndexOf(')');
        if (klammer < 0) continue;
        const QList<QByteArray> felder = zeile.mid(klammer + 2).split(' ');
        if (felder.size() < 3) continue;
        if (felder[2].toLongLong() == gruppe && felder[0] != "Z" && felder[0] != "X") return true;
    }
    return false;
}

// Sends SIGTERM to the group, waits up to `nachfrist` for all of it to end,
// then SIGKILL. Members are children of the launcher (or reparented to init),
// so only the leader is reaped here, by QProcess.
void prozessGruppeBeenden(QProcess& p, pid_t gruppe, std::chrono::milliseconds nachfrist) {
    ::kill(-gruppe, SIGTERM);
    const auto bis = std::chrono::steady_clock::now() + nachfrist;
    while (std::chrono::steady_clock::now() < bis) {
        if (p.state() != QProcess::NotRunning) p.waitForFinished(50);
        if (p.state() == QProcess::NotRunning && !prozessGruppeLebt(gruppe)) return;
        if (p.state() == QProcess::NotRunning) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(-gruppe, SIGKILL);
    if (p.state() != QProcess::NotRunning) p.waitForFinished(-1);
    // The rest of the group ends at once after SIGKILL; wait for it briefly so
    // that a caller may remove the files it used.
    for (int i = 0; i < 100 && prozessGruppeLebt(gruppe); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

}  // namespace

bool fuehreAus(const QString& programm, const QStringList& argumente, std::chrono::milliseconds frist,
               std::chrono::milliseconds nachfrist) {
    QProcess p;
    p.setProgram(programm);
    p.setArguments(argumente);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.setStandardInputFile(QProcess::nullDevice());
    // A session of its own makes the child the leader of a new process group.
    p.setChildProcessModifier([] { ::setsid(); });
    p.start();
    if (!p.waitForStarted(-1)) throw ProgrammNichtStartbar(programm);
    const pid_t gruppe = pid_t(p.processId());

    const auto bis = std::chrono::steady_clock::now() + frist;
    bool fertig = false;
    while (!fertig) {
        const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(bis - std::chrono::steady_clock::now());
        if (rest.count() <= 0) break;
        fertig = p.waitForFinished(int(std::min<long long>(rest.count(), 100)));
        if (!fertig && p.state() == QProcess::NotRunning) fertig = true;
    }
    if (!fertig) {
        prozessGruppeBeenden(p, gruppe, nachfrist);
        return false;
    }
    // The launcher ended; a child it left behind in its group would keep the
    // files it works on busy.
    if (prozessGruppeLebt(gruppe)) prozessGruppeBeenden(p, gruppe, nachfrist);
    return true;
}

}  // namespace LesewerftKern::Prozess
