// The readers on pathological inputs (the tables of pathologisch.hpp), each
// case a test of its own, which ctest runs under its own time limit: a reader
// that turns quadratic on such an input runs into that limit instead of
// passing. The checks here are about results; the times are measured by
// bench/leser_bench.cpp, except for the disambiguation cases, which check
// their own time limit because a run that never ends is their fault. Below the tables, the damaged inputs that once cost
// unbounded memory or changed a saved text.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "kern_typen.hpp"
#include "pathologisch.hpp"
#include "zitieren/lauf.hpp"
#include "verbund/antwort.hpp"

namespace {

using namespace rechenkern;
using pathologisch::Fall;
using pathologisch::Leser;
using pathologisch::mal;
using Json = nlohmann::json;

// Large enough that a reader that walks the rest of the input once per
// piece needs minutes; small enough that a linear one needs well under a second.
constexpr std::size_t N = 200000;

std::string unlesbar(const std::function<void()>& f) {
    try {
        f();
    } catch (const ZitierFehler& e) {
        if (const auto* u = std::get_if<ZitierFehler::UnlesbareDatei>(&e.fall)) return u->grund;
        return "anderer Fall";
    }
    return "";
}

Json eintrag(const Einlesung& e, std::size_t i = 0) {
    EXPECT_LT(i, e.eintraege.size());
    return i < e.eintraege.size() ? Json::parse(e.eintraege[i]) : Json::object();
}

std::size_t zahl(const Blattbaum& b, Bereichsart art) {
    return static_cast<std::size_t>(
        std::count_if(b.bereiche.begin(), b.bereiche.end(), [&](const Bereich& x) { return x.art == art; }));
}

std::string objekte_ersetzt(const Belegtext& t) {
    std::string s = t.text;
    for (std::size_t i = s.find("\xEF\xBF\xBC"); i != std::string::npos; i = s.find("\xEF\xBF\xBC", i + 1))
        s.replace(i, 3, "#");
    return s;
}

void pruefe_bibtex(const std::string& name, const std::string& text) {
    if (name == "offene_klammern") {
        EXPECT_EQ(unlesbar([&] { lies_datei(text, "a.bib"); }), "BibTeX nicht lesbar");
        return;
    }
    const Einlesung e = lies_datei(text, "a.bib");
    if (name == "viele_felder") {
        ASSERT_EQ(e.eintraege.size(), 1U);
        EXPECT_EQ(eintrag(e)["title"], "T");
    } else if (name == "viele_eintraege") {
        ASSERT_EQ(e.eintraege.size(), N);
        EXPECT_EQ(eintrag(e, N - 1)["title"], "T" + std::to_string(N - 1));
    } else if (name == "autoren") {
        ASSERT_EQ(e.eintraege.size(), 1U);
        EXPECT_EQ(eintrag(e)["author"].size(), N + 1);
        EXPECT_EQ(eintrag(e)["author"][N]["family"], "Kunz");
    } else if (name == "leere_makros") {
        ASSERT_EQ(e.eintraege.size(), 1U);
        EXPECT_FALSE(eintrag(e).contains("author"));
    } else if (name == "at_ohne_block") {
        EXPECT_TRUE(e.eintraege.empty());
        EXPECT_EQ(e.fehler, std::vector<std::string>{"Keine Einträge gefunden"});
    } else if (name == "befehle") {
        ASSERT_EQ(e.eintraege.size(), 1U);
        EXPECT_EQ(eintrag(e)["title"], mal("äç", N));
    } else {
        FAIL() << "kein Prüfschritt für " << name;
    }
}

void pruefe_ris(Leser leser, const std::string& name, const std::string& text) {
    const Einlesung e = lies_datei(text, leser == Leser::Ris ? "a.ris" : "a.nbib");
    if (name == "viele_autoren") {
        ASSERT_EQ(e.eintraege.size(), 1U);
        EXPECT_EQ(eintrag(e)["author"].size(), N);
    } else if (name == "fortsetzungen") {
        ASSERT_EQ(e.eintraege.size(), 1U);
        EXPECT_EQ(eintrag(e)["abstract"], "A weiter" + mal("\n\nweiter", N - 1));
    } else if (name == "viele_saetze") {
        EXPECT_EQ(e.eintraege.size(), N);
    } else if (name == "lange_zeile") {
        ASSERT_EQ(e.eintraege.size(), 1U);
        EXPECT_EQ(eintrag(e)["title"], mal("Pflege ", N - 1) + "Pflege");
    } else if (name == "nur_bindestriche") {
        EXPECT_EQ(e.fehler, std::vector<std::string>{"Keine Einträge gefunden"});
    } else {
        FAIL() << "kein Prüfschritt für " << name;
    }
}

void pruefe_csl_json(const std::string& name, const std::string& text) {
    if (name == "tief_offen" || name == "tief_geschlossen") {
        EXPECT_EQ(unlesbar([&] { lies_datei(text, "a.json"); }), "Kein CSL-JSON");
        return;
    }
    const Einlesung e = lies_datei(text, "a.json");
    if (name == "viele_objekte") {
        EXPECT_EQ(e.eintraege.size(), N + 1);
    } else if (name == "lange_zeichenkette") {
        ASSERT_EQ(e.eintraege.size(), 1U);
        EXPECT_EQ(eintrag(e)["title"], mal("ä", N));
    } else {
        FAIL() << "kein Prüfschritt für " << name;
    }
}

void pruefe_marc21(const std::string& name, const std::string& text) {
    if (name == "tief_verschachtelt") {
        EXPECT_TRUE(unlesbar([&] { lies_marc21(text); }).starts_with("XML nicht lesbar: "));
        return;
    }
    const Json e = Json::parse(lies_marc21(text));
    if (name == "viele_felder") {
        EXPECT_EQ(e["author"].size(), N);
    } else if (name == "langer_text") {
        EXPECT_EQ(e["title"], mal("Pflege & ", N - 1) + "Pflege &");
    } else {
        FAIL() << "kein Prüfschritt für " << name;
    }
}

bool gleich(const Blattbaum& a, const Blattbaum& b) {
    const auto zeilen = [](const Zeile& x, const Zeile& y) {
        return x.art == y.art && x.stufe == y.stufe && x.von == y.von && x.bis == y.bis;
    };
    const auto bereiche = [](const Bereich& x, const Bereich& y) {
        return x.art == y.art && x.von == y.von && x.bis == y.bis;
    };
    const auto ueberschriften = [](const Ueberschrift& x, const Ueberschrift& y) {
        return x.stufe == y.stufe && x.titel == y.titel && x.von == y.von && x.kennung == y.kennung;
    };
    return std::equal(a.zeilen.begin(), a.zeilen.end(), b.zeilen.begin(), b.zeilen.end(), zeilen) &&
           std::equal(a.bereiche.begin(), a.bereiche.end(), b.bereiche.begin(), b.bereiche.end(), bereiche) &&
           std::equal(a.ueberschriften.begin(), a.ueberschriften.end(), b.ueberschriften.begin(),
                      b.ueberschriften.end(), ueberschriften) &&
           a.stufe == b.stufe && a.woerter == b.woerter && a.anfang == b.anfang && a.ausschnitt == b.ausschnitt;
}

void pruefe_blatt(const std::string& name, const std::string& text) {
    const Blattbaum b = lies_blatt(text);
    if (name == "fussnoten_offen") {
        EXPECT_EQ(zahl(b, Bereichsart::Fussnote), 0U);
        EXPECT_EQ(b.zeilen.size(), 1U);
    } else if (name == "fussnoten_verschachtelt") {
        ASSERT_EQ(zahl(b, Bereichsart::Fussnote), 1U);
        const auto f = std::find_if(b.bereiche.begin(), b.bereiche.end(),
                                    [](const Bereich& x) { return x.art == Bereichsart::Fussnote; });
        EXPECT_EQ(f->von, 0U);
        EXPECT_EQ(f->bis, 3 * N);
    } else if (name == "kommentare_je_zeile") {
        EXPECT_EQ(zahl(b, Bereichsart::Kommentar), N);
        EXPECT_EQ(b.zeilen.size(), N + 1);
        EXPECT_EQ(b.woerter, 0U);
    } else if (name == "kommentar_offen") {
        EXPECT_EQ(zahl(b, Bereichsart::Kommentar), 0U);
    } else if (name == "betonungen") {
        EXPECT_EQ(zahl(b, Bereichsart::Kursiv), N);
        EXPECT_EQ(zahl(b, Bereichsart::Zeichen), 2 * N);
        EXPECT_EQ(b.woerter, N);
    } else if (name == "sterne") {
        EXPECT_EQ(zahl(b, Bereichsart::Kursiv) + zahl(b, Bereichsart::Fett), 0U);
    } else if (name == "links_offen") {
        EXPECT_EQ(b.zeilen.size(), 1U);
        EXPECT_EQ(b.woerter, 1U);
    } else if (name == "backslashes") {
        ASSERT_EQ(zahl(b, Bereichsart::Fussnote), 1U);  // an even run escapes nothing
    } else if (name == "ueberschriften") {
        ASSERT_EQ(b.ueberschriften.size(), N);
        EXPECT_EQ(b.ueberschriften[N - 1].titel, "Titel");
        EXPECT_EQ(b.ueberschriften[N - 1].kennung, "kap:a");
    } else if (name == "listen") {
        EXPECT_TRUE(std::all_of(b.zeilen.begin(), b.zeilen.end() - 1,
                                [](const Zeile& z) { return z.art == Absatzart::Nummeriert; }));
    } else {
        FAIL() << "kein Prüfschritt für " << name;
    }
    // The reader that follows edits reads the same input the same way, also
    // after a character typed at its start and taken away again.
    const std::unique_ptr<Blattleser> leser = Blattleser::neu();
    EXPECT_TRUE(gleich(leser->lies(text), b));
    leser->lies("x" + text);
    EXPECT_TRUE(gleich(leser->lies(text), b));
}

void pruefe_belege(const std::string& name, const std::string& text) {
    const Belegtext t = lies_belege(text);
    if (name == "klammer_at_offen" || name == "klammer_offen" || name == "klammer_link" ||
        name == "geschweift_offen") {
        EXPECT_TRUE(t.belege.empty());
        EXPECT_EQ(t.text, text);
        EXPECT_TRUE(belegte_kennungen(text).empty());
        if (name == "geschweift_offen") {
            EXPECT_TRUE(gehaltene_kennungen(text).empty());
        }
    } else if (name == "viele_belege") {
        ASSERT_EQ(t.belege.size(), N);
        EXPECT_EQ(t.belege[N - 1].roh, "[@k" + std::to_string(N - 1) + "]");
        const auto k = belegte_kennungen(text);
        ASSERT_EQ(k.size(), N);
        EXPECT_EQ(k[N - 1], "k" + std::to_string(N - 1));
        EXPECT_EQ(gehaltene_kennungen(text), k);
    } else if (name == "im_satz") {
        ASSERT_EQ(t.belege.size(), N);
        EXPECT_EQ(t.belege[0].teile[0].fundstelle, "1");
        EXPECT_EQ(objekte_ersetzt(t), mal("# ", N));
        EXPECT_EQ(belegte_kennungen(text), std::vector<std::string>{pathologisch::UUID});
    } else if (name == "kommentare") {
        EXPECT_TRUE(t.belege.empty());
        EXPECT_EQ(gehaltene_kennungen(text), std::vector<std::string>{"a"});
    } else if (name == "backslashes") {
        ASSERT_EQ(t.belege.size(), 1U);
        EXPECT_EQ(t.belege[0].roh, "[@a]");
    } else {
        FAIL() << "kein Prüfschritt für " << name;
    }
}

void pruefe_verweis(const std::string& name, const std::string& text) {
    const Verweiszerlegung z = zerlege_verweis(text);
    const Json csl = Json::parse(z.csl_json);
    EXPECT_TRUE(csl["title"].is_string());
    EXPECT_EQ(csl["_angabenPruefen"], true);
    if (name == "trennstrich_zeilen") {
        // The next line starts with a capital: the hyphen stays and no space comes between.
        EXPECT_EQ(z.text, mal("Pflege-", N));
    } else if (name == "zeilen_mit_adresse") {
        EXPECT_EQ(z.text, mal("https://a.org/", N));
    } else if (name == "lange_zeile" || name == "klammern") {
        EXPECT_EQ(z.text, text);
    } else if (name == "punkte" || name == "jahre") {
        EXPECT_EQ(z.text, text.substr(0, text.size() - 1));
    } else if (name == "autoren" || name == "adressen" || name == "kuerzel") {
        EXPECT_FALSE(z.text.empty());
    } else {
        FAIL() << "kein Prüfschritt für " << name;
    }
}

void pruefe_textstand(const std::string& name, const std::string& text) {
    const std::vector<std::uint8_t> stand(text.begin(), text.end());
    if (name == "ohne_herkunft" || name == "kette" || name == "viele_clients") {
        EXPECT_EQ(textstand_text(stand), mal("x", N));
    } else {
        FAIL() << "kein Prüfschritt für " << name;
    }
}

void pruefe_antwort(Leser leser, const std::string& name, const std::string& text) {
    if (leser == Leser::Pubmed) {
        if (name == "viele_artikel") {
            EXPECT_EQ(lies_pubmed_xml(text).eintraege.size(), N);
        } else {
            EXPECT_EQ(unlesbar([&] { lies_pubmed_xml(text); }), "XML zu tief verschachtelt");
        }
    } else if (leser == Leser::Openalex) {
        if (name == "viele_werke") {
            EXPECT_EQ(lies_openalex(text).eintraege.size(), N);
        } else {
            try {
                lies_openalex(text);
                ADD_FAILURE() << "angenommen";
            } catch (const ZitierFehler& e) {
                const auto* u = std::get_if<ZitierFehler::UnlesbareAntwort>(&e.fall);
                ASSERT_NE(u, nullptr);
                EXPECT_EQ(u->dienst, "OpenAlex");
            }
        }
    } else {
        std::string grund;
        try {
            lies_strategie(text);
        } catch (const ZitierFehler& e) {
            const auto* s = std::get_if<ZitierFehler::UngueltigeSuche>(&e.fall);
            grund = s ? s->grund : "anderer Fall";
        }
        EXPECT_EQ(grund, "Die gespeicherte Suche lässt sich nicht lesen.");
    }
}

verbund::Gelesen lies_verbund(Leser leser, const std::string& text) {
    switch (leser) {
        case Leser::Doaj: return verbund::lies_doaj(text);
        case Leser::Eric: return verbund::lies_eric(text);
        case Leser::Zbmath: return verbund::lies_zbmath(text);
        case Leser::Europepmc: return verbund::lies_europepmc(text);
        case Leser::Clinicaltrials: return verbund::lies_clinicaltrials(text);
        case Leser::Econbiz: return verbund::lies_econbiz(text);
        case Leser::Arxiv: return verbund::lies_arxiv(text);
        default: return verbund::lies_dnb(text);
    }
}

// A federated-search answer: read with the expected numbers of hits, or
// refused as unreadable.
void pruefe_verbund(Leser leser, const std::string& name, const std::string& text) {
    struct Erwartet {
        std::size_t eintraege;
        std::uint32_t ohne_titel;
    };
    std::optional<Erwartet> e;
    if (name == "viele_treffer" || name == "viele_studien" || name == "viele_eintraege") {
        e = Erwartet{N, leser == Leser::Doaj || leser == Leser::Clinicaltrials || leser == Leser::Arxiv ? 0U : 1U};
    } else if (name == "viele_leere_datensaetze" || name == "offene_datensaetze") {
        e = Erwartet{0, static_cast<std::uint32_t>(N)};
    } else if (name != "tief_offen" && name != "tief_geschlossen" && name != "offene_eintraege" && name != "offene_diagnose") {
        e = Erwartet{1, 0};
    }
    try {
        const verbund::Gelesen g = lies_verbund(leser, text);
        ASSERT_TRUE(e) << "angenommen";
        EXPECT_EQ(g.eintraege.size(), e->eintraege);
        EXPECT_EQ(g.ohne_titel, e->ohne_titel);
        if (name == "viele_autoren") {
            EXPECT_EQ(Json::parse(g.eintraege.at(0))["author"].size(), N);
        }
        if (name == "viele_personen") {
            EXPECT_EQ(Json::parse(g.eintraege.at(0))["author"].size(), N + 1);
        }
    } catch (const Verbundfehler& f) {
        EXPECT_FALSE(e) << "abgelehnt";
        EXPECT_TRUE(std::holds_alternative<Verbundfehler::Unlesbar>(f.fall));
    }
}

// A form is read or refused with one sentence; deep nesting is refused as
// invalid JSON with its place, never by a crash.
void pruefe_bogen(const std::string& name, const std::string& text) {
    std::string grund;
    try {
        const Bogen b = lies_bogen(text);
        if (name == "viele_fragen") {
            EXPECT_EQ(b.fragen, N + 1);
        }
        if (name == "lange_nummer") {
            EXPECT_EQ(b.abschnitte.at(0).fragen.at(0).bezeichnung.size(), 2 * N + 6);
        }
        EXPECT_TRUE(name == "viele_fragen" || name == "lange_nummer") << "angenommen";
        return;
    } catch (const ZitierFehler& e) {
        const auto* u = std::get_if<ZitierFehler::UngueltigerBogen>(&e.fall);
        ASSERT_TRUE(u) << "anderer Fall";
        grund = u->grund;
    }
    if (name == "tief_offen" || name == "tief_geschlossen") {
        EXPECT_EQ(grund, "Das ist keine Bogen-Datei: In Zeile 1, Spalte 75 ist das JSON nicht gültig.");
    }
    if (name == "doppelte_schluessel") {
        EXPECT_EQ(grund, "Im Bogen fehlt das Feld „kennung“.");
    }
}

class Pathologisch : public ::testing::TestWithParam<Fall> {};

TEST_P(Pathologisch, LiestOhneAbsturzUndMitErgebnis) {
    const Fall& fall = GetParam();
    const std::string text = fall.eingabe(N);
    switch (fall.leser) {
        case Leser::Bibtex: pruefe_bibtex(fall.name, text); break;
        case Leser::Ris:
        case Leser::Medline: pruefe_ris(fall.leser, fall.name, text); break;
        case Leser::CslJson: pruefe_csl_json(fall.name, text); break;
        case Leser::Marc21: pruefe_marc21(fall.name, text); break;
        case Leser::Blatt: pruefe_blatt(fall.name, text); break;
        case Leser::Belege: pruefe_belege(fall.name, text); break;
        case Leser::Verweis: pruefe_verweis(fall.name, text); break;
        case Leser::Textstand: pruefe_textstand(fall.name, text); break;
        case Leser::Pubmed:
        case Leser::Openalex:
        case Leser::Strategie: pruefe_antwort(fall.leser, fall.name, text); break;
        case Leser::Bogen: pruefe_bogen(fall.name, text); break;
        case Leser::Doaj:
        case Leser::Eric:
        case Leser::Zbmath:
        case Leser::Europepmc:
        case Leser::Clinicaltrials:
        case Leser::Econbiz:
        case Leser::Arxiv:
        case Leser::Dnb: pruefe_verbund(fall.leser, fall.name, text); break;
    }
}

std::string fallname(const ::testing::TestParamInfo<Fall>& info) {
    static const char* namen[] = {"bibtex", "ris", "medline", "csl_json", "marc21",
                                  "blatt",  "belege", "verweis", "textstand", "pubmed", "openalex", "strategie", "bogen",
                                  "doaj",   "eric",   "zbmath",  "europepmc", "clinicaltrials", "econbiz", "arxiv", "dnb"};
    return std::string(namen[static_cast<int>(info.param.leser)]) + "_" + info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Leser, Pathologisch, ::testing::ValuesIn(pathologisch::faelle()), fallname);

// ---- Disambiguation on works that are hard to tell apart -------------------------
//
// Each try (more names, given names, the disambiguate branch, year
// suffixes) renders the cites of an ambiguous set again; the number of tries
// is bounded by the cites and the names they carry, so a run ends in time
// even where no try tells the works apart. Each case has its own limit.

// An author-date style that tries every way of telling cites apart and
// shortens later cites to one name.
const char* const DISAMBIGUIERSTIL = R"csl(<style xmlns="http://purl.org/net/xbiblio/csl" class="in-text" version="1.0">
  <citation et-al-min="3" et-al-use-first="1" et-al-subsequent-min="3" et-al-subsequent-use-first="1"
            disambiguate-add-names="true" disambiguate-add-givenname="true" disambiguate-add-year-suffix="true"
            givenname-disambiguation-rule="by-cite">
    <layout prefix="(" suffix=")" delimiter="; ">
      <group delimiter=" ">
        <names variable="author"><name form="short" and="symbol" delimiter=", " initialize-with=". "/></names>
        <date variable="issued"><date-part name="year"/></date>
      </group>
    </layout>
  </citation>
</style>)csl";

