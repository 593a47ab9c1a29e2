// Placing 20,000 search hits against 100,000 sources of a library. The
// position index makes it one pass of hash look-ups; compare the times with
// the plain loop that only reads the same entries.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "kern_typen.hpp"
#include "eintrag/eintrag.hpp"
#include "quelle/dubletten.hpp"

namespace {

using rechenkern::Dublettenschluessel;
namespace quelle = rechenkern::quelle;

constexpr int VORHANDENE = 100000;
constexpr int TREFFER = 20000;

// Source number n: every source has a title and year, two in three a DOI,
// one in three a PMID.
std::string eintrag(int n) {
    std::string e = R"({"type":"article-journal","title":"Pflegerische Versorgung im Quartier, Studie Nummer )" +
                    std::to_string(n) + R"(","issued":{"date-parts":[[)" + std::to_string(1990 + n % 35) +
                    R"(,5]]},"author":[{"family":"Muster","given":"Erika"}],"container-title":"Pflege")";
    if (n % 3 != 0) e += R"(,"DOI":"https://doi.org/10.1000/TEST.)" + std::to_string(n) + "\"";
    if (n % 3 == 1) e += R"(,"PMID":)" + std::to_string(30000000 + n);
    return e + "}";
}

// Hits: one in four is a source of the library, one in ten repeats an
// earlier hit, the rest are new works.
std::vector<std::string> treffertexte(int anzahl) {
    std::vector<std::string> alle;
    for (int i = 0; i < anzahl; ++i) {
        if (i % 4 == 0) {
            alle.push_back(eintrag((i * 37) % VORHANDENE));
        } else if (i % 10 == 3 && i > 10) {
            alle.push_back(alle[static_cast<std::size_t>(i / 2)]);
        } else {
            alle.push_back(eintrag(VORHANDENE + i));
        }
    }
    return alle;
}

std::vector<std::string> vorhandenetexte(int anzahl) {
    std::vector<std::string> alle;
    for (int n = 0; n < anzahl; ++n) alle.push_back(eintrag(n));
    return alle;
}

std::vector<Dublettenschluessel> schluessel(const std::vector<std::string>& texte) {
    std::vector<Dublettenschluessel> alle;
    alle.reserve(texte.size());
    for (const auto& t : texte) alle.push_back(quelle::schluessel_von(rechenkern::eintrag::lies_objekt(t)));
    return alle;
}

void BM_NurEinlesen(benchmark::State& state) {
    const auto treffer = treffertexte(TREFFER);
    const auto vorhandene = vorhandenetexte(VORHANDENE);
    for (auto _ : state) {
        std::size_t n = 0;
        for (const auto& t : treffer) n += rechenkern::eintrag::lies_objekt(t).size();
        for (const auto& t : vorhandene) n += rechenkern::eintrag::lies_objekt(t).size();
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_NurEinlesen)->Unit(benchmark::kMillisecond);

void BM_SchluesselUndAbgleich(benchmark::State& state) {
    const auto treffer = treffertexte(TREFFER);
    const auto vorhandene = vorhandenetexte(VORHANDENE);
    for (auto _ : state) {
        const auto ergebnis = quelle::abgleiche(schluessel(treffer), schluessel(vorhandene));
        benchmark::DoNotOptimize(ergebnis.data());
    }
}
BENCHMARK(BM_SchluesselUndAbgleich)->Unit(benchmark::kMillisecond);

// The pass alone, at a fifth, half, the full and twice the size.
void BM_Abgleiche(benchmark::State& state) {
    const int anteil = static_cast<int>(state.range(0));
    const auto treffer = schluessel(treffertexte(TREFFER * anteil / 10));
    const auto vorhandene = schluessel(vorhandenetexte(VORHANDENE * anteil / 10));
    for (auto _ : state) {
        const auto ergebnis = quelle::abgleiche(treffer, vorhandene);
        benchmark::DoNotOptimize(ergebnis.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(treffer.size() + vorhandene.size()));
}
BENCHMARK(BM_Abgleiche)->Arg(2)->Arg(5)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace
