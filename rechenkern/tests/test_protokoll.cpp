// The search protocol: its lines, its hand-over as tab-separated text and as
// an RTF table (read back by pandoc), test articles and the test-set check,
// and the texts around hand searches and searches entered from outside.
#include "Rechenkern.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

using Rechenkern::Probefund;
using Rechenkern::Probestelle;
using Rechenkern::Probestueck;
using Rechenkern::Probeteil;
using Rechenkern::Protokolleintrag;
using Rechenkern::Protokolllauf;
using Rechenkern::Suchprotokoll;
using std::optional;
using std::string;
using std::vector;
using Json = nlohmann::json;

Protokolllauf lauf(string art, string dienst = "pubmed", string datum = "2026-11-20") {
    Protokolllauf l{};
    l.lauf = "L-" + art;
    l.art = std::move(art);
    l.dienst = std::move(dienst);
    l.datum = std::move(datum);
    l.suche = "Sturz";
    l.fassung = 2;
    l.gesendet = "\"falls\"[tiab]";
    return l;
}

// The sentence of a refused call, or a marker when the call succeeded.
string satz(const std::function<void()>& aufruf) {
    try {
        aufruf();
    } catch (const Rechenkern::ZitierFehler& f) {
        const auto* suche = std::get_if<Rechenkern::ZitierFehler::UngueltigeSuche>(&f.fall);
        return suche ? suche->grund : "(anderer Fehler)";
    }
    return "(kein Fehler)";
}

// ---------------------------------------------------------------- suchprotokoll

TEST(Suchprotokoll, LeerOhneLaeufeUndZahlen) {
    const Suchprotokoll p = Rechenkern::suchprotokoll({}, 0, 0);
    EXPECT_TRUE(p.datenbanken.empty());
    EXPECT_TRUE(p.weitereWege.empty());
}

TEST(Suchprotokoll, ZitationsnetzUndGraueLiteraturUmrahmenDieHandsuchen) {
    Protokolllauf hand = lauf("handsuche", "", "2026-11-21");
    hand.gesendet = "Pflege-Zeitschrift 2020–2024";
    hand.treffer = 0;
    const Suchprotokoll p = Rechenkern::suchprotokoll({hand, lauf("suche")}, 1234, 1);
    ASSERT_EQ(p.weitereWege.size(), 3u);
    EXPECT_EQ(p.weitereWege[0], (Protokolleintrag{"", "Zitationsnetz", "", "Vorschläge aus OpenAlex", "", {},
                                                  "1.234 Quellen übernommen", false}));
    EXPECT_EQ(p.weitereWege[1], (Protokolleintrag{"L-handsuche", "Handsuche", "21.11.2026",
                                                  "Pflege-Zeitschrift 2020–2024", "", {}, "keine Quelle", true}));
    EXPECT_EQ(p.weitereWege[2],
              (Protokolleintrag{"", "Graue Literatur", "", "", "", {}, "1 Quelle im Projekt", false}));
    ASSERT_EQ(p.datenbanken.size(), 1u);

    EXPECT_EQ(Rechenkern::suchprotokoll({}, 1, 0).weitereWege.at(0).zahlen, "1 Quelle übernommen");
    EXPECT_EQ(Rechenkern::suchprotokoll({}, 0, 2).weitereWege.at(0).zahlen, "2 Quellen im Projekt");
}

TEST(Suchprotokoll, ZahlenEinesDatenbanklaufs) {
    struct Fall {
        const char* was;
        std::function<void(Protokolllauf&)> setze;
        string zahlen;
    };
    const vector<Fall> faelle{
        {"alles 0", [](Protokolllauf&) {}, "0 Treffer"},
        {"ein Treffer", [](Protokolllauf& l) { l.treffer = 1; }, "1 Treffer"},
        {"gemischt",
         [](Protokolllauf& l) {
             l.treffer = 12345;
             l.neu = 1;
             l.dubletten = 1;
             l.abgewaehlt = 2;
         },
         "12.345 Treffer · 1 neu · 1 Dublette · 2 nicht übernommen"},
        {"alle Teile",
         [](Protokolllauf& l) {
             l.treffer = 4000;
             l.neu = 1500;
             l.schonDa = 3;
             l.dubletten = 2;
             l.ohneTitel = 1000;
             l.abgewaehlt = 1;
         },
         "4.000 Treffer · 1.500 neu · 3 schon im Projekt · 2 Dubletten · 1.000 ohne Titel · 1 nicht übernommen"},
    };
    for (const Fall& f : faelle) {
        Protokolllauf l = lauf("suche");
        f.setze(l);
        EXPECT_EQ(Rechenkern::suchprotokoll({l}, 0, 0).datenbanken.at(0).zahlen, f.zahlen) << f.was;
    }
}

