#include "angaben/rueckschrift.hpp"

#include "angaben/form.hpp"
#include "arten/tabellen.hpp"
#include "quelle/anzeige.hpp"
#include "quelle/kennungen.hpp"
#include "quelle/namen.hpp"
#include "text/klassen.hpp"
#include "text/normal.hpp"
#include "text/teile.hpp"
#include "text/utf8.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <string>

namespace rechenkern::formular {

namespace {

// An optional "+" and one or more ASCII digits that fit 32 bits.
std::optional<std::uint32_t> als_zahl(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    std::uint32_t zahl = 0;
    const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), zahl);
    if (fehler != std::errc() || ende != text.data() + text.size()) return std::nullopt;
    return zahl;
}

std::vector<std::string_view> geteilt(std::string_view text, char trenner) {
    std::vector<std::string_view> stuecke;
    while (true) {
        const auto stelle = text.find(trenner);
        stuecke.push_back(text.substr(0, stelle));
        if (stelle == std::string_view::npos) return stuecke;
        text.remove_prefix(stelle + 1);
    }
}

Json wortlaut(std::string_view text) {
    return Json{{"literal", std::string(text)}};
}

// Year, month and day read from "2024-09-25" or "25.09.2024"; nothing when
// a piece is not a number or out of its range.
std::optional<std::vector<std::uint32_t>> datumsteile(std::string_view t) {
    // "2024-09-25" runs from the year, "25.09.2024" towards it.
    const bool mit_strich = t.find('-') != std::string_view::npos;
    auto stuecke = geteilt(t, mit_strich ? '-' : '.');
    if (!mit_strich) std::reverse(stuecke.begin(), stuecke.end());
    if (stuecke.size() > 3) return std::nullopt;
    std::vector<std::uint32_t> teile;
    for (const auto stueck : stuecke) {
        const auto zahl = als_zahl(text::getrimmt(stueck));
        if (!zahl) return std::nullopt;
        teile.push_back(*zahl);
    }
    if (teile[0] < 1000 || teile[0] > 9999) return std::nullopt;
    if (teile.size() > 1 && (teile[1] < 1 || teile[1] > 12)) return std::nullopt;
    if (teile.size() > 2 && (teile[2] < 1 || teile[2] > 31)) return std::nullopt;
    return teile;
}

Json als_datum(const std::vector<std::uint32_t>& teile) {
    Json erstes = Json::array();
    for (const auto t : teile) erstes.push_back(t);
    return Json{{"date-parts", Json::array({std::move(erstes)})}};
}

// The form fields written as a member's trimmed text.
struct Rueckmitglied {
    std::string Angaben::*feld;
    std::string_view schluessel;
};

constexpr auto RUECKMITGLIEDER = std::to_array<Rueckmitglied>({
    {&Angaben::kurztitel, "title-short"},
    {&Angaben::band, "volume"},
    {&Angaben::heft, "issue"},
    {&Angaben::seiten, "page"},
    {&Angaben::auflage, "edition"},
    {&Angaben::verlag, "publisher"},
    {&Angaben::ort, "publisher-place"},
    {&Angaben::isbn, "ISBN"},
    {&Angaben::url, "URL"},
    {&Angaben::nummer, "number"},
    {&Angaben::reihe, "collection-title"},
    {&Angaben::reihe_band, "collection-number"},
    {&Angaben::veranstaltung, "event-title"},
    {&Angaben::version, "version"},
    {&Angaben::pmid, "PMID"},
    {&Angaben::issn, "ISSN"},
    {&Angaben::sprache, "language"},
    {&Angaben::zusammenfassung, "abstract"},
    {&Angaben::schlagwoerter, "keyword"},
    {&Angaben::gueltig_bis, "_gueltigBis"},
    {&Angaben::studienart, "_studienart"},
});

struct Personenmitglied {
    std::vector<Person> Angaben::*feld;
    std::string_view schluessel;
};

constexpr auto PERSONENMITGLIEDER = std::to_array<Personenmitglied>({
    {&Angaben::autoren, "author"},
    {&Angaben::herausgeber, "editor"},
    {&Angaben::uebersetzer, "translator"},
});

// A PMID as typed ("PMID: 31234567") from its first digit on.
std::string ab_erster_ziffer(std::string_view text) {
    const auto t = text::getrimmt(text);
    const auto stelle = t.find_first_of("0123456789");
    return stelle == std::string_view::npos ? std::string() : std::string(t.substr(stelle));
}

constexpr std::string_view PODCAST_MEDIUM = "Audio-Podcast-Folge";

}  // namespace

std::optional<Json> erschienen_aus(std::string_view text) {
    const auto t = text::getrimmt(text);
    if (t.empty()) return std::nullopt;

    std::string woerter;
    const std::string klein = text::klein(t);
    std::size_t i = 0;
    while (i < klein.size()) {
        const std::size_t anfang = i;
        const char32_t c = text::naechstes(klein, i);
        if (text::buchstabe(c) || text::numerisch(c)) woerter.append(klein, anfang, i - anfang);
    }
    if (woerter == "oj" || woerter == "nd" || woerter == "ojahr" || woerter == "ohnejahr") return wortlaut("o. J.");
    if (woerter == "imdruck" || woerter == "inpress") return wortlaut("im Druck");

    if (const auto teile = datumsteile(t)) return als_datum(*teile);
    return wortlaut(t);
}

