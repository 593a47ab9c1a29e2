// The quick jump and quiet mode, each against an anchor in the same run:
// - building the stock of a large project (5,000 sources, 300 sheet rows,
//   50 interviews), goal under 15 ms;
// - one search in that stock, goal under 1 ms and at least 20 times faster
//   than a variant that folds every candidate anew for each search (the
//   counter "faktor" of BM_SucheFaltetJedesMal is that ratio);
// - four keys typed within the typing pause run one search (counter
//   "suchen" per round);
// - the quiet-mode filter, goal under 20 µs per event.
#include "Huelle/Sprung/Sprung.hpp"

#include "Anwendung/Start.hpp"
#include "Arbeitsplatz/Arbeitsplatz.hpp"
#include "Fenster/Fensterstand.hpp"
#include "Fenster/Stillewache.hpp"

#include "LesewerftKern/Belege/Belegmuster.hpp"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

struct Grossprojekt {
    std::vector<Rechenkern::Wegeintrag> zeilen;
    std::vector<Interview> interviews;
    std::vector<LesewerftKern::Eintragung> eintraege;
    QHash<QString, Rechenkern::Anzeige> anzeigen;
    Sprung::Bestandsquellen quellen;

    Grossprojekt() {
        const char* woerter[] = {"Pflege", "Sturz", "Demenz", "Schmerz", "Übergang", "Studie", "Qualität",
                                 "Heim", "Klinik", "Angehörige", "Ernährung", "Schlaf"};
        const char* namen[] = {"Müller", "Schmidt", "Yılmaz", "Nowak", "Becker", "Hoffmann", "Çelik", "Weiß"};
        for (int i = 0; i < 5000; ++i) {
            LesewerftKern::Eintragung e;
            e.quelle.id = QStringLiteral("q%1").arg(i);
            eintraege.push_back(e);
            Rechenkern::Anzeige a{};
            a.titel = QStringLiteral("%1 und %2 in der %3: eine Übersicht Nr. %4")
                          .arg(QString::fromUtf8(woerter[i % 12]), QString::fromUtf8(woerter[(i / 12) % 12]),
                               QString::fromUtf8(woerter[(i / 7) % 12]))
                          .arg(i)
                          .toStdString();
            a.autoren = QStringLiteral("%1, A., %2, B.")
                            .arg(QString::fromUtf8(namen[i % 8]), QString::fromUtf8(namen[(i / 8) % 8]))
                            .toStdString();
            a.jahr = std::to_string(1990 + i % 35);
            anzeigen.insert(e.quelle.id, a);
        }
        for (int i = 0; i < 300; ++i) {
            Rechenkern::Wegeintrag z{};
            z.blatt = "b" + std::to_string(i);
            z.nummer = std::to_string(i / 10 + 1) + "." + std::to_string(i % 10 + 1);
            z.titel = QStringLiteral("Abschnitt über %1").arg(QString::fromUtf8(woerter[i % 12])).toStdString();
            z.material = i % 9 == 0;
            zeilen.push_back(z);
        }
        for (int i = 0; i < 50; ++i) interviews.push_back({QStringLiteral("i%1").arg(i), QStringLiteral("B%1").arg(i)});
        quellen.werkstaetten = std::vector<LesewerftKern::Werkstatt>(LesewerftKern::Werkstaetten::allCases.begin(),
                                                                    LesewerftKern::Werkstaetten::allCases.end());
        quellen.zeilen = &zeilen;
        quellen.interviews = &interviews;
        quellen.eintraege = &eintraege;
        quellen.anzeigen = &anzeigen;
        for (Sprungbefehl b : {Sprungbefehl::neuesBlatt, Sprungbefehl::quellenHinzufuegen, Sprungbefehl::exportieren,
                               Sprungbefehl::neuesProjekt, Sprungbefehl::einstellungen})
            quellen.befehle.push_back({b, QString()});
    }
};

Grossprojekt& projekt() {
    static Grossprojekt p;
    return p;
}

const QString anfrage = QStringLiteral("pflege studie");

