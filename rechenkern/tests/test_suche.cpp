#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "Rechenkern.hpp"

namespace {

using Rechenkern::Begriffsart;
using Rechenkern::Eingrenzung;
using Rechenkern::Suchbegriff;
using Rechenkern::Suchblock;
using Rechenkern::Suchstrategie;
using Rechenkern::Zaehlstelle;
using std::nullopt;
using std::optional;
using std::string;
using std::vector;

Suchbegriff wort(string text, bool aktiv = true) {
    return {std::move(text), Begriffsart::wort, aktiv, nullopt, ""};
}

Suchbegriff mesh(string text, bool aktiv = true, optional<string> kennung = nullopt, string deutsch = "") {
    return {std::move(text), Begriffsart::mesh, aktiv, std::move(kennung), std::move(deutsch)};
}

Suchstrategie strategie(string aufbau, vector<Suchblock> bloecke, Eingrenzung eingrenzung = {}) {
    return {std::move(aufbau), std::move(bloecke), std::move(eingrenzung)};
}

// The sentence of a refused search, or a marker when the call succeeded.
string satz(const std::function<void()>& aufruf) {
    try {
        aufruf();
    } catch (const Rechenkern::ZitierFehler& f) {
        const auto* suche = std::get_if<Rechenkern::ZitierFehler::UngueltigeSuche>(&f.fall);
        return suche ? suche->grund : "(anderer Fehler)";
    }
    return "(kein Fehler)";
}

std::vector<std::string> blocknamen(const Rechenkern::Suchstrategie& strategie) {
    std::vector<std::string> namen;
    for (const Rechenkern::Suchblock& block : strategie.bloecke) {
        namen.push_back(block.titel);
    }
    return namen;
}

TEST(Aufbauten, FiveStructuresInMenuOrder) {
    const std::vector<Rechenkern::Aufbau> erwartet{
        {"pico", "PICO", {"Personen", "Maßnahme", "Vergleich", "Ergebnis"}},
        {"pico-qualitativ", "PICo", {"Personen", "Phänomen", "Kontext"}},
        {"spider", "SPIDER", {"Stichprobe", "Phänomen", "Design", "Bewertung", "Forschungsart"}},
        {"peo", "PEO", {"Personen", "Einfluss", "Ergebnis"}},
        {"frei", "Frei", {"Block 1"}},
    };
    EXPECT_EQ(Rechenkern::aufbauten(), erwartet);
}

TEST(NeueStrategie, OneEmptyBlockPerBlockOfTheStructure) {
    for (const Rechenkern::Aufbau& aufbau : Rechenkern::aufbauten()) {
        SCOPED_TRACE(aufbau.kennung);
        const Rechenkern::Suchstrategie strategie = Rechenkern::neueStrategie(aufbau.kennung);
        EXPECT_EQ(strategie.aufbau, aufbau.kennung);
        EXPECT_EQ(blocknamen(strategie), aufbau.bloecke);
        for (const Rechenkern::Suchblock& block : strategie.bloecke) {
            EXPECT_TRUE(block.begriffe.empty());
        }
        EXPECT_EQ(strategie.eingrenzung, Rechenkern::Eingrenzung{});
    }
}

TEST(NeueStrategie, UnknownStructureIsFrei) {
    for (const std::string kennung : {"", "PICO", "pico ", " pico", "unbekannt", "Frei"}) {
        SCOPED_TRACE("«" + kennung + "»");
        const Rechenkern::Suchstrategie strategie = Rechenkern::neueStrategie(kennung);
        EXPECT_EQ(strategie.aufbau, "frei");
        EXPECT_EQ(blocknamen(strategie), std::vector<std::string>{"Block 1"});
        EXPECT_EQ(strategie.eingrenzung, Rechenkern::Eingrenzung{});
    }
}

TEST(Treffergrenze, IsTwoThousand) {
    EXPECT_EQ(Rechenkern::treffergrenze(), 2000U);
    EXPECT_EQ(Rechenkern::treffergrenze(), 2000U);
}

TEST(MitAufbau, KeepsEveryTermAndRenamesBlocksByPlace) {
    Eingrenzung grenzen{};
    grenzen.vonJahr = 2015;
    const Suchstrategie alt = strategie(
        "frei", {{"A", {wort("eins"), wort("zwei")}}, {"B", {}}, {"C", {wort("aus", false)}}}, grenzen);
    const Suchstrategie neu = Rechenkern::mitAufbau(alt, "pico");
    EXPECT_EQ(neu.aufbau, "pico");
    EXPECT_EQ(blocknamen(neu), (vector<string>{"Personen", "Maßnahme", "Vergleich", "Ergebnis"}));
    EXPECT_EQ(neu.bloecke[0].begriffe, alt.bloecke[0].begriffe);
    EXPECT_EQ(neu.bloecke[1].begriffe, alt.bloecke[2].begriffe);
    EXPECT_TRUE(neu.bloecke[2].begriffe.empty());
    EXPECT_TRUE(neu.bloecke[3].begriffe.empty());
    EXPECT_EQ(neu.eingrenzung, grenzen);

    const Suchstrategie xyz = strategie("peo", {{"X", {wort("x")}}, {"Y", {wort("y")}}, {"Z", {wort("z")}}});
    EXPECT_EQ(blocknamen(Rechenkern::mitAufbau(xyz, "frei")), (vector<string>{"Block 1", "Y", "Z"}));
    EXPECT_EQ(Rechenkern::mitAufbau(xyz, "unbekannt").aufbau, "frei");

    Suchstrategie fuenf = strategie("frei", {});
    for (const string name : {"V", "W", "X", "Y", "Z"}) fuenf.bloecke.push_back({name, {wort(name + "wort")}});
    EXPECT_EQ(blocknamen(Rechenkern::mitAufbau(fuenf, "peo")),
              (vector<string>{"Personen", "Einfluss", "Ergebnis", "Y", "Z"}));

    const Suchstrategie leer = strategie("pico", {{"P", {}}, {"Q", {}}});
    EXPECT_EQ(Rechenkern::mitAufbau(leer, "spider"), Rechenkern::neueStrategie("spider"));
}

TEST(PruefeBegriff, NormalFormOrTheFirstFailingRule) {
    const string leer = "Der Begriff ist leer.";
    const string klammer = "Ein Begriff darf keine Anführungszeichen und keine Klammern enthalten.";
    const string lang = "Ein Begriff hat höchstens 200 Zeichen.";
    const string stern = "Ein Stern steht am Ende eines Worts, mit mindestens vier Buchstaben davor, etwa „exercis*“.";
    struct Fall {
        string text;
        string ergebnis;  // the normal form, or the sentence
    };
    const vector<Fall> faelle{
        {"  Sturz\t\u00A0prävention ", "Sturz prävention"},
        {"a\u0308ltere", "ältere"},
        {" \t\u00A0\u2003", leer},
        {"", leer},
        {"say \"no\"", klammer},
        {"Pflege (ambulant)", klammer},
        {"x]", klammer},
        {"„Pflege“ {ambulant}", "„Pflege“ {ambulant}"},
        {string(249, 'a') + "(", klammer},
        {string(246, 'a') + " car*", lang},
        {string(200, 'a'), string(200, 'a')},
        {string(201, 'a'), lang},
        {string(100, 'a') + " \t " + string(99, 'b'), string(100, 'a') + " " + string(99, 'b')},
        {"ä" + string(199, 'x'), "ä" + string(199, 'x')},
        {"exercis*", "exercis*"},
        {"nurs*", "nurs*"},
        {"covid19*", "covid19*"},
        {"Pflege nurs*", "Pflege nurs*"},
        {"car*", stern},
        {"post-op*", stern},
        {"nurs*ing", stern},
        {"nurse**", stern},
        {"*", stern},
        {"a nurs* b*", stern},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        string ergebnis;
        const string fehler = satz([&] { ergebnis = Rechenkern::pruefeBegriff(f.text); });
        EXPECT_EQ(fehler == "(kein Fehler)" ? ergebnis : fehler, f.ergebnis);
    }
}

TEST(Wegtext, OriginLineOfASource) {
    struct Fall {
        string art, titel, datum, grund, ergebnis;
    };
    const vector<Fall> faelle{
        {"suche", "Sturzprävention", "2026-11-19", "", "Deine Suche „Sturzprävention“, 19.11.2026"},
        {"suche", "Sturzprävention", "19.11.2026", "", "Deine Suche „Sturzprävention“"},
        {"suche", "Sturzprävention", "", "", "Deine Suche „Sturzprävention“"},
        {"suche", "S", "2026-11-19T08:00", "", "Deine Suche „S“"},
        {"handsuche", "Pflegezeitschrift", "2026-01-05", "", "Handsuche „Pflegezeitschrift“, 05.01.2026"},
        {"handsuche", "Ort", "x", "", "Handsuche „Ort“"},
        {"vorschlag", "", "2026-01-05", "", "Vorschlag aus dem Zitationsnetz."},
        {"vorschlag", "", "", "Zitiert von zwei Quellen.  \n", "Vorschlag aus dem Zitationsnetz. Zitiert von zwei Quellen."},
        {"Suche", "T", "2026-11-19", "", ""},
        {"import", "T", "2026-11-19", "", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.art + " " + f.datum);
        EXPECT_EQ(Rechenkern::wegtext(f.art, f.titel, f.datum, f.grund), f.ergebnis);
    }
}

// ---- stored strategies ----

Suchstrategie beispiel_peo() {
    Eingrenzung grenzen{};
    grenzen.vonJahr = 2015;
    grenzen.sprachen = {"de", "en"};
    grenzen.studientypen = {"uebersicht"};
    return strategie("peo",
                     {{"Personen", {wort("Demenz")}}, {"Einfluss", {wort("exercis*"), wort("Sturz", false)}}, {"Ergebnis", {}}},
                     grenzen);
}

const string beispiel_bloecke =
    R"({"format":1,"aufbau":"peo","bloecke":[{"titel":"Personen","begriffe":[{"text":"Demenz","art":"wort","aktiv":true,"kennung":null,"deutsch":""}]},{"titel":"Einfluss","begriffe":[{"text":"exercis*","art":"wort","aktiv":true,"kennung":null,"deutsch":""},{"text":"Sturz","art":"wort","aktiv":false,"kennung":null,"deutsch":""}]},{"titel":"Ergebnis","begriffe":[]}],)";

TEST(StrategieAlsJson, WorkedExamplesInBothFormats) {
    const string format_1 =
        beispiel_bloecke + R"("eingrenzung":{"von_jahr":2015,"bis_jahr":null,"sprachen":["de","en"],"nur_uebersichten":true}})";
    EXPECT_EQ(Rechenkern::strategieAlsJson(beispiel_peo()), format_1);

    Suchstrategie frei = beispiel_peo();
    frei.eingrenzung.nurFrei = true;
    string format_2 = beispiel_bloecke +
                      R"("eingrenzung":{"von_jahr":2015,"bis_jahr":null,"von_tag":null,"bis_tag":null,"sprachen":["de","en"],"studientypen":["uebersicht"],"laender":[],"weitere_laender":"","alter":[],"nur_mit_abstract":false,"nur_frei":true,"autoren":"","zeitschriften":"","ohne":[]}})";
    format_2.replace(format_2.find("\"format\":1"), 10, "\"format\":2");
    EXPECT_EQ(Rechenkern::strategieAlsJson(frei), format_2);

    EXPECT_EQ(Rechenkern::strategieAlsJson(Rechenkern::neueStrategie("frei")),
              R"({"format":1,"aufbau":"frei","bloecke":[{"titel":"Block 1","begriffe":[]}],"eingrenzung":{"von_jahr":null,"bis_jahr":null,"sprachen":[],"nur_uebersichten":false}})");

    const Suchstrategie mit_mesh = strategie("frei", {{"B", {mesh("Nursing", true, "D009735", "Pflege")}}});
    EXPECT_NE(Rechenkern::strategieAlsJson(mit_mesh)
                  .find(R"({"text":"Nursing","art":"mesh","aktiv":true,"kennung":"D009735","deutsch":"Pflege"})"),
              string::npos);
}

TEST(StrategieAlsJson, FormatOneExactlyWhenItHoldsTheLimits) {
    struct Fall {
        string was;
        std::function<void(Eingrenzung&)> setze;
        int format;
    };
    const vector<Fall> faelle{
        {"keine", [](Eingrenzung&) {}, 1},
        {"Jahre", [](Eingrenzung& e) { e.vonJahr = 1; e.bisJahr = 65535; }, 1},
        {"en de de", [](Eingrenzung& e) { e.sprachen = {"en", "de", "de"}; }, 1},
        {"de andere", [](Eingrenzung& e) { e.sprachen = {"de", "andere"}; }, 2},
        {"fr", [](Eingrenzung& e) { e.sprachen = {"fr"}; }, 2},
        {"uebersicht", [](Eingrenzung& e) { e.studientypen = {"uebersicht"}; }, 1},
        {"uebersicht rct", [](Eingrenzung& e) { e.studientypen = {"uebersicht", "rct"}; }, 2},
        {"rct", [](Eingrenzung& e) { e.studientypen = {"rct"}; }, 2},
        {"uebersicht doppelt", [](Eingrenzung& e) { e.studientypen = {"uebersicht", "uebersicht"}; }, 2},
        {"leerer Tag", [](Eingrenzung& e) { e.vonTag = ""; }, 2},
        {"bis_tag", [](Eingrenzung& e) { e.bisTag = "2020-01-01"; }, 2},
        {"Autor Leerzeichen", [](Eingrenzung& e) { e.autoren = " "; }, 2},
        {"weitere Länder", [](Eingrenzung& e) { e.weitereLaender = "Polen"; }, 2},
        {"Zeitschrift", [](Eingrenzung& e) { e.zeitschriften = "x"; }, 2},
        {"Land", [](Eingrenzung& e) { e.laender = {"xx"}; }, 2},
        {"Alter", [](Eingrenzung& e) { e.alter = {"kinder"}; }, 2},
        {"ohne aus", [](Eingrenzung& e) { e.ohne = {wort("Delir", false)}; }, 2},
        {"Abstract", [](Eingrenzung& e) { e.nurMitAbstract = true; }, 2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Suchstrategie s = Rechenkern::neueStrategie("pico");
        f.setze(s.eingrenzung);
        const string text = Rechenkern::strategieAlsJson(s);
        EXPECT_EQ(text.substr(0, 11), "{\"format\":" + std::to_string(f.format));
        EXPECT_EQ(Rechenkern::liesStrategie(text), s);
    }
    Suchstrategie reihenfolge = Rechenkern::neueStrategie("frei");
    reihenfolge.eingrenzung.sprachen = {"en", "de", "de"};
    EXPECT_NE(Rechenkern::strategieAlsJson(reihenfolge).find(R"("sprachen":["en","de","de"])"), string::npos);
}

TEST(StrategieAlsJson, EscapesOnlyWhatJsonNeeds) {
    const Suchstrategie s = strategie("frei", {{"a/b\x7F", {wort(string("\"\\\t\x01\x1F\b\f\n\r", 9) + "ü€😀")}}});
    const string text = Rechenkern::strategieAlsJson(s);
    EXPECT_NE(text.find(R"("titel":"a/b)" "\x7F\""), string::npos);
    EXPECT_NE(text.find(R"("text":"\"\\\t\u0001\u001f\b\f\n\rü€😀")"), string::npos);
    EXPECT_EQ(Rechenkern::liesStrategie(text), s);
    const Suchstrategie nul = strategie(string("a\0b", 3), {});
    EXPECT_NE(Rechenkern::strategieAlsJson(nul).find(R"("aufbau":"a\u0000b")"), string::npos);
    EXPECT_EQ(Rechenkern::liesStrategie(Rechenkern::strategieAlsJson(nul)), nul);
}

TEST(LiesStrategie, AcceptsTheFormatsInEveryLayout) {
    const Suchstrategie beispiel = beispiel_peo();
    const vector<string> texte{
        // keys in another order, white space between tokens and a final line break
        "{ \"eingrenzung\" : {\"nur_uebersichten\":true,\"sprachen\":[\"de\",\"en\"],\"bis_jahr\":null,\"von_jahr\":2015},\n"
        "\t\"bloecke\":[{\"begriffe\":[{\"deutsch\":\"\",\"kennung\":null,\"aktiv\":true,\"art\":\"wort\",\"text\":\"Demenz\"}],"
        "\"titel\":\"Personen\"},[\"Einfluss\",[[\"exercis*\",{\"wort\":null},true,null,\"\"],"
        "{\"text\":\"Sturz\",\"art\":\"wort\",\"aktiv\":false,\"kennung\":null,\"deutsch\":\"\"}]],"
        "{\"titel\":\"Ergebnis\",\"begriffe\":[]}],\r\n\"aufbau\":\"peo\", \"format\":1}\n",
        // the file object and the limits as arrays of their values
        R"([1,"peo",[["Personen",[["Demenz","wort",true,null,""]]],["Einfluss",[["exercis*","wort",true,null,""],["Sturz","wort",false,null,""]]],["Ergebnis",[]]],[2015,null,["fr","de","xx","en"],true]])",
        // escapes that the writer does not use
        R"({"format":1,"aufbau":"\u0070eo","bloecke":[{"titel":"Personen","begriffe":[{"text":"Demen\u007a","art":"wort","aktiv":true,"kennung":null,"deutsch":""}]},{"titel":"Einfluss","begriffe":[{"text":"exercis*","art":"wort","aktiv":true,"kennung":null,"deutsch":""},{"text":"Sturz","art":"wort","aktiv":false,"kennung":null,"deutsch":""}]},{"titel":"Ergebnis","begriffe":[]}],"eingrenzung":{"von_jahr":2015,"bis_jahr":null,"sprachen":["de","en"],"nur_uebersichten":true}})",
    };
    for (const string& text : texte) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Rechenkern::liesStrategie(text), beispiel);
    }

