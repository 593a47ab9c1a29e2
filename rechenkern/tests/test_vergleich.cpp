// The readers and writers against independent programs on real files:
// pandoc reads BibTeX/BibLaTeX, bibutils converts to and from RIS and MODS.
// The programs are test tools only (installed by tools/install-deps); a test
// is skipped when one is missing. Records are compared by normalised title,
// year, first family name and DOI.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Rechenkern.hpp"

namespace {

using std::string;
using std::vector;
using Json = nlohmann::json;

const string BIBDIR = "/usr/share/texlive/texmf-dist/bibtex/bib/";
const vector<string> BIBDATEIEN = {BIBDIR + "biblatex/biblatex/biblatex-examples.bib", BIBDIR + "beebe/tugboat.bib"};

bool hat_programm(const string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

string lies(const string& pfad) {
    std::ifstream f(pfad, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Runs a shell command and returns what it wrote to standard output.
string laufe(const string& befehl) {
    string aus;
    FILE* p = popen(befehl.c_str(), "r");
    if (!p) return aus;
    char puffer[65536];
    for (std::size_t n; (n = fread(puffer, 1, sizeof puffer, p)) > 0;) aus.append(puffer, n);
    pclose(p);
    return aus;
}

string in_datei(const string& inhalt, const string& name) {
    const auto pfad = std::filesystem::temp_directory_path() / (name + "." + std::to_string(::getpid()));
    std::ofstream(pfad, std::ios::binary) << inhalt;
    return pfad.string();
}

// Letters and digits only, ASCII lower-cased, markup tags dropped: what two
// readings of the same record must share whatever their typography.
// Typographic quotes and dashes (the block of general punctuation, U+2000 to
// U+206F) and the no-break space count as punctuation too. Entities of an XML text are decoded.
string norm(string t) {
    for (const auto& [entitaet, zeichen] : vector<std::pair<string, string>>{
             {"&apos;", "'"}, {"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}}) {
        for (auto i = t.find(entitaet); i != string::npos; i = t.find(entitaet, i)) t.replace(i, entitaet.size(), zeichen);
    }
    string aus;
    bool in_marke = false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(t[i]);
        if (c == '<') in_marke = true;
        else if (c == '>') in_marke = false;
        else if (in_marke) continue;
        else if (c == 0xE2 && i + 2 < t.size() && (static_cast<unsigned char>(t[i + 1]) & 0xFE) == 0x80) i += 2;
        else if (c == 0xC2 && i + 1 < t.size() && static_cast<unsigned char>(t[i + 1]) == 0xA0) i += 1;
        else if (std::isalnum(c) || c >= 0x80) aus.push_back(static_cast<char>(std::tolower(c)));
    }
    return aus;
}

struct Kern {
    string titel, jahr, familie, doi;
};

Kern kern_von(const Json& e) {
    Kern k;
    if (e.contains("title") && e["title"].is_string()) k.titel = norm(e["title"]);
    if (e.contains("issued") && e["issued"].contains("date-parts") && !e["issued"]["date-parts"][0].empty())
        k.jahr = e["issued"]["date-parts"][0][0].dump();
    if (e.contains("author") && e["author"].is_array() && !e["author"].empty()) {
        const Json& a = e["author"][0];
        k.familie = norm(a.value("family", a.value("literal", "")));
    }
    if (e.contains("DOI") && e["DOI"].is_string()) k.doi = norm(e["DOI"]);
    return k;
}

vector<Kern> kerne(const vector<string>& eintraege) {
    vector<Kern> aus;
    for (const auto& e : eintraege) aus.push_back(kern_von(Json::parse(e)));
    return aus;
}

// Whether `anderer` is `unserer` with pieces left out: pandoc drops the
// arguments of commands it does not know (\pkg{sysdep}, \pgm{Nofill}), where
// our parser keeps their text.
bool mit_luecken(const string& anderer, const string& unserer) {
    std::size_t j = 0;
    for (char c : unserer)
        if (j < anderer.size() && anderer[j] == c) ++j;
    return j == anderer.size() && anderer.size() * 2 >= unserer.size();
}

// Share of `unsere` records that the other reading has with the same year,
// first family name and DOI, and the same title; a longer title there may
// carry a BibLaTeX subtitle, a shorter one may lack dropped command texts.
double einigkeit(const vector<Kern>& unsere, const vector<Kern>& andere, vector<string>& abweichend) {
    std::multimap<string, const Kern*> nach_angaben;
    for (const auto& k : andere) nach_angaben.emplace(k.jahr + "|" + k.familie + "|" + k.doi, &k);
    std::size_t gleich = 0;
    for (const auto& k : unsere) {
        bool gefunden = false;
        const auto [von, bis] = nach_angaben.equal_range(k.jahr + "|" + k.familie + "|" + k.doi);
        for (auto it = von; it != bis && !gefunden; ++it) {
            const string& t = it->second->titel;
            gefunden = t.rfind(k.titel, 0) == 0 || mit_luecken(t, k.titel);
        }
        if (gefunden) ++gleich;
        else if (abweichend.size() < 10) abweichend.push_back(k.titel + " | " + k.jahr + " | " + k.familie);
    }
    return unsere.empty() ? 0.0 : static_cast<double>(gleich) / static_cast<double>(unsere.size());
}

void berichte(const string& was, double anteil, std::size_t zahl, const vector<string>& abweichend) {
    std::cout << was << ": " << zahl << " Einträge, Einigkeit " << anteil * 100.0 << " %\n";
    for (const auto& a : abweichend) std::cout << "  abweichend: " << a << "\n";
}

// Differences the readers' own rules cause, and which the comparison
// therefore tolerates within its 5 %:
// - a year is only a first run of exactly four digits (year = {19} gives
//   none), and only "year", else "date" is read;
// - a DOI or title is taken from the first field only (no crossref or xdata
//   inheritance), so entries that inherit from others differ from pandoc;
// - a person without given names is a body, kept whole as a literal;
// - pandoc keeps markup such as small caps or math in its own notation.
TEST(Vergleich, BibtexWiePandoc) {
    if (!hat_programm("pandoc")) GTEST_SKIP() << "pandoc fehlt";
    for (const auto& pfad : BIBDATEIEN) {
        if (!std::filesystem::exists(pfad)) GTEST_SKIP() << pfad << " fehlt";
        const auto unsere = Rechenkern::liesDatei(lies(pfad), "x.bib");
        const Json pandoc = Json::parse(laufe("pandoc -f biblatex -t csljson '" + pfad + "' 2>/dev/null"));
        vector<Kern> andere;
        for (const auto& e : pandoc) andere.push_back(kern_von(e));
        vector<string> abweichend;
        const double anteil = einigkeit(kerne(unsere.eintraege), andere, abweichend);
        berichte("pandoc " + pfad, anteil, unsere.eintraege.size(), abweichend);
        // biblatex-examples.bib shows off BibLaTeX's inheritance (crossref,
        // xdata, maintitle with a volume title), which the reader does not
        // follow: it reads an entry's own title, year and names only.
        const bool vorfuehrung = pfad == BIBDATEIEN.front();
        EXPECT_GE(anteil, vorfuehrung ? 0.85 : 0.95) << pfad;
        EXPECT_GE(unsere.eintraege.size() * 100, pandoc.size() * 95) << pfad;
    }
}

// bibutils turns the same .bib file into RIS; our RIS reader must find in
// it what our BibTeX reader found in the .bib. bibutils writes a subtitle
// into the title and no DOI for some types, so titles compare by prefix.
TEST(Vergleich, BibutilsRisWieBibtex) {
    if (!hat_programm("biblatex2xml") || !hat_programm("xml2ris")) GTEST_SKIP() << "bibutils fehlt";
    // Only the BibLaTeX examples: in tugboat.bib most titles use the
    // journal's own macros (\AMSTeX, \Dash, \pkg), which bibutils writes out
    // by name into the title.
    for (const auto& pfad : {BIBDATEIEN.front()}) {
        if (!std::filesystem::exists(pfad)) GTEST_SKIP() << pfad << " fehlt";
        const auto aus_bib = kerne(Rechenkern::liesDatei(lies(pfad), "x.bib").eintraege);
        const auto aus_ris =
            kerne(Rechenkern::liesDatei(laufe("biblatex2xml '" + pfad + "' 2>/dev/null | xml2ris 2>/dev/null"), "x.ris").eintraege);
        std::multimap<string, const Kern*> nach_jahr;
        for (const auto& k : aus_bib) nach_jahr.emplace(k.jahr + "|" + k.familie, &k);
        std::size_t gleich = 0;
        vector<string> abweichend;
        for (const auto& k : aus_ris) {
            bool gefunden = false;
            const auto [von, bis] = nach_jahr.equal_range(k.jahr + "|" + k.familie);
            for (auto it = von; it != bis && !gefunden; ++it) gefunden = k.titel.rfind(it->second->titel, 0) == 0;
            if (gefunden) ++gleich;
            else if (abweichend.size() < 10) abweichend.push_back(k.titel + " | " + k.jahr + " | " + k.familie);
        }
        const double anteil = aus_ris.empty() ? 0.0 : static_cast<double>(gleich) / static_cast<double>(aus_ris.size());
        berichte("bibutils RIS " + pfad, anteil, aus_ris.size(), abweichend);
        EXPECT_GE(anteil, 0.95) << pfad;
    }
}

// Titles of the MODS records that bibutils reads from a written file, title
// and subtitle joined.
vector<string> mods_titel(const string& mods) {
    vector<string> aus;
    const std::regex datensatz("<mods[ >][\\s\\S]*?</mods>");
    const std::regex titel("<titleInfo>([\\s\\S]*?)</titleInfo>");
    for (auto it = std::sregex_iterator(mods.begin(), mods.end(), datensatz); it != std::sregex_iterator(); ++it) {
        const string m = it->str();
        std::smatch t;
        aus.push_back(std::regex_search(m, t, titel) ? norm(t[1].str()) : "");
    }
    return aus;
}

// What the writers write, bibutils reads back: every record, every title.
TEST(Vergleich, GeschriebenesLiestBibutils) {
    if (!hat_programm("ris2xml") || !hat_programm("bib2xml")) GTEST_SKIP() << "bibutils fehlt";
    const string pfad = BIBDATEIEN.back();
    if (!std::filesystem::exists(pfad)) GTEST_SKIP() << pfad << " fehlt";
    const auto gelesen = Rechenkern::liesDatei(lies(pfad), "x.bib").eintraege;
    string liste = "[";
    for (const auto& e : gelesen) liste += (liste.size() > 1 ? "," : "") + e;
    liste += "]";
    const auto soll = kerne(gelesen);

    struct Weg {
        string name, befehl, text;
    };
    const vector<Weg> wege{{"ris2xml", "ris2xml", Rechenkern::schreibeRis(liste)},
                           {"bib2xml", "bib2xml", Rechenkern::schreibeBibtex(liste)}};
    for (const auto& w : wege) {
        const string datei = in_datei(w.text, "lesewerft-vergleich");
        const auto titel = mods_titel(laufe(w.befehl + " '" + datei + "' 2>/dev/null"));
        std::filesystem::remove(datei);
        ASSERT_EQ(titel.size(), soll.size()) << w.name;
        std::size_t gleich = 0;
        vector<string> abweichend;
        for (std::size_t i = 0; i < soll.size(); ++i) {
            if (titel[i] == soll[i].titel) ++gleich;
            else if (abweichend.size() < 10) abweichend.push_back(soll[i].titel + " <> " + titel[i]);
        }
        const double anteil = static_cast<double>(gleich) / static_cast<double>(soll.size());
        berichte(w.name + " liest geschriebenes", anteil, soll.size(), abweichend);
        EXPECT_GE(anteil, 0.95) << w.name;
    }
}

}  // namespace
