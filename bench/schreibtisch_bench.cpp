// The writing desk: what it costs the interface thread, as ratios against
// an anchor measured in the same run.
//
// - Sichern/*: a due save of a 100,000-word sheet. "schnitt_ms" is the
//   interface thread's share (the tick that takes the snapshot and hands it
//   to the library thread, and the longest turn of its answer); the anchor
//   Sichern/synchron writes the same text the old way, Markdown and library
//   write on the interface thread.
// - Lauf/*: the citation run over 300 sheets with 2,000 citations of 500
//   sources in APA and Vancouver. "hintergrund_ms" is the formatting off the
//   interface thread, "laengste_runde_ms" the longest single turn of the
//   interface thread while the run went on; the anchor Belegelauf/* is the
//   library's whole run in one call.
// - Oeffnen: switching to that project until its sheets are loaded and the
//   run is applied; "laengste_runde_ms" as above.
// - Nachzug/*: the catch-up after an edit inside a paragraph of that work,
//   against the anchor of an edit of a heading (which computes the whole
//   outline again).
// - Suche/taste: a key in a 100,000-word sheet while a find term is set (the
//   recount of its changed lines), against the anchor Suche/zahl, the
//   matcher over the whole sheet.
// - Ersetzen/alle: "Alle ersetzen" over the 300 sheets of that work, with
//   the number of writing fields it made ("felder"), against the anchor
//   Ersetzen/treffer, the matcher over all their texts.
// - Zusammenfuegen: joining two of the 300 sheets, with the longest turn of
//   the interface thread ("laengste_runde_ms") from the call to the notice.
#include "Arbeitsplatz/Schreibtisch.hpp"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThread>

#include <memory>

using namespace LesewerftKern;

