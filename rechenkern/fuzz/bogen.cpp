// libFuzzer target: any bytes as an appraisal-form file. The reader may
// refuse them, with one sentence of the declared error case, but must neither
// crash nor hang; a form it accepts keeps its rules and reads again from its
// own text to the same record.
#include "fuzz_pruefung.hpp"
#include "kern_typen.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

std::string abbild(const rechenkern::Bogen& b) {
    nlohmann::json j = {{"kennung", b.kennung}, {"name", b.name}, {"fassung", b.fassung}, {"herausgeber", b.herausgeber},
                        {"design", b.design}, {"antwortbogen", b.antwortbogen}, {"fragen", b.fragen}, {"json", b.json}};
    j["adresse"] = b.adresse ? nlohmann::json(*b.adresse) : nlohmann::json();
    j["hinweis"] = b.hinweis ? nlohmann::json(*b.hinweis) : nlohmann::json();
    for (const auto& w : b.antworten) j["antworten"].push_back({w.kennung, w.titel});
    if (b.gesamturteil) {
        j["gesamt"] = b.gesamturteil->titel;
        for (const auto& w : b.gesamturteil->antworten) j["gesamtwahl"].push_back({w.kennung, w.titel});
    }
    for (const auto& a : b.abschnitte) {
        nlohmann::json fragen = nlohmann::json::array();
        for (const auto& f : a.fragen)
            fragen.push_back({f.nummer, f.text ? *f.text : "-", f.hinweis ? *f.hinweis : "-", f.bezeichnung});
        j["abschnitte"].push_back({a.titel, fragen});
    }
    return j.dump();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::vector<std::uint8_t> bytes(daten, daten + groesse);
    rechenkern::Bogen b;
    try {
        b = rechenkern::lies_bogen_datei(bytes);
    } catch (const rechenkern::ZitierFehler& fehler) {
        const auto* bogen = std::get_if<rechenkern::ZitierFehler::UngueltigerBogen>(&fehler.fall);
        if (!bogen) fuzz::befund("ein anderer Fehlerfall als UngueltigerBogen");
        if (bogen->grund.empty() || bogen->grund.back() != '.') fuzz::befund("kein ganzer Satz: " + bogen->grund);
        return 0;
    }
    std::uint32_t fragen = 0;
    bool ohne_text = true;
    for (const auto& a : b.abschnitte) {
        if (a.fragen.empty()) fuzz::befund("Abschnitt ohne Fragen");
        fragen += static_cast<std::uint32_t>(a.fragen.size());
        for (const auto& f : a.fragen) ohne_text = ohne_text && !f.text;
    }
    if (b.abschnitte.empty() || fragen != b.fragen || ohne_text != b.antwortbogen) fuzz::befund("Zählung stimmt nicht");
    for (char c : b.kennung)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) fuzz::befund("Kennung: " + b.kennung);
    if (b.adresse && b.adresse->rfind("https://", 0) != 0) fuzz::befund("Adresse: " + *b.adresse);
    if (abbild(rechenkern::lies_bogen(b.json)) != abbild(b)) fuzz::befund("wieder gelesen anders");
    return 0;
}
