// Citation formatting, the style check and the sentences of citation errors.

#include "kern_typen.hpp"
#include "faelle.hpp"
#include "zitieren/grundlage.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <variant>

namespace rechenkern {

namespace {

using nlohmann::json;

std::string getrimmt(const std::string& s) {
    const auto a = s.find_first_not_of(" \t\n\r\f\v");
    if (a == std::string::npos) return {};
    const auto b = s.find_last_not_of(" \t\n\r\f\v");
    return s.substr(a, b - a + 1);
}

bool nichtleerer_text(const json& o, const char* k) {
    auto it = o.find(k);
    return it != o.end() && it->is_string() && !it->get<std::string>().empty();
}

// A date object: keep its first date, cut a raw range to its start.
std::optional<json> bereinige_datum(json d) {
    if (auto it = d.find("date-parts"); it != d.end()) {
        json teile = *it;
        d.erase("date-parts");
        if (teile.is_array() && !teile.empty() && teile[0].is_array()) {
            json erste = json::array();
            for (const json& t : teile[0])
                if (!t.is_null() && !(t.is_string() && t.get<std::string>().empty())) erste.push_back(t);
            if (!erste.empty()) {
                d["date-parts"] = json::array({erste});
                d.erase("raw");
            }
        }
    }
    if (auto it = d.find("raw"); it != d.end() && it->is_string()) {
        std::string r = it->get<std::string>();
        r = r.substr(0, r.find('/'));
        if (getrimmt(r).empty()) d.erase("raw");
        else *it = r;
    }
    if (!d.contains("date-parts") && !d.contains("raw") && !d.contains("literal")) return std::nullopt;
    return d;
}

std::optional<json> bereinige(const json& w) {
    if (w.is_array()) {
        if (w.empty()) return std::nullopt;
        if (std::all_of(w.begin(), w.end(), [](const json& e) { return e.is_string(); })) return w[0];
        if (std::all_of(w.begin(), w.end(), [](const json& e) { return e.is_object(); })) {
            json namen = json::array();
            for (const json& n : w)
                if (nichtleerer_text(n, "family") || nichtleerer_text(n, "given") || nichtleerer_text(n, "literal"))
                    namen.push_back(n);
            if (namen.empty()) return std::nullopt;
            return namen;
        }
        return w;
    }
    if (w.is_object() && (w.contains("date-parts") || w.contains("raw"))) return bereinige_datum(w);
    return w;
}

// Whether the CSL model can hold the cleaned value at all.
bool lesbar(const std::string& feld, const json& w) {
    if (w.is_string() || w.is_number_integer() || w.is_number_unsigned()) return true;
    if (w.is_array()) return std::all_of(w.begin(), w.end(), [](const json& e) { return e.is_object(); });
    if (w.is_object()) {
        if (w.contains("date-parts") || w.contains("raw") || w.contains("literal")) return true;
        return csl::ist_datumsvariable(feld) && w.contains("season");
    }
    return false;
}

std::string json_grund(const std::string& was) { return was; }

}  // namespace

namespace zitieren {

std::vector<csl::Posten> lies_quellen(const std::string& quellen_csl_json) {
    json liste;
    try {
        liste = json::parse(quellen_csl_json);
    } catch (const json::exception& e) {
        throw ZitierFehler{ZitierFehler::UngueltigeQuellen{json_grund(e.what())}};
    }
    if (!liste.is_array()) throw ZitierFehler{ZitierFehler::UngueltigeQuellen{"Die Quellen sind keine JSON-Liste."}};
    for (std::size_t i = 0; i < liste.size(); ++i)
        if (!liste[i].is_object())
            throw ZitierFehler{ZitierFehler::UngueltigeQuellen{"Eintrag " + std::to_string(i + 1) + " ist kein JSON-Objekt."}};
    std::vector<csl::Posten> posten;
    posten.reserve(liste.size());
    for (std::size_t i = 0; i < liste.size(); ++i) {
        json sauber = json::object();
        for (auto it = liste[i].begin(); it != liste[i].end(); ++it) {
            auto w = bereinige(it.value());
            if (w && lesbar(it.key(), *w)) sauber[it.key()] = std::move(*w);
        }
        auto id = sauber.find("id");
        if (id == sauber.end() || !(id->is_string() || id->is_number_integer() || id->is_number_unsigned()))
            throw ZitierFehler{ZitierFehler::UngueltigeQuellen{"Eintrag " + std::to_string(i + 1) + " hat keine id"}};
        posten.push_back(csl::lies_posten(sauber));
    }
    return posten;
}

Grundlage vorbereiten(const std::string& quellen_csl_json, const std::string& stil_csl, const std::string& sprache) {
    Grundlage g;
    g.posten = lies_quellen(quellen_csl_json);
    try {
        g.stil = std::make_unique<csl::Stil>(csl::lies_stil(stil_csl));
    } catch (const csl::Stilfehler& f) {
        throw ZitierFehler{ZitierFehler::UngueltigerStil{f.grund}};
    }
    if (g.stil->art == csl::Stilart::Abhaengig)
        throw ZitierFehler{ZitierFehler::UngueltigerStil{"Der Stil ist abhängig und hat kein eigenes Layout."}};
    const auto& codes = csl::sprachcodes();
    if (std::find(codes.begin(), codes.end(), sprache) == codes.end())
        throw ZitierFehler{ZitierFehler::UnbekannteSprache{sprache}};
    g.sprache = sprache;
    g.kette = csl::sprachkette(*g.stil, sprache, csl::sprachdateien());
    return g;
}

std::vector<Textstueck> zusammenfuehren(const std::vector<Textstueck>& laeufe) {
    std::vector<Textstueck> aus;
    for (const Textstueck& l : laeufe) {
        if (l.text.empty()) continue;
        if (!aus.empty() && aus.back().kursiv == l.kursiv && aus.back().fett == l.fett) aus.back().text += l.text;
        else aus.push_back(l);
    }
    return aus;
}

std::vector<Textstueck> stuecke(const csl::Ausgabe& a, const csl::Sprachkette& kette) {
    std::vector<Textstueck> aus;
    for (const csl::Lauf& l : csl::als_laeufe(a, kette)) aus.push_back(Textstueck{l.text, l.kursiv, l.fett});
    return zusammenfuehren(aus);
}

std::vector<Eintrag> eintraege(const csl::Ergebnis& e, const csl::Sprachkette& kette) {
    std::vector<Eintrag> aus;
    for (const csl::Verzeichniseintrag& v : e.verzeichnis) {
        std::vector<Textstueck> l;
        if (v.hatErstesFeld) {
            l = stuecke(v.erstesFeld, kette);
            l.push_back(Textstueck{" ", false, false});
            auto inhalt = stuecke(v.inhalt, kette);
            // Exactly one space between the first field and the content.
            while (!inhalt.empty()) {
                std::string& t = inhalt.front().text;
                t.erase(0, t.find_first_not_of(' ') == std::string::npos ? t.size() : t.find_first_not_of(' '));
                if (!t.empty()) break;
                inhalt.erase(inhalt.begin());
            }
            l.insert(l.end(), inhalt.begin(), inhalt.end());
        } else {
            l = stuecke(v.inhalt, kette);
        }
        // An entry ends with its last character, not with a delimiter's space.
        while (!l.empty()) {
            std::string& t = l.back().text;
            while (!t.empty() && t.back() == ' ') t.pop_back();
            if (!t.empty()) break;
            l.pop_back();
        }
        aus.push_back(Eintrag{v.id, zusammenfuehren(l)});
    }
    return aus;
}

}  // namespace zitieren

namespace {

std::size_t stelle_von(const std::vector<csl::Posten>& posten, const std::string& id) {
    for (std::size_t i = 0; i < posten.size(); ++i)
        if (posten[i].id == id) return i;
    throw ZitierFehler{ZitierFehler::UnbekannteQuelle{id}};
}

}  // namespace

std::vector<Textstueck> beleg(const std::string& quellen_csl_json, const std::vector<std::string>& ids,
                              const std::string& stil_csl, const std::string& sprache) {
    auto g = zitieren::vorbereiten(quellen_csl_json, stil_csl, sprache);
    csl::Zitat z;
    for (const std::string& id : ids) {
        stelle_von(g.posten, id);
        csl::Zitatposten p;
        p.id = id;
        z.posten.push_back(p);
    }
    csl::Prozessor proz(*g.stil, g.kette, g.posten);
    const auto e = proz.lauf({z}, false);
    return zitieren::stuecke(e.zitate.at(0), g.kette);
}

std::vector<Textstueck> beleg_im_verzeichnis(const std::string& quellen_csl_json, const std::string& id,
                                             const std::string& seite, const std::string& stil_csl,
                                             const std::string& sprache) {
    auto g = zitieren::vorbereiten(quellen_csl_json, stil_csl, sprache);
    const std::size_t stelle = stelle_von(g.posten, id);
    std::vector<csl::Zitat> zitate;
    for (std::size_t i = 0; i < g.posten.size(); ++i) {
        csl::Zitatposten p;
        p.id = g.posten[i].id;
        p.versteckt = i != stelle;
        if (i == stelle) p.locator = getrimmt(seite);
        zitate.push_back(csl::Zitat{{p}, 0});
    }
    csl::Prozessor proz(*g.stil, g.kette, g.posten);
    const auto e = proz.lauf(zitate, false);
    return zitieren::stuecke(e.zitate.at(stelle), g.kette);
}

namespace {

// One citation per source, in the order of the sources; hidden ones count for
// the bibliography without printing anything.
template <class Posten>
std::vector<csl::Zitat> je_quelle_ein_zitat(const std::vector<Posten>& posten, bool versteckt) {
    std::vector<csl::Zitat> zitate;
    for (const auto& p : posten) {
        csl::Zitatposten zp;
        zp.id = p.id;
        zp.versteckt = versteckt;
        zitate.push_back(csl::Zitat{{zp}, 0});
    }
    return zitate;
}

}  // namespace

std::vector<Eintrag> belege_im_verzeichnis(const std::string& quellen_csl_json, const std::string& stil_csl,
                                           const std::string& sprache) {
    auto g = zitieren::vorbereiten(quellen_csl_json, stil_csl, sprache);
    csl::Prozessor proz(*g.stil, g.kette, g.posten);
    const auto e = proz.lauf(je_quelle_ein_zitat(g.posten, false), false);
    std::vector<Eintrag> aus;
    for (std::size_t i = 0; i < g.posten.size(); ++i) aus.push_back(Eintrag{g.posten[i].id, zitieren::stuecke(e.zitate[i], g.kette)});
    return aus;
}

std::vector<Eintrag> literaturverzeichnis(const std::string& quellen_csl_json, const std::string& stil_csl,
                                          const std::string& sprache) {
    auto g = zitieren::vorbereiten(quellen_csl_json, stil_csl, sprache);
    csl::Prozessor proz(*g.stil, g.kette, g.posten);
    const auto e = proz.lauf(je_quelle_ein_zitat(g.posten, true), true);
    return zitieren::eintraege(e, g.kette);
}

namespace {

const char* const KEINE_CSL = "Das ist keine CSL-Datei.";
const char* const NICHT_VERARBEITBAR = "Dieser Stil lässt sich nicht verarbeiten.";

// The local name of the first element that opens in an XML text, read the
// way a pull reader would; empty when there is none or the XML breaks first.
std::string erstes_element(const std::string& t) {
    std::size_t i = 0;
    auto ueberspringe_bis = [&](const std::string& ende) {
        const auto p = t.find(ende, i);
        if (p == std::string::npos) return false;
        i = p + ende.size();
        return true;
    };
    while (i < t.size()) {
        if (t[i] != '<') {
            ++i;
            continue;
        }
        if (t.compare(i, 4, "<!--") == 0) {
            if (!ueberspringe_bis("-->")) return {};
        } else if (t.compare(i, 2, "<?") == 0) {
            if (!ueberspringe_bis("?>")) return {};
        } else if (t.compare(i, 9, "<![CDATA[") == 0) {
            if (!ueberspringe_bis("]]>")) return {};
        } else if (t.compare(i, 2, "<!") == 0) {
            // The document type, possibly with an internal subset.
            int tiefe = 0;
            for (++i; i < t.size(); ++i) {
                if (t[i] == '[') ++tiefe;
                else if (t[i] == ']') --tiefe;
                else if (t[i] == '>' && tiefe <= 0) break;
            }
            if (i >= t.size()) return {};
            ++i;
        } else if (t.compare(i, 2, "</") == 0) {
            if (!ueberspringe_bis(">")) return {};
        } else {
            std::size_t j = i + 1;
            while (j < t.size() && !std::isspace(static_cast<unsigned char>(t[j])) && t[j] != '>' && t[j] != '/') ++j;
            if (j >= t.size()) return {};
            std::string name = t.substr(i + 1, j - i - 1);
            if (name.empty()) return {};
            const auto p = name.find(':');
            return p == std::string::npos ? name : name.substr(p + 1);
        }
    }
    return {};
}

const char* const BEISPIEL =
    R"([{"id":"beispiel","type":"article-journal","title":"Ein Beispielartikel","container-title":"Beispieljournal",)"
    R"("author":[{"family":"Muster","given":"Max"}],"issued":{"date-parts":[[2020]]},"volume":"1","issue":"2",)"
    R"("page":"3-4","DOI":"10.1234/beispiel"}])";

}  // namespace

Stilangabe pruefe_stil(const std::string& stil_csl) {
    csl::Stil stil;
    try {
        stil = csl::lies_stil(stil_csl);
    } catch (const csl::Stilfehler&) {
        const std::string wurzel = erstes_element(stil_csl);
        throw ZitierFehler{ZitierFehler::UngueltigerStil{wurzel == "style" ? NICHT_VERARBEITBAR : KEINE_CSL}};
    }
    if (stil.art == csl::Stilart::Abhaengig)
        throw ZitierFehler{ZitierFehler::UngueltigerStil{
            "Diese Datei verweist nur auf einen anderen Stil. Lade die Datei des Stils, auf den sie verweist."}};
    bool etwas = false;
    try {
        const auto verzeichnis = literaturverzeichnis(BEISPIEL, stil_csl, "de-DE");
        const auto zitat = beleg(BEISPIEL, {"beispiel"}, stil_csl, "de-DE");
        etwas = !verzeichnis.empty() || !zitat.empty();
    } catch (...) {
        etwas = false;
    }
    if (!etwas) throw ZitierFehler{ZitierFehler::UngueltigerStil{NICHT_VERARBEITBAR}};
    Stilangabe a;
    a.titel = getrimmt(stil.titel);
    a.hat_verzeichnis = stil.verzeichnis != nullptr;
    a.nummeriert = stil.istNumerisch();
    return a;
}

std::string fehlermeldung(const ZitierFehler& fehler) {
    return std::visit(
        Faelle{
            [](const ZitierFehler::UngueltigeQuellen& f) {
                return "Die Quellen sind kein gültiges CSL-JSON: " + f.grund;
            },
            [](const ZitierFehler::UngueltigerStil& f) {
                return "Der Zitierstil ist ungültig: " + f.grund;
            },
            [](const ZitierFehler::UnbekannteQuelle& f) {
                return "Diese Quelle gibt es nicht: " + f.id;
            },
            [](const ZitierFehler::UnbekannteSprache& f) {
                return "Diese Sprache gibt es nicht: " + f.code;
            },
            // These three already carry a whole sentence for the user.
            [](const ZitierFehler::UnlesbareDatei& f) { return f.grund; },
            [](const ZitierFehler::UngueltigerBogen& f) { return f.grund; },
            [](const ZitierFehler::UngueltigeSuche& f) { return f.grund; },
            [](const ZitierFehler::UnlesbareAntwort& f) {
                return "Die Antwort von " + f.dienst + " ließ sich nicht lesen.";
            },
        },
        fehler.fall);
}

}  // namespace rechenkern