TEST(Suchprotokoll, ZeilenEinesDatenbanklaufs) {
    Protokolllauf a = lauf("aktualisierung", "dnb", "2026-11-20");
    a.suche = "S";
    a.fassung = 1000;
    a.eingrenzung = "ab 2015, Deutsch";
    a.weggefallen = {"A.", "", "B."};
    const Protokolleintrag e = Rechenkern::suchprotokoll({a}, 0, 0).datenbanken.at(0);
    EXPECT_EQ(e, (Protokolleintrag{"L-aktualisierung", "Deutsche Nationalbibliothek", "20.11.2026",
                                   "Aktualisierung von „S“, Fassung 1000", "\"falls\"[tiab]",
                                   {"Eingrenzung: ab 2015, Deutsch", "A.", "", "B."}, "0 Treffer", false}));

    Protokolllauf s = lauf("suche", "openalex");
    s.weggefallen = {"Nur A."};
    const Protokolleintrag es = Rechenkern::suchprotokoll({s}, 0, 0).datenbanken.at(0);
    EXPECT_EQ(es.etikett, "OpenAlex");
    EXPECT_EQ(es.beschreibung, "Deine Suche „Sturz“, Fassung 2");
    EXPECT_EQ(es.angaben, vector<string>{"Nur A."});
    EXPECT_FALSE(es.entfernbar);

    const Protokolleintrag ev = Rechenkern::suchprotokoll({lauf("von-aussen", "CINAHL über EBSCO")}, 0, 0).datenbanken.at(0);
    EXPECT_EQ(ev.etikett, "CINAHL über EBSCO");
    EXPECT_EQ(ev.beschreibung, "Von außen eingetragen");
    EXPECT_TRUE(ev.entfernbar);
}

TEST(Suchprotokoll, EtikettUndTag) {
    const vector<std::pair<string, string>> etiketten{
        {"dnb", "Deutsche Nationalbibliothek"}, {"pubmed", "PubMed"}, {"zbmath", "zbMATH Open"},
        {"wos", "Web of Science"}, {"PubMed", "PubMed"}, {"Livivo", "Livivo"}, {"", ""}};
    for (const auto& [dienst, etikett] : etiketten)
        EXPECT_EQ(Rechenkern::suchprotokoll({lauf("suche", dienst)}, 0, 0).datenbanken.at(0).etikett, etikett) << dienst;
    const vector<std::pair<string, string>> tage{{"2026-11-20", "20.11.2026"},
                                                 {"2026-11-20T10:00", ""},
                                                 {"20.11.2026", ""},
                                                 {"2026-13-45", "45.13.2026"},
                                                 {"", ""}};
    for (const auto& [datum, tag] : tage)
        EXPECT_EQ(Rechenkern::suchprotokoll({lauf("von-aussen", "X", datum)}, 0, 0).datenbanken.at(0).datum, tag) << datum;
}

TEST(Suchprotokoll, ArtenUndReihenfolge) {
    vector<Protokolllauf> laeufe{lauf("suche"), lauf("handsuche"), lauf("von-aussen"), lauf("Suche"),
                                 lauf("zitationsnetz"), lauf(""), lauf("suche")};
    laeufe[1].treffer = 1;
    laeufe[6].lauf = "L-zweite";
    const Suchprotokoll p = Rechenkern::suchprotokoll(laeufe, 0, 0);
    vector<string> db;
    for (const auto& e : p.datenbanken) db.push_back(e.lauf);
    EXPECT_EQ(db, (vector<string>{"L-suche", "L-von-aussen", "L-zweite"}));
    ASSERT_EQ(p.weitereWege.size(), 1u);
    EXPECT_EQ(p.weitereWege[0].zahlen, "1 Quelle");
    EXPECT_FALSE(p.weitereWege[0].entfernbar);
    EXPECT_TRUE(p.weitereWege[0].suchstring.empty());
}

// ---------------------------------------------------------------- hand-over

Protokolleintrag zeile(string etikett, string datum, string beschreibung, string suchstring, vector<string> angaben,
                       string zahlen) {
    return {"x", std::move(etikett), std::move(datum), std::move(beschreibung), std::move(suchstring),
            std::move(angaben), std::move(zahlen), false};
}

const string RTF_KOPF = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}\\f0\\fs24\n";
const string RAND = "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\cellx";
const string D = RAND + "1361" + RAND + "2722" + RAND + "7257" + RAND + "9071";
const string TABELLENKOPF = "\\trowd\\trhdr\\trgaph108\\trleft0" + D +
                            "\n\\pard\\intbl\\b Datenbank\\b0\\cell\\pard\\intbl\\b Datum\\b0\\cell"
                            "\\pard\\intbl\\b Suche und Suchstring\\b0\\cell\\pard\\intbl\\b Treffer\\b0\\cell\\row\n";

TEST(SuchprotokollWeitergabe, LeeresProtokollGibtNichts) {
    EXPECT_EQ(Rechenkern::suchprotokollWeitergabe({}), (Rechenkern::Weitergabetext{"", ""}));
}

