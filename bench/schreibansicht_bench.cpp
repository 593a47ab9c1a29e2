// The writing field through its host, as the writing screen shows it: the
// column, the soft edges, the surfaces behind the text and (for the key
// figures) the typewriter line. In one run, so that the ratios hold:
// - "taste": the main thread's processor time per key to its frame on a
//   sheet of 100,000 words, p50 and p95; argument 0 is the bare field (the
//   field's own surface in a plain window, the anchor), 1 the field in the
//   host with the typewriter line on;
// - "wechsel": switching the host between two cached sheets, to the first
//   frame (p50, p95);
// - "satzwechsel": a change of typography with 20 cached fields of 10,000
//   words: until the shown field is restyled (the others follow when they
//   are shown), and a switch to another of them right after it;
// - "abbildungen": a sheet with 20 large figures: the longest turn of the
//   event loop while it is hung (read, laid out, first frame) and while it
//   is scrolled through;
// - "speicher": the resident memory that 50 cached fields with their
//   surfaces add, in KB per field.
#include "schreibfeldprobe.hpp"

#include "Arbeitsplatz/Blattbilder.hpp"
#include "Arbeitsplatz/Schreibsteuerung.hpp"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QQmlComponent>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

namespace {

using namespace schreibfeldprobe;

double anteilWert(std::vector<double> zeiten, double p) {
    std::sort(zeiten.begin(), zeiten.end());
    return zeiten[std::min(zeiten.size() - 1, std::size_t(p * double(zeiten.size())))];
}

// The host in a window, with a controller of its own.
struct Wirt {
    QQuickView ansicht;
    QQuickItem* wurzel = nullptr;
    Schreibsteuerung steuerung;

