// Saved searches of a project: creating, listing, saving the draft, soft
// deletion and the versions that taking hits over keeps.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include <sqlite3.h>

namespace LesewerftKern {

namespace {

bool nurLeer(const QString& text) {
    for (QChar c : text)
        if (!c.isSpace()) return false;
    return true;
}

}  // namespace

Suche Bibliothek::legeSucheAn(const QString& titel, const QString& aufbau, const QString& projekt) {
    const QString id = neueKennung();
    const QDateTime jetzt = QDateTime::currentDateTimeUtc();
    const QString entwurf = Suchen::alsJson(Rechenkern::neueStrategie(aufbau.toStdString()));
    return schreibe([&](Verbindung& v) {
        // Selecting from the project inserts nothing when it does not exist.
        v.fuehreAus("INSERT INTO suche (id, projekt_id, titel, entwurf, erstellt, geaendert, dienste) "
                    "SELECT ?, id, ?, ?, ?, ?, datenbanken FROM projekt WHERE id = ?",
                    id, titel, entwurf, jetzt, jetzt, projekt);
        auto a = v.anweisung(Suchen::mitZahlen() + "WHERE id = ?");
        a.mit(id);
        std::optional<Suche> neu;
        if (a.schritt()) neu = Suchen::ausZeile(a);
        if (!neu) throw Datenbankfehler(SQLITE_ERROR, std::string("Suche fehlt"));
        return *neu;
    });
}

std::vector<Suche> Bibliothek::suchen(const QString& projekt) {
    return lies([&](Verbindung& v) { return suchen(projekt, v); });
}

std::vector<Suche> Bibliothek::suchen(const QString& projekt, Verbindung& in) {
    auto a = in.anweisung(Suchen::mitZahlen() +
                          "WHERE projekt_id = ? AND geloescht IS NULL ORDER BY geaendert DESC, rowid DESC");
    a.mit(projekt);
    std::vector<Suche> liste;
    while (a.schritt())
        if (auto s = Suchen::ausZeile(a)) liste.push_back(std::move(*s));
    return liste;
}

void Bibliothek::sichere(const Rechenkern::Suchstrategie& strategie, const QString& titel,
                         const std::optional<QList<Suchdienst>>& dienste, const QString& suche) {
    schreibe([&](Verbindung& v) { return sichere(strategie, titel, dienste, suche, v); });
}

bool Bibliothek::sichere(const Rechenkern::Suchstrategie& strategie, const QString& titel,
                         const std::optional<QList<Suchdienst>>& dienste, const QString& suche, Verbindung& in) {
    // A blank title keeps the stored one; a title with text is stored as
    // typed, blanks included.
    const std::optional<QString> neuerTitel = nurLeer(titel) ? std::nullopt : std::optional<QString>(titel);
    const std::optional<QString> neueDienste =
        dienste ? std::optional<QString>(Suchdienst::gespeichert(*dienste)) : std::nullopt;
    in.fuehreAus("UPDATE suche SET entwurf = ?, titel = coalesce(?, titel), dienste = coalesce(?, dienste), "
                 "geaendert = ? WHERE id = ? AND geloescht IS NULL",
                 Suchen::alsJson(strategie), neuerTitel, neueDienste, QDateTime::currentDateTimeUtc(), suche);
    return in.geaenderteZeilen() == 1;
}

void Bibliothek::loescheSuche(const QString& suche) {
    schreibe([&](Verbindung& v) {
        v.fuehreAus("UPDATE suche SET geloescht = ? WHERE id = ? AND geloescht IS NULL",
                    QDateTime::currentDateTimeUtc(), suche);
    });
}

void Bibliothek::stelleSucheWiederHer(const QString& suche) {
    schreibe([&](Verbindung& v) { v.fuehreAus("UPDATE suche SET geloescht = NULL WHERE id = ?", suche); });
}

std::vector<Suchfassung> Bibliothek::suchfassungen(const QString& suche) {
    return lies([&](Verbindung& v) {
        auto a = v.anweisung("SELECT * FROM suchfassung WHERE suche_id = ? ORDER BY nummer");
        a.mit(suche);
        std::vector<Suchfassung> liste;
        while (a.schritt())
            if (auto f = Suchen::fassungAusZeile(a)) liste.push_back(std::move(*f));
        return liste;
    });
}

}  // namespace LesewerftKern