TEST(SuchprotokollWeitergabe, NurWeitereWege) {
    const Suchprotokoll p{{},
                          {zeile("Zitationsnetz", "", "Vorschläge aus OpenAlex", "", {}, "3 Quellen übernommen"),
                           zeile("Handsuche", "20.11.2026", "", "", {}, "keine Quelle"),
                           zeile("Handsuche", "20.11.2026", "", "", {}, ""),
                           zeile("Graue Literatur", "", "", "", {}, "2 Quellen im Projekt")}};
    const auto w = Rechenkern::suchprotokollWeitergabe(p);
    EXPECT_EQ(w.text,
              "Weitere Wege\nZitationsnetz: Vorschläge aus OpenAlex, 3 Quellen übernommen\n"
              "Handsuche (20.11.2026): keine Quelle\nHandsuche (20.11.2026)\nGraue Literatur: 2 Quellen im Projekt");
    EXPECT_EQ(w.rtf, RTF_KOPF +
                         "\\pard\\sb240\\sa120\\b Weitere Wege\\b0\\par\n"
                         "\\pard\\sa120 Zitationsnetz: Vorschl\\u228?ge aus OpenAlex, 3 Quellen \\u252?bernommen\\par\n"
                         "\\pard\\sa120 Handsuche (20.11.2026): keine Quelle\\par\n"
                         "\\pard\\sa120 Handsuche (20.11.2026)\\par\n"
                         "\\pard\\sa120 Graue Literatur: 2 Quellen im Projekt\\par\n"
                         "\\pard\\par}");
}

TEST(SuchprotokollWeitergabe, TabelleUndWeitereWegeGanz) {
    const Suchprotokoll p{
        {zeile("PubMed", "20.11.2026", "Deine Suche „Sturz“, Fassung 2", "\"a\"[tiab]\nAND {b}\\\t\"c\"",
               {"Eingrenzung: ab 2015"}, "3 Treffer"),
         zeile("CINAHL", "", "Von außen eingetragen", "", {"Eins.", "", "Zwei."}, "1 Treffer"),
         zeile("", "", "", "", {}, "")},
        {zeile("Handsuche", "21.11.2026", "Regal", "", {}, "1 Quelle")}};
    const auto w = Rechenkern::suchprotokollWeitergabe(p);
    EXPECT_EQ(w.text,
              "Datenbank\tDatum\tSuche und Suchstring\tTreffer\n"
              "PubMed\t20.11.2026\tDeine Suche „Sturz“, Fassung 2; \"a\"[tiab] AND {b}\\ \"c\"; Eingrenzung: ab 2015\t3 Treffer\n"
              "CINAHL\t\tVon außen eingetragen; Eins.; Zwei.\t1 Treffer\n"
              "\t\t\t\n"
              "\n"
              "Weitere Wege\n"
              "Handsuche (21.11.2026): Regal, 1 Quelle");
    const string zeilenkopf = "\\trowd\\trgaph108\\trleft0" + D + "\n";
    EXPECT_EQ(w.rtf, RTF_KOPF + TABELLENKOPF + zeilenkopf +
                         "\\pard\\intbl PubMed\\cell\\pard\\intbl 20.11.2026\\cell"
                         "\\pard\\intbl Deine Suche \\u8222?Sturz\\u8220?, Fassung 2\\line "
                         "\"a\"[tiab]\\line AND \\{b\\}\\\\\\tab \"c\"\\line Eingrenzung: ab 2015\\cell"
                         "\\pard\\intbl 3 Treffer\\cell\\row\n" +
                         zeilenkopf +
                         "\\pard\\intbl CINAHL\\cell\\pard\\intbl \\cell"
                         "\\pard\\intbl Von au\\u223?en eingetragen\\line Eins.\\line Zwei.\\cell"
                         "\\pard\\intbl 1 Treffer\\cell\\row\n" +
                         zeilenkopf + "\\pard\\intbl \\cell\\pard\\intbl \\cell\\pard\\intbl \\cell\\pard\\intbl \\cell\\row\n" +
                         "\\pard\\sb240\\sa120\\b Weitere Wege\\b0\\par\n"
                         "\\pard\\sa120 Handsuche (21.11.2026): Regal, 1 Quelle\\par\n"
                         "\\pard\\par}");
}

TEST(SuchprotokollWeitergabe, NurDatenbankenOhneLeerzeileAmEnde) {
    const Suchprotokoll p{{zeile("PubMed", "", "a", "", {}, "1 Treffer"), zeile("ERIC", "", "b", "", {}, "2 Treffer")},
                          {}};
    const auto w = Rechenkern::suchprotokollWeitergabe(p);
    EXPECT_EQ(w.text, "Datenbank\tDatum\tSuche und Suchstring\tTreffer\nPubMed\t\ta\t1 Treffer\nERIC\t\tb\t2 Treffer");
    EXPECT_EQ(w.rtf.substr(0, RTF_KOPF.size() + TABELLENKOPF.size()), RTF_KOPF + TABELLENKOPF);
    EXPECT_TRUE(w.rtf.ends_with("2 Treffer\\cell\\row\n\\pard\\par}")) << w.rtf;
}

