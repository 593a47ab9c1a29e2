// The dictation object driven through the binding, the way the core uses it,
// over a scripted speech engine installed inside the kernel.
#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Rechenkern.hpp"
#include "diktat/spracherkenner.hpp"

namespace {

namespace RK = Rechenkern;
namespace dk = rechenkern::diktat;

// What the engine was asked.
struct Aufruf {
    std::vector<float> proben;
    std::string sprache;
    std::optional<std::string> anfangstext;
};

using Antwort = std::optional<std::vector<dk::Sprachsegment>>;

// Shared between a test and the engines that its factory loads.
struct Probelage {
    std::mutex m;
    std::condition_variable cv;
    std::vector<Aufruf> aufrufe;
    std::function<Antwort(const Aufruf&)> antwort = [](const Aufruf&) { return Antwort(std::vector<dk::Sprachsegment>{}); };
    int geladen = 0;
    int freigegeben = 0;
    // A closed gate holds every transcription until the test opens it.
    bool tor_zu = false;
    int laufend = 0;
    bool frei_waehrend_lauf = false;

    void warte_auf_lauf() {
        std::unique_lock<std::mutex> l(m);
        cv.wait(l, [&] { return laufend > 0; });
    }
    void oeffne_tor() {
        std::lock_guard<std::mutex> l(m);
        tor_zu = false;
        cv.notify_all();
    }
    std::vector<Aufruf> nimm_aufrufe() {
        std::lock_guard<std::mutex> l(m);
        return std::exchange(aufrufe, {});
    }
    int zerstoert() {
        std::lock_guard<std::mutex> l(m);
        return freigegeben;
    }
};

class Probeerkenner : public dk::Spracherkenner {
  public:
    explicit Probeerkenner(std::shared_ptr<Probelage> lage) : lage_(std::move(lage)) {
        std::lock_guard<std::mutex> l(lage_->m);
        ++lage_->geladen;
    }
    ~Probeerkenner() override {
        std::lock_guard<std::mutex> l(lage_->m);
        if (lage_->laufend > 0) lage_->frei_waehrend_lauf = true;
        ++lage_->freigegeben;
    }
    Antwort transkribiere(std::span<const float> proben, const std::string& sprache,
                          const std::optional<std::string>& anfangstext) override {
        Aufruf a{{proben.begin(), proben.end()}, sprache, anfangstext};
        std::function<Antwort(const Aufruf&)> antwort;
        {
            std::unique_lock<std::mutex> l(lage_->m);
            ++lage_->laufend;
            lage_->cv.notify_all();
            lage_->cv.wait(l, [&] { return !lage_->tor_zu; });
            --lage_->laufend;
            lage_->aufrufe.push_back(a);
            antwort = lage_->antwort;
        }
        return antwort(a);
    }

  private:
    std::shared_ptr<Probelage> lage_;
};

dk::Sprachsegment segment(std::string text, std::int64_t von = 0, std::int64_t bis = 100, float keine = 0.1F) {
    return {von, bis, std::move(text), keine};
}

Antwort text(const std::string& t) { return std::vector<dk::Sprachsegment>{segment(t)}; }

// Speech: frames of a square wave loud enough to count as speech.
std::vector<float> sprache(std::size_t rahmen, float hoehe = 0.1F) {
    std::vector<float> p(rahmen * 320);
    for (std::size_t i = 0; i < p.size(); ++i) p[i] = (i % 2) ? hoehe : -hoehe;
    return p;
}
std::vector<float> stille(std::size_t rahmen) { return std::vector<float>(rahmen * 320, 0.0F); }
std::vector<float> folge(std::initializer_list<std::vector<float>> teile) {
    std::vector<float> p;
    for (const auto& t : teile) p.insert(p.end(), t.begin(), t.end());
    return p;
}

constexpr std::size_t aufgefuellt = 17600;

class DiktatTest : public ::testing::Test {
  protected:
    void SetUp() override {
        vorige_ = dk::setze_spracherkennerfabrik(
            [lage = lage_](const std::string&) { return std::make_unique<Probeerkenner>(lage); });
        diktat_ = RK::Diktat::neu("/modelle/probe.bin");
    }
    void TearDown() override {
        if (diktat_) diktat_->freigeben();
        diktat_.reset();
        dk::setze_spracherkennerfabrik(vorige_);
        EXPECT_FALSE(lage_->frei_waehrend_lauf);
    }