namespace {

// Times every event the interface thread delivers.
class Messanwendung : public QGuiApplication {
  public:
    using QGuiApplication::QGuiApplication;
    double laengste = 0;
    int tiefe = 0;
    bool notify(QObject* o, QEvent* e) override {
        if (tiefe++ > 0) {
            const bool r = QGuiApplication::notify(o, e);
            --tiefe;
            return r;
        }
        QElapsedTimer t;
        t.start();
        const bool r = QGuiApplication::notify(o, e);
        --tiefe;
        laengste = std::max(laengste, double(t.nsecsElapsed()) / 1e6);
        return r;
    }
};

Messanwendung* anwendung() { return static_cast<Messanwendung*>(QCoreApplication::instance()); }

QString stil(const char* name) {
    QFile f(QStringLiteral("/usr/share/citation-style-language/styles/%1.csl").arg(QString::fromLatin1(name)));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

struct Werk {
    QTemporaryDir ordner;
    std::unique_ptr<Bibliothek> bib;
    Projekt projekt;
    QString csl;
    std::uint64_t uhr = 1000000;
    std::unique_ptr<Schreibtisch> tisch;

    explicit Werk(const char* stilname) {
        bib = std::make_unique<Bibliothek>(ordner.filePath(QStringLiteral("b.sqlite")), false);
        Projektentwurf e;
        e.titel = QStringLiteral("Messung");
        e.typ = QStringLiteral("Hausarbeit");
        e.zitierstil = QStringLiteral("apa");
        e.kiRegel = QStringLiteral("erlaubt");
        projekt = bib->legeProjektAn(e);
        csl = stil(stilname);
    }
    void tischAuf() {
        Schreibtisch::Rueckrufe r;
        r.stilCsl = [this] { return csl; };
        tisch = std::make_unique<Schreibtisch>(*bib, r);
        tisch->setzeUhr([this] { return uhr; });
    }
    void warte() {
        QElapsedTimer t;
        t.start();
        int ruhig = 0;
        while (t.elapsed() < 120000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (tisch->beschaeftigt() || tisch->laeuft() || tisch->laufGeplant())
                ruhig = 0;
            else if (++ruhig > 3)
                return;
            QThread::usleep(200);
        }
    }
    // 300 sheets in three sections, 2,000 citations of 500 sources.
    void fuelle() {
        const QString arbeit = bib->arbeit(projekt.id).id;
        const QString zwei = bib->legeBereichAn(projekt.id, QStringLiteral("Zwei"), QDateTime::currentDateTime()).id;
        bib->schreibe([&](Verbindung& v) {
            for (int i = 0; i < 500; ++i) {
                const QString id = QStringLiteral("q%1").arg(i);
                const QString json =
                    QStringLiteral(R"({"id":"%1","type":"article-journal","title":"Studie %1 zur Pflege",)"
                                   R"("container-title":"Pflegezeitschrift","volume":"%2","page":"1-10",)"
                                   R"("author":[{"family":"Autorin%1","given":"Anna"}],"issued":{"date-parts":[[%3]]}})")
                        .arg(id)
                        .arg(i % 40)
                        .arg(1990 + i % 30);
                v.fuehreAus("INSERT INTO quelle (id, csl_json, zurueckgezogen, hinzugefuegt) "
                            "VALUES (?, ?, 0, '2031-01-01 00:00:00.000')",
                            id, json);
                v.fuehreAus("INSERT INTO zuordnung (projekt_id, quelle_id, sichtung) VALUES (?, ?, 'eingeschlossen')",
                            projekt.id, id);
            }
        });
        int beleg = 0;
        for (int s = 0; s < 300; ++s) {
            QString md = QStringLiteral("# Kapitel %1\n\n").arg(s);
            for (int p = 0; p < 4; ++p) {
                md += QStringLiteral("Ein Absatz ueber Pflege und Forschung mit einigen Woertern mehr.");
                const int hier = s < 200 ? 2 : 1;
                for (int k = 0; k < hier && beleg < 2000; ++k, ++beleg)
                    md += QStringLiteral(" [@q%1]").arg((beleg * 7) % 500);
                md += QStringLiteral("\n\n");
            }
            if (s % 20 == 0) md += QStringLiteral("![Abbildung %1](bild%1.png){#abb:a%1}\n\n").arg(s);
            bib->legeBlattAn(projekt.id, std::nullopt, s < 200 ? arbeit : zwei, Lage::haupt, false, md,
                             QDateTime::currentDateTime());
        }
    }
};

void sichernDesk(benchmark::State& state) {
    Werk w("apa");
    QStringList worte;
    for (int i = 0; i < 100000; ++i) worte << QStringLiteral("wort");
    const QString text = worte.join(QLatin1Char(' '));
    const Textblatt b = w.bib->legeBlattAn(w.projekt.id, std::nullopt, std::nullopt, Lage::haupt, false, text,
                                           QDateTime::currentDateTime());
    w.tischAuf();
    w.tisch->wechsle(w.projekt, std::nullopt);
    w.warte();
    std::vector<double> schnitt;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString neu = text + QStringLiteral(" x%1").arg(++n);
        const Rechenkern::Blattbaum baum = Rechenkern::liesBlatt(neu.toStdString());
        w.uhr += 5000;
        w.tisch->geaendert(b.id, neu, baum, {});
        w.tisch->ziehNach();
        w.uhr += 1100;
        anwendung()->laengste = 0;
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        w.tisch->takt();
        const double takt = double(t.nsecsElapsed()) / 1e6;
        state.PauseTiming();
        w.warte();
        schnitt.push_back(std::max(takt, anwendung()->laengste));
        state.ResumeTiming();
    }
    std::sort(schnitt.begin(), schnitt.end());
    state.counters["schnitt_ms"] = schnitt[schnitt.size() / 2];
}

void sichernSynchron(benchmark::State& state) {
    Werk w("apa");
    QStringList worte;
    for (int i = 0; i < 100000; ++i) worte << QStringLiteral("wort");
    const QString text = worte.join(QLatin1Char(' '));
    const Textblatt b = w.bib->legeBlattAn(w.projekt.id, std::nullopt, std::nullopt, Lage::haupt, false, text,
                                           QDateTime::currentDateTime());
    int n = 0;
    for (auto _ : state) {
        const QString neu = text + QStringLiteral(" x%1").arg(++n);
        const std::string md = Rechenkern::schreibeBelege(neu.toStdString(), {}, "de");
        w.bib->sichere(BlattId(b.id), QString::fromStdString(md), QDateTime::currentDateTime());
    }
}

void lauf(benchmark::State& state, const char* stilname) {
    Werk w(stilname);
    if (w.csl.isEmpty()) {
        state.SkipWithError("Zitierstil fehlt");
        return;
    }
    w.fuelle();
    w.tischAuf();
    w.tisch->wechsle(w.projekt, std::nullopt);
    w.warte();
    double laengste = 0;
    for (auto _ : state) {
        anwendung()->laengste = 0;
        w.tisch->setzeBelegeNeu();
        w.warte();
        laengste = std::max(laengste, anwendung()->laengste);
    }
    state.counters["hintergrund_ms"] = w.tisch->dokumentlaufMs().value_or(-1);
    state.counters["laengste_runde_ms"] = laengste;
}

void belegelauf(benchmark::State& state, const char* stilname) {
    Werk w(stilname);
    if (w.csl.isEmpty()) {
        state.SkipWithError("Zitierstil fehlt");
        return;
    }
    w.fuelle();
    for (auto _ : state) {
        const Laufstand s = w.bib->belegelauf(w.projekt.id, w.csl, Laufstand{}, {}, {});
        benchmark::DoNotOptimize(s);
    }
}

void oeffnen(benchmark::State& state) {
    Werk w("apa");
    w.fuelle();
    w.tischAuf();
    // once before measuring: the first field of the process loads its fonts
    w.tisch->wechsle(w.projekt, std::nullopt);
    w.warte();
    w.tisch->wechsle(std::nullopt, std::nullopt);
    w.warte();
    double laengste = 0;
    for (auto _ : state) {
        anwendung()->laengste = 0;
        QElapsedTimer t;
        t.start();
        w.tisch->wechsle(w.projekt, std::nullopt);
        const double wechsel = double(t.nsecsElapsed()) / 1e6;
        w.warte();
        laengste = std::max({laengste, wechsel, anwendung()->laengste});
        state.PauseTiming();
        w.tisch->wechsle(std::nullopt, std::nullopt);
        w.warte();
        state.ResumeTiming();
    }
    state.counters["laengste_runde_ms"] = laengste;
}

void nachzug(benchmark::State& state, bool ueberschrift) {
    Werk w("apa");
    w.fuelle();
    w.tischAuf();
    w.tisch->wechsle(w.projekt, std::nullopt);
    w.warte();
    const QString blatt = w.tisch->blaetter().value(150);
    const QString alt = w.tisch->koepfe().value(blatt).aus;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++n;
        const QString neu = ueberschrift ? QStringLiteral("# Neu %1\n\n").arg(n) + alt.section(QLatin1Char('\n'), 1)
                                         : alt + QStringLiteral(" mehr%1").arg(n);
        const Rechenkern::Blattbaum baum = Rechenkern::liesBlatt(neu.toStdString());
        w.uhr += 200;
        state.ResumeTiming();
        w.tisch->geaendert(blatt, neu, baum, {});
    }
}

