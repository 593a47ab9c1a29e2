// The dictation controller over the real kernel object, with a stand-in
// speech engine of our own installed inside the kernel: it reads prepared
// transcripts with times ("von_10ms <tab> bis_10ms <tab> no-speech <tab>
// text" per line) from the path it is given as its model.
#include "LesewerftKern/Diktat/Diktierer.hpp"

#include "diktat/erkenner.hpp"
#include "diktat/spracherkenner.hpp"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <thread>

using namespace LesewerftKern;
namespace dk = rechenkern::diktat;

namespace {

// What the stand-in engines of one test saw and did.
struct Abschriftlage {
    std::mutex m;
    std::condition_variable cv;
    int geladen = 0;
    int freigegeben = 0;
    int laufend = 0;
    bool tor_zu = false;
    bool frei_waehrend_lauf = false;
    std::vector<std::size_t> probenzahlen;
    bool ladetor_zu = false;
};

class Abschriftleser final : public dk::Spracherkenner {
  public:
    Abschriftleser(std::vector<dk::Sprachsegment> segmente, std::shared_ptr<Abschriftlage> lage)
        : segmente_(std::move(segmente)), lage_(std::move(lage)) {}
    ~Abschriftleser() override {
        std::lock_guard<std::mutex> l(lage_->m);
        if (lage_->laufend > 0) lage_->frei_waehrend_lauf = true;
        ++lage_->freigegeben;
    }
    std::optional<std::vector<dk::Sprachsegment>> transkribiere(std::span<const float> proben, const std::string&,
                                                                const std::optional<std::string>&) override {
        std::unique_lock<std::mutex> l(lage_->m);
        ++lage_->laufend;
        lage_->cv.notify_all();
        lage_->cv.wait(l, [&] { return !lage_->tor_zu; });
        --lage_->laufend;
        lage_->probenzahlen.push_back(proben.size());
        return segmente_;
    }

