// Merging the hits of a federated search: 2,000 hits from each of ten
// services into works. A third of each service's hits are works another
// service also found (by DOI, by PMID, or by title and year), so every
// lookup of the duplicate rule is exercised.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "kern_typen.hpp"

namespace {

std::vector<rechenkern::Verbundergebnis> ergebnisse(int dienste, int je_dienst) {
    const char* kennungen[] = {"pubmed", "europepmc", "openalex", "doaj", "eric",
                               "arxiv",  "zbmath",    "econbiz",  "dnb",  "clinicaltrials"};
    std::vector<rechenkern::Verbundergebnis> alle;
    for (int d = 0; d < dienste; ++d) {
        rechenkern::Verbundergebnis e{kennungen[d % 10], static_cast<std::uint64_t>(je_dienst),
                                      static_cast<std::uint32_t>(je_dienst), {}};
        for (int i = 0; i < je_dienst; ++i) {
            // Works 0..999 are shared among services; the rest are each service's own.
            const bool geteilt = i % 3 == 0;
            const std::string nr = std::to_string(geteilt ? i : d * 100000 + i);
            std::string eintrag = "{\"title\":\"Sturzprävention im Pflegeheim, Teil " + nr +
                                  "\",\"issued\":{\"date-parts\":[[2020]]},\"abstract\":\"" + std::string(200 + d, 'a') +
                                  "\",\"author\":[{\"family\":\"Meier\",\"given\":\"Anna\"}]";
            if (geteilt && d % 3 == 0) eintrag += ",\"DOI\":\"10.1000/w" + nr + "\"";
            if (geteilt && d % 3 == 1) eintrag += ",\"PMID\":\"" + nr + "\"";
            e.eintraege.push_back(eintrag + ",\"_herkunft\":\"" + kennungen[d % 10] + "\"}");
        }
        alle.push_back(std::move(e));
    }
    return alle;
}

void Zusammenfuehren(benchmark::State& state) {
    const auto alle = ergebnisse(static_cast<int>(state.range(0)), 2000);
    std::size_t werke = 0;
    for (auto _ : state) {
        const rechenkern::Zusammenfuehrung z = rechenkern::verbund_zusammenfuehren(alle);
        werke = z.werke.size();
        benchmark::DoNotOptimize(z);
    }
    state.counters["werke"] = static_cast<double>(werke);
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2000);
}
BENCHMARK(Zusammenfuehren)->Arg(1)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
