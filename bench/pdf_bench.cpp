// The PDF facility on R's manuals: a 41-page manual (labels, text layer
// check, page 1 at 150 dpi), the 2,415 pages of the full reference manual
// (first page, all labels, page texts one by one until a word's first hit,
// and all of them), beside pdftoppm and pdftotext on the same work; and the
// recognition of one scanned page.
#include "LesewerftKern/Pdf/Pdfdokument.hpp"
#include "LesewerftKern/Pdf/Pdflesen.hpp"
#include "LesewerftKern/Pdf/Texterkennung.hpp"

#include <QProcess>

#include <benchmark/benchmark.h>

using namespace LesewerftKern;

namespace {

const QString kArtikel = QStringLiteral("/usr/share/R/doc/manual/R-data.pdf");
const QString kRefman = QStringLiteral("/usr/share/R/doc/manual/fullrefman.pdf");

void laufe(const QString& programm, const QStringList& args) {
    QProcess p;
    p.start(programm, args);
    p.waitForFinished(600000);
}

void BM_ArtikelOeffnen(benchmark::State& state) {
    for (auto _ : state) {
        auto d = Pdfdokument::ausDatei(kArtikel);
        QStringList labels;
        for (int i = 0; i < d->seiten(); ++i) labels << d->seitenlabel(i).value_or(QString());
        benchmark::DoNotOptimize(hatTextebene(*d));
        benchmark::DoNotOptimize(d->bild(0, 150.0 / 72.0));
    }
}
BENCHMARK(BM_ArtikelOeffnen)->Unit(benchmark::kMillisecond);

void BM_Anker_pdftoppm_Seite1(benchmark::State& state) {
    for (auto _ : state) laufe("pdftoppm", {"-f", "1", "-l", "1", "-r", "150", "-png", kArtikel, "/tmp/lw_pdf_bench"});
}
BENCHMARK(BM_Anker_pdftoppm_Seite1)->Unit(benchmark::kMillisecond);

void BM_RefmanErsteSeite(benchmark::State& state) {
    for (auto _ : state) {
        auto d = Pdfdokument::ausDatei(kRefman);
        benchmark::DoNotOptimize(d->bild(0, 150.0 / 72.0));
    }
}
BENCHMARK(BM_RefmanErsteSeite)->Unit(benchmark::kMillisecond);

void BM_RefmanAlleLabels(benchmark::State& state) {
    auto d = Pdfdokument::ausDatei(kRefman);
    for (auto _ : state) {
        QStringList l;
        for (int i = 0; i < d->seiten(); ++i) l << d->seitenlabel(i).value_or(QString());
        benchmark::DoNotOptimize(l);
    }
}
BENCHMARK(BM_RefmanAlleLabels)->Unit(benchmark::kMillisecond);

// Page by page until the first page that has the word; the caller could
// stop between any two pages. "Levenshtein" first stands on page 40, right
// after the 36 pages of contents; "regression" on page 492, so its time is
// that of reading 492 pages (compare with the whole-manual anchor).
void ersterTreffer(benchmark::State& state, const QString& wort) {
    auto d = Pdfdokument::ausDatei(kRefman);
    int seite = -1;
    for (auto _ : state) {
        seite = -1;
        for (int i = 0; i < d->seiten() && seite < 0; ++i)
            if (d->seitentext(i).contains(wort)) seite = i;
        benchmark::DoNotOptimize(seite);
    }
    state.counters["seite"] = seite + 1;
}
void BM_RefmanErsterTreffer_Levenshtein(benchmark::State& state) {
    ersterTreffer(state, QStringLiteral("Levenshtein"));
}
BENCHMARK(BM_RefmanErsterTreffer_Levenshtein)->Unit(benchmark::kMillisecond);
void BM_RefmanErsterTreffer_regression(benchmark::State& state) { ersterTreffer(state, QStringLiteral("regression")); }
BENCHMARK(BM_RefmanErsterTreffer_regression)->Unit(benchmark::kMillisecond);

void BM_RefmanAlleSeitentexte(benchmark::State& state) {
    for (auto _ : state) {
        auto d = Pdfdokument::ausDatei(kRefman);
        qsizetype n = 0;
        for (int i = 0; i < d->seiten(); ++i) n += d->seitentext(i).size();
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_RefmanAlleSeitentexte)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Anker_pdftotext_Refman(benchmark::State& state) {
    for (auto _ : state) laufe("pdftotext", {kRefman, "/tmp/lw_pdf_bench.txt"});
}
BENCHMARK(BM_Anker_pdftotext_Refman)->Unit(benchmark::kMillisecond)->Iterations(1);

// One page of the manual as a 150-dpi scan, recognised; the anchor draws
// the same page with pdftoppm.
void BM_ErkennungEinerSeite(benchmark::State& state) {
    auto d = Pdfdokument::ausDatei(kArtikel);
    const QImage bild = d->bild(5, 2.5);
    for (auto _ : state) benchmark::DoNotOptimize(texterkennung(bild, 60));
}
BENCHMARK(BM_ErkennungEinerSeite)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
    begrenzeOpenMp(argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
