// Cost of carrying values over the kernel boundary: writing in the binding,
// the kernel's strict read and write, and lifting the result.
#include <benchmark/benchmark.h>

#include "Rechenkern_wandler.hpp"
#include "kern_draht.hpp"

namespace {

Rechenkern::Angaben beispiel() {
    Rechenkern::Angaben a;
    a.art = "artikel";
    a.titel = "Pflegerische Interventionen bei Delir";
    a.untertitel = "Eine systematische Übersicht";
    for (int i = 0; i < 8; ++i) a.autoren.push_back({"Müller" + std::to_string(i), "Anna"});
    a.erschienenIn = "Pflege";
    a.jahr = "2024";
    a.zusammenfassung = std::string(2000, 'x');
    return a;
}

void BM_BindungSchreibt(benchmark::State& state) {
    const auto a = beispiel();
    for (auto _ : state) {
        Rechenkern::Writer w;
        Rechenkern::KernelConverter<Rechenkern::Angaben>::write(a, w);
        benchmark::DoNotOptimize(w.bytes().data());
    }
}
BENCHMARK(BM_BindungSchreibt);

void BM_KernLiestStrengUndSchreibt(benchmark::State& state) {
    Rechenkern::Writer w;
    Rechenkern::KernelConverter<Rechenkern::Angaben>::write(beispiel(), w);
    for (auto _ : state) {
        rechenkern::draht::Leser l(w.bytes().data(), w.bytes().size());
        auto k = rechenkern::draht::Wandler<rechenkern::Angaben>::lies(l);
        rechenkern::draht::Schreiber s;
        rechenkern::draht::Wandler<rechenkern::Angaben>::schreibe(s, k);
        benchmark::DoNotOptimize(s.bytes().data());
    }
}
BENCHMARK(BM_KernLiestStrengUndSchreibt);

void BM_AngabenVergleich(benchmark::State& state) {
    const auto a = beispiel();
    auto b = beispiel();
    b.studienart = "rct";
    for (auto _ : state) benchmark::DoNotOptimize(a == b);
}
BENCHMARK(BM_AngabenVergleich);

}  // namespace
