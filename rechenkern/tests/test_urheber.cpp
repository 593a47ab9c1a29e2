#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "Rechenkern.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Rechenkern::Urheberlauf;
using Rechenkern::ZitierFehler;

const std::string beschaedigt = "Der Stand des Blatts ist beschädigt.";
const Bytes leererStand{0, 0};

Bytes ziehe(const Bytes& stand, const std::string& md, std::uint64_t geraet, const std::string& person) {
    return Rechenkern::textstandNachziehen(stand, md, geraet, person);
}

std::string text(const Bytes& stand) { return Rechenkern::textstandText(stand); }

// The sentence of the error a call ends with, or "" when it succeeds.
template <class F>
std::string fehlerVon(F&& f) {
    try {
        f();
    } catch (const ZitierFehler& e) {
        const auto* u = std::get_if<ZitierFehler::UnlesbareDatei>(&e.fall);
        if (!u) return "anderer Fall";
        EXPECT_EQ(Rechenkern::fehlermeldung(e), u->grund);
        return u->grund;
    }
    return "";
}

TEST(Textstand, EmptyStateAndEmptyMarkdownGiveTheEmptyUpdate) {
    EXPECT_EQ(ziehe({}, "", 7, "p-1"), leererStand);
    EXPECT_EQ(text({}), "");
    EXPECT_EQ(text(leererStand), "");
    EXPECT_TRUE(Rechenkern::textstandUrheber({}, "", 7, "p-1").empty());
}

TEST(Textstand, FirstTextBelongsToItsPersonWhoeverAsks) {
    const Bytes s = ziehe({}, "Pflege ist Beziehung.", 3, "anna");
    EXPECT_EQ(text(s), "Pflege ist Beziehung.");
    for (const std::uint64_t geraet : {3ULL, 4ULL, 99ULL}) {
        SCOPED_TRACE(geraet);
        EXPECT_EQ(Rechenkern::textstandUrheber(s, "Pflege ist Beziehung.", geraet, "jemand"),
                  (std::vector<Urheberlauf>{{21, "anna"}}));
    }
}

TEST(Textstand, SameMarkdownAgainChangesNothingEvenForAnotherPerson) {
    const Bytes s = ziehe({}, "Ein Satz.", 3, "anna");
    EXPECT_EQ(ziehe(s, "Ein Satz.", 3, "anna"), s);
    EXPECT_EQ(ziehe(s, "Ein Satz.", 3, "bernd"), s);
    EXPECT_EQ(Rechenkern::textstandUrheber(s, "Ein Satz.", 3, "bernd"), (std::vector<Urheberlauf>{{9, "anna"}}));
}

TEST(Textstand, ALaterPersonOnTheSameDeviceTakesAllItsText) {
    Bytes s = ziehe({}, "Alt.", 3, "anna");
    s = ziehe(s, "Alt. Neu.", 3, "bernd");
    EXPECT_EQ(Rechenkern::textstandUrheber(s, "Alt. Neu.", 5, "x"), (std::vector<Urheberlauf>{{9, "bernd"}}));
}

TEST(Textstand, EditsKeepTheAuthorshipOfWhatStays) {
    Bytes s = ziehe({}, "Die Pflege plant.", 1, "anna");
    s = ziehe(s, "Die gute Pflege plant heute.", 2, "bernd");
    s = ziehe(s, "Die gute Pflege plant.", 1, "anna");
    EXPECT_EQ(text(s), "Die gute Pflege plant.");
    EXPECT_EQ(Rechenkern::textstandUrheber(s, "Die gute Pflege plant.", 9, ""),
              (std::vector<Urheberlauf>{{4, "anna"}, {5, "bernd"}, {13, "anna"}}));
}

TEST(Textstand, UnitsAreUtf16AndAStrayObjectCharacterTakesNoRoom) {
    struct Fall {
        std::string md;
        std::uint32_t laenge;
    };
    const std::vector<Fall> faelle{
        {"a\xF0\x9F\x98\x80" "b", 4},     // U+1F600 counts 2
        {"\xC3\xA4\xE2\x82\xAC", 2},      // ä and € count 1 each
        {"a\xEF\xBF\xBC" "b", 2},         // U+FFFC counts nothing
        {"\xEF\xBF\xBC", 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.md);
        const Bytes s = ziehe({}, f.md, 1, "anna");
        EXPECT_EQ(text(s), f.md);
        const auto laeufe = Rechenkern::textstandUrheber(s, f.md, 1, "anna");
        if (f.laenge == 0) {
            EXPECT_TRUE(laeufe.empty());
        } else {
            EXPECT_EQ(laeufe, (std::vector<Urheberlauf>{{f.laenge, "anna"}}));
        }
    }
}

