// The statistics engine on large tables, each question beside R doing the
// same from character columns (as.numeric included): the level guess over a
// million cells, describing ten columns of 100,000 rows, Welch's t test on
// 100,000 rows, Kruskal-Wallis over 12 untied groups of 49 with its 66
// exact pairwise tests, Pearson's and Spearman's correlation of two columns
// of 100,000 rows, and a linear and a logistic model with 10 predictors on
// 100,000 rows. R's time (the best of five system.time runs, without
// reading the file) is reported beside each as the counter R_ms and the ratio
// engine / R. Without Rscript only the engine's side runs.
#include "auswertung/zellen.hpp"

#include "kern_typen.hpp"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using rechenkern::Messniveau;
using Tabelle = std::vector<std::vector<std::string>>;

std::string zahltext(double x, int stellen) {
    char b[64];
    return std::string(b, std::to_chars(b, b + sizeof b, x, std::chars_format::fixed, stellen).ptr);
}

// 100,000 rows × 10: six measured columns with two decimals, two Likert
// answers, a grouping column, whole ages.
Tabelle grosse_tabelle() {
    std::mt19937_64 zufall(7);
    std::normal_distribution<double> normal(50, 12);
    std::uniform_int_distribution<int> likert(1, 5), gruppe(0, 2), alter(18, 90);
    Tabelle t{{"m1", "m2", "m3", "m4", "m5", "m6", "l1", "l2", "gruppe", "alter"}};
    for (int i = 0; i < 100000; ++i) {
        std::vector<std::string> z;
        for (int s = 0; s < 6; ++s) z.push_back(zahltext(normal(zufall) + s, 2));
        z.push_back(std::to_string(likert(zufall)));
        z.push_back(std::to_string(likert(zufall)));
        z.push_back(std::string(1, static_cast<char>('a' + gruppe(zufall))));
        z.push_back(std::to_string(alter(zufall)));
        t.push_back(std::move(z));
    }
    return t;
}

Tabelle welch_tabelle() {
    std::mt19937_64 zufall(11);
    std::normal_distribution<double> a(50, 10), b(50.3, 14);
    Tabelle t{{"wert", "gruppe"}};
    for (int i = 0; i < 100000; ++i) t.push_back(i % 2 ? std::vector<std::string>{zahltext(a(zufall), 3), "x"} : std::vector<std::string>{zahltext(b(zufall), 3), "y"});
    return t;
}

// 12 groups of 49 distinct values whose ranges overlap one neighbour.
Tabelle kruskal_tabelle() {
    Tabelle t{{"wert", "gruppe"}};
    for (int g = 0; g < 12; ++g)
        for (int j = 0; j < 49; ++j) {
            char name[8];
            std::snprintf(name, sizeof name, "g%02d", g);
            t.push_back({zahltext(g * 40 + j + g / 100.0, 2), name});
        }
    return t;
}

// 100,000 rows: a target, 10 predictors with three decimals (a few related
// to each other), and a 0-1 outcome that depends on them.
Tabelle modell_tabelle() {
    std::mt19937_64 zufall(13);
    std::normal_distribution<double> normal(0, 1);
    std::uniform_real_distribution<double> gleich(0, 1);
    Tabelle t{{"y", "x1", "x2", "x3", "x4", "x5", "x6", "x7", "x8", "x9", "x10", "ereignis"}};
    for (int i = 0; i < 100000; ++i) {
        double x[10];
        for (int j = 0; j < 10; ++j) x[j] = normal(zufall) + (j > 0 && j % 3 == 0 ? 0.5 * x[j - 1] : 0.0);
        double y = 3, eta = -0.4;
        for (int j = 0; j < 10; ++j) {
            y += 0.2 * (j + 1) * x[j];
            eta += (j % 2 ? 0.15 : -0.1) * x[j];
        }
        y += 2 * normal(zufall);
        std::vector<std::string> z{zahltext(y, 3)};
        for (double v : x) z.push_back(zahltext(v, 3));
        z.push_back(gleich(zufall) < 1 / (1 + std::exp(-eta)) ? "ja" : "nein");
        t.push_back(std::move(z));
    }
    return t;
}

// Two related measures of 100,000 rows.
Tabelle korrelation_tabelle() {
    std::mt19937_64 zufall(17);
    std::normal_distribution<double> normal(0, 1);
    Tabelle t{{"x", "y"}};
    for (int i = 0; i < 100000; ++i) {
        const double x = normal(zufall);
        t.push_back({zahltext(50 + 10 * x, 3), zahltext(20 + 3 * x + 4 * normal(zufall), 3)});
    }
    return t;
}

