// The manuscript import: the outline of a long work (3,000 paragraphs), and
// plan plus import of 60 sheets with 200 Word comments, and its undo, beside
// the same 60 sheets made one by one with `legeBlattAn` (the anchor).
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "LesewerftKern/Blaetter/Bereiche.hpp"
#include "LesewerftKern/Einfuhr/Einfuhrplan.hpp"
#include "LesewerftKern/Einfuhr/Gliedern.hpp"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace LesewerftKern;

namespace {

constexpr int kAbsaetze = 3000;
constexpr int kBlaetter = 60;
constexpr int kKommentare = 200;

Arbeitsdokument langeArbeit() {
    Arbeitsdokument d;
    d.name = QStringLiteral("arbeit.txt");
    for (int i = 0; i < kAbsaetze; ++i) {
        if (i % 50 == 0) d.absaetze.push_back(Rohabsatz::einfach(QStringLiteral("%1 Kapitel über Pflege").arg(i / 50 + 1)));
        else if (i % 10 == 0) d.absaetze.push_back(Rohabsatz::einfach(QStringLiteral("%1.%2 Abschnitt").arg(i / 50 + 1).arg(i % 50 / 10)));
        else
            d.absaetze.push_back(Rohabsatz::einfach(
                QStringLiteral("Satz %1: Die Pflege braucht Zeit, und Muster (2019) zeigt das an vielen Stellen.").arg(i)));
    }
    return d;
}

Aufteilung sechzigTeile() {
    Aufteilung a;
    for (int i = 0; i < kBlaetter; ++i) {
        Arbeitsteil t;
        t.id = i + 1;
        t.titel = QStringLiteral("Kapitel %1").arg(i + 1);
        for (int k = 0; k < 20; ++k) {
            Rohabsatz r = Rohabsatz::einfach(QStringLiteral("Absatz %1 von Kapitel %2 über die Pflege im Wandel.").arg(k).arg(i));
            if (k < 4 && i * 4 + k < kKommentare) {
                Wordkommentar w;
                w.autor = QStringLiteral("Betreuerin %1").arg(k % 3);
                w.text = QStringLiteral("Bitte belegen");
                w.zitat = QStringLiteral("Pflege");
                w.kontext = QStringLiteral("Absatz %1 von Kapitel %2 über die ").arg(k).arg(i);
                r.kommentare.push_back(w);
            }
            t.absaetze.push_back(std::move(r));
        }
        a.teile.push_back(std::move(t));
    }
    return a;
}

struct Ort {
    QTemporaryDir ordner;
    std::unique_ptr<Bibliothek> b;
    Ort() {
        b = std::make_unique<Bibliothek>(ordner.filePath(QStringLiteral("b.sqlite")), false);
        b->schreibe([](Verbindung& v) {
            v.fuehreAus("INSERT INTO projekt (id, titel, typ, frage, zitierstil, ki_regel, erstellt) "
                        "VALUES ('P', 'T', 'Hausarbeit', '', 'apa', 'erlaubt', '2031-03-07 10:00:00.000')");
        });
    }
};

const QDateTime& jetzt() {
    static const QDateTime t = QDateTime::fromString(QStringLiteral("2031-03-09T10:00:00.000Z"), Qt::ISODateWithMs);
    return t;
}

void BM_Gliedere(benchmark::State& state) {
    const Arbeitsdokument d = langeArbeit();
    for (auto _ : state) benchmark::DoNotOptimize(gliedere(d));
}

void BM_PlanUndEinfuhr(benchmark::State& state) {
    const Aufteilung a = sechzigTeile();
    for (auto _ : state) {
        state.PauseTiming();
        Ort o;
        state.ResumeTiming();
        const auto plan = einfuhrplan(a, {});
        benchmark::DoNotOptimize(o.b->fuehreEinfuhrAus(QStringLiteral("P"), QStringLiteral("a.docx"), plan, false, jetzt()));
        state.PauseTiming();
        o.b.reset();
        state.ResumeTiming();
    }
}

void BM_Widerrufe(benchmark::State& state) {
    const Aufteilung a = sechzigTeile();
    const auto plan = einfuhrplan(a, {});
    for (auto _ : state) {
        state.PauseTiming();
        Ort o;
        const Einfuhrwechsel e = o.b->fuehreEinfuhrAus(QStringLiteral("P"), QStringLiteral("a.docx"), plan, false, jetzt());
        state.ResumeTiming();
        benchmark::DoNotOptimize(o.b->widerrufe(e, {}, jetzt()));
        state.PauseTiming();
        o.b.reset();
        state.ResumeTiming();
    }
}

// The anchor: the same sheets, each created on its own.
void BM_LegeBlattAn(benchmark::State& state) {
    const auto plan = einfuhrplan(sechzigTeile(), {});
    for (auto _ : state) {
        state.PauseTiming();
        Ort o;
        state.ResumeTiming();
        for (const Einfuhrblatt& e : plan)
            benchmark::DoNotOptimize(o.b->legeBlattAn(QStringLiteral("P"), std::nullopt, arbeitsbereich(QStringLiteral("P")),
                                                      Lage::haupt, false, e.markdown, jetzt()));
        state.PauseTiming();
        o.b.reset();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_Gliedere)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanUndEinfuhr)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Widerrufe)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LegeBlattAn)->Unit(benchmark::kMillisecond);
