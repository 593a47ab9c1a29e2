// Reading reference files, side by side with pandoc on the same content in
// one run. Compare the times as ratios; pandoc is started as a process and
// reads the same file from disk.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Rechenkern.hpp"

namespace {

const std::string TUGBOAT = "/usr/share/texlive/texmf-dist/bibtex/bib/beebe/tugboat.bib";

std::string lies(const std::string& pfad) {
    std::ifstream f(pfad, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// 10,000 RIS records of the kind a database export holds.
const std::string& ris_datei() {
    static const std::string text = [] {
        std::string t;
        for (int i = 0; i < 10000; ++i) {
            const std::string n = std::to_string(i);
            t += "TY  - JOUR\r\nAU  - Muster, Erika\r\nAU  - van der Meer, Jan\r\nTI  - Sturzprophylaxe in der Pflege " + n +
                 "\r\nT2  - Pflegewissenschaft\r\nPY  - 2019///\r\nVL  - 12\r\nIS  - 3\r\nSP  - 123\r\nEP  - 130\r\n"
                 "DO  - 10.1000/pflege." + n + "\r\nSN  - 1234-5678\r\nAB  - Hintergrund: Stürze sind häufig.\r\n"
                 "Methode: Eine Übersicht.\r\n\r\nErgebnis: Weniger Stürze.\r\nKW  - Sturz\r\nER  - \r\n\r\n";
        }
        return t;
    }();
    return text;
}

// pandoc on Debian 12 does not read RIS; it gets the same 10,000 records as
// BibTeX, written by the kernel from its own reading of the RIS file.
std::string bibtex_pfad() {
    static const std::string pfad = [] {
        const auto gelesen = Rechenkern::liesDatei(ris_datei(), "export.ris");
        std::string liste = "[";
        for (const auto& e : gelesen.eintraege) liste += (liste.size() > 1 ? "," : "") + e;
        const auto p = std::filesystem::temp_directory_path() / "lesewerft-bench-10000.bib";
        std::ofstream(p, std::ios::binary) << Rechenkern::schreibeBibtex(liste + "]");
        return p.string();
    }();
    return pfad;
}

void kern(benchmark::State& state, const std::string& inhalt, const char* name) {
    for (auto _ : state) benchmark::DoNotOptimize(Rechenkern::liesDatei(inhalt, name));
}

void pandoc(benchmark::State& state, const std::string& befehl) {
    if (std::system("command -v pandoc >/dev/null 2>&1") != 0) {
        state.SkipWithError("pandoc fehlt");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(std::system(befehl.c_str()));
}

void Tugboat_Kern(benchmark::State& state) {
    static const std::string inhalt = lies(TUGBOAT);
    kern(state, inhalt, "tugboat.bib");
}
void Tugboat_Pandoc(benchmark::State& state) {
    pandoc(state, "pandoc -f biblatex -t csljson " + TUGBOAT + " >/dev/null 2>&1");
}
void Ris10000_Kern(benchmark::State& state) {
    kern(state, ris_datei(), "export.ris");
}
void Ris10000_Pandoc(benchmark::State& state) {
    pandoc(state, "pandoc -f biblatex -t csljson " + bibtex_pfad() + " >/dev/null 2>&1");
}

BENCHMARK(Tugboat_Kern)->Unit(benchmark::kMillisecond);
BENCHMARK(Tugboat_Pandoc)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(Ris10000_Kern)->Unit(benchmark::kMillisecond);
BENCHMARK(Ris10000_Pandoc)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
