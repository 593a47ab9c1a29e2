// Material the user collects while working (a passage, an AI answer, an
// outline, a reference list) as a new set-aside sheet, and the flag that
// leaves a sheet's headings out of the numbering.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "LesewerftKern/Projekte/KIProtokoll.hpp"
#include "LesewerftKern/Speicher/Speicherform.hpp"

#include <sqlite3.h>

namespace LesewerftKern {

Materialanlage Bibliothek::legeMaterialAn(const QString& projekt, const QString& markdown, const QDateTime& jetzt,
                                          const std::optional<KIVermerk>& vermerk) {
    pruefeText(markdown);
    return schreibe([&](Verbindung& v) {
        std::vector<Textblatt> vorher;
        for (Textblatt& t : lebende(v, projekt))
            if (t.lage == Lage::ablage) vorher.push_back(std::move(t));

        Textblatt neu;
        neu.id = neueKennung();
        neu.projektId = projekt;
        neu.lage = Lage::ablage;
        neu.rang = static_cast<std::int64_t>(vorher.size());
        neu.markdown = markdown;
        neu.erstellt = jetzt;
        neu.geaendert = jetzt;
        neu.fuegeEin(v);

        std::vector<Textblatt> reihe = vorher;
        reihe.push_back(neu);
        schreibeRaenge(v, reihe, std::nullopt, Lage::ablage);

        // An answer taken over without its note in the log would be missing
        // from the AI declaration: then no sheet either.
        if (vermerk && !vermerkeUebernahme(vermerk->zeile, vermerk->protokoll, v))
            throw Datenbankfehler(SQLITE_ERROR, std::string("KI-Eintrag fehlt"));

        Materialanlage ergebnis;
        {
            auto a = v.anweisung("SELECT * FROM textblatt WHERE id = ?");
            a.mit(neu.id);
            if (!a.schritt()) throw BlattFehlt();
            ergebnis.neu = Textblatt::ausZeile(a);
        }
        QStringList ids = kennungen(vorher);
        ids.push_back(neu.id);
        ergebnis.wechsel.nachher = zeilen(v, ids);
        ergebnis.wechsel.vorher = std::move(vorher);
        return ergebnis;
    });
}

void Bibliothek::setzeOhneNummer(const QString& blatt, bool ohneNummer) {
    schreibe([&](Verbindung& v) {
        v.fuehreAus("UPDATE textblatt SET ohne_nummer = ? WHERE id = ?", ohneNummer, blatt);
        if (v.geaenderteZeilen() == 0) throw BlattFehlt();
    });
}

}  // namespace LesewerftKern
