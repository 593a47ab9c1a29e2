// A source's PDF file and its highlights.
//
// Replacing the file: the new bytes go to "<id>-neu-<T>.pdf" first (T the
// new `pdf_seit` in milliseconds); the old file gets a second name
// "<id>-alt-<T>.pdf" (a hard link, so nothing is copied), or, when there was
// none, an empty marker "<id>-alt-<T>.ohne"; then, inside the write
// transaction that updates the rows, the new file is renamed over
// "<id>.pdf". A failed commit renames the old file back. Only after the
// commit does the old file go to the trash. A process killed anywhere on the
// way leaves names from which the next change of that source's PDF can tell
// what happened: a kept "-neu-" file was never renamed, so the old state
// holds; a kept "-alt-" name whose T equals `pdf_seit` belongs to a
// committed change, any other to one that did not commit and is undone.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include "LesewerftKern/Pdf/Textebene.hpp"
#include "LesewerftKern/Quellen/WeitereDateien.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace LesewerftKern {

namespace fs = std::filesystem;

std::function<void(int)> Bibliothek::pdfSchritt;

namespace {

// One change of PDF files at a time in this process: the clean-up of one
// call must not take another's files for leftovers.
std::mutex& pdfWechselSperre() {
    static std::mutex m;
    return m;
}

void meldePdfSchritt(int schritt) {
    if (Bibliothek::pdfSchritt) Bibliothek::pdfSchritt(schritt);
}

void syncOrdner(const QString& ordner) {
    const int fd = ::open(QFile::encodeName(ordner).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Writes the whole file and forces it to disk; a partial file is removed.
void schreibeGanz(const QString& pfad, const QByteArray& daten) {
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Dateifehler(Dateifehler::ausErrno(errno, true), pfad);
    const bool ganz = f.write(daten) == daten.size() && f.flush() && ::fsync(f.handle()) == 0;
    const int fehler = errno;
    f.close();
    if (!ganz) {
        QFile::remove(pfad);
        throw Dateifehler(Dateifehler::ausErrno(fehler, true), pfad);
    }
}

QString zeitmarke(const QDateTime& t) { return QString::number(t.toMSecsSinceEpoch()); }

}  // namespace

std::optional<QString> Bibliothek::pdfDatei(const QString& quelle) const {
    if (!taugtAlsOrdnername(quelle)) return std::nullopt;
    return QDir(anhaenge_).filePath(quelle + QStringLiteral(".pdf"));
}

std::optional<QString> Bibliothek::pdf(const QString& quelle) {
    try {
        const bool hat = lies([&](Verbindung& v) {
            auto a = v.anweisung("SELECT pdf_seit FROM quelle WHERE id = ?");
            a.mit(quelle);
            return a.schritt() && !a.istNull(0);
        });
        if (!hat) return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    const auto datei = pdfDatei(quelle);
    if (!datei || !QFileInfo(*datei).isFile()) return std::nullopt;
    return datei;
}

void Bibliothek::raeumePdfWechselAuf(const QString& quelle) {
    const QDir ordner(anhaenge_);
    if (!ordner.exists()) return;
    const QString ziel = ordner.filePath(quelle + QStringLiteral(".pdf"));
    std::optional<qint64> seit;
    lies([&](Verbindung& v) {
        auto a = v.anweisung("SELECT pdf_seit FROM quelle WHERE id = ?");
        a.mit(quelle);
        if (a.schritt()) {
            if (const auto t = a.optZeit("pdf_seit")) seit = t->toMSecsSinceEpoch();
        }
    });
    const QString kopf = QRegularExpression::escape(quelle);
    const QRegularExpression neuMuster(QStringLiteral("^") + kopf + QStringLiteral("-neu-(-?\\d+)\\.pdf$"));
    const QRegularExpression altMuster(QStringLiteral("^") + kopf + QStringLiteral("-alt-(-?\\d+)\\.(pdf|ohne)$"));
    QSet<QString> ungenannt;  // stamps whose new file was never renamed
    const QStringList namen = ordner.entryList({quelle + QStringLiteral("-*")}, QDir::Files | QDir::Hidden);
    for (const QString& name : namen) {
        const auto m = neuMuster.match(name);
        if (!m.hasMatch()) continue;
        ungenannt.insert(m.captured(1));
        QFile::remove(ordner.filePath(name));
    }
    for (const QString& name : namen) {
        const auto m = altMuster.match(name);
        if (!m.hasMatch()) continue;
        const QString pfad = ordner.filePath(name);
        const bool ohne = m.captured(2) == QLatin1String("ohne");
        const bool festgeschrieben = seit && QString::number(*seit) == m.captured(1);
        if (festgeschrieben || ungenannt.contains(m.captured(1))) {
            // Committed: the old file is put away as it would have been. Not
            // renamed: "<id>.pdf" is still the old file; this name is a
            // second one of it.
            if (ohne || !festgeschrieben)
                QFile::remove(pfad);
            else
                raeumeWeg(pfad);
        } else if (ohne) {
            // Renamed but not committed, and there was no file before.
            QFile::remove(ziel);
            QFile::remove(pfad);
        } else {
            std::error_code e;
            fs::rename(alsPfad(pfad), alsPfad(ziel), e);
        }
    }
    syncOrdner(anhaenge_);
}

void Bibliothek::raeumeAllePdfWechselAuf() {
    const QDir ordner(anhaenge_);
    if (!ordner.exists()) return;
    static const QRegularExpression muster(QStringLiteral("^(.+)-(?:neu|alt)-(-?\\d+)\\.(?:pdf|ohne)$"));
    QSet<QString> quellen;
    for (const QString& name : ordner.entryList({QStringLiteral("*-neu-*"), QStringLiteral("*-alt-*")}, QDir::Files)) {
        const auto m = muster.match(name);
        if (m.hasMatch()) quellen.insert(m.captured(1));
    }
    std::lock_guard<std::mutex> sperre(pdfWechselSperre());
    for (const QString& q : quellen) {
        try {
            raeumePdfWechselAuf(q);
        } catch (const std::exception&) {
            // A library that cannot be read now is reported by what reads it next.
        }
    }
}

void Bibliothek::wechslePdfDatei(const QString& quelle, const QByteArray& daten, const QDateTime& seit,
                                 const std::function<void(Verbindung&)>& zeilen) {
    const auto ziel = pdfDatei(quelle);
    if (!ziel) throw Dateifehler(Dateifehler::fileWriteInvalidFileName, quelle);
    std::error_code e;
    fs::create_directories(alsPfad(anhaenge_), e);
    if (e) throw Dateifehler(Dateifehler::ausErrno(e.value(), true), anhaenge_);

    const QDir ordner(anhaenge_);
    const QString marke = zeitmarke(seit);
    const QString neu = ordner.filePath(quelle + QStringLiteral("-neu-") + marke + QStringLiteral(".pdf"));
    const bool hatteDatei = QFileInfo(*ziel).isFile();
    const QString alt = ordner.filePath(quelle + QStringLiteral("-alt-") + marke +
                                        (hatteDatei ? QStringLiteral(".pdf") : QStringLiteral(".ohne")));

    schreibeGanz(neu, daten);
    meldePdfSchritt(1);
    if (hatteDatei) {
        fs::create_hard_link(alsPfad(*ziel), alsPfad(alt), e);
        if (e) {
            QFile::remove(neu);
            throw Dateifehler(Dateifehler::ausErrno(e.value(), true), alt);
        }
    } else {
        try {
            schreibeGanz(alt, {});
        } catch (...) {
            QFile::remove(neu);
            throw;
        }
    }
    syncOrdner(anhaenge_);
    meldePdfSchritt(2);

    bool umbenannt = false;
    try {
        schreibeEigens([&](Verbindung& v) {
            zeilen(v);
            fs::rename(alsPfad(neu), alsPfad(*ziel), e);
            if (e) throw Dateifehler(Dateifehler::ausErrno(e.value(), true), *ziel);
            umbenannt = true;
            syncOrdner(anhaenge_);
            meldePdfSchritt(3);
        });
    } catch (...) {
        // The rows stayed as they were: so does the file.
        std::error_code egal;
        if (umbenannt) {
            if (hatteDatei)
                fs::rename(alsPfad(alt), alsPfad(*ziel), egal);
            else
                fs::remove(alsPfad(*ziel), egal);
        }
        fs::remove(alsPfad(neu), egal);
        fs::remove(alsPfad(alt), egal);
        syncOrdner(anhaenge_);
        throw;
    }
    meldePdfSchritt(4);
    if (hatteDatei)
        raeumeWeg(alt);
    else
        QFile::remove(alt);
    meldePdfSchritt(5);
}

void Bibliothek::haengePdfAn(const QByteArray& daten, const QString& an, bool ersetzen) {
    if (!daten.left(1024).contains("%PDF")) throw KeinPdf();
    std::lock_guard<std::mutex> sperre(pdfWechselSperre());
    struct Stand {
        bool gefunden = false;
        bool hatPdf = false;
        int platziert = 0;
    };
    const Stand stand = liesEigens([&](Verbindung& v) {
        Stand s;
        auto a = v.anweisung("SELECT pdf_seit FROM quelle WHERE id = ?");
        a.mit(an);
        if (!a.schritt()) return s;
        s.gefunden = true;
        s.hatPdf = !a.istNull(0);
        s.platziert = static_cast<int>(
            v.ganzzahl("SELECT COUNT(*) FROM markierung WHERE quelle_id = ? AND seite IS NOT NULL", an).value_or(0));
        return s;
    });
    if (!stand.gefunden) throw Dateifehler(Dateifehler::fileNoSuchFile, an);
    if (stand.hatPdf && !ersetzen) throw PdfSchonDa(stand.platziert);
    raeumePdfWechselAuf(an);
    // Milliseconds are what the stored time keeps; the file's stamp must be
    // what reading `pdf_seit` back gives.
    QDateTime jetzt = QDateTime::currentDateTimeUtc();
    jetzt = QDateTime::fromMSecsSinceEpoch(jetzt.toMSecsSinceEpoch(), Qt::UTC);
    wechslePdfDatei(an, daten, jetzt, [&](Verbindung& v) {
        v.fuehreAus("UPDATE quelle SET pdf_seit = ?, lesestand_seite = NULL, lesestand_seiten = NULL, "
                    "lesestand_zeit = NULL WHERE id = ?",
                    jetzt, an);
        v.fuehreAus("UPDATE markierung SET seite = NULL, rechtecke = '[]' WHERE quelle_id = ?", an);
    });
}

void Bibliothek::haengePdfAn(const QUrl& datei, const QString& an, bool ersetzen) {
    if (!datei.isLocalFile()) throw KeinPdf();
    const QString pfad = datei.toLocalFile();
    QFile f(pfad);
    if (!QFileInfo(pfad).isFile()) throw Dateifehler(Dateifehler::fileReadNoSuchFile, pfad);
    if (!f.open(QIODevice::ReadOnly)) throw Dateifehler(Dateifehler::ausErrno(errno, false), pfad);
    const QByteArray daten = f.readAll();
    if (f.error() != QFileDevice::NoError) throw Dateifehler(Dateifehler::fileReadUnknown, pfad);
    haengePdfAn(daten, an, ersetzen);
}

void Bibliothek::ersetzePdfDateiMitTextebene(const QString& quelle, const QByteArray& daten, const QDateTime& jetzt) {
    std::lock_guard<std::mutex> sperre(pdfWechselSperre());
    raeumePdfWechselAuf(quelle);
    const QDateTime seit = QDateTime::fromMSecsSinceEpoch(jetzt.toMSecsSinceEpoch(), Qt::UTC);
    wechslePdfDatei(quelle, daten, seit, [&](Verbindung& v) {
        v.fuehreAus("UPDATE quelle SET pdf_seit = ? WHERE id = ? AND pdf_seit IS NOT NULL", seit, quelle);
        // A PDF removed meanwhile is not brought back by its text layer.
        if (v.geaenderteZeilen() != 1) throw Dateifehler(Dateifehler::fileNoSuchFile, quelle);
    });
}

void Bibliothek::legeTextebeneAn(const QString& quelle, const std::function<void(int, int)>& fortschritt,
                                 const std::atomic<bool>* abbruch) {
    const auto datei = pdf(quelle);
    std::unique_ptr<Pdfdokument> dokument = datei ? Pdfdokument::ausDatei(*datei) : nullptr;
    if (!dokument) throw Lesefehler(QStringLiteral("Die Quelle hat kein lesbares PDF."));
    const QByteArray neu = mitTextebene(*dokument, 60, fortschritt, abbruch);
    ersetzePdfDateiMitTextebene(quelle, neu, QDateTime::currentDateTimeUtc());
}

void Bibliothek::entfernePdf(const QString& quelle) {
    std::lock_guard<std::mutex> sperre(pdfWechselSperre());
    schreibe([&](Verbindung& v) {
        v.fuehreAus("UPDATE quelle SET pdf_seit = NULL, lesestand_seite = NULL, lesestand_seiten = NULL, "
                    "lesestand_zeit = NULL WHERE id = ?",
                    quelle);
        v.fuehreAus("UPDATE markierung SET seite = NULL, rechtecke = '[]' WHERE quelle_id = ?", quelle);
    });
    nachDemZug([this, quelle] {
        if (const auto datei = pdfDatei(quelle)) raeumeWeg(*datei);
    });
}

// ---- highlights

void Bibliothek::merke(const Markierung& markierung) {
    schreibe([&](Verbindung& v) { markierung.speichere(v); });
}

void Bibliothek::loescheMarkierung(const QString& markierung) {
    schreibe([&](Verbindung& v) { v.fuehreAus("DELETE FROM markierung WHERE id = ?", markierung); });
}

void Bibliothek::faerbe(const QString& markierung, Schlagwortfarbe farbe) {
    schreibe([&](Verbindung& v) {
        v.fuehreAus("UPDATE markierung SET farbe = ? WHERE id = ?", Schlagwortfarben::rawValue(farbe), markierung);
    });
}

QHash<QString, std::vector<Markierung>> Bibliothek::markierungen(const QStringList& quellen) {
    QHash<QString, std::vector<Markierung>> nach;
    if (quellen.isEmpty()) return nach;
    lies([&](Verbindung& v) {
        auto a = v.anweisung("SELECT * FROM markierung WHERE quelle_id IN (SELECT value FROM json_each(?))");
        a.mit(jsonListe(quellen));
        while (a.schritt()) {
            Markierung m = Markierung::ausZeile(a);
            nach[m.quelleId].push_back(std::move(m));
        }
    });
    for (auto& liste : nach) std::stable_sort(liste.begin(), liste.end(), lesereihenfolge);
    return nach;
}

std::vector<Markierung> Bibliothek::markierungen(const QString& quelle) {
    return markierungen(QStringList{quelle}).value(quelle);
}

}  // namespace LesewerftKern
