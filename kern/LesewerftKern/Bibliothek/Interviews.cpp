#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include "LesewerftKern/Bibliothek/Studienlesen.hpp"
#include "LesewerftKern/Grund/Fehler.hpp"
#include "LesewerftKern/Speicher/Speicherform.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace LesewerftKern {

namespace {

// The number after the first character of a short name, none when the rest
// is empty or no whole number.
std::optional<std::int64_t> interviewNummer(const QString& kuerzel) {
    if (kuerzel.isEmpty()) return std::nullopt;
    const QString rest = kuerzel.mid(1);
    if (rest.isEmpty()) return std::nullopt;
    bool ok = false;
    const std::int64_t n = rest.toLongLong(&ok);
    if (!ok) return std::nullopt;
    return n;
}

}  // namespace

Interview Bibliothek::legeInterviewAn(const QString& projekt, const std::optional<QDateTime>& datum,
                                      const QDateTime& jetzt) {
    return schreibe([&](Verbindung& v) {
        std::int64_t hoechste = 0, rang = 0;
        auto a = v.anweisung("SELECT kuerzel, rang FROM interview WHERE projekt_id = ?");
        a.mit(projekt);
        while (a.schritt()) {
            if (const auto n = interviewNummer(a.text(0))) hoechste = std::max(hoechste, *n);
            rang = std::max(rang, a.ganzzahl(1));
        }
        Interview i;
        i.id = neueKennung();
        i.projekt = projekt;
        i.kuerzel = QStringLiteral("I") + QString::number(hoechste + 1);
        i.rang = rang + 1;
        i.datum = datum;
        i.erstellt = jetzt;
        i.fuegeEin(v);
        return i;
    });
}

std::vector<Interview> Bibliothek::interviews(const QString& projekt) {
    return lies([&](Verbindung& v) { return studienlesen::interviews(v, projekt); });
}

void Bibliothek::aendereInterview(const QString& interview, const std::function<void(Interview&)>& aenderung) {
    schreibe([&](Verbindung& v) {
        auto i = studienlesen::interview(v, interview);
        if (!i) return;
        aenderung(*i);
        i->aktualisiere(v);
    });
}

void Bibliothek::loescheInterview(const QString& interview) {
    const auto datei = aufnahme(interview);
    schreibe([&](Verbindung& v) {
        // Summaries name their interview as text (empty for none), not by a
        // reference, so they go by hand.
        v.fuehreAus("DELETE FROM zusammenfassung WHERE interview_id = ?1 AND ?1 <> ''", interview);
        v.fuehreAus("DELETE FROM interview WHERE id = ?", interview);
    });
    // Inside a caller's block the file goes only once the block commits.
    if (datei) nachDemZug([pfad = *datei] { QFile::remove(pfad); });
}

std::optional<QString> Bibliothek::aufnahme(const QString& interview) {
    const auto i = lies([&](Verbindung& v) { return studienlesen::interview(v, interview); });
    if (!i || !i->aufnahme || i->aufnahme->isEmpty()) return std::nullopt;
    const QString pfad = QDir(aufnahmen_).filePath(*i->aufnahme);
    if (!QFileInfo(pfad).isFile()) return std::nullopt;
    return pfad;
}

void Bibliothek::setzeAufnahme(const QString& interview, const QString& datei,
                               const std::optional<std::int64_t>& dauerMs) {
    namespace fs = std::filesystem;
    if (!QDir().mkpath(aufnahmen_)) throw Dateifehler(Dateifehler::fileWriteNoPermission, aufnahmen_);
    const QString endung = QFileInfo(datei).suffix().toLower();
    const QString name = endung.isEmpty() ? interview : interview + QLatin1Char('.') + endung;
    const QString ziel = QDir(aufnahmen_).filePath(name);
    const auto jetzige = aufnahme(interview);
    const QString quelle = QFileInfo(datei).absoluteFilePath();
    const bool selbst = QFileInfo(quelle).canonicalFilePath() == QFileInfo(ziel).canonicalFilePath() &&
                        QFileInfo::exists(ziel);
    if (!selbst) {
        // A file at the target that is not the current recording is someone
        // else's: never overwritten.
        if (QFileInfo::exists(ziel) && (!jetzige || QFileInfo(*jetzige).absoluteFilePath() != QFileInfo(ziel).absoluteFilePath()))
            throw Dateifehler(Dateifehler::fileWriteFileExists, ziel);
        // The copy is made under a work name first, so a failed copy leaves
        // the current recording as it was.
        const QString werdend = QDir(aufnahmen_).filePath(QStringLiteral("entsteht-") + name);
        QFile::remove(werdend);
        std::error_code fehler;
        fs::copy_file(fs::path(quelle.toStdString()), fs::path(werdend.toStdString()),
                      fs::copy_options::overwrite_existing, fehler);
        if (fehler) {
            QFile::remove(werdend);
            throw Dateifehler(Dateifehler::ausErrno(fehler.value(), false), datei);
        }
        fs::rename(fs::path(werdend.toStdString()), fs::path(ziel.toStdString()), fehler);
        if (fehler) {
            QFile::remove(werdend);
            throw Dateifehler(Dateifehler::ausErrno(fehler.value(), true), ziel);
        }
        if (jetzige && QFileInfo(*jetzige).absoluteFilePath() != QFileInfo(ziel).absoluteFilePath())
            QFile::remove(*jetzige);
    }
    aendereInterview(interview, [&](Interview& i) {
        i.aufnahme = name;
        if (dauerMs) i.dauerMs = dauerMs;
    });
}

std::vector<Interviewabsatz> Bibliothek::absaetze(const QString& interview) {
    return lies([&](Verbindung& v) { return studienlesen::absaetze(v, interview); });
}

void Bibliothek::setzeTranskript(const QString& interview, const std::vector<Absatzentwurf>& entwuerfe) {
    schreibe([&](Verbindung& v) {
        v.fuehreAus("DELETE FROM interview_absatz WHERE interview_id = ?", interview);
        std::vector<QString> ids;
        ids.reserve(entwuerfe.size());
        for (std::size_t i = 0; i < entwuerfe.size(); ++i) ids.push_back(neueKennung());
        v.fuegeZeilenEin("INSERT INTO interview_absatz (id, interview_id, rang, sprecher, text, von_ms)", 6,
                         entwuerfe.size(), [&](Anweisung& a, int stelle, std::size_t zeile) {
                             const Absatzentwurf& e = entwuerfe[zeile];
                             a.binde(stelle, ids[zeile]);
                             a.binde(stelle + 1, interview);
                             a.binde(stelle + 2, double(zeile + 1));
                             a.binde(stelle + 3, e.sprecher);
                             a.binde(stelle + 4, e.text);
                             a.binde(stelle + 5, e.vonMs);
                         });
    });
}

std::int64_t Bibliothek::kodierzahl(const QString& interview) {
    return lies([&](Verbindung& v) {
        return v.ganzzahl("SELECT count(*) FROM kodierung WHERE von_id IN (SELECT id FROM interview_absatz WHERE "
                          "interview_id = ?1) OR bis_id IN (SELECT id FROM interview_absatz WHERE interview_id = ?1)",
                          interview)
            .value_or(0);
    });
}

}  // namespace LesewerftKern