    const Suchstrategie sprachen = Rechenkern::liesStrategie(
        R"({"format":1,"aufbau":"x","bloecke":[],"eingrenzung":{"von_jahr":-0,"bis_jahr":65535,"sprachen":["fr","de"],"nur_uebersichten":false}})");
    EXPECT_EQ(sprachen.aufbau, "x");  // a key outside the table stays as read
    EXPECT_EQ(sprachen.eingrenzung.sprachen, vector<string>{"de"});
    EXPECT_EQ(sprachen.eingrenzung.vonJahr, std::optional<std::uint16_t>(0));
    EXPECT_EQ(sprachen.eingrenzung.bisJahr, std::optional<std::uint16_t>(65535));

    const Suchstrategie astral = Rechenkern::liesStrategie(
        R"({"format":1,"aufbau":"\ud83d\ude00\u00fc","bloecke":[],"eingrenzung":{"von_jahr":null,"bis_jahr":null,"sprachen":[],"nur_uebersichten":false}})");
    EXPECT_EQ(astral.aufbau, "😀ü");
}

TEST(LiesStrategie, RefusesEverythingElseWithOneSentence) {
    const string ok_1 =
        R"({"format":1,"aufbau":"frei","bloecke":[{"titel":"B","begriffe":[{"text":"t","art":"mesh","aktiv":true,"kennung":"D1","deutsch":""}]}],"eingrenzung":{"von_jahr":null,"bis_jahr":null,"sprachen":[],"nur_uebersichten":false}})";
    ASSERT_EQ(satz([&] { Rechenkern::liesStrategie(ok_1); }), "(kein Fehler)");
    const auto ersetzt = [&](const string& alt, const string& neu) {
        string text = ok_1;
        const auto stelle = text.find(alt);
        EXPECT_NE(stelle, string::npos) << alt;
        return text.replace(stelle, alt.size(), neu);
    };
    const string v2_grenzen =
        R"("eingrenzung":{"von_jahr":null,"bis_jahr":null,"von_tag":null,"bis_tag":null,"sprachen":[],"studientypen":[],"laender":[],"weitere_laender":"","alter":[],"nur_mit_abstract":false,"nur_frei":false,"autoren":"","zeitschriften":"","ohne":[]}})";
    const string ok_2 = ersetzt(R"("eingrenzung":{"von_jahr":null,"bis_jahr":null,"sprachen":[],"nur_uebersichten":false}})", v2_grenzen);
    string ok_2_format = ok_2;
    ok_2_format.replace(ok_2_format.find("\"format\":1"), 10, "\"format\":2");
    ASSERT_EQ(satz([&] { Rechenkern::liesStrategie(ok_2_format); }), "(kein Fehler)");

    const vector<string> schlecht{
        ersetzt("\"format\":1", "\"format\":2"),  // format 1 limits under format 2
        "",
        "null",
        "[]",
        "{}",
        ok_2,  // format 2 limits under "format":1
        ersetzt("\"format\":1", "\"format\":3"),
        ersetzt("\"format\":1", "\"format\":1.0"),
        ersetzt("\"format\":1", "\"format\":\"1\""),
        ersetzt("\"format\":1", "\"format\":4294967297"),
        ersetzt("\"nur_uebersichten\":false", "\"nur_uebersichten\":false,\"nur_frei\":false"),
        ersetzt("\"kennung\":\"D1\",", ""),
        ersetzt("\"kennung\":\"D1\"", "\"kennung\":1"),
        ersetzt("\"art\":\"mesh\"", "\"art\":\"Mesh\""),
        ersetzt("\"art\":\"mesh\"", "\"art\":{\"mesh\":1}"),
        ersetzt("\"art\":\"mesh\"", "\"art\":{\"mesh\":null,\"wort\":null}"),
        ersetzt("\"aktiv\":true", "\"aktiv\":1"),
        ersetzt("\"aktiv\":true", "\"aktiv\":null"),
        ersetzt("\"deutsch\":\"\"", "\"deutsch\":null"),
        ersetzt("\"von_jahr\":null", "\"von_jahr\":2015.0"),
        ersetzt("\"von_jahr\":null", "\"von_jahr\":2e3"),
        ersetzt("\"von_jahr\":null", "\"von_jahr\":-1"),
        ersetzt("\"von_jahr\":null", "\"von_jahr\":70000"),
        ersetzt("\"von_jahr\":null", "\"von_jahr\":65536"),
        ersetzt("\"von_jahr\":null", "\"von_jahr\":02015"),
        ersetzt("\"titel\":\"B\"", "\"titel\":\"B\",\"titel\":\"B\""),
        ersetzt("\"titel\":\"B\"", "\"titel\":\"B\",\"tit\\u0065l\":\"B\""),
        ersetzt("\"titel\":\"B\"", "\"titel\":\"\\ud800\""),
        ersetzt("\"titel\":\"B\"", "\"titel\":\"\\udc00\\ud800\""),
        ersetzt("\"titel\":\"B\"", "\"titel\":\"\\ud800\\u0041\""),
        ersetzt("\"titel\":\"B\"", "\"titel\":\"\\x41\""),
        ersetzt("\"titel\":\"B\"", "\"titel\":\"a\tb\""),
        ersetzt("\"titel\":\"B\"", "\"titel\":'B'"),
        ersetzt("\"begriffe\":[", "\"begriffe\":[,"),
        ersetzt("\"sprachen\":[]", "\"sprachen\":[\"de\",]"),
        ersetzt("\"sprachen\":[]", "\"sprachen\":[\"de\" \"en\"]"),
        ersetzt("\"sprachen\":[]", "\"sprachen\":[null]"),
        ok_1 + "{}",
        ok_1 + " x",
        ok_1 + "\f",
        "\xEF\xBB\xBF" + ok_1,
        ok_1.substr(0, ok_1.size() - 1),
        R"([1,"frei",[],[null,null,[],false,1]])",
        R"([1,"frei",[],[null,null,[]]])",
        string(100000, '[') + string(100000, ']'),
    };
    for (const string& text : schlecht) {
        SCOPED_TRACE(text.substr(0, 300));
        EXPECT_EQ(satz([&] { Rechenkern::liesStrategie(text); }), "Die gespeicherte Suche lässt sich nicht lesen.");
    }
}

