// Recognition of plain-text citations in one long sheet: how the time grows
// with the length of the text and with the number of sources of a project.
#include "LesewerftKern/Belege/Belegerkennung.hpp"
#include "LesewerftKern/Belege/Belegvorbild.hpp"

#include <benchmark/benchmark.h>

using namespace LesewerftKern;

namespace {

std::vector<Belegvorbild> quellen(int anzahl) {
    std::vector<Belegvorbild> liste;
    for (int i = 0; i < anzahl; ++i)
        liste.push_back(Belegvorbild{QStringLiteral("%1-0000-4000-8000-000000000000").arg(i, 8, 16, QLatin1Char('0')),
                                     {QStringLiteral("Autorin%1").arg(i)},
                                     QString::number(1990 + i % 30),
                                     QStringLiteral("Titel %1").arg(i),
                                     {}});
    return liste;
}

// Paragraphs of running text, each with a parenthesised citation, one named
// in the sentence, a repeat and a footnote.
QString text(int absaetze, int anzahl) {
    QString t;
    for (int i = 0; i < absaetze; ++i) {
        const int a = i % anzahl, b = (i * 7) % anzahl;
        t += QStringLiteral("Die Pflege im Wandel wird hier lang und breit beschrieben (Autorin%1 %2, S. 3). "
                            "Wie Autorin%3 (%4) zeigt, gilt das auch (ebd., S. 5). Ein Satz.^[Autorin%1 %2.]\n\n")
                 .arg(a)
                 .arg(1990 + a % 30)
                 .arg(b)
                 .arg(1990 + b % 30);
    }
    return t;
}

void Belegerkennung_Text(benchmark::State& state) {
    const auto q = quellen(static_cast<int>(state.range(1)));
    const QString t = text(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) benchmark::DoNotOptimize(erkenneBelege(t, q, {}));
    state.SetComplexityN(state.range(0) * state.range(1));
}
BENCHMARK(Belegerkennung_Text)->Args({50, 50})->Args({200, 50})->Args({50, 400})->Args({200, 400});

}  // namespace