struct Disambiguierfall {
    const char* name;
    std::size_t werke;
    double grenzeSekunden;
    // The author list of work i: family and given names.
    std::function<std::vector<std::pair<std::string, std::string>>(std::size_t i)> autoren;
};

std::vector<Disambiguierfall> disambiguierfaelle() {
    return {
        // Long lists that differ only in their last name: adding names
        // tells them apart only at the end of each list.
        {"lange_listen_unterscheiden_sich_am_ende", 60, 10.0,
         [](std::size_t i) {
             std::vector<std::pair<std::string, std::string>> a;
             for (int k = 0; k < 40; ++k) a.push_back({"Caminiti" + std::to_string(k), "Roberto"});
             a.push_back({"Urbano" + std::to_string(i), "Anna"});
             return a;
         }},
        // The same families with given names that differ: given names, not
        // more names, tell them apart.
        {"gleiche_familien_andere_vornamen", 200, 10.0,
         [](std::size_t i) {
             std::vector<std::pair<std::string, std::string>> a;
             for (int k = 0; k < 5; ++k) a.push_back({"Meier" + std::to_string(k), "Vorname" + std::to_string(i)});
             return a;
         }},
        // Works nothing tells apart but the year suffix.
        {"nur_jahresbuchstaben", 300, 10.0,
         [](std::size_t) {
             std::vector<std::pair<std::string, std::string>> a;
             for (int k = 0; k < 8; ++k) a.push_back({"Schmidt" + std::to_string(k), "Jana"});
             return a;
         }},
    };
}

