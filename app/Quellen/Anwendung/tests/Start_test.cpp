// Starts the real probe build offscreen against a temporary library folder:
// the window comes up and is photographed, a quit ends with status 0, and a
// crash ends with its note and its exit status.
#include "Anwendung/tests/Startlagen.hpp"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <csignal>

#include <gtest/gtest.h>

namespace {

struct Lauf {
    int status = -1;
    QString fehlerausgabe;
};

class Probestart : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ordner.isValid());
        bibliothek = ordner.filePath(QStringLiteral("bib"));
        QDir().mkpath(bibliothek);
        umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        umgebung.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        umgebung.insert(QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8"));
        umgebung.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) {
            const QString pfad = ordner.filePath(QString::fromLatin1(name));
            QDir().mkpath(pfad);
            QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            umgebung.insert(QString::fromLatin1(name), pfad);
        }
        QDir().mkpath(QStringLiteral(LESEWERFT_BILDER));
    }

    QStringList mitBibliothek(QStringList argumente) const {
        if (!mitDatenbank) return argumente;
        return QStringList{QStringLiteral("-datenbank"), bibliothek + QStringLiteral("/bibliothek.sqlite")} + argumente;
    }

    // Starts the probe, photographs its window after two seconds and checks
    // that it ended well.
    void fotografiere(const QString& name) {
        const QString bild = QStringLiteral(LESEWERFT_BILDER "/") + name + QStringLiteral(".png");
        QFile::remove(bild);
        const Lauf lauf = laufe({QStringLiteral("-selbstfoto"), bild, QStringLiteral("-selbstfoto-nach"),
                                 QStringLiteral("2"), QStringLiteral("-fenster"), QStringLiteral("1320x820")});
        EXPECT_EQ(lauf.status, 0) << lauf.fehlerausgabe.toStdString();
        const QImage foto(bild);
        ASSERT_FALSE(foto.isNull()) << name.toStdString();
        EXPECT_EQ(foto.size(), QSize(1320, 820));
        // The menu bar across the top, in the window's colours and not empty.
        EXPECT_NE(foto.pixel(4, 4), foto.pixel(4, 600));
    }

    void starte(QProcess& p, const QStringList& argumente) const {
        p.setProcessEnvironment(umgebung);
        p.setProgram(QStringLiteral(LESEWERFT_PROBE_PROGRAMM));
        p.setArguments(mitBibliothek(argumente));
        p.start();
        ASSERT_TRUE(p.waitForStarted(10000));
    }

    Lauf laufe(const QStringList& argumente, int ms = 60000) const {
        QProcess p;
        starte(p, argumente);
        Lauf lauf;
        if (!p.waitForFinished(ms)) {
            p.kill();
            p.waitForFinished();
            ADD_FAILURE() << "Die Probe endete nicht von selbst.";
            return lauf;
        }
        lauf.fehlerausgabe = QString::fromUtf8(p.readAllStandardError());
        lauf.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        return lauf;
    }

    // Starts the probe, lets it settle and ends it as the session's end does;
    // gives the exit status.
    int starteUndBeende(const QStringList& argumente) {
        QProcess p;
        starte(p, argumente);
        QTest::qWait(4000);
        if (p.state() != QProcess::Running) {
            ADD_FAILURE() << p.readAllStandardError().toStdString();
            return -1;
        }
        ::kill(pid_t(p.processId()), SIGTERM);
        if (!p.waitForFinished(20000)) {
            p.kill();
            p.waitForFinished();
            ADD_FAILURE() << "Die Probe endete nicht.";
            return -1;
        }
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    // Runs one statement on the library with the given values bound as
    // texts; the rows of the first column come back.
    QStringList sql(const char* befehl, const QStringList& werte = {}) const {
        QStringList zeilen;
        sqlite3* db = nullptr;
        const QByteArray pfad = QFile::encodeName(bibliothek + QStringLiteral("/bibliothek.sqlite"));
        if (sqlite3_open_v2(pfad.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            ADD_FAILURE() << "Bibliothek nicht geöffnet";
            return zeilen;
        }
        sqlite3_stmt* satz = nullptr;
        if (sqlite3_prepare_v2(db, befehl, -1, &satz, nullptr) == SQLITE_OK) {
            for (int i = 0; i < werte.size(); ++i) {
                const QByteArray w = werte[i].toUtf8();
                sqlite3_bind_text(satz, i + 1, w.constData(), int(w.size()), SQLITE_TRANSIENT);
            }
            while (sqlite3_step(satz) == SQLITE_ROW)
                zeilen.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(satz, 0))));
        } else {
            ADD_FAILURE() << sqlite3_errmsg(db);
        }
        sqlite3_finalize(satz);
        sqlite3_close(db);
        return zeilen;
    }

    QString absturzdatei() const {
        QFile f(bibliothek + QStringLiteral("/absturz.txt"));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll());
    }

    QTemporaryDir ordner;
    bool mitDatenbank = true;
    QString bibliothek;
    QProcessEnvironment umgebung;
};

}  // namespace

