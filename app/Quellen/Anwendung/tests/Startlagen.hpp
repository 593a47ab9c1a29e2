// Libraries on disk that make opening fail in each of its ways, for the tests
// of the start-failure screen: the folder gets what the start will find.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <sqlite3.h>

#include <functional>
#include <vector>

namespace Startlagen {

struct Lage {
    const char* name;   // file name part of the picture
    const char* titel;  // the title the screen shows
    // Arranges the folder of the library (the database is "bibliothek.sqlite" in it).
    std::function<void(const QString& ordner)> richte;
};

inline void schreibe(const QString& pfad, const QByteArray& inhalt) {
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile f(pfad);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(inhalt);
}

inline const std::vector<Lage>& alle() {
    static const std::vector<Lage> lagen = {
        // A file that is no database at all.
        {"oeffnen", "Die Bibliothek ließ sich nicht öffnen",
         [](const QString& o) { schreibe(o + QStringLiteral("/bibliothek.sqlite"), "kein SQLite, nur Text\n"); }},
        // The library is gone while a daily copy lies beside it.
        {"fehlt", "Die Bibliothek fehlt",
         [](const QString& o) { schreibe(o + QStringLiteral("/Sicherungen/bibliothek-2026-12-01.sqlite"), QByteArray()); }},
        // A library that a newer version has converted.
        {"neuer", "Die Bibliothek ließ sich nicht öffnen",
         [](const QString& o) {
             QDir().mkpath(o);
             sqlite3* db = nullptr;
             sqlite3_open(QFile::encodeName(o + QStringLiteral("/bibliothek.sqlite")).constData(), &db);
             sqlite3_exec(db, "CREATE TABLE umbau (name TEXT PRIMARY KEY NOT NULL);"
                              "INSERT INTO umbau (name) VALUES ('9999-aus-einer-neueren-fassung');",
                          nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
        // A restore that was begun and cannot be finished: the staged copy
        // is ready, but the name the present library would move to is taken.
        {"haengt", "Das Einsetzen ist nicht fertig",
         [](const QString& o) {
             schreibe(o + QStringLiteral("/bibliothek.sqlite"), QByteArray());
             schreibe(o + QStringLiteral("/entsteht-2026-12-01-101010/bibliothek.sqlite"), QByteArray());
             schreibe(o + QStringLiteral("/entsteht-2026-12-01-101010/fertig"), QByteArray());
             schreibe(o + QStringLiteral("/bibliothek-beiseite-2026-12-01-101010.sqlite"), QByteArray());
         }},
    };
    return lagen;
}

}  // namespace Startlagen