class Disambiguierung : public ::testing::TestWithParam<Disambiguierfall> {};

TEST_P(Disambiguierung, EndetInDerGrenzeUndUnterscheidetJedesWerk) {
    using namespace rechenkern::csl;
    const Disambiguierfall& fall = GetParam();
    std::vector<Posten> posten;
    std::vector<Zitat> zitate;
    for (std::size_t i = 0; i < fall.werke; ++i) {
        Json autoren = Json::array();
        for (const auto& [familie, vorname] : fall.autoren(i)) autoren.push_back({{"family", familie}, {"given", vorname}});
        posten.push_back(lies_posten(Json{{"id", "w" + std::to_string(i)},
                                          {"type", "book"},
                                          {"author", autoren},
                                          {"issued", {{"date-parts", {{1990}}}}}}));
        Zitatposten zp;
        zp.id = "w" + std::to_string(i);
        // Every work cited twice, so the later, shorter form counts too.
        zitate.push_back(Zitat{{zp}});
        zitate.push_back(Zitat{{zp}});
    }
    const Stil stil = lies_stil(DISAMBIGUIERSTIL);
    Prozessor proz(stil, sprachkette(stil, "en-US", sprachdateien()), posten);
    const auto beginn = std::chrono::steady_clock::now();
    const Ergebnis e = proz.lauf(zitate, false);
    const double sekunden = std::chrono::duration<double>(std::chrono::steady_clock::now() - beginn).count();
    EXPECT_LT(sekunden, fall.grenzeSekunden);
    ASSERT_EQ(e.zitate.size(), zitate.size());
    std::set<std::string> verschieden;
    for (std::size_t i = 0; i < e.zitate.size(); i += 2) verschieden.insert(als_html(e.zitate[i], proz.sprache()));
    EXPECT_EQ(verschieden.size(), fall.werke);
}

