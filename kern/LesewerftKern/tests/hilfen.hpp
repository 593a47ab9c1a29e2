// Small helpers shared by the core's tests: files in temporary folders.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace hilfen {

inline void schreibeDatei(const QString& pfad, const QByteArray& inhalt) {
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhalt);
}

inline QByteArray liesDatei(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

inline QStringList eintraege(const QString& ordner) {
    return QDir(ordner).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace hilfen

// Helpers for tests on a library: rows written directly, single values read.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

namespace hilfen {

inline QString projektRoh(LesewerftKern::Bibliothek& b, const QString& id,
                          const char* erstellt = "2031-03-07 10:00:00.000") {
    b.schreibe([&](LesewerftKern::Verbindung& v) {
        v.fuehreAus("INSERT INTO projekt (id, titel, typ, frage, zitierstil, ki_regel, erstellt) "
                    "VALUES (?, 'T', 'Hausarbeit', '', 'apa', 'erlaubt', ?)",
                    id, erstellt);
    });
    return id;
}

template <class... A>
std::int64_t zahl(LesewerftKern::Bibliothek& b, const char* sql, const A&... werte) {
    return b.lies([&](LesewerftKern::Verbindung& v) { return v.ganzzahl(sql, werte...).value_or(-1); });
}

template <class... A>
std::optional<QString> text(LesewerftKern::Bibliothek& b, const char* sql, const A&... werte) {
    return b.lies([&](LesewerftKern::Verbindung& v) -> std::optional<QString> {
        auto a = v.anweisung(sql);
        a.mit(werte...);
        if (!a.schritt() || a.istNull(0)) return std::nullopt;
        return a.text(0);
    });
}

// A search of one block `titel` with the one word `begriff`.
inline Rechenkern::Suchstrategie einWort(const char* titel, const char* begriff) {
    Rechenkern::Suchstrategie s;
    s.aufbau = "frei";
    Rechenkern::Suchblock block;
    block.titel = titel;
    block.begriffe.push_back(Rechenkern::Suchbegriff{begriff, Rechenkern::Begriffsart::wort, true, std::nullopt, ""});
    s.bloecke.push_back(block);
    return s;
}

// Every foreign key of the library points to a row.
inline bool fremdschluesselHeil(LesewerftKern::Bibliothek& b) {
    return b.lies([](LesewerftKern::Verbindung& v) { return !v.anweisung("PRAGMA foreign_key_check").schritt(); });
}

}  // namespace hilfen
