// Renders every fixture of the public CSL processor test suite and compares
// it with the fixture's RESULT. Fixtures listed in bestanden.txt must pass;
// others that pass are reported so the list can grow.

#include <gtest/gtest.h>

#include "zitieren/lauf.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;
using namespace rechenkern::csl;

namespace {

// Fixtures written for a processor's own dialect rather than CSL 1.0.2.
bool fremder_dialekt(const std::string& csl, std::string& grund) {
    if (csl.find("version=\"1.1mlz1\"") != std::string::npos) {
        grund = "CSL-M (the Juris-M dialect)";
        return true;
    }
    return false;
}

std::map<std::string, std::string> abschnitte(const std::string& text) {
    std::map<std::string, std::string> a;
    static const std::regex auf(R"(>>=+\s*([A-Z-]+)\s*=+>>)");
    std::smatch m;
    std::string rest = text;
    while (std::regex_search(rest, m, auf)) {
        const std::string name = m[1];
        const std::string nach = m.suffix();
        const std::regex zu("<<=+\\s*" + name + "\\s*=+<<");
        std::smatch e;
        if (!std::regex_search(nach, e, zu)) break;
        std::string inhalt = nach.substr(0, e.position(0));
        if (!inhalt.empty() && inhalt[0] == '\n') inhalt.erase(0, 1);
        while (!inhalt.empty() && (inhalt.back() == '\n' || inhalt.back() == '\r')) inhalt.pop_back();
        a[name] = inhalt;
        rest = e.suffix();
    }
    return a;
}

Zitatposten posten_aus(const nlohmann::json& j) {
    Zitatposten z;
    z.id = j.at("id").is_string() ? j.at("id").get<std::string>() : j.at("id").dump();
    if (j.contains("locator")) {
        z.locator = j["locator"].is_string() ? j["locator"].get<std::string>() : j["locator"].dump();
        z.label = j.value("label", std::string("page"));
    }
    z.prefix = j.value("prefix", std::string());
    z.suffix = j.value("suffix", std::string());
    // A position given with the cite, as the suite's numbers.
    if (j.contains("position") && j["position"].is_number_integer()) {
        static const char* const positionen[] = {"first", "subsequent", "ibid", "ibid-with-locator"};
        const int n = j["position"].get<int>();
        if (n >= 0 && n < 4) z.position = positionen[n];
    }
    z.autorUnterdrueckt = j.value("suppress-author", false);
    z.nurAutor = j.value("author-only", false);
    return z;
}

std::string bibliographie(const Ergebnis& e, const Sprachkette& s) {
    std::string o = "<div class=\"csl-bib-body\">\n";
    for (const auto& v : e.verzeichnis) {
        if (v.hatErstesFeld) {
            o += "  <div class=\"csl-entry\">\n    <div class=\"csl-left-margin\">" + als_html(v.erstesFeld, s) +
                 "</div><div class=\"csl-right-inline\">" + als_html(v.inhalt, s) + "</div>\n  </div>\n";
        } else {
            o += "  <div class=\"csl-entry\">" + als_html(v.inhalt, s) + "</div>\n";
        }
    }
    return o + "</div>";
}

// A work's settled state as a word processor's processor tracks it: a
// citation is given anew when the state of a work it cites changed, even
// where its text reads the same (new numbers where the style shows them,
// more names kept in reserve).
std::string stand_von(const Prozessor& p, const std::string& id, bool nummern) {
    const Zitierstand* z = p.stand(id);
    if (!z) return "-";
    std::string s = (nummern ? std::to_string(z->nummer) : std::string()) + "|" + z->jahrSuffix + "|" + std::to_string(z->zusatzNamen) + "|" +
                    std::to_string(z->disambiguieren);
    for (const auto& [name, stufe] : z->vornamen) s += "|" + name + "=" + std::to_string(stufe);
    return s;
}

std::string ohne_umbruch(const std::string& s) { return std::regex_replace(s, std::regex("\n\\s*"), ""); }

// Renders one fixture; returns the output or throws.
std::string rendere(const std::map<std::string, std::string>& a) {
    const Stil stil = lies_stil(a.at("CSL"));
    // The input is a registry keyed by id: a later item with an id already
    // given replaces the earlier one.
    std::vector<Posten> posten;
    for (const auto& j : nlohmann::json::parse(a.at("INPUT"))) {
        Posten p = lies_posten(j);
        auto gleich = std::find_if(posten.begin(), posten.end(), [&](const Posten& q) { return q.id == p.id; });
        if (gleich != posten.end()) *gleich = std::move(p);
        else posten.push_back(std::move(p));
    }
    const std::string code = stil.standardsprache.empty() ? "en-US" : stil.standardsprache;
    Prozessor proz(stil, sprachkette(stil, code, sprachdateien()), posten);
    const std::string modus = a.at("MODE");
    std::vector<Zitat> zitate;
    // A CITATIONS section plays a word processor's calls: each names the
    // citations before and after the new one, with their note numbers, and
    // a citation id given again replaces the earlier citation. The document
    // is the one the last call leaves; the one before it tells what changed.
    std::vector<Zitat> vorher;
    std::vector<std::string> dokument, dokumentVorher;
    std::size_t letzte = 0;  // the place of the last call's citation
    if (a.count("CITATION-ITEMS")) {
        for (const auto& c : nlohmann::json::parse(a.at("CITATION-ITEMS"))) {
            Zitat z;
            for (const auto& i : c) z.posten.push_back(posten_aus(i));
            zitate.push_back(z);
        }
    } else if (a.count("CITATIONS")) {
        std::map<std::string, Zitat> bekannt, bekanntVorher;
        for (const auto& c : nlohmann::json::parse(a.at("CITATIONS"))) {
            bekanntVorher = bekannt;
            dokumentVorher = dokument;
            Zitat z;
            const auto& obj = c[0];
            for (const auto& i : obj.at("citationItems")) z.posten.push_back(posten_aus(i));
            if (obj.contains("properties") && obj["properties"].contains("noteIndex"))
                z.notiz = obj["properties"]["noteIndex"].get<int>();
            const std::string kennung = obj.value("citationID", std::to_string(bekannt.size()));
            bekannt[kennung] = z;
            dokument.clear();
            auto umgebung = [&](const nlohmann::json& liste) {
                for (const auto& e : liste) {
                    const std::string k = e[0].get<std::string>();
                    if (e.size() > 1 && e[1].is_number()) bekannt[k].notiz = e[1].get<int>();
                    dokument.push_back(k);
                }
            };
            if (c.size() > 1) umgebung(c[1]);
            letzte = dokument.size();
            dokument.push_back(kennung);
            if (c.size() > 2) umgebung(c[2]);
        }
        for (const auto& k : dokument) zitate.push_back(bekannt[k]);
        for (const auto& k : dokumentVorher) vorher.push_back(bekanntVorher[k]);
    } else if (modus == "citation") {
        // Without citations given, the suite cites every item once, in the
        // order of the bibliography when the style sorts one.
        std::vector<std::string> ids;
        for (const auto& p : posten) ids.push_back(p.id);
        if (stil.verzeichnis && stil.verzeichnis->kind("sort")) {
            std::vector<Zitat> alle;
            for (const auto& id : ids) {
                Zitatposten zp;
                zp.id = id;
                zp.versteckt = true;
                alle.push_back(Zitat{{zp}});
            }
            std::vector<std::string> geordnet;
            for (const auto& v : proz.lauf(alle, true).verzeichnis) geordnet.push_back(v.id);
            for (const auto& id : ids)
                if (std::find(geordnet.begin(), geordnet.end(), id) == geordnet.end()) geordnet.push_back(id);
            ids = geordnet;
        }
        Zitat z;
        for (const auto& id : ids) {
            Zitatposten zp;
            zp.id = id;
            z.posten.push_back(zp);
        }
        zitate.push_back(z);
    }
    if (modus == "bibliography") {
        std::vector<std::string> ids;
        if (a.count("BIBENTRIES")) {
            auto l = nlohmann::json::parse(a.at("BIBENTRIES"));
            for (const auto& i : l.back()) ids.push_back(i.get<std::string>());
        } else if (zitate.empty()) {
            for (const auto& p : posten) ids.push_back(p.id);
        }
        for (const auto& id : ids) {
            Zitatposten zp;
            zp.id = id;
            zp.versteckt = true;
            zitate.push_back(Zitat{{zp}});
        }
        const Ergebnis e = proz.lauf(zitate, true);
        return bibliographie(e, proz.sprache());
    }
    const Ergebnis e = proz.lauf(zitate, false);
    if (a.count("CITATIONS")) {
        const bool nummern = a.at("CSL").find("citation-number") != std::string::npos;
        std::map<std::string, std::string> staende;
        for (const Zitat& z : zitate)
            for (const Zitatposten& zp : z.posten) staende[zp.id] = stand_von(proz, zp.id, nummern);
        const Ergebnis alt = proz.lauf(vorher, false);
        std::map<std::string, std::string> alteStaende;
        for (const Zitat& z : vorher)
            for (const Zitatposten& zp : z.posten) alteStaende[zp.id] = stand_von(proz, zp.id, nummern);
        std::map<std::string, std::string> alteTexte;
        const bool rueckverweise = a.at("CSL").find("first-reference-note-number") != std::string::npos;
        std::map<std::string, int> alteNotizen;
        for (std::size_t i = 0; i < alt.zitate.size(); ++i) {
            alteTexte[dokumentVorher[i]] = als_html(alt.zitate[i], proz.sprache());
            alteNotizen[dokumentVorher[i]] = vorher[i].notiz;
        }
        std::string o;
        for (std::size_t i = 0; i < e.zitate.size(); ++i) {
            const std::string neu = als_html(e.zitate[i], proz.sprache());
            // Changed: the citation of the last call, a new text, a cited
            // work whose state changed, or, where later notes point back to
            // earlier ones, a new note number.
            const auto alter = alteTexte.find(dokument[i]);
            const auto alteNotiz = alteNotizen.find(dokument[i]);
            const bool neueNotiz = alteNotiz == alteNotizen.end() || alteNotiz->second != zitate[i].notiz;
            bool neuerStand = false;
            for (const Zitatposten& zp : zitate[i].posten) {
                const auto s = alteStaende.find(zp.id);
                if (s != alteStaende.end() && s->second != staende[zp.id]) neuerStand = true;
            }
            const bool geaendert = dokument[i] == dokument[letzte] || alter == alteTexte.end() || alter->second != neu ||
                                   (rueckverweise && neueNotiz) || neuerStand;
            if (!o.empty()) o += "\n";
            o += (geaendert ? ">>[" : "..[") + std::to_string(i) + "] " + neu;
        }
        return o;
    }
    std::string o;
    for (const auto& z : e.zitate) {
        if (!o.empty()) o += "\n";
        o += als_html(z, proz.sprache());
    }
    return o;
}

std::set<std::string> lies_liste(const std::string& pfad) {
    std::set<std::string> s;
    std::ifstream ein(pfad);
    std::string z;
    while (std::getline(ein, z))
        if (!z.empty() && z[0] != '#') s.insert(z);
    return s;
}

TEST(CslTestsuite, ListedFixturesPass) {
    const std::string ordner = CSL_TESTSUITE;
    if (!fs::exists(ordner)) GTEST_SKIP() << "test suite not found: " << ordner;
    const std::set<std::string> liste = lies_liste(CSL_BESTANDEN);
    std::vector<fs::path> dateien;
    for (const auto& e : fs::directory_iterator(ordner))
        if (e.path().extension() == ".txt") dateien.push_back(e.path());
    std::sort(dateien.begin(), dateien.end());
    std::vector<std::string> bestanden, neu;
    std::map<std::string, int> uebersprungen;
    for (const auto& d : dateien) {
        const std::string name = d.stem().string();
        std::ifstream ein(d);
        std::stringstream ss;
        ss << ein.rdbuf();
        const auto a = abschnitte(ss.str());
        std::string grund;
        if (!a.count("CSL") || !a.count("RESULT") || !a.count("INPUT") || !a.count("MODE")) continue;
        if (fremder_dialekt(a.at("CSL"), grund)) {
            ++uebersprungen[grund];
            continue;
        }
        std::string aus;
        bool ok = false;
        try {
            aus = rendere(a);
            std::string soll = a.at("RESULT");
            if (a.at("MODE") == "bibliography") ok = ohne_umbruch(aus) == ohne_umbruch(soll);
            else ok = aus == soll;
        } catch (const std::exception& e) {
            aus = std::string("exception: ") + e.what();
        } catch (const Stilfehler& e) {
            aus = "Stilfehler: " + e.grund;
        }
        if (ok) {
            bestanden.push_back(name);
            if (!liste.count(name)) neu.push_back(name);
        } else if (liste.count(name)) {
            ADD_FAILURE() << name << " no longer passes\n--- expected\n" << a.at("RESULT") << "\n--- got\n" << aus;
        }
        if (std::getenv("CSL_ZEIGEN") && !ok) std::cout << "FAIL " << name << "\n--- expected\n" << a.at("RESULT") << "\n--- got\n" << aus << "\n";
    }
    std::cout << "CSL test suite: " << bestanden.size() << " of " << dateien.size() << " fixtures pass";
    for (const auto& [g, n] : uebersprungen) std::cout << "; " << n << " skipped (" << g << ")";
    std::cout << "\n";
    for (const auto& n : neu) std::cout << "newly passing (add to the list): " << n << "\n";
    if (const char* pfad = std::getenv("CSL_BESTANDEN_SCHREIBEN")) {
        std::set<std::string> alle = liste;
        alle.insert(bestanden.begin(), bestanden.end());
        std::ofstream aus(pfad);
        for (const auto& n : alle) aus << n << "\n";
    }
}

}  // namespace

// Every style of the Debian package is either accepted or refused with one
// of the check's reasons; none aborts the check.
#include "kern_typen.hpp"

namespace {

TEST(Stilpruefung, EveryPackagedStyleIsClassified) {
    const std::string ordner = "/usr/share/citation-style-language/styles";
    if (!fs::exists(ordner)) GTEST_SKIP() << "styles not installed";
    std::map<std::string, int> anzahl;
    for (const std::string& o : {ordner, ordner + "/dependent"}) {
        for (const auto& e : fs::directory_iterator(o)) {
            if (e.path().extension() != ".csl") continue;
            std::ifstream ein(e.path());
            std::stringstream ss;
            ss << ein.rdbuf();
            try {
                rechenkern::pruefe_stil(ss.str());
                ++anzahl["unabhängig"];
            } catch (const rechenkern::ZitierFehler& f) {
                ++anzahl[rechenkern::fehlermeldung(f)];
            }
        }
    }
    for (const auto& [grund, n] : anzahl) std::cout << n << "  " << grund << "\n";
    EXPECT_GT(anzahl["unabhängig"], 2000);
}

}  // namespace
