// On a session bus of the test's own: the notifications reach a
// notification service (played here by the test on a second connection) in
// order, a second one of a note replaces the first, a click is heard; the
// keyring without a Secret Service on the bus stores nothing.
#include "Arbeitsplatz/Mitteilungen.hpp"
#include "Dienste/Schluessel.hpp"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QSignalSpy>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

namespace {

bool warteBis(const std::function<bool()>& fertig, int ms = 10000) {
    QElapsedTimer uhr;
    uhr.start();
    while (!fertig() && uhr.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return fertig();
}

struct Meldung {
    uint ersetzt;
    QString titel;
    QString text;
    QStringList aktionen;
};

}  // namespace

// The notification service of the desktop, as far as the application uses it.
class Benachrichtiger : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
  public:
    QList<Meldung> meldungen;
    uint naechste = 1;
  public slots:
    uint Notify(const QString&, uint ersetzt, const QString&, const QString& titel, const QString& text,
                const QStringList& aktionen, const QVariantMap&, int) {
        meldungen.append({ersetzt, titel, text, aktionen});
        return ersetzt != 0 ? ersetzt : naechste++;
    }
};

namespace {
bool busDa() { return QDBusConnection::sessionBus().isConnected(); }
}  // namespace

TEST(Bus, MitteilungenInReihenfolgeUndErsetzt) {
    if (!busDa()) GTEST_SKIP() << "no session bus";
    QDBusConnection server = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("dienstseite"));
    Benachrichtiger dienst;
    ASSERT_TRUE(server.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &dienst,
                                      QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(server.registerService(QStringLiteral("org.freedesktop.Notifications")));

    LesewerftKern::Randnotiz a;
    a.id = QStringLiteral("n-a");
    a.blatt = QStringLiteral("b-1");
    a.text = QStringLiteral("Erste Notiz");
    LesewerftKern::Randnotiz b = a;
    b.id = QStringLiteral("n-b");
    b.text = QString();
    Mitteilungen& m = Mitteilungen::gemeinsam();
    m.melde({a, b});
    ASSERT_TRUE(warteBis([&] { return dienst.meldungen.size() == 2; }));
    EXPECT_EQ(dienst.meldungen[0].titel, QStringLiteral("Randnotiz für dich"));
    EXPECT_EQ(dienst.meldungen[0].text, QStringLiteral("Jemand: Erste Notiz"));
    EXPECT_EQ(dienst.meldungen[1].text, QStringLiteral("Jemand: "));
    EXPECT_TRUE(dienst.meldungen[0].aktionen.contains(QStringLiteral("default")));
    EXPECT_EQ(dienst.meldungen[0].ersetzt, 0u);

    // The same note again replaces its notification.
    m.melde({a});
    ASSERT_TRUE(warteBis([&] { return dienst.meldungen.size() == 3; }));
    EXPECT_EQ(dienst.meldungen[2].ersetzt, 1u);

    // A click arrives; without a workspace it changes nothing.
    QSignalSpy gezeigt(&m, &Mitteilungen::notizGezeigt);
    QDBusMessage klick = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                    QStringLiteral("org.freedesktop.Notifications"),
                                                    QStringLiteral("ActionInvoked"));
    klick << uint(1) << QStringLiteral("default");
    ASSERT_TRUE(server.send(klick));
    warteBis([] { return false; }, 200);
    EXPECT_EQ(gezeigt.count(), 0);

    server.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
    QDBusConnection::disconnectFromBus(QStringLiteral("dienstseite"));
}

TEST(Bus, OhneSecretServiceNichtsGespeichert) {
    if (!busDa()) GTEST_SKIP() << "no session bus";
    ASSERT_FALSE(QDBusConnection::sessionBus().interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")));
    Schluessel::vergissKopien();
    const QString geheim = QStringLiteral("bus-geheim-0815");
    EXPECT_FALSE(Schluessel::setze(geheim, QStringLiteral("openalex")));
    EXPECT_EQ(Schluessel::lies(QStringLiteral("openalex")), std::nullopt);
    EXPECT_TRUE(Schluessel::setzeKI(geheim).has_value());
    EXPECT_FALSE(Schluessel::gesichert(QStringLiteral("anthropic"), QString()));
    for (const char* ort : {"XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
        QDirIterator it(qEnvironmentVariable(ort), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_FALSE(f.readAll().contains(geheim.toUtf8())) << f.fileName().toStdString();
        }
    }
}

#include "Bus_test.moc"
