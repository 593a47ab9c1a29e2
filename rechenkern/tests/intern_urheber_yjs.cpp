// The kernel's shared text state against the public Yjs library as an outside
// reference: each reads what the other wrote, and both merge concurrent edits
// into the same text. Skipped when the test tools are not installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "kern_typen.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;
using nlohmann::json;

std::string alsHex(const Bytes& b) {
    static const char* ziffern = "0123456789abcdef";
    std::string s;
    for (const std::uint8_t x : b) s += ziffern[x >> 4], s += ziffern[x & 15];
    return s;
}

Bytes ausHex(const std::string& s) {
    Bytes b;
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) b.push_back(static_cast<std::uint8_t>(std::stoi(s.substr(i, 2), nullptr, 16)));
    return b;
}

std::optional<json> frageYjs(const json& anfrage) {
    if (!std::filesystem::exists(std::filesystem::path(YJS_MODULE) / "yjs")) return std::nullopt;
    const auto datei = std::filesystem::temp_directory_path() / ("yjs_anfrage_" + std::to_string(::getpid()) + ".json");
    std::ofstream(datei) << anfrage.dump();
    const std::string befehl = "NODE_PATH='" + std::string(YJS_MODULE) + "' node '" + std::string(YJS_SKRIPT) +
                               "' < '" + datei.string() + "'";
    std::string aus;
    if (FILE* p = ::popen(befehl.c_str(), "r")) {
        char puffer[65536];
        std::size_t n;
        while ((n = std::fread(puffer, 1, sizeof puffer, p)) > 0) aus.append(puffer, n);
        ::pclose(p);
    }
    std::filesystem::remove(datei);
    if (aus.empty()) return std::nullopt;
    return json::parse(aus);
}

#define YJS_ODER_UEBERSPRINGEN(antwort, anfrage)                                    \
    const std::optional<json> antwort = frageYjs(anfrage);                          \
    if (!antwort) GTEST_SKIP() << "node mit yjs ist nicht installiert (tools/install-deps)"

// Runs as text, for comparing.
std::string alsText(const std::vector<rechenkern::Urheberlauf>& laeufe) {
    std::string s;
    for (const auto& l : laeufe) s += std::to_string(l.laenge) + ":" + l.person + " ";
    return s;
}

Bytes ziehe(const Bytes& s, const std::string& md, std::uint64_t g, const std::string& p) {
    return rechenkern::textstand_nachziehen(s, md, g, p);
}

TEST(UrheberYjs, YjsReadsTheKernelsStatesAndSnapshots) {
    Bytes basis = ziehe({}, "Die Pflege \xF0\x9F\x98\x80 plant.", 3, "anna");
    const Bytes a = ziehe(basis, "Die gute Pflege \xF0\x9F\x98\x80 plant heute.", 9007199254740993ULL, "bernd");
    const Bytes b = ziehe(basis, "Die Pflege plant morgen.", 12, "");
    const Bytes m = rechenkern::textstand_vereinen({a, b});
    const std::string t = rechenkern::textstand_text(m);
    YJS_ODER_UEBERSPRINGEN(y, (json{{"was", "lies"}, {"staende", {alsHex(a), alsHex(b)}}}));
    EXPECT_EQ((*y)["text"].get<std::string>(), t);
    // Device numbers are used by their low 53 bits.
    EXPECT_EQ((*y)["urheber"], (json{{"3", "anna"}, {"1", "bernd"}, {"12", ""}}));
    EXPECT_FALSE((*y)["wartet"].get<bool>());
    const Bytes yStand = ausHex((*y)["stand"].get<std::string>());
    EXPECT_EQ(rechenkern::textstand_text(yStand), t);
    EXPECT_EQ(alsHex(rechenkern::textstand_schnappschuss(m)), (*y)["schnappschuss"].get<std::string>());
    EXPECT_EQ(alsText(rechenkern::textstand_urheber(yStand, t, 5, "")), alsText(rechenkern::textstand_urheber(m, t, 5, "")));
}

TEST(UrheberYjs, KernelMergesYjsEditsLikeYjsInEveryOrder) {
    for (int seed = 1; seed <= 25; ++seed) {
        SCOPED_TRACE(seed);
        YJS_ODER_UEBERSPRINGEN(y, (json{{"was", "szenario"}, {"seed", seed}, {"zuege", 12 + seed % 30}}));
        std::vector<Bytes> staende;
        for (const auto& s : (*y)["staende"]) staende.push_back(ausHex(s.get<std::string>()));
        const std::string erwartet = (*y)["text"].get<std::string>();
        std::vector<std::size_t> reihe(staende.size());
        for (std::size_t i = 0; i < reihe.size(); ++i) reihe[i] = i;
        do {
            std::vector<Bytes> liste;
            for (const std::size_t i : reihe) liste.push_back(staende[i]);
            ASSERT_EQ(rechenkern::textstand_text(rechenkern::textstand_vereinen(liste)), erwartet);
        } while (std::next_permutation(reihe.begin(), reihe.end()));
    }
}

