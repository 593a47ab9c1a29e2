// Merging two sources that describe one work, and taking the merge back.
//
// The PDF of the set-aside source may take the kept source's file name. The
// move is owed by the database, not done inside its transaction: the merge
// (or its undo) tests the target name, writes the move into `dateiwanderung`
// in the same transaction as its rows, and moves the file only after the
// commit, dropping the row then. A process killed between commit and move
// leaves the row, and opening the library finishes the move, so the file
// always ends under the name the rows give it.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include "LesewerftKern/Bewertung/Steckbrief.hpp"
#include "LesewerftKern/Quellen/WeitereDateien.hpp"
#include "LesewerftKern/Quellen/Werkabgleich.hpp"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace LesewerftKern {

std::function<void(int)> Bibliothek::wanderSchritt;

namespace {

namespace fs = std::filesystem;

struct ZfTabelle {
    const char* tabelle;
    const char* spalte;
};

// The rows a merge touches, in this order.
const std::vector<ZfTabelle>& zfBeruehrt() {
    static const std::vector<ZfTabelle> liste = {
        {"quelle", "id"},           {"markierung", "quelle_id"}, {"schlagwort", "quelle_id"},
        {"zuordnung", "quelle_id"}, {"bewertung", "quelle_id"},  {"pruefstueck", "quelle_id"},
        {"zusammenfuehrung", "weggelegt_id"}, {"extraktionswert", "quelle_id"}};
    return liste;
}

// What must stay as it was for the undo: the kept source's own rows, and the
// set-aside source's row.
const std::vector<ZfTabelle>& zfPruefBehalten() {
    static const std::vector<ZfTabelle> liste = {{"quelle", "id"},           {"markierung", "quelle_id"},
                                                 {"schlagwort", "quelle_id"}, {"zuordnung", "quelle_id"},
                                                 {"bewertung", "quelle_id"},  {"extraktionswert", "quelle_id"}};
    return liste;
}

const std::vector<ZfTabelle>& zfWiederher() {
    static const std::vector<ZfTabelle> liste = {{"markierung", "quelle_id"},
                                                 {"schlagwort", "quelle_id"},
                                                 {"zuordnung", "quelle_id"},
                                                 {"zusammenfuehrung", "weggelegt_id"},
                                                 {"extraktionswert", "quelle_id"}};
    return liste;
}

// Turning pages in the kept PDF does not block the undo.
const QStringList& zfLesestandSpalten() {
    static const QStringList spalten = {QStringLiteral("lesestand_seite"), QStringLiteral("lesestand_seiten"),
                                        QStringLiteral("lesestand_zeit")};
    return spalten;
}

QString zfUtf8(const std::string& s) { return QString::fromStdString(s); }

QStringList zfSpaltenVon(Verbindung& v, const char* tabelle) {
    QStringList spalten;
    auto a = v.anweisung("SELECT name FROM pragma_table_info(?) ORDER BY cid");
    a.mit(tabelle);
    while (a.schritt()) spalten << a.text(0);
    return spalten;
}

Sqlwert zfWertAus(const Anweisung& a, int typSpalte) {
    const QString typ = a.text(typSpalte);
    const int wert = typSpalte + 1;
    if (typ == QLatin1String("integer")) return a.ganzzahl(wert);
    if (typ == QLatin1String("real")) return a.zahl(wert);
    if (typ == QLatin1String("text")) return a.text(wert);
    if (typ == QLatin1String("blob")) return a.bytes(wert);
    return std::monostate{};
}

void zfBinde(Anweisung& a, int stelle, const Sqlwert& w) {
    std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                a.binde(stelle, nullptr);
            else
                a.binde(stelle, x);
        },
        w);
}