TEST(SuchprotokollWeitergabe, ZeichenImRtfUndImText) {
    struct Fall {
        string ein;
        string rtf;   // escaped form in the RTF cell
        string text;  // cleaned form in the text line
    };
    const vector<Fall> faelle{
        {"ä", "\\u228?", "ä"},
        {"„x“", "\\u8222?x\\u8220?", "„x“"},
        {"😀", "\\u-10179?\\u-8704?", "😀"},
        {"\uFFFD", "\\u-3?", "\uFFFD"},
        {"a{b}\\c", "a\\{b\\}\\\\c", "a{b}\\c"},
        {"a\r\nb\rc\nd\ve\u2028f\u2029g", "a\\line b\\line c\\line d\\line e\\line f\\line g", "a b c d e f g"},
        {"a\r\n\r\nb", "a\\line \\line b", "a  b"},
        {"a\tb", "a\\tab b", "a b"},
        {string("a\x01\x1f\x7f\fb", 7), "ab", "ab"},
        {"\u0085 ", "\\u133? ", "\u0085 "},
        {"  ", "  ", "  "},
    };
    for (const Fall& f : faelle) {
        const Suchprotokoll p{{zeile("X", "", "", f.ein, {}, "")}, {}};
        const auto w = Rechenkern::suchprotokollWeitergabe(p);
        EXPECT_NE(w.rtf.find("\\pard\\intbl " + f.rtf + "\\cell"), string::npos) << f.ein;
        EXPECT_EQ(w.text.substr(w.text.find('\n') + 1), "X\t\t" + f.text + "\t") << f.ein;
        for (char c : w.rtf) EXPECT_LT(static_cast<unsigned char>(c), 0x80) << f.ein;
    }
}

// pandoc's reading of an RTF document: the table's rows as cells of lines
// (a line break in a cell starts a new line; bold marked with "*"), and the
// text of the paragraphs after it.
struct Gelesen {
    vector<vector<vector<string>>> zeilen;
    vector<string> absaetze;
};

void inline_text(const Json& inlines, vector<string>& zeilen) {
    for (const Json& i : inlines) {
        const string t = i.at("t");
        if (t == "Str") {
            zeilen.back() += i.at("c").get<string>();
        } else if (t == "Space" || t == "SoftBreak") {
            zeilen.back() += " ";
        } else if (t == "LineBreak") {
            zeilen.emplace_back();
        } else if (t == "Strong") {
            zeilen.back() += "*";
            inline_text(i.at("c"), zeilen);
        } else if (i.contains("c") && i.at("c").is_array()) {
            inline_text(i.at("c"), zeilen);
        }
    }
}

vector<string> block_text(const Json& bloecke) {
    vector<string> zeilen{""};
    for (const Json& b : bloecke) {
        if (b.at("t") == "Para" || b.at("t") == "Plain") inline_text(b.at("c"), zeilen);
    }
    return zeilen;
}

vector<vector<string>> zeile_von(const Json& zeile) {
    vector<vector<string>> zellen;
    for (const Json& zelle : zeile.at(1)) zellen.push_back(block_text(zelle.at(4)));
    return zellen;
}

optional<Gelesen> laut_pandoc(string rtf) {
    // pandoc before 3.0 takes the "?" after "\uN" for the control word's
    // delimiter and then skips the character after it (jgm/pandoc#8264). A
    // space before the "?" is the same RTF and reads right in every version.
    rtf = std::regex_replace(rtf, std::regex(R"((\\u-?[0-9]+)\?)"), "$1 ?");
    const auto pfad = std::filesystem::temp_directory_path() / ("protokoll-" + std::to_string(::getpid()) + ".rtf");
    std::ofstream(pfad, std::ios::binary) << rtf;
    string aus;
    if (FILE* p = popen(("pandoc -f rtf -t json '" + pfad.string() + "' 2>/dev/null").c_str(), "r")) {
        char puffer[65536];
        for (std::size_t n; (n = fread(puffer, 1, sizeof puffer, p)) > 0;) aus.append(puffer, n);
        if (pclose(p) != 0) aus.clear();
    }
    std::filesystem::remove(pfad);
    if (aus.empty()) return std::nullopt;
    Gelesen g;
    const Json dokument = Json::parse(aus);
    for (const Json& b : dokument.at("blocks")) {
        if (b.at("t") == "Table") {
            const Json& c = b.at("c");
            for (const Json& z : c.at(3).at(1)) g.zeilen.push_back(zeile_von(z));
            for (const Json& koerper : c.at(4)) {
                for (const Json& z : koerper.at(2)) g.zeilen.push_back(zeile_von(z));
                for (const Json& z : koerper.at(3)) g.zeilen.push_back(zeile_von(z));
            }
        } else {
            const vector<string> t = block_text(Json::array({b}));
            if (t != vector<string>{""}) g.absaetze.push_back(t.front());
        }
    }
    return g;
}

bool pandoc_da() { return std::system("command -v pandoc >/dev/null 2>&1") == 0; }

