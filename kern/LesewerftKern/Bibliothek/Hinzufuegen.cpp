// Adding sources: one CSL-JSON entry becomes a new source, or completes the
// source that already holds the same work (taking it back from the trash).
// No two sources carry the same DOI, PMID or OpenAlex id: every path here
// looks for the holder of an identifier before it writes one.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "LesewerftKern/Quellen/Werkabgleich.hpp"
#include "LesewerftKern/Quellen/Zuordnung.hpp"
#include "LesewerftKern/Speicher/Speicherform.hpp"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <array>
#include <map>

namespace LesewerftKern {

namespace {

using Json = nlohmann::ordered_json;

constexpr int kHoechstensSchritte = 10;

std::optional<QString> alsQ(const std::optional<std::string>& s) {
    return s ? std::optional<QString>(QString::fromStdString(*s)) : std::nullopt;
}

// The three identifier kinds in the order they are looked up: the column,
// the entry field that carries it, and the name in the error sentence.
struct Kennungsart {
    const char* spalte;
    const char* feld;
    const char* name;
    std::optional<std::string> Rechenkern::Dublettenschluessel::*schluessel;
    std::optional<QString> Quelle::*wert;
};
const std::array<Kennungsart, 3> kArten = {{
    {"doi", "DOI", "DOI", &Rechenkern::Dublettenschluessel::doi, &Quelle::doi},
    {"pmid", "PMID", "PMID", &Rechenkern::Dublettenschluessel::pmid, &Quelle::pmid},
    {"openalex", "_openalex", "OpenAlex-Kennung", &Rechenkern::Dublettenschluessel::openalex, &Quelle::openalex},
}};

std::string sqlNach(const Kennungsart& art, const char* vorne, const char* hinten = "") {
    return std::string(vorne) + art.spalte + " = ?" + hinten;
}

std::optional<Json> alsJson(const std::string& text) {
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

// The entry's title after trimming, as the check before anything is written
// needs it: a text, or a list whose first element is a text.
bool hatTitel(const std::optional<Json>& eintrag) {
    if (!eintrag || !eintrag->is_object()) return false;
    auto it = eintrag->find("title");
    if (it == eintrag->end()) return false;
    const Json* titel = &*it;
    if (titel->is_array()) {
        if (titel->empty()) return false;
        titel = &(*titel)[0];
    }
    if (!titel->is_string()) return false;
    return !QString::fromStdString(titel->get<std::string>()).trimmed().isEmpty();
}

std::optional<Quelle> quelleMit(Verbindung& v, const std::string& sql, const QString& wert) {
    auto a = v.anweisung(sql);
    a.mit(wert);
    if (!a.schritt()) return std::nullopt;
    return Quelle::ausZeile(a);
}

std::optional<Quelle> quelle(Verbindung& v, const QString& id) {
    return quelleMit(v, "SELECT * FROM quelle WHERE id = ?", id);
}

// The end of a source's merge chain (at most ten steps); a link to a missing
// source ends the walk where it is.
Quelle ende(Verbindung& v, Quelle q) {
    for (int n = 0; n < kHoechstensSchritte && q.zusammengefuehrtIn; ++n) {
        std::optional<Quelle> weiter = quelle(v, *q.zusammengefuehrtIn);
        if (!weiter) break;
        q = std::move(*weiter);
    }
    return q;
}

}  // namespace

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
    const char* sql = nullptr;
    std::string wert;
    if (auto* d = std::get_if<Rechenkern::Kennung::doi>(&kennung.fall)) {
        sql = "SELECT * FROM quelle WHERE doi = ? ORDER BY rowid LIMIT 1";
        wert = d->wert;
    } else if (auto* p = std::get_if<Rechenkern::Kennung::pmid>(&kennung.fall)) {
        sql = "SELECT * FROM quelle WHERE pmid = ? ORDER BY rowid LIMIT 1";
        wert = p->wert;
    } else {
        return false;
    }
    return schreibe([&](Verbindung& v) {
        std::optional<Quelle> gefunden = quelleMit(v, sql, QString::fromStdString(wert));
        if (!gefunden) return false;
        const Quelle q = ende(v, std::move(*gefunden));
        if (q.geloescht) v.fuehreAus("UPDATE quelle SET geloescht = NULL WHERE id = ?", q.id);
        if (projekt) verknuepfe(q.id, *projekt, v, weg);
        return true;
    });
}

Quelle Bibliothek::aendere(const QuellenId& quelleId, const QString& cslJson, const std::optional<QString>& stand) {
    const std::string roh = cslJson.toStdString();
    const Rechenkern::Dublettenschluessel keys = Rechenkern::dublettenschluessel(roh);
    const QString normal = QString::fromStdString(Rechenkern::normalisiereEintrag(roh, quelleId.wert().toStdString()));
    if (!hatTitel(alsJson(normal.toStdString()))) throw OhneTitel();

    return schreibe([&](Verbindung& v) {
        std::optional<Quelle> da = quelle(v, quelleId);
        if (!da) throw Datenbankfehler(SQLITE_ERROR, std::string("Quelle fehlt"));
        Quelle q = std::move(*da);
        if (stand && *stand != q.cslJson) throw AngabenVeraendert();
        for (const Kennungsart& art : kArten) {
            const std::optional<QString> wert = alsQ(keys.*art.schluessel);
            if (!wert) continue;
            auto a = v.anweisung(sqlNach(art, "SELECT geloescht FROM quelle WHERE ", " AND id <> ? LIMIT 1"));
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
