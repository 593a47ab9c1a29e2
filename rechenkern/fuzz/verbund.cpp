// libFuzzer target: any bytes as a status-200 answer of one search service
// (DIENST, set per target) and, for the services that page by token or by
// record fetch, as the answer of a page request. The reader may refuse an
// answer only with a declared failure of the service; an accepted page has
// JSON objects with a title as entries and follow-ups of the same service.
#include "fuzz_pruefung.hpp"

#include <nlohmann/json.hpp>

#include <string>
#include <variant>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string antwort(reinterpret_cast<const char*>(daten), groesse);
    for (const bool zaehlen : {false, true}) {
        const rechenkern::Verbundanfrage anfrage{DIENST, "https://host/pfad?start=0&page=1&api_key=k", {}, 500, 0, 0,
                                                 zaehlen};
        rechenkern::Verbundseite seite;
        try {
            seite = rechenkern::verbund_antwort(anfrage, 200, antwort, std::nullopt);
        } catch (const rechenkern::Verbundfehler& fehler) {
            if (rechenkern::verbund_fehlersatz(fehler).empty()) fuzz::befund("Fehler ohne Satz");
            continue;
        }
        for (const std::string& e : seite.eintraege) {
            const auto json = nlohmann::json::parse(e, nullptr, false);
            if (!json.is_object() || !json.contains("title") || !json["title"].is_string()) {
                fuzz::befund("Eintrag ohne Titel: " + e.substr(0, 200));
            }
        }
        for (const rechenkern::Verbundanfrage& f : seite.folgen) {
            if (f.kennung != anfrage.kennung) fuzz::befund("Folgeanfrage eines anderen Dienstes");
        }
        if (zaehlen && !seite.eintraege.empty()) fuzz::befund("Einträge bei einer Zählanfrage");
    }
    return 0;
}