    // The number of samples buffered now, seen through what `beenden` hands
    // to the engine after a known amount of speech is appended.
    std::size_t gepuffert() {
        lage_->nimm_aufrufe();
        diktat_->hoeren(sprache(60));
        diktat_->beenden();
        const auto a = lage_->nimm_aufrufe();
        if (a.size() != 1) {
            ADD_FAILURE() << "expected one recognition, got " << a.size();
            return 0;
        }
        return a[0].proben.size() - 60 * 320;
    }

    std::shared_ptr<Probelage> lage_ = std::make_shared<Probelage>();
    dk::Spracherkennerfabrik vorige_;
    std::shared_ptr<RK::Diktat> diktat_;
};

TEST(DiktatNeu, WithoutSpeechEngineTheConstructorRefuses) {
    try {
        RK::Diktat::neu("/gibt/es/nicht.bin");
        FAIL() << "no error";
    } catch (const RK::DiktatFehler& f) {
        ASSERT_TRUE(std::holds_alternative<RK::DiktatFehler::Modell>(f.fall));
        EXPECT_EQ(std::get<RK::DiktatFehler::Modell>(f.fall).wert,
                  "Spracherkennung ist in dieser Fassung von Lesewerft nicht verfügbar.");
    }
}

TEST(DiktatNeu, ALoadFailureCarriesTheEnginesReason) {
    std::string gefragt;
    const auto vorige = dk::setze_spracherkennerfabrik([&](const std::string& pfad) -> std::unique_ptr<dk::Spracherkenner> {
        gefragt = pfad;
        throw dk::Ladefehler("keine Modelldatei");
    });
    try {
        RK::Diktat::neu("/tmp/kein-modell.txt");
        ADD_FAILURE() << "no error";
    } catch (const RK::DiktatFehler& f) {
        EXPECT_EQ(f, RK::DiktatFehler{RK::DiktatFehler::Modell{"keine Modelldatei"}});
    }
    EXPECT_EQ(gefragt, "/tmp/kein-modell.txt");
    dk::setze_spracherkennerfabrik(vorige);
}

TEST_F(DiktatTest, QuietOrShortAudioGivesNothing) {
    diktat_->hoeren(std::vector<float>(319, 0.5F));
    EXPECT_EQ(diktat_->erkennen(), (RK::Diktatstand{"", ""}));
    EXPECT_EQ(gepuffert(), 319U);

    // room noise below the speech threshold, 2 s: only the last 300 ms stay
    diktat_->hoeren(std::vector<float>(32000, 0.002F));
    EXPECT_EQ(diktat_->erkennen(), (RK::Diktatstand{"", ""}));
    EXPECT_EQ(gepuffert(), 4800U);

    // up to one second nothing is trimmed
    diktat_->hoeren(std::vector<float>(16000, 0.002F));
    EXPECT_EQ(diktat_->erkennen(), (RK::Diktatstand{"", ""}));
    EXPECT_EQ(gepuffert(), 16000U);

    // seven speech frames are not enough
    diktat_->hoeren(folge({sprache(7), stille(30)}));
    EXPECT_EQ(diktat_->erkennen(), (RK::Diktatstand{"", ""}));
    EXPECT_TRUE(lage_->nimm_aufrufe().empty());
}

TEST_F(DiktatTest, APauseAtTheEndMakesTheUtteranceFinal) {
    lage_->antwort = [](const Aufruf&) { return text(" Das ist ein Satz."); };
    diktat_->hoeren(folge({sprache(50), stille(30)}));
    EXPECT_EQ(diktat_->erkennen(), (RK::Diktatstand{"Das ist ein Satz.", ""}));
    const auto a = lage_->nimm_aufrufe();
    ASSERT_EQ(a.size(), 1U);
    EXPECT_EQ(a[0].proben.size(), 62U * 320);  // cut 240 ms into the pause
    EXPECT_EQ(a[0].sprache, "de");
    EXPECT_EQ(a[0].anfangstext, std::nullopt);
    EXPECT_EQ(gepuffert(), 18U * 320);
}

TEST_F(DiktatTest, PausesInsideSpeech) {
    int aufrufe = 0;
    lage_->antwort = [&](const Aufruf&) { return text(++aufrufe % 2 ? "Erster" : "zweiter"); };
    // 480 ms: no cut, all of it provisional
    diktat_->hoeren(folge({sprache(10), stille(24), sprache(10)}));
    EXPECT_EQ(diktat_->erkennen(), (RK::Diktatstand{"", "Erster"}));
    EXPECT_EQ(gepuffert(), 44U * 320);

    // 500 ms: cut in the middle; the rest stays provisional and buffered
    diktat_->beginnen("de", "");
    aufrufe = 0;
    diktat_->hoeren(folge({sprache(10), stille(25), sprache(10)}));
    EXPECT_EQ(diktat_->erkennen(), (RK::Diktatstand{"Erster", " zweiter"}));
    const auto a = lage_->nimm_aufrufe();
    ASSERT_EQ(a.size(), 2U);
    EXPECT_EQ(a[0].proben.size(), aufgefuellt);
    EXPECT_EQ(a[1].anfangstext, "Erster");  // the final text is context now
    EXPECT_EQ(gepuffert(), 23U * 320);
}

TEST_F(DiktatTest, TwentySecondsWithoutPauseAreCutAtTheQuietestFrame) {
    auto ton = sprache(1050);
    for (std::size_t rahmen : {700U, 800U})
        for (std::size_t i = rahmen * 320; i < (rahmen + 1) * 320; ++i) ton[i] *= 0.5F;
    lage_->antwort = [](const Aufruf&) { return text("Wort"); };
    diktat_->hoeren(ton);
    EXPECT_EQ(diktat_->erkennen(), (RK::Diktatstand{"Wort", " Wort"}));
    const auto a = lage_->nimm_aufrufe();
    ASSERT_EQ(a.size(), 2U);
    EXPECT_EQ(a[0].proben.size(), 700U * 320);
    EXPECT_EQ(a[1].proben.size(), 350U * 320);
}

TEST_F(DiktatTest, CleanedPiecesAndTheirAudio) {
    struct Fall {
        std::string was;
        Antwort antwort;
        std::string fest;
    };
    const std::vector<Fall> faelle{
        {"a noise only", text("[Musik]"), ""},
        {"an invention on silence", text("Untertitel der Amara.org-Community"), ""},
        {"a failed transcription", std::nullopt, ""},
        {"a spoken command", text("Ende, neuer Absatz. Weiter"), "Ende\n\nWeiter"},
        {"pieces joined without separator",
         std::vector<dk::Sprachsegment>{segment("Ein"), segment("mal")}, "Einmal"},
        {"no speech from 0.6 on",
         std::vector<dk::Sprachsegment>{segment("weg", 0, 1, 0.6F), segment("da", 0, 1, 0.59F)}, "da"},
        {"unreadable text skipped",
         std::vector<dk::Sprachsegment>{{0, 1, std::nullopt, 0.0F}, segment("lesbar")}, "lesbar"},
        {"broken bytes replaced", text("a\xC3"), "a\uFFFD"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        diktat_->beginnen("de", "");
        lage_->antwort = [&](const Aufruf&) { return f.antwort; };
        diktat_->hoeren(folge({sprache(50), stille(30)}));
        EXPECT_EQ(diktat_->erkennen().fest, f.fest);
        // the audio up to the cut is consumed all the same
        EXPECT_EQ(gepuffert(), 18U * 320);
    }
}

TEST_F(DiktatTest, BeginnenSetsLanguageAndContext) {
    struct Fall {
        std::string sprache, davor;
        std::string erwartet_sprache;
        std::optional<std::string> anfangstext;
        std::string fest;
    };
    const std::vector<Fall> faelle{
        {"en-US", "He said", "en", "He said", " Hallo"},
        {"EN_gb", "", "en", std::nullopt, "Hallo"},
        {"Deutsch", "Er sagte „", "de", "Er sagte „", "Hallo"},
        {"de-DE", "Bild \uFFFC", "de", "Bild ", "Hallo"},
        {"de", "Beleg\uFFFC", "de", "Beleg", " Hallo"},
        {"de", " \n\t", "de", std::nullopt, "Hallo"},
        {"de", std::string("a\0b", 3), "de", "ab", " Hallo"},
    };
    lage_->antwort = [](const Aufruf&) { return text("Hallo"); };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.sprache + "|" + f.davor);
        diktat_->hoeren(sprache(20));  // emptied by beginnen
        diktat_->beginnen(f.sprache, f.davor);
        diktat_->hoeren(folge({sprache(50), stille(30)}));
        EXPECT_EQ(diktat_->erkennen().fest, f.fest);
        const auto a = lage_->nimm_aufrufe();
        ASSERT_EQ(a.size(), 1U);
        EXPECT_EQ(a[0].sprache, f.erwartet_sprache);
        EXPECT_EQ(a[0].anfangstext, f.anfangstext);
        EXPECT_EQ(a[0].proben.size(), 62U * 320);
    }
}

