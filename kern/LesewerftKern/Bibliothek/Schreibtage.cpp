#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

namespace LesewerftKern {

Schreibtag Bibliothek::merkeSchreibtag(const QString& projekt, const QString& tag, std::int64_t woerter) {
    return schreibe([&](Verbindung& v) {
        std::vector<Schreibtag> letzte;
        {
            auto a = v.anweisung("SELECT tag, anfang, stand, ziel FROM schreibtag WHERE projekt_id = ? AND tag <= ? "
                                 "ORDER BY tag DESC LIMIT 1");
            a.mit(projekt, tag);
            if (a.schritt()) letzte.push_back(Schreibtag::ausZeile(a));
        }
        const auto tagesziel = v.ganzzahl("SELECT tagesziel FROM projekt WHERE id = ?", projekt);
        const Schreibtag neu = mitHeute(std::move(letzte), tag, woerter, tagesziel).back();
        // One row per project and day; the row has no children, so the
        // upsert replaces it whole.
        v.fuehreAus("INSERT INTO schreibtag (projekt_id, tag, anfang, stand, ziel) VALUES (?, ?, ?, ?, ?) "
                    "ON CONFLICT (projekt_id, tag) DO UPDATE SET anfang = excluded.anfang, stand = excluded.stand, "
                    "ziel = excluded.ziel",
                    projekt, neu.tag, neu.anfang, neu.stand, neu.ziel);
        return neu;
    });
}

std::vector<Schreibtag> Bibliothek::schreibtage(const QString& projekt) {
    return lies([&](Verbindung& v) {
        std::vector<Schreibtag> tage;
        auto a = v.anweisung("SELECT tag, anfang, stand, ziel FROM schreibtag WHERE projekt_id = ? ORDER BY tag");
        a.mit(projekt);
        while (a.schritt()) tage.push_back(Schreibtag::ausZeile(a));
        return tage;
    });
}

void Bibliothek::merkeTagesanfang(const QString& bereich, const QString& tag, std::int64_t woerter) {
    schreibe([&](Verbindung& v) {
        v.fuehreAus("INSERT OR IGNORE INTO tagesanfang (bereich_id, tag, woerter) VALUES (?, ?, ?)", bereich, tag,
                    woerter);
    });
}

std::optional<std::int64_t> Bibliothek::tagesanfang(const QString& bereich, const QString& tag) {
    return lies([&](Verbindung& v) {
        return v.ganzzahl("SELECT woerter FROM tagesanfang WHERE bereich_id = ? AND tag = ?", bereich, tag);
    });
}

}  // namespace LesewerftKern
