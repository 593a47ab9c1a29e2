// A project's entries and their screening, with the undo of every screening
// change and removal through `Sichtungsstand`.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "LesewerftKern/Speicher/Speicherform.hpp"

#include <map>
#include <set>

namespace LesewerftKern {

namespace {

std::vector<Sichtungsstand::Zeile> zeilenVon(Verbindung& v, const QString& projekt, const std::set<QString>& quellen) {
    std::vector<Sichtungsstand::Zeile> zeilen;
    auto a = v.anweisung("SELECT quelle_id, sichtung, grund, weg, weg_lauf, weg_grund, gesichtet, zurueckgestellt\n"
                         "FROM zuordnung WHERE projekt_id = ?");
    a.mit(projekt);
    while (a.schritt()) {
        QString quelle = a.textFeld("quelle_id");
        if (!quellen.count(quelle)) continue;
        zeilen.push_back({std::move(quelle), a.textFeld("sichtung"), a.optText("grund"), a.optText("weg"),
                          a.optText("weg_lauf"), a.optText("weg_grund"), a.optZeit("gesichtet"),
                          a.optZeit("zurueckgestellt")});
    }
    return zeilen;
}

std::set<QString> mengeVon(const QStringList& ids) { return std::set<QString>(ids.begin(), ids.end()); }

// Rows by source; a source met twice keeps its first row.
std::map<QString, Sichtungsstand::Zeile> nachQuelle(const std::vector<Sichtungsstand::Zeile>& zeilen) {
    std::map<QString, Sichtungsstand::Zeile> karte;
    for (const auto& z : zeilen) karte.emplace(z.quelle, z);
    return karte;
}

}  // namespace

std::vector<Eintragung> Bibliothek::eintraege(const std::optional<QString>& projekt) {
    return lies([&](Verbindung& v) {
        std::vector<Eintragung> liste;
        if (!projekt) {
            auto a = v.anweisung("SELECT * FROM quelle WHERE geloescht IS NULL ORDER BY hinzugefuegt, rowid");
            while (a.schritt()) liste.push_back(Eintragung{Quelle::ausZeile(a), {}, {}, {}, {}});
            return liste;
        }
        auto a = v.anweisung(
            "SELECT q.*, z.sichtung AS z_sichtung, z.grund AS z_grund, z.gesichtet AS z_gesichtet,\n"
            "  z.zurueckgestellt AS z_zurueckgestellt\n"
            "FROM zuordnung z JOIN quelle q ON q.id = z.quelle_id\n"
            "WHERE z.projekt_id = ? AND q.geloescht IS NULL ORDER BY q.hinzugefuegt, q.rowid");
        a.mit(*projekt);
        while (a.schritt())
            liste.push_back(Eintragung{Quelle::ausZeile(a), Sichtungen::ausRawValue(a.textFeld("z_sichtung")),
                                       a.optText("z_grund"), a.optZeit("z_gesichtet"),
                                       a.optZeit("z_zurueckgestellt")});
        return liste;
    });
}

void Bibliothek::sichte(const QStringList& quellen, const QString& projekt, Sichtung als,
                        const std::optional<QString>& grund, const QDateTime& jetzt) {
    const std::optional<QDateTime> gesichtet = als == Sichtung::offen ? std::nullopt : std::optional(jetzt);
    schreibe([&](Verbindung& v) {
        for (const QString& q : quellen)
            v.fuehreAus("UPDATE zuordnung SET sichtung = ?, grund = ?, gesichtet = ?, zurueckgestellt = NULL\n"
                        "WHERE projekt_id = ? AND quelle_id = ?",
                        Sichtungen::rawValue(als), grund, gesichtet, projekt, q);
    });
}

void Bibliothek::stelleZurueck(const QString& quelle, const QString& projekt, const QDateTime& jetzt) {
    schreibe([&](Verbindung& v) {
        v.fuehreAus("UPDATE zuordnung SET zurueckgestellt = ?\n"
                    "WHERE projekt_id = ? AND quelle_id = ? AND sichtung = 'offen'",
                    jetzt, projekt, quelle);
    });
}

void Bibliothek::entferne(const QStringList& quellen, const QString& aus) {
    schreibe([&](Verbindung& v) {
        for (const QString& q : quellen)
            v.fuehreAus("DELETE FROM zuordnung WHERE projekt_id = ? AND quelle_id = ?", aus, q);
    });
}

Sichtungsstand Bibliothek::sichtungsstand(const QStringList& quellen, const QString& projekt) {
    return lies([&](Verbindung& v) {
        return Sichtungsstand{projekt, zeilenVon(v, projekt, mengeVon(quellen)), std::nullopt};
    });
}

Sichtungsstand Bibliothek::widerrufbar(const QStringList& quellen, const QString& projekt,
                                       const std::function<void()>& aenderung) {
    Sichtungsstand vorher = sichtungsstand(quellen, projekt);
    aenderung();
    return vorher.solange(sichtungsstand(quellen, projekt));
}

void Bibliothek::stelleWiederHer(const Sichtungsstand& stand) {
    schreibe([&](Verbindung& v) {
        if (stand.danach) {
            std::set<QString> quellen;
            for (const auto& z : stand.zeilen) quellen.insert(z.quelle);
            for (const auto& z : *stand.danach) quellen.insert(z.quelle);
            if (nachQuelle(zeilenVon(v, stand.projekt, quellen)) != nachQuelle(*stand.danach))
                throw SichtungGeaendert(quellen.size() > 1);
        }
        for (const auto& z : stand.zeilen)
            v.fuehreAus(
                "INSERT INTO zuordnung (projekt_id, quelle_id, sichtung, grund, weg, weg_lauf, weg_grund, gesichtet,\n"
                "  zurueckgestellt)\n"
                "SELECT ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9\n"
                "WHERE EXISTS (SELECT 1 FROM quelle WHERE id = ?2) AND EXISTS (SELECT 1 FROM projekt WHERE id = ?1)\n"
                "ON CONFLICT (projekt_id, quelle_id) DO UPDATE SET sichtung = excluded.sichtung,\n"
                "  grund = excluded.grund, weg = excluded.weg, weg_lauf = excluded.weg_lauf,\n"
                "  weg_grund = excluded.weg_grund, gesichtet = excluded.gesichtet,\n"
                "  zurueckgestellt = excluded.zurueckgestellt",
                stand.projekt, z.quelle, z.sichtung, z.grund, z.weg, z.wegLauf, z.wegGrund, z.gesichtet,
                z.zurueckgestellt);
    });
}

}  // namespace LesewerftKern
