// The search builder's share of the interface thread per keystroke, on the
// 10×40 strategy of suche_bench: a key in the title, in a term (switching
// it) and in a block name, each through the desk's `aendere` and the
// builder's model (rows and count places). The anchors in the same run are
// the kernel's PubMed query and count places of the same strategy, which
// every pass needs once. Beside it the MeSH card: from the last key to the
// answer shown, first look-up of the process and warm.
#include "Anwendung/Start.hpp"
#include "Arbeitsplatz/Arbeitsplatz.hpp"
#include "Dienste/Vorgaben.hpp"
#include "Suche/Baukastenmodell.hpp"
#include "Suche/Nachschlag.hpp"

#include "LesewerftKern/Netz/Probeantworten.hpp"
#include "LesewerftKern/Netz/Zaehlen.hpp"
#include "LesewerftKern/Suchen/Bearbeitung.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

QTemporaryDir* gBauOrdner = nullptr;

Rechenkern::Suchstrategie bauStrategie() {
    Rechenkern::Suchstrategie s = Rechenkern::neueStrategie("frei");
    s.bloecke.clear();
    for (int b = 0; b < 10; ++b) {
        Rechenkern::Suchblock block{"Block " + std::to_string(b + 1), {}};
        for (int t = 0; t < 40; ++t) {
            const std::string nummer = std::to_string(b * 40 + t);
            if (t % 4 == 0)
                block.begriffe.push_back({"Heading " + nummer, Rechenkern::Begriffsart::mesh, true, "D0" + nummer, "Begriff"});
            else
                block.begriffe.push_back({"Pflegemaßnahme " + nummer + " ältere exercis*", Rechenkern::Begriffsart::wort, true,
                                          std::nullopt, ""});
        }
        s.bloecke.push_back(std::move(block));
    }
    s.eingrenzung.vonTag = "2020-03-01";
    s.eingrenzung.bisJahr = 2024;
    s.eingrenzung.sprachen = {"en", "de"};
    return s;
}

void bauWarte(Arbeitsplatz& ap) {
    for (int ruhig = 0; ruhig < 4;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ruhig = ap.beschaeftigt() ? 0 : ruhig + 1;
        QThread::msleep(1);
    }
}

struct Baustand {
    std::unique_ptr<Arbeitsplatz> ap;
    std::unique_ptr<Baukastenmodell> m;
    QString id;
    Baustand() {
        const QString datei = gBauOrdner->filePath(QStringLiteral("bibliothek-%1.sqlite").arg(QDateTime::currentMSecsSinceEpoch()));
        Vorgaben::setze(QStringLiteral("datenbank"), datei);
        {
            LesewerftKern::Bibliothek b(datei, false);
            b.schreibe([&](LesewerftKern::Verbindung& v) {
                v.fuehreAus("INSERT INTO projekt (id, titel, typ, frage, zitierstil, ki_regel, erstellt) "
                            "VALUES ('p', 'T', 'Hausarbeit', '', 'apa', 'erlaubt', '2030-01-01 10:00:00.000')");
            });
        }
        auto e = Arbeitsplatz::oeffneJetzt();
        ap = std::get<std::unique_ptr<Arbeitsplatz>>(std::move(e));
        bauWarte(*ap);
        ap->setzeGewaehltesProjekt(QStringLiteral("p"));
        bauWarte(*ap);
        ap->suchtisch()->legeSucheAn([&](std::optional<QString> i) { id = i.value_or(QString()); });
        bauWarte(*ap);
        const auto s = bauStrategie();
        ap->suchtisch()->aendere(id, [&](LesewerftKern::Suche& k) { k.strategie = s; });
        bauWarte(*ap);
        m = std::make_unique<Baukastenmodell>();
        m->setzeZaehlen([](const std::vector<Rechenkern::Zaehlstelle>&, std::stop_token) {});
        m->setzeArbeitsplatz(ap.get());
        m->setzeSuche(id);
    }
};