// ---- Find, replace, merge

QString suchtext() {
    QString text;
    for (int i = 0; i < 100000; ++i) {
        text += (i % 97 == 0) ? QStringLiteral("Pflege") : QStringLiteral("wort");
        text += (i % 50 == 49) ? QStringLiteral("\n\n") : QStringLiteral(" ");
    }
    return text;
}

void sucheTaste(benchmark::State& state) {
    Werk w("apa");
    const QString text = suchtext();
    const Textblatt b = w.bib->legeBlattAn(w.projekt.id, std::nullopt, std::nullopt, Lage::haupt, false, text,
                                           QDateTime::currentDateTime());
    w.tischAuf();
    w.tisch->wechsle(w.projekt, std::nullopt);
    w.warte();
    w.tisch->suche(QStringLiteral("pflege"));
    w.warte();
    const Rechenkern::Blattbaum baum = Rechenkern::liesBlatt(text.toStdString());
    QString jetzt = text;
    // the catch-up of the edit is due later: only the key's own work counts
    w.tisch->geaendert(b.id, jetzt, baum, {});
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        jetzt.insert(300000 + (n++ % 1000), QLatin1Char('x'));
        state.ResumeTiming();
        w.tisch->geaendert(b.id, jetzt, baum, {});
    }
    state.counters["treffer"] = w.tisch->treffer().value(b.id);
}

