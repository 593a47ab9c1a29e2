#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "Rechenkern.hpp"

namespace {

constexpr std::uint32_t u32max = std::numeric_limits<std::uint32_t>::max();

TEST(StandDerRecherche, FiveCountsFromTheArguments) {
    const Rechenkern::Recherchestand stand = Rechenkern::standDerRecherche(5, 3, 2, 1, 1);
    EXPECT_EQ(stand.gefunden, 10U);
    EXPECT_EQ(stand.dublettenEntfernt, 5U);
    EXPECT_EQ(stand.ohneDubletten, 5U);
    EXPECT_EQ(stand.gesichtet, 2U);
    EXPECT_EQ(stand.eingeschlossen, 1U);

    const Rechenkern::Recherchestand null = Rechenkern::standDerRecherche(0, 0, 0, 0, 0);
    EXPECT_EQ(null, (Rechenkern::Recherchestand{0, 0, 0, 0, 0}));
}

TEST(StandDerRecherche, EverySumSaturates) {
    // duplicates saturate, and so the found count that adds them
    EXPECT_EQ(Rechenkern::standDerRecherche(7, u32max, 1, 0, 0), (Rechenkern::Recherchestand{u32max, u32max, 7, 0, 0}));
    // the found count saturates on its own
    EXPECT_EQ(Rechenkern::standDerRecherche(u32max, 1, 0, 0, 0), (Rechenkern::Recherchestand{u32max, 1, u32max, 0, 0}));
    // the screened count saturates
    EXPECT_EQ(Rechenkern::standDerRecherche(0, 0, 0, u32max, 2), (Rechenkern::Recherchestand{0, 0, 0, u32max, u32max}));
    // exactly at the limit is no saturation yet
    EXPECT_EQ(Rechenkern::standDerRecherche(u32max - 3, 2, 1, u32max - 1, 1),
              (Rechenkern::Recherchestand{u32max, 3, u32max - 3, u32max, u32max - 1}));
}

TEST(BausteinName, DefaultNamesBecomeQuestions) {
    struct Fall {
        std::string aufbau;
        std::uint32_t stelle;
        std::string titel, name;
    };
    const std::vector<Fall> faelle{
        {"pico", 0, "Personen", "Wer?"},
        {"pico", 1, "Maßnahme", "Was?"},
        {"pico", 2, "Vergleich", "Womit verglichen?"},
        {"pico", 3, "Ergebnis", "Woran gemessen?"},
        {"pico", 1, "Massnahme", "Massnahme"},
        {"pico", 1, "maßnahme", "maßnahme"},
        {"pico", 1, "Maßnahme ", "Maßnahme "},
        {"pico", 2, "Ergebnis", "Ergebnis"},
        {"pico", 4, "Personen", "Personen"},
        {"pico", 4294967295U, "Personen", "Personen"},
        {"pico-qualitativ", 1, "Phänomen", "Was wird erlebt?"},
        {"pico-qualitativ", 2, "Kontext", "In welchem Zusammenhang?"},
        {"peo", 1, "Einfluss", "Was wirkt ein?"},
        {"peo", 2, "Ergebnis", "Was folgt daraus?"},
        {"spider", 0, "Stichprobe", "Stichprobe"},
        {"frei", 0, "Block 1", "Block 1"},
        {"", 0, "Personen", "Personen"},
        {"PICO", 0, "Personen", "Personen"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.aufbau + " " + std::to_string(f.stelle) + " " + f.titel);
        EXPECT_EQ(Rechenkern::bausteinName(f.aufbau, f.stelle, f.titel), f.name);
    }
}

std::vector<bool> befunde(const Rechenkern::Fragepruefung& p) {
    std::vector<bool> b;
    for (const auto& befund : p.befunde) b.push_back(befund.kommtVor);
    return b;
}

using Stellen = std::vector<Rechenkern::Wortstelle>;

TEST(PruefeFrage, WordsAsAReaderLooksForThem) {
    struct Fall {
        std::string was;
        std::string titel, abstract;
        std::vector<std::string> begriffe;
        bool kommt_vor;
        Stellen stellen;
    };
    const std::vector<Fall> faelle{
        {"Stern deckt das Wort", "", "Die Pflegekräfte", {"Pflege*"}, true, {{0, 4, 16}}},
        {"Stern bis zum Bindestrich", "", "Pflege-Kraft", {"Pflege*"}, true, {{0, 0, 6}}},
        {"ohne Stern am Bindestrich", "", "Pflege-Kraft", {"Pflege"}, true, {{0, 0, 6}}},
        {"ohne Stern klein", "", "die pflege", {"Pflege"}, true, {{0, 4, 10}}},
        {"ohne Stern kein Wortanfang", "", "Pflegekraft", {"Pflege"}, false, {}},
        {"Anführungszeichen zählen nicht", "", "older adults", {"\"older adults\""}, true, {{0, 0, 12}}},
        {"typografische bleiben", "", "„older“ adults", {"„older“"}, true, {{0, 0, 7}}},
        {"typografische fehlen", "", "older adults", {"„older“"}, false, {}},
        {"Leerraum zwischen Wörtern", "", "older  \n\u00A0adults", {"older adults"}, true, {{0, 0, 15}}},
        {"kein Bindestrich statt Leerzeichen", "", "older-adults", {"older adults"}, false, {}},
        {"Text endet nach Leerraum", "", "the older ", {"older adults"}, false, {}},
        {"Großschreibung", "", "nurse", {"NURSE"}, true, {{0, 0, 5}}},
        {"Kleinschreibung", "", "NURSE", {"nurse"}, true, {{0, 0, 5}}},
        {"Umlaut", "", "ÄLTERE", {"ältere"}, true, {{0, 0, 6}}},
        {"nicht im Wort", "", "healthcare", {"care"}, false, {}},
        {"nur Sterne", "care", "care", {"**", " \" ", "\"\""}, false, {}},
        {"Stern mitten im Begriff", "", "a*b", {"a*b"}, true, {{0, 0, 3}}},
        {"nur im Titel", "Sturz im Heim", "", {"Sturz"}, true, {}},
        {"Emoji verschiebt", "", "😀 Pflege", {"pflege"}, true, {{0, 3, 9}}},
        {"Stern und Leerzeichen am Ende", "", "Pflegeheim", {"Pflege* *"}, true, {{0, 0, 10}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const Rechenkern::Fragepruefung p = Rechenkern::pruefeFrage(f.titel, f.abstract, {{"B", f.begriffe}});
        ASSERT_EQ(p.befunde.size(), 1U);
        EXPECT_EQ(p.befunde[0].name, "B");
        EXPECT_EQ(p.befunde[0].kommtVor, f.kommt_vor);
        EXPECT_EQ(p.stellen, f.stellen);
    }
}

TEST(PruefeFrage, BlocksAndOverlaps) {
    // Two blocks on the same words: one place, for the first block; both found.
    Rechenkern::Fragepruefung p = Rechenkern::pruefeFrage("", "falls in nursing homes", {{"A", {"nursing"}}, {"B", {"nurs*"}}});
    EXPECT_EQ(befunde(p), (std::vector<bool>{true, true}));
    EXPECT_EQ(p.stellen, (Stellen{{0, 9, 16}}));

    // The longer match at the same start wins; one starting inside it is dropped even when longer.
    p = Rechenkern::pruefeFrage("", "nursing home care staff",
                                {{"A", {"nursing"}}, {"B", {"nursing home"}}, {"C", {"home care staff"}}});
    EXPECT_EQ(befunde(p), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(p.stellen, (Stellen{{1, 0, 12}}));

    // A block without terms has no finding but keeps its place in the numbering.
    p = Rechenkern::pruefeFrage("Sturz", "Demenz und Sturz", {{"A", {}}, {"B", {"Sturz"}}, {"C", {"Delir"}}, {"D", {"Demenz"}}});
    ASSERT_EQ(p.befunde.size(), 3U);
    EXPECT_EQ(p.befunde[0].name, "B");
    EXPECT_EQ(befunde(p), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(p.stellen, (Stellen{{3, 0, 6}, {1, 11, 16}}));

    // A title match settles the finding, the abstract is still searched for places.
    p = Rechenkern::pruefeFrage("Sturz", "Ein Fall im Heim", {{"A", {"Sturz", "Heim"}}});
    EXPECT_EQ(befunde(p), (std::vector<bool>{true}));
    EXPECT_EQ(p.stellen, (Stellen{{0, 12, 16}}));

    // Empty title and abstract: nothing is found.
    p = Rechenkern::pruefeFrage("", "", {{"A", {"x"}}, {"B", {"y*"}}});
    EXPECT_EQ(befunde(p), (std::vector<bool>{false, false}));
    EXPECT_TRUE(p.stellen.empty());

    // Overlapping matches of one term: "a a" in "a a a" at 0 and 2; the second overlaps.
    p = Rechenkern::pruefeFrage("", "a a a", {{"A", {"a a"}}});
    EXPECT_EQ(p.stellen, (Stellen{{0, 0, 3}}));
}

}  // namespace
