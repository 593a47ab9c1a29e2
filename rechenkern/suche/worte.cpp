#include "suche/worte.hpp"

#include "text/zahlen.hpp"
#include "text/klassen.hpp"
#include "text/normal.hpp"
#include "text/teile.hpp"
#include "text/utf8.hpp"
#include "suche/pubmed.hpp"
#include "suche/tage.hpp"
#include "suche/wahlen.hpp"

#include <algorithm>

namespace rechenkern::suche {

namespace {

// An empty list gives no phrase; a long list in the short form its number.
std::string listenphrase(bool kurz, std::string_view label, const std::vector<std::string>& eintraege,
                         std::size_t schwelle, std::string_view mehrzahl) {
    if (eintraege.empty()) return {};
    if (kurz && eintraege.size() >= schwelle) return std::to_string(eintraege.size()) + " " + std::string(mehrzahl);
    return std::string(label) + text::verbunden(eintraege, ", ");
}

std::vector<std::string> namen(const std::vector<const Wahl*>& wahlen) {
    std::vector<std::string> ergebnis;
    for (const Wahl* wahl : wahlen) ergebnis.emplace_back(wahl->name);
    return ergebnis;
}

// One side of the period: a day in German form, an unusable day as it is,
// else the year.
std::optional<std::string> seite(const std::optional<std::string>& tag, std::optional<std::uint16_t> jahr) {
    if (tag) return tag_de(*tag).value_or(*tag);
    if (jahr) return std::to_string(*jahr);
    return std::nullopt;
}

std::string zeitraum(const Eingrenzung& e) {
    const auto von = seite(e.von_tag, e.von_jahr);
    const auto bis = seite(e.bis_tag, e.bis_jahr);
    if (von && bis) return *von == *bis ? *von : *von + "–" + *bis;
    if (von) return "ab " + *von;
    if (bis) return "bis " + *bis;
    return {};
}

}  // namespace

std::string tausender(std::uint64_t zahl) {
    return text::gruppiert(zahl);
}

std::vector<std::string> freie_eintraege(std::string_view text) {
    std::vector<std::string> ergebnis;
    std::size_t anfang = 0;
    while (anfang <= text.size()) {
        std::size_t ende = text.find(',', anfang);
        if (ende == std::string_view::npos) ende = text.size();
        std::string eintrag = text::zusammengezogen(text.substr(anfang, ende - anfang));
        if (!eintrag.empty()) ergebnis.push_back(std::move(eintrag));
        anfang = ende + 1;
    }
    return ergebnis;
}

std::vector<std::string> in_worten(const Eingrenzung& e, bool kurz) {
    std::vector<std::string> phrasen;
    const auto dazu = [&phrasen](std::string phrase) {
        if (!phrase.empty()) phrasen.push_back(std::move(phrase));
    };

    dazu(zeitraum(e));

    std::vector<std::string> sprachen = namen(gewaehlt(SPRACHEN(), e.sprachen));
    if (std::find(e.sprachen.begin(), e.sprachen.end(), andere_sprachen) != e.sprachen.end()) {
        sprachen.emplace_back("andere Sprachen");
    }
    dazu(listenphrase(kurz, "", sprachen, 3, "Sprachen"));

    const auto studientypen = gewaehlt(STUDIENTYPEN(), e.studientypen);
    if (studientypen.size() == 1 && studientypen.front()->kennung == "uebersicht") {
        dazu("nur systematische Übersichtsarbeiten");
    } else {
        dazu(listenphrase(kurz, "Studientyp: ", namen(studientypen), 2, "Studientypen"));
    }

    std::vector<std::string> laender = namen(gewaehlt(LAENDER(), e.laender));
    for (std::string& eintrag : freie_eintraege(e.weitere_laender)) laender.push_back(std::move(eintrag));
    dazu(listenphrase(kurz, "Land: ", laender, 2, "Länder"));

    dazu(listenphrase(kurz, "Teilnehmende: ", namen(gewaehlt(ALTER(), e.alter)), 2, "Altersgruppen"));
    if (e.nur_mit_abstract) dazu("nur mit Abstract");
    if (e.nur_frei) dazu("nur frei zugänglich");
    dazu(listenphrase(kurz, "Autorin oder Autor: ", freie_eintraege(e.autoren), 2, "Autorinnen oder Autoren"));
    dazu(listenphrase(kurz, "Zeitschrift: ", freie_eintraege(e.zeitschriften), 2, "Zeitschriften"));

    std::vector<std::string> ohne;
    for (const Suchbegriff* begriff : ohne_aktiv(e)) {
        ohne.push_back("„" + (begriff->deutsch.empty() ? begriff->text : begriff->deutsch) + "“");
    }
    const std::string ohne_phrase = listenphrase(kurz, "ohne ", ohne, 2, "Begriffe");
    if (kurz && ohne.size() >= 2) {
        dazu("ohne " + ohne_phrase);
    } else {
        dazu(ohne_phrase);
    }
    return phrasen;
}

}  // namespace rechenkern::suche
