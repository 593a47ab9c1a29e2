#include "verbund/uebersetzung.hpp"

#include "suche/fehler.hpp"
#include "suche/pubmed.hpp"
#include "suche/wahlen.hpp"
#include "suche/worte.hpp"
#include "text/klassen.hpp"
#include "text/normal.hpp"
#include "text/teile.hpp"
#include "text/utf8.hpp"
#include "verbund/katalog.hpp"

#include <algorithm>
#include <charconv>

namespace rechenkern::verbund {

namespace {

bool buchstabe_oder_zahl(char32_t c) { return text::buchstabe(c) || text::kategorie_zahl(c); }

std::string ohne_anfuehrung(const std::string& t) {
    if (t.size() >= 2 && t.front() == '"' && t.back() == '"') return t.substr(1, t.size() - 2);
    return t;
}

std::string jahr_oder(std::optional<int> jahr, int sonst) { return std::to_string(jahr.value_or(sonst)); }

std::string drei_buchstaben(std::string_view code) {
    if (code == "de") return "ger";
    if (code == "en") return "eng";
    if (code == "fr") return "fre";
    if (code == "es") return "spa";
    if (code == "nl") return "dut";
    if (code == "it") return "ita";
    return {};
}

std::string sprachname(std::string_view code) {
    if (code == "de") return "German";
    if (code == "fr") return "French";
    if (code == "es") return "Spanish";
    if (code == "nl") return "Dutch";
    if (code == "it") return "Italian";
    return "English";
}

std::string klein_ascii(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The eight databases.
const Schreibweise DOAJ{
    std::string_view{}, " OR ", " AND ", " NOT ",
    [](std::optional<int> v, std::optional<int> b) {
        return "bibjson.year:[" + jahr_oder(v, 1800) + " TO " + jahr_oder(b, 2100) + "]";
    },
    nullptr, [](const std::string& t) { return "(bibjson.title:" + t + " OR bibjson.abstract:" + t + ")"; }, false,
    true, true};
const Schreibweise ERIC{std::nullopt, " OR ", " AND ", "", nullptr, nullptr,
                        [](const std::string& t) {
                            const std::string ohne = ohne_anfuehrung(t);
                            std::vector<std::string> teile;
                            for (const std::string_view w : text::woerter(ohne)) teile.emplace_back(w);
                            if (teile.size() <= 1) return ohne;
                            return "(" + text::verbunden(teile, " AND ") + ")";
                        },
                        true, false, true};
const Schreibweise ZBMATH{
    std::string_view{"st:o"}, " | ", " & ", " ! ",
    [](std::optional<int> v, std::optional<int> b) { return "py:" + jahr_oder(v, 1800) + "-" + jahr_oder(b, 2100); },
    [](std::string_view c) { return "la:" + std::string(c); }, [](const std::string& t) { return t; }, true, true,
    true};
const Schreibweise EUROPEPMC{
    std::string_view{"OPEN_ACCESS:y"}, " OR ", " AND ", " NOT ",
    [](std::optional<int> v, std::optional<int> b) {
        return "PUB_YEAR:[" + jahr_oder(v, 1800) + " TO " + jahr_oder(b, 2100) + "]";
    },
    [](std::string_view c) { return "LANG:\"" + drei_buchstaben(c) + "\""; },
    [](const std::string& t) { return "TITLE_ABS:" + t; }, true, true, true};
const Schreibweise CLINICALTRIALS{
    std::string_view{}, " OR ", " AND ", " AND NOT ",
    [](std::optional<int> v, std::optional<int> b) {
        return "AREA[StudyFirstPostDate]RANGE[" + (v ? std::to_string(*v) + "-01-01" : std::string("MIN")) + "," +
               (b ? std::to_string(*b) + "-12-31" : std::string("MAX")) + "]";
    },
    nullptr, [](const std::string& t) { return t; }, false, true, true};
const Schreibweise ARXIV{
    std::string_view{}, " OR ", " AND ", " ANDNOT ",
    [](std::optional<int> v, std::optional<int> b) {
        return "submittedDate:[" + jahr_oder(v, 1800) + "01010000 TO " + jahr_oder(b, 2100) + "12312359]";
    },
    nullptr, [](const std::string& t) { return "all:" + t; }, false, true, false};
const Schreibweise DNB{std::nullopt, " or ", " and ", " not ",
                       [](std::optional<int> v, std::optional<int> b) {
                           if (v && b) return "jhr>=" + std::to_string(*v) + " and jhr<=" + std::to_string(*b);
                           if (b) return "jhr<=" + std::to_string(*b);
                           return "jhr>=" + std::to_string(*v);
                       },
                       [](std::string_view c) { return "spr=" + drei_buchstaben(c); },
                       [](const std::string& t) { return "woe=" + t; }, true, true, false};
const Schreibweise ECONBIZ{std::nullopt, " OR ", " AND ", " NOT ", nullptr, nullptr,
                          [](const std::string& t) { return t; }, true, true, false};

// The outside platforms.
const Schreibweise EBSCO{std::nullopt, " OR ", " AND ", " NOT ", nullptr,
                         [](std::string_view c) { return "LA " + sprachname(c); },
                         [](const std::string& t) { return "(TI " + t + " OR AB " + t + ")"; }, true, true, true};
const Schreibweise WOS{std::nullopt, " OR ", " AND ", " NOT ", nullptr,
                       [](std::string_view c) { return "LA=(" + sprachname(c) + ")"; },
                       [](const std::string& t) { return "TS=(" + t + ")"; }, true, true, true};
const Schreibweise SCOPUS{std::nullopt, " OR ", " AND ", " AND NOT ",
                          [](std::optional<int> v, std::optional<int> b) {
                              std::vector<std::string> teile;
                              if (v) teile.push_back("PUBYEAR > " + std::to_string(*v - 1));
                              if (b) teile.push_back("PUBYEAR < " + std::to_string(*b + 1));
                              return text::verbunden(teile, " AND ");
                          },
                          [](std::string_view c) { return "LANGUAGE(" + klein_ascii(sprachname(c)) + ")"; },
                          [](const std::string& t) { return "TITLE-ABS-KEY(" + t + ")"; }, true, true, true};
const Schreibweise OVID{std::nullopt, " or ", " and ", " not ", nullptr, nullptr,
                        [](const std::string& t) { return ohne_anfuehrung(t) + ".ti,ab."; }, true, true, true};
const Schreibweise EMBASE{std::nullopt, " OR ", " AND ", " NOT ",
                          [](std::optional<int> v, std::optional<int> b) {
                              return "[" + jahr_oder(v, 1900) + "-" + jahr_oder(b, 2100) + "]/py";
                          },
                          [](std::string_view c) { return klein_ascii(sprachname(c)) + ":la"; },
                          [](const std::string& t) { return t + ":ti,ab"; }, true, true, true};
const Schreibweise PROQUEST{std::nullopt, " OR ", " AND ", " NOT ",
                            [](std::optional<int> v, std::optional<int> b) {
                                if (v && b) return "YR(" + std::to_string(*v) + "-" + std::to_string(*b) + ")";
                                if (b) return "YR(<=" + std::to_string(*b) + ")";
                                return "YR(>=" + std::to_string(*v) + ")";
                            },
                            [](std::string_view c) { return "LA(" + klein_ascii(sprachname(c)) + ")"; },
                            [](const std::string& t) { return "ABSTRACT,TITLE(" + t + ")"; }, true, true, true};
const Schreibweise COCHRANE{std::nullopt, " OR ", " AND ", " NOT ", nullptr, nullptr,
                            [](const std::string& t) { return t + ":ti,ab,kw"; }, true, true, false};
const Schreibweise EINFACH{std::nullopt, " OR ", " AND ", " NOT ", nullptr, nullptr,
                           [](const std::string& t) { return t; }, true, true, true};

std::optional<int> jahr_aus_tag(const std::optional<std::string>& tag) {
    if (!tag || tag->size() < 4) return std::nullopt;
    int jahr = 0;
    const char* anfang = tag->data();
    const auto [ende, fehler] = std::from_chars(anfang, anfang + 4, jahr);
    if (fehler != std::errc{} || ende != anfang + 4) return std::nullopt;
    return jahr;
}

bool frei_gesetzt(std::string_view feld) { return !suche::freie_eintraege(feld).empty(); }

// What the translation gathers while it goes through the strategy.
struct Lauf {
    const Schreibweise& sw;
    std::string name;
    std::vector<std::string> begriff_hinweise;
    std::vector<std::string> ohne_stern;

    std::optional<std::string> vorbereitet(const Suchbegriff& b) {
        const std::vector<std::string> woerter = kern(b.text);
        if (woerter.empty()) {
            begriff_hinweise.push_back("„" + b.text + "“ lässt sich in " + name + " nicht suchen und fällt dort weg.");
            return std::nullopt;
        }
        std::string t;
        const std::string& erstes = woerter.front();
        if (woerter.size() == 1 && sw.stern && !erstes.empty() && erstes.back() == '*' &&
            std::count(erstes.begin(), erstes.end(), '*') == 1) {
            t = erstes;
        } else {
            std::string innen;
            for (const std::string& w : woerter) {
                std::string ohne;
                for (char c : w)
                    if (c != '*') ohne += c;
                if (!innen.empty()) innen += ' ';
                innen += ohne;
            }
            t = "\"" + innen + "\"";
            if (b.text.find('*') != std::string::npos) ohne_stern.push_back("„" + b.text + "“");
        }
        return sw.begriff(t);
    }

    std::optional<std::string> block(const std::vector<Suchbegriff>& begriffe) {
        std::vector<std::string> teile;
        for (const Suchbegriff& b : begriffe) {
            if (!b.aktiv) continue;
            if (auto t = vorbereitet(b)) teile.push_back(std::move(*t));
        }
        return klammer(teile, sw.oder);
    }
};

std::string beschreibung_selbst(Nachfilterart art) {
    switch (art) {
        case Nachfilterart::Bloecke: return "jeder Block in Titel oder Abstract";
        case Nachfilterart::Zeitraum: return "der Zeitraum";
        case Nachfilterart::Sprache: return "die Sprache";
        case Nachfilterart::Ohne: return "„Nicht enthalten“";
        case Nachfilterart::MitAbstract: return "„nur mit Abstract“";
        case Nachfilterart::Frei: return "„nur frei zugänglich“";
    }
    return {};
}

}  // namespace

const Schreibweise* schreibweise_db(std::string_view kennung) {
    if (kennung == "doaj") return &DOAJ;
    if (kennung == "eric") return &ERIC;
    if (kennung == "zbmath") return &ZBMATH;
    if (kennung == "europepmc") return &EUROPEPMC;
    if (kennung == "clinicaltrials") return &CLINICALTRIALS;
    if (kennung == "arxiv") return &ARXIV;
    if (kennung == "dnb") return &DNB;
    if (kennung == "econbiz") return &ECONBIZ;
    return nullptr;
}

const Schreibweise& schreibweise_plattform(std::string_view o) {
    if (o == "wos") return WOS;
    if (o == "ovid") return OVID;
    if (o == "ebsco") return EBSCO;
    if (o == "embase") return EMBASE;
    if (o == "scopus") return SCOPUS;
    if (o == "proquest") return PROQUEST;
    if (o == "cochrane") return COCHRANE;
    return EINFACH;
}

std::vector<std::string> kern(std::string_view t) {
    std::vector<std::string> woerter;
    std::string stueck;
    bool inhalt = false;
    auto schliesse = [&] {
        if (inhalt) woerter.push_back(stueck);
        stueck.clear();
        inhalt = false;
    };
    std::size_t i = 0;
    while (i < t.size()) {
        const std::size_t von = i;
        const char32_t c = text::naechstes(t, i);
        if (buchstabe_oder_zahl(c)) {
            inhalt = true;
            stueck.append(t.substr(von, i - von));
        } else if (c == U'\'' || c == U'*' || c == U'-') {
            stueck += static_cast<char>(c);
        } else {
            schliesse();
        }
    }
    schliesse();
    return woerter;
}

Muster muster(std::string_view roh) {
    const std::string t = text::klein(roh);
    Muster m;
    std::string stueck;
    bool stern_am_ende = false;
    auto schliesse = [&] {
        if (!stueck.empty()) m.push_back(Musterwort{stueck, stern_am_ende});
        stueck.clear();
        stern_am_ende = false;
    };
    std::size_t i = 0;
    bool im_stueck = false;
    while (i < t.size()) {
        const std::size_t von = i;
        const char32_t c = text::naechstes(t, i);
        if (buchstabe_oder_zahl(c)) {
            stueck.append(t.substr(von, i - von));
            stern_am_ende = false;
            im_stueck = true;
        } else if (c == U'*') {
            stern_am_ende = true;
            im_stueck = true;
        } else {
            if (im_stueck) schliesse();
            im_stueck = false;
        }
    }
    if (im_stueck) schliesse();
    return m;
}

Zeitraum zeitraum(const Eingrenzung& e) {
    Zeitraum z;
    z.von = jahr_aus_tag(e.von_tag);
    if (!z.von && e.von_jahr) z.von = *e.von_jahr;
    z.bis = jahr_aus_tag(e.bis_tag);
    if (!z.bis && e.bis_jahr) z.bis = *e.bis_jahr;
    return z;
}

Verbunduebersetzung uebersetze_mit(std::string_view kennung, const Suchstrategie& strategie, const Schreibweise& sw) {
    (void)pubmed_suchstring_zeilen(strategie);  // its refusals hold for every database
    const Db* zeile = db(kennung);
    Lauf lauf{sw, anzeigename(kennung), {}, {}};
    const Eingrenzung& e = strategie.eingrenzung;

    std::vector<std::string> bloecke;
    for (const Suchblock& block : strategie.bloecke) {
        if (auto t = lauf.block(block.begriffe)) bloecke.push_back(std::move(*t));
    }
    if (bloecke.empty()) {
        throw suche::ungueltig("In " + lauf.name +
                               " lässt sich keiner deiner Begriffe suchen. Nimm Begriffe mit Buchstaben oder Ziffern.");
    }
    std::vector<std::string> teile{text::verbunden(bloecke, sw.und)};
    std::vector<Nachfilterart> nachfilter;
    std::vector<std::string> nicht_angewandt;
    std::vector<std::string> schluss;
    if (!sw.boolesch) nachfilter.push_back(Nachfilterart::Bloecke);

    const Zeitraum z = zeitraum(e);
    if (z.von || z.bis) {
        if (sw.jahre) teile.push_back(sw.jahre(z.von, z.bis));
        else nachfilter.push_back(Nachfilterart::Zeitraum);
        if (e.von_tag || e.bis_tag) schluss.push_back("Den Zeitraum nimmt " + lauf.name + " nur in ganzen Jahren.");
    }

    const suche::Sprachwahl wahl = suche::sprachwahl(e);
    const bool andere = std::find(e.sprachen.begin(), e.sprachen.end(), suche::andere_sprachen) != e.sprachen.end();
    if (!wahl.gewaehlt.empty() || !wahl.ausgeschlossen.empty()) {
        if (!sw.sprache || andere || !wahl.ausgeschlossen.empty()) {
            if (sw.sprache_pruefbar) nachfilter.push_back(Nachfilterart::Sprache);
            else nicht_angewandt.push_back("Sprache");
        } else {
            std::vector<std::string> sprachen;
            for (const suche::Wahl* w : wahl.gewaehlt) sprachen.push_back(sw.sprache(w->kennung));
            if (auto t = klammer(sprachen, sw.oder)) teile.push_back(std::move(*t));
        }
    }

    const bool hochschule = !zeile || zeile->gruppe == Datenbankgruppe::Hochschule;
    if (e.nur_mit_abstract) {
        nachfilter.push_back(Nachfilterart::MitAbstract);
        if (zeile && !zeile->abstracts) {
            schluss.push_back(lauf.name + " hat keine Abstracts: Mit „nur mit Abstract“ bleibt dort nichts.");
        }
    }
    if (e.nur_frei) {
        if (sw.frei) {
            if (!sw.frei->empty()) teile.emplace_back(*sw.frei);
        } else {
            nachfilter.push_back(Nachfilterart::Frei);
            if (zeile && !hochschule && !zeile->freie_volltexte) {
                schluss.push_back("Ob ein Treffer frei zugänglich ist, sagt " + lauf.name +
                                  " nicht: Mit „nur frei zugänglich“ bleibt dort nichts.");
            }
        }
    }

    if (!suche::gewaehlt(suche::STUDIENTYPEN(), e.studientypen).empty()) nicht_angewandt.push_back("Studientyp");
    if (!suche::gewaehlt(suche::LAENDER(), e.laender).empty() || frei_gesetzt(e.weitere_laender)) {
        nicht_angewandt.push_back("Land");
    }
    if (!suche::gewaehlt(suche::ALTER(), e.alter).empty()) nicht_angewandt.push_back("Alter der Teilnehmenden");
    if (frei_gesetzt(e.autoren)) nicht_angewandt.push_back("Autorin oder Autor");
    if (frei_gesetzt(e.zeitschriften)) nicht_angewandt.push_back("Zeitschrift");

    std::string suchstring = text::verbunden(teile, sw.und);
    if (auto ohne = lauf.block(e.ohne)) {
        if (sw.boolesch && !sw.nicht.empty()) suchstring += std::string(sw.nicht) + *ohne;
        else nachfilter.push_back(Nachfilterart::Ohne);
    }

    std::vector<std::string> hinweise;
    std::size_t mesh = 0;
    auto zaehle = [&](const std::vector<Suchbegriff>& begriffe) {
        for (const Suchbegriff& b : begriffe)
            if (b.aktiv && b.art == Begriffsart::Mesh) ++mesh;
    };
    for (const Suchblock& block : strategie.bloecke) zaehle(block.begriffe);
    zaehle(e.ohne);
    if (mesh > 0) {
        const std::string vorn = hochschule ? "Schlagwörter setzt die App für " + lauf.name + " nicht"
                                            : "MeSH gibt es in " + lauf.name + " nicht";
        hinweise.push_back(mesh == 1 ? vorn + ": 1 MeSH-Begriff geht als Wort, ohne Unterbegriffe."
                                     : vorn + ": " + std::to_string(mesh) +
                                           " MeSH-Begriffe gehen als Wörter, ohne Unterbegriffe.");
    }
    hinweise.insert(hinweise.end(), lauf.begriff_hinweise.begin(), lauf.begriff_hinweise.end());
    if (hochschule) {
        std::vector<std::string> selbst;
        for (const Nachfilterart art : nachfilter) {
            if (art == Nachfilterart::Zeitraum) {
                if (z.von && z.bis) selbst.push_back("der Zeitraum " + std::to_string(*z.von) + " bis " + std::to_string(*z.bis));
                else if (z.von) selbst.push_back("der Zeitraum ab " + std::to_string(*z.von));
                else if (z.bis) selbst.push_back("der Zeitraum bis " + std::to_string(*z.bis));
                else selbst.push_back("der Zeitraum");
            } else if (art == Nachfilterart::Sprache) {
                std::vector<std::string> namen;
                for (const suche::Wahl* w : wahl.gewaehlt) namen.emplace_back(w->name);
                selbst.push_back(namen.empty() ? "die Sprache" : "die Sprache (" + aufzaehlung(namen) + ")");
            } else {
                selbst.push_back(beschreibung_selbst(art));
            }
        }
        for (const std::string& g : nicht_angewandt)
            if (g != "Sprache") selbst.push_back(g);
        if (!selbst.empty()) hinweise.push_back("Das stellst du in " + lauf.name + " selbst ein: " + aufzaehlung(selbst) + ".");
        nachfilter.clear();
        std::erase_if(nicht_angewandt, [](const std::string& g) { return g != "Sprache"; });
    }
    if (!lauf.ohne_stern.empty()) {
        const std::string vorn = sw.stern ? "In einer Wortgruppe kennt " + lauf.name + " den Stern nicht"
                                          : lauf.name + " kennt den Stern nicht";
        hinweise.push_back(vorn + ": " + text::verbunden(lauf.ohne_stern, ", ") +
                           (lauf.ohne_stern.size() == 1 ? " sucht" : " suchen") + " dort ohne Stern.");
    }
    if (!nicht_angewandt.empty()) {
        hinweise.push_back("Danach grenzt " + lauf.name + " nicht ein: " + text::verbunden(nicht_angewandt, ", ") +
                           ". Die Treffer dort sind darin nicht eingegrenzt.");
    }
    if (!nachfilter.empty()) {
        std::vector<std::string> teile_satz;
        for (const Nachfilterart art : nachfilter) teile_satz.push_back(beschreibung_selbst(art));
        hinweise.push_back("Das prüft die App bei " + lauf.name + " selbst nach: " + aufzaehlung(teile_satz) + ".");
        if (std::find(nachfilter.begin(), nachfilter.end(), Nachfilterart::Bloecke) != nachfilter.end() ||
            std::find(nachfilter.begin(), nachfilter.end(), Nachfilterart::Ohne) != nachfilter.end()) {
            hinweise.push_back(
                "Dabei zählen die Begriffe so, wie sie dastehen. Für andere Wortformen setz einen Stern, etwa „adult*“.");
        }
    }
    hinweise.insert(hinweise.end(), schluss.begin(), schluss.end());
    return Verbunduebersetzung{std::string(kennung), std::move(suchstring), std::move(hinweise), std::move(nachfilter)};
}

}  // namespace rechenkern::verbund