// The protocol's RTF read by an independent reader gives the rows and lines
// the application shows: one table row per database line, the parts of the
// third column on lines of their own, and one paragraph per other way.
TEST(SuchprotokollWeitergabe, PandocLiestDieTabelleZurueck) {
    if (!pandoc_da()) GTEST_SKIP() << "pandoc fehlt: tools/install-deps installiert es; ohne pandoc kein Gegenlesen";
    Protokolllauf a = lauf("suche", "dnb");
    a.gesendet = "tit=(Sturz* or Fall) and {Pflege}\\x";
    a.eingrenzung = "ab 2015, Deutsch";
    a.weggefallen = {"Die DNB sucht „Stürze“ nur im Titel."};
    a.treffer = 12345;
    a.neu = 12;
    a.dubletten = 1;
    Protokolllauf b = lauf("von-aussen", "CINAHL über EBSCO", "2026-11-22");
    b.gesendet = "";
    b.treffer = 412;
    Protokolllauf c = lauf("aktualisierung", "pubmed", "2026-12-01");
    c.gesendet = "(\"Aged\"[Mesh] OR \"ältere Menschen\"[tiab])\nAND \"Sturzprävention\"[tiab]";
    c.treffer = 7;
    Protokolllauf h = lauf("handsuche", "", "2026-11-21");
    h.gesendet = "Literaturliste von Müller (2019)";
    h.treffer = 3;
    const Suchprotokoll p = Rechenkern::suchprotokoll({a, b, h, c}, 2, 5);
    const auto w = Rechenkern::suchprotokollWeitergabe(p);

    const auto gelesen = laut_pandoc(w.rtf);
    ASSERT_TRUE(gelesen) << "pandoc liest das RTF nicht";
    const vector<vector<vector<string>>> zeilen{
        {{"*Datenbank"}, {"*Datum"}, {"*Suche und Suchstring"}, {"*Treffer"}},
        {{"Deutsche Nationalbibliothek"},
         {"20.11.2026"},
         {"Deine Suche „Sturz“, Fassung 2", "tit=(Sturz* or Fall) and {Pflege}\\x", "Eingrenzung: ab 2015, Deutsch",
          "Die DNB sucht „Stürze“ nur im Titel."},
         {"12.345 Treffer · 12 neu · 1 Dublette"}},
        {{"CINAHL über EBSCO"}, {"22.11.2026"}, {"Von außen eingetragen"}, {"412 Treffer"}},
        {{"PubMed"},
         {"01.12.2026"},
         {"Aktualisierung von „Sturz“, Fassung 2", "(\"Aged\"[Mesh] OR \"ältere Menschen\"[tiab])",
          "AND \"Sturzprävention\"[tiab]"},
         {"7 Treffer"}},
    };
    EXPECT_EQ(gelesen->zeilen, zeilen);
    EXPECT_EQ(gelesen->absaetze,
              (vector<string>{"*Weitere Wege", "Zitationsnetz: Vorschläge aus OpenAlex, 2 Quellen übernommen",
                              "Handsuche (21.11.2026): Literaturliste von Müller (2019), 3 Quellen",
                              "Graue Literatur: 5 Quellen im Projekt"}));

    // The plain text carries the same rows, one line each.
    const string erwartet =
        "Datenbank\tDatum\tSuche und Suchstring\tTreffer\n"
        "Deutsche Nationalbibliothek\t20.11.2026\tDeine Suche „Sturz“, Fassung 2; tit=(Sturz* or Fall) and "
        "{Pflege}\\x; Eingrenzung: ab 2015, Deutsch; Die DNB sucht „Stürze“ nur im Titel.\t12.345 Treffer · 12 neu · "
        "1 Dublette\n"
        "CINAHL über EBSCO\t22.11.2026\tVon außen eingetragen\t412 Treffer\n"
        "PubMed\t01.12.2026\tAktualisierung von „Sturz“, Fassung 2; (\"Aged\"[Mesh] OR \"ältere Menschen\"[tiab]) AND "
        "\"Sturzprävention\"[tiab]\t7 Treffer\n"
        "\n"
        "Weitere Wege\n"
        "Zitationsnetz: Vorschläge aus OpenAlex, 2 Quellen übernommen\n"
        "Handsuche (21.11.2026): Literaturliste von Müller (2019), 3 Quellen\n"
        "Graue Literatur: 5 Quellen im Projekt";
    EXPECT_EQ(w.text, erwartet);
}

// ---------------------------------------------------------------- test articles

Rechenkern::Suchbegriff wort(string text, bool aktiv = true) {
    return {std::move(text), Rechenkern::Begriffsart::wort, aktiv, std::nullopt, ""};
}

Probeteil gesamt() { return Probeteil{Probeteil::gesamt{}}; }
Probeteil block(std::uint32_t stelle, string titel) { return Probeteil{Probeteil::block{stelle, std::move(titel)}}; }
Probeteil grenzen() { return Probeteil{Probeteil::eingrenzung{}}; }

