// The call protocol: status codes, the start check, kernel entries that
// refuse bad arguments, panics, unbuilt functions and object handles.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>

#include "Aufruf.hpp"
#include "eintritt.hpp"
#include "hilfen.hpp"
#include "rechenkern.h"

using namespace grenze;
namespace RK = Rechenkern;
namespace rk = rechenkern;
using E = RK::KernelBoundaryError;

namespace {

KernelBuffer kernpuffer(const std::vector<std::uint8_t>& b) {
    return RK::bufferFromBytes(b.data(), b.size());
}

KernelCallStatus status(std::int8_t code, KernelBuffer fehler = KernelBuffer{0, 0, nullptr}) {
    return KernelCallStatus{code, fehler};
}

std::string panikText(const std::function<void()>& f) {
    try {
        f();
    } catch (const E& e) {
        if (e.errorCase() == E::kernelPanic) return e.message();
        return std::string("other boundary error: ") + e.what();
    }
    return "no error";
}

}  // namespace

TEST(Aufruf, StatuscodesWerdenZuFehlern) {
    struct Z {
        const char* was;
        std::function<KernelCallStatus()> status;
        RK::ErrorLift hebe;
        int fall;
    };
    const std::vector<Z> faelle = {
        {"code 0", [] { return status(0); }, nullptr, -1},
        {"code 1 without error type", [] { return status(1, kernpuffer(bytes("00 00 00 01"))); }, nullptr,
         E::unexpectedKernelCallError},
        {"code 1 with case index 0", [] { return status(1, kernpuffer(bytes("00 00 00 00 00 00 00 00"))); },
         &RK::throwLifted<RK::ZitierFehler>, E::unexpectedEnumCase},
        {"code 2 empty", [] { return status(2); }, nullptr, E::kernelPanic},
        {"code 7", [] { return status(7); }, nullptr, E::unexpectedKernelCallStatusCode},
        {"code -1 reads as 255", [] { return status(-1); }, nullptr, E::unexpectedKernelCallStatusCode},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        const KernelCallStatus s = f.status();
        EXPECT_EQ(grenzfehler([&] { RK::checkStatus(s, f.hebe); }), f.fall);
    }
}

TEST(Aufruf, Status2TraegtDieMeldungDesKerns) {
    const std::string meldung = "Gr\xC3\xBC\xC3\x9F" "e \xFF";
    const KernelCallStatus s = status(2, kernpuffer(std::vector<std::uint8_t>(meldung.begin(), meldung.end())));
    EXPECT_EQ(panikText([&] { RK::checkStatus(s, nullptr); }), "Gr\xC3\xBC\xC3\x9F" "e \xEF\xBF\xBD");
    EXPECT_EQ(panikText([] { RK::checkStatus(status(2), nullptr); }), "Kernel panic");
}

TEST(Aufruf, Status1WirftDenDeklariertenFehler) {
    const KernelCallStatus s = status(1, kernpuffer(bytes("00 00 00 05 00 00 00 01 78")));
    try {
        RK::checkStatus(s, &RK::throwLifted<RK::ZitierFehler>);
        FAIL() << "no error thrown";
    } catch (const RK::ZitierFehler& f) {
        EXPECT_TRUE(f == RK::ZitierFehler{RK::ZitierFehler::UnlesbareDatei{"x"}});
    }
}

TEST(AufrufDeathTest, Status3HaeltDenProzessAn) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(RK::checkStatus(status(3), nullptr), "Cancellation not supported yet");
}

