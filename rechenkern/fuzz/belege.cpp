// libFuzzer target: any bytes as the Markdown of a sheet, read into the edit
// surface. Reading never fails; the surface holds one U+FFFC per citation;
// a text without U+FFFC is written back byte for byte; the cited keys are
// among the held ones.
#include "fuzz_pruefung.hpp"
#include "text/utf8.hpp"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string markdown(reinterpret_cast<const char*>(daten), groesse);
    const rechenkern::Belegtext gelesen = rechenkern::lies_belege(markdown);
    std::size_t objekte = 0;
    for (std::size_t i = gelesen.text.find(rechenkern::text::objekt_utf8); i != std::string::npos;
         i = gelesen.text.find(rechenkern::text::objekt_utf8, i + 3))
        ++objekte;
    if (objekte != gelesen.belege.size()) fuzz::befund("U+FFFC und Belege zählen verschieden");
    for (const auto& b : gelesen.belege)
        if (b.roh.empty() || markdown.find(b.roh) == std::string::npos) fuzz::befund("roh steht nicht im Text");
    if (markdown.find(rechenkern::text::objekt_utf8) == std::string::npos && gelesen.belege.size() <= 64) {
        // Writing is checked on texts of few citations: its protection reads
        // the text again per citation that needs it.
        if (rechenkern::schreibe_belege(gelesen.text, gelesen.belege, "de") != markdown)
            fuzz::befund("zurückgeschrieben nicht gleich");
    }
    const auto belegt = rechenkern::belegte_kennungen(markdown);
    const auto gehalten = rechenkern::gehaltene_kennungen(markdown);
    for (const auto& k : belegt)
        if (std::find(gehalten.begin(), gehalten.end(), k) == gehalten.end()) fuzz::befund("belegt, nicht gehalten: " + k);
    return 0;
}
