#include "LesewerftKern/Speicher/Migrationen.hpp"

#include "LesewerftKern/Grund/Fehler.hpp"
#include "LesewerftKern/Speicher/Speicherform.hpp"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <sqlite3.h>

#include <algorithm>

namespace LesewerftKern {

namespace {

const char* const kUmbauTabelle = "CREATE TABLE IF NOT EXISTS umbau (name TEXT PRIMARY KEY NOT NULL) WITHOUT ROWID";

bool hatUmbauTabelle(Verbindung& v) {
    return v.ganzzahl("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'umbau'").value_or(0) > 0;
}

}  // namespace

std::vector<Migration> migrationenAusOrdner(const QString& ordner) {
    QDir dir(ordner);
    if (!dir.exists()) throw Dateifehler(Dateifehler::fileNoSuchFile, ordner);
    const QFileInfoList eintraege = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    std::vector<QFileInfo> dateien;
    for (const QFileInfo& info : eintraege) {
        // The extension must be exactly "sql": "c.SQL" is no migration.
        if (info.suffix() == QLatin1String("sql")) dateien.push_back(info);
    }
    std::sort(dateien.begin(), dateien.end(),
              [](const QFileInfo& a, const QFileInfo& b) { return a.fileName() < b.fileName(); });

    std::vector<Migration> migrationen;
    for (const QFileInfo& info : dateien) {
        QFile datei(info.filePath());
        if (!datei.open(QIODevice::ReadOnly)) throw Dateifehler(Dateifehler::fileReadUnknown, info.filePath());
        QByteArray text = datei.readAll();
        if (datei.error() != QFileDevice::NoError) throw Dateifehler(Dateifehler::fileReadUnknown, info.filePath());
        QStringDecoder utf8(QStringDecoder::Utf8);
        (void)QString(utf8.decode(text));
        if (utf8.hasError()) throw Dateifehler(Dateifehler::fileReadInapplicableStringEncoding, info.filePath());
        migrationen.push_back({info.completeBaseName(), std::move(text)});
    }
    return migrationen;
}

std::set<QString> angewandteMigrationen(Verbindung& v) {
    std::set<QString> namen;
    if (!hatUmbauTabelle(v)) return namen;
    auto a = v.anweisung("SELECT name FROM umbau");
    while (a.schritt()) namen.insert(a.text(0));
    return namen;
}

void wendeMigrationenAn(Verbindung& schreiber, const std::vector<Migration>& migrationen) {
    schreiber.fuehreAus(kUmbauTabelle);
    const std::set<QString> angewandt = angewandteMigrationen(schreiber);
    for (const Migration& m : migrationen) {
        if (angewandt.count(m.name)) continue;
        // Enforcement is off while the statements run (a table may be rebuilt
        // under its references); every reference is checked once before the
        // migration commits.
        schreiber.fuehreAus("PRAGMA foreign_keys = OFF");
        try {
            inTransaktion(schreiber, true, [&] {
                schreiber.skript(m.sql);
                auto pruefung = schreiber.einmalig("PRAGMA foreign_key_check");
                if (pruefung.schritt())
                    throw Datenbankfehler(SQLITE_CONSTRAINT_FOREIGNKEY,
                                          "FOREIGN KEY constraint failed in table " + pruefung.text(0).toStdString());
                schreiber.fuehreAus("INSERT INTO umbau (name) VALUES (?)", m.name);
            });
        } catch (...) {
            schreiber.fuehreAus("PRAGMA foreign_keys = ON");
            throw;
        }
        schreiber.fuehreAus("PRAGMA foreign_keys = ON");
    }
}

void sichereVorDemUmbau(const QString& datei, const QString& sicherungen, const std::vector<Migration>& migrationen) {
    // Read the file without writing to it: immutable (no locks, no side
    // files) while the log beside it is empty; plainly read-only otherwise.
    const QFileInfo log(datei + QStringLiteral("-wal"));
    const bool logLeer = !log.exists() || log.size() == 0;
    std::optional<Verbindung> pruefer;
    pruefer.emplace(datei, logLeer ? Verbindung::Art::unveraenderlich : Verbindung::Art::lesend);

    std::set<QString> angewandt = inTransaktion(*pruefer, false, [&] { return angewandteMigrationen(*pruefer); });
    std::set<QString> bekannt;
    for (const Migration& m : migrationen) bekannt.insert(m.name);
    for (const QString& name : angewandt)
        if (!bekannt.count(name)) throw NeuereBibliothek();
    if (angewandt.empty()) return;
    auto erste = std::find_if(migrationen.begin(), migrationen.end(),
                              [&](const Migration& m) { return !angewandt.count(m.name); });
    if (erste == migrationen.end()) return;

    const QString entsteht = QDir(sicherungen).filePath(QStringLiteral("entsteht-") + neueKennung() +
                                                        QStringLiteral(".sqlite"));
    bool gelungen = false;
    try {
        if (QDir().mkpath(sicherungen)) {
            pruefer->fuehreAus("VACUUM INTO ?", entsteht);
            std::vector<QString> befund;
            {
                Verbindung kopie(entsteht, Verbindung::Art::lesend);
                auto a = kopie.einmalig("PRAGMA integrity_check");
                while (a.schritt()) befund.push_back(a.text(0));
            }
            if (befund.size() == 1 && befund.front() == QStringLiteral("ok")) {
                const QString ziel = QDir(sicherungen).filePath(
                    QStringLiteral("vor-") + erste->name + QLatin1Char('-') +
                    QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")) +
                    QStringLiteral(".sqlite"));
                gelungen = QFile::rename(entsteht, ziel);
            }
        }
    } catch (const std::exception&) {
        // Whatever went wrong, the answer is the one failure below.
    }
    QFile::remove(entsteht);
    pruefer.reset();
    if (!gelungen) throw KeineKopieVorDemUmbau();
}

}  // namespace LesewerftKern
