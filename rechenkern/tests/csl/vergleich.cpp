// The five built-in citation styles, in German and English, against what
// citeproc-js renders for the same sources and citations (the reference
// files in vergleich/, written by vergleich/erzeuge.js).
//
// The reference is citeproc-js's HTML. Before comparing, it is brought into
// the form in which the kernel returns its output, and nothing else is
// changed:
// - only italic and bold survive as run flags; small capitals, underline,
//   superscript, subscript, links and the entry's display blocks are dropped;
// - a bibliography entry with a first field is the first field, one space,
//   and the content; an entry starts and ends with its first and last visible
//   character;
// - neighbouring runs with the same flags are one run.
//
// Differences that remain because the kernel's rules differ from what
// citeproc-js does on its own (listed here; none is allowed otherwise):
// - a citation in the sentence in a numeric style: the kernel puts the
//   authors' short name and a space before the citation; the rest is
//   compared;
// - a citation in the sentence in a note style: the kernel sets the author
//   and then the rest of the note, citeproc-js knows no such form (it renders
//   the plain note); not compared.

#include <gtest/gtest.h>

#include "kern_typen.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;
using rechenkern::Textstueck;

namespace {

const std::string STILORDNER = "/usr/share/citation-style-language/styles/";

std::string lies(const fs::path& p) {
    std::ifstream ein(p, std::ios::binary);
    std::stringstream s;
    s << ein.rdbuf();
    return s.str();
}

void utf8(std::string& aus, unsigned long c) {
    if (c < 0x80) {
        aus += static_cast<char>(c);
    } else if (c < 0x800) {
        aus += static_cast<char>(0xC0 | (c >> 6));
        aus += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        aus += static_cast<char>(0xE0 | (c >> 12));
        aus += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        aus += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        aus += static_cast<char>(0xF0 | (c >> 18));
        aus += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        aus += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        aus += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string entschluesselt(const std::string& s) {
    std::string aus;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const std::size_t ende = s[i] == '&' ? s.find(';', i) : std::string::npos;
        if (ende == std::string::npos) {
            aus += s[i];
            continue;
        }
        const std::string name = s.substr(i + 1, ende - i - 1);
        if (name == "amp") aus += '&';
        else if (name == "lt") aus += '<';
        else if (name == "gt") aus += '>';
        else if (name == "quot") aus += '"';
        else if (name == "apos") aus += '\'';
        else if (name.size() > 1 && name[0] == '#')
            utf8(aus, name[1] == 'x' ? std::stoul(name.substr(2), nullptr, 16) : std::stoul(name.substr(1)));
        else {
            aus += s[i];
            continue;
        }
        i = ende;
    }
    return aus;
}

std::vector<Textstueck> zusammen(const std::vector<Textstueck>& l) {
    std::vector<Textstueck> aus;
    for (const Textstueck& t : l) {
        if (t.text.empty()) continue;
        if (!aus.empty() && aus.back().kursiv == t.kursiv && aus.back().fett == t.fett) aus.back().text += t.text;
        else aus.push_back(t);
    }
    return aus;
}

// citeproc-js's inline HTML as runs: <i>, <b> and the spans that set or
// reset the font style or weight count; every other tag only nests.
std::vector<Textstueck> laeufe(const std::string& html) {
    struct Stand {
        bool kursiv = false, fett = false;
    };
    std::vector<Stand> stapel{Stand{}};
    std::vector<Textstueck> aus;
    std::size_t i = 0;
    while (i < html.size()) {
        if (html[i] != '<') {
            const std::size_t j = std::min(html.find('<', i), html.size());
            aus.push_back(Textstueck{entschluesselt(html.substr(i, j - i)), stapel.back().kursiv, stapel.back().fett});
            i = j;
            continue;
        }
        const std::size_t j = html.find('>', i);
        const std::string tag = html.substr(i + 1, j - i - 1);
        i = j + 1;
        if (tag.empty()) continue;
        if (tag[0] == '/') {
            if (stapel.size() > 1) stapel.pop_back();
            continue;
        }
        Stand s = stapel.back();
        const std::string name = tag.substr(0, tag.find(' '));
        if (name == "i") s.kursiv = true;
        else if (name == "b") s.fett = true;
        const std::size_t st = tag.find("style=\"");
        if (st != std::string::npos) {
            const std::string stil = tag.substr(st + 7, tag.find('"', st + 7) - st - 7);
            if (stil.find("font-style:italic") != std::string::npos) s.kursiv = true;
            if (stil.find("font-style:normal") != std::string::npos) s.kursiv = false;
            if (stil.find("font-weight:bold") != std::string::npos) s.fett = true;
            if (stil.find("font-weight:normal") != std::string::npos) s.fett = false;
        }
        if (tag.back() != '/') stapel.push_back(s);
    }
    return zusammen(aus);
}

std::string getrimmt(std::string s) {
    const auto a = s.find_first_not_of(" \n");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \n") - a + 1);
}

// A whole entry: its block divs go; a first field stands before the content
// with one space between them.
std::vector<Textstueck> eintrag(const std::string& html) {
    std::string s = getrimmt(html);
    const std::string kopf = "<div class=\"csl-entry\">";
    if (s.rfind(kopf, 0) == 0) s = getrimmt(s.substr(kopf.size(), s.rfind("</div>") - kopf.size()));
    const std::string rand = "<div class=\"csl-left-margin\">";
    const std::string rest = "<div class=\"csl-right-inline\">";
    std::vector<Textstueck> l;
    if (s.rfind(rand, 0) == 0 && s.find(rest) != std::string::npos) {
        const std::size_t r = s.find(rest);
        const std::string erstes = s.substr(rand.size(), s.rfind("</div>", r) - rand.size());
        std::string inhalt = s.substr(r + rest.size());
        inhalt = inhalt.substr(0, inhalt.rfind("</div>"));
        l = laeufe(getrimmt(erstes));
        l.push_back(Textstueck{" ", false, false});
        for (const Textstueck& t : laeufe(inhalt)) l.push_back(t);
    } else {
        l = laeufe(s);
    }
    l = zusammen(l);
    // First and last visible character.
    while (!l.empty() && getrimmt(l.front().text).empty()) l.erase(l.begin());
    while (!l.empty() && getrimmt(l.back().text).empty()) l.pop_back();
    if (!l.empty()) {
        l.front().text.erase(0, l.front().text.find_first_not_of(" \n"));
        l.back().text.erase(l.back().text.find_last_not_of(" \n") + 1);
    }
    return l;
}

// Runs as one readable line: italic in <i>, bold in <b>.
std::string zeile(const std::vector<Textstueck>& l) {
    std::string s;
    for (const Textstueck& t : l) {
        std::string x = t.text;
        if (t.fett) x = "<b>" + x + "</b>";
        if (t.kursiv) x = "<i>" + x + "</i>";
        s += x;
    }
    return s;
}

struct Fall {
    std::string stil;
    std::string sprache;
};

void PrintTo(const Fall& f, std::ostream* o) { *o << f.stil << " " << f.sprache; }

std::string fallname(const testing::TestParamInfo<Fall>& i) {
    std::string n = i.param.stil + "_" + i.param.sprache;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
}

class Vergleich : public testing::TestWithParam<Fall> {
  protected:
    void SetUp() override {
        if (!fs::exists(STILORDNER + GetParam().stil + ".csl")) GTEST_SKIP() << "styles not installed";
        quellen = lies(fs::path(CSL_VERGLEICH) / "quellen.json");
        stil = lies(STILORDNER + GetParam().stil + ".csl");
        soll = json::parse(lies(fs::path(CSL_VERGLEICH) / (GetParam().stil + "." + GetParam().sprache + ".json")));
    }
    std::string quellen, stil;
    json soll;
};

TEST_P(Vergleich, EachSourceCitedOnceInTheList) {
    const auto ist = rechenkern::belege_im_verzeichnis(quellen, stil, GetParam().sprache);
    const auto& s = soll.at("belege_im_verzeichnis");
    ASSERT_EQ(ist.size(), s.size());
    for (std::size_t i = 0; i < ist.size(); ++i)
        EXPECT_EQ(zeile(ist[i].stuecke), zeile(laeufe(s[i].get<std::string>()))) << ist[i].id;
}

TEST_P(Vergleich, Bibliography) {
    const auto ist = rechenkern::literaturverzeichnis(quellen, stil, GetParam().sprache);
    const auto& s = soll.at("literaturverzeichnis");
    ASSERT_EQ(ist.size(), s.size());
    for (std::size_t i = 0; i < ist.size(); ++i) {
        EXPECT_EQ(ist[i].id, s[i].at("id").get<std::string>()) << "entry " << i;
        EXPECT_EQ(zeile(ist[i].stuecke), zeile(eintrag(s[i].at("html").get<std::string>()))) << ist[i].id;
    }
}

TEST_P(Vergleich, DocumentRun) {
    std::vector<rechenkern::Beleg> belege;
    for (const json& b : json::parse(lies(fs::path(CSL_VERGLEICH) / "dokument.json"))) {
        rechenkern::Beleg beleg;
        beleg.form = b.at("form") == "ImSatz" ? rechenkern::Belegform::ImSatz : rechenkern::Belegform::InKlammern;
        for (const json& t : b.at("teile"))
            beleg.teile.push_back(rechenkern::Belegteil{t.at("kennung").get<std::string>(), t.at("fundstelle").get<std::string>()});
        belege.push_back(beleg);
    }
    const auto ist = rechenkern::setze_dokument(quellen, belege, stil, GetParam().sprache);
    const auto& s = soll.at("dokument");
    const auto weise = rechenkern::belegweise(stil);
    // The short names of the sources that the document cites in the sentence.
    const std::map<std::string, std::string> kurznamen{
        {"oeztuerk2022", GetParam().sprache == "de-DE" ? "Öztürk u.\u00A0a." : "Öztürk et al."}, {"jones2015", "Jones"}};
    ASSERT_EQ(ist.belege.size(), s.at("belege").size());
    for (std::size_t i = 0; i < ist.belege.size(); ++i) {
        auto erwartet = laeufe(s.at("belege")[i].get<std::string>());
        if (belege[i].form == rechenkern::Belegform::ImSatz && belege[i].teile.size() == 1) {
            if (weise == rechenkern::Belegweise::Fussnote) {
                EXPECT_FALSE(ist.belege[i].stuecke.empty()) << "citation " << i + 1;
                continue;
            }
            if (weise == rechenkern::Belegweise::Nummer) {
                erwartet.insert(erwartet.begin(), Textstueck{kurznamen.at(belege[i].teile[0].kennung) + " ", false, false});
                erwartet = zusammen(erwartet);
            }
        }
        EXPECT_EQ(zeile(ist.belege[i].stuecke), zeile(erwartet)) << "citation " << i + 1;
    }
    ASSERT_EQ(ist.verzeichnis.size(), s.at("verzeichnis").size());
    for (std::size_t i = 0; i < ist.verzeichnis.size(); ++i) {
        EXPECT_EQ(ist.verzeichnis[i].id, s.at("verzeichnis")[i].at("id").get<std::string>()) << "entry " << i;
        EXPECT_EQ(zeile(ist.verzeichnis[i].stuecke), zeile(eintrag(s.at("verzeichnis")[i].at("html").get<std::string>())))
            << ist.verzeichnis[i].id;
    }
}

// The built-in styles; the package lacks nlm-citation-sequence and
// chicago-notes-bibliography-17th-edition, so vancouver (the parent of the
// package's national-library-of-medicine) and chicago-fullnote-bibliography
// (17th edition, full notes) stand in for them.
INSTANTIATE_TEST_SUITE_P(Mitgeliefert, Vergleich,
                         testing::Values(Fall{"apa", "de-DE"}, Fall{"apa", "en-US"},
                                         Fall{"deutsche-gesellschaft-fur-psychologie", "de-DE"},
                                         Fall{"deutsche-gesellschaft-fur-psychologie", "en-US"},
                                         Fall{"vancouver", "de-DE"}, Fall{"vancouver", "en-US"},
                                         Fall{"harvard-cite-them-right", "de-DE"},
                                         Fall{"harvard-cite-them-right", "en-US"},
                                         Fall{"chicago-fullnote-bibliography", "de-DE"},
                                         Fall{"chicago-fullnote-bibliography", "en-US"}),
                         fallname);

}  // namespace
