// What the writing field's benchmarks share: a generated sheet with its
// citations, the field in a real window (offscreen, software drawing),
// waiting for frames and for a long sheet to be fully in, and the clocks.
#pragma once

#include <benchmark/benchmark.h>

#include "Schreiben/Schreibfeld/Schreibfeld.hpp"
#include "Anwendung/Start.hpp"

#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickTextDocument>
#include <QQuickView>
#include <QTest>
#include <QTimer>

#include <time.h>

#include <algorithm>
#include <string>
#include <vector>

namespace schreibfeldprobe {

// A German sheet of `woerter` words: a heading every ten paragraphs, some
// emphasis, and `belege` citations spread evenly.
inline QString blatt(int woerter, int belege) {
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
inline std::vector<Markenwerte> werte(int n, int arten = 1) {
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
inline double rechenzeit() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

inline long residentKb() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> teile = f.readAll().split(' ');
    return teile.size() > 1 ? teile[1].toLong() * 4 : 0;
}

// The field as the application shows it.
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

    void lade(const QString& markdown, const std::vector<Markenwerte>& saetze) {
        auto* dokument = text->property("textDocument").value<QQuickTextDocument*>();
        feld->lade(dokument->textDocument(), QStringLiteral("b"), markdown, saetze);
    }

    // Waits for the next frame the window draws.
    void bild() {
        QEventLoop schleife;
        QObject::connect(&ansicht, &QQuickWindow::frameSwapped, &schleife, &QEventLoop::quit);
        QTimer::singleShot(5000, &schleife, &QEventLoop::quit);
        ansicht.update();
        schleife.exec();
    }

    // Waits until a long sheet is wholly in its document.
    void warteBisGefuellt() {
        if (!feld->fuellt()) return;
        QEventLoop schleife;
        QObject::connect(feld, &Schreibfeld::gefuellt, &schleife, &QEventLoop::quit);
        QTimer::singleShot(30000, &schleife, &QEventLoop::quit);
        schleife.exec();
    }
};

inline int laufe(int argc, char** argv) {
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

}  // namespace schreibfeldprobe
