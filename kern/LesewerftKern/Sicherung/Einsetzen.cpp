#include "LesewerftKern/Sicherung/Einsetzen.hpp"

#include "LesewerftKern/Grund/Fehler.hpp"
#include "LesewerftKern/Speicher/Speicherform.hpp"
#include "LesewerftKern/Sicherung/Kopie.hpp"
#include "LesewerftKern/Sicherung/Tageskopien.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <optional>
#include <utility>

namespace LesewerftKern::Sicherung {

namespace {

const QString kLager = QStringLiteral("entsteht-");
const QString kFertig = QStringLiteral("fertig");

struct Teil {
    QString von;
    QString name;
    bool datenbank;
};

bool da(const QString& pfad) {
    const QFileInfo info(pfad);
    return info.exists() || info.isSymLink();
}

QString ordnerVon(const QString& datenbank) { return QFileInfo(datenbank).absolutePath(); }

std::optional<QString> liesText(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    return QString::fromUtf8(f.readAll());
}

QString jetztStempel() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss")); }

// The stamp of a new staging run, unique against one listing of the folder.
QString eindeutigerStempel(const QString& ordner) {
    const QString grund = jetztStempel();
    const QStringList namen = QDir(ordner).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                                     QDir::System);
    auto belegt = [&](const QString& s) {
        for (const QString& n : namen)
            if (n == kLager + s || n.contains(QStringLiteral("-beiseite-") + s)) return true;
        return false;
    };
    QString stempel = grund;
    for (int n = 2; belegt(stempel); ++n) stempel = grund + QLatin1Char('-') + QString::number(n);
    return stempel;
}

void verwirf(const QString& lager, const Dateischritte& schritte, bool eingesetzt) {
    const QString fertig = QDir(lager).filePath(kFertig);
    if (da(fertig)) schritte.entferne(fertig, QStringLiteral("fertig-weg"));
    try {
        schritte.entferne(lager, QStringLiteral("aufraeum"));
    } catch (...) {
        if (!eingesetzt) throw;
    }
}

QString lege(const std::vector<Teil>& teile, const QString& herkunft, const QString& datenbank,
             const Dateischritte& schritte) {
    const QString ordner = ordnerVon(datenbank);
    const QString lager = QDir(ordner).filePath(kLager + eindeutigerStempel(ordner));
    schritte.melde(QStringLiteral("lager"), lager);
    if (!QDir(ordner).exists()) throw Dateifehler(Dateifehler::fileNoSuchFile, ordner);
    if (!QDir().mkdir(lager)) throw Dateifehler(Dateifehler::fileWriteUnknown, lager);
    try {
        for (const Teil& teil : teile) {
            const QString ziel = QDir(lager).filePath(teil.name);
            schritte.melde(QStringLiteral("kopie"), ziel);
            if (teil.datenbank)
                schreibeKopie(teil.von, ziel, QDir(lager).filePath(QStringLiteral("roh")), true);
            else
                kopiereGanz(teil.von, ziel);
        }
        aufDiePlatte(lager, true);
        const QString fertig = QDir(lager).filePath(kFertig);
        schritte.melde(QStringLiteral("fertig"), fertig);
        // Written under another name and renamed, so that "fertig" never
        // stands without its whole origin text.
        QSaveFile f(fertig);
        f.setDirectWriteFallback(false);
        if (!f.open(QIODevice::WriteOnly)) throw Dateifehler(Dateifehler::fileWriteUnknown, fertig);
        const QByteArray text = herkunft.toUtf8();
        if (f.write(text) != text.size() || !f.commit()) throw Dateifehler(Dateifehler::fileWriteUnknown, fertig);
        aufDiePlatte(fertig, false);
        aufDiePlatte(lager, false);
    } catch (...) {
        try {
            verwirf(lager, schritte, false);
        } catch (...) {
        }
        throw;
    }
    return lager;
}

void tausche(const QString& lager, const QString& datenbank, const Dateischritte& schritte, bool fortsetzung) {
    const QString stempel = QFileInfo(lager).fileName().mid(kLager.size());
    const QDir ordner(ordnerVon(datenbank));
    const QString dbname = QFileInfo(datenbank).fileName();
    QStringList namen;
    for (const QString& name : QStringList{dbname} + ordnerteile())
        if (da(QDir(lager).filePath(name))) namen << name;

    std::vector<std::pair<QString, QString>> zuege;  // (before, after), in the order made
    try {
        for (const QString& name : namen) {
            QStringList jetzige{ordner.filePath(name)};
            if (name == dbname)
                jetzige << ordner.filePath(name + QStringLiteral("-wal")) << ordner.filePath(name + QStringLiteral("-shm"));
            for (const QString& jetzt : jetzige) {
                if (!da(jetzt)) continue;
                const QString weg = beiseite(jetzt, stempel);
                schritte.bewege(jetzt, weg, QStringLiteral("beiseite"));
                zuege.emplace_back(jetzt, weg);
            }
        }
        aufDiePlatte(ordner.path(), false);
        for (const QString& name : namen) {
            const QString ziel = ordner.filePath(name);
            schritte.melde(QStringLiteral("hinein"), ziel);
            bewegeSchlicht(QDir(lager).filePath(name), ziel);
            zuege.emplace_back(QDir(lager).filePath(name), ziel);
        }
        aufDiePlatte(ordner.path(), false);
    } catch (...) {
        if (fortsetzung) throw;
        bool alle = true;
        for (auto it = zuege.rbegin(); it != zuege.rend(); ++it) {
            try {
                aufDiePlatte(ordner.path(), false);
                schritte.melde(QStringLiteral("zurueck"), it->first);
                bewegeSchlicht(it->second, it->first);
            } catch (...) {
                alle = false;
                break;
            }
        }
        if (alle) {
            try {
                aufDiePlatte(ordner.path(), false);
                verwirf(lager, schritte, false);
            } catch (...) {
            }
        }
        throw;
    }
}

QString neuerPruefordner() {
    return QDir(QDir::tempPath()).filePath(QStringLiteral("Lesewerft-pruefung-") + neueKennung());
}

}  // namespace

