// Helpers of the duplicate and merge tests: a library in a temporary folder,
// sources and their hanging rows written directly, and a dump of every row
// of the tables a merge touches.
#pragma once

#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "hilfen.hpp"

#include <QDir>
#include <QTemporaryDir>

#include <map>

namespace dublettenhilfen {

using namespace LesewerftKern;

inline const char* kZeit = "2031-03-01 10:00:00.000";

struct Dublettenplatz {
    QTemporaryDir tmp;
    std::unique_ptr<Bibliothek> b;
    Dublettenplatz() { oeffne(); }
    QString pfad() const { return tmp.filePath(QStringLiteral("bibliothek.sqlite")); }
    void oeffne() {
        b.reset();
        b = std::make_unique<Bibliothek>(pfad(), false);
        QDir().mkpath(b->anhaenge());
    }
    QString pdfPfad(const QString& id) const { return QDir(b->anhaenge()).filePath(id + QStringLiteral(".pdf")); }
    void pdf(const QString& id, const QByteArray& daten) { hilfen::schreibeDatei(pdfPfad(id), daten); }

    template <class... A>
    void sql(const char* s, const A&... werte) {
        b->schreibe([&](Verbindung& v) { v.fuehreAus(s, werte...); });
    }
    void projekt(const QString& id) { hilfen::projektRoh(*b, id); }
    void quelle(const QString& id, const QString& csl = QStringLiteral("{\"title\":\"T\"}"),
                const std::optional<QString>& pdfSeit = std::nullopt) {
        sql("INSERT INTO quelle (id, csl_json, zurueckgezogen, hinzugefuegt, pdf_seit) VALUES (?, ?, 0, ?, ?)", id, csl,
            kZeit, pdfSeit);
    }
    void zuordnung(const QString& projekt, const QString& quelle, const char* sichtung = "offen") {
        sql("INSERT INTO zuordnung (projekt_id, quelle_id, sichtung) VALUES (?, ?, ?)", projekt, quelle, sichtung);
    }
    void markierung(const QString& id, const QString& quelle, std::optional<int> seite) {
        sql("INSERT INTO markierung (id, quelle_id, seite, rechtecke, text, erstellt) VALUES (?, ?, ?, ?, 'Zitat', ?)", id,
            quelle, seite, seite ? QStringLiteral("[[0,1,2,3,4]]") : QStringLiteral("[]"), kZeit);
    }
    void schlagwort(const QString& quelle, const QString& name) {
        sql("INSERT INTO schlagwort (quelle_id, name) VALUES (?, ?)", quelle, name);
    }
    void bewertung(const QString& id, const QString& quelle, bool gewaehlt, bool geloescht = false) {
        sql("INSERT INTO bewertung (id, quelle_id, bogen_kennung, bogen_fassung, bogen_json, gewaehlt, geaendert, geloescht) "
            "VALUES (?, ?, 'b', '1', '{}', ?, ?, ?)",
            id, quelle, gewaehlt, kZeit, geloescht ? std::optional<QString>(QString::fromLatin1(kZeit)) : std::nullopt);
    }
    void suche(const QString& id, const QString& projekt) {
        sql("INSERT INTO suche (id, projekt_id, titel, entwurf, erstellt, geaendert) VALUES (?, ?, 'S', '{}', ?, ?)", id,
            projekt, kZeit, kZeit);
    }
    void pruefstueck(const QString& suche, const QString& quelle, const char* pmid) {
        sql("INSERT INTO pruefstueck (suche_id, quelle_id, hinzugefuegt, pmid) VALUES (?, ?, ?, ?)", suche, quelle, kZeit,
            pmid);
    }
    void spalte(const QString& id, const QString& projekt) {
        sql("INSERT INTO extraktionsspalte (id, projekt_id, name, rang) VALUES (?, ?, 'S', 0)", id, projekt);
    }
    void wert(const QString& spalte, const QString& quelle, const QString& text) {
        sql("INSERT INTO extraktionswert (spalte_id, quelle_id, text) VALUES (?, ?, ?)", spalte, quelle, text);
    }
    std::optional<QString> text(const char* s, const QString& p) { return hilfen::text(*b, s, p); }
    std::int64_t zahl(const char* s) { return hilfen::zahl(*b, s); }
};

// Every row of the tables a merge touches, each as one line of its values,
// sorted: equal dumps mean equal rows.
inline std::map<QString, QStringList> abbild(Bibliothek& b) {
    static const char* tabellen[] = {"quelle", "markierung", "schlagwort", "zuordnung", "bewertung",
                                     "pruefstueck", "zusammenfuehrung", "extraktionswert", "dateiwanderung"};
    std::map<QString, QStringList> alle;
    b.lies([&](Verbindung& v) {
        for (const char* t : tabellen) {
            auto a = v.anweisung(std::string("SELECT * FROM ") + t);
            QStringList& zeilen = alle[QString::fromLatin1(t)];
            while (a.schritt()) {
                QStringList werte;
                for (int i = 0; i < a.spalten(); ++i) werte << (a.istNull(i) ? QStringLiteral("∅") : a.text(i));
                zeilen << werte.join(QLatin1Char('|'));
            }
            zeilen.sort();
        }
    });
    return alle;
}

}  // namespace dublettenhilfen