    Wirt() {
        Start::richteEngineEin(*ansicht.engine());
        QQmlComponent bau(ansicht.engine());
        bau.setData("import QtQuick\nimport Lesewerft\nSchreibansicht {}", QUrl(QStringLiteral("qrc:/wirt.qml")));
        wurzel = qobject_cast<QQuickItem*>(bau.create());
        if (!wurzel) qFatal("Die Schreibansicht lädt nicht: %s", qPrintable(bau.errorString()));
        wurzel->setSize(QSizeF(1000, 760));
        ansicht.setContent(QUrl(), &bau, wurzel);
        ansicht.resize(1000, 760);
        wurzel->setProperty("steuerung", QVariant::fromValue<QObject*>(&steuerung));
        ansicht.show();
        if (!QTest::qWaitForWindowExposed(&ansicht)) qFatal("Das Fenster erscheint nicht.");
    }
    QObject* halter() const { return wurzel->property("halter").value<QObject*>(); }
    Schreibfeld* feld() const { return halter()->property("feld").value<Schreibfeld*>(); }
    QQuickItem* text() const {
        auto* f = halter()->property("flaeche").value<QQuickItem*>();
        return f ? f->property("textbereich").value<QQuickItem*>() : nullptr;
    }
    void bild() {
        QEventLoop schleife;
        QObject::connect(&ansicht, &QQuickWindow::frameSwapped, &schleife, &QEventLoop::quit);
        QTimer::singleShot(5000, &schleife, &QEventLoop::quit);
        ansicht.update();
        schleife.exec();
    }
    void zeige(const QString& blatt, const QString& text) {
        wurzel->setProperty("text", text);
        wurzel->setProperty("blatt", blatt);
    }
    // Hangs a sheet and waits until it is shown and fully in.
    void haengeUndWarte(const QString& blatt, const QString& text) {
        zeige(blatt, text);
        QElapsedTimer u;
        u.start();
        while (u.elapsed() < 30000 && (!feld() || feld()->blatt() != blatt || feld()->fuellt()))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        bild();
    }
};

void taste(benchmark::State& state) {
    const QString text = blatt(100000, 3400);
    std::vector<double> rechnen;
    std::unique_ptr<Fenster> nackt;
    std::unique_ptr<Wirt> wirt;
    QQuickItem* textbereich = nullptr;
    QQuickWindow* fenster = nullptr;
    std::function<void()> bild;
    if (state.range(0) == 0) {
        nackt = std::make_unique<Fenster>();
        nackt->lade(text, werte(3400));
        nackt->warteBisGefuellt();
        textbereich = nackt->text;
        fenster = &nackt->ansicht;
        bild = [&] { nackt->bild(); };
    } else {
        wirt = std::make_unique<Wirt>();
        wirt->wurzel->setProperty("nurBlatt",
                                  QVariantMap{{"an", false}, {"fokus", false}, {"schreibmaschine", true}});
        wirt->haengeUndWarte(QStringLiteral("a"), text);
        textbereich = wirt->text();
        fenster = &wirt->ansicht;
        bild = [&] { wirt->bild(); };
    }
    textbereich->forceActiveFocus();
    textbereich->setProperty("cursorPosition", textbereich->property("length").toInt() / 2);
    bild();
    bild();
    for (auto _ : state) {
        const double r0 = rechenzeit();
        QTest::keyClick(fenster, Qt::Key_E);
        bild();
        rechnen.push_back(rechenzeit() - r0);
    }
    state.counters["cpu_p50_ms"] = anteilWert(rechnen, 0.5);
    state.counters["cpu_p95_ms"] = anteilWert(rechnen, 0.95);
}

void wechsel(benchmark::State& state) {
    Wirt w;
    const QString a = blatt(10000, 340), b = blatt(10000, 340);
    w.haengeUndWarte(QStringLiteral("a"), a);
    w.haengeUndWarte(QStringLiteral("b"), b);
    std::vector<double> zeiten;
    bool zuA = true;
    for (auto _ : state) {
        QElapsedTimer uhr;
        uhr.start();
        w.zeige(zuA ? QStringLiteral("a") : QStringLiteral("b"), QString());
        w.bild();
        zeiten.push_back(double(uhr.nsecsElapsed()) / 1e6);
        zuA = !zuA;
        QTest::qWait(170);  // the fade ends
    }
    state.counters["p50_ms"] = anteilWert(zeiten, 0.5);
    state.counters["p95_ms"] = anteilWert(zeiten, 0.95);
}

void satzwechsel(benchmark::State& state) {
    Wirt w;
    for (int i = 0; i < 20; ++i) w.haengeUndWarte(QStringLiteral("b%1").arg(i), blatt(10000, 340));
    LesewerftKern::Schriftwahl wahl = LesewerftKern::Schriftwahl::vorgabe();
    std::vector<double> gezeigt, danach;
    int runde = 0;
    for (auto _ : state) {
        wahl.groesse = ++runde % 2 ? 19 : 17;
        QElapsedTimer uhr;
        uhr.start();
        w.steuerung.wende(Gestaltung::Schreibsatz(wahl));
        w.bild();
        gezeigt.push_back(double(uhr.nsecsElapsed()) / 1e6);
        uhr.restart();
        w.zeige(QStringLiteral("b%1").arg(runde % 19), QString());
        w.bild();
        danach.push_back(double(uhr.nsecsElapsed()) / 1e6);
        QTest::qWait(170);
        w.zeige(QStringLiteral("b19"), QString());
        w.bild();
        QTest::qWait(170);
    }
    state.counters["gezeigt_ms"] = anteilWert(gezeigt, 0.5);
    state.counters["wechsel_danach_ms"] = anteilWert(danach, 0.5);
}

void abbildungen(benchmark::State& state) {
    QTemporaryDir ordner;
    Blattbilder::setzeOrdner(ordner.path());
    QImage bild(4000, 3000, QImage::Format_RGB32);
    bild.fill(QColor(90, 140, 200));
    bild.setDotsPerMeterX(2835);
    bild.setDotsPerMeterY(2835);
    QString text;
    for (int i = 0; i < 20; ++i) {
        bild.save(ordner.filePath(QStringLiteral("gross%1.png").arg(i)));
        text += QStringLiteral("Ein Absatz vor der Abbildung %1 über Stürze im Heim.\n"
                               "![Abbildung %1](gross%1.png){width=67%}\nQuelle: eigene\n\n")
                    .arg(i);
    }
    double laengste = 0, haengen = 0;
    for (auto _ : state) {
        Wirt w;
        // the surface's component compiled once before (not the figures' cost)
        w.haengeUndWarte(QStringLiteral("vorab"), QStringLiteral("Ein Satz."));
        QElapsedTimer zwischen;
        zwischen.start();
        laengste = 0;
        QTimer takt;
        takt.setInterval(0);
        QObject::connect(&takt, &QTimer::timeout, [&] {
            laengste = std::max(laengste, double(zwischen.nsecsElapsed()) / 1e6);
            zwischen.restart();
        });
        takt.start();
        w.haengeUndWarte(QStringLiteral("a"), text);
        haengen = laengste;
        laengste = 0;
        auto* rolle = w.halter()->property("flaeche").value<QQuickItem*>()->property("rolle").value<QQuickItem*>();
        for (int schritt = 0; schritt < 40; ++schritt) {
            rolle->setProperty("contentY", schritt * 200.0);
            w.bild();
        }
        takt.stop();
        Blattbilder::gemeinsam().vergiss();
    }
    state.counters["haengen_laengste_runde_ms"] = haengen;
    state.counters["rollen_laengste_runde_ms"] = laengste;
    Blattbilder::setzeOrdner(QString());
}

void speicher(benchmark::State& state) {
    for (auto _ : state) {
        Wirt w;
        w.haengeUndWarte(QStringLiteral("anfang"), blatt(1000, 30));
        QCoreApplication::processEvents();
        const long vorher = residentKb();
        for (int i = 0; i < 50; ++i) w.haengeUndWarte(QStringLiteral("s%1").arg(i), blatt(10000, 340));
        const long nachher = residentKb();
        state.counters["kb_je_feld"] = double(nachher - vorher) / 50;
        state.counters["felder"] = double(w.steuerung.alle().size());
    }
}

}  // namespace

BENCHMARK(taste)->Arg(0)->Arg(1)->Iterations(120)->Unit(benchmark::kMillisecond);
BENCHMARK(wechsel)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(satzwechsel)->Iterations(6)->Unit(benchmark::kMillisecond);
BENCHMARK(abbildungen)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(speicher)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return laufe(argc, argv); }
