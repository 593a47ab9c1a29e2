// The kernel's readers on the pathological inputs of the tests
// (rechenkern/tests/pathologisch.hpp) at doubling sizes: a linear reader
// takes twice the time for twice the input. Compare the times of one case as
// ratios; LESER_BIS sets the largest count (default 102400), LESER_VON the
// smallest (default 12800).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "kern_typen.hpp"
#include "pathologisch.hpp"
#include "verbund/antwort.hpp"

namespace {

using pathologisch::Leser;

void lies(Leser leser, const std::string& eingabe) {
    try {
        switch (leser) {
            case Leser::Bibtex: benchmark::DoNotOptimize(rechenkern::lies_datei(eingabe, "a.bib")); break;
            case Leser::Ris: benchmark::DoNotOptimize(rechenkern::lies_datei(eingabe, "a.ris")); break;
            case Leser::Medline: benchmark::DoNotOptimize(rechenkern::lies_datei(eingabe, "a.nbib")); break;
            case Leser::CslJson: benchmark::DoNotOptimize(rechenkern::lies_datei(eingabe, "a.json")); break;
            case Leser::Marc21: benchmark::DoNotOptimize(rechenkern::lies_marc21(eingabe)); break;
            case Leser::Blatt: benchmark::DoNotOptimize(rechenkern::lies_blatt(eingabe)); break;
            case Leser::Belege:
                benchmark::DoNotOptimize(rechenkern::lies_belege(eingabe));
                benchmark::DoNotOptimize(rechenkern::belegte_kennungen(eingabe));
                benchmark::DoNotOptimize(rechenkern::gehaltene_kennungen(eingabe));
                break;
            case Leser::Verweis: benchmark::DoNotOptimize(rechenkern::zerlege_verweis(eingabe)); break;
            case Leser::Textstand:
                benchmark::DoNotOptimize(rechenkern::textstand_text({eingabe.begin(), eingabe.end()}));
                break;
            case Leser::Pubmed: benchmark::DoNotOptimize(rechenkern::lies_pubmed_xml(eingabe)); break;
            case Leser::Openalex: benchmark::DoNotOptimize(rechenkern::lies_openalex(eingabe)); break;
            case Leser::Strategie: benchmark::DoNotOptimize(rechenkern::lies_strategie(eingabe)); break;
            case Leser::Bogen: benchmark::DoNotOptimize(rechenkern::lies_bogen(eingabe)); break;
            case Leser::Doaj: benchmark::DoNotOptimize(rechenkern::verbund::lies_doaj(eingabe)); break;
            case Leser::Eric: benchmark::DoNotOptimize(rechenkern::verbund::lies_eric(eingabe)); break;
            case Leser::Zbmath: benchmark::DoNotOptimize(rechenkern::verbund::lies_zbmath(eingabe)); break;
            case Leser::Europepmc: benchmark::DoNotOptimize(rechenkern::verbund::lies_europepmc(eingabe)); break;
            case Leser::Clinicaltrials: benchmark::DoNotOptimize(rechenkern::verbund::lies_clinicaltrials(eingabe)); break;
            case Leser::Econbiz: benchmark::DoNotOptimize(rechenkern::verbund::lies_econbiz(eingabe)); break;
            case Leser::Arxiv: benchmark::DoNotOptimize(rechenkern::verbund::lies_arxiv(eingabe)); break;
            case Leser::Dnb: benchmark::DoNotOptimize(rechenkern::verbund::lies_dnb(eingabe)); break;
        }
    } catch (const rechenkern::ZitierFehler&) {
        // a refusal is a result too
    } catch (const rechenkern::Verbundfehler&) {
        // so is a service's
    }
}

const char* lesername(Leser l) {
    switch (l) {
        case Leser::Bibtex: return "bibtex";
        case Leser::Ris: return "ris";
        case Leser::Medline: return "medline";
        case Leser::CslJson: return "csl_json";
        case Leser::Marc21: return "marc21";
        case Leser::Blatt: return "lies_blatt";
        case Leser::Belege: return "lies_belege";
        case Leser::Verweis: return "zerlege_verweis";
        case Leser::Textstand: return "textstand";
        case Leser::Pubmed: return "pubmed";
        case Leser::Openalex: return "openalex";
        case Leser::Strategie: return "strategie";
        case Leser::Bogen: return "bogen";
        case Leser::Doaj: return "doaj";
        case Leser::Eric: return "eric";
        case Leser::Zbmath: return "zbmath";
        case Leser::Europepmc: return "europepmc";
        case Leser::Clinicaltrials: return "clinicaltrials";
        case Leser::Econbiz: return "econbiz";
        case Leser::Arxiv: return "arxiv";
        case Leser::Dnb: return "dnb";
    }
    return "?";
}

std::int64_t zahl_aus(const char* name, std::int64_t vorgabe) {
    const char* wert = std::getenv(name);
    return wert ? std::atoll(wert) : vorgabe;
}

const bool angemeldet = [] {
    const std::int64_t von = zahl_aus("LESER_VON", 12800);
    const std::int64_t bis = zahl_aus("LESER_BIS", 102400);
    for (const auto& fall : pathologisch::faelle()) {
        const std::string name = std::string(lesername(fall.leser)) + "/" + fall.name;
        auto* b = benchmark::RegisterBenchmark(name.c_str(), [&fall](benchmark::State& state) {
            const std::string eingabe = fall.eingabe(static_cast<std::size_t>(state.range(0)));
            for (auto _ : state) lies(fall.leser, eingabe);
            state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * eingabe.size()));
        });
        for (std::int64_t n = von; n <= bis; n *= 2) b->Arg(n);
        b->Unit(benchmark::kMillisecond)->MinTime(0.05);
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