  private:
    std::vector<dk::Sprachsegment> segmente_;
    std::shared_ptr<Abschriftlage> lage_;
};

// Reads the transcript at `pfad`; a missing file or a broken line is a load
// failure with its reason.
std::unique_ptr<dk::Spracherkenner> leseAbschrift(const std::string& pfad, std::shared_ptr<Abschriftlage> lage) {
    {
        std::unique_lock<std::mutex> l(lage->m);
        lage->cv.wait(l, [&] { return !lage->ladetor_zu; });
    }
    QFile f(QString::fromStdString(pfad));
    if (!f.open(QIODevice::ReadOnly)) throw dk::Ladefehler("keine Abschrift unter " + pfad);
    std::vector<dk::Sprachsegment> segmente;
    int nummer = 0;
    for (const QByteArray& zeile : f.readAll().split('\n')) {
        ++nummer;
        if (zeile.isEmpty()) continue;
        const QList<QByteArray> teile = zeile.split('\t');
        bool a = false, b = false, c = false;
        if (teile.size() == 4) {
            dk::Sprachsegment s{teile[0].toLongLong(&a), teile[1].toLongLong(&b), teile[3].toStdString(), teile[2].toFloat(&c)};
            if (a && b && c) {
                segmente.push_back(std::move(s));
                continue;
            }
        }
        throw dk::Ladefehler("Zeile " + std::to_string(nummer) + " der Abschrift ist unlesbar");
    }
    {
        std::lock_guard<std::mutex> l(lage->m);
        ++lage->geladen;
    }
    return std::make_unique<Abschriftleser>(std::move(segmente), lage);
}

template <class F>
bool warteBis(F bedingung) {
    QElapsedTimer uhr;
    uhr.start();
    while (!bedingung()) {
        if (uhr.elapsed() > 20000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

class DiktiererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        lage = std::make_shared<Abschriftlage>();
        auto l = lage;
        vorher = dk::setze_spracherkennerfabrik([l](const std::string& pfad) { return leseAbschrift(pfad, l); });
    }
    void TearDown() override { dk::setze_spracherkennerfabrik(vorher); }

    QString abschrift(const QByteArray& inhalt) {
        const QString pfad = ordner.filePath(QStringLiteral("abschrift%1.txt").arg(++dateien));
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return pfad;
    }

    // Asks `d` for the model and waits for the answer.
    std::pair<Diktierer::Diktat, QString> hole(Diktierer& d) {
        bool fertig = false;
        std::pair<Diktierer::Diktat, QString> e;
        d.modell([&](Diktierer::Diktat diktat, std::exception_ptr fehler) {
            e = {diktat, fehler ? Diktierer::satz(fehler) : QString()};
            fertig = true;
        });
        EXPECT_TRUE(warteBis([&] { return fertig; }));
        return e;
    }

    QTemporaryDir ordner;
    int dateien = 0;
    std::shared_ptr<Abschriftlage> lage;
    dk::Spracherkennerfabrik vorher;
};

}  // namespace

TEST_F(DiktiererTest, TheEngineIsLoadedOnceAndShared) {
    const QString pfad = abschrift("0\t150\t0.1\tGuten Tag.\n");
    Diktierer d([&] { return pfad; }, Diktierer::kernOeffner());
    {
        std::lock_guard<std::mutex> l(lage->m);
        lage->ladetor_zu = true;
    }
    // Two callers while the model loads wait for the same load.
    int antworten = 0;
    Diktierer::Diktat erstes, zweites;
    d.modell([&](Diktierer::Diktat x, std::exception_ptr) { erstes = x, ++antworten; });
    d.modell([&](Diktierer::Diktat x, std::exception_ptr) { zweites = x, ++antworten; });
    {
        std::lock_guard<std::mutex> l(lage->m);
        lage->ladetor_zu = false;
        lage->cv.notify_all();
    }
    ASSERT_TRUE(warteBis([&] { return antworten == 2; }));
    ASSERT_TRUE(erstes);
    EXPECT_EQ(erstes, zweites);
    EXPECT_EQ(hole(d).first, erstes);
    EXPECT_EQ(lage->geladen, 1);
    EXPECT_EQ(lage->freigegeben, 0);

    // Released at quit: the engine is gone and recognises nothing.
    d.freigeben();
    EXPECT_EQ(lage->freigegeben, 1);
    EXPECT_TRUE(erstes->abschrift(std::vector<float>(100), "de", "", 0).empty() ||
                erstes->abschrift(std::vector<float>(100), "de", "", 0).front().text.empty());
}

TEST_F(DiktiererTest, EachLoadFailureHasItsSentence) {
    const QString kaputt = abschrift("0\t150\t0.1\tGut\nzwei Teile\tnur\n");
    const QString fehlt = ordner.filePath(QStringLiteral("fehlt.txt"));
    struct Fall {
        Diktierer::Oeffner oeffner;
        QString pfad;
        QString satz;
    };
    const std::vector<Fall> faelle = {
        {Diktierer::kernOeffner(), fehlt,
         QStringLiteral("Das Diktat ließ sich nicht starten (Modell: keine Abschrift unter %1).").arg(fehlt)},
        {Diktierer::kernOeffner(), kaputt,
         QStringLiteral("Das Diktat ließ sich nicht starten (Modell: Zeile 2 der Abschrift ist unlesbar).")},
        {[](const QString&) -> Diktierer::Diktat { throw std::runtime_error("kein Speicher"); }, kaputt,
         QStringLiteral("Das Diktat ließ sich nicht starten (kein Speicher).")},
    };
    for (const Fall& f : faelle) {
        Diktierer d([&] { return f.pfad; }, f.oeffner);
        const auto [diktat, satz] = hole(d);
        EXPECT_FALSE(diktat);
        EXPECT_EQ(satz, f.satz);
        // A failed load is tried again by the next caller.
        EXPECT_EQ(hole(d).second, f.satz);
    }
    // An engine factory that loads nothing.
    dk::setze_spracherkennerfabrik([](const std::string&) { return std::unique_ptr<dk::Spracherkenner>(); });
    Diktierer d([&] { return kaputt; }, Diktierer::kernOeffner());
    EXPECT_EQ(hole(d).second, QStringLiteral("Das Diktat ließ sich nicht starten (Modell: das Sprachmodell wurde nicht geladen)."));
    // Without any engine: the sentence of this build alone.
    dk::setze_spracherkennerfabrik({});
    Diktierer ohne([&] { return kaputt; }, Diktierer::kernOeffner());
    EXPECT_EQ(hole(ohne).second, Diktierer::nichtVerfuegbar);
}

TEST_F(DiktiererTest, ShortAudioIsPaddedAndPiecesAreOffset) {
    const QString pfad = abschrift("0\t150\t0.1\tGuten Tag.\n150\t320\t0.7\tRauschen\n-5\t40\t0.2\tJa\n");
    Diktierer d([&] { return pfad; }, Diktierer::kernOeffner());
    const auto diktat = hole(d).first;
    ASSERT_TRUE(diktat);
    const auto stuecke = diktat->abschrift(std::vector<float>(8000, 0.0F), "de", "", 60000);
    ASSERT_EQ(stuecke.size(), 2u);
    EXPECT_EQ(stuecke[0].vonMs, 60000u);
    EXPECT_EQ(stuecke[0].bisMs, 61500u);
    EXPECT_EQ(stuecke[0].text, "Guten Tag.");
    EXPECT_EQ(stuecke[1].vonMs, 60000u);
    EXPECT_EQ(stuecke[1].bisMs, 60400u);
    // Half a second is padded to 1.1 s of silence; longer audio is not.
    diktat->abschrift(std::vector<float>(20000, 0.0F), "de", "", 0);
    std::lock_guard<std::mutex> l(lage->m);
    EXPECT_EQ(lage->probenzahlen, (std::vector<std::size_t>{17600, 20000}));
}

TEST_F(DiktiererTest, ReleasingWaitsForARunningRecognition) {
    const QString pfad = abschrift("0\t150\t0.1\tGuten Tag.\n");
    Diktierer d([&] { return pfad; }, Diktierer::kernOeffner());
    const auto diktat = hole(d).first;
    ASSERT_TRUE(diktat);
    {
        std::lock_guard<std::mutex> l(lage->m);
        lage->tor_zu = true;
    }
    std::thread erkennung([&] { diktat->abschrift(std::vector<float>(16000), "de", "", 0); });
    {
        std::unique_lock<std::mutex> l(lage->m);
        lage->cv.wait(l, [&] { return lage->laufend > 0; });
    }
    std::atomic<bool> frei{false};
    std::thread freigabe([&] {
        d.freigeben();
        frei = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(frei.load());
    {
        std::lock_guard<std::mutex> l(lage->m);
        lage->tor_zu = false;
        lage->cv.notify_all();
    }
    erkennung.join();
    freigabe.join();
    EXPECT_TRUE(frei.load());
    EXPECT_FALSE(lage->frei_waehrend_lauf);
    EXPECT_EQ(lage->freigegeben, 1);
}

TEST_F(DiktiererTest, AModelThatArrivesAfterReleaseIsReleasedAtOnce) {
    const QString pfad = abschrift("0\t150\t0.1\tGuten Tag.\n");
    Diktierer d([&] { return pfad; }, Diktierer::kernOeffner());
    {
        std::lock_guard<std::mutex> l(lage->m);
        lage->ladetor_zu = true;
    }
    bool fertig = false;
    Diktierer::Diktat erhalten;
    d.modell([&](Diktierer::Diktat x, std::exception_ptr) { erhalten = x, fertig = true; });
    d.freigeben();  // the application quits while the model loads
    {
        std::lock_guard<std::mutex> l(lage->m);
        lage->ladetor_zu = false;
        lage->cv.notify_all();
    }
    ASSERT_TRUE(warteBis([&] { return fertig; }));
    EXPECT_FALSE(erhalten);
    EXPECT_EQ(lage->geladen, 1);
    EXPECT_EQ(lage->freigegeben, 1);
}

TEST_F(DiktiererTest, SchreibtAbIsObservable) {
    Diktierer d([] { return QString(); }, Diktierer::kernOeffner());
    int meldungen = 0;
    d.beobachte([&] { ++meldungen; });
    EXPECT_FALSE(d.schreibtAb());
    d.setzeSchreibtAb(true);
    d.setzeSchreibtAb(true);
    EXPECT_TRUE(d.schreibtAb());
    d.setzeSchreibtAb(false);
    EXPECT_EQ(meldungen, 2);
}

TEST_F(DiktiererTest, TheSharedControllerFindsItsModelAndReleasesItAtQuit) {
    Diktierer::gibFrei();  // nothing made yet: nothing to do
    const QString pfad = abschrift("0\t150\t0.1\tGuten Tag.\n");
    Diktierer::richteEin([&] { return pfad; });
    Diktierer& d = Diktierer::geteilt();
    EXPECT_EQ(&d, &Diktierer::geteilt());
    ASSERT_TRUE(hole(d).first);
    EXPECT_EQ(lage->geladen, 1);
    Diktierer::gibFrei();
    EXPECT_EQ(lage->freigegeben, 1);
}

TEST(Segmente, FromEngineSegmentsToTimedPieces) {
    struct Fall {
        dk::Sprachsegment segment;
        std::optional<rechenkern::Tonstueck> stueck;
    };
    const std::vector<Fall> faelle = {
        {{0, 150, "Guten Tag.", 0.1F}, rechenkern::Tonstueck{0, 1500, "Guten Tag."}},
        {{-20, -1, "vorher", 0.0F}, rechenkern::Tonstueck{0, 0, "vorher"}},
        {{10, 20, "knapp", 0.5999F}, rechenkern::Tonstueck{100, 200, "knapp"}},
        {{10, 20, "Stille", 0.6F}, std::nullopt},
        {{10, 20, "Stille", 0.95F}, std::nullopt},
        {{10, 20, std::nullopt, 0.0F}, std::nullopt},
        {{1, 2, "kaputt \xC3", 0.0F}, rechenkern::Tonstueck{10, 20, "kaputt \xEF\xBF\xBD"}},
        {{1, 2, "\xFF\xFEx", 0.0F}, rechenkern::Tonstueck{10, 20, "\xEF\xBF\xBD\xEF\xBF\xBDx"}},
        {{1, 2, "", 0.0F}, rechenkern::Tonstueck{10, 20, ""}},
        {{std::numeric_limits<std::int64_t>::max(), 3, "lang", 0.0F},
         rechenkern::Tonstueck{std::numeric_limits<std::uint64_t>::max(), 30, "lang"}},
    };
    for (const Fall& f : faelle) {
        const auto aus = dk::stuecke_aus({f.segment});
        ASSERT_EQ(aus.size(), f.stueck ? 1u : 0u) << f.segment.text.value_or("(ohne)");
        if (!f.stueck) continue;
        EXPECT_EQ(aus[0].von_ms, f.stueck->von_ms);
        EXPECT_EQ(aus[0].bis_ms, f.stueck->bis_ms);
        EXPECT_EQ(aus[0].text, f.stueck->text);
    }
    // Order is kept; dropped segments leave no gap.
    const auto aus = dk::stuecke_aus({{0, 1, "a", 0}, {1, 2, "b", 0.9F}, {2, 3, "c", 0}});
    ASSERT_EQ(aus.size(), 2u);
    EXPECT_EQ(aus[1].text, "c");
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