void BM_Bestand(benchmark::State& state) {
    auto& p = projekt();
    for (auto _ : state) benchmark::DoNotOptimize(Sprung::baueBestand(p.quellen));
    state.counters["kandidaten"] = double(Sprung::baueBestand(p.quellen).size());
}
BENCHMARK(BM_Bestand)->Unit(benchmark::kMillisecond);

void BM_Suche(benchmark::State& state) {
    const auto bestand = Sprung::baueBestand(projekt().quellen);
    for (auto _ : state) benchmark::DoNotOptimize(Sprung::suche(anfrage, bestand, true));
}
BENCHMARK(BM_Suche)->Unit(benchmark::kMicrosecond);

// The same search with every candidate folded anew each time.
std::vector<Sprungtreffer> sucheFaltetJedenKandidaten(const QString& text, const std::vector<Sprungkandidat>& roh) {
    std::vector<Sprungkandidat> gefaltet;
    gefaltet.reserve(roh.size());
    for (const auto& k : roh)
        gefaltet.push_back({k.treffer, LesewerftKern::gefaltet(k.treffer.titel).text,
                            LesewerftKern::gefaltet(k.alles).text});
    return Sprung::suche(text, gefaltet, true);
}

void BM_SucheFaltetJedesMal(benchmark::State& state) {
    const auto bestand = Sprung::baueBestand(projekt().quellen);
    // The anchor: the real search, timed in the same run.
    QElapsedTimer uhr;
    uhr.start();
    int runden = 0;
    while (uhr.nsecsElapsed() < 200'000'000) {
        benchmark::DoNotOptimize(Sprung::suche(anfrage, bestand, true));
        ++runden;
    }
    const double echt = double(uhr.nsecsElapsed()) / runden;
    QElapsedTimer variante;
    qint64 summe = 0;
    int n = 0;
    for (auto _ : state) {
        variante.start();
        benchmark::DoNotOptimize(sucheFaltetJedenKandidaten(anfrage, bestand));
        summe += variante.nsecsElapsed();
        ++n;
    }
    state.counters["faktor"] = (double(summe) / n) / echt;
}
BENCHMARK(BM_SucheFaltetJedesMal)->Unit(benchmark::kMillisecond);

void BM_VierTastenEineSuche(benchmark::State& state) {
    Sprung sprung;
    int suchen = 0, runden = 0;
    for (auto _ : state) {
        sprung.oeffne();
        const int vorher = sprung.suchlaeufe();
        for (const char* t : {"p", "pf", "pfl", "pfle"}) {
            sprung.setzeText(QString::fromLatin1(t));
            QTest::qWait(15);
        }
        QTest::qWait(Sprung::pause + 30);
        suchen += sprung.suchlaeufe() - vorher;
        ++runden;
        sprung.schliesse();
    }
    state.counters["suchen"] = double(suchen) / runden;
}
BENCHMARK(BM_VierTastenEineSuche)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StilleJeEreignis(benchmark::State& state) {
    QQuickView fenster;
    fenster.resize(600, 400);
    fenster.show();
    if (!QTest::qWaitForWindowExposed(&fenster)) state.SkipWithError("kein Fenster");
    Fensterstand stand;
    stand.stillewache()->starte(&fenster);
    const QPointF a(100, 300), b(101, 300);
    bool hin = false;
    for (auto _ : state) {
        hin = !hin;
        const QPointF ort = hin ? a : b;
        QMouseEvent zug(QEvent::MouseMove, ort, ort, ort, Qt::NoButton, {}, {});
        stand.stillewache()->eventFilter(&fenster, &zug);
        QKeyEvent taste(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        stand.stillewache()->eventFilter(&fenster, &taste);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_StilleJeEreignis)->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    QTemporaryDir ordner;
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) {
        const QString pfad = ordner.path() + QLatin1Char('/') + QString::fromLatin1(name);
        QDir().mkpath(pfad);
        QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv(name, pfad.toUtf8());
    }
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QGuiApplication anwendung(argc, argv);
    Start::richteAnwendungEin(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
