// libFuzzer target: any bytes as a stored strategy. Reading may refuse the
// text, but must neither crash nor hang; whatever it accepts must write and
// read back to the same bytes.
#include "kern_typen.hpp"
#include "suche/datei.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string text(reinterpret_cast<const char*>(daten), groesse);
    rechenkern::Suchstrategie strategie;
    try {
        strategie = rechenkern::lies_strategie(text);
    } catch (const rechenkern::ZitierFehler& fehler) {
        const auto* suche = std::get_if<rechenkern::ZitierFehler::UngueltigeSuche>(&fehler.fall);
        if (!suche || suche->grund != "Die gespeicherte Suche lässt sich nicht lesen.") std::abort();
        return 0;
    }
    const std::string geschrieben = rechenkern::strategie_als_json(strategie);
    const auto wieder = rechenkern::suche::aus_json(geschrieben);
    if (!wieder || rechenkern::strategie_als_json(*wieder) != geschrieben) std::abort();
    return 0;
}
