// Journal submissions and blog posts:
// - beitrag of the 120-page work of the Word output's benchmark (40 sheets,
//   60,000 words, 400 citations, 30 figure lines, 10 tables) beside
//   ausgabeabsaetze alone on the same record: the counter "Verhaeltnis" is
//   beitrag / ausgabeabsaetze (goal ≤ 1.2);
// - checkliste (PRISMA 2020 with every location filled), titelseite (eight
//   authors with roles and declarations) and gutachten of 200 comments
//   (goal < 1 ms each).
#include "LesewerftKern/Einreichung/Beitrag.hpp"
#include "LesewerftKern/Einreichung/Briefe.hpp"
#include "LesewerftKern/Einreichung/Gutachten.hpp"

#include <QFile>

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

using namespace LesewerftKern;

namespace {

using Uhr = std::chrono::steady_clock;

Arbeitsausgabe& werk() {
    static Arbeitsausgabe arbeit = [] {
        std::mt19937 z(20261218);
        static const char* const woerter[] = {"Pflege", "und", "die", "Studie", "zeigt", "dass", "Patientinnen",
                                              "im", "Alltag", "Unterstützung", "brauchen", "wobei", "Evidenz",
                                              "aus", "der", "Praxis", "wichtig", "ist"};
        QStringList csl;
        for (int q = 0; q < 80; ++q)
            csl << QStringLiteral(R"({"id":"Q%1","type":"article-journal","title":"Titel %1","container-title":"Pflege",)"
                                  R"("author":[{"family":"Autorin%1","given":"Anna"}],"issued":{"date-parts":[[%2]]}})")
                       .arg(q)
                       .arg(2000 + q % 24);
        std::vector<Textblatt> blaetter;
        int bild = 0, tabelle = 0, beleg = 0;
        for (int s = 0; s < 40; ++s) {
            QString text = QStringLiteral("# Kapitel %1\n\n").arg(s + 1);
            for (int a = 0; a < 10; ++a) {
                if (a % 3 == 1) text += QStringLiteral("## Abschnitt %1.%2\n\n").arg(s + 1).arg(a);
                QString absatz;
                for (int w = 0; w < 150; ++w) {
                    absatz += QString::fromUtf8(woerter[z() % 18]);
                    absatz += w % 15 == 14 ? QStringLiteral(". ") : QStringLiteral(" ");
                }
                text += absatz.trimmed();
                text += QStringLiteral(" [@Q%1].\n\n").arg(beleg++ % 80);
            }
            if (bild < 30 && s % 4 != 3) text += QStringLiteral("![Abbildung %1](bild%1.png){width=60%}\n\n").arg(++bild);
            if (tabelle < 10 && s % 4 == 3) {
                text += QStringLiteral("Tabelle: Werte %1\n| A | B | C |\n|---|---|---|\n").arg(++tabelle);
                for (int r = 0; r < 8; ++r) text += QStringLiteral("| %1 | %2 | %3 |\n").arg(r).arg(r * 2).arg(r * 3);
                text += QLatin1Char('\n');
            }
            Textblatt t;
            t.id = QStringLiteral("S%1").arg(s);
            t.bereichId = QStringLiteral("arbeit-P");
            t.markdown = text;
            blaetter.push_back(t);
        }
        QFile stil(QStringLiteral("/usr/share/citation-style-language/styles/apa.csl"));
        stil.open(QIODevice::ReadOnly);
        return Arbeitsausgabe(QStringLiteral("Werk"), blaetter,
                              QLatin1Char('[') + csl.join(QLatin1Char(',')) + QLatin1Char(']'),
                              QString::fromUtf8(stil.readAll()), QStringLiteral("de-DE"), false, {});
    }();
    return arbeit;
}

double& absaetzeMs() {
    static double ms = 0;
    return ms;
}

void BM_Ausgabeabsaetze(benchmark::State& state) {
    const Arbeitsausgabe& a = werk();
    std::size_t n = 0;
    const auto anfang = Uhr::now();
    for (auto _ : state) n = ausgabeabsaetze(a).absaetze.size();
    absaetzeMs() = std::chrono::duration<double, std::milli>(Uhr::now() - anfang).count() / double(state.iterations());
    state.counters["Absaetze"] = double(n);
}

void BM_Beitrag(benchmark::State& state) {
    const Arbeitsausgabe& a = werk();
    Beitragstext b;
    const auto anfang = Uhr::now();
    for (auto _ : state) b = beitrag(a, QStringLiteral("S0"));
    const double ms = std::chrono::duration<double, std::milli>(Uhr::now() - anfang).count() / double(state.iterations());
    state.counters["HTML_KB"] = b.html.size() / 1000.0;
    if (absaetzeMs() > 0) state.counters["Verhaeltnis"] = ms / absaetzeMs();
}

void BM_Checkliste(benchmark::State& state) {
    Fundstellen f;
    for (const Leitlinienpunkt& p : Berichtsleitlinien::punkte(Berichtsleitlinie::prisma2020))
        f.insert(Berichtsleitlinien::schluessel(Berichtsleitlinie::prisma2020, p), QStringLiteral("Methode, S. 4 | Tab. 2"));
    for (auto _ : state) benchmark::DoNotOptimize(Berichtsleitlinien::checkliste(Berichtsleitlinie::prisma2020, f, QStringLiteral("en")));
}

void BM_Titelseite(benchmark::State& state) {
    Einreichung e(QStringLiteral("P"));
    for (int i = 0; i < 8; ++i)
        e.autoren.push_back(Autorin::neu(QStringLiteral("Autorin %1").arg(i), QStringLiteral("Hochschule %1").arg(i % 3),
                                         QStringLiteral("0000-0002-1825-0097"), QStringLiteral("a%1@x.de").arg(i), i == 2,
                                         {QStringLiteral("software"), QStringLiteral("conceptualization"),
                                          QStringLiteral("writing-review-editing")}));
    for (Einreichungserklaerung d : Einreichungserklaerungen::allCases)
        e.erklaerungen.insert(Einreichungserklaerungen::rawValue(d),
                              Einreichungserklaerungen::vorschlag(d, QStringLiteral("de"), true, {QStringLiteral("KI")}));
    for (auto _ : state) benchmark::DoNotOptimize(titelseite(QStringLiteral("Sturzprophylaxe"), e, QStringLiteral("de"), 4512));
}

void BM_Gutachten200(benchmark::State& state) {
    QString text = QStringLiteral("Dear authors,\n\nthank you.\n\n");
    for (int g = 1; g <= 4; ++g) {
        text += QStringLiteral("Reviewer #%1:\n").arg(g);
        for (int k = 1; k <= 50; ++k)
            text += QStringLiteral("%1. The sample of the study is too small to support the claim in sec-\ntion %1.\n"
                                   "   Please add the power analysis.\n\n")
                        .arg(k);
    }
    std::size_t n = 0;
    for (auto _ : state) {
        const auto g = gutachten(text);
        n = 0;
        for (const Gutachten& x : g) n += std::size_t(x.kommentare.size());
    }
    state.counters["Kommentare"] = double(n);
}

}  // namespace

BENCHMARK(BM_Ausgabeabsaetze)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Beitrag)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Checkliste)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Titelseite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Gutachten200)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