// The snapshot: for each (table, column), the rows whose column names one of
// the ids, every column with its stored value.
Zeilenbestand zfZeilen(Verbindung& v, const std::vector<ZfTabelle>& tabellen, const QStringList& ids) {
    Zeilenbestand bestand;
    for (const ZfTabelle& t : tabellen) {
        const QStringList spalten = zfSpaltenVon(v, t.tabelle);
        QStringList auswahl;
        for (const QString& s : spalten) auswahl << QStringLiteral("typeof(\"%1\"), \"%1\"").arg(s);
        QStringList fragen;
        for (int i = 0; i < ids.size(); ++i) fragen << QStringLiteral("?");
        const QByteArray sql = (QStringLiteral("SELECT ") + auswahl.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                                QString::fromLatin1(t.tabelle) + QStringLiteral(" WHERE ") + QString::fromLatin1(t.spalte) +
                                QStringLiteral(" IN (") + fragen.join(QLatin1Char(',')) + QStringLiteral(")"))
                                   .toUtf8();
        auto a = v.anweisung(std::string_view(sql.constData(), static_cast<std::size_t>(sql.size())));
        for (int i = 0; i < ids.size(); ++i) a.binde(i + 1, ids[i]);
        std::set<Zeilenabbild>& zeilen = bestand[QString::fromLatin1(t.tabelle)];
        while (a.schritt()) {
            Zeilenabbild zeile;
            for (int i = 0; i < spalten.size(); ++i) zeile[spalten[i]] = zfWertAus(a, 2 * i);
            zeilen.insert(std::move(zeile));
        }
    }
    return bestand;
}

Zeilenbestand zfPruefstand(Verbindung& v, const QString& behalten, const QString& weggelegt) {
    Zeilenbestand stand = zfZeilen(v, zfPruefBehalten(), {behalten});
    std::set<Zeilenabbild> ohneLesestand;
    for (Zeilenabbild zeile : stand[QStringLiteral("quelle")]) {
        for (const QString& s : zfLesestandSpalten()) zeile.erase(s);
        ohneLesestand.insert(std::move(zeile));
    }
    stand[QStringLiteral("quelle")] = std::move(ohneLesestand);
    stand[QStringLiteral("weggelegt")] = zfZeilen(v, {{"quelle", "id"}}, {weggelegt})[QStringLiteral("quelle")];
    return stand;
}

// One row given as a column map; `oder` is "" or "OR REPLACE".
void zfFuegeEin(Verbindung& v, const QString& tabelle, const Zeilenabbild& zeile, const QString& oder) {
    QStringList spalten, fragen;
    for (const auto& [name, wert] : zeile) {
        spalten << QStringLiteral("\"%1\"").arg(name);
        fragen << QStringLiteral("?");
    }
    const QByteArray sql = (QStringLiteral("INSERT ") + oder + QStringLiteral(" INTO ") + tabelle + QStringLiteral(" (") +
                            spalten.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") + fragen.join(QLatin1Char(',')) +
                            QStringLiteral(")"))
                               .toUtf8();
    auto a = v.anweisung(std::string_view(sql.constData(), static_cast<std::size_t>(sql.size())));
    int stelle = 0;
    for (const auto& [name, wert] : zeile) zfBinde(a, ++stelle, wert);
    a.ausfuehren();
}

const Sqlwert& zfFeld(const Zeilenabbild& zeile, const char* name) {
    static const Sqlwert leer;
    const auto it = zeile.find(QString::fromLatin1(name));
    return it == zeile.end() ? leer : it->second;
}

bool zfGleich(const Sqlwert& w, const QString& text) {
    const QString* t = std::get_if<QString>(&w);
    return t && *t == text;
}

// The file names in the attachments folder.
QString zfPdfName(const QString& quelle) { return quelle + QStringLiteral(".pdf"); }

bool zfLeer(const QString& s) { return s.trimmed().isEmpty(); }

void zfBeendeWanderungen(Bibliothek& b, Verbindung* gehalten);

}  // namespace

