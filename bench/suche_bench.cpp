// The PubMed query of a large strategy: 10 blocks of 40 switched-on terms
// (free words with umlauts and stars, and MeSH headings) and every kind of
// limit, through the kernel boundary as the search builder calls it. The
// count places and the stored text of the same strategy run beside it.
#include <benchmark/benchmark.h>

#include <string>

#include "Rechenkern.hpp"

namespace {

const Rechenkern::Suchstrategie& grosse_strategie() {
    static const Rechenkern::Suchstrategie strategie = [] {
        Rechenkern::Suchstrategie s = Rechenkern::neueStrategie("frei");
        s.bloecke.clear();
        for (int b = 0; b < 10; ++b) {
            Rechenkern::Suchblock block{"Block " + std::to_string(b + 1), {}};
            for (int t = 0; t < 40; ++t) {
                const std::string nummer = std::to_string(b * 40 + t);
                if (t % 4 == 0) {
                    block.begriffe.push_back({"Heading " + nummer, Rechenkern::Begriffsart::mesh, true, "D0" + nummer, "Begriff"});
                } else {
                    block.begriffe.push_back({"Pflegemaßnahme " + nummer + " ältere exercis*", Rechenkern::Begriffsart::wort,
                                              true, std::nullopt, ""});
                }
            }
            s.bloecke.push_back(std::move(block));
        }
        Rechenkern::Eingrenzung& e = s.eingrenzung;
        e.vonTag = "2020-03-01";
        e.bisJahr = 2024;
        e.sprachen = {"en", "de", "andere"};
        e.studientypen = {"uebersicht", "rct", "kohorte", "qualitativ"};
        e.laender = {"de", "at", "ch", "gb", "us", "skandinavien"};
        e.weitereLaender = "Polen, Tschechien, Ungarn";
        e.alter = {"aeltere", "hochbetagte"};
        e.nurMitAbstract = true;
        e.nurFrei = true;
        e.autoren = "Müller J, Schmidt K, Meyer A";
        e.zeitschriften = "Pflege, Pflegewissenschaft";
        e.ohne = {{"Demenz", Rechenkern::Begriffsart::wort, true, std::nullopt, ""},
                  {"Delirium", Rechenkern::Begriffsart::mesh, true, "D003693", "Delir"}};
        return s;
    }();
    return strategie;
}

void pubmed_suchstring(benchmark::State& state) {
    const Rechenkern::Suchstrategie& s = grosse_strategie();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Rechenkern::pubmedSuchstring(s));
    }
    state.counters["Zeichen"] = static_cast<double>(Rechenkern::pubmedSuchstring(s).size());
}
BENCHMARK(pubmed_suchstring)->Unit(benchmark::kMillisecond);

void zaehlstellen(benchmark::State& state) {
    const Rechenkern::Suchstrategie& s = grosse_strategie();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Rechenkern::zaehlstellen(s));
    }
}
BENCHMARK(zaehlstellen)->Unit(benchmark::kMillisecond);

void strategie_als_json_und_zurueck(benchmark::State& state) {
    const Rechenkern::Suchstrategie& s = grosse_strategie();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Rechenkern::liesStrategie(Rechenkern::strategieAlsJson(s)));
    }
}
BENCHMARK(strategie_als_json_und_zurueck)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
