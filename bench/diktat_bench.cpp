// One dictation step (`erkennen`) after 20 s of audio without speech, over a
// stand-in engine inside the kernel that answers at once: the cost of the
// kernel's own work per step. Goal: ≤ 2 ms.
#include "Rechenkern.hpp"
#include "diktat/spracherkenner.hpp"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

namespace dk = rechenkern::diktat;

class Stumm final : public dk::Spracherkenner {
  public:
    std::optional<std::vector<dk::Sprachsegment>> transkribiere(std::span<const float>, const std::string&,
                                                                const std::optional<std::string>&) override {
        return std::vector<dk::Sprachsegment>{};
    }
};

void BM_DiktatschrittOhneSprache20s(benchmark::State& state) {
    dk::setze_spracherkennerfabrik([](const std::string&) { return std::make_unique<Stumm>(); });
    auto diktat = Rechenkern::Diktat::neu("stumm");
    // Quiet room noise, far below speech.
    std::vector<float> ton(16000 * 20);
    for (std::size_t i = 0; i < ton.size(); ++i) ton[i] = 0.001F * float(std::sin(double(i) * 0.7));
    for (auto _ : state) {
        state.PauseTiming();
        diktat->beginnen("de", "");
        diktat->hoeren(ton);
        state.ResumeTiming();
        benchmark::DoNotOptimize(diktat->erkennen());
    }
    diktat->freigeben();
    dk::setze_spracherkennerfabrik({});
}
BENCHMARK(BM_DiktatschrittOhneSprache20s)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