void setze(Json& eintrag, std::string_view schluessel, std::string_view text) {
    const auto t = text::getrimmt(text);
    if (t.empty()) {
        eintrag.erase(std::string(schluessel));
    } else {
        eintrag[std::string(schluessel)] = std::string(t);
    }
}

void setze_personen(Json& eintrag, std::string_view schluessel, const std::vector<Person>& personen) {
    Json namen = Json::array();
    for (const auto& p : personen) {
        if (text::leer(p.familie)) continue;
        const auto familie = text::getrimmt(p.familie);
        if (text::leer(p.vorname)) {
            namen.push_back(wortlaut(familie));
        } else {
            namen.push_back(quelle::person(familie, "", p.vorname));
        }
    }
    if (namen.empty()) {
        eintrag.erase(std::string(schluessel));
    } else {
        eintrag[std::string(schluessel)] = std::move(namen);
    }
}

Json mit_angaben(Json e, const Angaben& neu) {
    const Angaben alt = lies(e);
    std::vector<std::string> geaendert;
    const auto merke = [&geaendert](std::string_view schluessel) { geaendert.emplace_back(schluessel); };

    const bool art_neu = neu.art != alt.art;
    if (art_neu) {
        const std::string typ = arten::csl_typ(neu.art);
        if (typ != eintrag::feld(e, "type")) {
            e["type"] = typ;
            merke("type");
        }
    }

    if (art_neu || neu.abschluss != alt.abschluss || neu.veroeffentlicht != alt.veroeffentlicht) {
        const auto g_alt = arten::genre(alt.art, alt.abschluss, alt.veroeffentlicht);
        const auto g_neu = arten::genre(text::getrimmt(neu.art), neu.abschluss, neu.veroeffentlicht);
        // A genre the form does not govern, such as one an import stored,
        // stays; one the old type or degree put there goes with it.
        const std::string genre = g_neu ? *g_neu : !g_alt ? eintrag::feld(e, "genre") : std::string();
        if (genre != eintrag::feld(e, "genre")) {
            setze(e, "genre", genre);
            merke("genre");
        }
    }

    if (art_neu) {
        if (neu.art == "podcast") {
            setze(e, "medium", PODCAST_MEDIUM);
            merke("medium");
        } else if (alt.art == "podcast" && eintrag::feld(e, "medium") == PODCAST_MEDIUM) {
            e.erase("medium");
            merke("medium");
        }
    }

    if (art_neu || neu.graue_literatur != alt.graue_literatur) {
        // Only a choice against the type's own default is stored.
        const bool vorgabe = arten::graue_literatur(Json::object(), quelle::artname(e));
        if (neu.graue_literatur == vorgabe) {
            e.erase("_graueLiteratur");
        } else {
            e["_graueLiteratur"] = neu.graue_literatur;
        }
    }

    if (neu.titel != alt.titel || neu.untertitel != alt.untertitel) {
        std::string titel(text::getrimmt(neu.titel));
        const auto untertitel = text::getrimmt(neu.untertitel);
        if (!titel.empty() && !untertitel.empty()) titel += ": ";
        titel += untertitel;
        setze(e, "title", titel);
        merke("title");
    }

    Angaben geschrieben = neu;
    if (neu.pmid != alt.pmid) geschrieben.pmid = ab_erster_ziffer(neu.pmid);
    for (const auto& m : RUECKMITGLIEDER) {
        if (geschrieben.*m.feld == alt.*m.feld) continue;
        setze(e, m.schluessel, geschrieben.*m.feld);
        merke(m.schluessel);
    }

    if (neu.erschienen_in != alt.erschienen_in) {
        setze(e, "container-title", neu.erschienen_in);
        // The short form belonged to the old container.
        e.erase("container-title-short");
        merke("container-title");
        merke("container-title-short");
    }

    if (neu.doi != alt.doi) {
        const auto doi = quelle::doi_aus(neu.doi);
        setze(e, "DOI", doi ? *doi : neu.doi);
        merke("DOI");
    }

    for (const auto& m : PERSONENMITGLIEDER) {
        if (gleiche_personen(neu.*m.feld, alt.*m.feld)) continue;
        setze_personen(e, m.schluessel, neu.*m.feld);
        merke(m.schluessel);
    }

    if (neu.jahr != alt.jahr) {
        if (auto erschienen = erschienen_aus(neu.jahr)) {
            e["issued"] = std::move(*erschienen);
        } else {
            e.erase("issued");
        }
        merke("issued");
    }

    if (neu.abgerufen != alt.abgerufen) {
        std::vector<std::uint32_t> teile;
        for (const auto stueck : geteilt(text::getrimmt(neu.abgerufen), '-')) {
            if (const auto zahl = als_zahl(stueck)) teile.push_back(*zahl);
        }
        if (teile.size() == 3) {
            e["accessed"] = als_datum(teile);
        } else {
            e.erase("accessed");
        }
        merke("accessed");
    }

    if (!geaendert.empty()) {
        std::vector<std::string> von_hand = eintrag::texte(e, "_vonHand");
        von_hand.insert(von_hand.end(), geaendert.begin(), geaendert.end());
        std::sort(von_hand.begin(), von_hand.end());
        von_hand.erase(std::unique(von_hand.begin(), von_hand.end()), von_hand.end());
        e["_vonHand"] = von_hand;
    }

    // Saving the form confirms data that came only from a PDF.
    e.erase("_angabenPruefen");
    return e;
}

}  // namespace rechenkern::formular
