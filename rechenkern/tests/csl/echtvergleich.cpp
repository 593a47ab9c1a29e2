// The CSL processor on real material against citeproc-js: several hundred
// references from the real .bib files of Debian's texlive-bibtex-extra, read
// by the kernel's own BibTeX reader into the CSL-JSON it writes, rendered in
// seven styles and two languages as a bibliography and as a document of
// citations. citeproc-js (npm `citeproc`, a test tool) renders the same
// sources and citations in the same run; the HTML of each entry and citation
// is compared after whitespace is normalised.
//
// With CSL_ZEIGEN set, each difference is printed with both texts; the
// reasons of the known ones are listed in echt/abweichungen.md. The test
// fails when fewer than the required share are identical.

#include <gtest/gtest.h>

#include "kern_typen.hpp"
#include "zitieren/grundlage.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;
using nlohmann::json;
using namespace rechenkern;

namespace {

const std::string BIBORDNER = "/usr/share/texlive/texmf-dist/bibtex/bib";
const std::string STILORDNER = "/usr/share/citation-style-language/styles/";
const std::string SPRACHORDNER = "/usr/share/citation-style-language/locales";
constexpr std::size_t HOECHSTENS = 300;    // references in all
constexpr std::size_t JE_DATEI = 25;       // at most from one file
// The share of identical entries and citations required
// (echt/abweichungen.md lists the differences that remain).
constexpr double VERLANGT = 0.99;

std::string lies(const fs::path& p) {
    std::ifstream ein(p, std::ios::binary);
    std::stringstream s;
    s << ein.rdbuf();
    return s.str();
}

// Whitespace runs (the no-break and typographic spaces too) become one
// space; none next to a tag boundary of a block.
std::string normalisiert(const std::string& s) {
    std::string o;
    bool leer = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        std::size_t l = 0;
        if (c == ' ' || c == '\n' || c == '\t' || c == '\r') l = 1;
        else if (s.compare(i, 2, "\u00A0") == 0) l = 2;
        else if (s.compare(i, 2, "\xE2\x80") == 0 && i + 2 < s.size()) {
            const unsigned char d = static_cast<unsigned char>(s[i + 2]);
            if ((d >= 0x80 && d <= 0x8A) || d == 0xAF) l = 3;  // U+2000..U+200A, U+202F
        }
        if (l > 0) {
            leer = true;
            i += l - 1;
            continue;
        }
        if (leer && !o.empty()) o += ' ';
        leer = false;
        o += c;
    }
    for (const std::string t : {"<div", "</div>"}) {
        for (std::size_t p = o.find(" " + t); p != std::string::npos; p = o.find(" " + t)) o.erase(p, 1);
        for (std::size_t p = o.find(t); p != std::string::npos; p = o.find(t, p + 1)) {
            const std::size_t ende = o.find('>', p);
            if (ende != std::string::npos && ende + 1 < o.size() && o[ende + 1] == ' ') o.erase(ende + 1, 1);
        }
    }
    return o;
}

// The sources: from each .bib file in name order, evenly spread entries that
// the kernel's reader accepts, each with a fresh id.
json quellen() {
    std::vector<fs::path> dateien;
    for (const auto& e : fs::recursive_directory_iterator(BIBORDNER))
        if (e.path().extension() == ".bib") dateien.push_back(e.path());
    std::sort(dateien.begin(), dateien.end());
    json alle = json::array();
    for (const fs::path& d : dateien) {
        Einlesung e;
        try {
            e = lies_datei(lies(d), d.filename().string());
        } catch (const ZitierFehler&) {
            continue;
        }
        const std::size_t n = e.eintraege.size();
        const std::size_t schritt = std::max<std::size_t>(1, n / JE_DATEI);
        for (std::size_t i = 0; i < n && alle.size() < HOECHSTENS; i += schritt) {
            json q = json::parse(e.eintraege[i]);
            q["id"] = "q" + std::to_string(alle.size() + 1);
            alle.push_back(std::move(q));
        }
    }
    return alle;
}