TEST(GegenprobeStellen, GanzeSucheBloeckeUndEingrenzung) {
    Rechenkern::Eingrenzung e{};
    e.vonJahr = 2015;
    e.ohne = {wort("Demenz")};
    const Rechenkern::Suchstrategie s{"pico",
                                      {{"Personen", {wort("aus", false)}},
                                       {"Maßnahme", {wort("Sturzprävention"), wort("x", false), wort("Training")}},
                                       {"Vergleich", {}},
                                       {"Eigenes", {wort("Heim")}}},
                                      e};
    const vector<Probestelle> stellen = Rechenkern::gegenprobeStellen(s, {"123", "123", " 456", "45a", "", "789"});
    const string nur = " AND (123[uid] OR 789[uid])";
    const vector<Probestelle> erwartet{
        {gesamt(), "(" + Rechenkern::pubmedSuchstring(s) + ")" + nur},
        {block(1, Rechenkern::bausteinName("pico", 1, "Maßnahme")), "(\"Sturzprävention\"[tiab] OR \"Training\"[tiab])" + nur},
        {block(3, "Eigenes"), "\"Heim\"[tiab]" + nur},
        {grenzen(), "(2015:3000[dp] NOT \"Demenz\"[tiab])" + nur},
    };
    EXPECT_EQ(stellen, erwartet);
    EXPECT_EQ(stellen[1].teil, block(1, "Was?"));
}

TEST(GegenprobeStellen, EinePmidOhneKlammernUndKeineEingrenzung) {
    const Rechenkern::Suchstrategie s{"frei", {{"A", {wort("a")}}}, {}};
    EXPECT_EQ(Rechenkern::gegenprobeStellen(s, {"123", "123", " 456", "45a", ""}),
              (vector<Probestelle>{{gesamt(), "(\"a\"[tiab]) AND 123[uid]"}, {block(0, "A"), "\"a\"[tiab] AND 123[uid]"}}));
    // A limit made only of excluded terms stands behind all[sb].
    Rechenkern::Suchstrategie nur_ohne = s;
    nur_ohne.eingrenzung.ohne = {wort("x")};
    EXPECT_EQ(Rechenkern::gegenprobeStellen(nur_ohne, {"1"}).back(),
              (Probestelle{grenzen(), "(all[sb] NOT \"x\"[tiab]) AND 1[uid]"}));
}

TEST(GegenprobeStellen, OhneGueltigePmidKeinBlickAufDieStrategie) {
    const Rechenkern::Suchstrategie kaputt{"frei", {{"A", {wort("(kaputt")}}}, {}};
    EXPECT_TRUE(Rechenkern::gegenprobeStellen(kaputt, {}).empty());
    EXPECT_TRUE(Rechenkern::gegenprobeStellen(kaputt, {"", "x1", " 1"}).empty());
    // With a PMID the strategy's refusal ends the call, as the query's own.
    const string erwartet = satz([&] { Rechenkern::pubmedSuchstring(kaputt); });
    EXPECT_NE(erwartet, "(kein Fehler)");
    EXPECT_EQ(satz([&] { Rechenkern::gegenprobeStellen(kaputt, {"1"}); }), erwartet);
    const Rechenkern::Suchstrategie leer{"frei", {{"A", {}}}, {}};
    EXPECT_EQ(satz([&] { Rechenkern::gegenprobeStellen(leer, {"1"}); }),
              satz([&] { Rechenkern::pubmedSuchstring(leer); }));
}

