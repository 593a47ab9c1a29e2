// libFuzzer target: any bytes as a MARC21-XML answer of the National
// Library. Refusals are the three declared reasons; an accepted record is a
// JSON object with a title.
#include "fuzz_pruefung.hpp"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string xml(reinterpret_cast<const char*>(daten), groesse);
    std::string eintrag;
    try {
        eintrag = rechenkern::lies_marc21(xml);
    } catch (const rechenkern::ZitierFehler& fehler) {
        const std::string grund = fuzz::unlesbar_grund(fehler);
        if (grund != "Kein MARC21-Datensatz gefunden" && grund != "Der MARC21-Datensatz hat keinen Titel" &&
            !grund.starts_with("XML nicht lesbar: "))
            fuzz::befund("unerwarteter Grund: " + grund);
        return 0;
    }
    const auto json = nlohmann::json::parse(eintrag, nullptr, false);
    if (!json.is_object() || !json.contains("title") || !json["title"].is_string()) fuzz::befund("Eintrag ohne Titel");
    return 0;
}