TEST(UrheberYjs, WaitingChangesSurviveLoadAndSave) {
    YJS_ODER_UEBERSPRINGEN(y, (json{{"was", "szenario"}, {"seed", 42}}));
    const Bytes basis = ausHex((*y)["basis"].get<std::string>());
    const Bytes ohne = ausHex((*y)["ohneBasis"].get<std::string>());
    const std::string erster = (*y)["ersterText"].get<std::string>();
    // Alone, the changes wait for their predecessors and show nothing.
    const Bytes wartend = rechenkern::textstand_vereinen({ohne});
    EXPECT_EQ(rechenkern::textstand_text(wartend), "");
    EXPECT_EQ(rechenkern::textstand_vereinen({wartend}), wartend);
    EXPECT_EQ(rechenkern::textstand_text(rechenkern::textstand_vereinen({wartend, basis})), erster);
    EXPECT_EQ(rechenkern::textstand_text(rechenkern::textstand_vereinen({basis, wartend})), erster);
    // Yjs reads the waiting changes the kernel kept.
    YJS_ODER_UEBERSPRINGEN(z, (json{{"was", "lies"}, {"staende", {alsHex(wartend), alsHex(basis)}}}));
    EXPECT_EQ((*z)["text"].get<std::string>(), erster);
    EXPECT_FALSE((*z)["wartet"].get<bool>());
}

TEST(UrheberYjs, YjsMergesTheKernelsRandomEditsToTheSameText) {
    std::mt19937 zufall(99);
    const std::vector<std::string> stuecke{"Pflege", " ", "\xC3\xBC", "\xF0\x9F\x98\x80", "\n", "x"};
    for (int runde = 0; runde < 10; ++runde) {
        SCOPED_TRACE(runde);
        std::vector<Bytes> staende(3, ziehe({}, "Anfang.", 1, "p1"));
        for (int zug = 0; zug < 8; ++zug) {
            const std::size_t g = zufall() % staende.size();
            std::string t = rechenkern::textstand_text(staende[g]);
            std::size_t p = zufall() % (t.size() + 1);
            while (p < t.size() && (static_cast<unsigned char>(t[p]) & 0xC0) == 0x80) ++p;
            if (zufall() % 3 == 0 && p < t.size()) {
                std::size_t e = p + 1;
                while (e < t.size() && (static_cast<unsigned char>(t[e]) & 0xC0) == 0x80) ++e;
                t.erase(p, e - p);
            } else {
                t.insert(p, stuecke[zufall() % stuecke.size()]);
            }
            staende[g] = ziehe(staende[g], t, 30 + g, "p" + std::to_string(g));
            if (zufall() % 4 == 0) staende[g] = rechenkern::textstand_vereinen({staende[g], staende[zufall() % 3]});
        }
        const Bytes m = rechenkern::textstand_vereinen(staende);
        json liste = json::array();
        for (const Bytes& s : staende) liste.push_back(alsHex(s));
        YJS_ODER_UEBERSPRINGEN(y, (json{{"was", "lies"}, {"staende", liste}}));
        EXPECT_EQ((*y)["text"].get<std::string>(), rechenkern::textstand_text(m));
    }
}

// A state written by another program may hold any kind of content: the
// kernel carries all of it through a merge and an edit unchanged.
TEST(UrheberYjs, EveryKindOfContentSurvivesTheKernel) {
    YJS_ODER_UEBERSPRINGEN(y, (json{{"was", "alleArten"}}));
    const Bytes stand = ausHex((*y)["stand"].get<std::string>());
    const std::string t = (*y)["text"].get<std::string>();
    EXPECT_EQ(rechenkern::textstand_text(stand), t);
    const Bytes gemischt = rechenkern::textstand_vereinen({stand});
    YJS_ODER_UEBERSPRINGEN(z, (json{{"was", "lies"}, {"staende", {alsHex(gemischt)}}}));
    EXPECT_EQ((*z)["beschreibung"], (*y)["beschreibung"]);
    EXPECT_EQ(rechenkern::textstand_schnappschuss(stand), rechenkern::textstand_schnappschuss(gemischt));

    const std::string neu = "Vorn " + t + " hinten";
    const Bytes bearbeitet = rechenkern::textstand_nachziehen(stand, neu, 8, "acht");
    YJS_ODER_UEBERSPRINGEN(b, (json{{"was", "lies"}, {"staende", {alsHex(bearbeitet)}}}));
    EXPECT_EQ((*b)["text"].get<std::string>(), neu);
    EXPECT_EQ((*b)["urheber"], (json{{"77", "person-77"}, {"8", "acht"}}));
}

}  // namespace