INSTANTIATE_TEST_SUITE_P(Zitieren, Disambiguierung, ::testing::ValuesIn(disambiguierfaelle()),
                         [](const ::testing::TestParamInfo<Disambiguierfall>& info) { return std::string(info.param.name); });

// ---- BibTeX macros that double -------------------------------------------------

std::string verdoppelt(int stufen) {
    std::string t = "@string{d0 = \"Pflege\"}\n";
    for (int i = 1; i <= stufen; ++i)
        t += "@string{d" + std::to_string(i) + " = d" + std::to_string(i - 1) + " # d" + std::to_string(i - 1) + "}\n";
    return t + "@article{k, title = d" + std::to_string(stufen) + "}\n";
}

TEST(BibtexMakros, DieSichVerdoppelnWerdenAbgelehntStattDenSpeicherZuFuellen) {
    for (const int stufen : {24, 60}) {
        EXPECT_EQ(unlesbar([&] { lies_datei(verdoppelt(stufen), "a.bib"); }), "BibTeX nicht lesbar") << stufen;
    }
    // Doubling within the bound is read as written.
    const Einlesung e = lies_datei(verdoppelt(10), "a.bib");
    ASSERT_EQ(e.eintraege.size(), 1U);
    EXPECT_EQ(Json::parse(e.eintraege[0])["title"], mal("Pflege", 1024));
}

