// MeSH look-up per keystroke on the shipped 2024 tables, the first look-up
// that builds the word index, and the table builder on the whole vocabulary.
//
// The builder case needs the converted vocabulary; it writes it with the
// shared material's converter into a temporary folder on first use.

#include <benchmark/benchmark.h>

#include "kern_typen.hpp"
#include "mesh/bauen.hpp"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Search words as people type them in the search builder: nursing and
// health topics, English and German, and a few with typing slips.
const std::vector<std::string> woerter{
    "nursing homes", "dementia", "pressure ulcer", "accidental falls", "heart failure", "delirium", "pain management",
    "caregivers", "exercise therapy", "nutritional status", "mobility limitation", "patient education", "hand hygiene",
    "palliative care", "stroke rehabilitation", "diabetes mellitus", "hypertension", "depression", "anxiety",
    "burnout, professional", "nurse-patient relations", "quality of life", "length of stay", "cross infection",
    "pflege", "Schlachthöfe", "Demenz", "Sturz", "wound healing", "covid-19", "alzheimer", "cathet", "sepsis",
    "malnutr", "incontinence", "telemedicine", "health literacy", "evidence-based nursing", "xyzq", "zheimer",
};

std::vector<std::string> tastendruecke() {
    std::vector<std::string> aus;
    for (const auto& wort : woerter) {
        for (std::size_t n = 1; n <= wort.size(); ++n) {
            if ((static_cast<unsigned char>(wort[n - 1]) & 0xC0U) == 0xC0U) continue;  // inside a character
            if (n < wort.size() && (static_cast<unsigned char>(wort[n]) & 0xC0U) == 0x80U) continue;
            aus.push_back(wort.substr(0, n));
        }
    }
    return aus;
}

double ms_seit(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// One keystroke: the hits and the trap sentence, as the search builder asks.
void tastendruck(const std::string& ordner, const std::string& text) {
    benchmark::DoNotOptimize(rechenkern::mesh_nachschlagen(ordner, text, 8));
    benchmark::DoNotOptimize(rechenkern::mesh_falle(ordner, text));
}

void BM_MeshTastendruck(benchmark::State& state) {
    const std::string ordner = MESH_ORDNER;
    const auto eingaben = tastendruecke();
    tastendruck(ordner, "a");  // the word index is built once per process
    std::vector<double> zeiten;
    for (auto _ : state) {
        for (const auto& text : eingaben) {
            const auto start = std::chrono::steady_clock::now();
            tastendruck(ordner, text);
            zeiten.push_back(ms_seit(start));
        }
    }
    std::sort(zeiten.begin(), zeiten.end());
    state.counters["tastendruecke"] = static_cast<double>(eingaben.size());
    state.counters["median_ms"] = zeiten[zeiten.size() / 2];
    state.counters["p95_ms"] = zeiten[zeiten.size() * 95 / 100];
    state.counters["schlechtester_ms"] = zeiten.back();
}
BENCHMARK(BM_MeshTastendruck)->Unit(benchmark::kMillisecond)->Iterations(3);

// The first keystroke after start: block indexes and the word index built.
void BM_MeshErsterTastendruck(benchmark::State& state) {
    const fs::path quelle = MESH_ORDNER;
    const fs::path kopie = fs::temp_directory_path() / ("mesh-bench-" + std::to_string(::getpid()));
    int runde = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path ordner = kopie / std::to_string(++runde);
        fs::create_directories(ordner);
        for (const auto& datei : fs::directory_iterator(quelle)) {
            if (datei.path().extension() == ".gz") fs::copy_file(datei.path(), ordner / datei.path().filename());
        }
        state.ResumeTiming();
        tastendruck(ordner.string(), "h");
    }
    fs::remove_all(kopie);
}
BENCHMARK(BM_MeshErsterTastendruck)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BaueMeshGanz(benchmark::State& state) {
    const fs::path mesh = fs::path(LESEWERFT_TESTDATEN) / "mesh";
    const fs::path arbeit = fs::temp_directory_path() / ("mesh-bench-bau-" + std::to_string(::getpid()));
    fs::create_directories(arbeit);
    const std::string befehl = "python3 '" + (mesh / "nach-nlm-xml.py").string() + "' --ziel '" + arbeit.string() +
                               "' --alles '" + (arbeit / "alles.xml").string() + "' > /dev/null";
    if (std::system(befehl.c_str()) != 0) {
        state.SkipWithError("converter failed");
        return;
    }
    for (auto _ : state) {
        const auto zahlen = rechenkern::mesh::baue_mesh((arbeit / "alles.xml").string(),
                                                        (mesh / "konvertiert/ger-beispiel-D000003.xml").string(),
                                                        (arbeit / "tabellen").string());
        state.counters["deskriptoren"] = static_cast<double>(zahlen[0]);
        state.counters["begriffe"] = static_cast<double>(zahlen[1]);
    }
    fs::remove_all(arbeit);
}
BENCHMARK(BM_BaueMeshGanz)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
