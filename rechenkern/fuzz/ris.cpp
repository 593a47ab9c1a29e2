// libFuzzer target: any bytes as a RIS file, a MEDLINE (.nbib) file and a
// .txt file chosen by its content. RIS and MEDLINE reading never fail; a
// .txt file may only be refused as of unknown format.
#include "fuzz_pruefung.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string text(reinterpret_cast<const char*>(daten), groesse);
    fuzz::datei_lesen(text, "literatur.ris", "ris", "");
    fuzz::datei_lesen(text, "pubmed.nbib", "nbib", "");
    fuzz::datei_lesen(text, "export.txt", "", "Unbekanntes Dateiformat");
    return 0;
}