QString markierung(const QString& datenbank) { return datenbank + QStringLiteral(".zurueckholen"); }

QString beiseite(const QString& pfad, const QString& stempel) {
    const QFileInfo info(pfad);
    const QString name = info.fileName();
    const qsizetype punkt = name.indexOf(QLatin1Char('.'));
    const QString neu = punkt < 0 ? name + QStringLiteral("-beiseite-") + stempel
                                  : name.left(punkt) + QStringLiteral("-beiseite-") + stempel + name.mid(punkt);
    return QDir(info.absolutePath()).filePath(neu);
}

QStringList lagerliste(const QString& ordner) {
    QStringList liste;
    const QDir dir(ordner);
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name))
        if (name.startsWith(kLager)) liste << dir.filePath(name);
    std::sort(liste.begin(), liste.end());
    return liste;
}

bool angefangenesEinsetzen(const QString& datenbank) {
    for (const QString& lager : lagerliste(ordnerVon(datenbank)))
        if (QFileInfo::exists(QDir(lager).filePath(kFertig))) return true;
    return false;
}

void merkeVor(const QString& ordner, const QString& datenbank) {
    const QString gewaehlt = QFileInfo(ordner).canonicalFilePath();
    const QString bibliothek = QFileInfo(ordnerVon(datenbank)).canonicalFilePath();
    if (!gewaehlt.isEmpty() && gewaehlt == bibliothek) throw SicherungIstBibliothek();
    schreibeKopie(QDir(ordner).filePath(QStringLiteral("bibliothek.sqlite")), std::nullopt, neuerPruefordner(), false);
    QSaveFile marke(markierung(datenbank));
    if (!marke.open(QIODevice::WriteOnly)) throw Dateifehler(Dateifehler::fileWriteUnknown, marke.fileName());
    marke.write(QFileInfo(ordner).absoluteFilePath().toUtf8());
    if (!marke.commit()) throw Dateifehler(Dateifehler::fileWriteUnknown, marke.fileName());
}