TEST(Textstand, ACitationIsOneUnitOfWhoeverWroteItsBeginning) {
    Bytes s = ziehe({}, "Siehe [@a] heute.", 1, "anna");
    s = ziehe(s, "Siehe [@a; @b] heute.", 2, "bernd");
    EXPECT_EQ(Rechenkern::textstandUrheber(s, "Siehe [@a; @b] heute.", 9, ""),
              (std::vector<Urheberlauf>{{14, "anna"}}));
    s = ziehe(s, "Siehe [@a; @b] heute. Auch [@c].", 2, "bernd");
    EXPECT_EQ(Rechenkern::textstandUrheber(s, "Siehe [@a; @b] heute. Auch [@c].", 9, ""),
              (std::vector<Urheberlauf>{{14, "anna"}, {8, "bernd"}}));
}

TEST(Textstand, TextRoundTripsThroughTheState) {
    const std::vector<std::string> texte{
        "", "x", "# Titel\n\nAbsatz mit [@a, S. 12].\n", "\xF0\x9F\x98\x80\xF0\x9F\x98\x81", std::string(5000, 'z'),
        "Zeile\r\nmit Tab\tund \\ Backslash"};
    Bytes s;
    for (const std::string& t : texte) {
        SCOPED_TRACE(t.substr(0, 40));
        s = ziehe(s, t, 4, "p");
        EXPECT_EQ(text(s), t);
        EXPECT_EQ(ziehe(s, t, 4, "p"), s);
        EXPECT_EQ(Rechenkern::textstandVereinen({s}), s);
    }
}

TEST(Textstand, ConcurrentWordsAtOnePlaceMergeTheSameInEitherOrder) {
    const Bytes basis = ziehe({}, "Wir pflegen.", 1, "anna");
    const Bytes a = ziehe(basis, "Wir pflegen gern.", 2, "bernd");
    const Bytes b = ziehe(basis, "Wir pflegen gut.", 3, "clara");
    const Bytes ab = Rechenkern::textstandVereinen({a, b});
    const Bytes ba = Rechenkern::textstandVereinen({b, a});
    const std::string t = text(ab);
    EXPECT_EQ(t, text(ba));
    EXPECT_TRUE(t == "Wir pflegen gern gut." || t == "Wir pflegen gut gern.") << t;
    const auto laeufe = Rechenkern::textstandUrheber(ab, t, 1, "anna");
    const std::vector<Urheberlauf> erwartet =
        t == "Wir pflegen gern gut."
            ? std::vector<Urheberlauf>{{11, "anna"}, {5, "bernd"}, {4, "clara"}, {1, "anna"}}
            : std::vector<Urheberlauf>{{11, "anna"}, {4, "clara"}, {5, "bernd"}, {1, "anna"}};
    EXPECT_EQ(laeufe, erwartet);
    // Merging a state again changes nothing.
    EXPECT_EQ(text(Rechenkern::textstandVereinen({ab, a, b, ab})), t);
    EXPECT_EQ(Rechenkern::textstandVereinen({ab, a}), Rechenkern::textstandVereinen({ab}));
}

TEST(Textstand, MergingEmptyListsAndEmptyMembers) {
    EXPECT_EQ(Rechenkern::textstandVereinen({}), leererStand);
    EXPECT_EQ(Rechenkern::textstandVereinen({{}, {}}), leererStand);
    const Bytes s = ziehe({}, "Nur einer.", 5, "p");
    EXPECT_EQ(Rechenkern::textstandVereinen({s}), s);
    EXPECT_EQ(Rechenkern::textstandVereinen({{}, s, {}}), s);
}