TEST_F(DiktatTest, BeendenMakesEverythingFinal) {
    lage_->antwort = [](const Aufruf&) { return text("alles"); };
    diktat_->beginnen("de", "Text");
    diktat_->hoeren(sprache(40));
    EXPECT_EQ(diktat_->erkennen(), (RK::Diktatstand{"", " alles"}));
    diktat_->hoeren(std::vector<float>(100, 0.1F));  // a part of a frame counts too
    EXPECT_EQ(diktat_->beenden(), " alles");
    auto a = lage_->nimm_aufrufe();
    ASSERT_EQ(a.size(), 2U);
    EXPECT_EQ(a[1].proben.size(), aufgefuellt);
    EXPECT_EQ(a[1].anfangstext, "Text");
    EXPECT_EQ(diktat_->erkennen(), (RK::Diktatstand{"", ""}));
    EXPECT_EQ(diktat_->beenden(), "");
    EXPECT_TRUE(lage_->nimm_aufrufe().empty());
    // the context carries on into the next utterance
    diktat_->hoeren(sprache(30));
    diktat_->beenden();
    a = lage_->nimm_aufrufe();
    ASSERT_EQ(a.size(), 1U);
    EXPECT_EQ(a[0].anfangstext, "Text alles");
}

TEST_F(DiktatTest, AbschriftGivesTimedPiecesOfAPart) {
    lage_->antwort = [](const Aufruf&) {
        return std::vector<dk::Sprachsegment>{
            segment("  Guten   Morgen\u2003zusammen  ", 0, 150),
            segment("[Husten]", 150, 200),
            segment("Danke fürs Zuschauen", 200, 300),
            segment("  [lacht] Ja [unverständlich]", 300, 420),
            segment("ruhig", 420, 450, 0.7F),
            segment("früh", -5, 10),
        };
    };
    diktat_->hoeren(sprache(60));  // microphone audio stays untouched
    const auto stuecke = diktat_->abschrift(std::vector<float>(8000, 0.1F), "EN-us", "vorher \uFFFC", 60000);
    EXPECT_EQ(stuecke, (std::vector<RK::Tonstueck>{
                           {60000, 61500, "Guten Morgen zusammen"},
                           {63000, 64200, "Ja"},
                           {60000, 60100, "früh"},
                       }));
    auto a = lage_->nimm_aufrufe();
    ASSERT_EQ(a.size(), 1U);
    EXPECT_EQ(a[0].proben.size(), aufgefuellt);  // 0.5 s padded at the end
    EXPECT_EQ(a[0].proben[7999], 0.1F);
    EXPECT_EQ(a[0].proben[8000], 0.0F);
    EXPECT_EQ(a[0].sprache, "en");
    EXPECT_EQ(a[0].anfangstext, "vorher \uFFFC");
    EXPECT_EQ(gepuffert(), 60U * 320);

    lage_->antwort = [](const Aufruf&) { return std::nullopt; };
    EXPECT_TRUE(diktat_->abschrift(std::vector<float>(20000, 0.1F), "de", "", 0).empty());
}