// Random strategies over every field, with texts that need escapes, several
// byte lengths of UTF-8, NUL and keys outside the limit tables.
class Zufall {
  public:
    explicit Zufall(std::uint32_t saat) : rng_(saat) {}

    std::size_t bis(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n)(rng_); }
    bool ja() { return bis(1) == 1; }

    string text() {
        static const vector<string> stuecke{"a", "Z", "0", " ", "\"", "\\", "/", "\t", "\n", "\r", "\b", "\f",
                                            string(1, '\0'), "\x01", "\x1F", "\x7F", "ä", "ß", "€", "„", "😀",
                                            "\u00A0", "*", "(", ",", "de", "uebersicht", "null", "true", "{", "]"};
        string t;
        for (std::size_t n = bis(6); n > 0; --n) t += stuecke[bis(stuecke.size() - 1)];
        return t;
    }

    optional<string> vielleicht() { return ja() ? optional<string>(text()) : nullopt; }

    vector<string> schluessel(const vector<string>& bekannte) {
        vector<string> liste;
        for (std::size_t n = bis(3); n > 0; --n) liste.push_back(bis(4) == 0 ? text() : bekannte[bis(bekannte.size() - 1)]);
        return liste;
    }

    Suchbegriff begriff() {
        return {text(), ja() ? Begriffsart::mesh : Begriffsart::wort, ja(), vielleicht(), text()};
    }

    vector<Suchbegriff> begriffe() {
        vector<Suchbegriff> liste;
        for (std::size_t n = bis(4); n > 0; --n) liste.push_back(begriff());
        return liste;
    }

    Suchstrategie strategie() {
        Suchstrategie s{};
        s.aufbau = ja() ? string("pico") : text();
        for (std::size_t n = bis(4); n > 0; --n) s.bloecke.push_back({text(), begriffe()});
        Eingrenzung& e = s.eingrenzung;
        // Half of the strategies keep to what format 1 holds.
        const bool einfach = ja();
        if (ja()) e.vonJahr = static_cast<std::uint16_t>(bis(65535));
        if (ja()) e.bisJahr = static_cast<std::uint16_t>(bis(65535));
        if (einfach) {
            for (std::size_t n = bis(3); n > 0; --n) e.sprachen.push_back(ja() ? "de" : "en");
            if (ja()) e.studientypen = {"uebersicht"};
            return s;
        }
        if (bis(3) == 0) e.vonTag = text();
        if (bis(3) == 0) e.bisTag = text();
        e.sprachen = schluessel({"de", "en", "fr", "andere"});
        e.studientypen = schluessel({"uebersicht", "rct"});
        e.laender = schluessel({"de", "us"});
        if (ja()) e.weitereLaender = text();
        e.alter = schluessel({"kinder"});
        e.nurMitAbstract = bis(3) == 0;
        e.nurFrei = bis(3) == 0;
        if (ja()) e.autoren = text();
        if (ja()) e.zeitschriften = text();
        if (ja()) e.ohne = begriffe();
        return s;
    }

  private:
    std::mt19937 rng_;
};