TEST(BibtexMakros, EinGrosserMakroOftBenutztWirdAbgelehnt) {
    // Each value stays below the bound; all of them together would not.
    std::string t = "@string{gross = {" + mal("x", 4 << 20) + "}}\n";
    for (int i = 0; i < 100; ++i) t += "@misc{k" + std::to_string(i) + ", title = gross}\n";
    EXPECT_EQ(unlesbar([&] { lies_datei(t, "a.bib"); }), "BibTeX nicht lesbar");
}

TEST(BibtexMakros, OftBenutzteZeitschriftennamenBleibenLesbar) {
    std::string t = "@string{jan = {Journal of Advanced Nursing}}\n";
    for (int i = 0; i < 20000; ++i)
        t += "@article{k" + std::to_string(i) + ", title = {T}, journal = jan # { } # jan}\n";
    const Einlesung e = lies_datei(t, "a.bib");
    ASSERT_EQ(e.eintraege.size(), 20000U);
    EXPECT_EQ(Json::parse(e.eintraege[19999])["container-title"],
              "Journal of Advanced Nursing Journal of Advanced Nursing");
}

// ---- text states whose waiting changes involve this device ---------------------

// Builds an update of the text state's format by hand.
class Stand {
  public:
    Stand& zahl(std::uint64_t n) {
        pathologisch::zahl(s_, n);
        return *this;
    }
    Stand& byte(std::uint8_t b) {
        s_ += static_cast<char>(b);
        return *this;
    }
    Stand& text(const std::string& t) {
        zahl(t.size());
        s_ += t;
        return *this;
    }
    std::vector<std::uint8_t> bytes() const { return {s_.begin(), s_.end()}; }

