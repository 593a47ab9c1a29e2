// CSL-JSON files: an array of CSL items, cleaned member by member.
#include "formate/einlesung.hpp"
#include "quelle/eintrag.hpp"

#include "kern_typen.hpp"
#include "quelle/ebsco.hpp"

namespace rechenkern::formate {

namespace {

using eintrag::Json;

Json eintrag_von(const Json& objekt) {
    Json e = Json::object();
    for (const auto& [name, wert] : objekt.items())
        if (auto sauber = quelle::bereinige(wert)) e[name] = std::move(*sauber);

    quelle::Ebscospur spur;
    if (const Json* quelle = eintrag::member(e, "source"); quelle && quelle->is_string())
        spur.datenbank(quelle->get_ref<const std::string&>());
    if (const Json* url = eintrag::member(e, "URL"); url && url->is_string())
        if (!spur.adresse(url->get_ref<const std::string&>())) e.erase("URL");
    if (auto herkunft = spur.herkunft()) {
        const Json* bisher = eintrag::member(e, "_herkunft");
        if (!(bisher && bisher->is_string() && *bisher == "cinahl")) e["_herkunft"] = std::move(*herkunft);
    }
    return e;
}

}  // namespace

void csl_json(std::string_view text, Sammlung& s) {
    const auto lesung = eintrag::lies_json(text);
    if (!lesung.wert || !lesung.wert->is_array())
        throw ZitierFehler{ZitierFehler::UnlesbareDatei{"Kein CSL-JSON"}};
    std::uint64_t nummer = 0;
    for (const Json& element : *lesung.wert) {
        ++nummer;
        if (!element.is_object()) {
            s.fehler.push_back(datensatz_satz(nummer, "kein Eintrag"));
            continue;
        }
        sammle(s.eintraege, s.fehler, nummer, eintrag_von(element));
    }
}

}  // namespace rechenkern::formate
