#include "arten/trefferart.hpp"

#include "arten/tabellen.hpp"
#include "eintrag/eintrag.hpp"
#include "text/klassen.hpp"
#include "text/normal.hpp"
#include "text/teile.hpp"
#include "text/utf8.hpp"

#include <algorithm>
#include <array>

namespace rechenkern::arten {

namespace {

struct Typenliste {
    std::string_view art;
    std::vector<std::string_view> typen;
};

// PubMed's publication types, tested list by list in this order.
const std::array<Typenliste, 4>& publikationstypen() {
    static const std::array<Typenliste, 4> listen = {{
        {"leitlinie", {"Guideline", "Practice Guideline"}},
        {"uebersicht", {"Systematic Review", "Meta-Analysis", "Network Meta-Analysis", "Scoping Review", "Review"}},
        {"sonstiges",
         {"Editorial", "Letter", "Comment", "News", "Newspaper Article", "Published Erratum",
          "Retraction of Publication", "Expression of Concern", "Interview", "Biography", "Portrait", "Lecture",
          "Personal Narrative", "Patient Education Handout", "Consensus Statement",
          "Consensus Development Conference", "Consensus Development Conference, NIH", "Clinical Trial Protocol"}},
        {"studie",
         {"Randomized Controlled Trial", "Controlled Clinical Trial", "Pragmatic Clinical Trial", "Clinical Trial",
          "Observational Study"}},
    }};
    return listen;
}

std::optional<std::string> openalex_art(std::string_view typ) {
    if (typ == "review") return "uebersicht";
    if (typ == "letter" || typ == "erratum" || typ == "paratext" || typ == "editorial" || typ == "retraction" ||
        typ == "peer-review") {
        return "sonstiges";
    }
    return std::nullopt;
}

bool ist_wortzeichen(char32_t c) {
    return text::buchstabe(c) || text::kategorie_zahl(c);
}

bool ist_artikel(std::string_view wort) {
    for (const std::string_view a : {"a", "an", "the", "der", "die", "eine", "einer", "einen"}) {
        if (wort == a) return true;
    }
    return false;
}

bool ist_bindewort(std::string_view wort) {
    return wort == "of" || wort == "zu" || wort == "für" || wort == "for" || wort == "zur";
}

bool ist_protokollwort(std::string_view wort) {
    return wort == "protocol" || text::endet_mit(wort, "protokoll");
}

// The nearest words before `stelle` that are not articles, nearest first.
std::vector<std::string_view> vorher(const std::vector<std::string>& wortliste, std::size_t stelle) {
    std::vector<std::string_view> gefunden;
    for (std::size_t i = stelle; i > 0 && gefunden.size() < 2; --i) {
        if (!ist_artikel(wortliste[i - 1])) gefunden.push_back(wortliste[i - 1]);
    }
    return gefunden;
}

bool titel_nennt_leitlinie(std::string_view titel) {
    for (const auto& wort : woerter(titel)) {
        if (wort.size() >= 9 && text::endet_mit(wort, "leitlinie")) return true;
        if (wort == "guideline" || wort == "guidelines" || wort == "expertenstandard") return true;
    }
    return false;
}

bool enthaelt(std::string_view text, std::string_view teil) {
    return text.find(teil) != std::string_view::npos;
}

bool sieht_nach_leitlinie_aus(const nlohmann::json& eintrag) {
    if (titel_nennt_leitlinie(eintrag::feld(eintrag, "title"))) return true;
    const std::string gattung = text::klein(eintrag::feld(eintrag, "genre"));
    if (enthaelt(gattung, "leitlinie") || enthaelt(gattung, "expertenstandard") || enthaelt(gattung, "guideline")) {
        return true;
    }
    if (leitlinienartig(eintrag)) return true;
    return text::beginnt_mit(text::klein(eintrag::feld(eintrag, "number")), "awmf");
}

}  // namespace

std::vector<std::string> woerter(std::string_view text) {
    const std::string klein_text = text::klein(text);
    std::vector<std::string> wortliste;
    std::string wort;
    std::size_t i = 0;
    while (i < klein_text.size()) {
        const std::size_t von = i;
        const char32_t c = text::naechstes(klein_text, i);
        if (ist_wortzeichen(c)) {
            wort.append(klein_text, von, i - von);
        } else if (!wort.empty()) {
            wortliste.push_back(std::move(wort));
            wort.clear();
        }
    }
    if (!wort.empty()) wortliste.push_back(std::move(wort));
    return wortliste;
}

std::size_t nennung(const std::vector<std::string>& wortliste, std::size_t ab, bool weit) {
    const auto wort = [&](std::size_t i) -> std::string_view {
        return i < wortliste.size() ? std::string_view(wortliste[i]) : std::string_view();
    };
    const auto a = wort(ab);
    const auto b = ab < wortliste.size() ? wort(ab + 1) : std::string_view();
    const auto c = ab < wortliste.size() ? wort(ab + 2) : std::string_view();
    if (a == "systematic" && b == "literature" && c == "review") return 3;
    if (b == "review" && (a == "systematic" || a == "scoping" || a == "umbrella" || a == "integrative")) return 2;
    if (a == "literature" && b == "review" && weit) return 2;
    if (a == "meta" && (b == "analysis" || b == "analyse")) return 2;
    if (a.size() >= 12 && text::beginnt_mit(a, "systematisch") &&
        (b == "review" || b == "übersicht" || b == "übersichtsarbeit" || b == "literaturübersicht")) {
        return 2;
    }
    if (a == "metaanalyse" || a == "metaanalysis") return 1;
    if (a == "übersichtsarbeit" && weit) return 1;
    return 0;
}

std::optional<std::string> genannt(std::string_view text, bool weit) {
    const auto wortliste = woerter(text);
    std::vector<std::size_t> stellen;
    for (std::size_t p = 0; p < wortliste.size(); ++p) {
        if (nennung(wortliste, p, weit) > 0) stellen.push_back(p);
    }
    if (stellen.empty()) return std::nullopt;
    if (text::beginnt_mit(text::klein(text::vorne_getrimmt(text)), "protocol:")) return "sonstiges";
    for (const auto p : stellen) {
        const auto davor = vorher(wortliste, p);
        const std::size_t danach = p + nennung(wortliste, p, weit);
        if (danach < wortliste.size() && ist_protokollwort(wortliste[danach])) return "sonstiges";
        if (davor.size() == 2 && ist_bindewort(davor[0]) && ist_protokollwort(davor[1])) return "sonstiges";
        if (!davor.empty() && text::endet_mit(davor[0], "protokoll")) return "sonstiges";
    }
    // A mention right after "for" names a tool or filter for reviews.
    const auto davor = vorher(wortliste, stellen.front());
    if (!davor.empty() && (davor[0] == "für" || davor[0] == "for")) return std::nullopt;
    return "uebersicht";
}

bool cochrane_reviews(std::string_view text) {
    std::vector<std::string> w;
    for (auto& wort : woerter(text)) {
        if (wort != "of" && wort != "the") w.push_back(std::move(wort));
    }
    for (std::size_t i = 0; i + 4 <= w.size(); ++i) {
        if (w[i] == "cochrane" && text::beginnt_mit(w[i + 1], "d") && text::beginnt_mit(w[i + 2], "syst") &&
            text::beginnt_mit(w[i + 3], "rev")) {
            return true;
        }
    }
    return false;
}

bool leitlinienartig(const nlohmann::json& eintrag) {
    const auto nennt_dnqp = [](std::string_view text) {
        const std::string k = text::klein(text);
        return enthaelt(k, "dnqp") || enthaelt(k, "netzwerk für qualitätsentwicklung in der pflege");
    };
    if (const auto* autoren = eintrag::member(eintrag, "author"); autoren && autoren->is_array()) {
        for (const auto& person : *autoren) {
            const auto* literal = eintrag::member(person, "literal");
            if (literal && literal->is_string() && nennt_dnqp(literal->get_ref<const std::string&>())) return true;
        }
    }
    return nennt_dnqp(eintrag::feld(eintrag, "publisher"));
}

std::string trefferart_von(const nlohmann::json& eintrag) {
    if (const auto s = studienart(eintrag)) return std::string(s->trefferart);

    std::vector<std::string_view> typen;
    if (const auto* liste = eintrag::member(eintrag, "_publikationstypen"); liste && liste->is_array()) {
        for (const auto& typ : *liste) {
            if (typ.is_string()) typen.push_back(typ.get_ref<const std::string&>());
        }
    }
    if (!typen.empty()) {
        for (const auto& liste : publikationstypen()) {
            for (const auto typ : typen) {
                if (std::find(liste.typen.begin(), liste.typen.end(), typ) != liste.typen.end()) {
                    return std::string(liste.art);
                }
            }
        }
    } else if (const auto* typ = eintrag::member(eintrag, "_openalexTyp"); typ && typ->is_string()) {
        if (auto a = openalex_art(typ->get_ref<const std::string&>())) return *a;
    }

    const std::string kennung = art(eintrag);
    if (kennung == "leitlinie" || kennung == "expertenstandard") return "leitlinie";

    const std::string csl = eintrag::feld(eintrag, "type");
    if ((csl == "book" || csl == "report" || csl == "webpage" || csl == "document") && sieht_nach_leitlinie_aus(eintrag)) {
        return "leitlinie";
    }

    if (kennung != "report" && kennung != "document" && kennung != "article-journal") return "sonstiges";

    const std::string titel = eintrag::feld(eintrag, "title");
    if (cochrane_reviews(eintrag::feld(eintrag, "container-title")) ||
        cochrane_reviews(eintrag::feld(eintrag, "container-title-short"))) {
        const auto w = woerter(titel);
        if ((!w.empty() && w.back() == "protocol") || genannt(titel, false) == "sonstiges") return "sonstiges";
        return "uebersicht";
    }

    if (auto g = genannt(eintrag::feld(eintrag, "genre"), true)) return *g;
    if (auto g = genannt(titel, false)) return *g;

    return kennung == "article-journal" ? "studie" : "sonstiges";
}

}  // namespace rechenkern::arten
