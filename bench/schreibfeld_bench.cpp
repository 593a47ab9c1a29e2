// The writing field in a real window (offscreen, software drawing): from a
// key press to the next frame on sheets of 10,000 and 100,000 words with
// 3,400 citations (reading, restyling, reporting and drawing included; p50
// and p95 as counters). Opening and cached fields are measured by
// schreibfeld_oeffnen_bench.
//
// A window's next frame waits for the platform's update timer, which on
// offscreen, as on xcb, is 5 ms unless QT_QPA_UPDATE_IDLE_TIME says
// otherwise; the timer runs while the key is processed. "taste_p50_ms" and
// "taste_p95_ms" are the key's own processing (the text area, the document's
// layout and the field), the rest of each figure is the frame; QTest lets
// the event loop run once after the key, so with the timer at 0 the frame is
// part of it. "cpu_p50_ms" and "cpu_p95_ms" are the main thread's processor
// time from the key to its frame (the software renderer draws on that
// thread): the work done, without the waiting for a processor on a busy
// machine and without the timer.
#include "schreibfeldprobe.hpp"

#include <QElapsedTimer>

#include <algorithm>
#include <vector>

namespace {

using namespace schreibfeldprobe;

double anteil(std::vector<double> zeiten, double p) {
    std::sort(zeiten.begin(), zeiten.end());
    return zeiten[std::min(zeiten.size() - 1, std::size_t(p * double(zeiten.size())))];
}

void tastendruck(benchmark::State& state) {
    Fenster f;
    const int belege = 3400;
    f.lade(blatt(int(state.range(0)), belege), werte(belege));
    f.warteBisGefuellt();
    f.text->forceActiveFocus();
    f.text->setProperty("cursorPosition", int(f.feld->letzterText().size() / 2));
    f.bild();
    f.bild();
    std::vector<double> zeiten;
    std::vector<double> tasten;
    std::vector<double> rechnen;
    for (auto _ : state) {
        QElapsedTimer uhr;
        uhr.start();
        const double r0 = rechenzeit();
        QTest::keyClick(&f.ansicht, Qt::Key_E);
        tasten.push_back(double(uhr.nsecsElapsed()) / 1e6);
        f.bild();
        zeiten.push_back(double(uhr.nsecsElapsed()) / 1e6);
        rechnen.push_back(rechenzeit() - r0);
    }
    state.counters["cpu_p50_ms"] = anteil(rechnen, 0.5);
    state.counters["cpu_p95_ms"] = anteil(rechnen, 0.95);
    state.counters["p50_ms"] = anteil(zeiten, 0.5);
    state.counters["p95_ms"] = anteil(zeiten, 0.95);
    state.counters["taste_p50_ms"] = anteil(tasten, 0.5);
    state.counters["taste_p95_ms"] = anteil(tasten, 0.95);
    state.counters["leser_ms"] = f.feld->leserzeit() / std::max(1, f.feld->leserlaeufe());
}

}  // namespace

BENCHMARK(tastendruck)->Arg(10000)->Arg(100000)->Iterations(150)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return laufe(argc, argv); }
