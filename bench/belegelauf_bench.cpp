// A citation run over a project of 300 sheets with 2,000 citations of 400
// sources in APA (Debian's style file): the whole run as the writing desk
// starts it, and beside it the kernel's share alone (reading each sheet's
// citations and setting each document) on the same input. The share spent
// outside the kernel is 1 − kernel / whole.
#include "LesewerftKern/Belege/Laufstand.hpp"
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

using namespace LesewerftKern;

namespace {

constexpr int kBlaetter = 300;
constexpr int kBelege = 2000;
constexpr int kQuellen = 400;

const char* const kNamen[] = {"Meier", "Müller", "Schmidt", "Schneider", "Fischer", "Weber", "Becker", "Wagner",
                              "Hoffmann", "Schulz", "Koch", "Richter", "Klein", "Wolf", "Neumann", "Schwarz",
                              "Zimmermann", "Braun", "Krüger", "Hofmann"};

struct Projekt {
    QTemporaryDir ordner;
    std::unique_ptr<Bibliothek> b;
    QString stil;
    QStringList texte;
    std::vector<std::pair<std::optional<QString>, QStringList>> dokumente;  // section → sheet texts
    std::string liste;

    Projekt() {
        QFile f(QStringLiteral("/usr/share/citation-style-language/styles/apa.csl"));
        if (f.open(QIODevice::ReadOnly)) stil = QString::fromUtf8(f.readAll());
        b = std::make_unique<Bibliothek>(ordner.filePath(QStringLiteral("bibliothek.sqlite")), false);
        b->schreibe([&](Verbindung& v) {
            v.fuehreAus("INSERT INTO projekt (id, titel, typ, frage, zitierstil, ki_regel, erstellt) "
                        "VALUES ('P', 'T', 'Hausarbeit', '', 'apa', 'erlaubt', '2031-03-07 10:00:00.000')");
            v.fuehreAus("INSERT INTO bereich (id, projekt_id, name, rang, erstellt) "
                        "VALUES ('B', 'P', 'Zweitarbeit', 5, '2031-03-07 10:00:00.000')");
            liste = "[";
            for (int q = 0; q < kQuellen; ++q) {
                // Few names over few years, so that many works need a letter.
                const QString csl = QStringLiteral(R"({"id":"q%1","type":"article-journal","title":"Titel %1",)"
                                                   R"("container-title":"Pflege","volume":"%2","page":"1-10",)"
                                                   R"("author":[{"family":"%3","given":"Anna"},{"family":"%4","given":"Ben"}],)"
                                                   R"("issued":{"date-parts":[[%5]]}})")
                                        .arg(q)
                                        .arg(q % 30)
                                        .arg(QString::fromUtf8(kNamen[q % 20]))
                                        .arg(QString::fromUtf8(kNamen[(q / 20) % 20]))
                                        .arg(2010 + q % 10);
                v.fuehreAus("INSERT INTO quelle (id, csl_json, hinzugefuegt) VALUES (?, ?, '2031-01-01 00:00:00.000')",
                            QStringLiteral("q%1").arg(q), csl);
                v.fuehreAus("INSERT INTO zuordnung (projekt_id, quelle_id, sichtung) VALUES ('P', ?, 'eingeschlossen')",
                            QStringLiteral("q%1").arg(q));
                liste += (q ? "," : "") + csl.toStdString();
            }
            liste += "]";
            int beleg = 0;
            for (int s = 0; s < kBlaetter; ++s) {
                // 200 sheets of the work, 60 of a second section, 40 of material.
                const char* lage = s < 10 ? "vorn" : s < 180 ? "haupt" : s < 200 ? "anhang" : s < 260 ? "haupt" : "ablage";
                const std::optional<QString> bereich = s < 200   ? std::optional<QString>(QStringLiteral("arbeit-P"))
                                                       : s < 260 ? std::optional<QString>(QStringLiteral("B"))
                                                                 : std::nullopt;
                QString md;
                const int hier = kBelege / kBlaetter + (s < kBelege % kBlaetter ? 1 : 0);
                for (int i = 0; i < hier; ++i, ++beleg) {
                    md += QStringLiteral("Ein Absatz über Pflege und Versorgung, der etwas länger ist als ein Satz. ");
                    const int q = (beleg * 37) % kQuellen;
                    if (beleg % 5 == 0)
                        md += QStringLiteral("[vgl. @q%1, S. %2; @q%3]\n\n").arg(q).arg(beleg % 200).arg((q + 11) % kQuellen);
                    else
                        md += QStringLiteral("[@q%1, S. %2]\n\n").arg(q).arg(beleg % 200);
                }
                v.fuehreAus("INSERT INTO textblatt (id, projekt_id, bereich_id, lage, rang, markdown, erstellt, geaendert) "
                            "VALUES (?, 'P', ?, ?, ?, ?, '2031-01-01 00:00:00.000', '2031-01-01 00:00:00.000')",
                            QStringLiteral("s%1").arg(s, 3, 10, QLatin1Char('0')), bereich, QString::fromUtf8(lage), s,
                            md);
                texte << md;
            }
        });
    }
};

Projekt& projekt() {
    static Projekt p;
    return p;
}

void Belegelauf_Ganz(benchmark::State& state) {
    Projekt& p = projekt();
    if (p.stil.isEmpty()) {
        state.SkipWithError("apa.csl fehlt");
        return;
    }
    Laufstand vorher;
    for (auto _ : state) {
        Laufstand s = p.b->belegelauf(QStringLiteral("P"), p.stil, vorher, [](const QString&) { return std::nullopt; },
                                      {});
        benchmark::DoNotOptimize(s);
        vorher = std::move(s);
    }
    state.counters["Belege"] = kBelege;
}
BENCHMARK(Belegelauf_Ganz)->Unit(benchmark::kMillisecond);

// The kernel's calls of the same run alone: each sheet's citations read,
// each of the three documents set with the whole source list.
void nurKern(const Projekt& p, const std::string& stil, const std::vector<std::string>& md) {
    std::vector<Rechenkern::Beleg> arbeit, zweit, material;
    for (std::size_t s = 0; s < md.size(); ++s) {
        auto belege = Rechenkern::liesBelege(md[s]).belege;
        auto& ziel = s < 200 ? arbeit : s < 260 ? zweit : material;
        ziel.insert(ziel.end(), belege.begin(), belege.end());
    }
    for (const auto* d : {&arbeit, &zweit, &material})
        benchmark::DoNotOptimize(Rechenkern::setzeDokument(p.liste, *d, stil, "de-DE"));
}

std::vector<std::string> markdowns(const Projekt& p) {
    std::vector<std::string> md;
    for (const QString& t : p.texte) md.push_back(t.toStdString());
    return md;
}

void Belegelauf_NurKern(benchmark::State& state) {
    Projekt& p = projekt();
    if (p.stil.isEmpty()) {
        state.SkipWithError("apa.csl fehlt");
        return;
    }
    const std::string stil = p.stil.toStdString();
    const std::vector<std::string> md = markdowns(p);
    for (auto _ : state) nurKern(p, stil, md);
}
BENCHMARK(Belegelauf_NurKern)->Unit(benchmark::kMillisecond);

// Both in turn within each iteration, so that a busy machine slows both
// alike: the counter "ausserhalb" is the share of the whole run's time that
// is not the kernel's.
void Belegelauf_Anteil(benchmark::State& state) {
    Projekt& p = projekt();
    if (p.stil.isEmpty()) {
        state.SkipWithError("apa.csl fehlt");
        return;
    }
    const std::string stil = p.stil.toStdString();
    const std::vector<std::string> md = markdowns(p);
    double ganz = 0, kern = 0;
    for (auto _ : state) {
        const auto a = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(
            p.b->belegelauf(QStringLiteral("P"), p.stil, Laufstand(), [](const QString&) { return std::nullopt; }, {}));
        const auto b = std::chrono::steady_clock::now();
        nurKern(p, stil, md);
        const auto c = std::chrono::steady_clock::now();
        ganz += std::chrono::duration<double>(b - a).count();
        kern += std::chrono::duration<double>(c - b).count();
        state.SetIterationTime(std::chrono::duration<double>(b - a).count());
    }
    state.counters["ausserhalb"] = ganz > 0 ? 1.0 - kern / ganz : 0.0;
}
BENCHMARK(Belegelauf_Anteil)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(5);

}  // namespace
