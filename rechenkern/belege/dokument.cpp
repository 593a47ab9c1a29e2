// The citation run over a whole document: every citation and the
// bibliography in one pass, in the text or as footnotes.

#include "kern_typen.hpp"
#include "zitieren/grundlage.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rechenkern {

namespace {

struct Rohbeleg {
    std::vector<std::string> fehlt;
    std::optional<std::vector<Textstueck>> stuecke;
    std::optional<std::string> kurzname;
};

struct Laufergebnis {
    std::vector<Rohbeleg> belege;
    std::vector<Eintrag> verzeichnis;
    std::vector<Belegzahl> belegt;
};

std::string getrimmt(const std::string& s) {
    const auto a = s.find_first_not_of(" \t\n\r\f\v");
    if (a == std::string::npos) return {};
    const auto b = s.find_last_not_of(" \t\n\r\f\v");
    return s.substr(a, b - a + 1);
}

Belegweise weise(const csl::Stil& stil) {
    if (stil.istNote()) return Belegweise::Fussnote;
    for (const std::string& f : stil.zitierformate)
        if (f == "numeric" || f == "label") return Belegweise::Nummer;
    return Belegweise::AutorJahr;
}

// A term in long form: the style's blocks for this language first, then
// the locale file of exactly this language.
std::optional<std::string> begriff(const zitieren::Grundlage& g, const std::string& name) {
    const std::string schluessel = csl::Sprache::schluessel(name, "long", "");
    for (const csl::Sprache& s : g.stil->sprachbloecke) {
        if (!s.code.empty() && g.sprache.rfind(s.code, 0) != 0) continue;
        auto it = s.begriffe.find(schluessel);
        if (it != s.begriffe.end()) return it->second.einzahl;
    }
    const auto& dateien = csl::sprachdateien();
    if (auto d = dateien.find(g.sprache); d != dateien.end()) {
        auto it = d->second.begriffe.find(schluessel);
        if (it != d->second.begriffe.end()) return it->second.einzahl;
    }
    return std::nullopt;
}

std::string namensoption(const csl::Stil& stil, const char* name) {
    if (const std::string* w = stil.zitat->attr(name)) return *w;
    if (const std::string* w = stil.wurzel->attr(name)) return *w;
    return {};
}

std::optional<std::string> kurzname(const zitieren::Grundlage& g, const csl::Posten& p) {
    auto anzeigenamen = [](const std::vector<csl::Name>* liste) {
        std::vector<std::string> namen;
        if (!liste) return namen;
        for (const csl::Name& n : *liste) {
            std::string name;
            if (!n.family.empty()) name = n.family;
            else if (!n.literal.empty()) name = n.literal;
            else continue;
            const std::string partikel = getrimmt(n.nondropping);
            if (!partikel.empty() && !n.family.empty()) name = partikel + " " + name;
            namen.push_back(name);
        }
        return namen;
    };
    std::vector<std::string> namen = anzeigenamen(p.namenliste("author"));
    if (namen.empty()) namen = anzeigenamen(p.namenliste("editor"));
    if (namen.empty()) return std::nullopt;
    const std::string m = namensoption(*g.stil, "et-al-min");
    const std::string u = namensoption(*g.stil, "et-al-use-first");
    const std::size_t min = m.empty() ? 3 : static_cast<std::size_t>(std::max(0, std::atoi(m.c_str())));
    const std::size_t erste = u.empty() ? 1 : static_cast<std::size_t>(std::max(1, std::atoi(u.c_str())));
    const std::size_t n = namen.size();
    std::string aus;
    if (n >= min) {
        for (std::size_t i = 0; i < std::min(erste, n); ++i) aus += (i ? ", " : "") + namen[i];
        return aus + " " + begriff(g, "et-al").value_or("et al.");
    }
    if (n == 1) return namen[0];
    for (std::size_t i = 0; i + 1 < n; ++i) aus += (i ? ", " : "") + namen[i];
    return aus + " " + begriff(g, "and").value_or("&") + " " + namen.back();
}

bool ist_querverweis(const std::string& kennung) {
    const std::string kopf = kennung.substr(0, 4);
    return kopf == "abb:" || kopf == "tab:" || kopf == "kap:";
}

Laufergebnis lauf(const zitieren::Grundlage& g, const std::vector<Beleg>& belege, bool fussnoten) {
    const bool kurzmodus = fussnoten || weise(*g.stil) == Belegweise::Nummer;
    std::map<std::string, const csl::Posten*> quellen;
    for (const csl::Posten& p : g.posten) quellen.emplace(p.id, &p);
    Laufergebnis e;
    std::vector<csl::Zitat> anfragen;
    std::vector<int> anfrageVon(belege.size(), -1);
    std::map<std::string, std::size_t> zaehlstelle;
    int notiz = 0;
    for (std::size_t b = 0; b < belege.size(); ++b) {
        const Beleg& beleg = belege[b];
        Rohbeleg roh;
        csl::Zitat zitat;
        std::vector<std::string> gezaehlt;
        const bool einzeln = beleg.form == Belegform::ImSatz && beleg.teile.size() == 1;
        for (const Belegteil& teil : beleg.teile) {
            if (ist_querverweis(teil.kennung)) continue;
            auto q = quellen.find(teil.kennung);
            if (q == quellen.end()) {
                roh.fehlt.push_back(teil.kennung);
                continue;
            }
            csl::Zitatposten zp;
            zp.id = teil.kennung;
            const std::string stelle = getrimmt(teil.fundstelle);
            if (!stelle.empty()) {
                zp.locator = stelle;
                // A page number gets the style's page label; "Kap. 3" stands as written.
                zp.label = stelle[0] >= '0' && stelle[0] <= '9' ? "page" : "";
            }
            zp.prosa = einzeln && !kurzmodus;
            if (einzeln && kurzmodus) roh.kurzname = kurzname(g, *q->second);
            zitat.posten.push_back(zp);
            if (std::find(gezaehlt.begin(), gezaehlt.end(), teil.kennung) == gezaehlt.end()) {
                gezaehlt.push_back(teil.kennung);
                auto z = zaehlstelle.find(teil.kennung);
                if (z == zaehlstelle.end()) {
                    zaehlstelle.emplace(teil.kennung, e.belegt.size());
                    e.belegt.push_back(Belegzahl{teil.kennung, 1});
                } else {
                    ++e.belegt[z->second].anzahl;
                }
            }
        }
        if (!zitat.posten.empty()) {
            if (fussnoten && g.stil->istNote()) zitat.notiz = ++notiz;
            anfrageVon[b] = static_cast<int>(anfragen.size());
            anfragen.push_back(std::move(zitat));
        }
        e.belege.push_back(std::move(roh));
    }
    csl::Prozessor proz(*g.stil, g.kette, g.posten);
    const csl::Ergebnis ergebnis = proz.lauf(anfragen, true);
    for (std::size_t b = 0; b < belege.size(); ++b)
        if (anfrageVon[b] >= 0) e.belege[b].stuecke = zitieren::stuecke(ergebnis.zitate.at(anfrageVon[b]), g.kette);
    e.verzeichnis = zitieren::eintraege(ergebnis, g.kette);
    return e;
}

std::string layoutaffix(const csl::Stil& stil, const char* welches) {
    return stil.zitat->kind("layout")->attr_oder(welches);
}

std::vector<Textstueck> mit_vorsatz(const std::vector<Textstueck>& stuecke, const std::string& vorsatz,
                                    const std::string& oeffnung) {
    if (vorsatz.empty() || stuecke.empty()) return vorsatz.empty() ? stuecke : std::vector<Textstueck>{};
    const Textstueck& t = stuecke.front();
    std::size_t schnitt = 0;
    if (!oeffnung.empty() && t.text.rfind(oeffnung, 0) == 0) schnitt = oeffnung.size();
    std::vector<Textstueck> aus;
    aus.push_back(Textstueck{t.text.substr(0, schnitt), t.kursiv, t.fett});
    aus.push_back(Textstueck{vorsatz + " ", false, false});
    aus.push_back(Textstueck{t.text.substr(schnitt), t.kursiv, t.fett});
    aus.insert(aus.end(), stuecke.begin() + 1, stuecke.end());
    return zitieren::zusammenfuehren(aus);
}

std::vector<Textstueck> als_fussnote(std::vector<Textstueck> stuecke, const std::string& auf, const std::string& zu,
                                     const std::string& vorsatz) {
    if (!stuecke.empty()) {
        if (!auf.empty() && stuecke.front().text.rfind(auf, 0) == 0) stuecke.front().text.erase(0, auf.size());
        std::string& letzter = stuecke.back().text;
        if (!zu.empty() && letzter.size() >= zu.size() && letzter.compare(letzter.size() - zu.size(), zu.size(), zu) == 0)
            letzter.erase(letzter.size() - zu.size());
    }
    if (!vorsatz.empty()) stuecke.insert(stuecke.begin(), Textstueck{vorsatz + " ", false, false});
    stuecke.erase(std::remove_if(stuecke.begin(), stuecke.end(), [](const Textstueck& t) { return t.text.empty(); }),
                  stuecke.end());
    if (!stuecke.empty()) stuecke.front().text = csl::erster_gross(stuecke.front().text);
    std::string ende = stuecke.empty() ? std::string{} : stuecke.back().text;
    while (!ende.empty() && std::isspace(static_cast<unsigned char>(ende.back()))) ende.pop_back();
    if (ende.empty() || !(ende.back() == '.' || ende.back() == '!' || ende.back() == '?'))
        stuecke.push_back(Textstueck{".", false, false});
    return zitieren::zusammenfuehren(stuecke);
}

}  // namespace