  private:
    std::string s_;
};

constexpr std::uint64_t GERAET = 5;

// One client with one one-character item, then the delete set.
std::vector<std::uint8_t> ein_eintrag(std::uint64_t client, std::uint64_t clock,
                                      const std::function<void(Stand&)>& kopf, const std::string& loeschungen = "") {
    Stand s;
    s.zahl(1).zahl(1).zahl(client).zahl(clock);
    kopf(s);
    s.text("X");
    auto b = s.bytes();
    if (loeschungen.empty()) {
        b.push_back(0);
    } else {
        b.insert(b.end(), loeschungen.begin(), loeschungen.end());
    }
    return b;
}

struct WartenderFall {
    const char* name;
    std::vector<std::uint8_t> stand;
};

std::vector<WartenderFall> wartende_eigene() {
    std::string loesch_null, loesch_hoch;
    pathologisch::zahl(loesch_null, 1);
    pathologisch::zahl(loesch_null, GERAET);
    pathologisch::zahl(loesch_null, 1);
    pathologisch::zahl(loesch_null, 0);
    pathologisch::zahl(loesch_null, 1);
    pathologisch::zahl(loesch_hoch, 1);
    pathologisch::zahl(loesch_hoch, GERAET);
    pathologisch::zahl(loesch_hoch, 1);
    pathologisch::zahl(loesch_hoch, 1000);
    pathologisch::zahl(loesch_hoch, 5);
    const auto im_text = [](Stand& s) { s.byte(0x04).zahl(1).text("text"); };
    return {
        // Another device's change placed right of this device's first character, not yet written.
        {"herkunft", ein_eintrag(7, 0, [](Stand& s) { s.byte(0x84).zahl(GERAET).zahl(0); })},
        {"herkunft_spaet", ein_eintrag(7, 0, [](Stand& s) { s.byte(0x84).zahl(GERAET).zahl(40); })},
        {"rechte_herkunft", ein_eintrag(7, 0, [](Stand& s) { s.byte(0x44).zahl(GERAET).zahl(0); })},
        {"eltern", ein_eintrag(7, 0, [](Stand& s) { s.byte(0x04).zahl(0).zahl(GERAET).zahl(0); })},
        // This device's own change after a gap in its clock, or waiting for another device.
        {"eigene_luecke", ein_eintrag(GERAET, 3, im_text)},
        {"eigene_wartet", ein_eintrag(GERAET, 0, [](Stand& s) { s.byte(0x84).zahl(8).zahl(0); })},
        // Deletions of this device's changes that are not there yet.
        {"loeschung", ein_eintrag(7, 0, im_text, loesch_null)},
        {"loeschung_spaet", ein_eintrag(7, 0, im_text, loesch_hoch)},
    };
}