// Several devices edit copies of one sheet at random; whatever order the
// states are merged in, every merge gives the same text, and a merge of a
// merge changes nothing.
TEST(Textstand, RandomConcurrentEditsConvergeInEveryOrder) {
    std::mt19937 zufall(20240613);
    const std::vector<std::string> woerter{"Pflege", " ", "Studie", "\xC3\xBC", "\xF0\x9F\x98\x80", "\n", "[@a]", "x"};
    const auto bearbeite = [&](std::string t) {
        const int schritte = 1 + static_cast<int>(zufall() % 4);
        for (int k = 0; k < schritte; ++k) {
            // Work on whole characters: find a character boundary.
            std::size_t stelle = t.empty() ? 0 : zufall() % (t.size() + 1);
            while (stelle < t.size() && (static_cast<unsigned char>(t[stelle]) & 0xC0) == 0x80) ++stelle;
            if (zufall() % 3 == 0 && stelle < t.size()) {
                std::size_t ende = stelle + 1 + zufall() % 6;
                ende = std::min(ende, t.size());
                while (ende < t.size() && (static_cast<unsigned char>(t[ende]) & 0xC0) == 0x80) ++ende;
                t.erase(stelle, ende - stelle);
            } else {
                t.insert(stelle, woerter[zufall() % woerter.size()]);
            }
        }
        return t;
    };
    for (int runde = 0; runde < 30; ++runde) {
        SCOPED_TRACE(runde);
        std::vector<Bytes> staende(4, ziehe({}, "Anfang der Arbeit.", 1, "p1"));
        for (int zug = 0; zug < 6; ++zug) {
            const std::size_t g = zufall() % staende.size();
            staende[g] = ziehe(staende[g], bearbeite(text(staende[g])), 10 + g, "p" + std::to_string(g));
            if (zufall() % 3 == 0) {
                const std::size_t h = zufall() % staende.size();
                staende[g] = Rechenkern::textstandVereinen({staende[g], staende[h]});
            }
        }
        std::vector<std::size_t> reihe{0, 1, 2, 3};
        std::string erwartet;
        bool erste = true;
        do {
            std::vector<Bytes> liste;
            for (const std::size_t i : reihe) liste.push_back(staende[i]);
            const Bytes m = Rechenkern::textstandVereinen(liste);
            if (erste) erwartet = text(m), erste = false;
            ASSERT_EQ(text(m), erwartet);
            ASSERT_EQ(text(Rechenkern::textstandVereinen({m, staende[reihe[0]]})), erwartet);
        } while (std::next_permutation(reihe.begin(), reihe.end()));
        // Pairwise merges merged again give the same as all at once.
        const Bytes links = Rechenkern::textstandVereinen({staende[0], staende[1]});
        const Bytes rechts = Rechenkern::textstandVereinen({staende[3], staende[2]});
        EXPECT_EQ(text(Rechenkern::textstandVereinen({rechts, links})), erwartet);
        // Authorship covers the whole edit surface (one unit per citation), unit for unit.
        const std::string t = text(links);
        std::uint64_t einheiten = 0;
        for (const char c : Rechenkern::liesBelege(t).text) {
            const auto b = static_cast<unsigned char>(c);
            if ((b & 0xC0) != 0x80) einheiten += b >= 0xF0 ? 2 : 1;
        }
        std::uint64_t summe = 0;
        for (const auto& l : Rechenkern::textstandUrheber(links, t, 1, "p1")) summe += l.laenge;
        EXPECT_EQ(summe, einheiten);
    }
}

TEST(Textstand, NewSinceTheLastVisit) {
    Bytes s = ziehe({}, "Anna schreibt.", 1, "anna");
    s = ziehe(s, "Anna schreibt. Bernd auch.", 2, "bernd");
    const std::string md = "Anna schreibt. Bernd auch.";
    // Never seen: everything the caller did not write.
    EXPECT_EQ(Rechenkern::textstandNeu(s, md, 1, "anna", {}),
              (std::vector<Urheberlauf>{{14, ""}, {12, "bernd"}}));
    // Seen right after the last change: nothing is new.
    const Bytes gesehen = Rechenkern::textstandSchnappschuss(s);
    EXPECT_EQ(Rechenkern::textstandNeu(s, md, 1, "anna", gesehen), (std::vector<Urheberlauf>{{26, ""}}));
    EXPECT_EQ(Rechenkern::textstandNeu(s, md, 3, "clara", gesehen), (std::vector<Urheberlauf>{{26, ""}}));
    // Written after the visit: only that is new.
    const Bytes danach = ziehe(s, "Anna schreibt. Bernd auch. Clara?", 3, "clara");
    EXPECT_EQ(Rechenkern::textstandNeu(danach, "Anna schreibt. Bernd auch. Clara?", 1, "anna", gesehen),
              (std::vector<Urheberlauf>{{26, ""}, {7, "clara"}}));
}

