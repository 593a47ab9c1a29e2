// The writing checks on sheet-sized texts, the model digest beside
// sha256sum on a file of the model's size, and the microphone conversion of
// one 4,096-frame buffer. Goals (read from one run): pruefe on 60,000
// characters ≤ 40 ms; pieces and annotation of 60,000 ≤ 10 ms; claims and
// quotations of 200,000 ≤ 100 ms; the digest of 574 MB ≤ 2 × sha256sum;
// one buffer converted ≤ 0.5 ms.
#include "LesewerftKern/Diktat/Sprachmodell.hpp"
#include "LesewerftKern/Diktat/Tonwandler.hpp"
#include "LesewerftKern/Pruefen/Pruefung.hpp"
#include "LesewerftKern/Pruefen/Sprachpruefung.hpp"
#include "LesewerftKern/Pruefen/Stilpruefung.hpp"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>

using namespace LesewerftKern;

namespace {

// A German academic text with the usual marks: headings, emphasis, quotes,
// citation marks, abbreviations, numbers, repeated words.
QString sheet(qsizetype laenge) {
    const QStringList absaetze = {
        u"## Pflege im Wandel\n"_qs,
        u"Die Weltgesundheitsorganisation (WHO) empfiehlt, die **Pflege** im Krankenhaus zu stärken \uFFFC. "
        "Laut einer Studie aus dem Jahr 2020 arbeiten 35 Prozent der Pflegekräfte in Teilzeit, z. B. in der "
        "Langzeitpflege. Die Versorgung der Versorgung wird schwieriger, und und das Pflegeheim bleibt ein Thema.\n"_qs,
        u"> Ein Zitat, das nicht geprüft wird.\n"_qs,
        u"Sie sagte: „Wir brauchen mehr Zeit für jeden Menschen.“ Das ist *eigentlich* bekannt; das Pflege-Heim "
        "und die E-Mail der DKG (Deutsche Krankenhausgesellschaft) zeigen es [@meier2021, S. 12].\n"_qs,
        u"- Erstens die Personalbemessung nach § 113c SGB XI,\n- zweitens die Ausbildung.\n\n"_qs,
    };
    QString t;
    for (int i = 0; t.size() < laenge; ++i) t += absaetze[i % absaetze.size()];
    t.truncate(laenge);
    return t;
}

const QStringList meiden = {u"eigentlich"_qs, u"quasi"_qs, u"sozusagen"_qs, u"irgendwie"_qs, u"gewissermaßen"_qs};

void BM_Pruefe60000(benchmark::State& state) {
    const QString t = sheet(60000);
    for (auto _ : state) benchmark::DoNotOptimize(pruefe(t, meiden));
}
BENCHMARK(BM_Pruefe60000)->Unit(benchmark::kMillisecond);

void BM_SprachstueckeUndTeile60000(benchmark::State& state) {
    const QString t = sheet(60000);
    for (auto _ : state)
        for (const Textbereich& s : sprachstuecke(t, 18000)) benchmark::DoNotOptimize(sprachanfrage(t.mid(s.von, s.laenge)));
}
BENCHMARK(BM_SprachstueckeUndTeile60000)->Unit(benchmark::kMillisecond);

void BM_BehauptungenUndZitate200000(benchmark::State& state) {
    const QString t = sheet(200000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(behauptungen(t));
        benchmark::DoNotOptimize(zitate(t));
    }
}
BENCHMARK(BM_BehauptungenUndZitate200000)->Unit(benchmark::kMillisecond);

// A file of the model's size, written once per run.
const QString& grosseDatei() {
    static QTemporaryDir ordner;
    static const QString pfad = [] {
        const QString p = ordner.filePath(QStringLiteral("modell.bin"));
        QFile f(p);
        if (!f.open(QIODevice::WriteOnly)) std::abort();
        QByteArray block(8 * 1024 * 1024, Qt::Uninitialized);
        for (qsizetype i = 0; i < block.size(); ++i) block[i] = char(i * 2654435761u >> 13);
        qint64 rest = Sprachmodell::groesse;
        while (rest > 0) rest -= f.write(block.constData(), std::min<qint64>(rest, block.size()));
        return p;
    }();
    return pfad;
}

void BM_Summe574MB(benchmark::State& state) {
    const QString& p = grosseDatei();
    for (auto _ : state) benchmark::DoNotOptimize(Sprachmodell::summe(p));
}
BENCHMARK(BM_Summe574MB)->Unit(benchmark::kMillisecond)->Iterations(3);

// The anchor: the system's sha256sum on the same file.
void BM_Sha256sum574MB(benchmark::State& state) {
    const QString& p = grosseDatei();
    for (auto _ : state) {
        QProcess sha;
        sha.start(QStringLiteral("sha256sum"), {p});
        sha.waitForFinished(-1);
        benchmark::DoNotOptimize(sha.readAllStandardOutput());
    }
}
BENCHMARK(BM_Sha256sum574MB)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Wandeln4096(benchmark::State& state) {
    const int rate = int(state.range(0));
    const int kanaele = int(state.range(1));
    std::vector<float> puffer(std::size_t(4096) * kanaele);
    for (std::size_t i = 0; i < puffer.size(); ++i) puffer[i] = float(std::sin(double(i) * 0.01));
    Tonwandler w(rate, kanaele);
    for (auto _ : state) benchmark::DoNotOptimize(w.wandle(puffer.data(), 4096));
}
BENCHMARK(BM_Wandeln4096)->Args({44100, 2})->Args({48000, 1})->Args({48000, 2})->Unit(benchmark::kMicrosecond);

}  // namespace

// sha256sum runs as a process of its own, which wants an application object.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