TEST(GegenprobeSatz, Saetze) {
    const Probestueck meier{"Meier 2019", string("1"), true};
    const Probestueck roth{"Roth 2020", string("2"), false};
    const Probestueck ohne_doi{"Kahn 2018", std::nullopt, false};
    const Probestueck leer_mit_doi{"Lenz 2021", string(""), true};
    struct Fall {
        const char* was;
        vector<Probestueck> stuecke;
        vector<Probefund> funde;
        string satz;
    };
    const vector<Probefund> drei_bloecke_a_b_fehlen{
        {gesamt(), {}}, {block(0, "A"), {"9"}}, {block(1, "B"), {}}, {block(2, "C"), {"1"}}};
    vector<Probefund> mit_grenzen = drei_bloecke_a_b_fehlen;
    mit_grenzen.push_back({grenzen(), {"7"}});
    const vector<Fall> faelle{
        {"keine Stuecke", {}, {{gesamt(), {"1"}}}, ""},
        {"alle gefunden", {meier, roth}, {{gesamt(), {"2", "1", "5"}}}, "2 von 2 gefunden."},
        {"kein Gesamtfund", {meier}, {}, "0 von 1 gefunden. Meier 2019 fehlt."},
        {"jeder Block findet sie", {meier}, {{gesamt(), {}}, {block(0, "A"), {"1"}}}, "0 von 1 gefunden. Meier 2019 fehlt."},
        {"zwei von drei Bloecken", {meier}, drei_bloecke_a_b_fehlen,
         "0 von 1 gefunden. Meier 2019 fehlt; die Blöcke „A“ und „B“ verlieren sie."},
        {"zwei Bloecke und Eingrenzung", {meier}, mit_grenzen,
         "0 von 1 gefunden. Meier 2019 fehlt; die Blöcke „A“, „B“ und die Eingrenzung verlieren sie."},
        {"drei von vier Bloecken",
         {meier},
         {{gesamt(), {}}, {block(0, "A"), {}}, {block(1, "B"), {}}, {block(2, "C"), {}}, {block(3, "D"), {"1"}}},
         "0 von 1 gefunden. Meier 2019 fehlt; die Blöcke „A“, „B“ und „C“ verlieren sie."},
        {"alle Bloecke", {meier}, {{gesamt(), {}}, {block(0, "A"), {}}, {block(1, "B"), {}}},
         "0 von 1 gefunden. Meier 2019 fehlt; kein Block findet sie."},
        {"alle Bloecke und Eingrenzung", {meier}, {{gesamt(), {}}, {block(0, "A"), {}}, {block(1, "B"), {}}, {grenzen(), {}}},
         "0 von 1 gefunden. Meier 2019 fehlt; kein Block findet sie, die Eingrenzung auch nicht."},
        {"ein Block allein", {meier}, {{gesamt(), {}}, {block(0, "A"), {}}},
         "0 von 1 gefunden. Meier 2019 fehlt; der Block „A“ verliert sie."},
        {"ein Block und Eingrenzung", {meier}, {{gesamt(), {}}, {block(0, "A"), {}}, {block(1, "B"), {"1"}}, {grenzen(), {}}},
         "0 von 1 gefunden. Meier 2019 fehlt; der Block „A“ und die Eingrenzung verlieren sie."},
        {"nur Eingrenzung", {meier}, {{gesamt(), {}}, {block(0, "A"), {"1"}}, {grenzen(), {"2"}}},
         "0 von 1 gefunden. Meier 2019 fehlt; die Eingrenzung verliert sie."},
        {"erster Fund je Teil zaehlt", {meier},
         {{gesamt(), {"1"}}, {gesamt(), {}}, {grenzen(), {"1"}}, {grenzen(), {}}}, "1 von 1 gefunden."},
        {"ungeprueft nach geprueften", {leer_mit_doi, ohne_doi, meier, roth}, {{gesamt(), {"2"}}},
         "1 von 2 gefunden. Meier 2019 fehlt. PubMed kennt Lenz 2021 nicht; die Gegenprobe prüft sie nicht. "
         "Kahn 2018 hat weder PMID noch DOI; die Gegenprobe prüft sie nicht."},
        {"gleiche PMID zaehlt je Stueck", {meier, meier}, {{gesamt(), {"1"}}}, "2 von 2 gefunden."},
        {"nur ungepruefte", {ohne_doi}, {}, "Kahn 2018 hat weder PMID noch DOI; die Gegenprobe prüft sie nicht."},
    };
    for (const Fall& f : faelle) EXPECT_EQ(Rechenkern::gegenprobeSatz(f.stuecke, f.funde), f.satz) << f.was;
}

TEST(GegenprobeDoiSuchstring, AnfuehrungszeichenFallenWeg) {
    EXPECT_EQ(Rechenkern::gegenprobeDoiSuchstring("10.1000/xyz"), "\"10.1000/xyz\"[aid]");
    EXPECT_EQ(Rechenkern::gegenprobeDoiSuchstring(" 10.1/\"a\" "), "\" 10.1/a \"[aid]");
    EXPECT_EQ(Rechenkern::gegenprobeDoiSuchstring(""), "\"\"[aid]");
}

TEST(PruefstueckMenuezeile, KuerztLangeTitel) {
    const string sechzig(60, 'a');
    const string umlaute = string(59, 'x') + "ää";  // 61 characters, 63 bytes
    struct Fall {
        string titel;
        string zeile;
    };
    const vector<Fall> faelle{
        {"", "Meier 2019"},
        {"Stürze", "Meier 2019 · Stürze"},
        {sechzig, "Meier 2019 · " + sechzig},
        {sechzig + "b", "Meier 2019 · " + sechzig + "…"},
        {string(59, 'a') + " b", "Meier 2019 · " + string(59, 'a') + "…"},
        {string(58, 'a') + "\u00A0\u2003b", "Meier 2019 · " + string(58, 'a') + "…"},
        {umlaute, "Meier 2019 · " + string(59, 'x') + "ä…"},
        {string(70, ' '), "Meier 2019 · …"},
    };
    for (const Fall& f : faelle) EXPECT_EQ(Rechenkern::pruefstueckMenuezeile("Meier 2019", f.titel), f.zeile) << f.titel;
    EXPECT_EQ(Rechenkern::pruefstueckMenuezeile("", ""), "");
}

// ---------------------------------------------------------------- hand searches and outside entries

