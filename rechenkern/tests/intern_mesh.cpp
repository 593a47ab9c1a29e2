#include <gtest/gtest.h>

#include <zlib.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "kern_typen.hpp"
#include "mesh/bauen.hpp"
#include "mesh/nachschlagen.hpp"
#include "mesh/schluessel.hpp"
#include "mesh/tabelle.hpp"

namespace {

namespace fs = std::filesystem;
using namespace rechenkern;
using namespace rechenkern::mesh;
using std::nullopt;
using std::optional;
using std::string;
using std::vector;

const fs::path meshdaten = fs::path(LESEWERFT_TESTDATEN) / "mesh";

struct Ordner {
    fs::path pfad;
    Ordner() {
        static int zaehler = 0;
        pfad = fs::temp_directory_path() /
               ("mesh-test-" + std::to_string(::getpid()) + "-" + std::to_string(++zaehler));
        fs::remove_all(pfad);
        fs::create_directories(pfad);
    }
    ~Ordner() { fs::remove_all(pfad); }
    string s() const { return pfad.string(); }
};

string entpackt(const fs::path& datei) {
    gzFile f = gzopen(datei.c_str(), "rb");
    string text;
    char puffer[4096];
    int n = 0;
    while ((n = gzread(f, puffer, sizeof puffer)) > 0) text.append(puffer, static_cast<std::size_t>(n));
    gzclose(f);
    return text;
}

vector<string> zeilen_von(const string& text) {
    vector<string> aus;
    std::size_t ab = 0;
    while (ab < text.size()) {
        const std::size_t lf = text.find('\n', ab);
        aus.push_back(text.substr(ab, lf - ab));
        ab = lf + 1;
    }
    return aus;
}

void schreibe(const fs::path& datei, const string& text) {
    std::ofstream(datei, std::ios::binary) << text;
}

string fehlersatz(const ZitierFehler& f) { return std::get<ZitierFehler::UnlesbareDatei>(f.fall).grund; }

// A table in its own folder, written with the given block size.
struct Testtabelle {
    Ordner ordner;
    Testtabelle(vector<string> zeilen, std::size_t block) {
        std::sort(zeilen.begin(), zeilen.end());
        schreibe_tabelle((ordner.pfad / "t.tsv.gz").string(), zeilen, block);
    }
    Tabelle oeffne() const { return Tabelle::oeffne(ordner.s(), "t.tsv"); }
};

// The four tables of a fixture, from their lines.
void tabellen(const Ordner& o, vector<string> deskriptoren, vector<string> begriffe, vector<string> baum,
              vector<string> fallen = {"pflege\tDer Satz."}) {
    for (auto* t : {&deskriptoren, &begriffe, &baum, &fallen}) std::sort(t->begin(), t->end());
    schreibe_tabelle((o.pfad / "deskriptoren.tsv.gz").string(), deskriptoren, 64);
    schreibe_tabelle((o.pfad / "begriffe.tsv.gz").string(), begriffe, 64);
    schreibe_tabelle((o.pfad / "baum.tsv.gz").string(), baum, 64);
    schreibe_tabelle((o.pfad / "fallen.tsv.gz").string(), fallen, 64);
}

string d(const string& kennung, const string& englisch, const string& deutsch = "", const string& baum = "",
         const string& synonyme = "") {
    return kennung + "\t" + englisch + "\t" + deutsch + "\tDef\t" + synonyme + "\t" + baum;
}

string b(const string& text, const string& kennung, int rang, std::optional<string> schluessel = nullopt) {
    return (schluessel ? *schluessel : mesh_schluessel(text)) + "\t" + kennung + "\t" + std::to_string(rang) + "\t" + text;
}

vector<string> kennungen(const vector<Meshtreffer>& treffer) {
    vector<string> aus;
    for (const auto& t : treffer) aus.push_back(t.kennung);
    return aus;
}

// ---- key and field -------------------------------------------------------------

TEST(MeshSchluessel, FoldsCaseMarksSharpSAndWhiteSpace) {
    const vector<std::pair<string, string>> faelle{
        {"Ärztin", "arztin"},
        {"Straße", "strasse"},
        {"STRAẞE", "strasse"},
        {"  Herz-  Kreislauf ", "herz- kreislauf"},
        {"", ""},
        {"   \t ", ""},
        {"Café", "cafe"},
        {"e\u0301", "e"},
        {"ﬁnden", "ﬁnden"},
        {"ΟΔΟΣ", "οδος"},
        {"Heart\u00a0Diseases", "heart diseases"},
        {"Covid-19 (2020)", "covid-19 (2020)"},
    };
    for (const auto& [ein, aus] : faelle) EXPECT_EQ(mesh_schluessel(ein), aus) << ein;
}

TEST(MeshFeld, ControlCharactersBecomeBlanksAndTextIsComposed) {
    EXPECT_EQ(feld("  A\tB\nC\x01" "D  "), "A B C D");
    EXPECT_EQ(feld("Schlachtho\u0308fe"), "Schlachthöfe");
    EXPECT_EQ(feld("\u0085x\u0085"), "x");
    EXPECT_EQ(feld(""), "");
}

// ---- the table reader ------------------------------------------------------------

class TabelleBloecke : public ::testing::TestWithParam<std::size_t> {};

TEST_P(TabelleBloecke, FindsLinesByKeyAndOffsetAcrossBlocks) {
    const Testtabelle t({"herz\tD1", "herz\tD2", "herz- kreislauf\tD3", "herzinsuffizienz\tD4", "lunge\tD5", "abc\tD0"},
                        GetParam());
    auto tab = t.oeffne();
    const string ganz = "abc\tD0\nherz\tD1\nherz\tD2\nherz- kreislauf\tD3\nherzinsuffizienz\tD4\nlunge\tD5\n";
    EXPECT_EQ(tab.groesse(), ganz.size());
    EXPECT_EQ(entpackt(t.ordner.pfad / "t.tsv.gz"), ganz);

    EXPECT_EQ(tab.zeilen("herz", false),
              (vector<string>{"herz\tD1", "herz\tD2", "herz- kreislauf\tD3", "herzinsuffizienz\tD4"}));
    EXPECT_EQ(tab.zeilen("herz", true), (vector<string>{"herz\tD1", "herz\tD2"}));
    EXPECT_EQ(tab.zeilen("herzz", false), vector<string>{});
    EXPECT_EQ(tab.erste_ab("a"), optional<string>("abc\tD0"));
    EXPECT_EQ(tab.erste_ab("herz-"), optional<string>("herz- kreislauf\tD3"));
    EXPECT_EQ(tab.naechste(), optional<string>("herzinsuffizienz\tD4"));
    EXPECT_EQ(tab.erste_ab("zzz"), nullopt);

    EXPECT_EQ(tab.zeile_ab(0), optional<string>("abc\tD0"));
    EXPECT_EQ(tab.zeile_ab(tab.groesse()), nullopt);
    EXPECT_EQ(tab.zeile_ab(tab.groesse() + 10), nullopt);
    // Just after an LF: the line that starts there; inside a line: the next.
    EXPECT_EQ(tab.zeile_ab(7), optional<string>("herz\tD1"));
    EXPECT_EQ(tab.zeile_ab(6), optional<string>("herz\tD1"));
    EXPECT_EQ(tab.zeile_ab(8), optional<string>("herz\tD2"));
    EXPECT_EQ(tab.naechste(), optional<string>("herz- kreislauf\tD3"));
}

INSTANTIATE_TEST_SUITE_P(Blockgroessen, TabelleBloecke, ::testing::Values(1U, 10U, 64U * 1024U));

TEST(Tabelle, EmptyTableHasNoLines) {
    const Testtabelle t({}, 64);
    auto tab = t.oeffne();
    EXPECT_EQ(tab.groesse(), 0U);
    EXPECT_EQ(tab.erste_ab(""), nullopt);
    EXPECT_EQ(tab.zeilen("", false), vector<string>{});
    EXPECT_EQ(tab.zeile_ab(0), nullopt);
}

TEST(Tabelle, GenauTakesTheFirstLineWithTheRightFieldCount) {
    const Testtabelle t({"D1\ta\tb\tc\td\te\tf", "D1\tA\tB\tC\tD\tE", "D2\tx"}, 10);
    auto tab = t.oeffne();
    EXPECT_EQ(tab.genau("D1", 6), (optional<vector<string>>(vector<string>{"D1", "A", "B", "C", "D", "E"})));
    EXPECT_EQ(tab.genau("D2", 6), nullopt);
    EXPECT_EQ(tab.genau("D", 6), nullopt);
}

TEST(Tabelle, FelderAndBegriffReadOnlyWellFormedLines) {
    EXPECT_EQ(felder("a\tb", 2), (optional<vector<string>>(vector<string>{"a", "b"})));
    EXPECT_EQ(felder("a\tb\tc", 2), nullopt);
    EXPECT_EQ(felder("a\t\xff", 2), nullopt);
    struct Fall {
        string zeile;
        optional<int> rang;
    };
    const vector<Fall> faelle{
        {"abc\tD1\t3\tx", nullopt},  {"abc\tD1\tzwei\tx", nullopt}, {"abc\tD1\t+1\tx", 1},
        {"abc\tD1\t002\tx", 2},      {"abc\tD1\t\tx", nullopt},     {"abc\tD1\t+\tx", nullopt},
        {"abc\tD1\t1", nullopt},     {"abc\tD1\t1\tx\ty", nullopt}, {"abc\tD1\t256\tx", nullopt},
        {"a\xff\tD1\t0\tx", nullopt}, {"abc\tD1\t0\t", 0},
    };
    for (const auto& f : faelle) {
        const auto gelesen = begriff(f.zeile);
        ASSERT_EQ(gelesen.has_value(), f.rang.has_value()) << f.zeile;
        if (gelesen) {
            EXPECT_EQ(gelesen->rang, *f.rang) << f.zeile;
        }
    }
}

TEST(Tabelle, UnreadableTablesGiveTheSentenceWithTheBareName) {
    Ordner o;
    try {
        Tabelle::oeffne((o.pfad / "fehlt").string(), "begriffe.tsv");
        FAIL();
    } catch (const ZitierFehler& f) {
        EXPECT_EQ(fehlersatz(f), "Das MeSH auf diesem Rechner lässt sich nicht lesen (begriffe.tsv).");
    }
    // A plain gzip file without the block index, and a cut table.
    schreibe(o.pfad / "baum.tsv.gz", "kein Index");
    EXPECT_THROW(Tabelle::oeffne(o.s(), "baum.tsv"), ZitierFehler);
    schreibe_tabelle((o.pfad / "x.tsv.gz").string(), {"a\tb", "c\td"}, 64);
    const string ganz = [&] {
        std::ifstream ein(o.pfad / "x.tsv.gz", std::ios::binary);
        return string(std::istreambuf_iterator<char>(ein), {});
    }();
    schreibe(o.pfad / "x.tsv.gz", ganz.substr(1));
    EXPECT_THROW(Tabelle::oeffne(o.s(), "x.tsv"), ZitierFehler);
}

// ---- look-ups on fixture tables ------------------------------------------------------

TEST(MeshNachschlagen, StagesOrderTheHits) {
    Ordner o;
    tabellen(o,
             {d("D1", "Heart"), d("D2", "Heart Failure", "Herzinsuffizienz"), d("D3", "Hearing"), d("D4", "Sweetheart Syndrome"),
              d("D5", "Cardiac Disorders"), d("D6", "Heat"), d("D7", "Herzog Disease")},
             {b("Heart", "D1", 0), b("Heart Failure", "D2", 0), b("Failure", "D2", 2, "failure"),
              b("Herzinsuffizienz", "D2", 0), b("Hearing", "D3", 0), b("Sweetheart Syndrome", "D4", 0),
              b("Syndrome", "D4", 2, "syndrome"), b("Heart Disorder", "D5", 1), b("Cardiac Disorders", "D5", 0),
              b("Heat", "D6", 0), b("Herzog Disease", "D7", 0), b("Herzog Disease", "D7", 2, "disease"),
              b("Heartbeat Syndrome", "D6", 1)},
             {});
    // Longer main names by length, then synonyms by length, then (the key
    // has four characters and fewer than eight hits) a main name that holds
    // the key inside.
    EXPECT_EQ(kennungen(mesh_nachschlagen(o.s(), "hear", 8)), (vector<string>{"D1", "D3", "D2", "D5", "D6", "D4"}));
    EXPECT_EQ(kennungen(mesh_nachschlagen(o.s(), "heart", 8)), (vector<string>{"D1", "D2", "D5", "D6", "D4"}));
    // Four characters with few hits: the scan adds names that hold the key
    // inside, main names before synonyms.
    EXPECT_EQ(kennungen(mesh_nachschlagen(o.s(), "eart", 8)), (vector<string>{"D1", "D2", "D4", "D5", "D6"}));
    // Three characters never scan.
    EXPECT_EQ(kennungen(mesh_nachschlagen(o.s(), "ear", 8)), vector<string>{});
    // A German main name, found as written.
    const auto herz = mesh_nachschlagen(o.s(), "HERZINSUFFIZIENZ ", 8);
    ASSERT_EQ(herz.size(), 1U);
    EXPECT_EQ(herz[0].gefunden_als, "Herzinsuffizienz");
    EXPECT_EQ(herz[0].deutsch, "Herzinsuffizienz");
    // A word tail of a main name, and the limit.
    EXPECT_EQ(kennungen(mesh_nachschlagen(o.s(), "fail", 8)), vector<string>{"D2"});
    EXPECT_EQ(kennungen(mesh_nachschlagen(o.s(), "hear", 2)), (vector<string>{"D1", "D3"}));
    EXPECT_TRUE(mesh_nachschlagen(o.s(), "hear", 0).empty());
    EXPECT_TRUE(mesh_nachschlagen(o.s(), "   ", 8).empty());
    EXPECT_TRUE(mesh_nachschlagen(o.s(), string(201, 'a'), 8).empty());
}

TEST(MeshNachschlagen, ScanSkipsTheFirstPositionAndWordTails) {
    Ordner o;
    tabellen(o, {d("D1", "Abab"), d("D2", "Xabab"), d("D3", "Mixed"), d("D4", "Abab Ababab")},
             {b("Abab", "D1", 0), b("Xabab", "D2", 0), b("Mixed", "D3", 0), b("Mixed", "D3", 2, "zababx"),
              b("Abab Ababab", "D4", 0), b("Ababab", "D4", 2, "ababab")},
             {});
    // "abab" begins D1 and D4 (prefix stages); the scan finds D2 inside and
    // D4 again further on, but never a word-tail line such as D3's.
    EXPECT_EQ(kennungen(mesh_nachschlagen(o.s(), "abab", 8)), (vector<string>{"D1", "D4", "D2"}));
    EXPECT_EQ(kennungen(mesh_nachschlagen(o.s(), "babx", 8)), vector<string>{});
}

TEST(MeshNachschlagen, SynonymBeatsWordTailAndMissingDescriptorsAreSkipped) {
    Ordner o;
    tabellen(o, {d("D1", "Care Home", "", "", "Homecare"), d("D3", "Homeless")},
             {b("Care Home", "D1", 0), b("Home", "D1", 2), b("Homecare", "D1", 1), b("Homeless", "D3", 0),
              b("Homer", "D2", 0)},
             {});
    const auto treffer = mesh_nachschlagen(o.s(), "home", 8);
    EXPECT_EQ(kennungen(treffer), (vector<string>{"D3", "D1"}));
    EXPECT_EQ(treffer[1].gefunden_als, "Homecare");
    // The missing D2 takes no place of the two.
    EXPECT_EQ(kennungen(mesh_nachschlagen(o.s(), "home", 2)), (vector<string>{"D3", "D1"}));
}

TEST(MeshFalle, HandListAndAmbiguousKeys) {
    Ordner o;
    tabellen(o,
             {d("D1", "Cold Temperature"), d("D2", "Common Cold"), d("D3", "Cold Climate"), d("D4", "A"), d("D5", "B"),
              d("D6", "C"), d("D7", "Pflegefamilie", "Pflegefamilie"), d("D9", "Nursing", "Pflege")},
             {b("Cold", "D2", 1), b("Cold", "D1", 1), b("Cold", "D3", 1), b("cold", "D8", 0), b("Cold Temperature", "D1", 0),
              b("Wide", "D1", 0), b("Wide", "D2", 1), b("Wide", "D3", 1), b("Wide", "D4", 1), b("Wide", "D5", 1),
              b("Wide", "D6", 1), b("Wide", "D7", 1), b("Solo", "D1", 0), b("Solo", "D8", 1), b("Pflege", "D9", 0)},
             {});
    EXPECT_EQ(mesh_falle(o.s(), "  PFLEGE "), optional<string>("Der Satz."));
    EXPECT_EQ(mesh_falle(o.s(), "cold"),
              optional<string>("„cold“ steht im MeSH für 3 Begriffe: „Cold Temperature“, „Common Cold“, „Cold Climate“. "
                               "Wähl den, den du meinst."));
    EXPECT_EQ(mesh_falle(o.s(), " Wide  "),
              optional<string>("„Wide“ steht im MeSH für 7 Begriffe: „Cold Temperature“, „Common Cold“, „Cold Climate“, "
                               "„A“ und 3 weitere. Wähl den, den du meinst."));
    // One of two missing from deskriptoren.tsv: no sentence.
    EXPECT_EQ(mesh_falle(o.s(), "solo"), nullopt);
    EXPECT_EQ(mesh_falle(o.s(), "Cold Temperature"), nullopt);
    EXPECT_EQ(mesh_falle(o.s(), ""), nullopt);

    EXPECT_EQ(mesh_genau(o.s(), "pflege"), nullopt);
    EXPECT_EQ(mesh_genau(o.s(), "cold"), nullopt);
    const auto genau = mesh_genau(o.s(), "cold temperature");
    ASSERT_TRUE(genau);
    EXPECT_EQ(genau->kennung, "D1");
    EXPECT_EQ(genau->gefunden_als, "Cold Temperature");
    EXPECT_EQ(mesh_genau(o.s(), "nichts"), nullopt);
}

TEST(MeshBegriff, BroaderAndNarrowerThroughTheTree) {
    Ordner o;
    vector<string> deskriptoren{d("D1", "Nursing", "Pflege", "N1.1|N2.5|X9", "Nursing Care|Pflegearbeit"), d("D2", "Health"),
                                d("D3", "Deep"), d("D4", "Child With Children")};
    vector<string> baum{"N1\tD2", "N2\tD2", "N1.1\tD1", "N2.5\tD1", "X9\tD1", "N1.1.7\tD4", "N1.1.7.1\tD3",
                        "N2.5.1\tD4", "N1.1.8\tD99"};
    for (int i = 0; i < 60; ++i) {
        const string k = "C" + std::to_string(100 + i);
        deskriptoren.push_back(d(k, "Kind " + std::to_string(159 - i), i % 2 == 0 ? "" : "Deutsch " + std::to_string(159 - i)));
        baum.push_back("X9." + std::to_string(100 + i) + "\t" + k);
    }
    tabellen(o, deskriptoren, {}, baum);
    const auto begriff = mesh_begriff(o.s(), "D1");
    ASSERT_TRUE(begriff);
    EXPECT_EQ(begriff->englisch, "Nursing");
    EXPECT_EQ(begriff->synonyme, (vector<string>{"Nursing Care", "Pflegearbeit"}));
    EXPECT_EQ(begriff->falle, optional<string>("Der Satz."));
    ASSERT_EQ(begriff->oberbegriffe.size(), 1U);
    EXPECT_EQ(begriff->oberbegriffe[0].kennung, "D2");
    EXPECT_EQ(begriff->oberbegriffe[0].gefunden_als, "N1");
    ASSERT_EQ(begriff->unterbegriffe.size(), 50U);
    // "child with children" sorts before "deutsch …" and "kind …"; D3 lies
    // deeper and D99 is missing.
    EXPECT_EQ(begriff->unterbegriffe[0].kennung, "D4");
    EXPECT_EQ(begriff->unterbegriffe[0].gefunden_als, "N1.1.7");
    EXPECT_EQ(begriff->unterbegriffe[1].deutsch, "Deutsch 100");
    for (const auto& u : begriff->unterbegriffe) EXPECT_NE(u.kennung, "D3");

    EXPECT_EQ(mesh_begriff(o.s(), "d1"), nullopt);
    EXPECT_EQ(mesh_begriff(o.s(), " D1"), nullopt);
    const auto blatt = mesh_begriff(o.s(), "D3");
    ASSERT_TRUE(blatt);
    EXPECT_TRUE(blatt->oberbegriffe.empty());
    EXPECT_EQ(blatt->falle, nullopt);
    try {
        mesh_begriff((o.pfad / "nicht-da").string(), "D1");
        FAIL();
    } catch (const ZitierFehler& f) {
        EXPECT_EQ(fehlersatz(f), "Das MeSH auf diesem Rechner lässt sich nicht lesen (deskriptoren.tsv).");
    }
    try {
        mesh_nachschlagen((o.pfad / "nicht-da").string(), "x", 0);
        FAIL();
    } catch (const ZitierFehler& f) {
        EXPECT_EQ(fehlersatz(f), "Das MeSH auf diesem Rechner lässt sich nicht lesen (begriffe.tsv).");
    }
}

TEST(MeshNachschlagen, ThreadsShareTheIndexBuiltOnce) {
    Ordner o;
    vector<string> deskriptoren;
    vector<string> begriffe;
    for (int i = 0; i < 2000; ++i) {
        const string k = "D" + std::to_string(10000 + i);
        deskriptoren.push_back(d(k, "Term " + std::to_string(i)));
        begriffe.push_back(b("Term " + std::to_string(i), k, 0));
        begriffe.push_back(b(std::to_string(i), k, 2));
    }
    tabellen(o, deskriptoren, begriffe, {});
    vector<std::thread> faeden;
    vector<std::size_t> anzahlen(8);
    for (std::size_t f = 0; f < anzahlen.size(); ++f) {
        faeden.emplace_back([&, f] { anzahlen[f] = mesh_nachschlagen(o.s(), "term 1", 500).size(); });
    }
    for (auto& f : faeden) f.join();
    // 1111 names begin with "term 1"; the limit takes the first 500.
    for (const auto n : anzahlen) EXPECT_EQ(n, 500U);
}

// ---- the builder -----------------------------------------------------------------------

string satz_xml(const string& kennung, const string& name, const string& terme, const string& baum = "") {
    return "<DescriptorRecord><DescriptorUI>" + kennung + "</DescriptorUI><DescriptorName><String>" + name +
           "</String></DescriptorName><TreeNumberList>" + baum + "</TreeNumberList><ConceptList><Concept PreferredConceptYN=\"Y\">" +
           "<ScopeNote>Note\n of " + name + "</ScopeNote><TermList>" + terme + "</TermList></Concept></ConceptList></DescriptorRecord>";
}

string term_xml(const string& ui, const string& text, bool bevorzugt = false) {
    return string("<Term RecordPreferredTermYN=\"") + (bevorzugt ? "Y" : "N") + "\"><TermUI>" + ui + "</TermUI><String>" + text +
           "</String></Term>";
}

string menge(const string& saetze) { return "<?xml version=\"1.0\"?>\n<DescriptorRecordSet>" + saetze + "</DescriptorRecordSet>\n"; }

TEST(BaueMesh, JoinsGermanNamesAndWritesTheFourTables) {
    Ordner o;
    schreibe(o.pfad / "en.xml",
             menge(satz_xml("D2", "Tom &amp; Jerry", term_xml("T1", "Tom &amp; Jerry", true) + term_xml("T2", "Pflege\tHeim")) +
                   satz_xml("D1", "Foster  Home Care",
                            term_xml("T3", "Foster Home Care", true) + term_xml("T4", "Familienpflege") +
                                term_xml("T5", "Fostering") + term_xml("T5", "Fostering"),
                            "<TreeNumber>N02.421</TreeNumber><TreeNumber>F01.1</TreeNumber>") +
                   satz_xml("D3", "Heart", term_xml("T6", "Heart", true))));
    schreibe(o.pfad / "de.xml",
             menge(satz_xml("D1", "Familienpflege[Foster Home Care]",
                            term_xml("T3", "Foster Home Care", true) + term_xml("ger1", "Familienpflege", true) +
                                term_xml("ger2", "Pflegefamilie", true) + term_xml("ger3", "Foster Home Care") +
                                term_xml("ger4", "")) +
                   satz_xml("D3", "Herz", term_xml("ger5", "Heart", true)) + satz_xml("D9", "Fehlt", term_xml("ger6", "Fehlt", true)) +
                   satz_xml("D8", "Ohne", term_xml("T9", "Ohne", true))));
    const auto zahlen = baue_mesh((o.pfad / "en.xml").string(), (o.pfad / "de.xml").string(), (o.pfad / "ziel").string());
    const auto begriffe = zeilen_von(entpackt(o.pfad / "ziel/begriffe.tsv.gz"));
    EXPECT_EQ(zahlen, (Meshzahlen{3, begriffe.size(), 2, 1}));
    EXPECT_EQ(zeilen_von(entpackt(o.pfad / "ziel/deskriptoren.tsv.gz")),
              (vector<string>{"D1\tFoster Home Care\tFamilienpflege\tNote of Foster Home Care\tFostering|Pflegefamilie\tN02.421|F01.1",
                              "D2\tTom & Jerry\t\tNote of Tom & Jerry\tPflege Heim\t",
                              "D3\tHeart\tHeart\tNote of Heart\t\t"}));
    EXPECT_EQ(begriffe, (vector<string>{"& jerry\tD2\t2\tTom & Jerry", "care\tD1\t2\tFoster Home Care",
                                        "familienpflege\tD1\t0\tFamilienpflege", "foster home care\tD1\t0\tFoster Home Care",
                                        "fostering\tD1\t1\tFostering", "heart\tD3\t0\tHeart",
                                        "home care\tD1\t2\tFoster Home Care", "jerry\tD2\t2\tTom & Jerry",
                                        "pflege heim\tD2\t1\tPflege Heim", "pflegefamilie\tD1\t1\tPflegefamilie",
                                        "tom & jerry\tD2\t0\tTom & Jerry"}));
    EXPECT_EQ(zeilen_von(entpackt(o.pfad / "ziel/baum.tsv.gz")), (vector<string>{"F01.1\tD1", "N02.421\tD1"}));
}

TEST(BaueMesh, TheTrapFileWordForWord) {
    Ordner o;
    schreibe(o.pfad / "en.xml", menge(satz_xml("D1", "A", "")));
    baue_mesh((o.pfad / "en.xml").string(), (o.pfad / "en.xml").string(), o.s());
    const string erwartet =
        "pflege\t\u201EPflege\u201C f\u00FChrt der deutsche MeSH auch als Pflegefamilie (Foster Home Care). "
        "F\u00FCr Pflege als Beruf und T\u00E4tigkeit nimm \u201ENursing\u201C.\n";
    EXPECT_EQ(entpackt(o.pfad / "fallen.tsv.gz"), erwartet);
    EXPECT_EQ(erwartet.size(), 7U + 137U + 1U);
}

TEST(BaueMesh, RefusesBrokenInputWithItsSentence) {
    Ordner o;
    const string en = (o.pfad / "en.xml").string();
    const auto fehler = [&](const string& xml) {
        schreibe(o.pfad / "en.xml", xml);
        try {
            baue_mesh(en, en, (o.pfad / "ziel").string());
        } catch (const Baufehler& f) {
            return string(f.what());
        }
        return string("kein Fehler");
    };
    EXPECT_EQ(fehler(menge(satz_xml("  ", "A", ""))), en + " lässt sich nicht lesen: Ein Deskriptor hat keine Kennung.");
    EXPECT_EQ(fehler(menge("")), en + " lässt sich nicht lesen: Die Datei enthält keine Deskriptoren.");
    EXPECT_EQ(fehler(menge(satz_xml("D1", " ", ""))), en + ": Der Deskriptor D1 hat keinen Namen.");
    EXPECT_EQ(fehler("<DescriptorRecordSet><DescriptorRecord></DescriptorRecordSet>").rfind(en + " lässt sich nicht lesen: ", 0), 0U);
    EXPECT_EQ(fehler(menge(satz_xml("D1", "A\xff", ""))).rfind(en + " lässt sich nicht lesen: ", 0), 0U);
    const string fehlt = (o.pfad / "fehlt.xml").string();
    try {
        baue_mesh(fehlt, fehlt, o.s());
        FAIL();
    } catch (const Baufehler& f) {
        EXPECT_EQ(string(f.what()), fehlt + " lässt sich nicht lesen: No such file or directory");
    }
    EXPECT_FALSE(fs::exists(o.pfad / "ziel"));
}

TEST(BaueMesh, AFailedWriteLeavesTheOldTables) {
    Ordner o;
    const string en = (o.pfad / "en.xml").string();
    schreibe(o.pfad / "en.xml", menge(satz_xml("D1", "Alt", "")));
    baue_mesh(en, en, (o.pfad / "ziel").string());
    const string alt = entpackt(o.pfad / "ziel/deskriptoren.tsv.gz");
    schreibe(o.pfad / "en.xml", menge(satz_xml("D1", "Neu", "")));
    // The temporary file of begriffe.tsv cannot be created.
    fs::create_directories(o.pfad / "ziel" / (".begriffe.tsv.gz.neu-" + std::to_string(::getpid())));
    EXPECT_THROW(baue_mesh(en, en, (o.pfad / "ziel").string()), Baufehler);
    EXPECT_EQ(entpackt(o.pfad / "ziel/deskriptoren.tsv.gz"), alt);
    std::size_t dateien = 0;
    for (const auto& e : fs::directory_iterator(o.pfad / "ziel")) dateien += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(dateien, 4U);
    // Without the obstacle the new tables replace the old ones, and a reader
    // that had the old ones open sees the new ones.
    EXPECT_EQ(mesh_nachschlagen((o.pfad / "ziel").string(), "alt", 8).size(), 1U);
    fs::remove_all(o.pfad / "ziel" / (".begriffe.tsv.gz.neu-" + std::to_string(::getpid())));
    baue_mesh(en, en, (o.pfad / "ziel").string());
    EXPECT_EQ(entpackt(o.pfad / "ziel/deskriptoren.tsv.gz"), "D1\tNeu\t\tNote of Neu\t\t\n");
    EXPECT_EQ(mesh_nachschlagen((o.pfad / "ziel").string(), "alt", 8).size(), 0U);
    EXPECT_EQ(mesh_nachschlagen((o.pfad / "ziel").string(), "neu", 8).size(), 1U);
}

TEST(BaueMesh, NlmSamplesWithScopeNotesAndAnOutsideDtdThatIsNotLoaded) {
    Ordner o;
    const auto deutsch = (meshdaten / "konvertiert/ger-beispiel-D000003.xml").string();
    const auto zahlen = baue_mesh((meshdaten / "nlm-xml/desc2014-head.xml").string(), deutsch, o.s());
    EXPECT_EQ(zahlen, (Meshzahlen{63, 499, 1, 0}));
    const auto abattoirs = Tabelle::oeffne(o.s(), "deskriptoren.tsv").genau("D000003", 6);
    ASSERT_TRUE(abattoirs);
    EXPECT_EQ(*abattoirs, (vector<string>{"D000003", "Abattoirs", "Schlachthöfe", "Places where animals are slaughtered and dressed for market.",
                                          "Abattoir|Slaughterhouses|Slaughterhouse|Schlachthoefe|Schlachthäuser|Schlachthaeuser",
                                          "J01.576.423.200.700.100"}));
    const auto treffer = mesh_nachschlagen(o.s(), "Schlachthäuser", 8);
    ASSERT_EQ(treffer.size(), 1U);
    EXPECT_EQ(treffer[0].gefunden_als, "Schlachthäuser");

    Ordner proben;
    EXPECT_EQ(baue_mesh((meshdaten / "nlm-xml/desc-samples.xml").string(), deutsch, proben.s()), (Meshzahlen{43, 344, 0, 1}));
    EXPECT_EQ(Tabelle::oeffne(proben.s(), "deskriptoren.tsv").genau("D006321", 6),
              (optional<vector<string>>(vector<string>{"D006321", "Heart", "", "The hollow, muscular organ that maintains the circulation of the blood.",
                                                         "Hearts", "A07.541"})));
}

TEST(BaueMesh, ADoctypeNamingAnOutsideDtdNeverLoadsIt) {
    Ordner o;
    // Were the DTD read, its entity and attribute default would show.
    schreibe(o.pfad / "mesh.dtd", "<!ENTITY geladen \"GELADEN\">\n<!ATTLIST Term RecordPreferredTermYN CDATA \"Y\">\n");
    schreibe(o.pfad / "en.xml", "<?xml version=\"1.0\"?>\n<!DOCTYPE DescriptorRecordSet SYSTEM \"mesh.dtd\">\n<DescriptorRecordSet>" +
                                    satz_xml("D1", "A&geladen;B", "<Term><TermUI>ger1</TermUI><String>Wort</String></Term>") +
                                    "</DescriptorRecordSet>\n");
    const string en = (o.pfad / "en.xml").string();
    EXPECT_EQ(baue_mesh(en, en, (o.pfad / "ziel").string()), (Meshzahlen{1, 2, 0, 0}));
    EXPECT_EQ(entpackt(o.pfad / "ziel/deskriptoren.tsv.gz"), "D1\tAB\t\tNote of AB\tWort\t\n");
}

TEST(BaueMesh, ConvertedNursingSubsetOf2024) {
    Ordner o;
    const auto zahlen = baue_mesh((meshdaten / "konvertiert/desc2024-pflege-auswahl.xml").string(),
                                  (meshdaten / "konvertiert/ger-beispiel-D000003.xml").string(), o.s());
    EXPECT_EQ(zahlen, (Meshzahlen{2088, 20785, 1, 0}));
    auto deskriptoren = Tabelle::oeffne(o.s(), "deskriptoren.tsv");
    EXPECT_EQ(deskriptoren.genau("D009735", 6),
              (optional<vector<string>>(vector<string>{"D009735", "Nursing Homes", "", "", "Nursing Home|Homes, Nursing", "N02.278.825.610"})));
    EXPECT_EQ(Tabelle::oeffne(o.s(), "begriffe.tsv").zeilen("homes", true),
              (vector<string>{"homes\tD009735\t2\tNursing Homes", "homes\tD016352\t2\tGroup Homes"}));
    const auto pflege = mesh_begriff(o.s(), "D009729");
    ASSERT_TRUE(pflege);
    EXPECT_EQ(pflege->englisch, "Nursing");
    EXPECT_EQ(pflege->definition, "");
    ASSERT_FALSE(pflege->oberbegriffe.empty());
    EXPECT_EQ(pflege->oberbegriffe[0].englisch, "Professional Practice");
    EXPECT_EQ(pflege->oberbegriffe[0].gefunden_als, "N04.452.758");
    vector<string> unter;
    for (const auto& u : pflege->unterbegriffe) unter.push_back(u.englisch + " " + u.gefunden_als);
    EXPECT_EQ(unter, (vector<string>{"Evidence-Based Nursing H02.478.197", "Nursing Research H02.478.395", "Nursing Theory H02.478.408",
                                     "Nursing, Private Duty N04.452.758.377.500", "Nursing, Supervisory N04.452.758.377.750",
                                     "Office Nursing N04.452.758.377.875", "Specialties, Nursing H02.478.676",
                                     "Telenursing N04.452.758.377.937", "Travel Nursing N04.452.758.377.968"}));
    EXPECT_EQ(mesh_falle(o.s(), "Pflege").value_or("").rfind("„Pflege“ führt der deutsche MeSH", 0), 0U);
    const auto genau = mesh_genau(o.s(), "nursing homes");
    ASSERT_TRUE(genau);
    EXPECT_EQ(genau->kennung, "D009735");
    EXPECT_EQ(kennungen(mesh_nachschlagen(o.s(), "Schlachthöfe", 8)), vector<string>{"D000003"});
}

}  // namespace
