// libFuzzer target: any bytes as a CSL-JSON file. Only a text that is no
// JSON array may be refused, with the declared sentence.
#include "fuzz_pruefung.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string text(reinterpret_cast<const char*>(daten), groesse);
    fuzz::datei_lesen(text, "literatur.json", "csl-json", "Kein CSL-JSON");
    return 0;
}