TEST(Handsuche, ZeileUndZahlensatz) {
    EXPECT_EQ(Rechenkern::handsuchezeile("2026-11-20", 3), "Handsuche am 20.11.2026 · 3 Quellen");
    EXPECT_EQ(Rechenkern::handsuchezeile("", 0), "keine Quelle");
    EXPECT_EQ(Rechenkern::handsuchezeile("", 1), "1 Quelle");
    EXPECT_EQ(Rechenkern::handsuchezeile("2026-11-20T10:00", 2), "2 Quellen");
    EXPECT_EQ(Rechenkern::handsuchezeile("2026-11-20", 0), "Handsuche am 20.11.2026 · keine Quelle");
    EXPECT_EQ(Rechenkern::handsucheZahlensatz(1000), "1.000 Quellen");
    EXPECT_EQ(Rechenkern::handsucheZahlensatz(4294967295U), "4.294.967.295 Quellen");
}

TEST(PruefeTrefferzahl, AngenommenUndAbgelehnt) {
    const vector<std::pair<string, std::uint32_t>> gut{
        {"412", 412}, {" 412", 412}, {"412 ", 412}, {"\u00A0412\t\n", 412}, {"1.234", 1234}, {"007", 7},
        {"0", 0}, {"4294967295", 4294967295U}, {"4.294.967.295", 4294967295U}, {"0004294967295", 4294967295U},
        {"1.000.000", 1000000}, {"001.234", 1234}};
    for (const auto& [text, zahl] : gut) {
        std::uint32_t wert = 0;
        EXPECT_EQ(satz([&] { wert = Rechenkern::pruefeTrefferzahl(text); }), "(kein Fehler)") << text;
        EXPECT_EQ(wert, zahl) << text;
    }
    for (const string text : {"1234.567", "1.23", "12.3456", "1,234", "+5", "-5", "1 234", "", ".", "   ", "1.", ".1",
                              "1..234", "4.294.967.296", "4294967296", "99999999999999999999", "١٢", "12a", "0x10"}) {
        EXPECT_EQ(satz([&] { Rechenkern::pruefeTrefferzahl(text); }), "Schreib die Trefferzahl in Ziffern, etwa 412.")
            << text;
    }
}

TEST(DatenbankDerEinfuhr, HerkunftVorFormat) {
    struct Fall {
        const char* was;
        string format;
        vector<string> eintraege;
        string datenbank;
    };
    const vector<Fall> faelle{
        {"cinahl schlaegt ebsco", "ris", {R"({"_herkunft":"ebsco"})", R"({"_herkunft":"cinahl"})"}, "CINAHL"},
        {"ebsco", "ris", {R"({"title":"x"})", R"({"_herkunft":"ebsco"})"}, "EBSCO"},
        {"grossgeschrieben zaehlt nicht", "ris", {R"({"_herkunft":"CINAHL"})"}, ""},
        {"herkunft vor nbib", "nbib", {R"({"_herkunft":"ebsco"})"}, "EBSCO"},
        {"nbib", "nbib", {R"({"_herkunft":"pubmed"})"}, "PubMed"},
        {"pubmed-xml", "pubmed-xml", {}, "PubMed"},
        {"Format in Grossbuchstaben", "NBIB", {}, ""},
        {"anderes Format", "bibtex", {}, ""},
        {"kein JSON wird uebersprungen",
         "ris",
         {"kein json", R"(["_herkunft","cinahl"])", R"({"_herkunft":["cinahl"]})", R"({"_herkunft":"cinahl"})"},
         "CINAHL"},
        {"herkunft keine Zeichenkette", "ris", {R"({"_herkunft":1})", R"({"_herkunft":null})"}, ""},
    };
    for (const Fall& f : faelle) EXPECT_EQ(Rechenkern::datenbankDerEinfuhr(f.format, f.eintraege), f.datenbank) << f.was;
}

TEST(ProtokollSaetze, EingetragenUndEntfernt) {
    EXPECT_EQ(Rechenkern::protokollEingetragenSatz("CINAHL", "2026-11-20"),
              "„CINAHL“ vom 20.11.2026 ins Suchprotokoll eingetragen.");
    EXPECT_EQ(Rechenkern::protokollEingetragenSatz("CINAHL", "2026-11-20T10:00"), "„CINAHL“ ins Suchprotokoll eingetragen.");
    EXPECT_EQ(Rechenkern::protokollEingetragenSatz("", ""), "„“ ins Suchprotokoll eingetragen.");

    EXPECT_EQ(Rechenkern::protokollEntferntSatz("handsuche", "Handsuche", "Regal 3", "2026-11-20"),
              "Handsuche „Regal 3“ entfernt.");
    EXPECT_EQ(Rechenkern::protokollEntferntSatz("von-aussen", "Scopus", "Von außen eingetragen", "2026-11-20"),
              "Eintrag „Scopus, 20.11.2026“ entfernt.");
    EXPECT_EQ(Rechenkern::protokollEntferntSatz("von-aussen", "Scopus", "x", "20.11.2026"), "Eintrag „Scopus“ entfernt.");
    EXPECT_EQ(Rechenkern::protokollEntferntSatz("Handsuche", "Handsuche", "Regal", ""), "Eintrag „Handsuche“ entfernt.");
}

}  // namespace
