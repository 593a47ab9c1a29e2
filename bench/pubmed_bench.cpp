// Reading PubMed fetch answers: an answer of 10,000 records put together
// from the recorded records of the shared test material.
#include <benchmark/benchmark.h>

#include "kern_typen.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Every "<PubmedArticle>" element of the recorded fetch answers.
std::vector<std::string> aufgezeichnete_artikel() {
    std::vector<std::string> artikel;
    std::vector<std::filesystem::path> dateien;
    for (const auto& d : std::filesystem::directory_iterator(std::string(DIENSTE) + "/pubmed"))
        if (d.path().filename().string().rfind("efetch_", 0) == 0) dateien.push_back(d.path());
    std::sort(dateien.begin(), dateien.end());
    for (const auto& pfad : dateien) {
        std::ifstream ein(pfad, std::ios::binary);
        std::ostringstream s;
        s << ein.rdbuf();
        const std::string text = s.str();
        for (std::size_t von = text.find("<PubmedArticle>"); von != std::string::npos;
             von = text.find("<PubmedArticle>", von + 1)) {
            const std::size_t bis = text.find("</PubmedArticle>", von);
            if (bis == std::string::npos) break;
            artikel.push_back(text.substr(von, bis + 16 - von));
        }
    }
    return artikel;
}

// `anzahl` records, cycling through the recorded ones of at most `groesste` bytes.
std::string antwort(std::size_t anzahl, std::size_t groesste) {
    std::vector<std::string> artikel;
    for (std::string& a : aufgezeichnete_artikel())
        if (a.size() <= groesste) artikel.push_back(std::move(a));
    if (artikel.empty()) {
        std::cerr << "keine aufgezeichneten PubMed-Datensätze unter " << DIENSTE << "\n";
        std::exit(1);
    }
    std::string xml =
        "<?xml version=\"1.0\" ?>\n<!DOCTYPE PubmedArticleSet PUBLIC \"-//NLM//DTD PubMedArticle, 1st January "
        "2025//EN\" \"https://dtd.nlm.nih.gov/ncbi/pubmed/out/pubmed_250101.dtd\">\n<PubmedArticleSet>\n";
    for (std::size_t i = 0; i < anzahl; ++i) xml += artikel[i % artikel.size()] + "\n";
    return xml + "</PubmedArticleSet>\n";
}

void lies(benchmark::State& state, const std::string& xml, std::size_t anzahl) {
    for (auto _ : state) {
        const rechenkern::Einlesung e = rechenkern::lies_pubmed_xml(xml);
        if (e.eintraege.size() != anzahl) state.SkipWithError("nicht alle Datensätze gelesen");
        benchmark::DoNotOptimize(e);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * xml.size()));
    state.counters["MB"] = static_cast<double>(xml.size()) / 1e6;
}

// Records from the recorded ones of up to 8 KB (without long reference
// lists); 10,000 of them make about 45 MB, within the reader's 64 MiB bound.
void BM_LiesPubmedXml(benchmark::State& state) {
    const auto anzahl = static_cast<std::size_t>(state.range(0));
    const std::string xml = antwort(anzahl, 8192);
    lies(state, xml, anzahl);
}
BENCHMARK(BM_LiesPubmedXml)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// 2,000 records cycling through all recorded ones, reference lists
// included: the mix of a real fetch of full records.
void BM_LiesPubmedXml_2000_alle(benchmark::State& state) {
    static const std::string xml = antwort(2000, std::string::npos);
    lies(state, xml, 2000);
}
BENCHMARK(BM_LiesPubmedXml_2000_alle)->Unit(benchmark::kMillisecond);

// One batch as the hit fetch sends it: 200 records.
void BM_LiesPubmedXml_200(benchmark::State& state) {
    static const std::string xml = antwort(200, std::string::npos);
    lies(state, xml, 200);
}
BENCHMARK(BM_LiesPubmedXml_200)->Unit(benchmark::kMillisecond);

}  // namespace
