// A desk killed while the user types: a child process (this test program,
// started again for one test) types into a sheet at logged uptimes and is
// killed with SIGKILL at a random moment. The library it leaves holds the
// text of one edit made at most 3.25 s (plus one write) before the kill,
// and passes SQLite's integrity check.
#include "Arbeitsplatz/Schreibtisch.hpp"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

using namespace LesewerftKern;

namespace {

std::uint64_t monoton() {
    QElapsedTimer t;
    t.start();
    return std::uint64_t(t.msecsSinceReference());
}

// The child: types until it is killed.
TEST(Absturz, KindTippt) {
    const QByteArray ort = qgetenv("LESEWERFT_TIPPKIND");
    if (ort.isEmpty()) GTEST_SKIP() << "nur als Kindprozess des Absturztests";
    const QString ordner = QString::fromLocal8Bit(ort);
    Bibliothek bib(ordner + QStringLiteral("/bibliothek.sqlite"), false);
    const QString projektId = QString::fromLocal8Bit(qgetenv("LESEWERFT_TIPPPROJEKT"));
    const QString blatt = QString::fromLocal8Bit(qgetenv("LESEWERFT_TIPPBLATT"));
    std::optional<Projekt> projekt;
    for (const Projekt& p : bib.projekte())
        if (p.id == projektId) projekt = p;
    ASSERT_TRUE(projekt);
    Schreibtisch tisch(bib, Schreibtisch::Rueckrufe{});
    tisch.wechsle(projekt, std::nullopt);
    QElapsedTimer t;
    t.start();
    while (tisch.beschaeftigt() && t.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const int log = ::open((ordner + QStringLiteral("/tippen.log")).toLocal8Bit().constData(),
                           O_WRONLY | O_CREAT | O_APPEND, 0644);
    ASSERT_GE(log, 0);
    QRandomGenerator zufall(quint32(::getpid()));
    for (int n = 1;; ++n) {
        const QString text = QStringLiteral("Text %1").arg(n);
        const Rechenkern::Blattbaum baum = Rechenkern::liesBlatt(text.toStdString());
        // logged before the desk hears of it: a stored edit is always logged
        const QByteArray zeile = QByteArray::number(n) + ' ' + QByteArray::number(qulonglong(monoton())) + '\n';
        ASSERT_EQ(::write(log, zeile.constData(), size_t(zeile.size())), zeile.size());
        tisch.geaendert(blatt, text, baum, {});
        const int pause = 10 + int(zufall.bounded(60));
        QElapsedTimer p;
        p.start();
        while (p.elapsed() < pause) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

TEST(Absturz, GespeicherterTextIstHoechstens325MsAlt) {
    QRandomGenerator zufall(20261218);
    for (int runde = 0; runde < 3; ++runde) {
        SCOPED_TRACE(runde);
        QTemporaryDir ordner;
        QString projektId, blattId;
        {
            Bibliothek bib(ordner.filePath(QStringLiteral("bibliothek.sqlite")), false);
            Projektentwurf e;
            e.titel = QStringLiteral("Absturz");
            e.typ = QStringLiteral("Hausarbeit");
            e.zitierstil = QStringLiteral("apa");
            e.kiRegel = QStringLiteral("erlaubt");
            const Projekt p = bib.legeProjektAn(e);
            projektId = p.id;
            blattId = bib.legeBlattAn(p.id, std::nullopt, std::nullopt, Lage::haupt, false, QStringLiteral("Text 0"),
                                      QDateTime::currentDateTime())
                          .id;
        }
        QProcess kind;
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("LESEWERFT_TIPPKIND"), ordner.path());
        umgebung.insert(QStringLiteral("LESEWERFT_TIPPPROJEKT"), projektId);
        umgebung.insert(QStringLiteral("LESEWERFT_TIPPBLATT"), blattId);
        kind.setProcessEnvironment(umgebung);
        kind.setProgram(QCoreApplication::applicationFilePath());
        kind.setArguments({QStringLiteral("--gtest_filter=Absturz.KindTippt")});
        kind.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        kind.start();
        ASSERT_TRUE(kind.waitForStarted(10000));
        const QString logPfad = ordner.filePath(QStringLiteral("tippen.log"));
        QElapsedTimer t;
        t.start();
        while (!QFile::exists(logPfad) && t.elapsed() < 20000) QThread::msleep(10);
        ASSERT_TRUE(QFile::exists(logPfad));
        QThread::msleep(1000 + zufall.bounded(3500));
        const std::uint64_t abbruch = monoton();
        ::kill(pid_t(kind.processId()), SIGKILL);
        kind.waitForFinished(10000);

        QHash<int, std::uint64_t> getippt;
        QFile log(logPfad);
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        for (const QByteArray& zeile : log.readAll().split('\n')) {
            const QList<QByteArray> teile = zeile.split(' ');
            if (teile.size() == 2) getippt.insert(teile[0].toInt(), teile[1].toULongLong());
        }
        ASSERT_FALSE(getippt.isEmpty());
        Bibliothek bib(ordner.filePath(QStringLiteral("bibliothek.sqlite")), false);
        EXPECT_EQ(bib.lies([](Verbindung& v) {
            auto a = v.einmalig("PRAGMA integrity_check");
            return a.schritt() ? a.text(0) : QString();
        }),
                  QStringLiteral("ok"));
        QString gespeichert;
        for (const Textblatt& b : bib.blaetter(projektId))
            if (b.id == blattId) gespeichert = b.markdown;
        ASSERT_TRUE(gespeichert.startsWith(QStringLiteral("Text "))) << gespeichert.toStdString();
        const int n = gespeichert.mid(5).toInt();
        // one write may still have been under way at the kill
        const std::uint64_t erlaubt = 3250 + 1000;
        const std::uint64_t ersteTaste = getippt.value(1);
        if (n == 0) {
            EXPECT_LE(abbruch - ersteTaste, erlaubt);
        } else {
            ASSERT_TRUE(getippt.contains(n));
            EXPECT_LE(abbruch - getippt.value(n), erlaubt) << "edit " << n << " of " << getippt.size();
        }
    }
}

}  // namespace