TEST(Textstand, UnsavedTypingIsTheCallersButNotNewToThem) {
    const Bytes s = ziehe({}, "Gespeichert.", 1, "anna");
    const std::string md = "Gespeichert. Getippt.";
    EXPECT_EQ(Rechenkern::textstandUrheber(s, md, 2, "bernd"),
              (std::vector<Urheberlauf>{{12, "anna"}, {9, "bernd"}}));
    EXPECT_EQ(Rechenkern::textstandNeu(s, md, 2, "bernd", {}), (std::vector<Urheberlauf>{{12, "anna"}, {9, ""}}));
    // Drawing in for the runs is not stored.
    EXPECT_EQ(text(s), "Gespeichert.");
}

TEST(Textstand, SnapshotOfAnEmptyStateIsEmpty) {
    EXPECT_EQ(Rechenkern::textstandSchnappschuss({}), leererStand);
    EXPECT_EQ(Rechenkern::textstandSchnappschuss(leererStand), leererStand);
}

TEST(Textstand, SnapshotHoldsDeletionsThenStateVector) {
    Bytes s = ziehe({}, "abc", 5, "p");   // client 5, clocks 0..2, map entry at clock 3
    s = ziehe(s, "ac", 5, "p");
    // Deleted: client 5, one range, clock 1, length 1. State: client 5 at 4.
    EXPECT_EQ(Rechenkern::textstandSchnappschuss(s), (Bytes{1, 5, 1, 1, 1, 1, 5, 4}));
}

TEST(Textstand, BrokenInputFailsWithTheSheetSentence) {
    const Bytes s = ziehe(ziehe({}, "Ein ganzer Absatz mit Text.", 3, "anna"), "Ein Absatz mit mehr Text.", 4, "bernd");
    const Bytes g = Rechenkern::textstandSchnappschuss(s);
    for (std::size_t n = 1; n < s.size(); ++n) {
        SCOPED_TRACE(n);
        const Bytes kurz(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_EQ(fehlerVon([&] { text(kurz); }), beschaedigt);
        EXPECT_EQ(fehlerVon([&] { Rechenkern::textstandVereinen({s, kurz}); }), beschaedigt);
        EXPECT_EQ(fehlerVon([&] { ziehe(kurz, "x", 1, ""); }), beschaedigt);
    }
    for (std::size_t n = 1; n < g.size(); ++n) {
        SCOPED_TRACE(n);
        const Bytes kurz(g.begin(), g.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_EQ(fehlerVon([&] { Rechenkern::textstandNeu(s, "x", 1, "", kurz); }), beschaedigt);
    }
    EXPECT_EQ(fehlerVon([&] { text({0xFF, 0xFF, 0xFF}); }), beschaedigt);
    EXPECT_EQ(fehlerVon([&] { Rechenkern::textstandSchnappschuss({1}); }), beschaedigt);
    EXPECT_EQ(fehlerVon([&] { Rechenkern::textstandUrheber({2, 0}, "x", 1, ""); }), beschaedigt);
}

// Random bytes and damaged states never bring the kernel down: each call
// either reads them or reports the damaged state.
TEST(Textstand, RandomAndDamagedBytesNeverCrash) {
    const Bytes s = ziehe(ziehe({}, "Kurzer Text mit \xC3\xA4 und [@a].", 3, "anna"), "Kurzer Text, ge\xC3\xA4ndert.", 4, "b");
    std::mt19937 zufall(7);
    for (int i = 0; i < 3000; ++i) {
        Bytes b;
        if (i % 2 == 0) {
            b.resize(zufall() % 64);
            for (auto& x : b) x = static_cast<std::uint8_t>(zufall());
        } else {
            b = s;
            const int stoerungen = 1 + static_cast<int>(zufall() % 3);
            for (int k = 0; k < stoerungen; ++k) b[zufall() % b.size()] = static_cast<std::uint8_t>(zufall());
        }
        const std::string f1 = fehlerVon([&] { text(b); });
        const std::string f2 = fehlerVon([&] { Rechenkern::textstandVereinen({s, b}); });
        const std::string f3 = fehlerVon([&] { Rechenkern::textstandNeu(s, "Text", 2, "p", b); });
        const std::string f4 = fehlerVon([&] { Rechenkern::textstandUrheber(b, "Kurzer Text", 2, "p"); });
        for (const std::string& f : {f1, f2, f3, f4}) ASSERT_TRUE(f.empty() || f == beschaedigt) << f;
        if (f1.empty()) {
            // Whatever could be read is written out again in a readable form.
            const Bytes neu = Rechenkern::textstandVereinen({b});
            ASSERT_EQ(fehlerVon([&] { Rechenkern::textstandVereinen({neu, s}); }), "");
        }
    }
}

}  // namespace
