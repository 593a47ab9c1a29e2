#include "angaben/felder.hpp"

#include "arten/tabellen.hpp"

#include <array>
#include <span>

namespace rechenkern::formular {

namespace {

struct Artname {
    std::string_view art;
    std::string_view name;
};

// A row's name: the same for every type, or one that some types replace.
struct Benennung {
    std::string_view vorgabe;
    std::span<const Artname> je_art{};

    std::string_view fuer(std::string_view art) const {
        for (const auto& a : je_art) {
            if (a.art == art) return a.name;
        }
        return vorgabe;
    }
};

constexpr auto VERANSTALTUNG = std::to_array<Artname>({{"speech", "Veranstaltung"}});
constexpr auto ERSCHIENEN_IN = std::to_array<Artname>({
    {"chapter", "Sammelwerk"},
    {"paper-conference", "Tagungsband"},
    {"article-newspaper", "Zeitung"},
    {"webpage", "Website"},
    {"legislation", "Gesetzblatt"},
    {"podcast", "Podcast"},
});
constexpr auto NUMMER = std::to_array<Artname>({
    {"article-journal", "Artikelnummer"},
    {"report", "Berichtsnummer"},
    {"leitlinie", "Registernummer"},
    {"standard", "Normnummer"},
    {"podcast", "Folge"},
});
constexpr auto DATUM = std::to_array<Artname>({
    {"speech", "Datum"},
    {"webpage", "Datum"},
    {"podcast", "Datum"},
    {"legislation", "Datum"},
    {"article-newspaper", "Datum"},
    {"leitlinie", "Stand"},
});
constexpr auto VERLAG = std::to_array<Artname>({
    {"thesis", "Hochschule"},
    {"report", "Institution"},
    {"manuscript", "Institution"},
    {"leitlinie", "Herausgebende Fachgesellschaft"},
    {"standard", "Herausgeber"},
    {"software", "Herausgeber"},
    {"dataset", "Herausgeber"},
    {"expertenstandard", "Herausgeber"},
    {"podcast", "Produktion"},
});

struct Zeile {
    std::string_view gruppe;
    std::string_view feld;
    Benennung name;
    // The types that show the row, separated by spaces; "*" for every type.
    std::string_view arten;
};

// In the order of the sheet.
constexpr auto ZEILEN = std::to_array<Zeile>({
    {"Studienart", "studienart", {"Studienart"}, "article-journal report thesis paper-conference manuscript"},
    {"Personen", "personen", {"Personen"}, "*"},
    {"Titel", "untertitel", {"Untertitel"}, "*"},
    {"Titel", "kurztitel", {"Kurztitel"}, "*"},
    {"Erschienen in", "veranstaltung", {"Tagung", VERANSTALTUNG}, "paper-conference speech"},
    {"Erschienen in", "erschienen_in", {"Zeitschrift", ERSCHIENEN_IN},
     "article-journal chapter paper-conference article-newspaper webpage legislation podcast"},
    {"Erschienen in", "band", {"Jahrgang"}, "article-journal"},
    {"Erschienen in", "heft", {"Heft"}, "article-journal"},
    {"Erschienen in", "seiten", {"Seiten"}, "article-journal chapter paper-conference article-newspaper legislation"},
    {"Erschienen in", "nummer", {"Nummer", NUMMER}, "article-journal report leitlinie standard podcast"},
    {"Veröffentlichung", "jahr", {"Jahr", DATUM}, "*"},
    {"Veröffentlichung", "abschluss", {"Abschluss"}, "thesis"},
    {"Veröffentlichung", "veroeffentlicht", {"Veröffentlicht"}, "thesis"},
    {"Veröffentlichung", "version", {"Version"}, "leitlinie software dataset"},
    {"Veröffentlichung", "gueltig_bis", {"Gültig bis"}, "leitlinie"},
    {"Veröffentlichung", "auflage", {"Auflage"}, "book sammelwerk chapter expertenstandard"},
    {"Veröffentlichung", "verlag", {"Verlag", VERLAG},
     "book sammelwerk chapter thesis report leitlinie expertenstandard standard paper-conference software dataset "
     "manuscript podcast"},
    {"Veröffentlichung", "ort", {"Ort"},
     "book sammelwerk chapter thesis report expertenstandard standard paper-conference speech"},
    {"Veröffentlichung", "reihe", {"Reihe"}, "book sammelwerk chapter report"},
    {"Veröffentlichung", "reihe_band", {"Band der Reihe"}, "book sammelwerk chapter report"},
    {"Kennungen", "doi", {"DOI"},
     "article-journal book sammelwerk chapter thesis report leitlinie paper-conference software dataset"},
    {"Kennungen", "pmid", {"PMID"}, "article-journal"},
    {"Kennungen", "isbn", {"ISBN"}, "book sammelwerk chapter report expertenstandard paper-conference"},
    {"Kennungen", "issn", {"ISSN"}, "article-journal article-newspaper"},
    {"Im Netz", "url", {"Adresse (URL)"}, "*"},
    {"Im Netz", "abgerufen", {"Abgerufen am"},
     "webpage leitlinie report software dataset article-newspaper legislation"},
    {"Inhalt", "sprache", {"Sprache"}, "*"},
    {"Inhalt", "zusammenfassung", {"Abstract"}, "*"},
    {"Inhalt", "schlagwoerter", {"Schlagwörter"}, "*"},
    {"Inhalt", "notiz", {"Notiz"}, "*"},
});

// Rows that belong to their own types and stay out of the sheet that shows
// everything.
bool nur_fuer_eigene_arten(std::string_view feld) {
    return feld == "abschluss" || feld == "veroeffentlicht" || feld == "gueltig_bis";
}

bool zeigt(const Zeile& zeile, std::string_view art) {
    std::string_view rest = zeile.arten;
    while (!rest.empty()) {
        const auto ende = rest.find(' ');
        const auto wort = rest.substr(0, ende);
        if (wort == "*" || wort == art) return true;
        rest = ende == std::string_view::npos ? std::string_view() : rest.substr(ende + 1);
    }
    return false;
}

bool bekannte_art(std::string_view art) {
    for (const auto& a : arten::quellenarten()) {
        if (a.kennung == art) return true;
    }
    return false;
}

}  // namespace

std::vector<Angabenfeld> felder(std::string_view art) {
    const bool alle = !bekannte_art(art) || art == "document";
    std::vector<Angabenfeld> gezeigt;
    for (const auto& zeile : ZEILEN) {
        const bool nimm = alle ? !nur_fuer_eigene_arten(zeile.feld) : zeigt(zeile, art);
        if (!nimm) continue;
        gezeigt.push_back(Angabenfeld{std::string(zeile.feld), std::string(zeile.name.fuer(art)),
                                      std::string(zeile.gruppe)});
    }
    return gezeigt;
}

std::optional<std::string> name_in(const std::vector<Angabenfeld>& zeilen, std::string_view feld) {
    for (const auto& z : zeilen) {
        if (z.feld == feld) return z.name;
    }
    return std::nullopt;
}

}  // namespace rechenkern::formular