Zusammenfuehrung Bibliothek::fuehreZusammen(const QString& behalten, const QString& weggelegt, const QDateTime& jetzt) {
    if (behalten == weggelegt) throw NichtZusammenfuehrbar();
    Zusammenfuehrung z;
    z.behalten = behalten;
    z.weggelegt = weggelegt;
    bool wandern = false;
    const auto arbeit = [&](Verbindung& v) {
        Datenbestand bestand(v);
        std::optional<Quelle> kb = bestand.mitId(behalten);
        std::optional<Quelle> kw = bestand.mitId(weggelegt);
        if (!kb || !kw || kb->geloescht || kw->geloescht) throw NichtZusammenfuehrbar();
        Quelle b = std::move(*kb);
        Quelle w = std::move(*kw);
        z.davor = zfZeilen(v, zfBeruehrt(), {behalten, weggelegt});

        const bool pdfWechselt = !b.pdfSeit && w.pdfSeit;
        const bool beidePdf = b.pdfSeit && w.pdfSeit;
        if (pdfWechselt) {
            const auto von = pdfDatei(weggelegt);
            const auto nach = pdfDatei(behalten);
            if (von && nach && QFileInfo(*von).isFile()) {
                // Never overwrite: a file of the kept name without a PDF row
                // is not ours to replace.
                if (QFileInfo::exists(*nach)) throw Dateifehler(Dateifehler::fileWriteFileExists, *nach);
                v.fuehreAus("INSERT OR REPLACE INTO dateiwanderung (von, nach) VALUES (?, ?)", zfPdfName(weggelegt),
                            zfPdfName(behalten));
                wandern = true;
            }
        }
        v.fuehreAus(beidePdf ? "UPDATE markierung SET quelle_id = ?, seite = NULL, rechtecke = '[]' WHERE quelle_id = ?"
                             : "UPDATE markierung SET quelle_id = ? WHERE quelle_id = ?",
                    behalten, weggelegt);
        v.fuehreAus("INSERT OR IGNORE INTO schlagwort (quelle_id, name) SELECT ?, name FROM schlagwort WHERE quelle_id = ?",
                    behalten, weggelegt);
        v.fuehreAus("INSERT OR REPLACE INTO zusammenfuehrung (projekt_id, weggelegt_id, behalten_id, zeit)\n"
                    "SELECT projekt_id, ?, ?, ? FROM zuordnung WHERE quelle_id = ? AND projekt_id IN ("
                    "SELECT projekt_id FROM zuordnung WHERE quelle_id = ?)",
                    weggelegt, behalten, jetzt, weggelegt, behalten);
        v.fuehreAus("UPDATE zuordnung SET quelle_id = ? WHERE quelle_id = ? AND projekt_id NOT IN ("
                    "SELECT projekt_id FROM zuordnung WHERE quelle_id = ?)",
                    behalten, weggelegt, behalten);
        v.fuehreAus("UPDATE OR IGNORE pruefstueck SET quelle_id = ?, pmid = NULL WHERE quelle_id = ?", behalten, weggelegt);
        v.fuehreAus("INSERT OR IGNORE INTO extraktionswert (spalte_id, quelle_id, text) "
                    "SELECT spalte_id, ?, text FROM extraktionswert WHERE quelle_id = ?",
                    behalten, weggelegt);
        if (!v.ganzzahl("SELECT EXISTS (SELECT 1 FROM bewertung WHERE quelle_id = ? AND geloescht IS NULL)", behalten)
                 .value_or(0))
            v.fuehreAus("UPDATE bewertung SET quelle_id = ? WHERE quelle_id = ? AND geloescht IS NULL", behalten, weggelegt);

        std::map<QString, Profilstelle> stellenB = herkunftRoh(b.studieHerkunft);
        const std::map<QString, Profilstelle> stellenW = herkunftRoh(w.studieHerkunft);
        for (Steckbrieffeld f : Steckbrieffelder::allCases) {
            QString& ziel = Steckbrieffelder::wert(b, f);
            const QString& quelle = Steckbrieffelder::wert(w, f);
            if (!zfLeer(ziel) || zfLeer(quelle)) continue;
            ziel = quelle;
            const QString schluessel = Steckbrieffelder::rawValue(f);
            const auto it = stellenW.find(schluessel);
            if (it != stellenW.end())
                stellenB[schluessel] = it->second;
            else
                stellenB.erase(schluessel);
        }
        b.studieHerkunft = herkunftText(stellenB);
        if (zfLeer(b.notiz)) b.notiz = w.notiz;
        if (pdfWechselt) {
            b.pdfSeit = w.pdfSeit;
            b.lesestandSeite = w.lesestandSeite;
            b.lesestandSeiten = w.lesestandSeiten;
            b.lesestandZeit = w.lesestandZeit;
            w.pdfSeit.reset();
            w.lesestandSeite.reset();
            w.lesestandSeiten.reset();
            w.lesestandZeit.reset();
        }
        w.geloescht = jetzt;
        w.zusammengefuehrtIn = behalten;
        b.aktualisiere(v);
        w.aktualisiere(v);
        z.danach = zfPruefstand(v, behalten, weggelegt);
    };
    Verbindung* gehalten = offen();
    if (gehalten)
        arbeit(*gehalten);
    else
        schreibe(arbeit);
    z.dateiGewandert = wandern;
    if (wandern) nachDemZug([this, gehalten] { zfBeendeWanderungen(*this, gehalten); });
    nachDemZug([this, weggelegt, behalten] { nimmDateien(weggelegt, behalten); });
    return z;
}

