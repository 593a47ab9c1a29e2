// Opening a sheet in the writing field and keeping fields cached, offscreen
// with software drawing:
// - `oeffnen`: a 100,000-word sheet with 3,400 citations. "Opened" is the
//   iteration time: from creating the view to the first frame that shows
//   the sheet's first lines, when the field takes keys (the field's load
//   alone as the counter "laden_ms"; the processor time of the main thread
//   as "cpu_ms" and "laden_cpu_ms", steadier on a busy machine). A long
//   sheet goes into its document in parts after that: "gefuellt_ms" is the
//   time from creating the view until the whole sheet is in, "teil_max_ms"
//   the longest part, and "taste_beim_fuellen_ms" a key pressed right after
//   the first frame, to its frame, while the parts go in. The argument is
//   the number of different looks among the marks (1: every citation
//   formatted alike; 3400: every one different);
// - `zwischenspeicher`: 50 fields of 10,000 words with 340 citations each,
//   loaded into their documents and not shown; the growth of the resident
//   memory in MB as the counter "MB_50_felder".
#include "schreibfeldprobe.hpp"

#include <QElapsedTimer>
#include <QTextDocument>

#include <malloc.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using namespace schreibfeldprobe;

void oeffnen(benchmark::State& state) {
    const int belege = 3400;
    const QString markdown = blatt(100000, belege);
    const std::vector<Markenwerte> saetze = werte(belege, int(state.range(0)));
    double laden = 0;
    double rechnen = 0;
    double ladenRechnen = 0;
    double gefuellt = 0;
    double teil = 0;
    double taste = 0;
    for (auto _ : state) {
        QElapsedTimer uhr;
        uhr.start();
        const double r0 = rechenzeit();
        Fenster f;
        QElapsedTimer ladeuhr;
        ladeuhr.start();
        const double r1 = rechenzeit();
        f.lade(markdown, saetze);
        laden += double(ladeuhr.nsecsElapsed()) / 1e6;
        ladenRechnen += rechenzeit() - r1;
        f.bild();
        state.SetIterationTime(double(uhr.nsecsElapsed()) / 1e9);
        rechnen += rechenzeit() - r0;
        if (f.feld->belegzahl() != belege) state.SkipWithError("Die Belege fehlen.");
        // a key while the rest goes in: into the lines already shown
        f.text->forceActiveFocus();
        f.text->setProperty("cursorPosition", 40);
        QElapsedTimer tastenuhr;
        tastenuhr.start();
        QTest::keyClick(&f.ansicht, Qt::Key_E);
        f.bild();
        taste += double(tastenuhr.nsecsElapsed()) / 1e6;
        f.warteBisGefuellt();
        gefuellt += double(uhr.nsecsElapsed()) / 1e6;
        teil = std::max(teil, f.feld->laengsterTeil());
        if (f.feld->fuellt() || f.feld->letzterText().size() != f.text->property("length").toInt() ||
            f.feld->letzterText()[40] != QLatin1Char('e')) {
            state.SkipWithError("Das Blatt ist nicht ganz im Dokument.");
        }
    }
    state.counters["gefuellt_ms"] = gefuellt / double(state.iterations());
    state.counters["teil_max_ms"] = teil;
    state.counters["taste_beim_fuellen_ms"] = taste / double(state.iterations());
    state.counters["laden_ms"] = laden / double(state.iterations());
    state.counters["laden_cpu_ms"] = ladenRechnen / double(state.iterations());
    state.counters["cpu_ms"] = rechnen / double(state.iterations());
}

void zwischenspeicher(benchmark::State& state) {
    const QString markdown = blatt(10000, 340);
    const std::vector<Markenwerte> saetze = werte(340, int(state.range(0)));
    for (auto _ : state) {
        malloc_trim(0);
        const long vorher = residentKb();
        std::vector<std::unique_ptr<QTextDocument>> dokumente;
        std::vector<std::unique_ptr<Schreibfeld>> felder;
        for (int i = 0; i < 50; ++i) {
            dokumente.push_back(std::make_unique<QTextDocument>());
            dokumente.back()->setTextWidth(700);
            felder.push_back(std::make_unique<Schreibfeld>());
            felder.back()->lade(dokumente.back().get(), QStringLiteral("b%1").arg(i), markdown, saetze);
            felder.back()->fuelleFertig();  // the whole sheet in its document
        }
        state.counters["MB_50_felder"] = double(residentKb() - vorher) / 1024.0;
    }
}

}  // namespace

BENCHMARK(oeffnen)->Arg(1)->Arg(3400)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(zwischenspeicher)->Arg(340)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return laufe(argc, argv); }
