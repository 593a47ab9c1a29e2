// A generated interface with two objects, called through its own binding:
// each object keeps its own handles and entries, both sides agree on every
// checksum, and a missing kernel part is an exception the caller can catch,
// while a real panic still ends the process.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Aufruf.hpp"
#include "Rechenkern.hpp"
#include "rechenkern.h"

namespace RK = Rechenkern;
using E = RK::KernelBoundaryError;

namespace {

// The case and the function named by the boundary error the call throws.
template <class F>
std::pair<int, std::string> grenzfehler(F&& f) {
    try {
        f();
    } catch (const E& e) {
        return {e.errorCase(), e.function()};
    }
    return {-1, "no boundary error"};
}

}  // namespace

TEST(ZweiObjekte, JedesObjektHatSeineEintraegeUndPruefsummen) {
    EXPECT_EQ(RK::kChecksumCount, 11u);
    EXPECT_EQ(RK::runStartCheck(&rechenkern_contract_version, RK::kChecksums, RK::kChecksumCount, 7),
              RK::InitializationResult::ok);
    std::vector<std::string> namen;
    for (std::size_t i = 0; i < RK::kChecksumCount; ++i) namen.push_back(RK::kChecksums[i].name);
    // Functions first, then each object's methods and constructors in the
    // order of the description.
    EXPECT_EQ(namen, (std::vector<std::string>{
                         "rechenkern_checksum_func_doppelt", "rechenkern_checksum_func_fehlt_mit_fehler",
                         "rechenkern_checksum_func_fehlt_noch", "rechenkern_checksum_func_panik",
                         "rechenkern_checksum_method_zaehler_erhoehe", "rechenkern_checksum_method_zaehler_stand",
                         "rechenkern_checksum_constructor_zaehler_neu",
                         "rechenkern_checksum_method_notizblock_schreibe",
                         "rechenkern_checksum_method_notizblock_zeilen",
                         "rechenkern_checksum_constructor_notizblock_leer",
                         "rechenkern_checksum_constructor_notizblock_mit_text"}));
}

TEST(ZweiObjekte, BeideObjekteLebenNebeneinander) {
    EXPECT_EQ(RK::doppelt(21), 42);
    auto zaehler = RK::Zaehler::neu(5);
    auto block = RK::Notizblock::leer();
    auto zweiter = RK::Zaehler::neu(100);
    EXPECT_EQ(zaehler->erhoehe(3), 8);
    EXPECT_EQ(zweiter->erhoehe(1), 101);
    EXPECT_EQ(zaehler->erhoehe(-1), 7);
    block->schreibe("erste");
    block->schreibe("zweite");
    EXPECT_TRUE(zaehler->stand() == (RK::Stand{7, 2}));
    EXPECT_TRUE(zweiter->stand() == (RK::Stand{101, 1}));
    EXPECT_EQ(block->zeilen(), (std::vector<std::string>{"erste", "zweite"}));
    // A substitute without a kernel object is destroyed without a kernel call.
    { RK::Notizblock ohne{RK::Notizblock::NoHandle{}}; }
}

TEST(ZweiObjekte, KonstruktorWirftSeinenFehler) {
    try {
        RK::Zaehler::neu(-4);
        FAIL() << "no error thrown";
    } catch (const RK::Probefehler& f) {
        EXPECT_TRUE(f == RK::Probefehler{RK::Probefehler::Negativ{-4}});
    }
}

TEST(ZweiObjekte, UngebautesWirftAuchOhneDeklariertenFehler) {
    struct Z {
        const char* was;
        std::function<void()> ruf;
        std::string funktion;
    };
    const std::vector<Z> faelle = {
        {"function without declared error", [] { RK::fehltNoch("x"); }, "fehlt_noch"},
        {"function with declared error", [] { RK::fehltMitFehler("x"); }, "fehlt_mit_fehler"},
        {"constructor without declared error", [] { RK::Notizblock::mitText("x"); }, "Notizblock.mit_text"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        EXPECT_EQ(grenzfehler(f.ruf), std::make_pair(static_cast<int>(E::kernelFunctionNotBuilt), f.funktion));
    }
    try {
        RK::fehltNoch("x");
    } catch (const E& e) {
        EXPECT_STREQ(e.what(), "kernel function fehlt_noch is not built yet");
    }
    // The process lives on and the kernel still answers.
    EXPECT_EQ(RK::doppelt(2), 4);
}

TEST(ZweiObjekteDeathTest, EchtePanikOhneDeklariertenFehlerBeendetDenProzess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(RK::panik("Gleis kaputt"), "Gleis kaputt");
    // Only the called function's own "not built" message counts as one.
    EXPECT_DEATH(RK::panik("kernel function doppelt is not built yet"), "doppelt is not built yet");
}
