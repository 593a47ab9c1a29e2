// libFuzzer target: the input up to its first blank line as one entry of a
// reference list, the rest as Crossref's answer to it. Splitting never fails and always
// gives a CSL-JSON object with a title and the check mark; the answer may
// give a hit or none, never an error.
#include "fuzz_pruefung.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string alles(reinterpret_cast<const char*>(daten), groesse);
    // The entry keeps its line breaks up to a blank line, as a pasted entry does.
    const std::size_t leerzeile = alles.find("\n\n");
    const std::string eintrag = alles.substr(0, leerzeile);
    const std::string antwort = leerzeile == std::string::npos ? "" : alles.substr(leerzeile + 2);
    const rechenkern::Verweiszerlegung z = rechenkern::zerlege_verweis(eintrag);
    const auto json = nlohmann::json::parse(z.csl_json, nullptr, false);
    if (!json.is_object() || !json.contains("title") || !json["title"].is_string() ||
        json.value("_angabenPruefen", false) != true)
        fuzz::befund("Zerlegung ohne Titel oder Prüfzeichen: " + z.csl_json.substr(0, 200));
    if (!antwort.empty()) {
        const auto treffer = rechenkern::crossref_treffer(antwort, z.csl_json);
        if (treffer) {
            const auto t = nlohmann::json::parse(*treffer, nullptr, false);
            if (!t.is_object()) fuzz::befund("Treffer ist kein Objekt");
        }
    }
    (void)rechenkern::gefaltet(eintrag);
    (void)rechenkern::werk_im_text(z.csl_json, antwort);
    return 0;
}
