#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include "LesewerftKern/Notizen/Randnotizen.hpp"
#include "LesewerftKern/Blaetter/Blaetter.hpp"

namespace LesewerftKern {

namespace {

// A row is rewritten in place rather than replaced: replacing would delete
// the note first and take its replies with it.
template <class Zeile>
void schreibeZeile(Verbindung& v, const Zeile& zeile, const char* vorhanden) {
    if (v.ganzzahl(vorhanden, zeile.id))
        zeile.aktualisiere(v);
    else
        zeile.fuegeEin(v);
}

std::vector<Randnotiz> notizenAus(Anweisung& a) {
    std::vector<Randnotiz> notizen;
    while (a.schritt()) notizen.push_back(Randnotiz::ausZeile(a));
    return notizen;
}

}  // namespace

std::vector<Randnotiz> Bibliothek::randnotizen(const QString& blatt) {
    return lies([&](Verbindung& v) {
        auto a = v.anweisung("SELECT * FROM textblatt_notiz WHERE textblatt_id = ? ORDER BY stelle, erstellt");
        a.mit(blatt);
        return notizenAus(a);
    });
}

QHash<QString, std::vector<Notizantwort>> Bibliothek::antworten(const QString& blatt) {
    return lies([&](Verbindung& v) {
        QHash<QString, std::vector<Notizantwort>> faeden;
        auto a = v.anweisung("SELECT a.* FROM notiz_antwort a JOIN textblatt_notiz n ON n.id = a.notiz_id "
                             "WHERE n.textblatt_id = ? ORDER BY a.erstellt");
        a.mit(blatt);
        while (a.schritt()) {
            Notizantwort antwort = Notizantwort::ausZeile(a);
            faeden[antwort.notiz].push_back(std::move(antwort));
        }
        return faeden;
    });
}

std::vector<Randnotiz> Bibliothek::offeneFuerMich(const QString& projekt) {
    return lies([&](Verbindung& v) {
        auto a = v.anweisung("SELECT n.* FROM textblatt_notiz n JOIN textblatt b ON b.id = n.textblatt_id\n"
                             "WHERE b.projekt_id = ? AND b.geloescht IS NULL AND n.erledigt IS NULL "
                             "AND n.fuer = (SELECT id FROM person WHERE ich = 1)\n"
                             "ORDER BY n.erstellt");
        a.mit(projekt);
        return notizenAus(a);
    });
}

void Bibliothek::sichere(const std::vector<Randnotiz>& notizen) {
    if (notizen.empty()) return;
    schreibe([&](Verbindung& v) {
        for (const Randnotiz& n : notizen) schreibeZeile(v, n, "SELECT 1 FROM textblatt_notiz WHERE id = ?");
    });
}

void Bibliothek::sichere(const Notizantwort& antwort) {
    schreibe([&](Verbindung& v) { schreibeZeile(v, antwort, "SELECT 1 FROM notiz_antwort WHERE id = ?"); });
}

void Bibliothek::loescheNotiz(const QString& notiz) {
    schreibe([&](Verbindung& v) { v.fuehreAus("DELETE FROM textblatt_notiz WHERE id = ?", notiz); });
}

void Bibliothek::loescheAntwort(const QString& antwort) {
    schreibe([&](Verbindung& v) { v.fuehreAus("DELETE FROM notiz_antwort WHERE id = ?", antwort); });
}

}  // namespace LesewerftKern