TEST(StrategieAlsJson, ReadingAndWritingAreInverseForRandomStrategies) {
    Zufall zufall(20261217);
    int format_1 = 0;
    for (int i = 0; i < 3000; ++i) {
        const Suchstrategie s = zufall.strategie();
        const string text = Rechenkern::strategieAlsJson(s);
        format_1 += text.compare(0, 11, "{\"format\":1") == 0 ? 1 : 0;
        Suchstrategie gelesen;
        const string fehler = satz([&] { gelesen = Rechenkern::liesStrategie(text); });
        ASSERT_EQ(fehler, "(kein Fehler)") << text;
        ASSERT_EQ(gelesen, s) << text;
        ASSERT_EQ(Rechenkern::strategieAlsJson(gelesen), text);
        ASSERT_EQ(Rechenkern::strategieAlsJson(s), text);  // the same strategy, the same bytes
    }
    // Both formats were exercised in earnest.
    EXPECT_GT(format_1, 1000);
    EXPECT_LT(format_1, 2000);
}

// ---- the PubMed query ----

Suchstrategie beispiel_pubmed() {
    Eingrenzung grenzen{};
    grenzen.vonJahr = 2015;
    grenzen.sprachen = {"de", "en"};
    grenzen.ohne = {wort("Demenz")};
    return strategie("pico",
                     {{"Personen", {mesh("Aged"), wort("ältere Menschen"), wort("senior*", false)}},
                      {"Maßnahme", {wort("Sturzprävention")}}},
                     grenzen);
}