TEST(Textstand, WartendeAenderungenDieDiesesGeraetNennenVerhindernDasSpeichern) {
    for (const auto& fall : wartende_eigene()) {
        SCOPED_TRACE(fall.name);
        // Reading such a state is harmless ...
        EXPECT_NO_THROW(textstand_text(fall.stand));
        // ... writing over it is refused, as it would change what waits.
        EXPECT_EQ(unlesbar([&] { textstand_nachziehen(fall.stand, "a", GERAET, "p"); }),
                  "Der Stand des Blatts ist beschädigt.");
        // Another device may write: its new clocks are named by nothing.
        std::vector<std::uint8_t> anderes;
        ASSERT_EQ(unlesbar([&] { anderes = textstand_nachziehen(fall.stand, "a", 9, "p"); }), "");
        EXPECT_EQ(textstand_text(anderes), "a");
    }
}

TEST(Textstand, WartendeAenderungenEinesDrittenBleibenBeimSpeichernUnberuehrt) {
    // Device 7's change waits for device 8; this device writes beside it.
    const auto stand = ein_eintrag(7, 0, [](Stand& s) { s.byte(0x84).zahl(8).zahl(0); });
    const auto neu = textstand_nachziehen(stand, "a", GERAET, "p");
    EXPECT_EQ(textstand_text(neu), "a");
    // Once device 8's character arrives, the waiting one follows it.
    const auto acht = ein_eintrag(8, 0, [](Stand& s) { s.byte(0x04).zahl(1).text("text"); });
    const std::string vereint = textstand_text(textstand_vereinen({neu, acht}));
    EXPECT_EQ(std::count(vereint.begin(), vereint.end(), 'X'), 2);
    EXPECT_NE(vereint.find('a'), std::string::npos);
}

