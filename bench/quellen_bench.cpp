// Adding a search's hits into a large library in one block, and listing the
// entries of a large project.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace LesewerftKern;

namespace {

constexpr int kQuellen = 50000;
constexpr int kImProjekt = 10000;
constexpr int kTreffer = 2000;

QString eintrag(int i, const char* doiVorsatz) {
    return QStringLiteral("{\"type\":\"article-journal\",\"title\":\"Pflege im Alter: Studie %1 zur Sturzprophylaxe\","
                          "\"issued\":{\"date-parts\":[[2021]]},\"DOI\":\"10.1000/%2%1\"}")
        .arg(i)
        .arg(QLatin1String(doiVorsatz));
}

struct Vorrat {
    QTemporaryDir ordner;
    std::unique_ptr<Bibliothek> b;
    QStringList treffer;

    Vorrat() {
        b = std::make_unique<Bibliothek>(ordner.filePath(QStringLiteral("bibliothek.sqlite")), false);
        b->inEinemZug([&] {
            b->schreibe([&](Verbindung& v) {
                v.fuehreAus("INSERT INTO projekt (id, titel, typ, frage, zitierstil, ki_regel, erstellt) "
                            "VALUES ('P', 'T', 'Hausarbeit', '', 'apa', 'erlaubt', '2031-03-07 10:00:00.000')");
                for (int i = 0; i < kQuellen; ++i) {
                    const QString id = QStringLiteral("Q%1").arg(i);
                    v.fuehreAus("INSERT INTO quelle (id, csl_json, doi, titel_schluessel, zurueckgezogen, hinzugefuegt) "
                                "VALUES (?, ?, ?, ?, 0, '2031-03-07 10:00:00.000')",
                                id, eintrag(i, "a"), QStringLiteral("10.1000/a%1").arg(i),
                                QStringLiteral("pflegeimalterstudie%1zursturzprophylaxe|2021").arg(i));
                    if (i < kImProjekt) v.fuehreAus("INSERT INTO zuordnung (projekt_id, quelle_id) VALUES ('P', ?)", id);
                }
            });
        });
        // Half of the hits are already in the library, half are new works.
        for (int i = 0; i < kTreffer; ++i)
            treffer << (i % 2 ? eintrag(i * 20, "a") : eintrag(kQuellen + i, "neu"));
    }
};

Vorrat& vorrat() {
    static Vorrat v;
    return v;
}

struct Zurueck {};

// Every run is rolled back, as the preview of a take-over is, so that each
// run meets the same library.
void BM_FuegeHinzu2000In50000(benchmark::State& state) {
    Vorrat& v = vorrat();
    for (auto _ : state) {
        try {
            v.b->inEinemZug([&] {
                Verbindung& in = *v.b->offen();
                for (const QString& t : v.treffer)
                    benchmark::DoNotOptimize(v.b->fuegeHinzu(t, QStringLiteral("pubmed"), ProjektId("P"),
                                                             std::nullopt, in, true, std::nullopt));
                throw Zurueck{};
            });
        } catch (const Zurueck&) {
        }
    }
    state.counters["treffer/s"] = benchmark::Counter(static_cast<double>(state.iterations() * kTreffer),
                                                     benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FuegeHinzu2000In50000)->Unit(benchmark::kMillisecond);

void BM_Eintraege10000(benchmark::State& state) {
    Vorrat& v = vorrat();
    for (auto _ : state) benchmark::DoNotOptimize(v.b->eintraege(QStringLiteral("P")));
}
BENCHMARK(BM_Eintraege10000)->Unit(benchmark::kMillisecond);

}  // namespace
