// Reading the chosen appraisals of 5,000 sources, each of 13 answers on one
// of 3 forms, with `gewaehlteBewertungen` (every form copy read once, tally
// and short lines computed per appraisal), beside a plain SELECT of the same
// rows as the anchor. The goal is well under 200 ms for the whole read.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace LesewerftKern;

namespace {

constexpr int kQuellen = 5000;
constexpr int kFragen = 13;

std::string bewertungsbogen(int n) {
    std::string fragen;
    for (int i = 1; i <= kFragen; ++i) fragen += (i > 1 ? ", " : "") + std::string("{\"nummer\": \"") + std::to_string(i) + "\"}";
    return "{\"format\": 1, \"kennung\": \"bogen-" + std::to_string(n) + "\", \"name\": \"Bogen " + std::to_string(n) +
           "\", \"fassung\": 1, \"herausgeber\": \"H\", \"design\": \"intervention\", \"antworten\": ["
           "{\"kennung\": \"ja\", \"titel\": \"Ja\"}, {\"kennung\": \"nein\", \"titel\": \"Nein\"}, "
           "{\"kennung\": \"unklar\", \"titel\": \"Unklar\"}], \"gesamturteil\": {\"titel\": \"Vertrauen\", "
           "\"antworten\": [{\"kennung\": \"hoch\", \"titel\": \"hoch\"}, {\"kennung\": \"gering\", \"titel\": \"gering\"}]}, "
           "\"abschnitte\": [{\"fragen\": [" + fragen + "]}]}\n";
}

struct Vorrat {
    QTemporaryDir ordner;
    std::unique_ptr<Bibliothek> b;
    QStringList ids;

    Vorrat() {
        b = std::make_unique<Bibliothek>(ordner.filePath(QStringLiteral("bibliothek.sqlite")), false);
        std::vector<Rechenkern::Bogen> boegen;
        for (int n = 0; n < 3; ++n) boegen.push_back(Rechenkern::liesBogen(bewertungsbogen(n)));
        const char* urteile[] = {"ja", "nein", "unklar"};
        b->inEinemZug([&] {
            b->schreibe([&](Verbindung& v) {
                for (int i = 0; i < kQuellen; ++i) {
                    const QString id = QStringLiteral("Q%1").arg(i);
                    ids << id;
                    v.fuehreAus("INSERT INTO quelle (id, csl_json, zurueckgezogen, hinzugefuegt) "
                                "VALUES (?, '{}', 0, '2031-03-07 10:00:00.000')",
                                id);
                }
            });
            for (int i = 0; i < kQuellen; ++i) {
                const Bewertung x = b->waehle(boegen[i % 3], ids[i]);
                for (int f = 1; f <= kFragen; ++f)
                    b->beantworte(Rechenkern::Antwort{std::to_string(f), urteile[(i + f) % 3], "Begründung"}, x.id);
                b->urteile(QStringLiteral("hoch"), QStringLiteral("passt"), x.id);
            }
        });
    }
};

Vorrat& vorrat() {
    static Vorrat v;
    return v;
}

void BM_GewaehlteBewertungen5000(benchmark::State& state) {
    Vorrat& v = vorrat();
    for (auto _ : state) {
        const auto karte = v.b->gewaehlteBewertungen(v.ids);
        if (karte.size() != kQuellen) state.SkipWithError("nicht alle Bewertungen gelesen");
        benchmark::DoNotOptimize(karte);
    }
}
BENCHMARK(BM_GewaehlteBewertungen5000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The share of the kernel: the tally and the short lines of the same 5,000
// appraisals, computed again from their content.
void BM_AuszaehlungDerselben5000(benchmark::State& state) {
    Vorrat& v = vorrat();
    std::vector<Bewertung> alle;
    for (auto& b : v.b->gewaehlteBewertungen(v.ids)) alle.push_back(b);
    const Rechenkern::Bogen leicht = Bewertung::zumRechnen(alle.front().bogen);
    for (auto _ : state)
        for (Bewertung& b : alle) b.setzeInhalt(b.inhalt, leicht);
}
BENCHMARK(BM_AuszaehlungDerselben5000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The anchor: the same rows and their answers by plain SELECTs, nothing built.
void BM_SelectDerselbenZeilen(benchmark::State& state) {
    Vorrat& v = vorrat();
    for (auto _ : state) {
        const std::int64_t zeilen = v.b->lies([&](Verbindung& verbindung) {
            std::int64_t n = 0;
            auto a = verbindung.anweisung("SELECT * FROM bewertung_antwort WHERE bewertung_id IN (SELECT id FROM bewertung "
                                          "WHERE gewaehlt = 1 AND geloescht IS NULL) ORDER BY rowid");
            while (a.schritt()) n += a.text(1).size();
            auto c = verbindung.anweisung("SELECT * FROM bewertung WHERE gewaehlt = 1 AND geloescht IS NULL");
            while (c.schritt()) n += c.text(4).size();
            return n;
        });
        benchmark::DoNotOptimize(zeilen);
    }
}
BENCHMARK(BM_SelectDerselbenZeilen)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
