// The library's own layer against the same SQL on bare sqlite3, in one run:
// opening a library of 50,000 sources, and 2,000 sources in one block.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

using namespace LesewerftKern;

namespace {

constexpr int kQuellen = 50000;
constexpr int kImZug = 2000;

const char* const kEinfuegen =
    "INSERT INTO quelle (id, csl_json, zurueckgezogen, hinzugefuegt) VALUES (?, ?, 0, ?)";
const char* const kEintrag = R"({"type":"article-journal","title":"Pflege im Alter","issued":{"date-parts":[[2024]]}})";
const char* const kZeit = "2031-03-07 10:00:00.000";

struct Vorrat {
    QTemporaryDir ordner;
    QString grosse() const { return ordner.filePath(QStringLiteral("gross/bibliothek.sqlite")); }
    QString kleine() const { return ordner.filePath(QStringLiteral("klein/bibliothek.sqlite")); }

    Vorrat() {
        QDir().mkpath(ordner.filePath(QStringLiteral("gross")));
        QDir().mkpath(ordner.filePath(QStringLiteral("klein")));
        Bibliothek b(grosse(), false);
        b.inEinemZug([&] {
            b.schreibe([&](Verbindung& v) {
                for (int i = 0; i < kQuellen; ++i) v.fuehreAus(kEinfuegen, QStringLiteral("Q%1").arg(i), kEintrag, kZeit);
            });
        });
        Bibliothek k(kleine(), false);
    }
};

Vorrat& vorrat() {
    static Vorrat v;
    return v;
}

void pruefe(sqlite3* db, int rc) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(db));
}

void ausfuehren(sqlite3* db, const char* sql) { pruefe(db, sqlite3_exec(db, sql, nullptr, nullptr, nullptr)); }

void BM_OeffnenSchicht(benchmark::State& state) {
    const QString pfad = vorrat().grosse();
    for (auto _ : state) {
        Bibliothek b(pfad, false);
        benchmark::DoNotOptimize(b.zug());
    }
}

// What opening asks of SQLite, without the layer: the check of the applied
// migrations on the file, then the writer with its settings and the list of
// applied migrations again.
void BM_OeffnenRoh(benchmark::State& state) {
    const QByteArray pfad = vorrat().grosse().toUtf8();
    const QByteArray unveraenderlich = "file:" + pfad + "?immutable=1";
    for (auto _ : state) {
        sqlite3* pruefer = nullptr;
        pruefe(pruefer, sqlite3_open_v2(unveraenderlich.constData(), &pruefer,
                                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr));
        ausfuehren(pruefer, "BEGIN; SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'umbau'; "
                            "SELECT name FROM umbau; COMMIT;");
        sqlite3_close_v2(pruefer);

        sqlite3* db = nullptr;
        pruefe(db, sqlite3_open_v2(pfad.constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr));
        ausfuehren(db, "PRAGMA journal_mode = WAL; PRAGMA foreign_keys = ON;"
                       "CREATE TABLE IF NOT EXISTS umbau (name TEXT PRIMARY KEY NOT NULL) WITHOUT ROWID;"
                       "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'umbau';"
                       "SELECT name FROM umbau;");
        sqlite3_close_v2(db);
    }
}

void leere(const QString& pfad) {
    Bibliothek b(pfad, false);
    b.schreibe([](Verbindung& v) { v.skript("DELETE FROM quelle; DELETE FROM aenderung;"); });
}

void BM_EinfuegenSchicht(benchmark::State& state) {
    const QString pfad = vorrat().kleine();
    auto b = std::make_unique<Bibliothek>(pfad, false);
    int runde = 0;
    for (auto _ : state) {
        ++runde;
        b->inEinemZug([&] {
            for (int i = 0; i < kImZug; ++i)
                b->schreibe([&](Verbindung& v) {
                    v.fuehreAus(kEinfuegen, QStringLiteral("R%1-%2").arg(runde).arg(i), kEintrag, kZeit);
                });
        });
        state.PauseTiming();
        b.reset();
        leere(pfad);
        b = std::make_unique<Bibliothek>(pfad, false);
        state.ResumeTiming();
    }
}

void BM_EinfuegenRoh(benchmark::State& state) {
    const QString pfad = vorrat().kleine();
    const QByteArray datei = pfad.toUtf8();
    sqlite3* db = nullptr;
    pruefe(db, sqlite3_open_v2(datei.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr));
    ausfuehren(db, "PRAGMA journal_mode = WAL; PRAGMA foreign_keys = ON;");
    sqlite3_stmt* stmt = nullptr;
    pruefe(db, sqlite3_prepare_v3(db, kEinfuegen, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr));
    int runde = 0;
    for (auto _ : state) {
        ++runde;
        ausfuehren(db, "BEGIN IMMEDIATE");
        for (int i = 0; i < kImZug; ++i) {
            const QByteArray id = QStringLiteral("R%1-%2").arg(runde).arg(i).toUtf8();
            sqlite3_bind_text(stmt, 1, id.constData(), static_cast<int>(id.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(stmt, 2, kEintrag, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(stmt, 3, kZeit, -1, SQLITE_TRANSIENT);
            pruefe(db, sqlite3_step(stmt));
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
        }
        ausfuehren(db, "COMMIT");
        state.PauseTiming();
        ausfuehren(db, "DELETE FROM quelle; DELETE FROM aenderung;");
        state.ResumeTiming();
    }
    sqlite3_finalize(stmt);
    sqlite3_close_v2(db);
}

}  // namespace

BENCHMARK(BM_OeffnenSchicht)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OeffnenRoh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EinfuegenSchicht)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EinfuegenRoh)->Unit(benchmark::kMillisecond);
