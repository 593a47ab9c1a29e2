#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

namespace LesewerftKern {

namespace {

std::vector<Sichtungsurteil> urteileDesProjekts(Verbindung& v, const QString& projekt) {
    std::vector<Sichtungsurteil> alle;
    auto a = v.anweisung("SELECT * FROM sichtungsurteil WHERE projekt_id = ? ORDER BY zeit, rowid");
    a.mit(projekt);
    while (a.schritt()) alle.push_back(Sichtungsurteil::ausZeile(a));
    return alle;
}

}  // namespace

void Bibliothek::urteile(const QString& quelle, const QString& projekt, Sichtung als,
                         const std::optional<QString>& grund, const QDateTime& jetzt) {
    schreibe([&](Verbindung& v) {
        auto a = v.anweisung("SELECT id FROM person WHERE ich = 1");
        if (!a.schritt()) throw KeinIch();
        const QString ich = a.text(0);
        v.fuehreAus("INSERT INTO sichtungsurteil (projekt_id, quelle_id, person_id, urteil, grund, zeit) "
                    "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (projekt_id, quelle_id, person_id) DO UPDATE SET "
                    "urteil = excluded.urteil, grund = excluded.grund, zeit = excluded.zeit",
                    projekt, quelle, ich, Sichtungen::rawValue(als), grund, jetzt);
        entscheideEinige(v, projekt, jetzt);
    });
}

void Bibliothek::nimmUrteil(const QString& quelle, const QString& projekt) {
    schreibe([&](Verbindung& v) {
        v.fuehreAus("DELETE FROM sichtungsurteil WHERE projekt_id = ? AND quelle_id = ? "
                    "AND person_id = (SELECT id FROM person WHERE ich = 1)",
                    projekt, quelle);
    });
}

QHash<QString, std::vector<Sichtungsurteil>> Bibliothek::urteile(const QString& projekt) {
    QHash<QString, std::vector<Sichtungsurteil>> nach;
    for (Sichtungsurteil& u : lies([&](Verbindung& v) { return urteileDesProjekts(v, projekt); }))
        nach[u.quelleId].push_back(std::move(u));
    return nach;
}

QStringList Bibliothek::uneinig(const QString& projekt) {
    return lies([&](Verbindung& v) {
        QStringList ids;
        auto a = v.anweisung(
            "SELECT z.quelle_id FROM zuordnung z JOIN sichtungsurteil u "
            "  ON u.projekt_id = z.projekt_id AND u.quelle_id = z.quelle_id "
            "WHERE z.projekt_id = ? AND z.sichtung = 'offen' "
            "GROUP BY z.quelle_id HAVING count(DISTINCT u.urteil) > 1 ORDER BY z.quelle_id");
        a.mit(projekt);
        while (a.schritt()) ids << a.text(0);
        return ids;
    });
}

std::optional<Uebereinstimmung> Bibliothek::uebereinstimmung(const QString& projekt) {
    return uebereinstimmungAus(lies([&](Verbindung& v) { return urteileDesProjekts(v, projekt); }));
}

}  // namespace LesewerftKern