TEST(PubmedSuchstring, WorkedExampleAsLinesAndText) {
    const vector<string> zeilen{
        R"(("Aged"[Mesh] OR "ältere Menschen"[tiab]))",
        R"(AND "Sturzprävention"[tiab])",
        "AND 2015:3000[dp]",
        "AND (german[la] OR english[la])",
        R"(NOT "Demenz"[tiab])",
    };
    Suchstrategie s = beispiel_pubmed();
    EXPECT_EQ(Rechenkern::pubmedSuchstringZeilen(s), zeilen);
    string ganz;
    for (const string& z : zeilen) ganz += (ganz.empty() ? "" : " ") + z;
    EXPECT_EQ(Rechenkern::pubmedSuchstring(s), ganz);

    s.bloecke[0].begriffe[2].aktiv = true;
    s.eingrenzung.sprachen = {"de"};
    const vector<string> anders = Rechenkern::pubmedSuchstringZeilen(s);
    EXPECT_EQ(anders[0], R"(("Aged"[Mesh] OR "ältere Menschen"[tiab] OR "senior*"[tiab]))");
    EXPECT_EQ(anders[3], "AND german[la]");
}

Eingrenzung alle_grenzen() {
    Eingrenzung e{};
    e.vonTag = "2020-03-01";
    e.bisJahr = 2024;
    e.sprachen = {"en", "andere"};
    e.studientypen = {"uebersicht", "rct"};
    e.laender = {"us"};
    e.weitereLaender = "Polen";
    e.alter = {"aeltere"};
    e.nurMitAbstract = true;
    e.nurFrei = true;
    e.autoren = "Müller J";
    e.zeitschriften = "Pflege";
    e.ohne = {wort("Demenz")};
    return e;
}

TEST(PubmedSuchstring, EveryKindOfLimit) {
    const vector<string> zeilen =
        Rechenkern::pubmedSuchstringZeilen(strategie("frei", {{"B", {wort("Sturz")}}}, alle_grenzen()));
    const vector<string> erwartet{
        R"("Sturz"[tiab])",
        "AND 2020/03/01:2024/12/31[dp]",
        R"(AND ("randomized controlled trial"[pt] OR systematic[sb]))",
        R"(AND (usa[ad] OR "united states"[ad] OR "Polen"[ad]))",
        R"(AND "aged"[Mesh])",
        "AND hasabstract",
        "AND free full text[sb]",
        R"(AND "Müller J"[au])",
        R"(AND "Pflege"[ta])",
        "NOT (german[la] OR french[la] OR spanish[la] OR dutch[la] OR italian[la])",
        R"(NOT "Demenz"[tiab])",
    };
    EXPECT_EQ(zeilen, erwartet);
}