void Bibliothek::stelleWiederHer(const Zusammenfuehrung& z) {
    const auto arbeit = [&](Verbindung& v) {
        if (zfPruefstand(v, z.behalten, z.weggelegt) != z.danach) throw BehalteneGeaendert();
        if (z.dateiGewandert) {
            const auto von = pdfDatei(z.behalten);
            const auto nach = pdfDatei(z.weggelegt);
            if (!von || !nach) throw Dateifehler(Dateifehler::fileWriteInvalidFileName, z.weggelegt);
            if (QFileInfo::exists(*nach)) throw Dateifehler(Dateifehler::fileWriteFileExists, *nach);
            v.fuehreAus("INSERT OR REPLACE INTO dateiwanderung (von, nach) VALUES (?, ?)", zfPdfName(z.behalten),
                        zfPdfName(z.weggelegt));
        }
        const auto quellen = z.davor.find(QStringLiteral("quelle"));
        if (quellen != z.davor.end()) {
            for (const Zeilenabbild& zeile : quellen->second) {
                QStringList teile;
                for (const auto& [name, wert] : zeile)
                    if (name != QLatin1String("id")) teile << QStringLiteral("\"%1\" = ?").arg(name);
                const QByteArray sql =
                    (QStringLiteral("UPDATE quelle SET ") + teile.join(QStringLiteral(", ")) + QStringLiteral(" WHERE id = ?"))
                        .toUtf8();
                auto a = v.anweisung(std::string_view(sql.constData(), static_cast<std::size_t>(sql.size())));
                int stelle = 0;
                for (const auto& [name, wert] : zeile)
                    if (name != QLatin1String("id")) zfBinde(a, ++stelle, wert);
                zfBinde(a, ++stelle, zfFeld(zeile, "id"));
                a.ausfuehren();
            }
        }
        for (const ZfTabelle& t : zfWiederher()) {
            const QByteArray sql = QByteArray("DELETE FROM ") + t.tabelle + " WHERE " + t.spalte + " IN (?, ?)";
            v.fuehreAus(std::string_view(sql.constData(), static_cast<std::size_t>(sql.size())), z.behalten, z.weggelegt);
            const auto zeilen = z.davor.find(QString::fromLatin1(t.tabelle));
            if (zeilen == z.davor.end()) continue;
            for (const Zeilenabbild& zeile : zeilen->second) zfFuegeEin(v, QString::fromLatin1(t.tabelle), zeile, QString());
        }
        if (const auto bew = z.davor.find(QStringLiteral("bewertung")); bew != z.davor.end()) {
            for (const Zeilenabbild& zeile : bew->second) {
                if (!zfGleich(zfFeld(zeile, "quelle_id"), z.weggelegt)) continue;
                auto a = v.anweisung("UPDATE bewertung SET quelle_id = ?, gewaehlt = ? WHERE id = ?");
                zfBinde(a, 1, zfFeld(zeile, "quelle_id"));
                zfBinde(a, 2, zfFeld(zeile, "gewaehlt"));
                zfBinde(a, 3, zfFeld(zeile, "id"));
                a.ausfuehren();
            }
        }
        if (const auto ps = z.davor.find(QStringLiteral("pruefstueck")); ps != z.davor.end()) {
            std::set<Sqlwert> beimBehaltenen;
            for (const Zeilenabbild& zeile : ps->second)
                if (zfGleich(zfFeld(zeile, "quelle_id"), z.behalten)) beimBehaltenen.insert(zfFeld(zeile, "suche_id"));
            for (const Zeilenabbild& zeile : ps->second) {
                if (!zfGleich(zfFeld(zeile, "quelle_id"), z.weggelegt)) continue;
                if (!beimBehaltenen.count(zfFeld(zeile, "suche_id"))) {
                    auto a = v.anweisung("DELETE FROM pruefstueck WHERE suche_id = ? AND quelle_id = ?");
                    zfBinde(a, 1, zfFeld(zeile, "suche_id"));
                    a.binde(2, z.behalten);
                    a.ausfuehren();
                }
                zfFuegeEin(v, QStringLiteral("pruefstueck"), zeile, QStringLiteral("OR REPLACE"));
            }
        }
    };
    Verbindung* gehalten = offen();
    if (gehalten)
        arbeit(*gehalten);
    else
        schreibe(arbeit);
    if (z.dateiGewandert) nachDemZug([this, gehalten] { zfBeendeWanderungen(*this, gehalten); });
}

