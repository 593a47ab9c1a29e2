// The desk records at their sizes in use: a canvas of 2,000 cards stored,
// read back and turned into an outline; the style marks of a sheet of
// 100,000 German words on the rule-based word-class layer.
#include "LesewerftKern/Ansicht/Zeigen.hpp"
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace LesewerftKern;
using namespace LesewerftKern::Leinwaende;

namespace {

// 40 frames of 49 cards each (thoughts, sources, highlights), with an arrow
// from every source or highlight to the thought before it.
Leinwandinhalt leinwand(const QString& id) {
    Leinwandinhalt i;
    int n = 0;
    for (int r = 0; r < 40; ++r) {
        const double rx = (r % 8) * 1200.0, ry = (r / 8) * 1200.0;
        i.karten.push_back({QStringLiteral("r%1").arg(r), id, Kartenart::rahmen, std::nullopt,
                            QStringLiteral("Abschnitt %1").arg(r), rx, ry, 1100, 1100});
        ++n;
        for (int c = 0; c < 49; ++c, ++n) {
            const Kartenart art = c % 3 == 0 ? Kartenart::gedanke : (c % 3 == 1 ? Kartenart::quelle : Kartenart::markierung);
            Karte k{QStringLiteral("k%1").arg(n), id, art, std::nullopt, QString(), rx + 20 + (c % 7) * 150,
                    ry + 20 + (c / 7) * 150, 120, 80};
            if (art == Kartenart::gedanke) k.text = QStringLiteral("Gedanke %1 über Pflegequalität.").arg(n);
            else k.bezug = QStringLiteral("b%1").arg(n);
            i.karten.push_back(k);
            if (art != Kartenart::gedanke)
                i.verbindungen.push_back({QStringLiteral("v%1").arg(n), id, k.id, QStringLiteral("k%1").arg(n - (c % 3)),
                                          n % 5 == 0 ? Verbindungsart::widerspricht : Verbindungsart::stuetzt});
        }
    }
    return i;
}

const Markierungssuche markierungen = [](const QString& id) -> std::optional<Markierungsangabe> {
    return Markierungsangabe{QStringLiteral("q") + id, QStringLiteral("12"), QStringLiteral("Pflege braucht Zeit")};
};

void BM_LeinwandRundreise(benchmark::State& state) {
    QTemporaryDir ordner;
    Bibliothek b(ordner.filePath(QStringLiteral("b.sqlite")), false);
    b.schreibe([](LesewerftKern::Verbindung& v) {
        v.fuehreAus("INSERT INTO projekt (id, titel, typ, frage, zitierstil, ki_regel, erstellt) "
                    "VALUES ('p', 'T', 'Hausarbeit', '', 'apa', 'erlaubt', '2031-03-07 10:00:00.000')");
    });
    std::size_t laenge = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString id = b.legeLeinwandAn(QStringLiteral("p"), QStringLiteral("Gliederung")).id;
        const Leinwandinhalt inhalt = leinwand(id);
        state.ResumeTiming();
        b.gleiche({}, inhalt);
        const Leinwandinhalt gelesen = b.inhalt(id);
        const QString text = gelesen.gliederung(QStringLiteral("Gliederung"), QStringLiteral("de"), markierungen);
        if (gelesen != inhalt) state.SkipWithError("Inhalt kam anders zurück");
        laenge = std::size_t(text.size());
        benchmark::DoNotOptimize(text);
    }
    state.counters["karten"] = 2000;
    state.counters["gliederung_zeichen"] = double(laenge);
}
BENCHMARK(BM_LeinwandRundreise)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LeinwandVerschiebenEinerKarte(benchmark::State& state) {
    QTemporaryDir ordner;
    Bibliothek b(ordner.filePath(QStringLiteral("b.sqlite")), false);
    b.schreibe([](LesewerftKern::Verbindung& v) {
        v.fuehreAus("INSERT INTO projekt (id, titel, typ, frage, zitierstil, ki_regel, erstellt) "
                    "VALUES ('p', 'T', 'Hausarbeit', '', 'apa', 'erlaubt', '2031-03-07 10:00:00.000')");
    });
    const QString id = b.legeLeinwandAn(QStringLiteral("p"), QStringLiteral("L")).id;
    Leinwandinhalt alt = leinwand(id);
    b.gleiche({}, alt);
    for (auto _ : state) {
        Leinwandinhalt neu = alt;
        neu.karten[777].x += 1;
        b.gleiche(alt, neu);
        alt = std::move(neu);
    }
}
BENCHMARK(BM_LeinwandVerschiebenEinerKarte)->Unit(benchmark::kMillisecond);

// A German text of 100,000 words from sentences of nursing prose, in a
// fixed pseudo-random order.
QString deutscherText(int woerter) {
    static const char* saetze[] = {
        "Die Pflegeplanung der Station berücksichtigt die Bedürfnisse der Patientinnen und Patienten.",
        "Pflegefachpersonen dokumentieren täglich, wie sich der Zustand verändert hat.",
        "Wenn die Situation schwierig wird, sprechen wir offen mit den Angehörigen über mögliche Lösungen.",
        "Eine sorgfältige Einschätzung der Schmerzen ist die Voraussetzung für eine wirksame Behandlung.",
        "Die Ergebnisse zeigen deutlich, dass regelmäßige Schulungen die Sicherheit erhöhen.",
        "Außerdem wurde die Zufriedenheit der Mitarbeitenden nach sechs Monaten erneut gemessen.",
        "Trotz knapper Zeit nehmen sich viele Pflegende bewusst einen Moment für das Gespräch.",
        "Sie beobachteten, dass die Mobilisierung am ersten Tag häufig vergessen wurde.",
    };
    QRandomGenerator zufall(19);
    QString text;
    int gezaehlt = 0;
    while (gezaehlt < woerter) {
        const QString satz = QString::fromUtf8(saetze[zufall.bounded(8)]);
        text += satz;
        text += zufall.bounded(5) == 0 ? QStringLiteral("\n\n") : QStringLiteral(" ");
        gezaehlt += int(satz.count(QLatin1Char(' ')) + 1);
    }
    return text;
}

void BM_StilmarkenDeutsch(benchmark::State& state) {
    const QString text = deutscherText(int(state.range(0)));
    Wortarten& schicht = Wortarten::geteilt();
    std::size_t substantive = 0;
    for (auto _ : state) {
        const auto marken = zeigbar(text, schicht);
        substantive = marken.at(Zeigen::substantive).size();
        benchmark::DoNotOptimize(marken);
    }
    state.counters["woerter"] = double(state.range(0));
    state.counters["substantive"] = double(substantive);
    state.counters["woerter_je_s"] = benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_StilmarkenDeutsch)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
