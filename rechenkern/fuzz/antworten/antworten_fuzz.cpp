// Every input goes through the PubMed readers (search answer and fetch
// answer) and the OpenAlex reader. A reader may refuse an answer with its
// declared error; anything else (another exception, a crash, a sanitizer
// report, a hang) is a finding.
#include "kern_typen.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string antwort(reinterpret_cast<const char*>(daten), groesse);
    try {
        const rechenkern::Einlesung e = rechenkern::lies_pubmed_xml(antwort);
        (void)e;
    } catch (const rechenkern::ZitierFehler&) {
    }
    try {
        const rechenkern::Esearch s = rechenkern::lies_esearch(antwort);
        (void)s;
    } catch (const rechenkern::ZitierFehler&) {
    }
    try {
        const rechenkern::OpenalexSeite s = rechenkern::lies_openalex(antwort);
        (void)s;
    } catch (const rechenkern::ZitierFehler&) {
    }
    return 0;
}
