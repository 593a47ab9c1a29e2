#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

namespace LesewerftKern {

Laufstand Bibliothek::belegelauf(const QString& projekt, const QString& stilCsl, const Laufstand& vorher,
                                 const Kurzname& kurzname, const std::vector<Einschubzeile>& einschuebe) {
    struct Gelesen {
        std::optional<QString> sprache;
        std::optional<QString> arbeit;
        std::vector<Belegdokument> dokumente;
        QHash<QString, Belegquelle> quellen;
    };
    // Sheets, citations and what the keys stand for in one consistent read;
    // the kernel sets the documents afterwards, outside the read.
    const Gelesen g = lies([&](Verbindung& v) {
        Gelesen g;
        {
            auto a = v.anweisung("SELECT sprache FROM projekt WHERE id = ?");
            a.mit(projekt);
            if (a.schritt() && !a.istNull(0)) g.sprache = a.text(0);
        }
        {
            auto a = v.anweisung(
                "SELECT id FROM bereich WHERE projekt_id = ? AND arbeit = 1 AND geloescht IS NULL ORDER BY rang, id "
                "LIMIT 1");
            a.mit(projekt);
            if (a.schritt()) g.arbeit = a.text(0);
        }
        const std::vector<Textblatt> blaetter = lebende(v, projekt);
        g.dokumente = belegdokumente(blaetter, belegeDerBlaetter(blaetter));
        g.quellen = LesewerftKern::belegquellen(v, zuLoesendeKennungen(g.dokumente), projekt);
        return g;
    });
    const QString sprache = g.sprache.value_or(QStringLiteral("de"));
    return laufstand(g.dokumente, setzeDokumente(g.dokumente, g.quellen, stilCsl, sprache), g.quellen, g.arbeit,
                     vorher, kurzname, einschuebe, englischeWorte(sprache));
}

}  // namespace LesewerftKern