std::map<std::string, double> r_ms;

void schreibe(const std::filesystem::path& datei, const Tabelle& t) {
    std::ofstream aus(datei);
    for (const auto& z : t) {
        for (std::size_t i = 0; i < z.size(); ++i) aus << (i ? ";" : "") << z[i];
        aus << '\n';
    }
}

// The best of five runs of `rechnung` on the character table `d`, in ms.
double r_zeit(const std::filesystem::path& datei, const std::string& rechnung) {
    const std::string skript = "d <- read.table('" + datei.string() +
                               "', sep=';', header=TRUE, colClasses='character'); "
                               "t <- min(sapply(1:5, function(i) system.time({" +
                               rechnung + "})[['elapsed']])); cat(sprintf('%.6f', t * 1000))";
    const std::string befehl = "LC_ALL=C Rscript -e \"" + skript + "\" 2>/dev/null";
    FILE* rohr = popen(befehl.c_str(), "r");
    if (!rohr) return 0;
    char puffer[64] = {};
    const std::size_t n = std::fread(puffer, 1, sizeof puffer - 1, rohr);
    pclose(rohr);
    double ms = 0;
    std::from_chars(puffer, puffer + n, ms);
    return ms;
}

// Runs the loop and reports R's time and the ratio engine / R (goal ≤ 1).
template <class F>
void laufe(benchmark::State& state, const std::string& frage, F&& arbeit) {
    const auto anfang = std::chrono::steady_clock::now();
    for (auto _ : state) arbeit();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - anfang).count() /
                      static_cast<double>(state.iterations());
    const double r = r_ms[frage];
    if (r <= 0) return;
    state.counters["R_ms"] = r;
    state.counters["Verhaeltnis"] = ms / r;
}

void BM_Variablen(benchmark::State& state) {
    const Tabelle t = grosse_tabelle();
    laufe(state, "variablen", [&] { benchmark::DoNotOptimize(rechenkern::variablen(t)); });
}

