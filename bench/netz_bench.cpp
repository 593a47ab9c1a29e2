// 2,000 hits fetched from recorded answers and turned into hit lines: ten
// OpenAlex pages of 200 works through the client, the pacer (no spacing, so
// only the work is measured), the kernel's reader, the gathering of one
// service result and its line after every page.
#include "LesewerftKern/Netz/Netz.hpp"
#include "LesewerftKern/Netz/Trefferzeilen.hpp"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace LesewerftKern;

namespace {

struct Aufbau {
    QTemporaryDir tmp;
    Netz netz;
    Aufbau() {
        QFile z(QDir(tmp.path()).filePath(QStringLiteral("zuordnung.json")));
        z.open(QIODevice::WriteOnly);
        z.write(QByteArrayLiteral("{\"https://api.openalex.org/works*\": \"" DIENSTE "/openalex/page_200_works_cursor.json\"}"));
        z.close();
        netz.abrufer = Abrufer{Sitzung::aufgezeichnet(std::make_shared<Probeantworten>(tmp.path(), std::nullopt)), false, nullptr};
        netz.openalexTakt = std::make_shared<Takt>(Takt::Dauer::zero());
    }
};

Rechenkern::Suchstrategie strategie() {
    Rechenkern::Suchstrategie s;
    s.aufbau = "frei";
    Rechenkern::Suchblock b;
    b.begriffe.push_back(Rechenkern::Suchbegriff{"biodiversity", Rechenkern::Begriffsart::wort, true, std::nullopt, ""});
    s.bloecke.push_back(b);
    return s;
}

void BM_2000TrefferZuTrefferzeilen(benchmark::State& state) {
    Aufbau aufbau;
    const Openalexlauf lauf{aufbau.netz, QDateTime::currentDateTimeUtc()};
    const auto fassung = Rechenkern::openalexFassung(strategie());
    for (auto _ : state) {
        Dienstergebnis e;
        e.dienst = Suchdienst::openalex();
        e.zahl = 2000;
        QStringList zeilen;
        for (std::uint64_t seite = 1; seite <= 10; ++seite) {
            const auto anfrage = Rechenkern::openalexSucheAnfrage(fassung, seite, std::nullopt);
            const Rechenkern::OpenalexSeite s = lauf.hole(anfrage, 0);
            for (const auto& eintrag : s.eintraege) e.eintraege.append(QString::fromStdString(eintrag));
            e.ohneTitel += static_cast<std::int64_t>(s.werke.size() - s.eintraege.size());
            e.geholt += static_cast<std::int64_t>(s.werke.size());
            zeilen.append(trefferzeile(e, std::nullopt, {}));
        }
        if (e.geholt != 2000) state.SkipWithError("not 2000 hits");
        benchmark::DoNotOptimize(zeilen);
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_2000TrefferZuTrefferzeilen)->Unit(benchmark::kMillisecond);

}  // namespace