namespace {
constexpr std::size_t kEintraege = 201;
std::array<std::atomic<int>, kEintraege> aufrufe;
std::array<std::uint16_t, kEintraege> antworten;
std::atomic<int> versionAufrufe;

template <std::size_t I>
std::uint16_t falscheSumme() {
    ++aufrufe[I];
    return antworten[I];
}

template <std::size_t... I>
std::array<RK::ChecksumEntry, kEintraege> falscheListe(std::index_sequence<I...>) {
    return {RK::ChecksumEntry{"fake", &falscheSumme<I>, static_cast<std::uint16_t>(I * 7)}...};
}

std::array<RK::ChecksumEntry, kEintraege> liste() {
    for (std::size_t i = 0; i < kEintraege; ++i) {
        aufrufe[i] = 0;
        antworten[i] = static_cast<std::uint16_t>(i * 7);
    }
    return falscheListe(std::make_index_sequence<kEintraege>{});
}

std::uint32_t version30() {
    ++versionAufrufe;
    return 30;
}
std::uint32_t version29() { return 29; }
}  // namespace

TEST(Startpruefung, PasstBeiGleicherSchnittstelle) {
    const auto l = liste();
    EXPECT_EQ(RK::runStartCheck(&version30, l.data(), l.size(), 30), RK::InitializationResult::ok);
    for (std::size_t i = 0; i < kEintraege; ++i) EXPECT_EQ(aufrufe[i], 1);
    // The real kernel and the real binding agree.
    EXPECT_EQ(RK::kChecksumCount, 204u);
    EXPECT_EQ(RK::runStartCheck(&rechenkern_contract_version, RK::kChecksums, RK::kChecksumCount, 30),
              RK::InitializationResult::ok);
}

TEST(Startpruefung, VertragsversionFalsch) {
    const auto l = liste();
    EXPECT_EQ(RK::runStartCheck(&version29, l.data(), l.size(), 30), RK::InitializationResult::contractVersionMismatch);
    for (std::size_t i = 0; i < kEintraege; ++i) EXPECT_EQ(aufrufe[i], 0);
}

TEST(Startpruefung, HoertBeiDerErstenAbweichendenPruefsummeAuf) {
    auto l = liste();
    antworten[99] ^= 1;   // the 100th entry
    EXPECT_EQ(RK::runStartCheck(&version30, l.data(), l.size(), 30), RK::InitializationResult::apiChecksumMismatch);
    for (std::size_t i = 0; i < kEintraege; ++i) EXPECT_EQ(aufrufe[i], i <= 99 ? 1 : 0) << i;
}

TEST(StartpruefungDeathTest, FehlschlagHaeltDenProzessAn) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto l = liste();
    EXPECT_DEATH(RK::stopUnlessInitialized(RK::runStartCheck(&version29, l.data(), l.size(), 30)),
                 "contract version");
    antworten[99] ^= 1;
    EXPECT_DEATH(RK::stopUnlessInitialized(RK::runStartCheck(&version30, l.data(), l.size(), 30)), "checksum");
}

TEST(Startpruefung, GleichzeitigeErsteAufrufeLaufenEinmal) {
    const auto l = liste();
    versionAufrufe = 0;
    RK::StartCheck pruefung(&version30, l.data(), l.size(), 30);
    std::atomic<bool> los{false};
    std::atomic<int> ok{0};
    std::vector<std::thread> faeden;
    for (int i = 0; i < 8; ++i)
        faeden.emplace_back([&] {
            while (!los) std::this_thread::yield();
            if (pruefung.outcome() == RK::InitializationResult::ok) ++ok;
        });
    los = true;
    for (auto& f : faeden) f.join();
    EXPECT_EQ(ok, 8);
    EXPECT_EQ(versionAufrufe, 1);
    for (std::size_t i = 0; i < kEintraege; ++i) EXPECT_EQ(aufrufe[i], 1);
}