void BM_Beschreiben(benchmark::State& state) {
    const Tabelle t = grosse_tabelle();
    std::vector<Messniveau> niveaus;
    for (const auto& v : rechenkern::variablen(t)) niveaus.push_back(v.niveau);
    const rechenkern::Rechenauftrag a{rechenkern::Rechenauftrag::Beschreiben{{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}};
    laufe(state, "beschreiben", [&] { benchmark::DoNotOptimize(rechenkern::rechne(t, niveaus, {}, a, "de")); });
}

void BM_WelchT(benchmark::State& state) {
    const Tabelle t = welch_tabelle();
    const rechenkern::Rechenauftrag a{rechenkern::Rechenauftrag::Unterschied{0, 1}};
    laufe(state, "welch", [&] { benchmark::DoNotOptimize(rechenkern::rechne(t, {Messniveau::Metrisch, Messniveau::Gruppen}, {}, a, "de")); });
}

void BM_KruskalMitPaaren(benchmark::State& state) {
    const Tabelle t = kruskal_tabelle();
    const rechenkern::Rechenauftrag a{rechenkern::Rechenauftrag::Unterschied{0, 1}};
    laufe(state, "kruskal", [&] { benchmark::DoNotOptimize(rechenkern::rechne(t, {Messniveau::Geordnet, Messniveau::Gruppen}, {}, a, "de")); });
}

void BM_Pearson(benchmark::State& state) {
    const Tabelle t = korrelation_tabelle();
    const rechenkern::Rechenauftrag a{rechenkern::Rechenauftrag::Zusammenhang{0, 1}};
    laufe(state, "pearson", [&] { benchmark::DoNotOptimize(rechenkern::rechne(t, {Messniveau::Metrisch, Messniveau::Metrisch}, {}, a, "de")); });
}

void BM_Spearman(benchmark::State& state) {
    const Tabelle t = korrelation_tabelle();
    const rechenkern::Rechenauftrag a{rechenkern::Rechenauftrag::Zusammenhang{0, 1}};
    laufe(state, "spearman", [&] { benchmark::DoNotOptimize(rechenkern::rechne(t, {Messniveau::Geordnet, Messniveau::Metrisch}, {}, a, "de")); });
}

std::vector<Messniveau> modell_niveaus() {
    std::vector<Messniveau> n(11, Messniveau::Metrisch);
    n.push_back(Messniveau::Gruppen);
    return n;
}

void BM_LineareRegression(benchmark::State& state) {
    const Tabelle t = modell_tabelle();
    const rechenkern::Rechenauftrag a{rechenkern::Rechenauftrag::Vorhersage{0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}};
    laufe(state, "linear", [&] { benchmark::DoNotOptimize(rechenkern::rechne(t, modell_niveaus(), {}, a, "de")); });
}

void BM_LogistischeRegression(benchmark::State& state) {
    const Tabelle t = modell_tabelle();
    const rechenkern::Rechenauftrag a{rechenkern::Rechenauftrag::Vorhersage{11, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}};
    laufe(state, "logistisch", [&] { benchmark::DoNotOptimize(rechenkern::rechne(t, modell_niveaus(), {}, a, "de")); });
}

BENCHMARK(BM_Variablen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Beschreiben)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WelchT)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KruskalMitPaaren)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pearson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Spearman)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineareRegression)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogistischeRegression)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (std::system("command -v Rscript >/dev/null 2>&1") == 0) {
        char muster[] = "/tmp/statistik_bench_XXXXXX";
        if (mkdtemp(muster)) {
            const std::filesystem::path ordner = muster;
            schreibe(ordner / "gross.csv", grosse_tabelle());
            schreibe(ordner / "welch.csv", welch_tabelle());
            schreibe(ordner / "kruskal.csv", kruskal_tabelle());
            r_ms["variablen"] = r_zeit(ordner / "gross.csv",
                                       "lapply(d, function(x) { x <- trimws(x); x <- x[!(x %in% c('', 'NA'))]; n <- suppressWarnings(as.numeric(x)); "
                                       "u <- unique(x); if (!anyNA(n) && length(u) > 7) hist(n, breaks = seq(min(n), max(n), length.out = 13), "
                                       "plot = FALSE)[['counts']] else table(x) })");
            r_ms["beschreiben"] = r_zeit(ordner / "gross.csv",
                                         "lapply(d, function(x) { n <- suppressWarnings(as.numeric(x)); if (anyNA(n)) table(x) else "
                                         "c(mean(n), sd(n), quantile(n, c(.25, .5, .75), type = 7), min(n), max(n)) })");
            r_ms["welch"] = r_zeit(ordner / "welch.csv", "t.test(as.numeric(d[['wert']]) ~ d[['gruppe']])");
            r_ms["kruskal"] = r_zeit(ordner / "kruskal.csv",
                                     "w <- as.numeric(d[['wert']]); kruskal.test(w, factor(d[['gruppe']])); "
                                     "pairwise.wilcox.test(w, d[['gruppe']], p.adjust.method = 'holm')");
            schreibe(ordner / "korrelation.csv", korrelation_tabelle());
            schreibe(ordner / "modell.csv", modell_tabelle());
            r_ms["pearson"] = r_zeit(ordner / "korrelation.csv", "cor.test(as.numeric(d[['x']]), as.numeric(d[['y']]))");
            r_ms["spearman"] = r_zeit(ordner / "korrelation.csv",
                                      "x <- as.numeric(d[['x']]); y <- as.numeric(d[['y']]); c(median(x), IQR(x), median(y), IQR(y)); "
                                      "cor.test(x, y, method = 'spearman', exact = FALSE)");
            // The same figures as the engine: coefficients with their tests
            // and intervals, β, the variance inflation (the diagonal of the
            // inverse correlation matrix of the predictors) and the F test.
            r_ms["linear"] = r_zeit(ordner / "modell.csv",
                                    "m <- as.data.frame(lapply(d[1:11], as.numeric)); f <- lm(y ~ ., data = m); s <- summary(f); "
                                    "confint(f); coef(f)[-1] * sapply(m[-1], sd) / sd(m[['y']]); diag(solve(cor(m[-1]))); s[['fstatistic']]");
            r_ms["logistisch"] = r_zeit(ordner / "modell.csv",
                                        "m <- as.data.frame(lapply(d[2:11], as.numeric)); m[['e']] <- as.numeric(d[['ereignis']] == 'ja'); "
                                        "f <- glm(e ~ ., data = m, family = binomial); summary(f); confint.default(f); "
                                        "logLik(glm(e ~ 1, data = m, family = binomial)); logLik(f)");
            std::filesystem::remove_all(ordner);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
