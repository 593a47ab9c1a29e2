// The search module's pieces that other query builders reuse and that have
// no boundary function of their own.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "suche/datei.hpp"
#include "suche/json.hpp"
#include "suche/openalex.hpp"
#include "suche/pubmed.hpp"
#include "suche/tage.hpp"
#include "suche/wahlen.hpp"
#include "suche/worte.hpp"

namespace {

using namespace rechenkern;
using namespace rechenkern::suche;
using std::nullopt;
using std::optional;
using std::string;
using std::vector;

string satz_von(const std::function<void()>& aufruf) {
    try {
        aufruf();
    } catch (const ZitierFehler& f) {
        return std::get<ZitierFehler::UngueltigeSuche>(f.fall).grund;
    }
    return "(kein Fehler)";
}

vector<string> kennungen(const vector<const Wahl*>& wahlen) {
    vector<string> k;
    for (const Wahl* w : wahlen) k.emplace_back(w->kennung);
    return k;
}

TEST(SucheOder, ParenthesesOnlyWhereOrNeedsThem) {
    EXPECT_EQ(oder({}), nullopt);
    EXPECT_EQ(oder({"a"}), optional<string>("a"));
    EXPECT_EQ(oder({"a OR b"}), optional<string>("a OR b"));
    EXPECT_EQ(oder({"a", "b", "c"}), optional<string>("(a OR b OR c)"));
    EXPECT_EQ(oder_flach({}), nullopt);
    EXPECT_EQ(oder_flach({"a"}), optional<string>("a"));
    EXPECT_EQ(oder_flach({"a OR b"}), optional<string>("(a OR b)"));
    EXPECT_EQ(oder_flach({"a", "b"}), optional<string>("(a OR b)"));
}

TEST(SucheVerbunden, TestArticleQueries) {
    EXPECT_EQ(verbunden({}), "");
    EXPECT_EQ(verbunden({"NOT x"}), "all[sb] NOT x");
    EXPECT_EQ(verbunden({"a", "NOT x", "b"}), "a NOT x AND b");
    EXPECT_EQ(verbunden({"NOT", "a"}), "NOT AND a");  // "NOT" without its blank is an ordinary part
}

TEST(SucheKodiere, PercentEncodingPerByte) {
    EXPECT_EQ(kodiere("a b/ä", ""), "a%20b%2F%C3%A4");
    EXPECT_EQ(kodiere("a b/ä", "/"), "a%20b/%C3%A4");
    EXPECT_EQ(kodiere("Az09-._~:,", ":"), "Az09-._~:%2C");
    EXPECT_EQ(kodiere("ä", "\xC3\xA4"), "%C3%A4");  // only ASCII can be allowed
}

TEST(SucheWahlen, ChosenEntriesInTableOrder) {
    EXPECT_EQ(kennungen(gewaehlt(LAENDER(), {"us", "de", "us", "xx"})), (vector<string>{"de", "us"}));
    EXPECT_TRUE(gewaehlt(SPRACHEN(), {"DE"}).empty());

    const auto wahl = [](vector<string> sprachen) {
        Eingrenzung e{};
        e.sprachen = std::move(sprachen);
        const Sprachwahl w = sprachwahl(e);
        return std::pair(kennungen(w.gewaehlt), kennungen(w.ausgeschlossen));
    };
    EXPECT_EQ(wahl({"andere"}), std::pair(vector<string>{}, vector<string>{"de", "en", "fr", "es", "nl", "it"}));
    EXPECT_EQ(wahl({"en", "andere"}), std::pair(vector<string>{}, vector<string>{"de", "fr", "es", "nl", "it"}));
    EXPECT_EQ(wahl({"en"}), std::pair(vector<string>{"en"}, vector<string>{}));
    EXPECT_EQ(wahl({"Andere"}), std::pair(vector<string>{}, vector<string>{}));
    EXPECT_EQ(wahl({"de", "en", "fr", "es", "nl", "it", "andere"}), std::pair(vector<string>{}, vector<string>{}));
}

TEST(SucheTage, CheckGermanFormAndRange) {
    for (const auto& [tag, gueltig] : vector<std::pair<string, bool>>{{"2000-02-29", true},
                                                                      {"1900-02-29", false},
                                                                      {"2020-1-01", false},
                                                                      {"2020-00-10", false},
                                                                      {"2020-12-00", false},
                                                                      {"2020-12-31", true},
                                                                      {"2020-11-31", false},
                                                                      {"1799-12-31", false},
                                                                      {"2101-01-01", false},
                                                                      {"2020/12/31", false},
                                                                      {"2020-12-311", false}}) {
        EXPECT_EQ(tag_gueltig(tag), gueltig) << tag;
    }
    EXPECT_EQ(tag_de("2026-11-19"), optional<string>("19.11.2026"));
    EXPECT_EQ(tag_de("2026-13-45"), optional<string>("45.13.2026"));
    EXPECT_EQ(tag_de("19.11.2026"), nullopt);

    const auto bereich = [](optional<std::uint16_t> vj, optional<string> vt, optional<std::uint16_t> bj,
                            optional<string> bt) {
        Eingrenzung e{};
        e.von_jahr = vj;
        e.von_tag = std::move(vt);
        e.bis_jahr = bj;
        e.bis_tag = std::move(bt);
        optional<Tage> t;
        const string fehler = satz_von([&] { t = tage(e); });
        if (fehler != "(kein Fehler)") return fehler;
        if (!t) return string("nichts");
        return t->von.value_or("-") + " " + t->bis.value_or("-");
    };
    EXPECT_EQ(bereich(2015, nullopt, 2020, nullopt), "nichts");
    EXPECT_EQ(bereich(nullopt, "2020-03-01", 2019, nullopt), "Der Anfang liegt nach dem Ende. Tausch „von“ und „bis“.");
    EXPECT_EQ(bereich(2020, nullopt, nullopt, "2020-06-30"), "2020-01-01 2020-06-30");
    EXPECT_EQ(bereich(nullopt, nullopt, nullopt, "2020-02-30"),
              "Ein Tag steht als TT.MM.JJJJ zwischen 1800 und 2100, etwa 15.03.2020.");
    // The invalid day is reported before the order.
    EXPECT_EQ(bereich(nullopt, "2021-01-01", nullopt, "2020-02-30"),
              "Ein Tag steht als TT.MM.JJJJ zwischen 1800 und 2100, etwa 15.03.2020.");
    EXPECT_EQ(bereich(nullopt, "2022-05-05", nullopt, "2022-05-05"), "2022-05-05 2022-05-05");
    EXPECT_EQ(bereich(nullopt, "2022-05-05", nullopt, nullopt), "2022-05-05 -");
    EXPECT_EQ(bereich(nullopt, "", nullopt, nullopt), "Ein Tag steht als TT.MM.JJJJ zwischen 1800 und 2100, etwa 15.03.2020.");
}

TEST(SucheTausender, DigitGroups) {
    EXPECT_EQ(tausender(0), "0");
    EXPECT_EQ(tausender(999), "999");
    EXPECT_EQ(tausender(1000), "1.000");
    EXPECT_EQ(tausender(1234567), "1.234.567");
    EXPECT_EQ(tausender(18446744073709551615ULL), "18.446.744.073.709.551.615");
}

TEST(SucheOpenalex, FilterConditionsAndNotes) {
    struct Fall {
        string was;
        std::function<void(Eingrenzung&)> setze;
        vector<string> filter;
        vector<string> hinweise;
    };
    const string review =
        "Übersichtsarbeiten grenzt OpenAlex über den Typ „review“ ein; dazu zählen auch Übersichten, die nicht "
        "systematisch sind.";
    const auto nicht = [](const string& liste) {
        return "Danach grenzt OpenAlex nicht ein: " + liste + ". Die Treffer dort sind darin nicht eingegrenzt.";
    };
    const vector<Fall> faelle{
        {"nichts", [](Eingrenzung&) {}, {}, {}},
        {"von", [](Eingrenzung& e) { e.von_jahr = 2016; }, {"publication_year:>2015"}, {}},
        {"bis", [](Eingrenzung& e) { e.bis_jahr = 2019; }, {"publication_year:<2020"}, {}},
        {"beide", [](Eingrenzung& e) { e.von_jahr = 2020; e.bis_jahr = 2020; }, {"publication_year:2020-2020"}, {}},
        {"Tag", [](Eingrenzung& e) { e.von_tag = "2020-03-01"; e.bis_jahr = 2024; },
         {"from_publication_date:2020-03-01", "to_publication_date:2024-12-31"}, {}},
        {"nur bis Tag", [](Eingrenzung& e) { e.bis_tag = "2020-03-01"; }, {"to_publication_date:2020-03-01"}, {}},
        {"de en", [](Eingrenzung& e) { e.sprachen = {"en", "de"}; }, {"language:de|en"}, {}},
        {"de andere", [](Eingrenzung& e) { e.sprachen = {"de", "andere"}; },
         {"language:!en", "language:!fr", "language:!es", "language:!nl", "language:!it"}, {}},
        {"Übersichten", [](Eingrenzung& e) { e.studientypen = {"uebersicht", "metaanalyse"}; }, {"type:review"}, {review}},
        {"Übersicht und RCT", [](Eingrenzung& e) { e.studientypen = {"uebersicht", "rct"}; }, {}, {nicht("Studientyp")}},
        {"unbekannter Studientyp", [](Eingrenzung& e) { e.studientypen = {"xx"}; }, {}, {}},
        {"Länder", [](Eingrenzung& e) { e.laender = {"skandinavien", "de"}; },
         {"institutions.country_code:de|dk|fi|is|no|se"}, {}},
        {"weitere Länder", [](Eingrenzung& e) { e.laender = {"de"}; e.weitere_laender = "Polen"; }, {},
         {nicht("Land (weitere Länder kennt OpenAlex nicht)")}},
        {"Alter Autor Zeitschrift",
         [](Eingrenzung& e) {
             e.alter = {"kinder"};
             e.autoren = "A";
             e.zeitschriften = "Z";
         },
         {}, {nicht("Alter der Teilnehmenden, Autorin oder Autor, Zeitschrift")}},
        {"leere Autoren", [](Eingrenzung& e) { e.autoren = " , "; e.weitere_laender = ","; }, {}, {}},
        {"alles",
         [](Eingrenzung& e) {
             e.von_tag = "2020-03-01";
             e.bis_jahr = 2024;
             e.sprachen = {"en", "andere"};
             e.studientypen = {"uebersicht", "rct"};
             e.laender = {"us"};
             e.weitere_laender = "Polen";
             e.alter = {"aeltere"};
             e.nur_mit_abstract = true;
             e.nur_frei = true;
             e.autoren = "Müller J";
             e.zeitschriften = "Pflege";
             e.ohne = {Suchbegriff{"Demenz", Begriffsart::Wort, true, nullopt, ""}};
         },
         {"from_publication_date:2020-03-01", "to_publication_date:2024-12-31", "language:!de", "language:!fr",
          "language:!es", "language:!nl", "language:!it", "has_abstract:true", "is_oa:true"},
         {nicht("Studientyp, Land (weitere Länder kennt OpenAlex nicht), Alter der Teilnehmenden, Autorin oder Autor, "
                "Zeitschrift")}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Eingrenzung e{};
        f.setze(e);
        const OpenalexEingrenzung o = eingrenzung_openalex(e);
        EXPECT_EQ(o.filter, f.filter);
        EXPECT_EQ(o.hinweise, f.hinweise);
    }
    Eingrenzung kaputt{};
    kaputt.von_tag = "2020-13-01";
    EXPECT_EQ(satz_von([&] { eingrenzung_openalex(kaputt); }),
              "Ein Tag steht als TT.MM.JJJJ zwischen 1800 und 2100, etwa 15.03.2020.");
}

TEST(SucheJson, StrictReader) {
    const auto liest = [](std::string_view text) { return json::lies(text).has_value(); };
    EXPECT_TRUE(liest(" {\"a\":[1,-2.5e+3,true,false,null,\"\\u00e4\\ud83d\\ude00\"]} \r\n"));
    EXPECT_TRUE(liest("\"\\u0000\""));
    // Ill-formed UTF-8, also inside a string, and encoded surrogates.
    for (const string text : {"\"\xC3\"", "\"\xC0\xAF\"", "\"\xED\xA0\x80\"", "\"\xF4\x90\x80\x80\"", "\"\xFF\""}) {
        EXPECT_FALSE(liest(text)) << text;
    }
    for (const string text : {"\"\\ud83d\"", "\"\\ude00\"", "\"\\ud83d\\u0041\"", "\"\\ud83dx\"", "\"\\u12\"", "\"\\U0041\""}) {
        EXPECT_FALSE(liest(text)) << text;
    }
    for (const string text : {"01", "1.", ".5", "-", "1e", "+1", "0x10", "NaN", "Infinity", "tru", "nul", "[1,]",
                              "{\"a\":1,}", "{\"a\" 1}", "{a:1}", "[1 2]", "1 2", "\"a\nb\""}) {
        EXPECT_FALSE(liest(text)) << text;
    }
    // The same key twice, also when spelled with an escape, and among many keys.
    EXPECT_FALSE(liest("{\"ab\":1,\"a\\u0062\":2}"));
    string viele = "{";
    for (int i = 0; i < 20000; ++i) viele += "\"k" + std::to_string(i) + "\":0,";
    EXPECT_TRUE(liest(viele.substr(0, viele.size() - 1) + "}"));
    EXPECT_FALSE(liest(viele + "\"k19999\":1}"));
    // Nesting stops at the limit instead of at the end of the stack.
    const auto tief = [](std::size_t n) { return string(n, '[') + string(n, ']'); };
    EXPECT_TRUE(liest(tief(json::tiefe_hoechstens)));
    EXPECT_FALSE(liest(tief(json::tiefe_hoechstens + 1)));
    EXPECT_FALSE(liest(tief(1000000)));

    const auto zahl = [](const string& t, unsigned long long h) { return json::ganze_zahl(json::Zahl{t}, h); };
    EXPECT_EQ(zahl("65535", 65535), optional<unsigned long long>(65535));
    EXPECT_EQ(zahl("65536", 65535), nullopt);
    EXPECT_EQ(zahl("-0", 65535), optional<unsigned long long>(0));
    EXPECT_EQ(zahl("-1", 65535), nullopt);
    EXPECT_EQ(zahl("1e3", 65535), nullopt);
    EXPECT_EQ(zahl("4294967295", 4294967295ULL), optional<unsigned long long>(4294967295ULL));
    EXPECT_EQ(zahl("99999999999999999999999", 4294967295ULL), nullopt);
}

TEST(SucheDatei, ReaderRefusesIllFormedTextsTheBoundaryWouldNeverPass) {
    const string gut =
        R"({"format":1,"aufbau":"frei","bloecke":[],"eingrenzung":{"von_jahr":null,"bis_jahr":null,"sprachen":[],"nur_uebersichten":false}})";
    ASSERT_TRUE(aus_json(gut).has_value());
    string kaputt = gut;
    kaputt.replace(kaputt.find("frei"), 4, "fr\xE9i");
    EXPECT_FALSE(aus_json(kaputt).has_value());
}

}  // namespace