namespace {

// The owed moves: each file moves when it is there and its target is free,
// then its row goes. `gehalten` is the writer's connection when the caller's
// block still holds it after its commit (a follow-up of `nachDemZug`): a
// write of its own would wait for this very thread.
void zfBeendeWanderungen(Bibliothek& b, Verbindung* gehalten) {
    std::vector<std::pair<QString, QString>> offeneWege;
    try {
        offeneWege = b.lies([&](Verbindung& v) {
            std::vector<std::pair<QString, QString>> liste;
            auto a = v.anweisung("SELECT von, nach FROM dateiwanderung");
            while (a.schritt()) liste.emplace_back(a.text(0), a.text(1));
            return liste;
        });
    } catch (const std::exception&) {
        return;  // a library that cannot be read now is reported by what reads it next
    }
    if (offeneWege.empty()) return;
    if (Bibliothek::wanderSchritt) Bibliothek::wanderSchritt(1);
    const QDir ordner(b.anhaenge());
    for (const auto& [von, nach] : offeneWege) {
        // Only plain names inside the attachments folder are moved.
        if (!taugtAlsOrdnername(von) || !taugtAlsOrdnername(nach)) continue;
        const QString quelle = ordner.filePath(von);
        const QString ziel = ordner.filePath(nach);
        if (QFileInfo(quelle).isFile() && !QFileInfo::exists(ziel)) {
            std::error_code e;
            fs::rename(alsPfad(quelle), alsPfad(ziel), e);
            // A move that failed stays owed: the row is kept for the next opening.
            if (e) continue;
        }
        try {
            const auto loesche = [&](Verbindung& v) {
                v.fuehreAus("DELETE FROM dateiwanderung WHERE von = ? AND nach = ?", von, nach);
            };
            if (gehalten)
                loesche(*gehalten);
            else
                b.schreibe(loesche);
        } catch (const std::exception&) {
        }
    }
}

}  // namespace

void Bibliothek::beendeDateiwanderungen() { zfBeendeWanderungen(*this, nullptr); }

}  // namespace LesewerftKern
