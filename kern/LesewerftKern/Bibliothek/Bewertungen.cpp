#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include "LesewerftKern/Grund/Deutsch.hpp"
#include "LesewerftKern/Grund/Kernbytes.hpp"
#include "LesewerftKern/Speicher/Speicherform.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>

namespace LesewerftKern {

namespace {

constexpr const char* BOGENENDUNG = ".bogen.json";
// A form file is at most 1 MiB; one byte more is enough for the kernel to
// refuse a larger one without the rest being read.
constexpr qint64 BOGEN_HOECHSTENS = 1048576 + 1;

QString bogentext(const std::string& s) { return QString::fromStdString(s); }

QString idListe(const QStringList& ids) {
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(ids)).toJson(QJsonDocument::Compact));
}

bool mitgeliefert(const std::string& kennung) {
    for (const Rechenkern::Bogen& b : Rechenkern::mitgelieferteBoegen())
        if (b.kennung == kennung) return true;
    return false;
}

// The one reader of appraisal rows: the answers of every row of the
// condition in one query, then the rows; each distinct form text is read once.
template <class... A>
std::vector<Bewertung> bewertungenLesen(Verbindung& v, const std::string& bedingung, const A&... werte) {
    // The texts go to the kernel's records as the UTF-8 the database holds.
    QHash<QByteArray, std::vector<Rechenkern::Antwort>> antworten;
    {
        auto a = v.anweisung("SELECT * FROM bewertung_antwort WHERE bewertung_id IN (SELECT id FROM bewertung WHERE " +
                             bedingung + ") ORDER BY rowid");
        a.mit(werte...);
        const int id = a.spalte("bewertung_id"), nummer = a.spalte("nummer"), urteil = a.spalte("urteil"),
                  grund = a.spalte("begruendung");
        while (a.schritt()) {
            std::optional<std::string> u;
            if (!a.istNull(urteil)) u = a.bytes(urteil).toStdString();
            antworten[a.bytes(id)].push_back(
                Rechenkern::Antwort{a.bytes(nummer).toStdString(), std::move(u), a.bytes(grund).toStdString()});
        }
    }
    // Each distinct form text read once, with its light copy for the tally.
    std::map<QString, std::optional<std::pair<Rechenkern::Bogen, Rechenkern::Bogen>>> gelesen;
    std::vector<Bewertung> liste;
    auto a = v.anweisung("SELECT * FROM bewertung WHERE " + bedingung +
                         " ORDER BY gewaehlt DESC, geloescht DESC, geaendert DESC");
    a.mit(werte...);
    while (a.schritt()) {
        const QString json = a.textFeld("bogen_json");
        auto [stelle, neu] = gelesen.try_emplace(json);
        if (neu) {
            try {
                Rechenkern::Bogen bogen = Rechenkern::liesBogen(json.toStdString());
                Rechenkern::Bogen leicht = Bewertung::zumRechnen(bogen);
                stelle->second.emplace(std::move(bogen), std::move(leicht));
            } catch (const Rechenkern::ZitierFehler&) {
                // A copy the kernel refuses hides its appraisal; choosing the
                // form again repairs it.
            }
        }
        if (!stelle->second) continue;
        Bewertung b;
        b.id = a.textFeld("id");
        b.quelle = a.textFeld("quelle_id");
        b.bogen = stelle->second->first;
        b.gewaehlt = a.flagFeld("gewaehlt");
        b.geaendert = a.zeitFeld("geaendert");
        b.geloescht = a.optZeit("geloescht");
        Rechenkern::Bewertungsinhalt inhalt;
        if (auto it = antworten.find(b.id.toUtf8()); it != antworten.end()) inhalt.antworten = std::move(*it);
        if (const auto urteil = a.optText("gesamturteil")) inhalt.gesamturteil = urteil->toStdString();
        inhalt.gesamtBegruendung = a.textFeld("gesamt_begruendung").toStdString();
        b.setzeInhalt(std::move(inhalt), stelle->second->second);
        liste.push_back(std::move(b));
    }
    return liste;
}

}  // namespace

// ---- forms