TEST(PubmedSuchstring, LimitLines) {
    struct Fall {
        string was;
        std::function<void(Eingrenzung&)> setze;
        vector<string> zeilen;  // after the block line
    };
    const vector<Fall> faelle{
        {"nur bis", [](Eingrenzung& e) { e.bisJahr = 2020; }, {"AND 1800:2020[dp]"}},
        {"gleich", [](Eingrenzung& e) { e.vonJahr = 2015; e.bisJahr = 2015; }, {"AND 2015:2015[dp]"}},
        {"Jahr und Tag", [](Eingrenzung& e) { e.vonJahr = 2020; e.bisTag = "2020-06-30"; }, {"AND 2020/01/01:2020/06/30[dp]"}},
        {"nur bis Tag", [](Eingrenzung& e) { e.bisTag = "2020-06-30"; }, {"AND 1800/01/01:2020/06/30[dp]"}},
        {"us", [](Eingrenzung& e) { e.laender = {"us"}; }, {R"(AND (usa[ad] OR "united states"[ad]))"}},
        {"us de", [](Eingrenzung& e) { e.laender = {"us", "de"}; },
         {R"(AND (germany[ad] OR usa[ad] OR "united states"[ad]))"}},
        {"de allein", [](Eingrenzung& e) { e.laender = {"de", "xx", "DE"}; }, {"AND germany[ad]"}},
        {"weitere", [](Eingrenzung& e) { e.weitereLaender = ",  Spanien , ,Polen"; },
         {R"(AND ("Spanien"[ad] OR "Polen"[ad]))"}},
        {"weitere gefaltet", [](Eingrenzung& e) { e.weitereLaender = " Tschechische   Republik"; },
         {R"(AND "Tschechische Republik"[ad])"}},
        {"de andere", [](Eingrenzung& e) { e.sprachen = {"de", "andere"}; e.ohne = {wort("Delir")}; },
         {"NOT (english[la] OR french[la] OR spanish[la] OR dutch[la] OR italian[la])", R"(NOT "Delir"[tiab])"}},
        {"alle mit andere", [](Eingrenzung& e) { e.sprachen = {"andere", "it", "nl", "es", "fr", "en", "de"}; }, {}},
        {"Andere", [](Eingrenzung& e) { e.sprachen = {"Andere"}; }, {}},
        {"zwei ohne", [](Eingrenzung& e) { e.ohne = {wort("Demenz"), wort("x(", false), mesh("Delirium")}; },
         {R"(NOT ("Demenz"[tiab] OR "Delirium"[Mesh]))"}},
        {"Metaanalyse", [](Eingrenzung& e) { e.studientypen = {"metaanalyse"}; }, {R"(AND "meta-analysis"[pt])"}},
        {"gb", [](Eingrenzung& e) { e.laender = {"gb"}; },
         {R"(AND ("united kingdom"[ad] OR uk[ad] OR england[ad] OR scotland[ad] OR wales[ad] OR "northern ireland"[ad]))"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Suchstrategie s = strategie("frei", {{"B", {wort("Sturz")}}});
        f.setze(s.eingrenzung);
        vector<string> erwartet{R"("Sturz"[tiab])"};
        erwartet.insert(erwartet.end(), f.zeilen.begin(), f.zeilen.end());
        EXPECT_EQ(Rechenkern::pubmedSuchstringZeilen(s), erwartet);
    }
}

TEST(PubmedSuchstring, BlocksAndTerms) {
    // An empty first block is skipped; the next one opens the query without AND.
    EXPECT_EQ(Rechenkern::pubmedSuchstringZeilen(
                  strategie("frei", {{"A", {wort("aus", false)}}, {"B", {wort("a"), wort("b"), mesh("  C d")}}})),
              vector<string>{R"(("a"[tiab] OR "b"[tiab] OR "  C d"[Mesh]))"});
    // A NOT part follows after a single space in the whole text.
    Eingrenzung ohne{};
    ohne.ohne = {wort("x")};
    EXPECT_EQ(Rechenkern::pubmedSuchstring(strategie("frei", {{"A", {wort("a")}}, {"B", {wort("b")}}}, ohne)),
              R"("a"[tiab] AND "b"[tiab] NOT "x"[tiab])");
    // Switched-off broken terms never stop the query.
    EXPECT_EQ(Rechenkern::pubmedSuchstring(strategie("frei", {{"A", {wort("a"), wort("(kaputt", false), mesh("\"", false)}}})),
              R"("a"[tiab])");
}

TEST(PubmedSuchstring, RefusalsInCheckingOrder) {
    const string keiner = "Deine Suche hat noch keinen eingeschalteten Begriff.";
    const auto nicht_suchbar = [](const string& t) {
        return "Der Begriff „" + t + "“ lässt sich so nicht suchen. Entfern ihn und füg ihn neu hinzu.";
    };
    const string sechzig = "ä" + string(59, 'b');
    struct Fall {
        string was;
        Suchstrategie s;
        string satz;
    };
    Eingrenzung jahre{};
    jahre.vonJahr = 2015;
    Eingrenzung jahr_1700{};
    jahr_1700.vonJahr = 1700;
    Eingrenzung bis_2101{};
    bis_2101.bisJahr = 2101;
    bis_2101.bisTag = "2020-01-01";
    Eingrenzung verkehrt{};
    verkehrt.vonJahr = 2020;
    verkehrt.bisJahr = 2019;
    Eingrenzung tag_verkehrt{};
    tag_verkehrt.vonTag = "2020-03-01";
    tag_verkehrt.bisJahr = 2019;
    Eingrenzung tag_kaputt{};
    tag_kaputt.bisTag = "2020-02-30";
    Eingrenzung land{};
    land.weitereLaender = "Po(len";
    land.autoren = "\"A\"";
    Eingrenzung autor{};
    autor.autoren = "Müller, car*";
    Eingrenzung zeitschrift{};
    zeitschrift.zeitschriften = "[x]";
    zeitschrift.ohne = {wort("(")};
    Eingrenzung ohne{};
    ohne.ohne = {wort("gut"), mesh("")};
    const vector<Fall> faelle{
        {"keine Blöcke", strategie("frei", {}, jahre), keiner},
        {"nur leere", strategie("frei", {{"A", {}}, {"B", {wort("x", false)}}}, jahre), keiner},
        {"zwei Leerzeichen", strategie("frei", {{"A", {wort("Sturz  prävention")}}}), nicht_suchbar("Sturz  prävention")},
        {"zerlegt", strategie("frei", {{"A", {wort("a\u0308")}}}), nicht_suchbar("a\u0308")},
        {"Leerzeichen am Rand", strategie("frei", {{"A", {wort(" a")}}}), nicht_suchbar(" a")},
        {"Mesh Anführung", strategie("frei", {{"A", {mesh("a\"b")}}}), nicht_suchbar("a\"b")},
        {"Mesh Tab", strategie("frei", {{"A", {mesh("a\tb")}}}), nicht_suchbar("a\tb")},
        {"Mesh C1", strategie("frei", {{"A", {mesh("a\u0085b")}}}), nicht_suchbar("a\u0085b")},
        {"Mesh leer", strategie("frei", {{"A", {mesh(" \u00A0")}}}), nicht_suchbar(" \u00A0")},
        {"Mesh 201", strategie("frei", {{"A", {mesh(string(201, 'm'))}}}), nicht_suchbar(string(60, 'm') + "…")},
        {"60 Zeichen", strategie("frei", {{"A", {wort(sechzig + "(")}}}), nicht_suchbar(sechzig + "…")},
        {"61 Zeichen", strategie("frei", {{"A", {mesh(sechzig + "\"")}}}), nicht_suchbar(sechzig + "…")},
        {"genau 60", strategie("frei", {{"A", {wort(sechzig.substr(0, sechzig.size() - 1) + "(")}}}),
         nicht_suchbar(sechzig.substr(0, sechzig.size() - 1) + "(")},
        {"erster Block zuerst", strategie("frei", {{"A", {wort("ok"), wort("car*")}}, {"B", {wort("(")}}}),
         nicht_suchbar("car*")},
        {"Begriff vor Jahr", strategie("frei", {{"A", {wort("x)")}}}, jahr_1700), nicht_suchbar("x)")},
        {"Jahr 1700", strategie("frei", {{"A", {wort("x")}}}, jahr_1700), "Jahre gehen von 1800 bis 2100."},
        {"Jahr vor Tag", strategie("frei", {{"A", {wort("x")}}}, bis_2101), "Jahre gehen von 1800 bis 2100."},
        {"Jahre verkehrt", strategie("frei", {{"A", {wort("x")}}}, verkehrt), "Das Jahr „von“ liegt nach dem Jahr „bis“."},
        {"Tage verkehrt", strategie("frei", {{"A", {wort("x")}}}, tag_verkehrt),
         "Der Anfang liegt nach dem Ende. Tausch „von“ und „bis“."},
        {"Tag kaputt", strategie("frei", {{"A", {wort("x")}}}, tag_kaputt),
         "Ein Tag steht als TT.MM.JJJJ zwischen 1800 und 2100, etwa 15.03.2020."},
        {"Land vor Autor", strategie("frei", {{"A", {wort("x")}}}, land),
         "Weitere Länder: Ein Begriff darf keine Anführungszeichen und keine Klammern enthalten."},
        {"Autor", strategie("frei", {{"A", {wort("x")}}}, autor),
         "Autorin oder Autor: Ein Stern steht am Ende eines Worts, mit mindestens vier Buchstaben davor, etwa „exercis*“."},
        {"Zeitschrift vor ohne", strategie("frei", {{"A", {wort("x")}}}, zeitschrift),
         "Zeitschrift: Ein Begriff darf keine Anführungszeichen und keine Klammern enthalten."},
        {"ohne", strategie("frei", {{"A", {wort("x")}}}, ohne), nicht_suchbar("")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        EXPECT_EQ(satz([&] { Rechenkern::pubmedSuchstring(f.s); }), f.satz);
        EXPECT_EQ(satz([&] { Rechenkern::pubmedSuchstringZeilen(f.s); }), f.satz);
    }
}

// ---- count places ----

TEST(Zaehlstellen, WholeSearchBlocksAndTerms) {
    Suchstrategie s = beispiel_pubmed();
    const vector<Zaehlstelle> stellen = Rechenkern::zaehlstellen(s);
    const vector<Zaehlstelle> erwartet{
        {nullopt, nullopt, Rechenkern::pubmedSuchstring(s)},
        {0, nullopt, R"(("Aged"[Mesh] OR "ältere Menschen"[tiab]))"},
        {0, 0, R"("Aged"[Mesh])"},
        {0, 1, R"("ältere Menschen"[tiab])"},
        {0, 2, R"("senior*"[tiab])"},
        {1, nullopt, R"("Sturzprävention"[tiab])"},
        {1, 0, R"("Sturzprävention"[tiab])"},
    };
    EXPECT_EQ(stellen, erwartet);
    EXPECT_TRUE(Rechenkern::zaehlstellen(strategie("frei", {})).empty());
}

TEST(Zaehlstellen, BrokenPartsLoseOnlyTheirPlaces) {
    // A refused limit removes only the whole search.
    Suchstrategie jahr = beispiel_pubmed();
    jahr.eingrenzung.vonJahr = 1700;
    vector<Zaehlstelle> stellen = Rechenkern::zaehlstellen(jahr);
    ASSERT_EQ(stellen.size(), 6U);
    EXPECT_EQ(stellen[0].block, std::optional<std::uint32_t>(0));

    // Nothing switched on: only term places.
    const Suchstrategie aus = strategie("frei", {{"A", {wort("a", false), wort("(b", false)}}, {"B", {wort("c", false)}}});
    EXPECT_EQ(Rechenkern::zaehlstellen(aus),
              (vector<Zaehlstelle>{{0, 0, R"("a"[tiab])"}, {1, 0, R"("c"[tiab])"}}));

    // A broken switched-on term removes its own, its block's and the whole search's place.
    const Suchstrategie kaputt = strategie("frei", {{"A", {wort("a"), wort("(b"), wort("c")}}, {"B", {wort("d")}}});
    EXPECT_EQ(Rechenkern::zaehlstellen(kaputt),
              (vector<Zaehlstelle>{{0, 0, R"("a"[tiab])"},
                                   {0, 2, R"("c"[tiab])"},
                                   {1, nullopt, R"("d"[tiab])"},
                                   {1, 0, R"("d"[tiab])"}}));
}

TEST(Zaehlstellen, TermPlacesUpToEightyTerms) {
    const auto mit_begriffen = [](std::size_t zahl) {
        Suchstrategie s = strategie("frei", {{"A", {}}, {"B", {}}});
        for (std::size_t i = 0; i < zahl; ++i) {
            s.bloecke[i % 2].begriffe.push_back(wort("wort" + std::to_string(i), i != 7));
        }
        return Rechenkern::zaehlstellen(s);
    };
    EXPECT_EQ(mit_begriffen(80).size(), 1U + 2U + 80U);
    const vector<Zaehlstelle> viele = mit_begriffen(81);
    ASSERT_EQ(viele.size(), 3U);
    EXPECT_EQ(viele[1].block, std::optional<std::uint32_t>(0));
    EXPECT_EQ(viele[2].block, std::optional<std::uint32_t>(1));
    EXPECT_FALSE(viele[2].begriff.has_value());
}

// ---- limits ----

TEST(Eingrenzungswahlen, TheFourListsWithTheirHelp) {
    const Rechenkern::Eingrenzungswahlen wahlen = Rechenkern::eingrenzungswahlen();
    ASSERT_EQ(wahlen.sprachen.size(), 7U);
    EXPECT_EQ(wahlen.studientypen.size(), 9U);
    ASSERT_EQ(wahlen.laender.size(), 9U);
    ASSERT_EQ(wahlen.alter.size(), 6U);
    EXPECT_EQ(wahlen.sprachen[0], (Rechenkern::Wahlpunkt{"de", "Deutsch", "In PubMed: german[la]"}));
    EXPECT_EQ(wahlen.sprachen[6],
              (Rechenkern::Wahlpunkt{"andere", "Andere", "Jede Sprache außer denen, die hier nicht angekreuzt sind."}));
    EXPECT_EQ(wahlen.laender[6],
              (Rechenkern::Wahlpunkt{"skandinavien", "Skandinavien",
                                     "Dänemark, Finnland, Island, Norwegen, Schweden. In PubMed: denmark[ad] OR "
                                     "finland[ad] OR iceland[ad] OR norway[ad] OR sweden[ad]"}));
    EXPECT_EQ(wahlen.alter[0].hilfe, "Bis 23 Monate. In PubMed: \"infant\"[Mesh]");
    EXPECT_EQ(wahlen.studientypen[0].hilfe, "In PubMed: \"randomized controlled trial\"[pt]");
    vector<string> kennungen;
    for (const auto& w : wahlen.studientypen) kennungen.push_back(w.kennung);
    EXPECT_EQ(kennungen, (vector<string>{"rct", "uebersicht", "metaanalyse", "leitlinie", "kohorte", "fallkontrolle",
                                         "querschnitt", "qualitativ", "klinisch"}));
}

TEST(TagAusEingabe, TypedDaysToStoredDays) {
    const vector<std::pair<string, optional<string>>> faelle{
        {"15.03.2020", "2020-03-15"},
        {" 1.3.2020 ", "2020-03-01"},
        {"\u00A01.3.2020\t", "2020-03-01"},
        {"29.02.2024", "2024-02-29"},
        {"29.02.2000", "2000-02-29"},
        {"01.01.1800", "1800-01-01"},
        {"31.12.2100", "2100-12-31"},
        {"29.02.2100", nullopt},
        {"31.04.2020", nullopt},
        {"1.3.20", nullopt},
        {"01.003.2020", nullopt},
        {"1.3.2020.", nullopt},
        {"1-3-2020", nullopt},
        {"15.03.1799", nullopt},
        {"15.03.2101", nullopt},
        {"00.03.2020", nullopt},
        {"1.13.2020", nullopt},
        {"1. 3.2020", nullopt},
        {"+1.3.2020", nullopt},
        {"١.٣.٢٠٢٠", nullopt},
        {"", nullopt},
    };
    for (const auto& [eingabe, tag] : faelle) {
        SCOPED_TRACE(eingabe);
        EXPECT_EQ(Rechenkern::tagAusEingabe(eingabe), tag);
    }
}

TEST(EingrenzungText, LongAndShortForms) {
    struct Fall {
        string was;
        std::function<void(Eingrenzung&)> setze;
        string lang;
        string kurz;
    };
    const vector<Fall> faelle{
        {"nichts", [](Eingrenzung&) {}, "", ""},
        {"Beispiel",
         [](Eingrenzung& e) {
             e.vonJahr = 2015;
             e.bisJahr = 2026;
             e.sprachen = {"en", "de"};
             e.studientypen = {"uebersicht"};
         },
         "2015–2026; Deutsch, Englisch; nur systematische Übersichtsarbeiten",
         "2015–2026 · Deutsch, Englisch · nur systematische Übersichtsarbeiten"},
        {"zwei Studientypen", [](Eingrenzung& e) { e.studientypen = {"metaanalyse", "uebersicht", "xx"}; },
         "Studientyp: Systematische Übersichtsarbeit, Metaanalyse", "2 Studientypen"},
        {"ein Studientyp", [](Eingrenzung& e) { e.studientypen = {"rct"}; },
         "Studientyp: Randomisierte kontrollierte Studie", "Studientyp: Randomisierte kontrollierte Studie"},
        {"drei Sprachen", [](Eingrenzung& e) { e.sprachen = {"fr", "en", "de"}; }, "Deutsch, Englisch, Französisch",
         "3 Sprachen"},
        {"de andere", [](Eingrenzung& e) { e.sprachen = {"andere", "de"}; }, "Deutsch, andere Sprachen",
         "Deutsch, andere Sprachen"},
        {"Länder", [](Eingrenzung& e) { e.laender = {"de"}; e.weitereLaender = " Polen,, Tschechische   Republik"; },
         "Land: Deutschland, Polen, Tschechische Republik", "3 Länder"},
        {"bis Tag", [](Eingrenzung& e) { e.bisTag = "2020-03-01"; }, "bis 01.03.2020", "bis 01.03.2020"},
        {"ab Jahr", [](Eingrenzung& e) { e.vonJahr = 2020; }, "ab 2020", "ab 2020"},
        {"gleiches Jahr", [](Eingrenzung& e) { e.vonJahr = 2020; e.bisJahr = 2020; }, "2020", "2020"},
        {"Tag ohne Form", [](Eingrenzung& e) { e.vonTag = "1.3.2020"; e.vonJahr = 2019; }, "ab 1.3.2020", "ab 1.3.2020"},
        {"ohne Mesh", [](Eingrenzung& e) { e.ohne = {mesh("Dementia", true, "D003704", "Demenz"), wort("Delir", false)}; },
         "ohne „Demenz“", "ohne „Demenz“"},
        {"ohne zwei", [](Eingrenzung& e) { e.ohne = {wort("Demenz"), wort("Delir")}; }, "ohne „Demenz“, „Delir“",
         "ohne 2 Begriffe"},
        {"Schalter", [](Eingrenzung& e) { e.nurMitAbstract = true; e.nurFrei = true; },
         "nur mit Abstract; nur frei zugänglich", "nur mit Abstract · nur frei zugänglich"},
        {"Autoren", [](Eingrenzung& e) { e.autoren = "Müller J, Schmidt  K"; e.zeitschriften = " , "; },
         "Autorin oder Autor: Müller J, Schmidt K", "2 Autorinnen oder Autoren"},
        {"Alter", [](Eingrenzung& e) { e.alter = {"kinder", "saeuglinge"}; }, "Teilnehmende: Säuglinge, Kinder",
         "2 Altersgruppen"},
        {"alles", [](Eingrenzung& e) { e = alle_grenzen(); },
         "01.03.2020–2024; Englisch, andere Sprachen; Studientyp: Randomisierte kontrollierte Studie, Systematische "
         "Übersichtsarbeit; Land: USA, Polen; Teilnehmende: Ältere ab 65; nur mit Abstract; nur frei zugänglich; "
         "Autorin oder Autor: Müller J; Zeitschrift: Pflege; ohne „Demenz“",
         "01.03.2020–2024 · Englisch, andere Sprachen · 2 Studientypen · 2 Länder · Teilnehmende: Ältere ab 65 · nur "
         "mit Abstract · nur frei zugänglich · Autorin oder Autor: Müller J · Zeitschrift: Pflege · ohne „Demenz“"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Eingrenzung e{};
        f.setze(e);
        EXPECT_EQ(Rechenkern::eingrenzungText(e), f.lang);
        EXPECT_EQ(Rechenkern::eingrenzungKurz(e), f.kurz);
    }
}

}  // namespace
