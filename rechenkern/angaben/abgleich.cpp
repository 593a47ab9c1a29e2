#include "angaben/abgleich.hpp"

#include "angaben/felder.hpp"
#include "angaben/form.hpp"
#include "arten/tabellen.hpp"
#include "quelle/eintrag.hpp"
#include "quelle/kennungen.hpp"
#include "text/teile.hpp"

#include <algorithm>
#include <array>
#include <functional>
#include <string>

namespace rechenkern::formular {

namespace {

// The text fields that fetched data can fill, in the order of the change
// list, each with its name for a sheet that lacks the row.
struct Holfeld {
    std::string_view schluessel;
    std::string Angaben::*feld;
    std::string_view ersatzname;
};

constexpr auto HOLFELDER = std::to_array<Holfeld>({
    {"kurztitel", &Angaben::kurztitel, "Kurztitel"},
    {"erschienen_in", &Angaben::erschienen_in, "Zeitschrift"},
    {"jahr", &Angaben::jahr, "Jahr"},
    {"band", &Angaben::band, "Jahrgang"},
    {"heft", &Angaben::heft, "Heft"},
    {"seiten", &Angaben::seiten, "Seiten"},
    {"nummer", &Angaben::nummer, "Nummer"},
    {"auflage", &Angaben::auflage, "Auflage"},
    {"verlag", &Angaben::verlag, "Verlag"},
    {"ort", &Angaben::ort, "Ort"},
    {"reihe", &Angaben::reihe, "Reihe"},
    {"reihe_band", &Angaben::reihe_band, "Band der Reihe"},
    {"veranstaltung", &Angaben::veranstaltung, "Tagung"},
    {"version", &Angaben::version, "Version"},
    {"doi", &Angaben::doi, "DOI"},
    {"pmid", &Angaben::pmid, "PMID"},
    {"isbn", &Angaben::isbn, "ISBN"},
    {"issn", &Angaben::issn, "ISSN"},
    {"url", &Angaben::url, "Adresse (URL)"},
    {"sprache", &Angaben::sprache, "Sprache"},
    {"zusammenfassung", &Angaben::zusammenfassung, "Abstract"},
    {"schlagwoerter", &Angaben::schlagwoerter, "Schlagwörter"},
});

std::string_view ab_erster_ziffer(std::string_view text) {
    const auto stelle = text.find_first_of("0123456789");
    return stelle == std::string_view::npos ? std::string_view() : text.substr(stelle);
}

bool gleicher_wert(std::string_view schluessel, const std::string& jetzt, const std::string& geholt) {
    if (schluessel == "doi") {
        // Case and a resolver or "doi:" prefix do not make another DOI.
        const auto a = quelle::doi_aus(jetzt);
        const auto b = quelle::doi_aus(geholt);
        return a && b && *a == *b;
    }
    if (schluessel == "pmid") return ab_erster_ziffer(jetzt) == ab_erster_ziffer(geholt);
    return text::getrimmt(jetzt) == text::getrimmt(geholt);
}

std::string gezeigter_titel(const Angaben& a) {
    return a.untertitel.empty() ? a.titel : a.titel + ": " + a.untertitel;
}

// Compared by the form's values when a stored entry is refreshed, in the
// order in which changed names are reported.
struct Vergleich {
    std::string_view name;
    std::function<bool(const Angaben&, const Angaben&)> gleich;
};

template <class T>
std::function<bool(const Angaben&, const Angaben&)> gleiches(T Angaben::*feld) {
    return [feld](const Angaben& a, const Angaben& b) { return a.*feld == b.*feld; };
}

std::function<bool(const Angaben&, const Angaben&)> gleiche_liste(std::vector<Person> Angaben::*feld) {
    return [feld](const Angaben& a, const Angaben& b) { return gleiche_personen(a.*feld, b.*feld); };
}

}  // namespace

Abgleichung uebernimm(const Angaben& jetzt, std::string_view geholt_csl_json) {
    const Angaben geholt = lies(quelle::normalisiere(eintrag::lies_objekt(geholt_csl_json), ""));

    Abgleichung ergebnis{jetzt, {}};
    Angaben& neu = ergebnis.angaben;
    auto& aenderungen = ergebnis.aenderungen;

    // A fetched "document" says nothing about the type.
    if (!geholt.art.empty() && geholt.art != "document" && geholt.art != neu.art) {
        aenderungen.push_back(
            Feldaenderung{"Art", arten::artname_im_blatt(neu.art), arten::artname_im_blatt(geholt.art)});
        neu.art = geholt.art;
    }
    const auto zeilen = felder(neu.art);

    if (!geholt.titel.empty() && (geholt.titel != neu.titel || geholt.untertitel != neu.untertitel)) {
        aenderungen.push_back(Feldaenderung{"Titel", gezeigter_titel(neu), gezeigter_titel(geholt)});
        neu.titel = geholt.titel;
        neu.untertitel = geholt.untertitel;
    }

    for (const auto liste : {&Angaben::autoren, &Angaben::herausgeber, &Angaben::uebersetzer}) {
        if ((geholt.*liste).empty() || gleiche_personen(geholt.*liste, neu.*liste)) continue;
        aenderungen.push_back(Feldaenderung{"Personen", personentext(neu.*liste), personentext(geholt.*liste)});
        neu.*liste = geholt.*liste;
    }

    for (const auto& f : HOLFELDER) {
        const std::string& wert = geholt.*f.feld;
        // An empty fetched field never replaces an entered one.
        if (text::leer(wert) || gleicher_wert(f.schluessel, neu.*f.feld, wert)) continue;
        const auto name = name_in(zeilen, f.schluessel);
        aenderungen.push_back(Feldaenderung{name ? *name : std::string(f.ersatzname), neu.*f.feld, wert});
        neu.*f.feld = wert;
    }

    if (neu.art == "thesis" && !geholt.abschluss.empty()) {
        neu.abschluss = geholt.abschluss;
        neu.veroeffentlicht = geholt.veroeffentlicht;
    }
    return ergebnis;
}

Frischung frische(std::string_view alt_csl_json, std::string_view neu_csl_json) {
    const Json alt = eintrag::lies_objekt(alt_csl_json);
    const Json neu = quelle::normalisiere(eintrag::lies_objekt(neu_csl_json), "");
    const std::vector<std::string> von_hand = eintrag::texte(alt, "_vonHand");

    Json zusammen = alt;
    for (const auto& [schluessel, wert] : neu.items()) {
        if (schluessel == "id") continue;
        if (!schluessel.empty() && schluessel.front() == '_') {
            // The kind of a hit is read from the publication types, so a
            // fetched list of them is the one own member taken over.
            const bool typen = schluessel == "_publikationstypen" && wert.is_array() && !wert.empty();
            if (!typen) continue;
        }
        if (std::find(von_hand.begin(), von_hand.end(), schluessel) != von_hand.end()) continue;
        zusammen[schluessel] = wert;
    }
    zusammen.erase("_angabenPruefen");

    const Angaben vorher = lies(alt);
    const Angaben nachher = lies(zusammen);
    const std::vector<Vergleich> vergleiche{
        {"Art", gleiches(&Angaben::art)},
        {"Titel", [](const Angaben& a, const Angaben& b) { return a.titel == b.titel && a.untertitel == b.untertitel; }},
        {"Autor:innen", gleiche_liste(&Angaben::autoren)},
        {"Herausgeber:innen", gleiche_liste(&Angaben::herausgeber)},
        {nachher.art == "chapter" ? "Buchtitel" : "Zeitschrift", gleiches(&Angaben::erschienen_in)},
        {"Jahr", gleiches(&Angaben::jahr)},
        {"Band", gleiches(&Angaben::band)},
        {"Heft", gleiches(&Angaben::heft)},
        {"Seiten", gleiches(&Angaben::seiten)},
        {"Auflage", gleiches(&Angaben::auflage)},
        {"Verlag", gleiches(&Angaben::verlag)},
        {"Ort", gleiches(&Angaben::ort)},
        {"DOI", gleiches(&Angaben::doi)},
        {"ISBN", gleiches(&Angaben::isbn)},
        {"Adresse (URL)", gleiches(&Angaben::url)},
        {"Abgerufen am", gleiches(&Angaben::abgerufen)},
    };
    Frischung ergebnis{eintrag::schreibe(zusammen), {}};
    for (const auto& v : vergleiche) {
        if (!v.gleich(vorher, nachher)) ergebnis.geaendert.emplace_back(v.name);
    }
    if (eintrag::feld(alt, "abstract") != eintrag::feld(zusammen, "abstract")) ergebnis.geaendert.emplace_back("Zusammenfassung");
    if (eintrag::texte(alt, "_publikationstypen") != eintrag::texte(zusammen, "_publikationstypen")) {
        ergebnis.geaendert.emplace_back("Publikationstypen");
    }
    return ergebnis;
}

}  // namespace rechenkern::formular
