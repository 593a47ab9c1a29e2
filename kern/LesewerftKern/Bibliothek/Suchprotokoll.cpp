// The search protocol of a project, built afresh from its run rows, and the
// entries the user may add and remove: searches run outside the application.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include "LesewerftKern/Grund/Ortszeit.hpp"
#include "LesewerftKern/Speicher/Speicherform.hpp"
#include "LesewerftKern/Suchen/Protokoll.hpp"

#include <sqlite3.h>

namespace LesewerftKern {

namespace {

// Every run of the project in the order of time and insertion, with the
// search and version it ran and its count as the protocol shows it: for a
// hand search the sources tied to it, for any other run the stored count.
constexpr const char* kLaeufe =
    "SELECT suchlauf.*, suche.titel AS suche_titel, suchfassung.nummer AS fassung_nummer, "
    "CASE WHEN suchlauf.art = 'handsuche' "
    "THEN (SELECT count(*) FROM zuordnung WHERE zuordnung.weg_lauf = suchlauf.id) "
    "ELSE suchlauf.treffer END AS protokoll_treffer "
    "FROM suchlauf "
    "LEFT JOIN suchfassung ON suchfassung.id = suchlauf.suchfassung_id "
    "LEFT JOIN suche ON suche.id = suchfassung.suche_id "
    "WHERE suchlauf.projekt_id = ? "
    "ORDER BY suchlauf.zeitpunkt, suchlauf.rowid";

// The runs the user may remove: outside searches, and hand searches that no
// source names as its way in.
constexpr const char* kEntfernbar =
    "SELECT * FROM suchlauf WHERE id = ? AND (art = 'von-aussen' OR (art = 'handsuche' AND NOT EXISTS "
    "(SELECT 1 FROM zuordnung WHERE zuordnung.weg_lauf = suchlauf.id)))";

}  // namespace

Protokollgrundlage Bibliothek::protokollgrundlage(const QString& projekt, const QTimeZone& zeitzone) {
    return lies([&](Verbindung& v) {
        Protokollgrundlage g;
        {
            auto a = v.anweisung(kLaeufe);
            a.mit(projekt);
            while (a.schritt())
                g.laeufe.push_back(protokolllauf(Suchlauf::ausZeile(a), a.optText("suche_titel"),
                                                 a.optGanzzahl("fassung_nummer"), a.ganzzahlFeld("protokoll_treffer"),
                                                 zeitzone));
        }
        g.vorschlaege =
            v.ganzzahl("SELECT count(*) FROM zuordnung WHERE projekt_id = ? AND weg = 'vorschlag'", projekt).value_or(0);
        return g;
    });
}

Rechenkern::Suchprotokoll Bibliothek::suchprotokoll(const QString& projekt, std::int64_t graueLiteratur,
                                                    const QTimeZone& zeitzone) {
    const Protokollgrundlage g = protokollgrundlage(projekt, zeitzone);
    return Rechenkern::suchprotokoll(g.laeufe, klemme32(g.vorschlaege), klemme32(graueLiteratur));
}

Suchlauf Bibliothek::trageEin(const Aussenlauf& lauf, const QString& projekt, const QTimeZone& zeitzone) {
    if (!lauf.gueltig()) throw Pflichtangabe();
    const QString id = neueKennung();
    const QDateTime zeitpunkt = mittag(lauf.datum, zeitzone);
    return schreibe([&](Verbindung& v) {
        v.fuehreAus("INSERT INTO suchlauf (id, projekt_id, art, dienst, zeitpunkt, gesendet, treffer, neu, schon_da, "
                    "dubletten) VALUES (?, ?, 'von-aussen', ?, ?, ?, ?, 0, 0, 0)",
                    id, projekt, ohneRand(lauf.datenbank), zeitpunkt, lauf.suchstring, lauf.treffer);
        auto a = v.anweisung("SELECT * FROM suchlauf WHERE id = ?");
        a.mit(id);
        if (!a.schritt()) throw Datenbankfehler(SQLITE_ERROR, std::string("Suchlauf fehlt"));
        return Suchlauf::ausZeile(a);
    });
}

std::optional<Suchlauf> Bibliothek::entferneEintrag(const QString& lauf) {
    return schreibe([&](Verbindung& v) -> std::optional<Suchlauf> {
        std::optional<Suchlauf> alt;
        {
            auto a = v.anweisung(kEntfernbar);
            a.mit(lauf);
            if (a.schritt()) alt = Suchlauf::ausZeile(a);
        }
        if (alt) v.fuehreAus("DELETE FROM suchlauf WHERE id = ?", lauf);
        return alt;
    });
}

void Bibliothek::stelleWiederHer(const Suchlauf& lauf) {
    schreibe([&](Verbindung& v) {
        if (v.ganzzahl("SELECT 1 FROM suchlauf WHERE id = ?", lauf.id)) return;
        if (!v.ganzzahl("SELECT 1 FROM projekt WHERE id = ?", lauf.projekt)) return;
        v.fuehreAus("INSERT INTO suchlauf (id, projekt_id, suchfassung_id, art, dienst, zeitpunkt, gesendet, "
                    "eingrenzung, weggefallen, treffer, neu, schon_da, dubletten, ohne_titel, aus_papierkorb) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    lauf.id, lauf.projekt, lauf.fassung, lauf.art, lauf.dienst, lauf.zeitpunkt, lauf.gesendet,
                    lauf.eingrenzung, lauf.weggefallen, lauf.treffer, lauf.neu, lauf.schonDa, lauf.dubletten,
                    lauf.ohneTitel, lauf.ausPapierkorb);
    });
}

}  // namespace LesewerftKern