// One keystroke's interface-thread time; the 95th percentile over the run.
template <class Taste>
void bauTasten(benchmark::State& state, Taste taste) {
    Baustand b;
    std::vector<double> ms;
    int n = 0;
    for (auto _ : state) {
        const auto anfang = std::chrono::steady_clock::now();
        taste(b, ++n);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - anfang).count());
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    std::sort(ms.begin(), ms.end());
    state.counters["p95_ms"] = ms.empty() ? 0 : ms[std::size_t(double(ms.size() - 1) * 0.95)];
    bauWarte(*b.ap);
}

void BM_TasteImTitel(benchmark::State& state) {
    bauTasten(state, [](Baustand& b, int n) { b.m->setzeTitel(QStringLiteral("Suche %1").arg(n)); });
}
void BM_TasteImBegriff(benchmark::State& state) {
    bauTasten(state, [](Baustand& b, int n) {
        const auto& t = b.ap->suchtisch()->suche(b.id)->strategie.bloecke[5].begriffe[7];
        b.m->schalteBegriff(5, 7, QString::fromStdString(t.text), n % 2 == 0);
    });
}
void BM_TasteImBlocknamen(benchmark::State& state) {
    bauTasten(state, [](Baustand& b, int n) {
        b.m->benenneBlock(3, 10, QStringLiteral("frei"), QStringLiteral("Block %1").arg(n));
    });
}

// The anchors: what one pass asks of the kernel.
void BM_AnkerSuchstringUndZaehlstellen(benchmark::State& state) {
    const auto s = bauStrategie();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Rechenkern::pubmedSuchstring(s));
        benchmark::DoNotOptimize(Rechenkern::zaehlstellen(s));
    }
}