// ---- text states found by fuzzing --------------------------------------------

std::vector<std::uint8_t> aus_base64(const std::string& text) {
    static const std::string zeichen = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<std::uint8_t> b;
    std::uint32_t puffer = 0;
    int bits = 0;
    for (const char c : text) {
        const auto i = zeichen.find(c);
        if (i == std::string::npos) continue;
        puffer = (puffer << 6) | static_cast<std::uint32_t>(i);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            b.push_back(static_cast<std::uint8_t>((puffer >> bits) & 0xFF));
        }
    }
    return b;
}

struct Fund {
    const char* name;
    const char* base64;
};

// States that the fuzz target found to change when merged with themselves.
const std::vector<Fund>& funde() {
    static const std::vector<Fund> f = {
        // A change whose right origin lies left of its origin, in two
        // deleted pieces of one device that saving wrote as one struct.
        {"wartet_auf_herkunft",
         "AgMHAMQFCgULBWd1dGUgxAUVBRQEOyBAYigBBwB7aGViZXIBNgF3AnAyBwUABAEEdGVodAtQZmxlZ2UgaXN0IIQFCgZBcmJlaXSBBRAEgQUU"
         "AYQFFQEuKAEHdXJoZWJlcgEwAXcCcDGEBRYKCgpOZXUg8J+YgAEFAREF"},
    };
    return f;
}

// Merging a state with itself gives its text back, and merging the result
// again changes nothing, whatever waits in it.
void pruefe_selbstvereint(const std::vector<std::uint8_t>& stand) {
    std::string text;
    ASSERT_EQ(unlesbar([&] { text = textstand_text(stand); }), "");
    std::vector<std::uint8_t> vereint;
    ASSERT_EQ(unlesbar([&] { vereint = textstand_vereinen({stand, stand}); }), "");
    std::string wieder;
    ASSERT_EQ(unlesbar([&] { wieder = textstand_text(vereint); }), "");
    EXPECT_EQ(wieder, text);
    EXPECT_EQ(textstand_vereinen({vereint, vereint}), vereint);
    EXPECT_EQ(textstand_vereinen({vereint}), vereint);
    EXPECT_EQ(textstand_vereinen({stand}), vereint);
}

TEST(Textstand, FuzzfundeBleibenMitSichSelbstVereintDerselbeText) {
    for (const Fund& fund : funde()) {
        SCOPED_TRACE(fund.name);
        pruefe_selbstvereint(aus_base64(fund.base64));
    }
}

TEST(Textstand, WartendeAenderungenBleibenMitSichSelbstVereintDieselben) {
    // Structs and deletions waiting for other devices, gaps in a clock.
    for (const auto& fall : wartende_eigene()) {
        SCOPED_TRACE(fall.name);
        pruefe_selbstvereint(fall.stand);
    }
    const auto dritter = ein_eintrag(7, 0, [](Stand& s) { s.byte(0x84).zahl(8).zahl(0); });
    pruefe_selbstvereint(dritter);
    // A waiting change beside text that does not wait.
    const auto mitText = textstand_vereinen({textstand_nachziehen({}, "Pflege", 9, "p"), dritter});
    EXPECT_EQ(textstand_text(mitText), "Pflege");
    pruefe_selbstvereint(mitText);
}


}  // namespace
