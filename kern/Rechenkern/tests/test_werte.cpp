// Equality and hashing of boundary values, and the description of errors.
#include <gtest/gtest.h>

#include <cmath>
#include <unordered_set>

#include "Rechenkern.hpp"

namespace RK = Rechenkern;

namespace {
template <class T>
void gleichMitHash(const T& a, const T& b) {
    EXPECT_TRUE(RK::gleich(a, b));
    EXPECT_EQ(RK::hashWert(a), RK::hashWert(b));
}
}  // namespace

TEST(Werte, TexteVergleichenNachKanonischerAequivalenz) {
    const std::string vorab = "M\xC3\xBCller";      // precomposed ü
    const std::string zerlegt = "Mu\xCC\x88ller";   // u + combining diaeresis
    gleichMitHash(RK::Person{vorab, ""}, RK::Person{zerlegt, ""});
    gleichMitHash(std::vector<RK::Person>{{vorab, "A"}}, std::vector<RK::Person>{{zerlegt, "A"}});
    gleichMitHash(RK::Dublettenschluessel{vorab, {}, {}, {}}, RK::Dublettenschluessel{zerlegt, {}, {}, {}});
    EXPECT_FALSE((RK::Person{vorab, ""} == RK::Person{"Muller", ""}));
}

TEST(Werte, GleitkommaNachIeee) {
    const RK::Punkt nan{std::nan(""), 1.0};
    EXPECT_FALSE(nan == nan);
    gleichMitHash(RK::Punkt{0.0, 1.0}, RK::Punkt{-0.0, 1.0});
    RK::Zielstand z{};
    z.anteil = std::nan("");
    EXPECT_FALSE(z == z);
}

TEST(Werte, FelderZaehlenEinzeln) {
    struct Z {
        const char* was;
        bool gleich;
    };
    RK::Angaben a;
    RK::Angaben b;
    b.studienart = "rct";
    RK::KiFehler ohneSekunden{RK::KiFehler::ZuVieleAnfragen{std::nullopt}};
    RK::KiFehler nullSekunden{RK::KiFehler::ZuVieleAnfragen{0}};
    const std::vector<Z> faelle = {
        {"Angaben differ only in studienart", a == b},
        {"absent against empty optional",
         RK::Dublettenschluessel{std::nullopt, {}, {}, {}} == RK::Dublettenschluessel{"", {}, {}, {}}},
        {"sequence order", std::vector<std::string>{"a", "b"} == std::vector<std::string>{"b", "a"}},
        {"Kennung doi against pmid", RK::Kennung{RK::Kennung::doi{"1"}} == RK::Kennung{RK::Kennung::pmid{"1"}}},
        {"Verbundfehler cases", RK::Verbundfehler{RK::Verbundfehler::Kontingent{"x"}} ==
                                    RK::Verbundfehler{RK::Verbundfehler::Abgelehnt{"x"}}},
        {"seconds absent against 0", ohneSekunden == nullSekunden},
        {"Tonstueck text", RK::Tonstueck{1, 2, "a"} == RK::Tonstueck{1, 2, "b"}},
    };
    for (const auto& f : faelle) EXPECT_EQ(f.gleich, false) << f.was;
    EXPECT_TRUE(std::vector<std::string>{} == std::vector<std::string>{});
}

TEST(Werte, GleicheWerteSindEinSchluessel) {
    RK::Wegeintrag w{};
    w.titel = "Einleitung";
    std::unordered_set<RK::Wegeintrag> menge{w, w};
    EXPECT_EQ(menge.size(), 1u);
}

TEST(Werte, FehlerBeschreibenSichImDebugFormat) {
    EXPECT_STREQ(RK::KiFehler{RK::KiFehler::OhneKi{}}.what(), "Rechenkern.KiFehler.OhneKi");
    EXPECT_STREQ((RK::ZitierFehler{RK::ZitierFehler::UngueltigeQuellen{"a \"b\""}}.what()),
                 "Rechenkern.ZitierFehler.UngueltigeQuellen(grund: \"a \\\"b\\\"\")");
    EXPECT_STREQ((RK::Verbundfehler{RK::Verbundfehler::ZuSchnell{"pubmed", std::nullopt}}.what()),
                 "Rechenkern.Verbundfehler.ZuSchnell(dienst: \"pubmed\", wartenS: nil)");
    EXPECT_STREQ(RK::DiktatFehler{RK::DiktatFehler::Modell{"kaputt"}}.what(), "Rechenkern.DiktatFehler.Modell(\"kaputt\")");
    EXPECT_STREQ((RK::KiFehler{RK::KiFehler::NichtAngenommen{"x", 404}}.what()),
                 "Rechenkern.KiFehler.NichtAngenommen(wer: \"x\", status: 404)");
}