Belegweise belegweise(const std::string& stil_csl) {
    const auto g = zitieren::vorbereiten("[]", stil_csl, "de-DE");
    return weise(*g.stil);
}

Dokumentsatz setze_dokument(const std::string& quellen_csl_json, const std::vector<Beleg>& belege,
                            const std::string& stil_csl, const std::string& sprache) {
    const auto g = zitieren::vorbereiten(quellen_csl_json, stil_csl, sprache);
    Laufergebnis l = lauf(g, belege, false);
    const std::string oeffnung = layoutaffix(*g.stil, "prefix");
    Dokumentsatz d;
    for (std::size_t i = 0; i < belege.size(); ++i) {
        const Rohbeleg& r = l.belege[i];
        std::vector<Textstueck> stuecke;
        if (r.stuecke) {
            if (r.kurzname) stuecke.push_back(Textstueck{*r.kurzname + " ", false, false});
            stuecke.insert(stuecke.end(), r.stuecke->begin(), r.stuecke->end());
            stuecke = zitieren::zusammenfuehren(stuecke);
        }
        const std::string vorsatz = belege[i].form == Belegform::InKlammern ? getrimmt(belege[i].vorsatz) : std::string{};
        d.belege.push_back(Gesetzt{mit_vorsatz(stuecke, vorsatz, oeffnung), r.fehlt});
    }
    d.verzeichnis = std::move(l.verzeichnis);
    d.belegt = std::move(l.belegt);
    return d;
}

