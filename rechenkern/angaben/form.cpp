#include "angaben/form.hpp"

#include "arten/tabellen.hpp"
#include "quelle/anzeige.hpp"
#include "text/teile.hpp"

#include <array>
#include <optional>

namespace rechenkern::formular {

namespace {

// Part `index` of the first date in "date-parts", when it is a non-negative
// whole JSON number.
std::optional<std::uint64_t> datumsteil(const Json& datum, std::size_t index) {
    const auto* teile = eintrag::member(datum, "date-parts");
    if (!teile || !teile->is_array() || teile->empty()) return std::nullopt;
    const auto& erstes = teile->front();
    if (!erstes.is_array() || erstes.size() <= index) return std::nullopt;
    const auto& teil = erstes[index];
    if (teil.is_number_unsigned()) return teil.get<std::uint64_t>();
    if (teil.is_number_integer() && teil.get<std::int64_t>() >= 0) return static_cast<std::uint64_t>(teil.get<std::int64_t>());
    return std::nullopt;
}

std::string aufgefuellt(std::uint64_t zahl, std::size_t stellen) {
    std::string text = std::to_string(zahl);
    if (text.size() < stellen) text.insert(0, stellen - text.size(), '0');
    return text;
}

const Json& oder_leer(const Json* wert) {
    static const Json leer = Json::object();
    return wert ? *wert : leer;
}

std::string getrimmt_wenn_text(const Json* wert) {
    if (!wert || !wert->is_string()) return {};
    return std::string(text::getrimmt(wert->get_ref<const std::string&>()));
}

// The fields read as a member's text as it stands.
struct Textmitglied {
    std::string Angaben::*feld;
    std::string_view schluessel;
};

constexpr auto TEXTMITGLIEDER = std::to_array<Textmitglied>({
    {&Angaben::kurztitel, "title-short"},
    {&Angaben::erschienen_in, "container-title"},
    {&Angaben::band, "volume"},
    {&Angaben::heft, "issue"},
    {&Angaben::seiten, "page"},
    {&Angaben::nummer, "number"},
    {&Angaben::auflage, "edition"},
    {&Angaben::verlag, "publisher"},
    {&Angaben::ort, "publisher-place"},
    {&Angaben::reihe, "collection-title"},
    {&Angaben::reihe_band, "collection-number"},
    {&Angaben::veranstaltung, "event-title"},
    {&Angaben::version, "version"},
    {&Angaben::doi, "DOI"},
    {&Angaben::pmid, "PMID"},
    {&Angaben::isbn, "ISBN"},
    {&Angaben::issn, "ISSN"},
    {&Angaben::url, "URL"},
    {&Angaben::sprache, "language"},
    {&Angaben::zusammenfassung, "abstract"},
    {&Angaben::schlagwoerter, "keyword"},
});

}  // namespace

std::vector<Person> personen(const Json& eintrag, std::string_view schluessel) {
    std::vector<Person> alle;
    const auto* liste = eintrag::member(eintrag, schluessel);
    if (!liste || !liste->is_array()) return alle;
    for (const auto& element : *liste) {
        const auto* familie = eintrag::member(element, "family");
        if (familie && familie->is_string() && !text::leer(familie->get_ref<const std::string&>())) {
            std::string name = getrimmt_wenn_text(eintrag::member(element, "non-dropping-particle"));
            const std::string nachname = getrimmt_wenn_text(familie);
            if (!name.empty()) name.push_back(' ');
            name += nachname;
            alle.push_back(Person{std::move(name), getrimmt_wenn_text(eintrag::member(element, "given"))});
            continue;
        }
        const auto* wortlaut = eintrag::member(element, "literal");
        if (wortlaut && wortlaut->is_string() && !text::leer(wortlaut->get_ref<const std::string&>())) {
            alle.push_back(Person{getrimmt_wenn_text(wortlaut), ""});
        }
    }
    return alle;
}

std::string jahr_text(const Json& eintrag) {
    const auto* datum = eintrag::member(eintrag, "issued");
    if (!datum) return {};
    const auto* teile = eintrag::member(*datum, "date-parts");
    if (teile && teile->is_array() && !teile->empty() && teile->front().is_array() && !teile->front().empty()) {
        const auto& jahr = teile->front().front();
        if (jahr.is_number()) return eintrag::schreibe(jahr);
        if (jahr.is_string()) return std::string(text::getrimmt(jahr.get_ref<const std::string&>()));
    }
    if (const auto* roh = eintrag::member(*datum, "raw")) return getrimmt_wenn_text(roh);
    return getrimmt_wenn_text(eintrag::member(*datum, "literal"));
}

std::string erschienen_text(const Json& eintrag) {
    const Json& datum = oder_leer(eintrag::member(eintrag, "issued"));
    const auto jahr = datumsteil(datum, 0);
    const auto monat = datumsteil(datum, 1);
    if (!jahr || !monat) return jahr_text(eintrag);
    std::string text;
    if (const auto tag = datumsteil(datum, 2)) text = aufgefuellt(*tag, 2) + ".";
    return text + aufgefuellt(*monat, 2) + "." + aufgefuellt(*jahr, 4);
}

std::string datum_text(const Json& eintrag, std::string_view schluessel) {
    const Json& datum = oder_leer(eintrag::member(eintrag, schluessel));
    const auto jahr = datumsteil(datum, 0);
    const auto monat = datumsteil(datum, 1);
    const auto tag = datumsteil(datum, 2);
    if (!jahr || !monat || !tag) return {};
    return aufgefuellt(*jahr, 4) + "-" + aufgefuellt(*monat, 2) + "-" + aufgefuellt(*tag, 2);
}

Angaben lies(const Json& eintrag) {
    Angaben a;
    a.art = arten::art(eintrag);

    const std::string titel = eintrag::feld(eintrag, "title");
    const auto trenner = titel.find(": ");
    if (trenner != std::string::npos && !text::leer(titel.substr(0, trenner)) &&
        !text::leer(titel.substr(trenner + 2))) {
        a.titel = std::string(text::getrimmt(std::string_view(titel).substr(0, trenner)));
        a.untertitel = std::string(text::getrimmt(std::string_view(titel).substr(trenner + 2)));
    } else {
        a.titel = std::string(text::getrimmt(titel));
    }

    a.autoren = personen(eintrag, "author");
    a.herausgeber = personen(eintrag, "editor");
    a.uebersetzer = personen(eintrag, "translator");
    for (const auto& m : TEXTMITGLIEDER) a.*m.feld = eintrag::feld(eintrag, m.schluessel);
    a.jahr = erschienen_text(eintrag);
    a.abgerufen = datum_text(eintrag, "accessed");
    a.gueltig_bis = eintrag::feld(eintrag, "_gueltigBis");

    auto [abschluss, veroeffentlicht] = arten::abschluss(eintrag);
    a.abschluss = std::move(abschluss);
    a.veroeffentlicht = veroeffentlicht;
    a.graue_literatur = arten::graue_literatur(eintrag, quelle::artname(eintrag));
    if (const auto studienart = arten::studienart(eintrag)) a.studienart = std::string(studienart->kennung);
    return a;
}

std::string personentext(const std::vector<Person>& personen) {
    std::string text;
    for (const auto& p : personen) {
        if (!text.empty()) text += "; ";
        text += p.familie;
        if (!p.vorname.empty()) text += ", " + p.vorname;
    }
    return text;
}

bool gleiche_personen(const std::vector<Person>& a, const std::vector<Person>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].familie != b[i].familie || a[i].vorname != b[i].vorname) return false;
    }
    return true;
}

std::uint32_t dieses_jahr(std::chrono::system_clock::time_point jetzt) {
    constexpr std::int64_t MITTLERES_JAHR = 31556952;
    const auto sekunden = std::chrono::duration_cast<std::chrono::seconds>(jetzt.time_since_epoch()).count();
    if (sekunden < 0) return 1970;
    return static_cast<std::uint32_t>(1970 + sekunden / MITTLERES_JAHR);
}

}  // namespace rechenkern::formular
