// Hand searches: searches the user did by hand, entered into the search
// protocol as runs of their own kind; the sources added within one name it
// as their way into the project.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include "LesewerftKern/Grund/Ortszeit.hpp"
#include "LesewerftKern/Speicher/Speicherform.hpp"
#include "LesewerftKern/Suchen/Protokoll.hpp"

#include <sqlite3.h>

namespace LesewerftKern {

namespace {

// A hand search with the number of source assignments made through it,
// whatever their screening or trash state; the callers add the condition.
const std::string& handsucheMitZahl() {
    static const std::string sql =
        "SELECT id, gesendet, zeitpunkt, "
        "(SELECT count(*) FROM zuordnung WHERE zuordnung.weg_lauf = suchlauf.id) AS quellen "
        "FROM suchlauf WHERE art = 'handsuche'";
    return sql;
}

Handsuche handsucheAus(const Anweisung& a) {
    return Handsuche{a.textFeld("id"), a.textFeld("gesendet"), a.zeitFeld("zeitpunkt"), a.ganzzahlFeld("quellen")};
}

}  // namespace

Handsuche Bibliothek::trageHandsucheEin(const QString& wo, const QDateTime& am, const QString& projekt,
                                        const QTimeZone& zeitzone) {
    const QString ort = ohneRand(wo);
    if (ort.isEmpty()) throw Pflichtangabe();
    const QString id = neueKennung();
    const QDateTime zeitpunkt = mittag(am, zeitzone);
    return schreibe([&](Verbindung& v) {
        v.fuehreAus("INSERT INTO suchlauf (id, projekt_id, art, dienst, zeitpunkt, gesendet, treffer, neu, schon_da, "
                    "dubletten) VALUES (?, ?, 'handsuche', '', ?, ?, 0, 0, 0, 0)",
                    id, projekt, zeitpunkt, ort);
        auto a = v.anweisung(handsucheMitZahl() + " AND id = ?");
        a.mit(id);
        if (!a.schritt()) throw Datenbankfehler(SQLITE_ERROR, std::string("Handsuche fehlt"));
        return handsucheAus(a);
    });
}

std::vector<Handsuche> Bibliothek::handsuchen(const QString& projekt) {
    return lies([&](Verbindung& v) {
        std::vector<Handsuche> liste;
        auto a = v.anweisung(handsucheMitZahl() + " AND projekt_id = ? ORDER BY zeitpunkt DESC, rowid DESC");
        a.mit(projekt);
        while (a.schritt()) liste.push_back(handsucheAus(a));
        return liste;
    });
}

}  // namespace LesewerftKern
