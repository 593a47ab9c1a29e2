// Adding sources: one CSL-JSON entry becomes a new source, or completes the
// source that already holds the same work (taking it back from the trash).
// No two sources carry the same DOI, PMID or OpenAlex id: every path here
// looks for the holder of an identifier before it writes one.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "LesewerftKern/Quellen/Werkabgleich.hpp"
#include "LesewerftKern/Quellen/Zuordnung.hpp"
#include "LesewerftKern/Speicher/Speicherform.hpp"

#include <sqlite3.h>

namespace LesewerftKern {

std::pair<Hinzufuegung, bool> Bibliothek::fuegeHinzu(const QString& cslJson, const std::optional<QString>& herkunft,
                                                     const std::optional<ProjektId>& projektId,
                                                     const std::optional<Weg>& weg, Verbindung& v, bool abgleich,
                                                     const std::optional<QuellenId>& quellenId) {
    const std::optional<QString> projekt = projektId ? std::optional<QString>(projektId->wert()) : std::nullopt;
    const std::optional<QString> id = quellenId ? std::optional<QString>(quellenId->wert()) : std::nullopt;
    const Eintragsvorlage vorlage = bereiteEintragVor(cslJson, herkunft, id);
    return fuegeHinzu(vorlage, projekt, weg, v, abgleich);
}

std::pair<Hinzufuegung, bool> Bibliothek::fuegeHinzu(const Eintragsvorlage& vorlage,
                                                     const std::optional<QString>& projekt,
                                                     const std::optional<Weg>& weg, Verbindung& v, bool abgleich) {
    Datenbestand bestand(v);
    return schreibeEntscheid(v, entscheide(bestand, vorlage, abgleich), projekt, weg);
}

Hinzufuegung Bibliothek::fuegeHinzu(const QString& cslJson, const std::optional<QString>& herkunft,
                                    const std::optional<ProjektId>& projekt, const std::optional<Weg>& weg) {
    return schreibe([&](Verbindung& v) {
        return fuegeHinzu(cslJson, herkunft, projekt, weg, v, true, std::nullopt).first;
    });
}

void Bibliothek::fuegeHinzu(const QuellenId& quelle, const ProjektId& projekt) {
    schreibe([&](Verbindung& v) { verknuepfe(quelle, projekt, v, std::nullopt); });
}

bool Bibliothek::verknuepfeVorhandene(const Rechenkern::Kennung& kennung, const std::optional<QString>& projekt,
                                      const std::optional<Weg>& weg) {
    // The kinds' order: DOI first, then PMID.
    int art = 0;
    std::string wert;
    if (auto* d = std::get_if<Rechenkern::Kennung::doi>(&kennung.fall)) {
        art = 0;
        wert = d->wert;
    } else if (auto* p = std::get_if<Rechenkern::Kennung::pmid>(&kennung.fall)) {
        art = 1;
        wert = p->wert;
    } else {
        return false;
    }
    return schreibe([&](Verbindung& v) {
        Datenbestand bestand(v);
        std::optional<Quelle> gefunden = bestand.mitKennung(art, QString::fromStdString(wert));
        if (!gefunden) return false;
        const Quelle q = endeDerKette(bestand, std::move(*gefunden));
        if (q.geloescht) v.fuehreAus("UPDATE quelle SET geloescht = NULL WHERE id = ?", q.id);
        if (projekt) verknuepfe(q.id, *projekt, v, weg);
        return true;
    });
}

Quelle Bibliothek::aendere(const QuellenId& quelleId, const QString& cslJson, const std::optional<QString>& stand) {
    const std::string roh = cslJson.toStdString();
    const Rechenkern::Dublettenschluessel keys = Rechenkern::dublettenschluessel(roh);
    const QString normal = QString::fromStdString(Rechenkern::normalisiereEintrag(roh, quelleId.wert().toStdString()));
    if (!hatTitel(normal.toStdString())) throw OhneTitel();

    return schreibe([&](Verbindung& v) {
        std::optional<Quelle> da = Datenbestand(v).mitId(quelleId.wert());
        if (!da) throw Datenbankfehler(SQLITE_ERROR, std::string("Quelle fehlt"));
        Quelle q = std::move(*da);
        if (stand && *stand != q.cslJson) throw AngabenVeraendert();
        for (const Kennungsart& art : kennungsarten()) {
            const std::optional<QString> wert = alsQ(keys.*art.schluessel);
            if (!wert) continue;
            auto a = v.anweisung(art.sql("SELECT geloescht FROM quelle WHERE ", " AND id <> ? LIMIT 1"));
            a.mit(*wert, q.id);
            if (a.schritt()) throw DoppelteKennung(QString::fromLatin1(art.name), !a.istNull(0));
        }
        const std::optional<QString> neueDoi = alsQ(keys.doi);
        const std::optional<QString> neuePmid = alsQ(keys.pmid);
        q.cslJson = normal;
        if (neueDoi != q.doi) q.rueckzugGeprueft.reset();
        if (neueDoi != q.doi || neuePmid != q.pmid)
            v.fuehreAus("UPDATE pruefstueck SET pmid = NULL WHERE quelle_id = ?", q.id);
        q.doi = neueDoi;
        q.pmid = neuePmid;
        q.openalex = alsQ(keys.openalex);
        q.titelSchluessel = alsQ(keys.titel);
        q.aktualisiere(v);
        return q;
    });
}

}  // namespace LesewerftKern
