#include "LesewerftKern/Sicherung/Kopie.hpp"

#include "LesewerftKern/Grund/Fehler.hpp"
#include "LesewerftKern/Speicher/Verbindung.hpp"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <memory>

namespace LesewerftKern::Sicherung {

namespace {

// Removes the work folder when the copy ends, also on failure.
struct Aufraeumen {
    QString ordner;
    ~Aufraeumen() { QDir(ordner).removeRecursively(); }
};

bool hatSpalte(Verbindung& v, const char* tabelle, const char* spalte) {
    auto a = v.einmalig("SELECT 1 FROM pragma_table_info(?) WHERE name = ?");
    a.mit(QString::fromLatin1(tabelle), QString::fromLatin1(spalte));
    return a.schritt();
}

std::vector<QString> pruefe(Verbindung& v) {
    std::vector<QString> befund;
    auto a = v.einmalig("PRAGMA integrity_check");
    while (a.schritt()) befund.push_back(a.text(0));
    return befund;
}

}  // namespace

bool istHeil(const QString& datei) {
    try {
        if (!QFileInfo::exists(datei)) return false;
        Verbindung v(datei, Verbindung::Art::lesend);
        const auto befund = pruefe(v);
        return befund.size() == 1 && befund.front() == QLatin1String("ok");
    } catch (...) {
        return false;
    }
}

void schreibeKopie(const QString& von, const std::optional<QString>& nach, const QString& arbeit,
                   bool papierkorbHeute) {
    if (!QFileInfo(von).isFile()) throw KeineSicherung();
    if (!QDir().mkpath(arbeit)) throw Dateifehler(Dateifehler::fileWriteUnknown, arbeit);
    Aufraeumen aufraeumen{arbeit};

    const QString kopie = QDir(arbeit).filePath(QStringLiteral("bibliothek.sqlite"));
    if (!QFile::copy(von, kopie)) throw Dateifehler(Dateifehler::fileReadUnknown, von);
    const QString log = von + QStringLiteral("-wal");
    if (QFileInfo::exists(log) && !QFile::copy(log, kopie + QStringLiteral("-wal")))
        throw Dateifehler(Dateifehler::fileReadUnknown, log);

    std::unique_ptr<Verbindung> v;
    try {
        v = std::make_unique<Verbindung>(kopie, Verbindung::Art::schreibend);
        v->ganzzahl("SELECT count(*) FROM quelle");
    } catch (const Datenbankfehler&) {
        throw KeineSicherung();
    }
    if (!nach) return;

    if (papierkorbHeute) {
        const QDateTime jetzt = QDateTime::currentDateTimeUtc();
        for (const char* tabelle : {"quelle", "bewertung"}) {
            if (!hatSpalte(*v, tabelle, "geloescht")) continue;
            v->einmalig(std::string("UPDATE ") + tabelle + " SET geloescht = ? WHERE geloescht IS NOT NULL")
                .mit(jetzt)
                .ausfuehren();
        }
    }
    if (QFileInfo::exists(*nach) || QFileInfo(*nach).isSymLink())
        throw Dateifehler(Dateifehler::fileWriteFileExists, *nach);
    v->einmalig("VACUUM INTO ?").mit(*nach).ausfuehren();
    v.reset();
    if (!istHeil(*nach)) {
        QFile::remove(*nach);
        throw Datenbankfehler(SQLITE_CORRUPT, std::string("the copy did not pass the integrity check"));
    }
}

}  // namespace LesewerftKern::Sicherung
