// libFuzzer target: any bytes as the stored text state of a sheet. A state
// may be refused only as damaged, with the declared sentence. One that reads
// gives its text back unchanged when merged with itself, and a text drawn
// into it on a device is exactly the text read back from the saved state:
// saving never adds or loses a character, whatever the state's waiting
// changes name.
#include "fuzz_pruefung.hpp"

#include <vector>

namespace {

const std::string BESCHAEDIGT = "Der Stand des Blatts ist beschädigt.";

template <typename F>
bool versuche(F&& f) {
    try {
        f();
        return true;
    } catch (const rechenkern::ZitierFehler& fehler) {
        if (fuzz::unlesbar_grund(fehler) != BESCHAEDIGT) fuzz::befund("anderer Grund");
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::vector<std::uint8_t> stand(daten, daten + groesse);
    std::string text;
    if (!versuche([&] { text = rechenkern::textstand_text(stand); })) return 0;
    versuche([&] { (void)rechenkern::textstand_schnappschuss(stand); });

    std::vector<std::uint8_t> vereint;
    if (versuche([&] { vereint = rechenkern::textstand_vereinen({stand, stand}); })) {
        std::string wieder;
        if (!versuche([&] { wieder = rechenkern::textstand_text(vereint); }) || wieder != text)
            fuzz::befund("mit sich vereint nicht mehr derselbe Text");
    }

    // Devices 1 (the reading client), 5 and 7, the numbers the seeds use.
    for (const std::uint64_t geraet : {1ULL, 5ULL, 7ULL}) {
        const std::string markdown = text + "!";
        std::vector<std::uint8_t> neu;
        if (!versuche([&] { neu = rechenkern::textstand_nachziehen(stand, markdown, geraet, "p"); })) continue;
        std::string gespeichert;
        if (!versuche([&] { gespeichert = rechenkern::textstand_text(neu); }))
            fuzz::befund("gespeicherter Stand nicht lesbar");
        if (gespeichert != markdown) fuzz::befund("gespeicherter Text weicht ab");
        versuche([&] { (void)rechenkern::textstand_urheber(stand, markdown, geraet, "p"); });
    }
    return 0;
}