// From the last key to the card's answer: the 0.15-second wait and the
// look-up. The first look-up of the process builds the kernel's index.
void bauKarte(benchmark::State& state, const QStringList& woerter) {
    Baustand b;
    Nachschlag n;
    n.setzeTisch(b.ap->suchtisch());
    n.setProperty("suche", b.id);
    int i = 0;
    for (auto _ : state) {
        const QString wort = woerter[i++ % woerter.size()];
        QString text;
        for (const QChar c : wort) {
            text += c;
            n.tippe(text, 0);
        }
        QElapsedTimer uhr;
        uhr.start();
        while (!(n.hatErgebnis() && n.stand().ergebnis->fuer == text) && uhr.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        n.leere();
    }
}
void BM_KarteErsterNachschlag(benchmark::State& state) { bauKarte(state, {QStringLiteral("falls")}); }
void BM_KarteWarm(benchmark::State& state) {
    bauKarte(state, {QStringLiteral("nursing"), QStringLiteral("pressure"), QStringLiteral("dementia"),
                     QStringLiteral("exercise")});
}

// A clock whose pauses only move its time: the PubMed pacer's spacing is
// added up instead of slept.
class BauUhr : public LesewerftKern::Uhr {
  public:
    Dauer jetzt() override { return Dauer(zeit_.load()); }
    void warte(Dauer d) override { zeit_ += d.count(); }

  private:
    std::atomic<long long> zeit_{0};
};

// From the last edit to every count shown, over recorded answers: the
// second's pause (real) plus the pacer's spacing for each new string
// (virtual, 0.35 s without a key). Reported beside its bound
// 1.0 s + n × 0.35 s + 0.2 s.
void BM_ZahlenNachDerLetztenTaste(benchmark::State& state) {
    using namespace LesewerftKern;
    const int neue = int(state.range(0));
    Baustand b;
    Rechenkern::Suchstrategie s = Rechenkern::neueStrategie("frei");
    QTemporaryDir antworten;
    QJsonObject zuordnung;
    int datei = 0;
    std::vector<Rechenkern::Suchstrategie> stufen;
    for (int runde = 0; runde < 40; ++runde) {
        Rechenkern::Suchstrategie t = s;
        for (int i = 0; i < neue; ++i) {
            Rechenkern::Suchblock block{"B" + std::to_string(i), {}};
            block.begriffe.push_back({"Zeitprobe " + std::to_string(runde) + " " + std::to_string(i),
                                      Rechenkern::Begriffsart::wort, true, std::nullopt, ""});
            t.bloecke.push_back(block);
        }
        for (const auto& z : Rechenkern::zaehlstellen(t)) {
            const QString name = QStringLiteral("z%1.json").arg(++datei);
            QFile f(antworten.filePath(name));
            f.open(QIODevice::WriteOnly);
            f.write(R"({"header":{"type":"esearch","version":"0.3"},"esearchresult":{"count":"42","retmax":"0","retstart":"0","idlist":[]}})");
            zuordnung.insert(QString::fromStdString(Rechenkern::pubmedIdsAdresse(z.suchstring, 0, std::nullopt)), name);
        }
        stufen.push_back(t);
    }
    {
        QFile f(antworten.filePath(QStringLiteral("zuordnung.json")));
        f.open(QIODevice::WriteOnly);
        f.write(QJsonDocument(zuordnung).toJson());
    }
    auto uhr = std::make_shared<BauUhr>();
    Netz netz;
    netz.abrufer.sitzung = Sitzung::aufgezeichnet(std::make_shared<Probeantworten>(antworten.path(), std::nullopt));
    netz.pubmedTakt = std::make_shared<Takt>(std::chrono::milliseconds(350), uhr);
    std::vector<std::thread> faeden;
    std::atomic<int> gefragt{0};
    b.m->setzeZaehlen([&](const std::vector<Rechenkern::Zaehlstelle>& stellen, std::stop_token halt) {
        gefragt += int(offeneSuchstrings(stellen, Suchtisch::suchzahlen().staende()).size());
        faeden.emplace_back([stellen, netz, halt] { Suchtisch::suchzahlen().zaehle(stellen, [netz] { return netz; }, halt); });
    });
    std::size_t stufe = 0;
    double summe = 0;
    int n = 0;
    // A 10-ms timer on the interface thread: how late it fires at most
    // while the counts are under way.
    QTimer wecker;
    wecker.setTimerType(Qt::PreciseTimer);
    QElapsedTimer seitWecker;
    double spaetestens = 0;
    QObject::connect(&wecker, &QTimer::timeout, [&] {
        if (seitWecker.isValid()) spaetestens = std::max(spaetestens, double(seitWecker.elapsed()) - 10.0);
        seitWecker.restart();
    });
    wecker.start(10);
    for (auto _ : state) {
        const auto t = stufen.at(stufe++ % stufen.size());
        const int vorher = gefragt;
        const auto virtuellVorher = uhr->jetzt();
        QElapsedTimer wand;
        wand.start();
        b.ap->suchtisch()->aendere(b.id, [&](Suche& k) { k.strategie = t; });
        const auto fertig = [&] {
            for (const auto& z : Rechenkern::zaehlstellen(t)) {
                const auto st = Suchtisch::suchzahlen()[QString::fromStdString(z.suchstring)];
                if (!st || !std::holds_alternative<Zahlstand::Zahl>(st->fall)) return false;
            }
            return true;
        };
        while (!fertig() && wand.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const double sekunden = double(wand.nsecsElapsed()) / 1e9 +
                                std::chrono::duration<double>(uhr->jetzt() - virtuellVorher).count();
        summe += sekunden;
        n = gefragt - vorher;
        state.counters["neue_strings"] = n;
        state.counters["grenze_s"] = 1.0 + n * 0.35 + 0.2;
    }
    state.counters["sekunden"] = summe / double(state.iterations());
    state.counters["spaet_ms"] = spaetestens;
    for (auto& f : faeden) f.join();
    bauWarte(*b.ap);
}

}  // namespace

BENCHMARK(BM_ZahlenNachDerLetztenTaste)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AnkerSuchstringUndZaehlstellen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TasteImTitel)->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_TasteImBegriff)->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_TasteImBlocknamen)->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_KarteErsterNachschlag)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_KarteWarm)->Unit(benchmark::kMillisecond)->Iterations(8);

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
    gBauOrdner = &bibliothek;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