void sucheZahl(benchmark::State& state) {
    const QString text = suchtext();
    for (auto _ : state) benchmark::DoNotOptimize(Textsuche::zahl(text, QStringLiteral("pflege"), false, false));
}

void ersetzenAlle(benchmark::State& state) {
    Werk w("apa");
    w.fuelle();
    w.tischAuf();
    w.tisch->wechsle(w.projekt, std::nullopt);
    w.warte();
    int felder = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.tisch->suche(QStringLiteral("Forschung"));
        w.warte();
        state.ResumeTiming();
        w.tisch->ersetzeAlle(QStringLiteral("Wissenschaft"), true);
        state.PauseTiming();
        felder = std::max(felder, w.tisch->gemachteFelder());
        // back to the first text for the next round
        w.tisch->suche(QStringLiteral("Wissenschaft"));
        w.warte();
        w.tisch->ersetzeAlle(QStringLiteral("Forschung"), true);
        w.tisch->sichereAlles();
        w.warte();
        state.ResumeTiming();
    }
    state.counters["felder"] = felder;
}

void ersetzenTreffer(benchmark::State& state) {
    Werk w("apa");
    w.fuelle();
    std::vector<QString> texte;
    for (const Textblatt& b : w.bib->blaetter(w.projekt.id))
        texte.push_back(QString::fromStdString(Rechenkern::liesBelege(b.markdown.toStdString()).text));
    for (auto _ : state) {
        std::size_t n = 0;
        for (const QString& t : texte) n += Textsuche::treffer(t, QStringLiteral("Forschung"), false, false).size();
        benchmark::DoNotOptimize(n);
    }
}

void zusammenfuegen(benchmark::State& state) {
    Werk w("apa");
    w.fuelle();
    w.tischAuf();
    w.tisch->wechsle(w.projekt, std::nullopt);
    w.warte();
    double laengste = 0;
    for (auto _ : state) {
        const QString erstes = w.tisch->blaetter().value(100);
        anwendung()->laengste = 0;
        QElapsedTimer t;
        t.start();
        w.tisch->fuegeZusammen(erstes);
        const double aufruf = double(t.nsecsElapsed()) / 1e6;
        w.warte();
        laengste = std::max({laengste, aufruf, anwendung()->laengste});
    }
    state.counters["laengste_runde_ms"] = laengste;
}

}  // namespace

BENCHMARK(sichernSynchron)->Name("Sichern/synchron")->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(sichernDesk)->Name("Sichern/schreibtisch")->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(belegelauf, apa, "apa")->Name("Belegelauf/apa")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(lauf, apa, "apa")->Name("Lauf/apa")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(belegelauf, vancouver, "vancouver")
    ->Name("Belegelauf/vancouver")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(lauf, vancouver, "vancouver")->Name("Lauf/vancouver")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(oeffnen)->Name("Oeffnen")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(nachzug, ueberschrift, true)->Name("Nachzug/ueberschrift")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(nachzug, absatz, false)->Name("Nachzug/absatz")->Unit(benchmark::kMillisecond);

BENCHMARK(sucheZahl)->Name("Suche/zahl")->Unit(benchmark::kMillisecond);
BENCHMARK(sucheTaste)->Name("Suche/taste")->Unit(benchmark::kMillisecond);
BENCHMARK(ersetzenTreffer)->Name("Ersetzen/treffer")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ersetzenAlle)->Name("Ersetzen/alle")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(zusammenfuegen)->Name("Zusammenfuegen")->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Messanwendung app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