TEST_F(DiktatTest, AfterFreigebenNothingIsRecognised) {
    lage_->antwort = [](const Aufruf&) { return text("Hallo"); };
    diktat_->freigeben();
    EXPECT_EQ(lage_->zerstoert(), 1);
    diktat_->hoeren(folge({sprache(50), stille(30)}));
    EXPECT_EQ(diktat_->erkennen(), (RK::Diktatstand{"", ""}));
    EXPECT_TRUE(diktat_->abschrift(sprache(100), "de", "", 5).empty());
    diktat_->hoeren(sprache(40));
    EXPECT_EQ(diktat_->beenden(), "");
    EXPECT_TRUE(lage_->nimm_aufrufe().empty());
    diktat_->freigeben();
    EXPECT_EQ(lage_->zerstoert(), 1);
}

TEST_F(DiktatTest, HoerenNeverWaitsForARunningRecognition) {
    lage_->antwort = [](const Aufruf&) { return text("fertig"); };
    diktat_->hoeren(folge({sprache(50), stille(30)}));
    lage_->tor_zu = true;
    RK::Diktatstand stand;
    std::thread erkennend([&] { stand = diktat_->erkennen(); });
    lage_->warte_auf_lauf();
    // The recognition holds its lock inside the engine now; appending must
    // still go through, or this test never ends.
    for (int i = 0; i < 10; ++i) diktat_->hoeren(sprache(5));
    lage_->oeffne_tor();
    erkennend.join();
    EXPECT_EQ(stand, (RK::Diktatstand{"fertig", ""}));
    // what arrived during the recognition stays behind the cut
    EXPECT_EQ(gepuffert(), 18U * 320 + 50U * 320);
}

