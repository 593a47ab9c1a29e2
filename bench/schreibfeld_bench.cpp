// The writing field in a real window (offscreen, software drawing): from a
// key press to the next frame on sheets of 10,000 and 100,000 words with
// 3,400 citations (reading, restyling, reporting and drawing included; p50
// and p95 as counters), opening a 100,000-word sheet up to its first frame,
// and the memory of 50 cached fields of 10,000 words.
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

std::vector<Markenwerte> werte(int n) {
    std::vector<Markenwerte> w(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) w[std::size_t(i)].gesetzt = {{"(Müller et al., 2020, S. 4)", false, false}};
    return w;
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

    void lade(const QString& markdown, int belege) {
        auto* dokument = text->property("textDocument").value<QQuickTextDocument*>();
        feld->lade(dokument->textDocument(), QStringLiteral("b"), markdown, werte(belege));
    }

    // Waits for the next frame the window draws.
    void bild() {
        QEventLoop schleife;
        QObject::connect(&ansicht, &QQuickWindow::frameSwapped, &schleife, &QEventLoop::quit);
        QTimer::singleShot(2000, &schleife, &QEventLoop::quit);
        ansicht.update();
        schleife.exec();
    }
};

// Processor time of this thread in ms.
double rechenzeit() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double anteil(std::vector<double> zeiten, double p) {
    std::sort(zeiten.begin(), zeiten.end());
    return zeiten[std::min(zeiten.size() - 1, std::size_t(p * double(zeiten.size())))];
}

void tastendruck(benchmark::State& state) {
    Fenster f;
    const int belege = 3400;
    f.lade(blatt(int(state.range(0)), belege), belege);
    if (f.feld->fuellt()) {
        QEventLoop schleife;
        QObject::connect(f.feld, &Schreibfeld::gefuellt, &schleife, &QEventLoop::quit);
        QTimer::singleShot(30000, &schleife, &QEventLoop::quit);
        schleife.exec();
    }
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

void oeffnen(benchmark::State& state) {
    const QString markdown = blatt(int(state.range(0)), 3400);
    for (auto _ : state) {
        QElapsedTimer uhr;
        uhr.start();
        Fenster f;
        f.lade(markdown, 3400);
        f.bild();
        state.SetIterationTime(double(uhr.nsecsElapsed()) / 1e9);
    }
}

long residentKb() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> teile = f.readAll().split(' ');
    return teile.size() > 1 ? teile[1].toLong() * 4 : 0;
}

void zwischenspeicher(benchmark::State& state) {
    const QString markdown = blatt(10000, 340);
    for (auto _ : state) {
        const long vorher = residentKb();
        std::vector<std::unique_ptr<QTextDocument>> dokumente;
        std::vector<std::unique_ptr<Schreibfeld>> felder;
        for (int i = 0; i < 50; ++i) {
            dokumente.push_back(std::make_unique<QTextDocument>());
            dokumente.back()->setTextWidth(700);
            felder.push_back(std::make_unique<Schreibfeld>());
            felder.back()->lade(dokumente.back().get(), QStringLiteral("b%1").arg(i), markdown, werte(340));
            felder.back()->fuelleFertig();  // the whole sheet in its document
        }
        state.counters["MB_50_felder"] = double(residentKb() - vorher) / 1024.0;
    }
}

}  // namespace

BENCHMARK(tastendruck)->Arg(10000)->Arg(100000)->Iterations(150)->Unit(benchmark::kMillisecond);
BENCHMARK(oeffnen)->Arg(100000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(zwischenspeicher)->Iterations(1)->Unit(benchmark::kMillisecond);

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
