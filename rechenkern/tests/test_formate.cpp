// Reading reference files and MARC21-XML records through the binding.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "Rechenkern.hpp"

namespace {

using std::string;
using std::vector;

// The reason of an UnlesbareDatei failure, or a note why there is none.
template <typename F>
string unlesbar(F&& aufruf) {
    try {
        aufruf();
    } catch (const Rechenkern::ZitierFehler& f) {
        const auto* fall = std::get_if<Rechenkern::ZitierFehler::UnlesbareDatei>(&f.fall);
        return fall ? fall->grund : string("<anderer Fall>");
    }
    return "<kein Fehler>";
}

string grund_von(const string& inhalt, const string& name) {
    return unlesbar([&] { Rechenkern::liesDatei(inhalt, name); });
}

const string RIS_EINS = "TY  - JOUR\nTI  - Pflege\nER  - \n";
const string BOM = "\xEF\xBB\xBF";

// ------------------------------------------------------------ choosing

TEST(LiesDatei, WaehltDasFormatNachEndungUndInhalt) {
    struct Fall {
        string name;
        string inhalt;
        string format;   // or the reason of the failure after "!"
    };
    const vector<Fall> faelle{
        {"a.ris", RIS_EINS, "ris"},
        {"a.RIS", RIS_EINS, "ris"},
        {"a.Nbib", "PMID- 1\nTI  - Pflege\n", "nbib"},
        {"a.BIB", "@article{k, title = {Pflege}}", "bibtex"},
        {"a.JSON", R"([{"title":"Pflege"}])", "csl-json"},
        {"export.ris.txt", RIS_EINS, "ris"},
        {"a.txt", BOM + BOM + BOM + "\n\n" + RIS_EINS, "ris"},
        {"a.txt", " \t\nPMID- 12345678\nTI  - Pflege\n", "nbib"},
        {"a.TXT", "PMID- 1\nTI  - P", "nbib"},
        {"literatur", RIS_EINS, "!Unbekanntes Dateiformat"},
        {"literatur.", RIS_EINS, "!Unbekanntes Dateiformat"},
        {"a.pdf", RIS_EINS, "!Unbekanntes Dateiformat"},
        {"a.xml", "<PubmedArticleSet/>", "!Unbekanntes Dateiformat"},
        {"a.txt", "TY - JOUR\nTI  - Pflege\n", "!Unbekanntes Dateiformat"},
        {"a.txt", "@article{k, title = {Pflege}}", "!Unbekanntes Dateiformat"},
        {"a.txt", BOM + "  TY", "!Unbekanntes Dateiformat"},
        {"a.txt", "", "!Unbekanntes Dateiformat"},
        {"a.json", "", "!Kein CSL-JSON"},
        {"a.json", R"({"title":"Pflege"})", "!Kein CSL-JSON"},
        {"a.json", "[{\"title\":", "!Kein CSL-JSON"},
        {"a.json", "42", "!Kein CSL-JSON"},
        {"a.bib", "@article{a, title = {offen\n", "!BibTeX nicht lesbar"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name + " | " + f.inhalt);
        if (f.format.front() == '!') {
            EXPECT_EQ(grund_von(f.inhalt, f.name), f.format.substr(1));
        } else {
            const auto e = Rechenkern::liesDatei(f.inhalt, f.name);
            EXPECT_EQ(e.format, f.format);
            EXPECT_EQ(e.eintraege.size(), 1u);
            EXPECT_TRUE(e.fehler.empty());
        }
    }
}

TEST(LiesDatei, FehlerDerEinzelnenDatensaetze) {
    struct Fall {
        string name;
        string inhalt;
        size_t eintraege;
        vector<string> fehler;
    };
    const vector<Fall> faelle{
        {"a.ris", "TY  - JOUR\nTI  - Eins\nER  - \nTY  - BOOK\nAU  - Meyer, Anna\nER  - \nTY  - JOUR\nT1  - Drei\nER  - \n", 2,
         {"Datensatz 2: ohne Titel"}},
        {"a.ris", "TY  - JOUR\nER  - \n", 0, {"Datensatz 1: ohne Titel"}},
        {"a.ris", "", 0, {"Keine Einträge gefunden"}},
        {"a.ris", "TI  - Pflege\nAU  - Meyer\n", 0, {"Keine Einträge gefunden"}},
        {"a.nbib", "", 0, {"Keine Einträge gefunden"}},
        {"a.bib", "", 0, {"Keine Einträge gefunden"}},
        {"a.json", "[]", 0, {"Keine Einträge gefunden"}},
        {"a.json", "[1]", 0, {"Datensatz 1: kein Eintrag"}},
        {"a.json", R"([1, {"title":"Pflege"}, {"title":"   "}, {"title":7}])", 1,
         {"Datensatz 1: kein Eintrag", "Datensatz 3: ohne Titel", "Datensatz 4: ohne Titel"}},
        // A broken BibTeX entry costs only itself and is named.
        {"a.bib", "@article{a, title = {Eins}}\n@article{b, title  {kaputt}}\n@misc{c, note = {ohne}}\n@book{d, title={Vier}}", 2,
         {"Datensatz 2: nicht lesbar", "Datensatz 3: ohne Titel"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name + " | " + f.inhalt);
        const auto e = Rechenkern::liesDatei(f.inhalt, f.name);
        EXPECT_EQ(e.eintraege.size(), f.eintraege);
        EXPECT_EQ(e.fehler, f.fehler);
    }
}

TEST(LiesDatei, EintraegeSindKompaktUndNachNamenGeordnet) {
    const auto e = Rechenkern::liesDatei(
        R"([{"title":" Pflege  im Alter ","_herkunft":"x","URL":"https://a.org","PMID":"1","ISSN":"1234-5678","DOI":"10.1/a","abstract":"A"},)"
        R"( {"title":"T","title":"Zweiter"}])",
        "q.json");
    ASSERT_EQ(e.eintraege.size(), 2u);
    EXPECT_EQ(e.eintraege[0],
              R"({"DOI":"10.1/a","ISSN":"1234-5678","PMID":"1","URL":"https://a.org","_herkunft":"x","abstract":"A","title":" Pflege  im Alter "})");
    // A repeated member counts once, with its last value.
    EXPECT_EQ(e.eintraege[1], R"({"title":"Zweiter"})");

    // The same record twice gives two equal entries.
    const auto zwei = Rechenkern::liesDatei(RIS_EINS + RIS_EINS, "a.ris");
    ASSERT_EQ(zwei.eintraege.size(), 2u);
    EXPECT_EQ(zwei.eintraege[0], zwei.eintraege[1]);
}

// ------------------------------------------------------------ RIS

struct Satzfall {
    string inhalt;
    string eintrag;   // the single entry expected
};

void pruefe_einzeln(const vector<Satzfall>& faelle, const string& name) {
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.inhalt);
        const auto e = Rechenkern::liesDatei(f.inhalt, name);
        ASSERT_EQ(e.eintraege.size(), 1u) << (e.fehler.empty() ? "" : e.fehler.front());
        EXPECT_EQ(e.eintraege[0], f.eintrag);
    }
}

TEST(Ris, FelderUndIhreRegeln) {
    pruefe_einzeln(
        {
            {"TY  - JOUR\nTI  - Pflege\nT1  - Sturzprophylaxe\nER  - \n", R"({"title":"Pflege","type":"article-journal"})"},
            {"Vorspann - ohne Belang\nAU  - Nicht, Dabei\nTY  - EJOUR\nT1  - Pflege\n",
             R"({"title":"Pflege","type":"article-journal"})"},
            {"TY  - XYZ\nTI  - Pflege\n", R"({"title":"Pflege","type":"document"})"},
            {"TY  - \nTI  - Pflege\n", R"({"title":"Pflege","type":"document"})"},
            {"TY  - ELEC\nTI  - Seite\nUR  - https://pflege.de/a\nUR  - https://zwei.de\n",
             R"({"URL":"https://pflege.de/a","title":"Seite","type":"webpage"})"},
            // Pages: SP with EP, SP alone, the last SP, EP alone.
            {"TY  - JOUR\nTI  - P\nSP  - 123\nEP  - 130\n", R"({"page":"123-130","title":"P","type":"article-journal"})"},
            {"TY  - JOUR\nTI  - P\nSP  - e123\n", R"({"page":"e123","title":"P","type":"article-journal"})"},
            {"TY  - JOUR\nTI  - P\nSP  - 1\nSP  - 2\n", R"({"page":"2","title":"P","type":"article-journal"})"},
            {"TY  - JOUR\nTI  - P\nEP  - 9\n", R"({"title":"P","type":"article-journal"})"},
            // Accession numbers are PubMed ids only for PubMed and MEDLINE.
            {"TY  - JOUR\nTI  - P\nDB  - MEDLINE\nAN  - 12345678\n",
             R"({"PMID":"12345678","title":"P","type":"article-journal"})"},
            {"TY  - JOUR\nTI  - P\nDB  - MEDLINE\nAN  - rzh123456\n", R"({"title":"P","type":"article-journal"})"},
            {"TY  - JOUR\nTI  - P\nAN  - 12345678\n", R"({"title":"P","type":"article-journal"})"},
            // Years.
            {"TY  - JOUR\nTI  - P\nPY  - 2019///\nDA  - 2018/05/02\n",
             R"({"issued":{"date-parts":[[2019]]},"title":"P","type":"article-journal"})"},
            {"TY  - JOUR\nTI  - P\nPY  - 19\nY1  - 2018\n",
             R"({"issued":{"date-parts":[[2018]]},"title":"P","type":"article-journal"})"},
            {"TY  - ELEC\nTI  - P\nY2  - gestern\nY2  - 2019/03/12\n",
             R"({"accessed":{"date-parts":[[2019,3,12]]},"title":"P","type":"webpage"})"},
            // Type-dependent members.
            {"TY  - BOOK\nTI  - B\nT2  - Reihe X\nSN  - 0000-0000\nM3  - Dissertation\n",
             R"({"ISBN":"0000-0000","title":"B","type":"book"})"},
            {"TY  - CHAP\nTI  - C\nT2  - Reihe X\nJO  - Anderes\n",
             R"({"container-title":"Reihe X","title":"C","type":"chapter"})"},
            {"TY  - JOUR\nTI  - J\nSN  - 0000-0000\nM3  - Dissertation\nJ2  - Kurz\n",
             R"({"ISSN":"0000-0000","container-title-short":"Kurz","title":"J","type":"article-journal"})"},
            {"TY  - RPRT\nTI  - R\nSN  - 0000-0000\nM3  - Bericht\nM1  - 17\n",
             R"({"ISBN":"0000-0000","genre":"Bericht","number":"17","title":"R","type":"report"})"},
            {"TY  - THES\nTI  - T\nM3  - Dissertation\nPB  - Uni\nCY  - Halle\nET  - 2\nLA  - de\nVL  - 3\nIS  - 4\nDO  - 10.1/x\n",
             R"({"DOI":"10.1/x","edition":"2","genre":"Dissertation","issue":"4","language":"de","publisher":"Uni","publisher-place":"Halle","title":"T","type":"thesis","volume":"3"})"},
            // Persons, editors, bodies.
            {"TY  - BOOK\nTI  - P\nAU  - van der Meer, Jan\nA1  - Landesamt für Pflege\nA2  - Muster, Erika\nED  - Beispiel, B.\n",
             R"({"author":[{"family":"Meer","given":"Jan","non-dropping-particle":"van der"},{"literal":"Landesamt für Pflege"}],)"
             R"("editor":[{"family":"Muster","given":"Erika"},{"family":"Beispiel","given":"B."}],"title":"P","type":"book"})"},
            // Windows line ends; a title continued on an indented line; NFC.
            {"TY  - JOUR\r\nTI  - Langer\r\n      Titel u\xCC\x88" "ber\r\nER  - \r\n",
             R"({"title":"Langer Titel über","type":"article-journal"})"},
            // Traces of the EBSCO databases.
            {"TY  - JOUR\nTI  - P\nDB  - CINAHL Complete\n", R"({"_herkunft":"cinahl","title":"P","type":"article-journal"})"},
            {"TY  - JOUR\nTI  - P\nDB  - MEDLINE\nDP  - EBSCOhost\n", R"({"_herkunft":"ebsco","title":"P","type":"article-journal"})"},
            {"TY  - JOUR\nTI  - P\nDB  - PubMed\n", R"({"title":"P","type":"article-journal"})"},
            {"TY  - JOUR\nTI  - P\nUR  - https://search.ebscohost.com/login.aspx?direct=true&db=rzh%2Cc8h&AN=1\nUR  - https://pflege.de\n",
             R"({"URL":"https://pflege.de","_herkunft":"cinahl","title":"P","type":"article-journal"})"},
            {"TY  - JOUR\nTI  - P\nUR  - https://search.ebscohost.com/login.aspx?DB=rzh\n",
             R"({"_herkunft":"ebsco","title":"P","type":"article-journal"})"},
        },
        "a.ris");
}

TEST(Ris, AbsaetzeDerZusammenfassung) {
    const string kopf = "TY  - JOUR\nTI  - P\n";
    const auto zusammenfassung = [&](const string& zeilen) {
        const auto e = Rechenkern::liesDatei(kopf + zeilen, "a.ris");
        return e.eintraege.size() == 1 ? e.eintraege[0] : string("<keiner>");
    };
    const auto mit = [](const string& ab) {
        return R"({"abstract":)" + ab + R"(,"title":"P","type":"article-journal"})";
    };
    EXPECT_EQ(zusammenfassung("AB  - first part\nsecond part\n"), mit(R"("first part second part")"));
    EXPECT_EQ(zusammenfassung("AB  - first part\n\nsecond part\n"), mit(R"("first part\n\nsecond part")"));
    EXPECT_EQ(zusammenfassung("AB  - first part\n\n      second part\n"), mit(R"("first part\n\nsecond part")"));
    EXPECT_EQ(zusammenfassung("AB  - a\nAnti-inflammatory drugs were...\n"), mit(R"("a Anti-inflammatory drugs were...")"));
    // A tag with white space before its hyphen ends the abstract; a plain
    // line outside an abstract is dropped.
    EXPECT_EQ(zusammenfassung("AB  - a\nN1  - Note\nAnti-inflammatory drugs\n"), mit(R"("a")"));
    // The first AB stands; N2 serves only without AB.
    EXPECT_EQ(zusammenfassung("N2  - zwei\nAB  - eins\nAB  - drei\n"), mit(R"("eins")"));
    EXPECT_EQ(zusammenfassung("N2  - zwei\n\nmehr\n"), mit(R"("zwei\n\nmehr")"));
    // The blank line before an ER line does not make a paragraph of the next record.
    EXPECT_EQ(Rechenkern::liesDatei(kopf + "AB  - a\nER  - \n\nTY  - JOUR\nTI  - Q\n", "a.ris").eintraege.size(), 2u);
}

TEST(Ris, FehlendesEndeUndKaputteZeilenKostenNichts) {
    // Records end where the next one starts, ER or not; lines after ER still
    // belong to the record before.
    const auto e = Rechenkern::liesDatei(
        "TY  - JOUR\nTI  - Eins\nTY  - JOUR\nTI  - Zwei\nER  - \nPY  - 2001\n\x01\xff kaputt\nTY  - JOUR\nTI  - Drei", "a.ris");
    ASSERT_EQ(e.eintraege.size(), 3u);
    EXPECT_EQ(e.eintraege[1], R"({"issued":{"date-parts":[[2001]]},"title":"Zwei","type":"article-journal"})");
    EXPECT_EQ(e.eintraege[2], R"({"title":"Drei","type":"article-journal"})");
}

// ------------------------------------------------------------ MEDLINE

TEST(Nbib, FelderUndIhreRegeln) {
    pruefe_einzeln(
        {
            {"PMID- 12345678\nTI  - [Prevention of falls].\nTT  - Sturzprävention.\n",
             R"({"PMID":"12345678","title":"Sturzprävention","type":"article-journal"})"},
            {"PMID- 1\nTI  - [Prevention of falls].\n", R"({"PMID":"1","title":"Prevention of falls","type":"article-journal"})"},
            {"PMID- 1\nTI  - Eins\nTI  - Zwei\nLID - S0000-0000(00)00000-0 [pii]\nLID - 10.1000/xyz [doi]\nAID - 10.2/b [doi]\n",
             R"({"DOI":"10.1000/xyz","PMID":"1","title":"Zwei","type":"article-journal"})"},
            {"PMID- 1\nTI  - T\nPT  - Journal Article\nPT  - Retracted Publication\n",
             R"({"PMID":"1","_zurueckgezogen":true,"title":"T","type":"article-journal"})"},
            {"PMID- 1\nTI  - T\nPT  - Retraction of Publication\n", R"({"PMID":"1","title":"T","type":"article-journal"})"},
            {"PMID- 1\nTI  - T\nIS  - 1234-5678 (Electronic)\nIS  - 8765-4321 (Linking)\nDP  - 2019 Mar 5\nDP  - o. J.\n"
             "JT  - Pflege\nTA  - Pfl\nVI  - 3\nIP  - 4\nPG  - 1-9\nFAU - Muster, Erika\nAU  - Muster E\nFAU - von Beispiel, Jan\n",
             R"({"ISSN":"1234-5678","PMID":"1","author":[{"family":"Muster","given":"Erika"},)"
             R"({"family":"Beispiel","given":"Jan","non-dropping-particle":"von"}],"container-title":"Pflege",)"
             R"("container-title-short":"Pfl","issue":"4","issued":{"date-parts":[[2019]]},"page":"1-9","title":"T",)"
             R"("type":"article-journal","volume":"3"})"},
            {"PMID- 1\nTI  - T\nAB  - Teil eins\n      Teil zwei\n\n      Absatz\n",
             R"({"PMID":"1","abstract":"Teil eins Teil zwei\n\nAbsatz","title":"T","type":"article-journal"})"},
        },
        "a.nbib");
    // A record ending in an abstract swallows a start line without white
    // space before its hyphen: the two records become one.
    const auto e = Rechenkern::liesDatei("PMID- 1\nTI  - Eins\nAB  - Text\nPMID- 12345678\nTI  - Zwei\n", "a.nbib");
    ASSERT_EQ(e.eintraege.size(), 1u);
    EXPECT_EQ(e.eintraege[0], R"({"PMID":"1","abstract":"Text PMID- 12345678","title":"Zwei","type":"article-journal"})");
}

// ------------------------------------------------------------ BibTeX

TEST(Bibtex, FelderUndIhreRegeln) {
    pruefe_einzeln(
        {
            {"@ARTICLE{k, title = {P}}", R"({"title":"P","type":"article-journal"})"},
            {"@Legislation{k, title = {P}}", R"({"title":"P","type":"legislation"})"},
            {"@misc{k, title = {P}}", R"({"title":"P","type":"document"})"},
            {"@online{k, title = {P}, url = {https://pflege.de}, urldate = {2019-03-12}}",
             R"({"URL":"https://pflege.de","accessed":{"date-parts":[[2019,3,12]]},"title":"P","type":"webpage"})"},
            {"@inproceedings{k, title = {P}, journal = {}, booktitle = {Tagungsband}}", R"({"title":"P","type":"paper-conference"})"},
            {"@techreport{k, title = {P}, number = {17}, institution = {Amt}, type = {Bericht}}",
             R"({"genre":"Bericht","number":"17","publisher":"Amt","title":"P","type":"report"})"},
            {"@article{k, title = {P}, number = {17}, journaltitle = {Pflege}}",
             R"({"container-title":"Pflege","issue":"17","title":"P","type":"article-journal"})"},
            {"@phdthesis{k, title = {P}, number = {17}, school = {Uni}, location = {Halle}}",
             R"({"issue":"17","publisher":"Uni","publisher-place":"Halle","title":"P","type":"thesis"})"},
            {"@article{k, title = {P}, year = {2019}}", R"({"issued":{"date-parts":[[2019]]},"title":"P","type":"article-journal"})"},
            {"@article{k, title = {P}, date = {2018-05-02}}", R"({"issued":{"date-parts":[[2018]]},"title":"P","type":"article-journal"})"},
            {"@article{k, title = {P}, year = {19}, date = {2018}}", R"({"title":"P","type":"article-journal"})"},
            {"@article{k, title = {P}, pages = {12--19}}", R"({"page":"12-19","title":"P","type":"article-journal"})"},
            {"@article{k, title = {P}, pages = {12{--}19}}", R"({"page":"12--19","title":"P","type":"article-journal"})"},
            {"@article{k, title = {P}, pages = {12\xE2\x80\x93" "19}}", R"({"page":"12-19","title":"P","type":"article-journal"})"},
            {"@article{k, title = {P}, abstract = {Erster Absatz. \\par Zweiter Absatz.}}",
             R"({"abstract":"Erster Absatz.\n\nZweiter Absatz.","title":"P","type":"article-journal"})"},
            {"@article{k, title = {P}, abstract = {Eins \\partial zwei}}",
             R"({"abstract":"Eins zwei","title":"P","type":"article-journal"})"},
            // An escaped backslash before "par " is text, not a paragraph break.
            {"@article{k, title = {P}, abstract = {Pfad C:\\textbackslash{}par neu \\par Zweiter \\textbackslash par}}",
             R"({"abstract":"Pfad C:\\par neu\n\nZweiter \\par","title":"P","type":"article-journal"})"},
            // Trimmed first, the value's final \par has no space after it.
            {"@article{k, title = {P}, abstract = { \\par \\par }}", R"({"abstract":"\\par","title":"P","type":"article-journal"})"},
            {"@article{k, title = {P}, abstract = { \\par \\par x}}", R"({"abstract":"x","title":"P","type":"article-journal"})"},
            {"@article{k, title = {Rate $\\alpha$ hoch}}", R"({"title":"Rate $\\alpha$ hoch","type":"article-journal"})"},
            {"@book{k, title = {P}, author = {van der Meer, Jan and {Landesamt f{\\\"u}r Pflege}}, editor = {Meer, Jr., Jan}}",
             R"({"author":[{"family":"Meer","given":"Jan","non-dropping-particle":"van der"},{"literal":"Landesamt für Pflege"}],)"
             R"("editor":[{"family":"Meer Jr.","given":"Jan"}],"title":"P","type":"book"})"},
            {"@book{k, title = {P}, author = {a, b, c, d}}", R"({"title":"P","type":"book"})"},
            {"@article{k, title = {P}, database = {CINAHL}, doi = {10.1/x}, isbn = {1}, issn = {2}, pmid = {3}, language = {de}, "
             "shortjournal = {J}, volume = {4}, edition = {5}, publisher = {V}, address = {Ort}, keywords = {x}}",
             R"({"DOI":"10.1/x","ISBN":"1","ISSN":"2","PMID":"3","_herkunft":"cinahl","container-title-short":"J","edition":"5",)"
             R"("language":"de","publisher":"V","publisher-place":"Ort","title":"P","type":"article-journal","volume":"4"})"},
            {"@article{k, title = {P}, url = {https://search.ebscohost.com/x?db=mdc}}",
             R"({"_herkunft":"ebsco","title":"P","type":"article-journal"})"},
        },
        "a.bib");
}

// ------------------------------------------------------------ CSL-JSON

TEST(CslJson, BereinigtUndHerkunft) {
    pruefe_einzeln(
        {
            {R"([{"title":["Pflege","x"],"author":[],"issued":{"date-parts":[[2019,null]],"raw":"2019"}}])",
             R"({"issued":{"date-parts":[[2019]]},"title":"Pflege"})"},
            {R"([{"title":"P","_herkunft":"cinahl","source":"EBSCOhost"}])", R"({"_herkunft":"cinahl","source":"EBSCOhost","title":"P"})"},
            {R"([{"title":"P","_herkunft":"pubmed","source":"EBSCOhost"}])", R"({"_herkunft":"ebsco","source":"EBSCOhost","title":"P"})"},
            {R"([{"title":"P","source":"CINAHL Plus with Full Text"}])",
             R"({"_herkunft":"cinahl","source":"CINAHL Plus with Full Text","title":"P"})"},
            {R"([{"title":"P","URL":"https://search.ebscohost.com/login.aspx?db=rzh"}])", R"({"_herkunft":"cinahl","title":"P"})"},
            {R"([{"title":"P","URL":"https://notebsco.com/a"}])", R"({"URL":"https://notebsco.com/a","title":"P"})"},
        },
        "a.json");
    // Nesting deeper than any entry is refused, not a crash.
    EXPECT_EQ(grund_von("[" + string(100000, '[') + string(100000, ']') + "]", "a.json"), "Kein CSL-JSON");
}

// ------------------------------------------------------------ MARC21-XML

string datensatz(const string& felder, const string& p = "") {
    return "<" + p + "record xmlns" + (p.empty() ? "" : ":" + p.substr(0, p.size() - 1)) +
           "=\"http://www.loc.gov/MARC21/slim\"><" + p + "leader>00000nam</" + p + "leader>" + felder + "</" + p + "record>";
}

string feld(const string& tag, const vector<std::pair<string, string>>& unter, const string& p = "") {
    string t = "<" + p + "datafield tag=\"" + tag + "\" ind1=\" \" ind2=\" \">";
    for (const auto& [code, wert] : unter)
        t += "<" + p + "subfield code=\"" + code + "\">" + wert + "</" + p + "subfield>";
    return t + "</" + p + "datafield>";
}

string sru(const string& datensaetze) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><searchRetrieveResponse xmlns=\"http://www.loc.gov/zing/srw/\">"
           "<version>1.1</version><numberOfRecords>2</numberOfRecords><records>" +
           datensaetze + "</records></searchRetrieveResponse>";
}

string im_umschlag(const string& d) {
    return "<record><recordSchema>MARC21-xml</recordSchema><recordPacking>xml</recordPacking><recordData>" + d +
           "</recordData><recordPosition>1</recordPosition></record>";
}

string marc_grund(const string& xml) {
    return unlesbar([&] { Rechenkern::liesMarc21(xml); });
}

TEST(Marc21, Eintraege) {
    const string titel = feld("245", {{"a", "Pflege"}});
    struct Fall {
        string xml;
        string eintrag;
    };
    const vector<Fall> faelle{
        {datensatz(feld("245", {{"a", "Pflege &amp; Alter :"}, {"b", "ein Handbuch /"}, {"c", "Erika Muster"}})),
         R"({"title":"Pflege & Alter: ein Handbuch","type":"book"})"},
        {datensatz(feld("245", {{"a", "Pflege"}, {"b", " :"}})), R"({"title":"Pflege","type":"book"})"},
        {datensatz(feld("245", {{"a", "\xC2\x98" "Die\xC2\x9C Pflege"}})), R"({"title":"Die Pflege","type":"book"})"},
        {datensatz(titel + feld("502", {{"b", "Dissertation"}, {"c", "Universität Halle"}})),
         R"({"genre":"Dissertation","title":"Pflege","type":"thesis"})"},
        {datensatz(titel + feld("502", {{"a", "Masterarbeit, Universität Halle"}})), R"({"title":"Pflege","type":"book"})"},
        {datensatz(titel + feld("020", {{"a", "3-123-45678-9 (kart.) : EUR 20.00"}})),
         R"({"ISBN":"3-123-45678-9","title":"Pflege","type":"book"})"},
        {datensatz(titel + feld("020", {{"a", "3-123-45678-9"}, {"9", "978-3-12-345678-0"}}) + feld("020", {{"9", "x"}})),
         R"({"ISBN":"978-3-12-345678-0","title":"Pflege","type":"book"})"},
        {datensatz(titel + feld("700", {{"a", "Ohne, Rolle"}}) + feld("700", {{"a", "Heraus, Gabi"}, {"4", "edt"}}) +
                   feld("100", {{"a", "Anders, Rolle"}, {"4", "trl"}}) + feld("100", {{"a", "van der Meer, Jan"}}) +
                   feld("700", {{"a", "Mit, Autorin"}, {"4", "aut"}}) + feld("110", {{"a", "Landesamt für Pflege ;"}}) +
                   feld("110", {{"a", "Zweites Amt"}})),
         R"({"author":[{"family":"Meer","given":"Jan","non-dropping-particle":"van der"},{"family":"Mit","given":"Autorin"},)"
         R"({"literal":"Landesamt für Pflege"}],"editor":[{"family":"Heraus","given":"Gabi"}],"title":"Pflege","type":"book"})"},
        {datensatz(titel + feld("250", {{"a", "2. Auflage."}}) + feld("260", {{"a", "Alt"}}) +
                   feld("264", {{"a", "[Berlin] :"}, {"b", "Verlag Pflege.."}, {"c", "[2019]"}})),
         R"({"edition":"2. Auflage.","issued":{"date-parts":[[2019]]},"publisher":"Verlag Pflege","publisher-place":"[Berlin]","title":"Pflege","type":"book"})"},
        {datensatz(titel + feld("264", {{"c", "c 2018"}})), R"({"issued":{"date-parts":[[2018]]},"title":"Pflege","type":"book"})"},
        {datensatz(titel + feld("264", {{"c", "19th century"}})), R"({"title":"Pflege","type":"book"})"},
        {datensatz(titel + feld("260", {{"b", "Verlag"}})), R"({"publisher":"Verlag","title":"Pflege","type":"book"})"},
        // An empty-form subfield adds nothing; CDATA adds no text.
        {datensatz("<datafield tag=\"245\"><subfield code=\"a\"/><subfield code=\"a\">P<![CDATA[x]]>flege</subfield></datafield>"),
         R"({"title":"Pflege","type":"book"})"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.xml);
        EXPECT_EQ(Rechenkern::liesMarc21(f.xml), f.eintrag);
    }
}

TEST(Marc21, UmschlagUndNamensraeume) {
    const string voll = feld("245", {{"a", "Pflege"}}) + feld("100", {{"a", "Muster, Erika"}});
    const string bar = Rechenkern::liesMarc21(datensatz(voll));
    EXPECT_EQ(bar, R"({"author":[{"family":"Muster","given":"Erika"}],"title":"Pflege","type":"book"})");
    const string praefix = "marc:";
    const string mit_praefix =
        datensatz(feld("245", {{"a", "Pflege"}}, praefix) + feld("100", {{"a", "Muster, Erika"}}, praefix), praefix);
    EXPECT_EQ(Rechenkern::liesMarc21(sru(im_umschlag(mit_praefix))), bar);
    // The first record with fields counts; a record without any is passed.
    EXPECT_EQ(Rechenkern::liesMarc21(sru(im_umschlag(datensatz(voll)) + im_umschlag(datensatz(feld("245", {{"a", "Zwei"}}))))), bar);
    EXPECT_EQ(Rechenkern::liesMarc21(sru(im_umschlag(datensatz("")) + im_umschlag(datensatz(voll)))), bar);
}

TEST(Marc21, Fehler) {
    struct Fall {
        string xml;
        string grund;
    };
    const vector<Fall> faelle{
        {"", "Kein MARC21-Datensatz gefunden"},
        {"<record><leader>x</leader></record>", "Kein MARC21-Datensatz gefunden"},
        {"<record><datafield tag=\"245\"/></record>", "Kein MARC21-Datensatz gefunden"},
        {datensatz(feld("245", {{"a", " /"}})), "Der MARC21-Datensatz hat keinen Titel"},
        {datensatz(feld("100", {{"a", "Muster, Erika"}})), "Der MARC21-Datensatz hat keinen Titel"},
        {datensatz(feld("245", {{"b", "Untertitel"}})), "Der MARC21-Datensatz hat keinen Titel"},
        // A field without a tag is listed but gets no subfields.
        {"<record><datafield><subfield code=\"a\">P</subfield></datafield></record>", "Der MARC21-Datensatz hat keinen Titel"},
    };
    for (const auto& f : faelle) EXPECT_EQ(marc_grund(f.xml), f.grund) << f.xml;
    for (const string kaputt : {"<record><datafield tag=\"245\"></record>", "<record><a></b></record>", "<<<", "   "}) {
        const string grund = marc_grund(kaputt);
        EXPECT_EQ(grund.rfind("XML nicht lesbar: ", 0), 0u) << kaputt << " -> " << grund;
        EXPECT_GT(grund.size(), string("XML nicht lesbar: ").size()) << kaputt;
    }
}

}  // namespace
