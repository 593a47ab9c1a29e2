#include "LesewerftKern/Quellen/Werkabgleich.hpp"

#include "LesewerftKern/Grund/Fehler.hpp"
#include "LesewerftKern/Quellen/Zuordnung.hpp"
#include "LesewerftKern/Speicher/Speicherform.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <limits>
#include <map>

namespace LesewerftKern {

namespace {

using Json = nlohmann::ordered_json;

constexpr int kHoechstensSchritteImAbgleich = 10;

// The entry's title after trimming: a text, or a list whose first element is
// a text.
bool hatTitel(const Json& eintrag) {
    if (!eintrag.is_object()) return false;
    auto it = eintrag.find("title");
    if (it == eintrag.end()) return false;
    const Json* titel = &*it;
    if (titel->is_array()) {
        if (titel->empty()) return false;
        titel = &(*titel)[0];
    }
    if (!titel->is_string()) return false;
    return !QString::fromStdString(titel->get<std::string>()).trimmed().isEmpty();
}

// Origins whose data is stricter to handle; a merge takes on the stricter.
int strenge(const std::optional<QString>& herkunft) {
    if (!herkunft) return 0;
    if (*herkunft == QLatin1String("cinahl")) return 2;
    if (*herkunft == QLatin1String("ebsco")) return 1;
    return 0;
}

const auto& kArten = kennungsarten();

std::optional<Quelle> quelleMit(Verbindung& v, const std::string& sql, const QString& wert) {
    auto a = v.anweisung(sql);
    a.mit(wert);
    if (!a.schritt()) return std::nullopt;
    return Quelle::ausZeile(a);
}

Rechenkern::Dublettenschluessel schluesselVon(const Quelle& q) {
    auto s = [](const std::optional<QString>& w) {
        return w ? std::optional<std::string>(w->toStdString()) : std::nullopt;
    };
    return {s(q.doi), s(q.pmid), s(q.openalex), s(q.titelSchluessel)};
}

std::optional<Quelle> findeWerk(Werkbestand& b, const Rechenkern::Dublettenschluessel& neu) {
    for (int art = 0; art < 3; ++art) {
        const auto& wert = neu.*kArten[art].schluessel;
        if (!wert) continue;
        if (auto q = b.mitKennung(art, QString::fromStdString(*wert))) return q;
    }
    if (!neu.titel) return std::nullopt;
    for (Quelle& q : b.mitTitel(QString::fromStdString(*neu.titel)))
        if (Rechenkern::gleichesWerk(schluesselVon(q), neu)) return std::move(q);
    return std::nullopt;
}

bool nichtLeererText(const Json& j, const char* feld) {
    auto it = j.find(feld);
    return it != j.end() && it->is_string() && !it->get<std::string>().empty();
}

bool textliste(const Json& j) {
    if (!j.is_array() || j.empty()) return false;
    for (const Json& e : j)
        if (!e.is_string()) return false;
    return true;
}

}  // namespace

const std::array<Kennungsart, 3>& kennungsarten() {
    static const std::array<Kennungsart, 3> arten = {{
        {"doi", "DOI", "DOI", &Rechenkern::Dublettenschluessel::doi, &Quelle::doi},
        {"pmid", "PMID", "PMID", &Rechenkern::Dublettenschluessel::pmid, &Quelle::pmid},
        {"openalex", "_openalex", "OpenAlex-Kennung", &Rechenkern::Dublettenschluessel::openalex, &Quelle::openalex},
    }};
    return arten;
}

std::string Kennungsart::sql(const char* vorne, const char* hinten) const {
    return std::string(vorne) + spalte + " = ?" + hinten;
}

bool hatTitel(const std::string& cslJson) {
    const Json eintrag = Json::parse(cslJson, nullptr, false);
    return !eintrag.is_discarded() && hatTitel(eintrag);
}

std::optional<QString> alsQ(const std::optional<std::string>& s) {
    return s ? std::optional<QString>(QString::fromStdString(*s)) : std::nullopt;
}

Quelle endeDerKette(Werkbestand& b, Quelle q) {
    for (int n = 0; n < kHoechstensSchritteImAbgleich && q.zusammengefuehrtIn; ++n) {
        std::optional<Quelle> weiter = b.mitId(*q.zusammengefuehrtIn);
        if (!weiter) break;
        q = std::move(*weiter);
    }
    return q;
}

Eintragsvorlage bereiteEintragVor(const QString& cslJson, const std::optional<QString>& herkunft,
                                  const std::optional<QString>& id) {
    Eintragsvorlage e;
    e.id = id.value_or(neueKennung());
    e.herkunft = herkunft;
    try {
        const std::string roh = cslJson.toStdString();
        e.schluessel = Rechenkern::dublettenschluessel(roh);
        const Json eintrag = Json::parse(roh, nullptr, false);
        e.mitTitel = !eintrag.is_discarded() && hatTitel(eintrag);
        if (!e.mitTitel) return e;
        if (auto it = eintrag.find("_zurueckgezogen"); it != eintrag.end() && it->is_boolean())
            e.zurueckgezogen = it->get<bool>();
        if (!e.herkunft)
            if (auto it = eintrag.find("_herkunft"); it != eintrag.end() && it->is_string())
                e.herkunft = QString::fromStdString(it->get<std::string>());
        try {
            e.normal = QString::fromStdString(Rechenkern::normalisiereEintrag(roh, e.id.toStdString()));
        } catch (...) {
            e.normalFehler = std::current_exception();
        }
        const auto abstract = eintrag.find("abstract");
        e.zusammenfassung = QString::fromStdString(Rechenkern::zusammenfassungText(
            abstract != eintrag.end() && abstract->is_string() ? abstract->get<std::string>() : std::string()));
        if (nichtLeererText(eintrag, "_openalexTyp")) e.openalexTyp = eintrag["_openalexTyp"].dump();
        if (auto it = eintrag.find("_publikationstypen"); it != eintrag.end() && textliste(*it))
            e.publikationstypen = it->dump();
    } catch (...) {
        e.fehler = std::current_exception();
    }
    return e;
}

// ---- The library on a connection

std::optional<Quelle> Datenbestand::mitKennung(int art, const QString& wert) {
    return quelleMit(v_, kArten[art].sql("SELECT * FROM quelle WHERE ", " ORDER BY rowid LIMIT 1"), wert);
}

std::vector<Quelle> Datenbestand::mitTitel(const QString& schluessel) {
    std::vector<Quelle> alle;
    auto a = v_.anweisung("SELECT * FROM quelle WHERE titel_schluessel = ? ORDER BY geloescht IS NOT NULL, rowid");
    a.mit(schluessel);
    while (a.schritt()) alle.push_back(Quelle::ausZeile(a));
    return alle;
}

std::vector<std::pair<std::int64_t, Quelle>> Datenbestand::mitTitelUndZeile(const QString& schluessel) {
    std::vector<std::pair<std::int64_t, Quelle>> alle;
    auto a = v_.anweisung("SELECT rowid AS zeile_, * FROM quelle WHERE titel_schluessel = ?");
    a.mit(schluessel);
    while (a.schritt()) alle.emplace_back(a.ganzzahl(0), Quelle::ausZeile(a));
    return alle;
}

std::optional<Quelle> Datenbestand::mitId(const QString& id) {
    return quelleMit(v_, "SELECT * FROM quelle WHERE id = ?", id);
}

bool Datenbestand::gehalten(int art, const QString& wert) {
    return v_.ganzzahl(kArten[art].sql("SELECT count(*) FROM quelle WHERE "), wert).value_or(0) > 0;
}

// ---- The library as it would be

std::optional<Quelle> Schattenbestand::geschattet(std::optional<Quelle> q) const {
    if (!q) return q;
    if (auto it = quellen_.find(q->id); it != quellen_.end()) return it->second;
    return q;
}

std::optional<Quelle> Schattenbestand::mitKennung(int art, const QString& wert) {
    // Identifiers are held by one source at most, and adding never takes one
    // away: one set in memory is the only holder.
    if (auto it = kennungen_[art].find(wert); it != kennungen_[art].end()) return quellen_.at(it->second);
    return geschattet(db_.mitKennung(art, wert));
}

std::vector<Quelle> Schattenbestand::mitTitel(const QString& schluessel) {
    std::vector<std::pair<std::int64_t, Quelle>> alle = db_.mitTitelUndZeile(schluessel);
    for (auto& [zeile, q] : alle)
        if (auto it = quellen_.find(q.id); it != quellen_.end()) q = it->second;
    // New sources come after every stored row, in the order they were added.
    if (auto it = neueNachTitel_.find(schluessel); it != neueNachTitel_.end())
        for (const auto& [stelle, id] : it->second)
            alle.emplace_back(std::numeric_limits<std::int64_t>::max() / 2 + stelle, quellen_.at(id));
    std::stable_sort(alle.begin(), alle.end(), [](const auto& a, const auto& b) {
        const bool ag = a.second.geloescht.has_value(), bg = b.second.geloescht.has_value();
        if (ag != bg) return !ag;
        return a.first < b.first;
    });
    std::vector<Quelle> ergebnis;
    ergebnis.reserve(alle.size());
    for (auto& [z, q] : alle) ergebnis.push_back(std::move(q));
    return ergebnis;
}

std::optional<Quelle> Schattenbestand::mitId(const QString& id) {
    if (auto it = quellen_.find(id); it != quellen_.end()) return it->second;
    return db_.mitId(id);
}

bool Schattenbestand::gehalten(int art, const QString& wert) {
    return kennungen_[art].count(wert) > 0 || db_.gehalten(art, wert);
}

void Schattenbestand::merke(const Quelle& q, bool neu) {
    if (neu) {
        if (q.titelSchluessel) neueNachTitel_[*q.titelSchluessel].emplace_back(neue_, q.id);
        ++neue_;
    }
    for (int art = 0; art < 3; ++art)
        if (const auto& wert = q.*kArten[art].wert) kennungen_[art][*wert] = q.id;
    quellen_[q.id] = q;
}

bool Schattenbestand::verknuepfe(const QString& quelle, const QString& projekt) {
    if (!verknuepft_.insert({projekt, quelle}).second) return false;
    return v_.ganzzahl("SELECT count(*) FROM zuordnung WHERE projekt_id = ? AND quelle_id = ?", projekt, quelle)
               .value_or(0) == 0;
}

// ---- The decision and its writing

Werkentscheid entscheide(Werkbestand& b, const Eintragsvorlage& e, bool abgleich) {
    if (e.fehler) std::rethrow_exception(e.fehler);
    if (!e.mitTitel) throw OhneTitel();
    const Rechenkern::Dublettenschluessel& keys = e.schluessel;

    std::optional<Quelle> gefunden = abgleich ? findeWerk(b, keys) : std::nullopt;
    if (!gefunden) {
        if (e.normalFehler) std::rethrow_exception(e.normalFehler);
        Quelle q;
        q.id = e.id;
        q.cslJson = e.normal;
        for (const Kennungsart& art : kArten) {
            const std::optional<QString> wert = alsQ(keys.*art.schluessel);
            // Without matching the caller has taken out the identifiers that
            // other sources hold; one that slipped through is not stored
            // twice, so the identifier columns stay unique.
            if (wert && (abgleich || !b.gehalten(static_cast<int>(&art - kArten.data()), *wert))) q.*art.wert = wert;
        }
        q.titelSchluessel = alsQ(keys.titel);
        q.herkunft = e.herkunft;
        q.zurueckgezogen = e.zurueckgezogen;
        q.hinzugefuegt = QDateTime::currentDateTimeUtc();
        return {Werkentscheid::Art::neu, std::move(q), true};
    }

    Quelle q = endeDerKette(b, std::move(*gefunden));
    const Quelle vorher = q;
    std::map<std::string, Json> zusaetze;
    for (int art = 0; art < 3; ++art) {
        const std::optional<QString> wert = alsQ(keys.*kArten[art].schluessel);
        if (q.*kArten[art].wert || !wert || b.gehalten(art, *wert)) continue;
        q.*kArten[art].wert = wert;
        zusaetze[kArten[art].feld] = wert->toStdString();
    }

    Json gespeichert = Json::parse(q.cslJson.toStdString(), nullptr, false);
    const bool objekt = !gespeichert.is_discarded() && gespeichert.is_object();
    if (objekt) {
        if (!e.zusammenfassung.isEmpty() && !nichtLeererText(gespeichert, "abstract"))
            zusaetze["abstract"] = e.zusammenfassung.toStdString();
        if (!nichtLeererText(gespeichert, "_openalexTyp") && e.openalexTyp)
            zusaetze["_openalexTyp"] = Json::parse(*e.openalexTyp);
        if (e.publikationstypen) {
            const Json typen = Json::parse(*e.publikationstypen);
            auto da = gespeichert.find("_publikationstypen");
            if (da == gespeichert.end() || *da != typen) zusaetze["_publikationstypen"] = typen;
        }
    }
    if (!zusaetze.empty() && strenge(e.herkunft) > strenge(q.herkunft)) {
        q.herkunft = e.herkunft;
        zusaetze["_herkunft"] = e.herkunft->toStdString();
    }
    if (!zusaetze.empty() && objekt) {
        for (auto& [feld, wert] : zusaetze) gespeichert[feld] = std::move(wert);
        q.cslJson = QString::fromStdString(gespeichert.dump());
    }
    q.zurueckgezogen = q.zurueckgezogen || e.zurueckgezogen;
    const bool imPapierkorb = q.geloescht.has_value();
    q.geloescht.reset();
    const bool geaendert = !(q == vorher);
    return {imPapierkorb ? Werkentscheid::Art::zurueckgelegt : Werkentscheid::Art::schonDa, std::move(q), geaendert};
}

std::pair<Hinzufuegung, bool> schreibeEntscheid(Verbindung& v, Werkentscheid w, const std::optional<QString>& projekt,
                                                const std::optional<Weg>& weg) {
    if (w.art == Werkentscheid::Art::neu)
        w.quelle.fuegeEin(v);
    else if (w.geaendert)
        w.quelle.aktualisiere(v);
    const bool neuImProjekt = projekt ? verknuepfe(w.quelle.id, *projekt, v, weg) : false;
    switch (w.art) {
        case Werkentscheid::Art::neu:
            return {Hinzufuegung{Hinzufuegung::Neu{std::move(w.quelle)}}, neuImProjekt};
        case Werkentscheid::Art::zurueckgelegt:
            return {Hinzufuegung{Hinzufuegung::Zurueckgelegt{std::move(w.quelle)}}, neuImProjekt};
        case Werkentscheid::Art::schonDa:
            break;
    }
    return {Hinzufuegung{Hinzufuegung::SchonDa{std::move(w.quelle)}}, neuImProjekt};
}

}  // namespace LesewerftKern
