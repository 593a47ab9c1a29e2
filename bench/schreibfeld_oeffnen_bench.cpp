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
#include <benchmark/benchmark.h>

#include "Schreibfeld.hpp"
#include "Start.hpp"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickTextDocument>
#include <QQuickView>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

QString blatt(int woerter, int belege) {
    QString t;
    const int abstand = std::max(1, woerter / std::max(1, belege));
    int w = 0;
    int b = 0;
    for (int absatz = 0; w < woerter; ++absatz) {
        if (absatz % 10 == 0) t += QStringLiteral("## Abschnitt %1\n").arg(absatz / 10 + 1);
        for (int i = 0; i < 110 && w < woerter; ++i, ++w) {
            t += (i % 23 == 7) ? QStringLiteral("*Sturzprophylaxe* ") : QStringLiteral("Pflegekräfte ");
            if (w % abstand == abstand - 1 && b < belege) t += QStringLiteral("[@quelle%1, S. %2] ").arg(b++).arg(w % 90);
        }
        t += QStringLiteral("\n");
    }
    return t;
}

// The formatted citations: `arten` different texts, repeated in turn.
std::vector<Markenwerte> werte(int n, int arten) {
    std::vector<Markenwerte> w(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const int k = i % std::max(1, arten);
        const std::string text = k == 0 ? std::string("(Müller et al., 2020, S. 4)")
                                        : "(Autorin" + std::to_string(k % 400) + " et al., " +
                                              std::to_string(1990 + k % 35) + ", S. " + std::to_string(k) + ")";
        w[std::size_t(i)].gesetzt = {{text, false, false}};
    }
    return w;
}

// Processor time of this thread in ms: on a busy machine the work done,
// without the waiting for a processor.
double rechenzeit() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Fenster {
    QQuickView ansicht;
    Schreibfeld* feld = nullptr;
    QQuickItem* text = nullptr;

    Fenster() {
        Start::richteEngineEin(*ansicht.engine());
        ansicht.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Lesewerft/Schreibfeldprobe.qml")));
        auto* flaeche = ansicht.rootObject()->property("flaeche").value<QQuickItem*>();
        feld = flaeche->property("feld").value<Schreibfeld*>();
        text = flaeche->property("textbereich").value<QQuickItem*>();
        ansicht.show();
        if (!QTest::qWaitForWindowExposed(&ansicht)) qFatal("Das Fenster erscheint nicht.");
    }

    // Waits for the next frame the window draws.
    void bild() {
        QEventLoop schleife;
        QObject::connect(&ansicht, &QQuickWindow::frameSwapped, &schleife, &QEventLoop::quit);
        QTimer::singleShot(5000, &schleife, &QEventLoop::quit);
        ansicht.update();
        schleife.exec();
    }
};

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
        auto* dokument = f.text->property("textDocument").value<QQuickTextDocument*>();
        f.feld->lade(dokument->textDocument(), QStringLiteral("b"), markdown, saetze);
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
        if (f.feld->fuellt()) {
            QEventLoop schleife;
            QObject::connect(f.feld, &Schreibfeld::gefuellt, &schleife, &QEventLoop::quit);
            QTimer::singleShot(30000, &schleife, &QEventLoop::quit);
            schleife.exec();
        }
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

long residentKb() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> teile = f.readAll().split(' ');
    return teile.size() > 1 ? teile[1].toLong() * 4 : 0;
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

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    QGuiApplication anwendung(argc, argv);
    Start::richteAnwendungEin(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
