// Cost of the shared text state of a sheet: a save after a small edit, a
// save after a rewrite, merging the states of several devices, reading the
// text and the authorship runs. Compared as ratios within one run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kern_typen.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::string absaetze(int n, const std::string& wort) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += "## Abschnitt " + std::to_string(i) + "\n\nDie " + wort +
             " in der Pflege zeigt [@muller2020, S. 12], dass Beziehungsarbeit Zeit braucht. "
             "Angeh\xC3\xB6rige werden einbezogen.\n\n";
    return s;
}

// A sheet with some history: written on one device, edited on three others.
struct Blatt {
    std::string text = absaetze(150, "Studie");
    Bytes stand;
    std::vector<Bytes> geraete;
    Blatt() {
        stand = rechenkern::textstand_nachziehen({}, text, 1, "anna");
        for (std::uint64_t g = 2; g <= 4; ++g) {
            std::string t = text;
            t.insert(t.size() / g, "Eingef\xC3\xBCgt von Ger\xC3\xA4t " + std::to_string(g) + ". ");
            geraete.push_back(rechenkern::textstand_nachziehen(stand, t, g, "p" + std::to_string(g)));
        }
    }
};

const Blatt& blatt() {
    static const Blatt b;
    return b;
}

void BM_SichernNachKleinerAenderung(benchmark::State& state) {
    std::string t = blatt().text;
    t.insert(t.size() / 2, "Ein neuer Satz. ");
    for (auto _ : state) benchmark::DoNotOptimize(rechenkern::textstand_nachziehen(blatt().stand, t, 7, "p7"));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(t.size()));
}
BENCHMARK(BM_SichernNachKleinerAenderung);

void BM_SichernNachUmschreiben(benchmark::State& state) {
    const std::string t = absaetze(150, "Untersuchung");
    for (auto _ : state) benchmark::DoNotOptimize(rechenkern::textstand_nachziehen(blatt().stand, t, 7, "p7"));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(t.size()));
}
BENCHMARK(BM_SichernNachUmschreiben);

void BM_VereinenVierGeraete(benchmark::State& state) {
    std::vector<Bytes> staende{blatt().stand};
    for (const Bytes& g : blatt().geraete) staende.push_back(g);
    for (auto _ : state) benchmark::DoNotOptimize(rechenkern::textstand_vereinen(staende));
}
BENCHMARK(BM_VereinenVierGeraete);

void BM_TextLesen(benchmark::State& state) {
    const Bytes m = rechenkern::textstand_vereinen(blatt().geraete);
    for (auto _ : state) benchmark::DoNotOptimize(rechenkern::textstand_text(m));
}
BENCHMARK(BM_TextLesen);

void BM_Urheberlaeufe(benchmark::State& state) {
    const Bytes m = rechenkern::textstand_vereinen(blatt().geraete);
    const std::string t = rechenkern::textstand_text(m);
    for (auto _ : state) benchmark::DoNotOptimize(rechenkern::textstand_urheber(m, t, 1, "anna"));
}
BENCHMARK(BM_Urheberlaeufe);

void BM_NeuSeitSchnappschuss(benchmark::State& state) {
    const Bytes gesehen = rechenkern::textstand_schnappschuss(blatt().stand);
    const Bytes m = rechenkern::textstand_vereinen(blatt().geraete);
    const std::string t = rechenkern::textstand_text(m);
    for (auto _ : state) benchmark::DoNotOptimize(rechenkern::textstand_neu(m, t, 1, "anna", gesehen));
}
BENCHMARK(BM_NeuSeitSchnappschuss);

}  // namespace
