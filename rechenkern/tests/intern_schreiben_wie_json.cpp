// The entry writer and the in-place normalisation take short cuts for the
// common case; their results must stay exactly those of the library's own
// writer and of nfc().
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "eintrag/eintrag.hpp"
#include "text/normal.hpp"

namespace {

using rechenkern::eintrag::Json;
using std::string;

string wie_nlohmann(const Json& wert) { return wert.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Texts from pieces that need every kind of treatment: plain ASCII, the
// characters JSON escapes, control characters, DEL, multi-byte UTF-8 and
// ill-formed bytes.
string zufallstext(std::mt19937& zufall) {
    static const std::vector<string> stuecke = {
        "abc", " ", "\"", "\\", "\b", "\f", "\n", "\r", "\t", string(1, '\0'), "\x01", "\x1f", "\x7f",
        "ä", "ß", "\xE2\x80\x93", "\xF0\x9F\x98\x80", "\xC3", "\xE2\x80", "\xFF", "\xED\xA0\x80", "/", "u",
    };
    string t;
    const int n = static_cast<int>(zufall() % 8);
    for (int i = 0; i < n; ++i) t += stuecke[zufall() % stuecke.size()];
    return t;
}

Json zufallswert(std::mt19937& zufall, int tiefe) {
    switch (zufall() % (tiefe > 3 ? 5 : 7)) {
    case 0: return Json(zufallstext(zufall));
    case 1: return Json(static_cast<std::int64_t>(zufall()) - (1 << 30));
    case 2: return Json(static_cast<double>(zufall() % 100000) / 7.0);
    case 3: return Json(zufall() % 2 == 0);
    case 4: return Json(nullptr);
    case 5: {
        Json a = Json::array();
        const int n = static_cast<int>(zufall() % 4);
        for (int i = 0; i < n; ++i) a.push_back(zufallswert(zufall, tiefe + 1));
        return a;
    }
    default: {
        Json o = Json::object();
        const int n = static_cast<int>(zufall() % 4);
        for (int i = 0; i < n; ++i) o[zufallstext(zufall)] = zufallswert(zufall, tiefe + 1);
        return o;
    }
    }
}

TEST(EintragSchreiben, WritesEveryValueAsTheLibraryDoes) {
    std::mt19937 zufall(20261218);
    for (int i = 0; i < 20000; ++i) {
        const Json wert = zufallswert(zufall, 0);
        ASSERT_EQ(rechenkern::eintrag::schreibe(wert), wie_nlohmann(wert)) << i;
    }
}

TEST(EintragSchreiben, EdgeTexts) {
    const std::vector<string> faelle = {
        "", "plain", "\"quoted\"", "back\\slash", string("nul\0byte", 8), "tab\tline\nfeed", "del\x7f",
        "Müller–Groß", "cut \xC3", "lone \x80", "surrogate \xED\xA0\x80", "overlong \xC0\xAF",
    };
    for (const auto& t : faelle) {
        const Json o = {{"title", t}, {t, {1, 2.5, nullptr, true}}};
        EXPECT_EQ(rechenkern::eintrag::schreibe(o), wie_nlohmann(o)) << t;
    }
}

TEST(EintragSchreiben, FlatEntriesAsObjects) {
    static const std::vector<std::string_view> namen = {"type", "title", "URL", "_herkunft", "DOI", "author",
                                                        "issued", "abstract", "a", "Z", "\xC3\xA4", ""};
    std::mt19937 zufall(7);
    for (int i = 0; i < 5000; ++i) {
        rechenkern::eintrag::Flacheintrag flach;
        Json objekt = Json::object();
        std::vector<std::string_view> reihe = namen;
        std::shuffle(reihe.begin(), reihe.end(), zufall);
        reihe.resize(zufall() % reihe.size());
        for (const auto name : reihe) {
            const Json wert = zufallswert(zufall, 1);
            if (wert.is_string() && zufall() % 2 == 0) {
                flach.text(name, wert.get<string>());
            } else {
                flach.wert(name, wert);
            }
            objekt[string(name)] = wert;
        }
        const Json* titel = rechenkern::eintrag::member(objekt, "title");
        const string* flacher_titel = flach.text_von("title");
        ASSERT_EQ(flacher_titel != nullptr, titel != nullptr && titel->is_string()) << i;
        if (flacher_titel) EXPECT_EQ(*flacher_titel, titel->get<string>());
        ASSERT_EQ(flach.geschrieben(), rechenkern::eintrag::schreibe(objekt)) << i;
    }
}

TEST(ZuNfc, AgreesWithNfc) {
    const std::vector<string> faelle = {
        "", "ascii", "a\xCC\x88", "\xC3\xA4", "e\xCC\x81\xCC\xA3", "\xEF\xAC\x81", "\xE1\x84\x80\xE1\x85\xA1",
        "cut \xC3", "lone \x80 a\xCC\x88", "\xED\xA0\x80", "Ω \xE2\x84\xA6",
    };
    for (const auto& t : faelle) {
        string an_ort = t;
        rechenkern::text::zu_nfc(an_ort);
        EXPECT_EQ(an_ort, rechenkern::text::nfc(t)) << t;
    }
}

}  // namespace
