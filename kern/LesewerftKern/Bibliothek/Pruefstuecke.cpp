// Test articles: included sources of a project that a saved search should
// find, picked per search.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include "LesewerftKern/Quellen/Quelle.hpp"
#include "LesewerftKern/Suchen/Protokoll.hpp"

#include <algorithm>

namespace LesewerftKern {

namespace {

std::optional<QString> mitWert(const std::optional<QString>& text) {
    if (!text || text->isEmpty()) return std::nullopt;
    return text;
}

// A test article of a source; `gemerkt` is the PMID a DOI look-up left,
// used only when the source has none of its own and the look-up found one.
Pruefstueck pruefstueckAus(const Quelle& q, const std::optional<QString>& gemerkt) {
    Pruefstueck p;
    p.quelle = q.id;
    const std::string eintrag = q.cslJson.toStdString();
    p.kurz = QString::fromStdString(Rechenkern::kurzname(eintrag));
    try {
        p.titel = QString::fromStdString(Rechenkern::anzeige(eintrag).titel);
    } catch (const std::exception&) {
        // An entry the kernel cannot read is still listed, without a title.
    }
    p.pmid = mitWert(q.pmid);
    if (!p.pmid) p.pmid = mitWert(gemerkt);
    p.doi = mitWert(q.doi);
    return p;
}

}  // namespace

QHash<QString, std::vector<Pruefstueck>> Bibliothek::pruefstuecke(const QString& projekt) {
    struct Zeile {
        QString suche;
        std::optional<QString> gemerkt;
        Quelle quelle;
    };
    const std::vector<Zeile> zeilen = lies([&](Verbindung& v) {
        std::vector<Zeile> z;
        auto a = v.anweisung(
            "SELECT pruefstueck.suche_id AS pruefstueck_suche, pruefstueck.pmid AS gemerkte_pmid, quelle.* "
            "FROM pruefstueck "
            "JOIN suche ON suche.id = pruefstueck.suche_id "
            "JOIN quelle ON quelle.id = pruefstueck.quelle_id "
            "JOIN zuordnung ON zuordnung.quelle_id = quelle.id AND zuordnung.projekt_id = suche.projekt_id "
            "WHERE suche.projekt_id = ? AND quelle.geloescht IS NULL");
        a.mit(projekt);
        while (a.schritt())
            z.push_back(Zeile{a.textFeld("pruefstueck_suche"), a.optText("gemerkte_pmid"), Quelle::ausZeile(a)});
        return z;
    });
    // The kernel's names are made after the read, so no read waits on them.
    QHash<QString, std::vector<Pruefstueck>> nachSuche;
    for (const Zeile& z : zeilen) nachSuche[z.suche].push_back(pruefstueckAus(z.quelle, z.gemerkt));
    for (auto& liste : nachSuche) std::sort(liste.begin(), liste.end(), pruefstueckVor);
    return nachSuche;
}

std::vector<Pruefstueck> Bibliothek::moeglichePruefstuecke(const QString& suche) {
    const std::vector<Quelle> quellen = lies([&](Verbindung& v) {
        std::vector<Quelle> q;
        auto a = v.anweisung(
            "SELECT quelle.* FROM suche "
            "JOIN zuordnung ON zuordnung.projekt_id = suche.projekt_id "
            "JOIN quelle ON quelle.id = zuordnung.quelle_id "
            "WHERE suche.id = ? AND zuordnung.sichtung = 'eingeschlossen' AND quelle.geloescht IS NULL "
            "AND NOT EXISTS (SELECT 1 FROM pruefstueck "
            "WHERE pruefstueck.suche_id = suche.id AND pruefstueck.quelle_id = quelle.id)");
        a.mit(suche);
        while (a.schritt()) q.push_back(Quelle::ausZeile(a));
        return q;
    });
    std::vector<Pruefstueck> liste;
    for (const Quelle& q : quellen) liste.push_back(pruefstueckAus(q, std::nullopt));
    std::sort(liste.begin(), liste.end(), pruefstueckVor);
    return liste;
}

void Bibliothek::fuegePruefstueckHinzu(const QString& quelle, const QString& suche, const QDateTime& jetzt) {
    // Only a live search and a source of its project; an existing pair, with
    // the PMID it remembers, stays as it is.
    schreibe([&](Verbindung& v) {
        v.fuehreAus("INSERT INTO pruefstueck (suche_id, quelle_id, hinzugefuegt) "
                    "SELECT suche.id, zuordnung.quelle_id, ? FROM suche "
                    "JOIN zuordnung ON zuordnung.projekt_id = suche.projekt_id "
                    "WHERE suche.id = ? AND suche.geloescht IS NULL AND zuordnung.quelle_id = ? "
                    "ON CONFLICT (suche_id, quelle_id) DO NOTHING",
                    jetzt, suche, quelle);
    });
}

void Bibliothek::entfernePruefstueck(const QString& quelle, const QString& suche) {
    schreibe([&](Verbindung& v) {
        v.fuehreAus("DELETE FROM pruefstueck WHERE suche_id = ? AND quelle_id = ?", suche, quelle);
    });
}

}  // namespace LesewerftKern
