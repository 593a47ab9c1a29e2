// The study data of a large interview study: 30 interviews of 400
// paragraphs, 60 codes, 5,000 codings by two coders. Goals: counts < 20 ms;
// the segments of all codes < 150 ms and at most three times the bare SELECT
// of the same rows (BM_StellenAnker); overlaps < 200 ms; coder comparison
// < 300 ms; codebook < 200 ms; a transcript of 2,000 paragraphs stored
// < 100 ms; one split or merge < 5 ms; 20 pseudonyms over 12,000 paragraphs
// < 1 s.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

using namespace LesewerftKern;

namespace {

const QString studieProjekt = QStringLiteral("P");

const char* studieNamen[] = {"Ida",   "Paula", "Kerstin", "Jonas", "Anna",  "Berta", "Carla",
                             "Dieter", "Emil", "Frieda",  "Gustav", "Hanna", "Ingo",  "Jule",
                             "Karl",   "Lena", "Martin",  "Nora",  "Otto",  "Petra"};

struct Studienbestand {
    QTemporaryDir ordner;
    std::unique_ptr<Bibliothek> b;
    std::vector<Interview> interviews;
    std::vector<Kategorie> kategorien;

    Studienbestand() {
        b = std::make_unique<Bibliothek>(ordner.filePath(QStringLiteral("b.sqlite")), false);
        const QDateTime jetzt(QDate(2031, 3, 7), QTime(10, 0), Qt::UTC);
        b->schreibe([&](Verbindung& v) {
            v.fuehreAus("INSERT INTO projekt (id, titel, typ, frage, zitierstil, ki_regel, erstellt) "
                        "VALUES ('P', 'T', 'Hausarbeit', '', 'apa', 'erlaubt', ?)",
                        jetzt);
            v.fuehreAus("INSERT INTO person (id, name, farbe, ich, erstellt) VALUES ('pa', 'A', 'moos', 1, ?), "
                        "('pb', 'B', 'moos', 0, ?)",
                        jetzt, jetzt);
        });
        std::mt19937 zufall(7);
        b->inEinemZug([&] {
            for (int i = 0; i < 30; ++i) {
                interviews.push_back(b->legeInterviewAn(studieProjekt, std::nullopt, jetzt.addSecs(i)));
                std::vector<Absatzentwurf> absaetze;
                for (int z = 0; z < 400; ++z)
                    absaetze.push_back({z % 2 ? QStringLiteral("B") : QStringLiteral("I"),
                                        QStringLiteral("Dann hat %1 gesagt, dass die Nacht auf Station lang war und "
                                                       "niemand Zeit hatte, Absatz %2.")
                                            .arg(QString::fromUtf8(studieNamen[zufall() % 20]))
                                            .arg(z),
                                        std::int64_t(z) * 5000});
                b->setzeTranskript(interviews.back().id, absaetze);
            }
            for (int o = 0; o < 10; ++o) {
                const auto k = b->legeKategorieAn(studieProjekt, QStringLiteral("K%1").arg(o), std::nullopt, true, jetzt);
                kategorien.push_back(k);
                for (int u = 0; u < 5; ++u)
                    kategorien.push_back(
                        b->legeKategorieAn(studieProjekt, QStringLiteral("K%1.%2").arg(o).arg(u), k.id, false, jetzt));
            }
            std::vector<std::vector<Interviewabsatz>> texte;
            for (const auto& i : interviews) texte.push_back(b->absaetze(i.id));
            for (int n = 0; n < 5000; ++n) {
                const auto& t = texte[zufall() % texte.size()];
                const std::size_t von = zufall() % (t.size() - 5);
                const std::size_t bis = von + zufall() % 4;
                b->kodiere(t[von].id, t[bis].id, kategorien[zufall() % kategorien.size()].id,
                           n % 2 ? QStringLiteral("pa") : QStringLiteral("pb"), jetzt.addSecs(n));
            }
        });
    }
};

Studienbestand& studienbestand() {
    static Studienbestand s;
    return s;
}

void BM_Kodierzahlen(benchmark::State& state) {
    auto& s = studienbestand();
    for (auto _ : state) benchmark::DoNotOptimize(s.b->kodierzahlen(studieProjekt, std::nullopt));
}
BENCHMARK(BM_Kodierzahlen)->Unit(benchmark::kMillisecond);

void BM_StellenAllerKategorien(benchmark::State& state) {
    auto& s = studienbestand();
    for (auto _ : state)
        for (const auto& k : s.kategorien) benchmark::DoNotOptimize(s.b->kodierstellen(k.id));
}
BENCHMARK(BM_StellenAllerKategorien)->Unit(benchmark::kMillisecond);

// The anchor: the same rows (each coding with its interview and the texts of
// its paragraphs) by one bare SELECT per code, nothing numbered or sorted.
void BM_StellenAnker(benchmark::State& state) {
    auto& s = studienbestand();
    for (auto _ : state)
        for (const auto& k : s.kategorien)
            s.b->lies([&](Verbindung& v) {
                auto a = v.anweisung(
                    "SELECT k.id, k.anker, k.person_id, i.kuerzel, t.text FROM kodierung k "
                    "JOIN interview_absatz va ON va.id = k.von_id JOIN interview_absatz ba ON ba.id = k.bis_id "
                    "JOIN interview i ON i.id = va.interview_id JOIN interview_absatz t ON t.interview_id = "
                    "va.interview_id AND t.rang BETWEEN min(va.rang, ba.rang) AND max(va.rang, ba.rang) "
                    "WHERE k.kategorie_id = ?");
                a.mit(k.id);
                std::size_t n = 0;
                while (a.schritt()) n += std::size_t(a.text(4).size());
                benchmark::DoNotOptimize(n);
            });
}
BENCHMARK(BM_StellenAnker)->Unit(benchmark::kMillisecond);

void BM_Ueberschneidungen(benchmark::State& state) {
    auto& s = studienbestand();
    std::size_t n = 0;
    for (auto _ : state) n = s.b->ueberschneidungen(studieProjekt, std::nullopt).size();
    state.counters["ueberschneidungen"] = double(n);
}
BENCHMARK(BM_Ueberschneidungen)->Unit(benchmark::kMillisecond);

void BM_Kodiervergleich(benchmark::State& state) {
    auto& s = studienbestand();
    for (auto _ : state) benchmark::DoNotOptimize(s.b->kodiervergleich(studieProjekt));
}
BENCHMARK(BM_Kodiervergleich)->Unit(benchmark::kMillisecond);

void BM_Codebuch(benchmark::State& state) {
    auto& s = studienbestand();
    for (auto _ : state) benchmark::DoNotOptimize(s.b->codebuch(studieProjekt, std::nullopt));
}
BENCHMARK(BM_Codebuch)->Unit(benchmark::kMillisecond);

void BM_Transkript2000(benchmark::State& state) {
    auto& s = studienbestand();
    const auto i = s.b->legeInterviewAn(studieProjekt, std::nullopt, QDateTime::currentDateTimeUtc());
    std::vector<Absatzentwurf> absaetze;
    for (int z = 0; z < 2000; ++z)
        absaetze.push_back({QStringLiteral("B"), QStringLiteral("Ein Absatz von mittlerer Länge, Nummer %1.").arg(z), z});
    for (auto _ : state) s.b->setzeTranskript(i.id, absaetze);
    s.b->loescheInterview(i.id);
}
BENCHMARK(BM_Transkript2000)->Unit(benchmark::kMillisecond);

void BM_TeilenUndZusammenfuehren(benchmark::State& state) {
    auto& s = studienbestand();
    const QString id = s.interviews[3].id;
    const QString p = s.b->absaetze(id)[200].id;
    for (auto _ : state) {
        const auto a = s.b->absaetze(id);  // not the measured part, but cheap against a write
        (void)a;
        s.b->teile(p, {{QStringLiteral("B"), QStringLiteral("Dann hat"), {}},
                       {QStringLiteral("I"), QStringLiteral("sie gesagt."), {}}});
        state.PauseTiming();
        const auto nachher = s.b->absaetze(id);
        state.ResumeTiming();
        s.b->fuehreZusammen(nachher[201].id);
    }
}
BENCHMARK(BM_TeilenUndZusammenfuehren)->Unit(benchmark::kMillisecond);

void BM_Pseudonymisiere20(benchmark::State& state) {
    auto& s = studienbestand();
    std::vector<std::pair<QString, QString>> hin, zurueck;
    for (const char* n : studieNamen) {
        hin.emplace_back(QString::fromUtf8(n), QString::fromUtf8(n) + QStringLiteral("x"));
        zurueck.emplace_back(QString::fromUtf8(n) + QStringLiteral("x"), QString::fromUtf8(n));
    }
    bool vor = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.b->pseudonymisiere(studieProjekt, vor ? hin : zurueck));
        vor = !vor;
    }
}
BENCHMARK(BM_Pseudonymisiere20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
