// 2,000 hits fetched from recorded answers and turned into hit lines.
//
// BM_2000TrefferZuTrefferzeilen: ten OpenAlex pages of 200 works through the
// client, the pacer (no spacing, so only the work is measured), the kernel's
// reader, the gathering of one service result and its line after every page.
//
// BM_HoleTreffer2000: the whole hit fetch (`holeTreffer`) of a search whose
// OpenAlex count is 2,000: the leg's ten page requests through the recorded
// answers, the pacer, the budget-free run context, the reader, the counting of
// distinct works, the gathering and every report, each report turned into the
// hit lines of the screen. The ten pages are the recorded page of 200 works
// with the work identifiers made distinct per page, written to a temporary
// folder when the benchmark starts. The pacer runs on a clock whose pauses
// return at once, so the time excludes the pacer's pauses; the counter
// "pausen_s" says how long those pauses would have taken.
#include "LesewerftKern/Netz/Netz.hpp"
#include "LesewerftKern/Netz/Treffer.hpp"
#include "LesewerftKern/Netz/Trefferzeilen.hpp"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <fstream>
#include <sstream>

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

// A clock whose pauses return at once and only add up what they would have
// taken.
class Sofortuhr final : public Uhr {
  public:
    Dauer jetzt() override { return std::chrono::duration_cast<Dauer>(std::chrono::steady_clock::now().time_since_epoch()); }
    void warte(Dauer d) override { gespart_ += d.count(); }
    double gespartSekunden() const { return std::chrono::duration<double>(Dauer(gespart_.load())).count(); }

  private:
    std::atomic<Dauer::rep> gespart_{0};
};

struct Zweitausend {
    QTemporaryDir tmp;
    Netz netz;
    std::shared_ptr<Sofortuhr> uhr = std::make_shared<Sofortuhr>();
    bool bereit = false;

    Zweitausend() {
        std::ifstream ein(DIENSTE "/openalex/page_200_works_cursor.json", std::ios::binary);
        std::stringstream puffer;
        puffer << ein.rdbuf();
        const nlohmann::json seite = nlohmann::json::parse(puffer.str(), nullptr, false);
        if (seite.is_discarded() || !seite.contains("results")) return;
        const auto fassung = Rechenkern::openalexFassung(strategie());
        nlohmann::json zuordnung = nlohmann::json::object();
        const std::string vorsatz = "https://openalex.org/W";
        for (std::uint64_t k = 1; k <= 10; ++k) {
            nlohmann::json s = seite;
            s["meta"]["count"] = 2000;
            for (auto& werk : s["results"]) {
                const std::string id = werk.value("id", std::string());
                if (id.rfind(vorsatz, 0) == 0) werk["id"] = vorsatz + std::to_string(k) + "0" + id.substr(vorsatz.size());
            }
            const std::string name = "seite" + std::to_string(k) + ".json";
            std::ofstream aus(QDir(tmp.path()).filePath(QString::fromStdString(name)).toStdString(), std::ios::binary);
            aus << s.dump();
            zuordnung[Rechenkern::openalexSucheAnfrage(fassung, k, std::nullopt).adresse] = name;
        }
        std::ofstream z(QDir(tmp.path()).filePath(QStringLiteral("zuordnung.json")).toStdString(), std::ios::binary);
        z << zuordnung.dump();
        z.close();
        netz.abrufer = Abrufer{Sitzung::aufgezeichnet(std::make_shared<Probeantworten>(tmp.path(), std::nullopt)), false, nullptr};
        netz.openalexTakt = std::make_shared<Takt>(std::chrono::milliseconds(350), uhr);
        bereit = true;
    }
};

void BM_HoleTreffer2000(benchmark::State& state) {
    Zweitausend aufbau;
    if (!aufbau.bereit) {
        state.SkipWithError("recorded OpenAlex page missing");
        return;
    }
    std::size_t zeilen = 0;
    for (auto _ : state) {
        std::mutex schloss;
        QStringList gezeigt;
        const Trefferliste l = holeTreffer(
            "s", "Biodiversität", strategie(), {Suchdienst::openalex()}, aufbau.netz, [&](const Trefferliste& stand) {
                std::lock_guard<std::mutex> g(schloss);
                for (const Dienstergebnis& e : stand.dienste) gezeigt.append(trefferzeile(e, std::nullopt, {}));
            });
        if (l.dienste.size() != 1 || l.dienste[0].geholt != 2000 || l.dienste[0].eintraege.size() != 2000 ||
            !l.dienste[0].vollstaendig()) {
            state.SkipWithError("not 2000 hits fetched");
            return;
        }
        zeilen = static_cast<std::size_t>(gezeigt.size());
        benchmark::DoNotOptimize(gezeigt);
    }
    state.counters["zeilen"] = static_cast<double>(zeilen);
    state.counters["pausen_s"] = aufbau.uhr->gespartSekunden() / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * 2000);
}
// The legs run on threads of their own: wall time is the measure.
BENCHMARK(BM_HoleTreffer2000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