bool setzeVorgemerktesEin(const QString& datenbank, const Dateischritte& schritte) {
    const QString ordner = ordnerVon(datenbank);
    const QString marke = markierung(datenbank);
    bool eingesetzt = false;
    const QStringList lager = lagerliste(ordner);
    for (const QString& l : lager) {
        if (QFileInfo::exists(QDir(l).filePath(kFertig))) continue;
        try {
            schritte.entferne(l, QStringLiteral("aufraeum"));
        } catch (...) {
        }
    }
    for (const QString& l : lager) {
        const QString fertig = QDir(l).filePath(kFertig);
        if (!QFileInfo::exists(fertig)) continue;
        const QString herkunft = liesText(fertig).value_or(QString());
        tausche(l, datenbank, schritte, true);
        if (!herkunft.isEmpty() && liesText(marke) == herkunft) schritte.entferne(marke, QStringLiteral("marke"));
        verwirf(l, schritte, true);
        eingesetzt = true;
    }

    const std::optional<QString> text = liesText(marke);
    if (!text) return eingesetzt;
    const QDir sicherung(*text);
    std::vector<Teil> teile{{sicherung.filePath(QStringLiteral("bibliothek.sqlite")), QFileInfo(datenbank).fileName(), true}};
    for (const QString& name : ordnerteile())
        if (da(sicherung.filePath(name))) teile.push_back({sicherung.filePath(name), name, false});

    auto ohneMarke = [&] {
        if (!da(marke)) return;
        try {
            schritte.entferne(marke, QStringLiteral("marke"));
        } catch (...) {
        }
    };
    QString neu;
    try {
        neu = lege(teile, *text, datenbank, schritte);
        tausche(neu, datenbank, schritte, false);
    } catch (...) {
        ohneMarke();
        throw;
    }
    if (da(marke)) schritte.entferne(marke, QStringLiteral("marke"));
    verwirf(neu, schritte, true);
    return true;
}

void setzeEin(const QString& tageskopie, const QString& datenbank, const Dateischritte& schritte) {
    if (angefangenesEinsetzen(datenbank)) throw EinsetzenAngefangen();
    const QString lager = lege({{tageskopie, QFileInfo(datenbank).fileName(), true}}, QString(), datenbank, schritte);
    tausche(lager, datenbank, schritte, false);
    try {
        verwirf(lager, schritte, false);
    } catch (...) {
    }
}

std::vector<Beiseitegelegte> beiseitegelegte(const QString& datenbank) {
    const QString name = QFileInfo(datenbank).fileName();
    const qsizetype punkt = name.indexOf(QLatin1Char('.'));
    const QString vorn = (punkt < 0 ? name : name.left(punkt)) + QStringLiteral("-beiseite-");
    const QString hinten = punkt < 0 ? QString() : name.mid(punkt);
    QStringList namen;
    const QDir dir(ordnerVon(datenbank));
    for (const QString& n : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        if (n.startsWith(vorn) && n.endsWith(hinten) && n.size() >= vorn.size() + hinten.size()) namen << n;
    std::sort(namen.begin(), namen.end(), std::greater<QString>());
    std::vector<Beiseitegelegte> liste;
    for (const QString& n : namen) {
        QDateTime zeit = QDateTime::fromString(n.mid(vorn.size(), 17), QStringLiteral("yyyy-MM-dd-HHmmss"));
        if (!zeit.isValid()) zeit = QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
        liste.push_back({dir.filePath(n), zeit});
    }
    return liste;
}

bool oeffnetSich(const QString& datei) {
    try {
        schreibeKopie(datei, std::nullopt, neuerPruefordner(), false);
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace LesewerftKern::Sicherung