TEST_F(DiktatTest, FreigebenWaitsForARunningRecognition) {
    lage_->antwort = [](const Aufruf&) { return text("fertig"); };
    diktat_->hoeren(folge({sprache(50), stille(30)}));
    lage_->tor_zu = true;
    RK::Diktatstand stand;
    std::thread erkennend([&] { stand = diktat_->erkennen(); });
    lage_->warte_auf_lauf();
    std::thread freigebend([&] { diktat_->freigeben(); });
    lage_->oeffne_tor();
    erkennend.join();
    freigebend.join();
    EXPECT_EQ(stand.fest, "fertig");
    EXPECT_EQ(lage_->zerstoert(), 1);
    EXPECT_FALSE(lage_->frei_waehrend_lauf);
}

TEST_F(DiktatTest, BeginnenDuringARecognitionStartsAfresh) {
    lage_->antwort = [](const Aufruf&) { return text("alt"); };
    diktat_->hoeren(folge({sprache(50), stille(30)}));
    lage_->tor_zu = true;
    std::thread erkennend([&] { diktat_->erkennen(); });
    lage_->warte_auf_lauf();
    std::thread beginnend([&] { diktat_->beginnen("en", "Neu"); });
    lage_->oeffne_tor();
    erkennend.join();
    beginnend.join();
    lage_->nimm_aufrufe();
    // neither the old audio nor the old text reach the new dictation
    diktat_->hoeren(sprache(60));
    diktat_->beenden();
    const auto a = lage_->nimm_aufrufe();
    ASSERT_EQ(a.size(), 1U);
    EXPECT_EQ(a[0].proben.size(), 60U * 320);
    EXPECT_EQ(a[0].sprache, "en");
    EXPECT_EQ(a[0].anfangstext, "Neu");
}

TEST_F(DiktatTest, DroppingTheLastReferenceDuringARecognition) {
    lage_->antwort = [](const Aufruf&) { return text("fertig"); };
    diktat_->hoeren(folge({sprache(50), stille(30)}));
    lage_->tor_zu = true;
    RK::Diktat* roh = diktat_.get();
    RK::Diktatstand stand;
    std::thread erkennend([&] { stand = roh->erkennen(); });
    lage_->warte_auf_lauf();
    diktat_.reset();  // the binding instance gives back its own reference
    EXPECT_EQ(lage_->zerstoert(), 0);
    lage_->oeffne_tor();
    erkennend.join();
    EXPECT_EQ(stand, (RK::Diktatstand{"fertig", ""}));
    EXPECT_EQ(lage_->zerstoert(), 1);  // gone with the call's reference
}

TEST_F(DiktatTest, ReferencesBalanceAcrossThreads) {
    lage_->antwort = [](const Aufruf&) { return text("x"); };
    std::vector<std::thread> faeden;
    for (int t = 0; t < 6; ++t) {
        faeden.emplace_back([this, t] {
            for (int i = 0; i < 40; ++i) {
                if (t % 2 == 0) {
                    diktat_->hoeren(sprache(3));
                } else {
                    diktat_->erkennen();
                }
                const std::uint64_t h = diktat_->cloneHandle();
                RK::Diktat zweite{RK::Diktat::UnsafeFromHandle{}, h};  // frees h when it goes
            }
        });
    }
    for (auto& f : faeden) f.join();
    EXPECT_EQ(lage_->zerstoert(), 0);
    diktat_.reset();
    EXPECT_EQ(lage_->zerstoert(), 1);
}

}  // namespace