std::vector<Rechenkern::Bogen> Bibliothek::boegen() {
    std::vector<Rechenkern::Bogen> liste = Rechenkern::mitgelieferteBoegen();
    for (Rechenkern::Bogen& b : eigeneBoegen()) liste.push_back(std::move(b));
    return liste;
}

std::vector<Rechenkern::Bogen> Bibliothek::eigeneBoegen() {
    std::vector<Rechenkern::Bogen> liste;
    const std::filesystem::path ordner = boegenablage_.toStdString();
    std::error_code fehler;
    if (!std::filesystem::is_directory(ordner, fehler)) return liste;
    std::filesystem::directory_iterator eintraege(ordner, fehler);
    if (fehler) throw Dateifehler(Dateifehler::fileReadNoPermission, boegenablage_);
    for (const auto& eintrag : eintraege) {
        const QString name = QString::fromStdString(eintrag.path().filename().string());
        if (!name.endsWith(QLatin1String(BOGENENDUNG))) continue;
        QFile f(QDir(boegenablage_).filePath(name));
        if (!f.open(QIODevice::ReadOnly)) continue;
        try {
            Rechenkern::Bogen b = Rechenkern::liesBogenDatei(alsBytes(f.read(BOGEN_HOECHSTENS)));
            if (name != bogentext(b.kennung) + QLatin1String(BOGENENDUNG) || mitgeliefert(b.kennung)) continue;
            liste.push_back(std::move(b));
        } catch (const Rechenkern::ZitierFehler&) {
        }
    }
    std::stable_sort(liste.begin(), liste.end(), [](const Rechenkern::Bogen& a, const Rechenkern::Bogen& b) {
        return dateinameVor(bogentext(a.name), bogentext(b.name));
    });
    return liste;
}

Rechenkern::Bogen Bibliothek::ladeBogen(const QUrl& datei) {
    if (!datei.isLocalFile()) throw Dateifehler(Dateifehler::fileReadUnsupportedScheme, datei.toString());
    QFile f(datei.toLocalFile());
    if (!f.open(QIODevice::ReadOnly))
        throw Dateifehler(f.exists() ? Dateifehler::fileReadNoPermission : Dateifehler::fileReadNoSuchFile,
                          datei.toLocalFile());
    const QByteArray daten = f.read(BOGEN_HOECHSTENS);
    if (f.error() != QFileDevice::NoError) throw Dateifehler(Dateifehler::fileReadUnknown, datei.toLocalFile());
    Rechenkern::Bogen bogen = Rechenkern::liesBogenDatei(alsBytes(daten));
    if (mitgeliefert(bogen.kennung)) throw KennungMitgeliefert(bogentext(bogen.kennung));
    if (!QDir().mkpath(boegenablage_)) throw Dateifehler(Dateifehler::fileWriteUnknown, boegenablage_);
    // Written aside and renamed into place: a crash leaves the old file or the new one.
    QSaveFile ziel(QDir(boegenablage_).filePath(bogentext(bogen.kennung) + QLatin1String(BOGENENDUNG)));
    if (!ziel.open(QIODevice::WriteOnly)) throw Dateifehler(Dateifehler::fileWriteNoPermission, ziel.fileName());
    const QByteArray text = QByteArray::fromStdString(bogen.json);
    if (ziel.write(text) != text.size() || !ziel.commit())
        throw Dateifehler(Dateifehler::fileWriteUnknown, ziel.fileName());
    return bogen;
}

std::optional<QString> Bibliothek::geladeneFassung(const QString& kennung) {
    for (const Rechenkern::Bogen& b : eigeneBoegen())
        if (bogentext(b.kennung) == kennung) return bogentext(b.fassung);
    return std::nullopt;
}

void Bibliothek::entferneBogen(const QString& kennung) {
    if (kennung.contains(QLatin1Char('/'))) throw Dateifehler(Dateifehler::fileNoSuchFile, kennung);
    const QString pfad = QDir(boegenablage_).filePath(kennung + QLatin1String(BOGENENDUNG));
    QFile f(pfad);
    if (!f.exists()) throw Dateifehler(Dateifehler::fileNoSuchFile, pfad);
    if (!f.remove()) throw Dateifehler(Dateifehler::fileWriteNoPermission, pfad);
}

