// Typing one character into a long sheet: the whole re-read (`lies_blatt`)
// against the reader that follows edits (`Blattleser`), on sheets of 10,000
// and 100,000 words with one citation per 30 words. Compare the two as ratios.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "kern_typen.hpp"

namespace {

std::string blatt(std::size_t woerter) {
    std::string t;
    std::size_t w = 0;
    for (std::size_t absatz = 0; w < woerter; ++absatz) {
        if (absatz % 12 == 0) t += "## Abschnitt " + std::to_string(absatz / 12 + 1) + "\n\n";
        for (int i = 0; i < 90 && w < woerter; ++i, ++w) {
            t += (i % 17 == 5) ? "*Sturzprophylaxe* " : "Pflegekräfte ";
            if (w % 30 == 29) t += "\xEF\xBF\xBC ";
        }
        t += absatz % 9 == 4 ? "<!-- Notiz -->\n\n" : "\n\n";
    }
    return t;
}

void ganz(benchmark::State& state) {
    std::string t = blatt(static_cast<std::size_t>(state.range(0)));
    const std::size_t stelle = t.size() / 2;
    for (auto _ : state) {
        t.insert(stelle, 1, 'a');
        benchmark::DoNotOptimize(rechenkern::lies_blatt(t));
    }
}

void fortlaufend(benchmark::State& state) {
    std::string t = blatt(static_cast<std::size_t>(state.range(0)));
    const std::unique_ptr<rechenkern::Blattleser> leser = rechenkern::Blattleser::neu();
    leser->lies(t);
    const std::size_t stelle = t.size() / 2;
    for (auto _ : state) {
        t.insert(stelle, 1, 'a');
        benchmark::DoNotOptimize(leser->lies(t));
    }
}

void erstlesung(benchmark::State& state) {
    const std::string t = blatt(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(rechenkern::Blattleser::neu()->lies(t));
}

BENCHMARK(ganz)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(fortlaufend)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(erstlesung)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
