// Anchoring the notes of a long sheet, as the writing desk does when it shows
// the sheet: every passage still in place (one comparison each), every passage
// moved by text inserted at the start (one search each), and one quote that
// occurs in every sentence, found at the start, in the middle or at the end.
#include "LesewerftKern/Notizen/Randnotizen.hpp"

#include <benchmark/benchmark.h>

#include <vector>

using namespace LesewerftKern;

namespace {

constexpr int kSaetze = 2000;  // about 80,000 code units
constexpr int kNotizen = 300;

struct Blatt {
    QString text;
    std::vector<std::pair<QString, std::int64_t>> notizen;  // quote and its position

    Blatt() {
        for (int i = 0; i < kSaetze; ++i) {
            const QString satz = QStringLiteral("Satz %1: Die Pflege braucht Zeit\uFFFC. ").arg(i);
            if (i % (kSaetze / kNotizen) == 0 && static_cast<int>(notizen.size()) < kNotizen)
                notizen.emplace_back(satz.left(satz.indexOf(QLatin1Char(':')) + 11), text.size());
            text += satz;
        }
    }
};

const Blatt& blatt() {
    static const Blatt b;
    return b;
}

void BM_AlleAmOrt(benchmark::State& state) {
    const Blatt& b = blatt();
    for (auto _ : state)
        for (const auto& [zitat, stelle] : b.notizen) benchmark::DoNotOptimize(verankere(zitat, stelle, b.text));
    state.SetItemsProcessed(state.iterations() * kNotizen);
}

void BM_AlleVerschoben(benchmark::State& state) {
    const Blatt& b = blatt();
    const QString text = QStringLiteral("Vorweg ein neuer Absatz.\n\n") + b.text;
    for (auto _ : state)
        for (const auto& [zitat, stelle] : b.notizen) benchmark::DoNotOptimize(verankere(zitat, stelle, text));
    state.SetItemsProcessed(state.iterations() * kNotizen);
}

// Argument: where the stored position lies, in thousandths of the text.
void BM_HaeufigesZitat(benchmark::State& state) {
    const Blatt& b = blatt();
    const QString zitat = QStringLiteral("Pflege");
    const std::int64_t stelle = b.text.size() * state.range(0) / 1000 + 1;  // never at an occurrence
    for (auto _ : state) benchmark::DoNotOptimize(verankere(zitat, stelle, b.text));
}

}  // namespace

BENCHMARK(BM_AlleAmOrt);
BENCHMARK(BM_AlleVerschoben);
BENCHMARK(BM_HaeufigesZitat)->Arg(0)->Arg(500)->Arg(1000);