// ---- appraisals

Bewertung Bibliothek::waehle(const Rechenkern::Bogen& bogen, const QString& fuer, const QDateTime& jetzt) {
    std::string design = bogen.design;
    for (const Rechenkern::Studienart& art : Rechenkern::studienarten())
        if (art.kennung == bogen.design) {
            design = art.kurz;
            break;
        }
    const QString id = schreibe([&](Verbindung& v) {
        std::optional<QString> vorhanden;
        std::optional<QString> kopie;
        {
            auto a = v.anweisung(
                "SELECT id, bogen_json FROM bewertung WHERE quelle_id = ? AND bogen_kennung = ? AND geloescht IS NULL");
            a.mit(fuer, bogen.kennung);
            if (a.schritt()) {
                vorhanden = a.textFeld("id");
                kopie = a.textFeld("bogen_json");
            }
        }
        const QString id = vorhanden.value_or(neueKennung());
        v.fuehreAus("UPDATE bewertung SET gewaehlt = 0 WHERE quelle_id = ? AND id != ?", fuer, id);
        v.fuehreAus("INSERT INTO bewertung (id, quelle_id, bogen_kennung, bogen_fassung, bogen_json, gewaehlt, geaendert) "
                    "VALUES (?, ?, ?, ?, ?, 1, ?)\n"
                    "ON CONFLICT (id) DO UPDATE SET gewaehlt = 1, geaendert = excluded.geaendert",
                    id, fuer, bogen.kennung, bogen.fassung, bogen.json, jetzt);
        if (kopie) {
            bool lesbar = true;
            try {
                Rechenkern::liesBogen(kopie->toStdString());
            } catch (const Rechenkern::ZitierFehler&) {
                lesbar = false;
            }
            if (!lesbar)
                v.fuehreAus("UPDATE bewertung SET bogen_json = ?, bogen_fassung = ? WHERE id = ?", bogen.json,
                            bogen.fassung, id);
        }
        v.fuehreAus("UPDATE quelle SET studie_design = ? WHERE id = ? AND studie_design = ''", design, fuer);
        return id;
    });
    std::vector<Bewertung> zurueck = lies([&](Verbindung& v) { return bewertungenLesen(v, "id = ?", id); });
    if (zurueck.empty())
        throw Rechenkern::ZitierFehler{Rechenkern::ZitierFehler::UngueltigerBogen{"Das ist keine Bogen-Datei."}};
    return zurueck.front();
}

QHash<QString, Bewertung> Bibliothek::gewaehlteBewertungen(const QStringList& quellen) {
    QHash<QString, Bewertung> karte;
    if (quellen.isEmpty()) return karte;
    std::vector<Bewertung> liste = lies([&](Verbindung& v) {
        return bewertungenLesen(v, "gewaehlt = 1 AND geloescht IS NULL AND quelle_id IN (SELECT value FROM json_each(?))",
                                idListe(quellen));
    });
    // Should a source have two chosen rows, the first in reader order, the
    // most recently changed, wins.
    karte.reserve(static_cast<qsizetype>(liste.size()));
    for (Bewertung& b : liste)
        if (!karte.contains(b.quelle)) karte.emplace(b.quelle, std::move(b));
    return karte;
}

std::vector<Bewertung> Bibliothek::alleBewertungen(const QString& quelle) {
    return lies([&](Verbindung& v) { return bewertungenLesen(v, "quelle_id = ? AND geloescht IS NULL", quelle); });
}

void Bibliothek::beantworte(const Rechenkern::Antwort& antwort, const QString& in, const QDateTime& jetzt) {
    schreibe([&](Verbindung& v) {
        v.fuehreAus("UPDATE bewertung SET geaendert = ? WHERE id = ? AND geloescht IS NULL", jetzt, in);
        if (v.geaenderteZeilen() == 0) return;
        v.fuehreAus("INSERT INTO bewertung_antwort (bewertung_id, nummer, urteil, begruendung) VALUES (?, ?, ?, ?)\n"
                    "ON CONFLICT (bewertung_id, nummer) DO UPDATE SET urteil = excluded.urteil, "
                    "begruendung = excluded.begruendung",
                    in, antwort.nummer, antwort.urteil, antwort.begruendung);
    });
}

