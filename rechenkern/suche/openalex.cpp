#include "suche/openalex.hpp"

#include "text/klassen.hpp"
#include "text/normal.hpp"
#include "text/teile.hpp"
#include "text/utf8.hpp"
#include "suche/tage.hpp"
#include "suche/wahlen.hpp"

#include <algorithm>

namespace rechenkern::suche {

namespace {

// The OpenAlex codes of the choices, in their order.
std::vector<std::string_view> openalex_codes(const std::vector<const Wahl*>& wahlen) {
    std::vector<std::string_view> codes;
    for (const Wahl* w : wahlen) codes.push_back(w->openalex);
    return codes;
}

bool hat_eintrag(std::string_view text) {
    std::size_t anfang = 0;
    while (anfang <= text.size()) {
        std::size_t ende = text.find(',', anfang);
        if (ende == std::string_view::npos) ende = text.size();
        if (!text::leer(text.substr(anfang, ende - anfang))) return true;
        anfang = ende + 1;
    }
    return false;
}

}  // namespace

OpenalexEingrenzung eingrenzung_openalex(const Eingrenzung& e) {
    OpenalexEingrenzung ergebnis;
    std::vector<std::string> ohne_wirkung;

    if (const std::optional<Tage> t = tage(e)) {
        if (t->von) ergebnis.filter.push_back("from_publication_date:" + *t->von);
        if (t->bis) ergebnis.filter.push_back("to_publication_date:" + *t->bis);
    } else if (e.von_jahr && e.bis_jahr) {
        ergebnis.filter.push_back("publication_year:" + std::to_string(*e.von_jahr) + "-" + std::to_string(*e.bis_jahr));
    } else if (e.von_jahr) {
        ergebnis.filter.push_back("publication_year:>" + std::to_string(static_cast<int>(*e.von_jahr) - 1));
    } else if (e.bis_jahr) {
        ergebnis.filter.push_back("publication_year:<" + std::to_string(static_cast<int>(*e.bis_jahr) + 1));
    }

    const Sprachwahl sprachen = sprachwahl(e);
    if (!sprachen.gewaehlt.empty()) {
        ergebnis.filter.push_back("language:" + text::verbunden(openalex_codes(sprachen.gewaehlt), "|"));
    } else {
        for (const Wahl* sprache : sprachen.ausgeschlossen) {
            ergebnis.filter.push_back("language:!" + std::string(sprache->openalex));
        }
    }

    const auto studientypen = gewaehlt(STUDIENTYPEN(), e.studientypen);
    if (!studientypen.empty()) {
        if (std::all_of(studientypen.begin(), studientypen.end(), [](const Wahl* w) { return w->openalex == "review"; })) {
            ergebnis.filter.emplace_back("type:review");
            ergebnis.hinweise.emplace_back(
                "Übersichtsarbeiten grenzt OpenAlex über den Typ „review“ ein; dazu zählen auch Übersichten, die nicht "
                "systematisch sind.");
        } else {
            ohne_wirkung.emplace_back("Studientyp");
        }
    }

    if (hat_eintrag(e.weitere_laender)) {
        ohne_wirkung.emplace_back("Land (weitere Länder kennt OpenAlex nicht)");
    } else if (const auto laender = gewaehlt(LAENDER(), e.laender); !laender.empty()) {
        ergebnis.filter.push_back("institutions.country_code:" + text::verbunden(openalex_codes(laender), "|"));
    }

    if (!gewaehlt(ALTER(), e.alter).empty()) ohne_wirkung.emplace_back("Alter der Teilnehmenden");
    if (e.nur_mit_abstract) ergebnis.filter.emplace_back("has_abstract:true");
    if (e.nur_frei) ergebnis.filter.emplace_back("is_oa:true");
    if (hat_eintrag(e.autoren)) ohne_wirkung.emplace_back("Autorin oder Autor");
    if (hat_eintrag(e.zeitschriften)) ohne_wirkung.emplace_back("Zeitschrift");

    if (!ohne_wirkung.empty()) {
        std::string liste;
        for (std::size_t i = 0; i < ohne_wirkung.size(); ++i) {
            if (i > 0) liste += ", ";
            liste += ohne_wirkung[i];
        }
        ergebnis.hinweise.push_back("Danach grenzt OpenAlex nicht ein: " + liste +
                                    ". Die Treffer dort sind darin nicht eingegrenzt.");
    }
    return ergebnis;
}

}  // namespace rechenkern::suche
