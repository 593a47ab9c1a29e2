// Retraction marks: which sources are due for a check, and recording a
// check's answer. A mark once set is never taken back by a check.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

namespace LesewerftKern {

QString Bibliothek::rueckzugspruefung() {
    // Hits that a search brought in are asked about only once included
    // somewhere; sources that came in any other way from the start.
    return QStringLiteral(
        "SELECT * FROM quelle q\n"
        "WHERE q.doi IS NOT NULL AND q.geloescht IS NULL\n"
        "  AND (q.rueckzug_geprueft IS NULL OR q.rueckzug_geprueft < ?)\n"
        "  AND (NOT EXISTS (SELECT 1 FROM zuordnung z WHERE z.quelle_id = q.id)\n"
        "       OR EXISTS (SELECT 1 FROM zuordnung z WHERE z.quelle_id = q.id\n"
        "                  AND (z.weg IS NOT 'suche' OR z.sichtung = 'eingeschlossen')))");
}

void Bibliothek::setzeRueckzug(const QString& quelle, bool zurueckgezogen, const QDateTime& geprueft) {
    schreibe([&](Verbindung& v) {
        v.fuehreAus("UPDATE quelle SET zurueckgezogen = (zurueckgezogen OR ?), rueckzug_geprueft = ? WHERE id = ?",
                    zurueckgezogen, geprueft, quelle);
    });
}

std::vector<Quelle> Bibliothek::zurRueckzugspruefung(const QDateTime& geprueftVor) {
    return lies([&](Verbindung& v) {
        std::vector<Quelle> liste;
        const QByteArray sql = rueckzugspruefung().toUtf8();
        auto a = v.anweisung(std::string_view(sql.constData(), static_cast<std::size_t>(sql.size())));
        a.mit(geprueftVor);
        while (a.schritt()) liste.push_back(Quelle::ausZeile(a));
        return liste;
    });
}

}  // namespace LesewerftKern