void Bibliothek::urteile(const std::optional<QString>& urteil, const QString& begruendung, const QString& in,
                         const QDateTime& jetzt) {
    schreibe([&](Verbindung& v) {
        v.fuehreAus("UPDATE bewertung SET gesamturteil = ?, gesamt_begruendung = ?, geaendert = ? "
                    "WHERE id = ? AND geloescht IS NULL",
                    urteil, begruendung, jetzt, in);
    });
}

std::optional<Bewertung> Bibliothek::loescheBewertung(const QString& quelle, const QDateTime& jetzt) {
    return schreibe([&](Verbindung& v) -> std::optional<Bewertung> {
        std::vector<Bewertung> gewaehlt = bewertungenLesen(v, "quelle_id = ? AND gewaehlt = 1", quelle);
        v.fuehreAus("UPDATE bewertung SET geloescht = ?, gewaehlt = 0 WHERE quelle_id = ? AND gewaehlt = 1", jetzt,
                    quelle);
        if (gewaehlt.empty()) return std::nullopt;
        return gewaehlt.front();
    });
}

QHash<QString, std::vector<Bewertung>> Bibliothek::geloeschteBewertungen(const QStringList& quellen) {
    QHash<QString, std::vector<Bewertung>> gruppen;
    if (quellen.isEmpty()) return gruppen;
    const std::vector<Bewertung> liste = lies([&](Verbindung& v) {
        return bewertungenLesen(v, "geloescht IS NOT NULL AND quelle_id IN (SELECT value FROM json_each(?))",
                                idListe(quellen));
    });
    for (const Bewertung& b : liste) gruppen[b.quelle].push_back(b);
    return gruppen;
}

std::vector<Bewertung> Bibliothek::geloeschteBewertungen(const QString& quelle) {
    return geloeschteBewertungen(QStringList{quelle}).value(quelle);
}

void Bibliothek::stelleWiederHer(const Bewertung& bewertung, const QDateTime& jetzt) {
    schreibe([&](Verbindung& v) {
        QString quelle, kennung;
        {
            auto a = v.anweisung("SELECT quelle_id, bogen_kennung FROM bewertung WHERE id = ?");
            a.mit(bewertung.id);
            if (!a.schritt()) return;
            quelle = a.textFeld("quelle_id");
            kennung = a.textFeld("bogen_kennung");
        }
        // Blank means empty after trimming spaces, tabs, line feeds and
        // carriage returns at both ends.
        v.fuehreAus("UPDATE bewertung AS b SET geloescht = ?, gewaehlt = 0 WHERE "
                    "quelle_id = ? AND bogen_kennung = ? AND geloescht IS NULL AND id != ?\n"
                    "AND (gesamturteil IS NOT NULL OR trim(gesamt_begruendung, ' ' || char(9) || char(10) || char(13)) "
                    "!= ''\n"
                    "OR EXISTS (SELECT 1 FROM bewertung_antwort WHERE bewertung_id = b.id AND (urteil IS NOT NULL OR "
                    "trim(begruendung, ' ' || char(9) || char(10) || char(13)) != '')))",
                    jetzt, quelle, kennung, bewertung.id);
        v.fuehreAus("DELETE FROM bewertung WHERE quelle_id = ? AND bogen_kennung = ? AND geloescht IS NULL AND id != ?",
                    quelle, kennung, bewertung.id);
        v.fuehreAus("UPDATE bewertung SET gewaehlt = 0 WHERE quelle_id = ? AND id != ?", quelle, bewertung.id);
        v.fuehreAus("UPDATE bewertung SET geloescht = NULL, gewaehlt = 1 WHERE id = ?", bewertung.id);
    });
}

void Bibliothek::raeumeGeloeschteBewertungen(int tage, const QDateTime& jetzt) {
    const QDateTime grenze = jetzt.toLocalTime().addDays(-tage);
    if (!grenze.isValid()) return;
    schreibe([&](Verbindung& v) { v.fuehreAus("DELETE FROM bewertung WHERE geloescht <= ?", grenze); });
}

}  // namespace LesewerftKern
