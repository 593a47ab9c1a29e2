// A whole document's citation run: 300 citations over 150 sources, in APA and
// in a numeric style, through the kernel's document run and through
// citeproc-js (node) on the same input in the same run. The kernel side is
// timed here; the node side times itself per document and the times are fed
// in as manual times, so both stand in one table. The closing lines give the
// ratio citeproc-js / kernel per style.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "kern_typen.hpp"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

constexpr int QUELLEN = 150;
constexpr int BELEGE = 300;
constexpr int NODE_LAEUFE = 20;

const char* const STILORDNER = "/usr/share/citation-style-language/styles";
const char* const SPRACHORDNER = "/usr/share/citation-style-language/locales";

const std::array<const char*, 24> FAMILIEN = {
    "Müller",  "Schmidt", "Schneider", "Fischer", "Weber",   "Meyer",  "Wagner",  "Becker",
    "Schulz",  "Hoffmann", "Smith",    "Johnson", "Brown",   "Taylor", "Wilson",  "Davies",
    "Evans",   "Thomas",  "Roberts",   "Öztürk",  "Nguyen",  "Kowalski", "Jansen", "Lehmann"};
const std::array<const char*, 12> VORNAMEN = {"Anna", "Jonas",  "Marie", "Lukas", "Sophie", "Felix",
                                              "Emma", "Oliver", "Grace", "Liam",  "Hannah", "Paul"};
const std::array<const char*, 8> ZEITSCHRIFTEN = {
    "Pflege", "Journal of Advanced Nursing", "International Journal of Nursing Studies",
    "HeilberufeScience", "BMC Nursing", "Pflegewissenschaft", "Nurse Education Today",
    "Zeitschrift für Gerontologie und Geriatrie"};
const std::array<const char*, 10> THEMEN = {
    "Delirprävention auf der Intensivstation", "Sturzprophylaxe im Pflegeheim",
    "Patient safety culture in acute care", "Schmerzerfassung bei Menschen mit Demenz",
    "Nurse staffing and patient outcomes", "Pflegegeleitete Entlassungsplanung",
    "Evidence-based practice in nursing education", "Dekubitusprophylaxe in der häuslichen Pflege",
    "Moral distress among intensive care nurses", "Ernährungsmanagement bei Mangelernährung"};

// Source n. Works of the same first author in the same year recur on
// purpose, so that the author-date style has year suffixes to give; a few
// names carry particles, one in nine authors is an institution.
json quelle(int n) {
    json q;
    q["id"] = "q" + std::to_string(n);
    const int art = n % 10;
    q["type"] = art < 6 ? "article-journal" : art < 8 ? "book" : art < 9 ? "chapter" : "report";
    q["title"] = std::string(THEMEN[static_cast<std::size_t>(n) % THEMEN.size()]) + ": Teilstudie " +
                 std::to_string(n / 10 + 1);
    json autoren = json::array();
    if (n % 9 == 4) {
        autoren.push_back({{"literal", "Deutsches Netzwerk für Qualitätsentwicklung in der Pflege"}});
    } else {
        const int anzahl = 1 + (n * 5) % 7;
        for (int a = 0; a < anzahl; ++a) {
            json name = {{"family", FAMILIEN[static_cast<std::size_t>((n / 3 + a * 7) % 24)]},
                         {"given", VORNAMEN[static_cast<std::size_t>((n + a) % 12)]}};
            if ((n + a) % 13 == 0) name["non-dropping-particle"] = "van der";
            autoren.push_back(name);
        }
    }
    q["author"] = autoren;
    q["issued"] = {{"date-parts", json::array({json::array({2008 + (n / 3) % 16})})}};
    if (art < 6) {
        q["container-title"] = ZEITSCHRIFTEN[static_cast<std::size_t>(n) % ZEITSCHRIFTEN.size()];
        q["volume"] = std::to_string(10 + n % 40);
        q["issue"] = std::to_string(1 + n % 12);
        q["page"] = std::to_string(100 + n) + "-" + std::to_string(112 + n);
        q["DOI"] = "10.1000/pflege." + std::to_string(n);
    } else {
        q["publisher"] = n % 2 ? "Hogrefe" : "Springer";
        q["publisher-place"] = n % 2 ? "Bern" : "Berlin";
        if (art == 8) {
            q["container-title"] = "Handbuch Pflegewissenschaft";
            q["editor"] = json::array({{{"family", "Schaeffer"}, {"given", "Doris"}}, {{"family", "Wingenfeld"}, {"given", "Klaus"}}});
            q["page"] = std::to_string(20 + n) + "-" + std::to_string(41 + n);
        }
    }
    return q;
}

struct Eingabe {
    std::string quellen;
    std::vector<rechenkern::Beleg> belege;
    json alsJson;  // the same citations for the node script
};

