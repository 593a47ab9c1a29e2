// Judging and taking over 20,000 hits (ten services of 2,000) into a library
// of 50,000 sources on a file. Beside the total time each run reports how
// long the library's one writer was held by the benchmark's own thread: the
// longest single hold ("schreiber_ms", what an autosave may have to wait
// behind) and all holds together ("schreiber_summe_ms"); the longest time a
// small write from another thread (as a sheet's autosave makes) had to wait
// meanwhile ("warten_ms"); and "sql_ms", the part of the take-over's time
// spent in SQLite statements on any connection.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "LesewerftKern/Suchen/Suchlauf.hpp"
#include "LesewerftKern/Suchen/Uebernahme.hpp"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace LesewerftKern;

namespace {

constexpr int kVorhandene = 50000;
constexpr int kJeDienst = 2000;
constexpr int kDienste = 10;

using Uhr = std::chrono::steady_clock;

// Seconds spent in statements, summed by the query clock.
std::atomic<double> sqlZeit{0};
void zaehleSql() {
    Bibliothek::abfrageuhr = [](const QString&, double sekunden) {
        sqlZeit.store(sqlZeit.load() + sekunden);
    };
}

// The writer's holds by the benchmark's thread, from the library's hold clock.
std::thread::id messfaden;
std::atomic<double> laengsterHalt{0}, summeHalt{0};
void messeHalten() {
    messfaden = std::this_thread::get_id();
    laengsterHalt = 0;
    summeHalt = 0;
    Bibliothek::halteuhr = [](double sekunden) {
        if (std::this_thread::get_id() != messfaden) return;
        laengsterHalt.store(std::max(laengsterHalt.load(), sekunden * 1000));
        summeHalt.store(summeHalt.load() + sekunden * 1000);
    };
}

double ms(Uhr::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Work n: a title with a year for all, a DOI for two in three, a PMID for
// one in three, an abstract for every other.
QString werk(int n) {
    QJsonObject e{{"type", "article-journal"},
                  {"title", QStringLiteral("Pflegerische Versorgung im Quartier, Studie Nummer %1").arg(n)},
                  {"issued", QJsonObject{{"date-parts", QJsonArray{QJsonArray{1990 + n % 35, 5}}}}},
                  {"author", QJsonArray{QJsonObject{{"family", "Muster"}, {"given", "Erika"}}}},
                  {"container-title", "Pflege"}};
    if (n % 3 != 0) e["DOI"] = QStringLiteral("10.1000/test.%1").arg(n);
    if (n % 3 == 1) e["PMID"] = QString::number(30000000 + n);
    if (n % 2 == 0) e["abstract"] = QStringLiteral("Hintergrund: Stürze sind häufig. Methode: Kohortenstudie.");
    return QString::fromUtf8(QJsonDocument(e).toJson(QJsonDocument::Compact));
}

// One library file made once per process: 50,000 sources, the first 5,000
// in the project, one in a hundred in the trash; copied for every run.
struct Vorlage {
    QTemporaryDir ordner;
    QString datei = ordner.filePath(QStringLiteral("vorlage.sqlite"));
    Trefferliste liste;

    Vorlage() {
        {
            Bibliothek b(datei, false);
            b.schreibe([](Verbindung& v) {
                v.fuehreAus("INSERT INTO projekt (id, titel, typ, frage, zitierstil, ki_regel, erstellt) "
                            "VALUES ('P', 'T', 'Hausarbeit', '', 'apa', 'erlaubt', '2031-03-07 10:00:00.000')");
                v.fuehreAus("INSERT INTO suche (id, projekt_id, titel, entwurf, erstellt, geaendert) VALUES "
                            "('S', 'P', 'Sturz', '{}', '2026-01-01 00:00:00.000', '2026-01-01 00:00:00.000')");
            });
            b.inEinemZug([&] {
                for (int n = 0; n < kVorhandene; ++n) {
                    const auto projekt = n < 5000 ? std::optional<ProjektId>(ProjektId("P")) : std::nullopt;
                    const auto h = b.fuegeHinzu(werk(n), std::nullopt, projekt, std::nullopt, *b.offen(), false,
                                                std::nullopt);
                    if (n % 100 == 50)
                        b.offen()->fuehreAus("UPDATE quelle SET geloescht = '2026-01-01 00:00:00.000' WHERE id = ?",
                                             h.first.quelle().id);
                }
            });
        }
        // Hits: one in four a stored work, one in ten a work another service
        // found before, the rest new works.
        liste.suche = QStringLiteral("S");
        liste.titel = QStringLiteral("Sturz");
        liste.strategie.aufbau = "frei";
        for (int d = 0; d < kDienste; ++d) {
            Dienstergebnis e;
            e.dienst = Suchdienst::allCases().at(d);
            for (int i = 0; i < kJeDienst; ++i) {
                const int nr = d * kJeDienst + i;
                if (nr % 4 == 0)
                    e.eintraege << werk((nr * 37) % kVorhandene);
                else if (nr % 10 == 3 && d > 0)
                    e.eintraege << werk(kVorhandene + nr % kJeDienst);
                else
                    e.eintraege << werk(kVorhandene + nr);
            }
            e.zahl = e.geholt = e.eintraege.size();
            liste.dienste << e;
        }
    }

    QString kopie(const QTemporaryDir& ziel) const {
        const QString pfad = ziel.filePath(QStringLiteral("bibliothek.sqlite"));
        QFile::copy(datei, pfad);
        return pfad;
    }
};

const Vorlage& vorlage() {
    static const Vorlage v;
    return v;
}

// Writes a small change every two milliseconds while it runs and keeps the
// longest wait for the writer.
class Autosave {
  public:
    explicit Autosave(Bibliothek& b)
        : faden_([this, &b](std::stop_token halt) {
              while (!halt.stop_requested()) {
                  const auto beginn = Uhr::now();
                  b.schreibe([](Verbindung& v) { v.fuehreAus("UPDATE projekt SET frage = frage WHERE id = 'P'"); });
                  laengste_ = std::max(laengste_.load(), ms(Uhr::now() - beginn));
                  std::this_thread::sleep_for(std::chrono::milliseconds(2));
              }
          }) {}
    double beende() {
        faden_.request_stop();
        faden_.join();
        return laengste_;
    }

  private:
    std::atomic<double> laengste_{0};
    std::jthread faden_;
};

// One run: a fresh copy of the library, opened with the hold clock (and the
// query clock, with `sql`) on, and the autosave beside it. Holds of the
// opening itself do not count.
struct Probelauf {
    QTemporaryDir ordner;
    Bibliothek b;
    Autosave autosave;

    explicit Probelauf(bool sql) : b(mitUhren(ordner, sql), false), autosave(b) {
        // The library keeps the clocks it opened with; later ones get none.
        Bibliothek::abfrageuhr = nullptr;
        Bibliothek::halteuhr = nullptr;
        laengsterHalt = 0;
        summeHalt = 0;
    }

    static QString mitUhren(const QTemporaryDir& ordner, bool sql) {
        if (sql) zaehleSql();
        messeHalten();
        return vorlage().kopie(ordner);
    }
};

// The worst figures over the runs.
struct Haltezahlen {
    double halt = 0, summe = 0, warten = 0;

    void nimm(Probelauf& lauf) {
        halt = std::max(halt, laengsterHalt.load());
        summe = std::max(summe, summeHalt.load());
        warten = std::max(warten, lauf.autosave.beende());
    }
    void melde(benchmark::State& state) const {
        state.counters["schreiber_ms"] = halt;
        state.counters["schreiber_summe_ms"] = summe;
        state.counters["warten_ms"] = warten;
    }
};

void BM_Vorschau(benchmark::State& state) {
    const Vorlage& v = vorlage();
    Haltezahlen zahlen;
    for (auto _ : state) {
        state.PauseTiming();
        Probelauf lauf(false);
        state.ResumeTiming();
        const Probeurteil urteil = lauf.b.beurteile(bereiteVor(v.liste), QStringLiteral("P"));
        benchmark::DoNotOptimize(urteil.befunde.size());
        state.PauseTiming();
        zahlen.nimm(lauf);
        state.ResumeTiming();
    }
    zahlen.melde(state);
}
BENCHMARK(BM_Vorschau)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_Uebernahme(benchmark::State& state) {
    const Vorlage& v = vorlage();
    Haltezahlen zahlen;
    double sql = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Probelauf lauf(true);
        state.ResumeTiming();
        const Uebernahmevorlage bereit = bereiteVor(v.liste);
        sqlZeit = 0;
        const std::vector<Suchlauf> laeufe =
            lauf.b.uebernimm(bereit, QStringLiteral("P"), {}, QDateTime::currentDateTimeUtc());
        sql = std::max(sql, sqlZeit.load() * 1000);
        benchmark::DoNotOptimize(laeufe.size());
        state.PauseTiming();
        zahlen.nimm(lauf);
        state.ResumeTiming();
    }
    zahlen.melde(state);
    state.counters["sql_ms"] = sql;
}
BENCHMARK(BM_Uebernahme)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
