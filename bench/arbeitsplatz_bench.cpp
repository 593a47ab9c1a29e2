// Opening the workspace over a library of 50 projects, 20,000 sources and
// 2,000 sheets, up to its first applied reload; and a reload after one
// change. Reports the wall time and, apart, the time the work took on the
// interface thread and off it.
#include "Arbeitsplatz/Arbeitsplatz.hpp"
#include "Anwendung/Start.hpp"
#include "Dienste/Vorgaben.hpp"

#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace LesewerftKern;

namespace {

QTemporaryDir* gOrdner = nullptr;

QString datei() { return gOrdner->filePath(QStringLiteral("bibliothek.sqlite")); }

void baueBibliothek() {
    Bibliothek b(datei(), false);
    b.inEinemZug([&] {
        b.schreibe([&](Verbindung& v) {
            for (int p = 0; p < 50; ++p)
                v.fuehreAus("INSERT INTO projekt (id, titel, typ, frage, zitierstil, ki_regel, erstellt) "
                            "VALUES (?, ?, 'Bachelorarbeit', '', 'apa', 'keine', ?)",
                            QStringLiteral("p%1").arg(p), QStringLiteral("Projekt %1").arg(p),
                            QStringLiteral("2030-01-%1 10:00:00.000").arg(p % 28 + 1, 2, 10, QLatin1Char('0')));
            for (int q = 0; q < 20000; ++q) {
                const QString id = QStringLiteral("q%1").arg(q);
                const QString csl = QStringLiteral(
                                        R"({"id":"%1","type":"article-journal","title":"Studie %1 über Sturzprophylaxe im Pflegeheim",)"
                                        R"("author":[{"family":"Autorin%2","given":"Anna"},{"family":"Weber","given":"Jan"}],)"
                                        R"("container-title":"Pflege","issued":{"date-parts":[[%3]]},"abstract":"Kurz."})")
                                        .arg(q)
                                        .arg(q % 300)
                                        .arg(1990 + q % 35);
                v.fuehreAus("INSERT INTO quelle (id, csl_json, hinzugefuegt) VALUES (?, ?, '2030-01-01 10:00:00.000')",
                            id, csl);
                v.fuehreAus("INSERT INTO zuordnung (projekt_id, quelle_id, sichtung) VALUES (?, ?, ?)",
                            QStringLiteral("p%1").arg(q % 50), id,
                            q % 3 == 0 ? QStringLiteral("eingeschlossen") : QStringLiteral("offen"));
            }
            for (int s = 0; s < 2000; ++s)
                v.fuehreAus("INSERT INTO textblatt (id, projekt_id, lage, rang, markdown, erstellt, geaendert) "
                            "VALUES (?, ?, 'haupt', ?, ?, '2030-01-01 10:00:00.000', '2030-01-01 10:00:00.000')",
                            QStringLiteral("b%1").arg(s), QStringLiteral("p%1").arg(s % 50), s,
                            QStringLiteral("# Kapitel %1\n\nText mit Beleg [@q%2] und mehr Text.\n").arg(s).arg(s * 7));
        });
    });
}

struct Messung {
    double wand = 0, haupt = 0, neben = 0;
};

Messung miss(const std::function<void()>& was) {
    auto& z = Arbeitsplatz::zeiten();
    const long long h0 = z.imHauptfaden, n0 = z.imHintergrund;
    QElapsedTimer uhr;
    uhr.start();
    was();
    return {uhr.nsecsElapsed() / 1e6, (z.imHauptfaden - h0) / 1e6, (z.imHintergrund - n0) / 1e6};
}

void warte(Arbeitsplatz& ap) {
    while (ap.beschaeftigt()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void BM_OeffnenUndErstesLaden(benchmark::State& state) {
    for (auto _ : state) {
        QDir(gOrdner->filePath(QStringLiteral("Sicherungen"))).removeRecursively();
        std::unique_ptr<Arbeitsplatz> ap;
        Messung m = miss([&] {
            QObject halter;
            Oeffnung* o = Arbeitsplatz::oeffne(&halter);
            while (!o->fertig()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            Arbeitsplatz* roh = o->arbeitsplatz();
            roh->setParent(nullptr);
            ap.reset(roh);
            warte(*ap);
        });
        state.counters["wand_ms"] = m.wand;
        state.counters["hauptfaden_ms"] = m.haupt;
        state.counters["hintergrund_ms"] = m.neben;
        state.counters["eintraege"] = double(ap->eintraege().size());
    }
}

void BM_NeuLadenNachEinerAenderung(benchmark::State& state) {
    auto e = Arbeitsplatz::oeffneJetzt();
    auto ap = std::get<std::unique_ptr<Arbeitsplatz>>(std::move(e));
    warte(*ap);
    ap->setzeGewaehltesProjekt(std::nullopt);  // the whole library: 20,000 entries
    warte(*ap);
    int n = 0;
    for (auto _ : state) {
        ap->bibliothek().notiere(QStringLiteral("Notiz %1").arg(++n), QStringLiteral("q5"));
        Messung m = miss([&] {
            ap->neuLaden();
            warte(*ap);
        });
        state.counters["wand_ms"] = m.wand;
        state.counters["hauptfaden_ms"] = m.haupt;
        state.counters["hintergrund_ms"] = m.neben;
    }
}

}  // namespace

BENCHMARK(BM_OeffnenUndErstesLaden)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_NeuLadenNachEinerAenderung)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir ordner;
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) {
        const QString pfad = ordner.path() + QLatin1Char('/') + QString::fromLatin1(name);
        QDir().mkpath(pfad);
        qputenv(name, pfad.toUtf8());
    }
    QGuiApplication anwendung(argc, argv);
    Start::richteAnwendungEin(false);
    QTemporaryDir bibliothek;
    gOrdner = &bibliothek;
    baueBibliothek();
    Vorgaben::setze(QStringLiteral("datenbank"), datei());
    Vorgaben::setze(QStringLiteral("papierkorbTage"), 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