// Citation i: every source is cited at least twice; one in five names two or
// three sources, one in three has a page, one in seven stands in the sentence.
Eingabe eingabe() {
    json quellen = json::array();
    for (int n = 0; n < QUELLEN; ++n) quellen.push_back(quelle(n));
    Eingabe e;
    e.quellen = quellen.dump();
    json belege = json::array();
    for (int i = 0; i < BELEGE; ++i) {
        rechenkern::Beleg b;
        json jb = {{"teile", json::array()}, {"prosa", false}};
        const int teile = i % 5 == 2 ? 2 + i % 2 : 1;
        for (int t = 0; t < teile; ++t) {
            const int n = (i / 2 + (i % 2) * 75 + t * 37) % QUELLEN;
            const std::string seite = i % 3 == 0 && t == 0 ? std::to_string(3 + i % 40) : std::string{};
            b.teile.push_back(rechenkern::Belegteil{"q" + std::to_string(n), seite});
            jb["teile"].push_back({{"id", "q" + std::to_string(n)}, {"seite", seite}});
        }
        b.form = i % 7 == 3 && teile == 1 ? rechenkern::Belegform::ImSatz : rechenkern::Belegform::InKlammern;
        jb["prosa"] = b.form == rechenkern::Belegform::ImSatz;
        e.belege.push_back(b);
        belege.push_back(jb);
    }
    e.alsJson = {{"quellen", e.quellen}, {"belege", belege}, {"sprache", "de-DE"}, {"sprachordner", SPRACHORDNER}};
    return e;
}

std::string lies(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

const Eingabe& gemeinsam() {
    static const Eingabe e = eingabe();
    return e;
}

void kern(benchmark::State& state, const std::string& stilname) {
    const Eingabe& e = gemeinsam();
    const std::string stil = lies(fs::path(STILORDNER) / (stilname + ".csl"));
    // The first call reads the locale files, once per process.
    benchmark::DoNotOptimize(rechenkern::setze_dokument(e.quellen, e.belege, stil, "de-DE"));
    for (auto _ : state) {
        auto satz = rechenkern::setze_dokument(e.quellen, e.belege, stil, "de-DE");
        benchmark::DoNotOptimize(satz.belege.data());
    }
}

// The node side: it writes one time per document; those are the iterations.
void citeproc_js(benchmark::State& state, const std::string& stilname) {
#if defined(NODE_PROGRAMM) && defined(TESTWERKZEUGE_NODE_MODULES) && defined(CITEPROC_LAUF)
    json eingabe = gemeinsam().alsJson;
    eingabe["stil"] = (fs::path(STILORDNER) / (stilname + ".csl")).string();
    const fs::path datei = fs::temp_directory_path() / ("zitier_bench_" + stilname + ".json");
    std::ofstream(datei) << eingabe.dump();
    const std::string befehl = std::string("NODE_PATH='") + TESTWERKZEUGE_NODE_MODULES + "' '" + NODE_PROGRAMM + "' '" +
                               CITEPROC_LAUF + "' '" + datei.string() + "' " + std::to_string(NODE_LAEUFE);
    std::vector<double> zeiten;
    if (FILE* rohr = popen(befehl.c_str(), "r")) {
        char zeile[64];
        while (std::fgets(zeile, sizeof zeile, rohr)) zeiten.push_back(std::stod(zeile) / 1e9);
        if (pclose(rohr) != 0) zeiten.clear();
    }
    fs::remove(datei);
    if (zeiten.empty()) {
        state.SkipWithError("citeproc-js lief nicht (tools/install-deps ausgeführt?)");
        return;
    }
    std::size_t i = 0;
    for (auto _ : state) state.SetIterationTime(zeiten[i++ % zeiten.size()]);
#else
    state.SkipWithError("node oder die Testwerkzeuge fehlen beim Bauen");
#endif
}

BENCHMARK_CAPTURE(kern, apa, std::string("apa"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(citeproc_js, apa, std::string("apa"))
    ->UseManualTime()
    ->Iterations(NODE_LAEUFE)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(kern, vancouver, std::string("vancouver"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(citeproc_js, vancouver, std::string("vancouver"))
    ->UseManualTime()
    ->Iterations(NODE_LAEUFE)
    ->Unit(benchmark::kMillisecond);

// Keeps each run's time per iteration for the ratio at the end.
class Sammler : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> zeiten;
    void ReportRuns(const std::vector<Run>& laeufe) override {
        for (const Run& r : laeufe)
            if (!r.error_occurred && r.run_type == Run::RT_Iteration) zeiten[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(laeufe);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Sammler sammler;
    benchmark::RunSpecifiedBenchmarks(&sammler);
    for (const char* stil : {"apa", "vancouver"}) {
        const auto k = sammler.zeiten.find(std::string("kern/") + stil);
        const auto c = sammler.zeiten.find(std::string("citeproc_js/") + stil + "/iterations:" + std::to_string(NODE_LAEUFE) +
                                           "/manual_time");
        if (k != sammler.zeiten.end() && c != sammler.zeiten.end() && k->second > 0)
            std::cout << "citeproc-js / Kern (" << stil << "): " << c->second / k->second << "\n";
    }
    benchmark::Shutdown();
}
