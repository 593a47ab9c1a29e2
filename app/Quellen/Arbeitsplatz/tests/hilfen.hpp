// Helpers of the workspace tests: a library file in a temporary folder named
// by the setting "datenbank", waiting for the worker, rows written directly.
#pragma once

#include "Arbeitsplatz/Arbeitsplatz.hpp"
#include "Dienste/Vorgaben.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace hilfen {

// Runs the event loop until the workspace has no work left (and nothing
// queued for it arrives for a moment).
inline bool warte(Arbeitsplatz& ap, int ms = 20000) {
    QElapsedTimer uhr;
    uhr.start();
    int ruhig = 0;
    while (uhr.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (ap.beschaeftigt()) {
            ruhig = 0;
        } else if (++ruhig > 3) {
            return true;
        }
        QThread::msleep(2);
    }
    return false;
}

inline void schreibeDatei(const QString& pfad, const QByteArray& inhalt) {
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhalt);
}

inline void projektRoh(LesewerftKern::Bibliothek& b, const QString& id, const QString& erstellt,
                       const QString& titel = QStringLiteral("T")) {
    b.schreibe([&](LesewerftKern::Verbindung& v) {
        v.fuehreAus("INSERT INTO projekt (id, titel, typ, frage, zitierstil, ki_regel, erstellt) "
                    "VALUES (?, ?, 'Hausarbeit', '', 'apa', 'erlaubt', ?)",
                    id, titel, erstellt);
    });
}

template <class... A>
std::int64_t zahl(LesewerftKern::Bibliothek& b, const char* sql, const A&... werte) {
    return b.lies([&](LesewerftKern::Verbindung& v) { return v.ganzzahl(sql, werte...).value_or(-1); });
}

// A library folder with the setting "datenbank" pointing at it; settings
// the test changes are removed again.
struct Ort : ::testing::Test {
    QTemporaryDir ordner;
    QString datei() const { return ordner.filePath(QStringLiteral("bibliothek.sqlite")); }
    void SetUp() override {
        Vorgaben::setze(QStringLiteral("datenbank"), datei());
        for (const char* k : {"letztesProjekt", "startProjekt", "sicherungenBehalten", "papierkorbTage",
                              "neuProjektHinweiseSelbst"})
            Vorgaben::entferne(QString::fromLatin1(k));
    }
    void TearDown() override {
        for (const char* k : {"datenbank", "letztesProjekt", "startProjekt", "sicherungenBehalten",
                              "papierkorbTage", "neuProjektHinweiseSelbst"})
            Vorgaben::entferne(QString::fromLatin1(k));
    }
    // Opens the workspace the way the start does and waits for it.
    std::unique_ptr<Arbeitsplatz> oeffne() {
        auto e = Arbeitsplatz::oeffneJetzt();
        if (auto* f = std::get_if<Startfehler>(&e)) {
            ADD_FAILURE() << "start failed: " << f->art().toStdString() << " " << f->satz().toStdString();
            return nullptr;
        }
        auto ap = std::get<std::unique_ptr<Arbeitsplatz>>(std::move(e));
        warte(*ap);
        return ap;
    }
    Startfehler scheitere() {
        auto e = Arbeitsplatz::oeffneJetzt();
        if (auto* f = std::get_if<Startfehler>(&e)) return *f;
        ADD_FAILURE() << "the start did not fail";
        return {};
    }
};

}  // namespace hilfen