Fussnotensatz setze_dokument_in_fussnoten(const std::string& quellen_csl_json, const std::vector<Beleg>& belege,
                                          const std::string& stil_csl, const std::string& sprache) {
    const auto g = zitieren::vorbereiten(quellen_csl_json, stil_csl, sprache);
    Laufergebnis l = lauf(g, belege, true);
    const bool note = g.stil->istNote();
    const std::string auf = note ? std::string{} : layoutaffix(*g.stil, "prefix");
    const std::string zu = note ? std::string{} : layoutaffix(*g.stil, "suffix");
    Fussnotensatz f;
    for (std::size_t i = 0; i < belege.size(); ++i) {
        const Rohbeleg& r = l.belege[i];
        Fussnotenbeleg b;
        b.fehlt = r.fehlt;
        if (r.stuecke) {
            const std::string vorsatz = belege[i].form == Belegform::InKlammern ? getrimmt(belege[i].vorsatz) : std::string{};
            b.fussnote = als_fussnote(zitieren::zusammenfuehren(*r.stuecke), auf, zu, vorsatz);
            if (!b.fussnote.empty() && r.kurzname) b.im_text.push_back(Textstueck{*r.kurzname, false, false});
        }
        f.belege.push_back(std::move(b));
    }
    f.verzeichnis = std::move(l.verzeichnis);
    return f;
}

}  // namespace rechenkern
