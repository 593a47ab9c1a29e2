#include "arten/tabellen.hpp"

#include "eintrag/eintrag.hpp"
#include "text/normal.hpp"
#include "text/teile.hpp"

#include <array>

namespace rechenkern::arten {

namespace {

struct Quellenart {
    std::string_view kennung;
    std::string_view name;
};

// In the order of the form's chooser.
constexpr std::array<Quellenart, 19> QUELLENARTEN = {{
    {"article-journal", "Zeitschriftenaufsatz"},
    {"book", "Buch"},
    {"chapter", "Beitrag in Sammelwerk"},
    {"sammelwerk", "Sammelwerk"},
    {"thesis", "Hochschulschrift"},
    {"report", "Bericht, Graue Literatur"},
    {"leitlinie", "Leitlinie"},
    {"expertenstandard", "Expertenstandard"},
    {"legislation", "Gesetz, Verordnung"},
    {"standard", "Norm"},
    {"paper-conference", "Konferenzbeitrag"},
    {"article-newspaper", "Zeitungsartikel"},
    {"webpage", "Internetdokument"},
    {"speech", "Vortrag"},
    {"podcast", "Podcast"},
    {"software", "Software"},
    {"dataset", "Datensatz"},
    {"manuscript", "Unveröffentlichtes"},
    {"document", "Sonstiges"},
}};

// The kinds that are grey literature by themselves.
bool von_sich_aus_grau(std::string_view kennung) {
    return kennung == "report" || kennung == "thesis" || kennung == "webpage" || kennung == "leitlinie" ||
           kennung == "expertenstandard";
}

constexpr std::array<Studienartzeile, 14> STUDIENARTEN = {{
    {"uebersicht", "Systematische Übersichtsarbeit", "uebersicht"},
    {"metaanalyse", "Metaanalyse", "uebersicht"},
    {"scoping", "Scoping Review", "uebersicht"},
    {"narrativ", "Übersichtsarbeit, nicht systematisch", "uebersicht"},
    {"rct", "Randomisierte kontrollierte Studie", "studie"},
    {"intervention", "Interventionsstudie ohne Zufallszuteilung", "studie"},
    {"kohorte", "Kohortenstudie", "studie"},
    {"fallkontrolle", "Fall-Kontroll-Studie", "studie"},
    {"querschnitt", "Querschnittsstudie", "studie"},
    {"qualitativ", "Qualitative Studie", "studie"},
    {"mixed", "Mixed-Methods-Studie", "studie"},
    {"fallbericht", "Fallbericht, Fallserie", "studie"},
    {"leitlinie", "Leitlinie", "leitlinie"},
    {"keine", "Keine Studie (Kommentar, Editorial \u2026)", "sonstiges"},
}};

struct Abschluss {
    std::string_view kennung;
    std::string_view deutsch;
    std::string_view englisch;
};

constexpr std::array<Abschluss, 3> ABSCHLUESSE = {{
    {"bachelor", "Bachelorarbeit", "bachelor's thesis"},
    {"master", "Masterarbeit", "master's thesis"},
    {"doktor", "Dissertation", "doctoral dissertation"},
}};

bool nichtleere_liste(const nlohmann::json* wert) {
    return wert && wert->is_array() && !wert->empty();
}

}  // namespace

std::vector<Artangabe> quellenarten() {
    std::vector<Artangabe> alle;
    for (const auto& a : QUELLENARTEN) {
        alle.push_back(Artangabe{std::string(a.kennung), std::string(a.name), von_sich_aus_grau(a.kennung)});
    }
    return alle;
}

std::vector<Abschlussangabe> quellenstudienarten() {
    std::vector<Abschlussangabe> alle;
    for (const auto& s : STUDIENARTEN) alle.push_back(Abschlussangabe{std::string(s.kennung), std::string(s.name)});
    return alle;
}

std::optional<Studienartzeile> studienart(const nlohmann::json& eintrag) {
    const auto* wert = eintrag::member(eintrag, "_studienart");
    if (!wert || !wert->is_string()) return std::nullopt;
    const auto& kennung = wert->get_ref<const std::string&>();
    for (const auto& s : STUDIENARTEN) {
        if (s.kennung == kennung) return s;
    }
    return std::nullopt;
}

std::string art(const nlohmann::json& eintrag) {
    std::string typ = eintrag::feld(eintrag, "type");
    const std::string gattung = text::klein(eintrag::feld(eintrag, "genre"));
    if (typ == "report" && (gattung == "leitlinie" || gattung == "expertenstandard")) return gattung;
    if (typ == "broadcast" || typ == "song") {
        if (gattung.find("podcast") != std::string::npos ||
            text::klein(eintrag::feld(eintrag, "medium")).find("podcast") != std::string::npos) {
            return "podcast";
        }
    }
    if (typ == "book" && nichtleere_liste(eintrag::member(eintrag, "editor")) &&
        !nichtleere_liste(eintrag::member(eintrag, "author"))) {
        return "sammelwerk";
    }
    return typ;
}

std::string artname_im_blatt(std::string_view kennung) {
    for (const auto& a : QUELLENARTEN) {
        if (a.kennung == kennung) return std::string(a.name);
    }
    return "Sonstiges";
}

bool graue_literatur(const nlohmann::json& eintrag, std::string_view artname) {
    const auto* wert = eintrag::member(eintrag, "_graueLiteratur");
    if (wert && wert->is_boolean()) return wert->get<bool>();
    return artname == "Expertenstandard" || artname == "Hochschulschrift" || artname == "Leitlinie" ||
           artname == "Bericht" || artname == "Website";
}

std::pair<std::string, bool> abschluss(const nlohmann::json& eintrag) {
    if (eintrag::feld(eintrag, "type") != "thesis") return {"", true};
    const std::string gattung = text::klein(eintrag::feld(eintrag, "genre"));
    std::string_view grad = gattung;
    bool veroeffentlicht = true;
    for (const std::string_view vorsatz : {std::string_view("unveröffentlichte "), std::string_view("unpublished ")}) {
        if (text::beginnt_mit(grad, vorsatz)) {
            grad = text::getrimmt(grad.substr(vorsatz.size()));
            veroeffentlicht = false;
            break;
        }
    }
    for (const auto& a : ABSCHLUESSE) {
        if (text::klein(a.deutsch) == grad || a.englisch == grad) return {std::string(a.kennung), veroeffentlicht};
    }
    return {"", true};
}

std::optional<std::string> genre(std::string_view kennung, std::string_view abschluss, bool veroeffentlicht) {
    if (kennung == "expertenstandard") return "Expertenstandard";
    if (kennung == "leitlinie") return "Leitlinie";
    if (kennung != "thesis") return std::nullopt;
    for (const auto& a : ABSCHLUESSE) {
        if (a.kennung != abschluss) continue;
        if (veroeffentlicht) return std::string(a.deutsch);
        return "Unveröffentlichte " + std::string(a.deutsch);
    }
    return std::nullopt;
}

std::string csl_typ(std::string_view kennung) {
    const auto k = text::getrimmt(kennung);
    if (k.empty()) return "document";
    if (k == "podcast") return "broadcast";
    if (k == "leitlinie" || k == "expertenstandard") return "report";
    if (k == "sammelwerk") return "book";
    return std::string(k);
}

}  // namespace rechenkern::arten
