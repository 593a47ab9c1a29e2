// libFuzzer target: any bytes as a .bib file. The reader may refuse the text
// as a whole only with its declared sentence; any other exception, a crash,
// a sanitizer report, a hang or memory beyond the run's limit is a finding.
// Every entry it accepts is a JSON object with a title.
#include "fuzz_pruefung.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string text(reinterpret_cast<const char*>(daten), groesse);
    fuzz::datei_lesen(text, "literatur.bib", "bibtex", "BibTeX nicht lesbar");
    return 0;
}