TEST_F(Probestart, WillkommenAufLeererBibliothek) {
    fotografiere(QStringLiteral("start-willkommen"));
    EXPECT_TRUE(QFile::exists(QStringLiteral(LESEWERFT_BILDER "/start-willkommen.json")));
    // The library was made where the probe was told.
    EXPECT_TRUE(QFile::exists(bibliothek + QStringLiteral("/bibliothek.sqlite")));
}

TEST_F(Probestart, JedeGescheiterteOeffnungAlsBild) {
    for (const Startlagen::Lage& lage : Startlagen::alle()) {
        SCOPED_TRACE(lage.name);
        const QString ordnerDerLage = ordner.filePath(QString::fromUtf8(lage.name));
        lage.richte(ordnerDerLage);
        bibliothek = ordnerDerLage;
        fotografiere(QStringLiteral("start-fehler-") + QString::fromUtf8(lage.name));
    }
    // No place for the library: the data folder is a file.
    const QString datei = ordner.filePath(QStringLiteral("keine-daten"));
    Startlagen::schreibe(datei, "kein Ordner");
    umgebung.insert(QStringLiteral("XDG_DATA_HOME"), datei);
    mitDatenbank = false;
    fotografiere(QStringLiteral("start-fehler-ordner"));
}

TEST_F(Probestart, EndeDerSitzungBeendetOrdentlich) {
    QProcess p;
    starte(p, {});
    QTest::qWait(3000);
    ASSERT_EQ(p.state(), QProcess::Running) << p.readAllStandardError().toStdString();
    ::kill(pid_t(p.processId()), SIGTERM);
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

TEST_F(Probestart, BeendenMerktDenWiedereinstieg) {
    // The first start makes the library; a project is then put into it.
    ASSERT_EQ(starteUndBeende({}), 0);
    const QString projekt = QStringLiteral("0F8FAD5B-D9CB-469F-A165-70867728950E");
    sql("INSERT INTO projekt (id, titel, typ, frage, zitierstil, ki_regel, erstellt) "
        "VALUES (?, 'Sturzprophylaxe', 'Hausarbeit', '', 'apa', 'erlaubt', '2026-12-01 10:00:00.000')",
        {projekt});
    ASSERT_TRUE(sql("SELECT projekt_id FROM wiedereinstieg").isEmpty());
    // Started in the writing workshop, the project is chosen at start; ending
    // the session stores where the window stood.
    ASSERT_EQ(starteUndBeende({QStringLiteral("-werkstatt"), QStringLiteral("text")}), 0);
    EXPECT_EQ(sql("SELECT werkstatt FROM wiedereinstieg WHERE projekt_id = ?", {projekt}), QStringList{"text"});
    // Another workshop at the next end replaces the point.
    ASSERT_EQ(starteUndBeende({QStringLiteral("-werkstatt"), QStringLiteral("abgabe")}), 0);
    EXPECT_EQ(sql("SELECT werkstatt FROM wiedereinstieg WHERE projekt_id = ?", {projekt}), QStringList{"abgabe"});
    // Every end stores the point anew, with the time of that end.
    sql("UPDATE wiedereinstieg SET zeit = '2000-01-01 00:00:00.000'");
    ASSERT_EQ(starteUndBeende({}), 0);
    EXPECT_EQ(sql("SELECT werkstatt FROM wiedereinstieg WHERE projekt_id = ?", {projekt}), QStringList{"literatur"});
    EXPECT_EQ(sql("SELECT zeit FROM wiedereinstieg WHERE zeit LIKE '2000-%'"), QStringList{});
}

TEST_F(Probestart, AusnahmeEndetMitSiebzigUndNotiz) {
    const Lauf lauf = laufe({QStringLiteral("-absturzprobe"), QStringLiteral("ausnahme")});
    EXPECT_EQ(lauf.status, 70);
    EXPECT_TRUE(absturzdatei().startsWith(QStringLiteral("Ausnahme std::runtime_error: Absturzprobe\n")))
        << absturzdatei().toStdString();
    EXPECT_TRUE(lauf.fehlerausgabe.contains(QStringLiteral("Ausnahme std::runtime_error: Absturzprobe")));
}

TEST_F(Probestart, FalleUndAbbruchEndenMitIhremSignal) {
    const Lauf falle = laufe({QStringLiteral("-absturzprobe"), QStringLiteral("falle")});
    EXPECT_TRUE(falle.status == 132 || falle.status == 133) << falle.status;
    const QString nachFalle = absturzdatei();
    EXPECT_TRUE(nachFalle == QStringLiteral("Die Probe traf einen ungültigen Befehl (SIGILL).\n") ||
                nachFalle == QStringLiteral("Die Probe ist in eine Falle gelaufen (SIGTRAP).\n"))
        << nachFalle.toStdString();

    QProcess p;
    starte(p, {});
    QTest::qWait(2000);
    ASSERT_EQ(p.state(), QProcess::Running);
    ::kill(pid_t(p.processId()), SIGABRT);
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 134);
    // The older note first, the new one appended.
    EXPECT_EQ(absturzdatei(), nachFalle + QStringLiteral("Die Probe ist abgebrochen (SIGABRT).\n"));
}
