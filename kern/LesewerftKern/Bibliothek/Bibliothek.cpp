#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include "LesewerftKern/Speicher/Migrationen.hpp"
#include "LesewerftKern/Speicher/Speicherform.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <unordered_map>

namespace LesewerftKern {

namespace {

// Each thread's dictionary of parked connections, keyed by a library's `zug`.
std::unordered_map<std::string, Verbindung*>& geparkt() {
    thread_local std::unordered_map<std::string, Verbindung*> eintraege;
    return eintraege;
}

// Each thread's follow-ups of an open block, run after its commit.
std::unordered_map<std::string, std::vector<std::function<void()>>>& nachher() {
    thread_local std::unordered_map<std::string, std::vector<std::function<void()>>> eintraege;
    return eintraege;
}

}  // namespace

Bibliothek::Abfrageuhr Bibliothek::abfrageuhr;
Bibliothek::Halteuhr Bibliothek::halteuhr;

Bibliothek::Bibliothek(const std::optional<QString>& pfad, bool systemPapierkorb)
    : Bibliothek(pfad, systemPapierkorb, QStringLiteral(":/Schema")) {}

Bibliothek::Bibliothek(const std::optional<QString>& pfad, bool systemPapierkorb, const QString& schemaOrdner)
    : zug_(QStringLiteral("Lesewerft.zug.") + neueKennung()),
      zugSchluessel_(zug_.toStdString()),
      systemPapierkorb_(systemPapierkorb) {
    if (pfad) datei_ = QFileInfo(*pfad).absoluteFilePath();
    ordner_ = datei_ ? QFileInfo(*datei_).absolutePath()
                     : QDir(QDir::tempPath()).filePath(QStringLiteral("Lesewerft-") + neueKennung());
    const QDir ordner(ordner_);
    anhaenge_ = ordner.filePath(QStringLiteral("Anhaenge"));
    stile_ = ordner.filePath(QStringLiteral("Stile"));
    boegenablage_ = ordner.filePath(QStringLiteral("Boegen"));
    abbildungen_ = ordner.filePath(QStringLiteral("Abbildungen"));
    aufnahmen_ = ordner.filePath(QStringLiteral("Aufnahmen"));
    oeffne(datei_, schemaOrdner);
}

Bibliothek::~Bibliothek() = default;

QString Bibliothek::sicherungen() const { return QDir(ordner_).filePath(QStringLiteral("Sicherungen")); }

void Bibliothek::oeffne(const std::optional<QString>& pfad, const QString& schemaOrdner) {
    const std::vector<Migration> migrationen = migrationenAusOrdner(schemaOrdner);
    if (pfad && QFileInfo::exists(*pfad)) sichereVorDemUmbau(*pfad, sicherungen(), migrationen);

    std::shared_ptr<const Verbindung::Uhr> uhr;
    if (abfrageuhr) uhr = std::make_shared<const Verbindung::Uhr>(abfrageuhr);
    db_ = pfad ? std::make_unique<Datenbank>(*pfad, uhr) : std::make_unique<Datenbank>(uhr);
    if (halteuhr) db_->setzeHalteuhr(halteuhr);

    {
        auto zugang = db_->schreiber();
        wendeMigrationenAn(zugang.verbindung(), migrationen);
    }
    // What the take-over's decisions read: a commit that changes one of these
    // between its judging and its writing makes it decide again.
    db_->beobachte({"quelle", "zuordnung", "suche", "suchfassung", "suchlauf"});
    // A PDF replacement that a killed process left half done is finished or
    // undone before anyone reads the file.
    if (pfad) raeumeAllePdfWechselAuf();
    // A PDF that a committed merge or its undo had still to move moves now.
    if (pfad) beendeDateiwanderungen();
    // Title keys stored before markup tags were left out of them, renewed
    // once per library. A schema without sources (a folder of other
    // migrations) has none to renew.
    try {
        auto zugang = db_->schreiber();
        inTransaktion(zugang.verbindung(), true, [&] {
            Verbindung& v = zugang.verbindung();
            if (v.ganzzahl("SELECT count(*) FROM erneuerung WHERE name = 'titelschluessel'").value_or(0) > 0) return;
            erneuereTitelschluessel(v);
            v.fuehreAus("INSERT INTO erneuerung (name) VALUES ('titelschluessel')");
        });
    } catch (const Datenbankfehler&) {
    }
}

Bibliothek::Parken::Parken(const QString& zug, Verbindung* v) : zug_(zug.toStdString()) { geparkt()[zug_] = v; }

Bibliothek::Parken::~Parken() { geparkt().erase(zug_); }

Bibliothek::Nachher::Nachher(const QString& zug) : zug_(zug.toStdString()) { nachher()[zug_]; }

// A block that failed drops its follow-ups here.
Bibliothek::Nachher::~Nachher() { nachher().erase(zug_); }

void Bibliothek::Nachher::ausfuehren() {
    auto it = nachher().find(zug_);
    if (it == nachher().end()) return;
    std::vector<std::function<void()>> schritte = std::move(it->second);
    nachher().erase(it);
    for (auto& schritt : schritte) schritt();
}

void Bibliothek::nachDemZug(std::function<void()> schritt) {
    if (offen()) {
        auto it = nachher().find(zugSchluessel_);
        if (it != nachher().end()) {
            it->second.push_back(std::move(schritt));
            return;
        }
    }
    schritt();
}

Verbindung* Bibliothek::offen() const {
    auto& eintraege = geparkt();
    auto it = eintraege.find(zugSchluessel_);
    return it == eintraege.end() ? nullptr : it->second;
}

void Bibliothek::pruefeAusserhalbEinesZugs() const {
    if (offen())
        throw Datenbankfehler(SQLITE_MISUSE,
                              std::string("a method with an access of its own was called inside a block"));
}

void Bibliothek::kopiereDatenbank(const QString& ziel) {
    pruefeAusserhalbEinesZugs();
    if (QFileInfo::exists(ziel) || QFileInfo(ziel).isSymLink())
        throw Dateifehler(Dateifehler::fileWriteFileExists, ziel);
    auto zugang = db_->schreiber();
    zugang.verbindung().einmalig("VACUUM INTO ?").mit(ziel).ausfuehren();
}

void Bibliothek::raeumeWeg(const QString& datei) const {
    const QFileInfo info(datei);
    if (!info.exists() && !info.isSymLink()) return;
    if (systemPapierkorb_ && QFile::moveToTrash(datei)) return;
    if (info.isDir() && !info.isSymLink())
        QDir(datei).removeRecursively();
    else
        QFile::remove(datei);
}

}  // namespace LesewerftKern