// The document: mostly single citations, every fifth with two sources,
// every seventh with a page, some sources cited again.
json zitate(std::size_t n) {
    json z = json::array();
    for (std::size_t i = 0; i < n; ++i) {
        json c = json::array();
        json t = {{"id", "q" + std::to_string(i + 1)}};
        if (i % 7 == 3) t["locator"] = std::to_string(10 + i);
        c.push_back(t);
        if (i % 5 == 4 && i + 2 <= n) c.push_back({{"id", "q" + std::to_string(i + 2)}});
        if (i % 11 == 10) c.push_back({{"id", "q" + std::to_string(i / 2 + 1)}});
        z.push_back(c);
    }
    return z;
}

std::string eintrag_html(const csl::Verzeichniseintrag& v, const csl::Sprachkette& s) {
    if (v.hatErstesFeld)
        return "<div class=\"csl-entry\"><div class=\"csl-left-margin\">" + csl::als_html(v.erstesFeld, s) +
               "</div><div class=\"csl-right-inline\">" + csl::als_html(v.inhalt, s) + "</div></div>";
    return "<div class=\"csl-entry\">" + csl::als_html(v.inhalt, s) + "</div>";
}

TEST(CslEchtvergleich, RealBibFilesMatchCiteprocJs) {
#if !defined(NODE_PROGRAMM) || !defined(TESTWERKZEUGE_NODE_MODULES)
    GTEST_SKIP() << "node is not installed";
#else
    if (!fs::exists(BIBORDNER) || !fs::exists(fs::path(TESTWERKZEUGE_NODE_MODULES) / "citeproc"))
        GTEST_SKIP() << "texlive-bibtex-extra or the test tools are missing";
    const json q = quellen();
    ASSERT_GE(q.size(), 300u);
    const json dok = zitate(q.size());
    // General styles and three of medicine and nursing journals: numeric,
    // author-date and notes.
    const std::vector<std::string> stile{"apa",
                                         "vancouver",
                                         "ieee",
                                         "harvard-cite-them-right",
                                         "chicago-author-date",
                                         "chicago-fullnote-bibliography",
                                         "din-1505-2",
                                         "american-medical-association",
                                         "journal-of-psychiatric-and-mental-health-nursing",
                                         "journal-of-law-medicine-ethics"};
    const std::vector<std::string> sprachen{"de-DE", "en-US"};

    // CSL_REFERENZ names a folder that keeps citeproc-js's results for the
    // next run: while working on the kernel, the slow side need not run again.
    const char* behalten = std::getenv("CSL_REFERENZ");
    const fs::path ordner = behalten ? fs::path(behalten) : fs::temp_directory_path() / ("csl_echt_" + std::to_string(::getpid()));
    fs::create_directories(ordner);
    bool vorhanden = behalten != nullptr;
    for (const auto& s : stile) vorhanden = vorhanden && fs::exists(ordner / (s + ".json"));
    json eingabe = {{"quellen", q}, {"zitate", dok}, {"sprachen", sprachen}, {"sprachordner", SPRACHORDNER}};
    eingabe["stile"] = json::array();
    for (const auto& s : stile) eingabe["stile"].push_back(STILORDNER + s + ".csl");
    std::ofstream(ordner / "ein.json") << eingabe.dump();
    // One node process per style, side by side.
    std::string befehl = "(";
    for (const auto& s : stile)
        befehl += std::string("NODE_PATH='") + TESTWERKZEUGE_NODE_MODULES + "' '" + NODE_PROGRAMM + "' '" + CITEPROC_ECHT +
                  "' '" + (ordner / "ein.json").string() + "' '" + (ordner / (s + ".json")).string() + "' '" + STILORDNER +
                  s + ".csl' & ";
    befehl += "wait)";
    const auto anfang = std::chrono::steady_clock::now();
    if (!vorhanden) {
        ASSERT_EQ(std::system(befehl.c_str()), 0) << befehl;
    }
    std::cout << "citeproc-js: "
              << std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - anfang).count()
              << " ms\n";
    json referenz = json::object();
    for (const auto& s : stile) {
        ASSERT_TRUE(fs::exists(ordner / (s + ".json"))) << "citeproc-js failed on " << s;
        referenz.update(json::parse(lies(ordner / (s + ".json"))));
    }
    if (!behalten) fs::remove_all(ordner);

    const std::string quellenText = q.dump();
    std::size_t gleich = 0, alle = 0;
    std::map<std::string, std::pair<std::size_t, std::size_t>> jeStil;  // identical, all
    const bool zeigen = std::getenv("CSL_ZEIGEN") != nullptr;
    for (const auto& stil : stile) {
        const std::string stilText = lies(STILORDNER + stil + ".csl");
        for (const auto& sprache : sprachen) {
            const auto anfang = std::chrono::steady_clock::now();
            const auto g = zitieren::vorbereiten(quellenText, stilText, sprache);
            csl::Prozessor proz(*g.stil, g.kette, g.posten);
            std::vector<csl::Zitat> zs;
            int notiz = 0;
            for (const auto& c : dok) {
                csl::Zitat z;
                z.notiz = ++notiz;
                for (const auto& t : c) {
                    csl::Zitatposten p;
                    p.id = t["id"];
                    if (t.contains("locator")) p.locator = t["locator"];
                    z.posten.push_back(p);
                }
                zs.push_back(z);
            }
            const auto& ref = referenz[stil][sprache];
            auto vergleiche = [&](const std::string& was, const std::string& wir, const std::string& sie) {
                ++alle;
                ++jeStil[stil].second;
                if (normalisiert(wir) == normalisiert(sie)) {
                    ++gleich;
                    ++jeStil[stil].first;
                } else if (zeigen) {
                    std::cout << "DIFF " << stil << " " << sprache << " " << was << "\n  kern:     " << normalisiert(wir)
                              << "\n  citeproc: " << normalisiert(sie) << "\n";
                }
            };
            const csl::Ergebnis e = proz.lauf(zs, false);
            for (std::size_t i = 0; i < e.zitate.size() && i < ref["zitate"].size(); ++i)
                vergleiche("zitat " + std::to_string(i + 1), csl::als_html(e.zitate[i], proz.sprache()),
                           ref["zitate"][i].get<std::string>());
            // The bibliography of every source.
            std::vector<csl::Zitat> versteckt;
            for (const auto& quelle : q) {
                csl::Zitatposten p;
                p.id = quelle["id"];
                p.versteckt = true;
                versteckt.push_back(csl::Zitat{{p}, 0});
            }
            const csl::Ergebnis v = proz.lauf(versteckt, true);
            std::size_t stelle = 0;
            for (const auto& [id, html] : ref["verzeichnis"].get<std::vector<std::pair<std::string, std::string>>>()) {
                // Entries in the same order, each with the same text.
                const std::string wir = stelle < v.verzeichnis.size() ? eintrag_html(v.verzeichnis[stelle], proz.sprache()) : "";
                ++stelle;
                vergleiche("eintrag " + id, wir, html);
            }
            std::cout << stil << " " << sprache << ": "
                      << std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - anfang).count()
                      << " ms\n";
        }
    }
    for (const auto& [stil, z] : jeStil)
        std::cout << stil << ": " << z.first << " of " << z.second << " identical\n";
    const double anteil = alle ? static_cast<double>(gleich) / static_cast<double>(alle) : 0.0;
    std::cout << "real material: " << q.size() << " references, " << gleich << " of " << alle
              << " entries and citations identical (" << anteil * 100.0 << " %)\n";
    EXPECT_GE(anteil, VERLANGT);
#endif
}

}  // namespace
