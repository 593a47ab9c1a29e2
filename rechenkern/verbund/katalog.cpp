#include "verbund/katalog.hpp"

#include "suche/fehler.hpp"
#include "text/teile.hpp"

#include <array>

namespace rechenkern::verbund {

namespace {

using G = Datenbankgruppe;

constexpr std::array<Db, 14> ZEILEN{{
    {"pubmed", "PubMed", "PubMed", G::Fach,
     "Medizin, Pflege und Gesundheit: Zeitschriftenartikel aus aller Welt, mit Schlagwörtern (MeSH).",
     "jahr,sprache,studientyp",
     "Courtesy of the U.S. National Library of Medicine. Die NLM empfiehlt oder unterstützt diese App nicht.", 350, 200,
     10000, true, true, true, true, true, true},
    {"europepmc", "Europe PMC", "Europe PMC", G::Fach,
     "Lebenswissenschaften und Medizin: alles aus PubMed, dazu Preprints und viele freie Volltexte.", "jahr,sprache",
     "Daten: Europe PMC.", 500, 100, 2000, true, true, true, true, true, false},
    {"openalex", "OpenAlex", "OpenAlex", G::Fachuebergreifend,
     "Alle Fächer: Artikel, Bücher, Preprints und Hochschulschriften aus aller Welt.", "jahr,sprache,studientyp",
     "Daten: OpenAlex, CC0.", 100, 200, 10000, true, true, false, true, true, true},
    {"doaj", "DOAJ", "DOAJ", G::Fachuebergreifend,
     "Alle Fächer, nur frei zugängliche Zeitschriften: Jeder Treffer ist frei lesbar.", "", "Daten: DOAJ, CC0.", 500,
     100, 2000, true, true, false, true, true, false},
    {"eric", "ERIC", "ERIC", G::Fach, "Bildung und Erziehung: Artikel und Berichte, jeder mit Abstract.", "",
     "Daten: ERIC, U.S. Department of Education.", 1000, 200, 2000, true, true, true, false, true, false},
    {"arxiv", "arXiv", "arXiv", G::Fach,
     "Physik, Mathematik, Informatik und Nachbarfächer: Preprints, oft vor der Begutachtung.", "jahr",
     "Daten: arXiv. arXiv empfiehlt oder unterstützt diese App nicht.", 3000, 500, 30000, true, true, false, true, true,
     false},
    {"zbmath", "zbMATH Open", "zbMATH", G::Fach,
     "Mathematik und ihre Anwendungen: Artikel, Bücher und Preprints, viele mit Besprechung. Zusammenfassungen zeigt "
     "zbMATH nur zum Teil.",
     "jahr,sprache",
     "Daten: zbMATH Open, CC BY-SA 4.0. Wer Daten daraus weitergibt, gibt sie unter derselben Lizenz weiter.", 1000, 100,
     2000, true, true, true, true, true, false},
    {"econbiz", "EconBiz", "EconBiz", G::Fach,
     "Wirtschaft: Bücher, Aufsätze und Arbeitspapiere, ohne Abstracts. Noch im Testbetrieb.", "", "Daten: EconBiz, ZBW.",
     1000, 100, 2000, false, false, true, true, true, false},
    {"dnb", "Deutsche Nationalbibliothek", "DNB", G::Buecher,
     "Bücher und Hochschulschriften aus dem deutschen Sprachraum, kaum Zeitschriftenartikel. Zusammenfassungen nur bei "
     "einem Teil.",
     "jahr,sprache", "Daten: Deutsche Nationalbibliothek, CC0.", 1000, 100, 99099, true, true, true, true, true, false},
    {"clinicaltrials", REGISTER, "ClinicalTrials", G::Fach,
     "Studienregister: geplante, laufende und abgeschlossene klinische Studien aus aller Welt, viele noch ohne Artikel.",
     "jahr",
     "Daten: ClinicalTrials.gov, U.S. National Library of Medicine. Die NLM empfiehlt oder unterstützt diese App "
     "nicht.",
     1500, 200, 10000, true, true, false, true, false, false},
    {"cinahl", "CINAHL", "CINAHL", G::Hochschule, "Pflege und Gesundheitsberufe, mit eigenen Schlagwörtern.", "",
     "Nur über deine Hochschule. Was aus CINAHL kommt, geht nie an die KI.", 0, 0, 0, true, false, true, true, true,
     false},
    {"psycinfo", "APA PsycInfo", "PsycInfo", G::Hochschule, "Psychologie und Nachbarfächer, mit eigenem Thesaurus.", "",
     "Nur über deine Hochschule.", 0, 0, 0, true, false, true, true, true, false},
    {"scopus", "Scopus", "Scopus", G::Hochschule, "Alle Fächer: große Datenbank mit Zitationen.", "",
     "Nur über deine Hochschule.", 0, 0, 0, true, false, false, true, true, false},
    {"wos", "Web of Science", "WoS", G::Hochschule, "Alle Fächer: ausgewählte Zeitschriften mit Zitationen.", "",
     "Nur über deine Hochschule.", 0, 0, 0, true, false, false, true, true, false},
}};

}  // namespace

std::span<const Db> katalog() { return ZEILEN; }

const Db* db(std::string_view kennung) {
    for (const Db& zeile : ZEILEN) {
        if (zeile.kennung.size() == kennung.size() && zeile.kennung == kennung) return &zeile;
    }
    return nullptr;
}

std::uint32_t stelle(std::string_view kennung) {
    for (std::uint32_t i = 0; i < ZEILEN.size(); ++i) {
        if (ZEILEN[i].kennung == kennung) return i;
    }
    return static_cast<std::uint32_t>(ZEILEN.size());
}

std::string anzeigename(std::string_view kennung) {
    const Db* zeile = db(kennung);
    return std::string(zeile ? zeile->name : kennung);
}

std::string kurzname(std::string_view kennung) {
    const Db* zeile = db(kennung);
    return std::string(zeile ? zeile->kurz : kennung);
}

const Db& abrufbar(std::string_view kennung) {
    const Db* zeile = db(kennung);
    if (!zeile) throw suche::ungueltig("Diese Datenbank kennt die App nicht.");
    if (zeile->gruppe == Datenbankgruppe::Hochschule) {
        throw suche::ungueltig(std::string(zeile->name) +
                               " kann die App nicht selbst fragen. Such dort und lies die Export-Datei ein.");
    }
    return *zeile;
}

std::uint32_t grenze(const Db& zeile) { return std::min(zeile.hoechstens, treffergrenze()); }

std::string aufzaehlung(const std::vector<std::string>& teile) {
    if (teile.empty()) return {};
    if (teile.size() == 1) return teile.front();
    std::string s;
    for (std::size_t i = 0; i + 1 < teile.size(); ++i) {
        if (i > 0) s += ", ";
        s += teile[i];
    }
    return s + " und " + teile.back();
}

std::optional<std::string> klammer(const std::vector<std::string>& teile, std::string_view joiner) {
    if (teile.empty()) return std::nullopt;
    if (teile.size() == 1) return teile.front();
    return "(" + text::verbunden(teile, joiner) + ")";
}

Datenbankangabe angabe(const Db& z) {
    Datenbankangabe a;
    a.kennung = z.kennung;
    a.name = z.name;
    a.kurz = z.kurz;
    a.gruppe = z.gruppe;
    a.abdeckung = z.abdeckung;
    a.abstracts = z.abstracts;
    a.freie_volltexte = z.freie_volltexte;
    a.schlagwoerter = z.schlagwoerter;
    a.boolesch = z.boolesch;
    a.feldsuche = z.feldsuche;
    std::string_view rest = z.eingrenzungen;
    while (!rest.empty()) {
        const std::size_t komma = rest.find(',');
        a.eingrenzungen.emplace_back(rest.substr(0, komma));
        rest = komma == std::string_view::npos ? std::string_view{} : rest.substr(komma + 1);
    }
    const bool selbst = z.gruppe != Datenbankgruppe::Hochschule;
    a.abrufbar = selbst;
    a.abstand_ms = z.abstand_ms;
    a.verbindungen = selbst ? 1 : 0;
    a.seitengroesse = z.seitengroesse;
    a.hoechstens = z.hoechstens;
    a.eigener_schluessel = z.eigener_schluessel;
    a.pflichtzeile = z.pflichtzeile;
    return a;
}

}  // namespace rechenkern::verbund