TEST(Eintritt, KernelAntwortetMitDeklariertemFehlerOderPanik) {
    struct Z {
        const char* was;
        std::function<KernelBuffer(KernelCallStatus*)> ruf;
        int code;
        std::string meldung;
    };
    const std::vector<Z> faelle = {
        {"declared error",
         [](KernelCallStatus* s) {
             return rk::eintritt::rufe<KernelBuffer, rk::ZitierFehler>(
                 s, []() -> KernelBuffer { throw rk::ZitierFehler{rk::ZitierFehler::UnlesbareDatei{"kaputt"}}; });
         },
         1, ""},
        {"undeclared error enum",
         [](KernelCallStatus* s) {
             return rk::eintritt::rufe<KernelBuffer, rk::eintritt::KeinFehler>(
                 s, []() -> KernelBuffer { throw rk::ZitierFehler{rk::ZitierFehler::UnlesbareDatei{"kaputt"}}; });
         },
         2, "rechenkern.ZitierFehler.UnlesbareDatei(grund: \"kaputt\")"},
        {"exception",
         [](KernelCallStatus* s) {
             return rk::eintritt::rufe<KernelBuffer, rk::ZitierFehler>(
                 s, []() -> KernelBuffer { throw std::runtime_error("boom"); });
         },
         2, "boom"},
        {"anything else",
         [](KernelCallStatus* s) {
             return rk::eintritt::rufe<KernelBuffer, rk::ZitierFehler>(s, []() -> KernelBuffer { throw 42; });
         },
         2, "Unknown panic!"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        KernelCallStatus s = status(0);
        const KernelBuffer ergebnis = f.ruf(&s);
        EXPECT_EQ(ergebnis.data, nullptr);
        EXPECT_EQ(s.code, f.code);
        if (f.code == 1) {
            EXPECT_TRUE(RK::KernelConverter<RK::ZitierFehler>::lift(s.errorBuf) ==
                        RK::ZitierFehler{RK::ZitierFehler::UnlesbareDatei{"kaputt"}});
        } else {
            EXPECT_EQ(RK::KernelConverter<std::string>::lift(s.errorBuf), f.meldung);
        }
    }
}

TEST(Eintritt, UnlesbareArgumenteWerdenBenannt) {
    RK::Budget budget{"2026-01-01", 0, 100000};
    struct Z {
        const char* was;
        std::vector<std::uint8_t> budgetBytes;
        std::int8_t flag;
        std::string benannt;
    };
    const auto gut = bindungSchreibt(budget);
    auto zuLang = gut;
    zuLang.push_back(0);
    const std::vector<Z> faelle = {
        {"flag 2", gut, 2, "mit_schluessel"},
        {"flag -1", gut, -1, "mit_schluessel"},
        {"byte left over", zuLang, 1, "budget"},
        {"cut short", std::vector<std::uint8_t>(gut.begin(), gut.end() - 3), 0, "budget"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        KernelCallStatus s = status(0);
        const KernelBuffer r = rechenkern_fn_func_budget_satz(kernpuffer(f.budgetBytes), 0, 0, f.flag, &s);
        EXPECT_EQ(r.data, nullptr);
        ASSERT_EQ(s.code, 2);
        EXPECT_NE(RK::KernelConverter<std::string>::lift(s.errorBuf).find(f.benannt), std::string::npos);
    }
}

TEST(Aufruf, NurDieEigeneNichtGebautMeldungZaehltAlsSolche) {
    const auto meldung = [](const std::string& t) {
        return status(2, kernpuffer(std::vector<std::uint8_t>(t.begin(), t.end())));
    };
    const KernelCallStatus eigene = meldung("kernel function quellenarten is not built yet");
    EXPECT_EQ(grenzfehler([&] { RK::checkStatus(eigene, nullptr, "quellenarten"); }), E::kernelFunctionNotBuilt);
    const KernelCallStatus fremde = meldung("kernel function quellenarten is not built yet");
    EXPECT_EQ(grenzfehler([&] { RK::checkStatus(fremde, nullptr, "trefferart"); }), E::kernelPanic);
    const KernelCallStatus ohneName = meldung("kernel function quellenarten is not built yet");
    EXPECT_EQ(grenzfehler([&] { RK::checkStatus(ohneName, nullptr); }), E::kernelPanic);
}

TEST(AufrufDeathTest, PanikOhneDeklariertenFehlerBeendetDenProzess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(RK::withoutDeclaredError([]() -> int { throw E(E::kernelPanic, "Weiche kaputt"); }),
                 "Weiche kaputt");
    EXPECT_DEATH(RK::withoutDeclaredError([]() -> int { throw E(E::bufferOverflow); }), "past the end");
    EXPECT_THROW(RK::withoutDeclaredError([]() -> int { throw E(E::kernelFunctionNotBuilt, "variablen"); }), E);
}

TEST(Puffer, EintraegeDesKerns) {
    KernelCallStatus s = status(0);
    KernelBuffer a = rechenkern_buffer_alloc(5, &s);
    EXPECT_EQ(a.capacity, 5u);
    EXPECT_EQ(a.len, 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a.data[i], 0);
    a.data[0] = 42;
    a.len = 1;
    KernelBuffer b = rechenkern_buffer_reserve(a, 100, &s);
    EXPECT_GE(b.capacity - b.len, 100u);
    EXPECT_EQ(b.len, 1u);
    EXPECT_EQ(b.data[0], 42);
    rechenkern_buffer_free(b, &s);

    KernelBuffer leer = rechenkern_buffer_from_bytes(ForeignBytes{0, nullptr}, &s);
    EXPECT_EQ(leer.capacity, 0u);
    EXPECT_EQ(leer.len, 0u);
    EXPECT_NE(leer.data, nullptr);
    rechenkern_buffer_free(leer, &s);
    EXPECT_EQ(RK::KernelConverter<std::string>::lift(KernelBuffer{0, 0, nullptr}), "");
    EXPECT_EQ(s.code, 0);
    EXPECT_EQ(rechenkern_contract_version(), 30u);
}

TEST(PufferDeathTest, KaputtePufferHaltenDenKern) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::uint8_t byte = 1;
    KernelCallStatus s = status(0);
    EXPECT_DEATH(rechenkern_buffer_from_bytes(ForeignBytes{-1, &byte}, &s), "bytes length negative or overflowed");
    EXPECT_DEATH(rechenkern_buffer_from_bytes(ForeignBytes{3, nullptr}, &s), "null ForeignBytes had non-zero length");
    std::uint8_t feld[4] = {};
    EXPECT_DEATH(rechenkern_buffer_free(KernelBuffer{2, 3, feld}, &s), "length exceeds its capacity");
    EXPECT_DEATH(rechenkern_buffer_free(KernelBuffer{0, 3, nullptr}, &s), "null data");
}

namespace {
struct Zaehlobjekt {
    static inline std::atomic<int> lebend{0};
    Zaehlobjekt() { ++lebend; }
    ~Zaehlobjekt() { --lebend; }
};
}  // namespace

TEST(Griff, KlonenUndFreigebenHaltenDieWaage) {
    using G = rk::eintritt::Griff<Zaehlobjekt>;
    const std::uint64_t h = G::neu(std::make_unique<Zaehlobjekt>());
    EXPECT_EQ(G::klone(h), h);
    std::vector<std::thread> faeden;
    for (int i = 0; i < 8; ++i)
        faeden.emplace_back([h] {
            for (int k = 0; k < 1000; ++k) {
                G::klone(h);
                G::gib_frei(h);
            }
        });
    for (auto& f : faeden) f.join();
    G::gib_frei(h);
    EXPECT_EQ(Zaehlobjekt::lebend, 1);
    G::gib_frei(h);
    EXPECT_EQ(Zaehlobjekt::lebend, 0);
}

TEST(Griff, DiktatOhneGriffRuftDenKernNie) {
    { RK::Diktat ohne{RK::Diktat::NoHandle{}}; }
    // This build has no speech engine: the constructor refuses with its
    // declared error, and no kernel object is made.
    EXPECT_THROW(RK::Diktat::neu("/kein/modell.bin"), RK::DiktatFehler);
}
