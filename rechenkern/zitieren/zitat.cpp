// Setting one citation: the positions of its cites, their order, their
// rendering, and collapsing and grouping into the citation's text.

#include "zitieren/lauf.hpp"

#include <algorithm>
#include <cstdlib>

namespace rechenkern::csl {

namespace {

// The positions of cites grouped by their rendered names, in order of first
// appearance; cites without names form one group. Only a style that sorts
// its cites moves them together; otherwise the writer's order stands and
// only neighbours of the same names form a group.
template <class Cite>
std::vector<std::vector<std::size_t>> nachAutorGruppiert(const std::vector<Cite>& r, bool sortiert) {
    std::vector<std::vector<std::size_t>> gruppen;
    for (std::size_t i = 0; i < r.size(); ++i) {
        bool dazu = false;
        for (auto& g : gruppen)
            if (r[g[0]].autor == r[i].autor && (sortiert || g.back() + 1 == i)) {
                g.push_back(i);
                dazu = true;
                break;
            }
        if (!dazu) gruppen.push_back({i});
    }
    return gruppen;
}

// A note begins a sentence: a citation that opens it, or follows a prefix
// that ends a sentence of more than one word ("Cf." is an abbreviation).
bool satzanfang(const std::string& prefix) {
    std::string p = prefix;
    while (!p.empty() && p.back() == ' ') p.pop_back();
    if (p.empty()) return true;
    // A sentence may end inside quotation marks: “Please work.”
    while (p.size() >= 3 && (p.compare(p.size() - 3, 3, "\u201D") == 0 || p.compare(p.size() - 3, 3, "\u2019") == 0))
        p.resize(p.size() - 3);
    while (!p.empty() && (p.back() == '"' || p.back() == '\'')) p.pop_back();
    if (p.empty()) return false;
    if (p.back() != '.' && p.back() != '!' && p.back() != '?') return false;
    return p.find(' ') != std::string::npos;
}

// A term at the start of a note ("ibid.") is written with a capital.
void gross_wenn_begriff(Ausgabe& a) {
    Ausgabe* b = &a;
    while (!b->kinder.empty()) {
        Ausgabe* naechstes = nullptr;
        for (Ausgabe& k : b->kinder)
            if (!ist_leer(k)) {
                naechstes = &k;
                break;
            }
        if (!naechstes) return;
        b = naechstes;
    }
    if (b->begriff && !b->nocase) b->text = erster_gross(b->text);
}

// Whether a locator begins with a locator's own label word ("vol. 1, fol.
// 186", "S. 12"): the writer has labelled it, and no label goes before it.
bool beschriftet(const std::string& locator, const Sprachkette& sprache) {
    const std::size_t ende = locator.find(' ');
    if (ende == std::string::npos || ende == 0) return false;
    const std::string wort = klein(locator.substr(0, ende));
    static const char* const arten[] = {"act",   "appendix", "article-locator", "book",     "canon",  "chapter",
                                        "column", "elocation", "equation",     "figure",   "folio",  "issue",
                                        "line",   "note",     "opus",            "page",     "paragraph", "part",
                                        "rule",   "scene",    "section",         "sub-verbo", "supplement", "table",
                                        "timestamp", "title-locator", "verse",   "volume"};
    for (const char* art : arten)
        for (const char* form : {"short", "symbol"})
            for (const bool mehrzahl : {false, true}) {
                const auto b = sprache.begriff(art, form, mehrzahl);
                if (b && !b->empty() && b->back() == '.' && klein(*b) == wort) return true;
            }
    return false;
}

// A cite's own affixes may carry inline markup and quotation marks.
Ausgabe mit_citeaffixen(Ausgabe a, const Zitatposten& ein) {
    if (ist_leer(a) || (ein.prefix.empty() && ein.suffix.empty())) return a;
    Ausgabe g;
    // The writer's punctuation after a quotation mark of their own stays
    // outside it ("'quote', " gives “quote”, ).
    auto eigen = [](const std::string& t) {
        Ausgabe r = reichtext(t);
        r.woertlich = true;
        return r;
    };
    if (!ein.prefix.empty()) g.kinder.push_back(eigen(ein.prefix));
    g.kinder.push_back(std::move(a));
    if (!ein.suffix.empty()) g.kinder.push_back(eigen(ein.suffix));
    return g;
}

}  // namespace

std::vector<Prozessor::Cite> Prozessor::positioniere(const Zitat& zitat, Verlauf& verlauf) {
    const int naheAbstand = std::atoi(stil_.zitat->attr_oder("near-note-distance", "5").c_str());
    ++verlauf.zaehler;
    const int notiz = zitat.notiz > 0 ? zitat.notiz : verlauf.zaehler;
    // A citation in the running text of a note style.
    const bool imText = stil_.istNote() && zitat.notiz == 0;
    std::vector<Cite> cites;
    std::vector<Verlauf::Frueher> diesesZitat;
    for (const Zitatposten& zp : zitat.posten) {
        if (!posten(zp.id)) continue;
        Stand& s = staende_[zp.id];
        Zitierstand z = s.basis;
        z.locator = zp.locator;
        while (!z.locator.empty() && z.locator.front() == ' ') z.locator.erase(0, 1);
        z.label = zp.locator.empty() ? std::string{} : zp.label;
        if (z.label == "page" && beschriftet(z.locator, sprache_)) z.label.clear();
        z.autorUnterdrueckt = zp.autorUnterdrueckt;
        z.nurAutor = zp.nurAutor;
        auto vorher = verlauf.letzteNotiz.find(zp.id);
        if (vorher == verlauf.letzteNotiz.end()) {
            z.position = "first";
            s.ersteNotiz = notiz;
        } else {
            const Verlauf::Frueher* bezug = nullptr;
            const auto& vorig = imText                                  ? verlauf.vorigesImText
                                : notiz == verlauf.vorigeNotizNummer ? verlauf.vorigesZitat
                                                                     : verlauf.vorigeNotiz;
            if (!diesesZitat.empty()) bezug = &diesesZitat.back();
            else if (vorig.size() == 1)
                bezug = &vorig[0];
            if (bezug && bezug->id == zp.id) {
                // The same place: the same locator with the same label.
                if (bezug->locator == zp.locator && (zp.locator.empty() || bezug->label == zp.label))
                    z.position = "ibid";
                else if (!zp.locator.empty()) z.position = "ibid-with-locator";
                else z.position = "subsequent";
            } else {
                z.position = "subsequent";
            }
            z.nahe = notiz - vorher->second <= naheAbstand;
            z.ersteNotiz = s.ersteNotiz;
        }
        if (!zp.position.empty()) {
            z.position = zp.position;
            if (z.position != "first") z.ersteNotiz = s.ersteNotiz;
        }
        verlauf.letzteNotiz[zp.id] = notiz;
        diesesZitat.push_back({zp.id, zp.locator, zp.label});
        if (!zp.versteckt) cites.push_back({&zp, z});
    }
    if (!imText) {
        if (notiz != verlauf.vorigeNotizNummer) verlauf.vorigeNotiz.clear();
        verlauf.vorigeNotiz.insert(verlauf.vorigeNotiz.end(), diesesZitat.begin(), diesesZitat.end());
        verlauf.vorigeNotizNummer = notiz;
    }
    (imText ? verlauf.vorigesImText : verlauf.vorigesZitat) = std::move(diesesZitat);

    if (const Knoten* sort = stil_.zitat->kind("sort"); sort && cites.size() > 1) {
        std::vector<std::pair<Sortwerte, Cite>> mitWerten;
        for (const Cite& c : cites) mitWerten.emplace_back(sortwerte(*posten(c.ein->id), *sort, stil_.zitat, c.z), c);
        std::stable_sort(mitWerten.begin(), mitWerten.end(),
                         [&](const auto& a, const auto& b) {
                             const int r = vergleiche(a.first, b.first, *sort);
                             // Cites the keys cannot tell apart keep the
                             // order of the bibliography.
                             if (r != 0) return r < 0;
                             return a.second.z.nummer < b.second.z.nummer;
                         });
        for (std::size_t i = 0; i < cites.size(); ++i) cites[i] = mitWerten[i].second;
    }
    return cites;
}

// Renders each cite with its affixes and remembers its names for grouping.
std::vector<Prozessor::Gerendert> Prozessor::rendere(const std::vector<Cite>& cites) {
    const Knoten& zlayout = *stil_.zitat->kind("layout");
    std::vector<Gerendert> r;
    for (const Cite& c : cites) {
        const Posten& p = *posten(c.ein->id);
        Darsteller d(stil_, sprache_, p, c.z, stil_.zitat, Modus::Zitat);
        d.implizitesSuffix = implizitesSuffix_;
        Ausgabe a;
        if (c.ein->prosa) {
            Zitierstand nur = c.z;
            nur.nurAutor = true;
            Darsteller da(stil_, sprache_, p, nur, stil_.zitat, Modus::Zitat);
            da.layout(zlayout);
            Zitierstand ohne = c.z;
            ohne.autorUnterdrueckt = true;
            Darsteller dr(stil_, sprache_, p, ohne, stil_.zitat, Modus::Zitat);
            dr.implizitesSuffix = implizitesSuffix_;
            Ausgabe rest = dr.layout(zlayout);
            Ausgabe autor = blatt(da.ersteNamenText);
            if (ist_leer(autor))
                a = d.layout(zlayout);
            else
                a = verbinde({std::move(autor), mit_affixen(std::move(rest), zlayout.attr_oder("prefix"),
                                                            zlayout.attr_oder("suffix"))},
                             " ");
        } else {
            a = d.layout(zlayout);
        }
        // Also later in a note, after a prefix that ends a sentence.
        if (stil_.istNote() && (r.empty() || !c.ein->prefix.empty()) && satzanfang(c.ein->prefix)) gross_wenn_begriff(a);
        a = mit_citeaffixen(std::move(a), *c.ein);
        r.push_back({std::move(a), d.ersteNamenText, &c});
    }
    return r;
}

Prozessor::Teile Prozessor::nummernbereiche(std::vector<Gerendert>& r) {
    const Knoten& zlayout = *stil_.zitat->kind("layout");
    const std::string lTrenner = zlayout.attr_oder("delimiter");
    Teile t;
    std::vector<Ausgabe>& teile = t.teile;
    std::vector<std::string>& trenner = t.trenner;
    // A cite joins a range when its locator does not show (the style
    // prints none); only the range's first cite may carry affixes.
    auto schlicht = [&](const Gerendert& g) {
        if (g.cite->ein->locator.empty()) return true;
        Zitierstand ohne = g.cite->z;
        ohne.locator.clear();
        ohne.label.clear();
        Darsteller d(stil_, sprache_, *posten(g.cite->ein->id), ohne, stil_.zitat, Modus::Zitat);
        d.implizitesSuffix = implizitesSuffix_;
        return klartext(d.layout(zlayout)) == klartext(g.a);
    };
    std::vector<bool> frei;
    for (const Gerendert& g : r) frei.push_back(schlicht(g));
    std::size_t i = 0;
    while (i < r.size()) {
        std::size_t j = i;
        while (j + 1 < r.size() && r[j + 1].cite->z.nummer == r[j].cite->z.nummer + 1 && frei[j] && frei[j + 1] &&
               r[j + 1].cite->ein->prefix.empty() && r[j + 1].cite->ein->suffix.empty())
            ++j;
        trenner.push_back(teile.empty() ? "" : lTrenner);
        if (j - i >= 2) {
            teile.push_back(gruppe({std::move(r[i].a), blatt("\u2013"), std::move(r[j].a)}));
        } else {
            teile.push_back(std::move(r[i].a));
            if (j > i) {
                trenner.push_back(lTrenner);
                teile.push_back(std::move(r[j].a));
            }
        }
        i = j + 1;
    }
    return t;
}

Prozessor::Teile Prozessor::jahre_zusammen(std::vector<Gerendert>& r, const std::string& collapse) {
    const Knoten& zlayout = *stil_.zitat->kind("layout");
    const std::string lTrenner = zlayout.attr_oder("delimiter");
    const std::string gruppenTrenner = stil_.zitat->attr_oder("cite-group-delimiter", ", ");
    const std::string nachTrenner = stil_.zitat->attr_oder("after-collapse-delimiter", lTrenner);
    // Letters of one year are joined like the cites of a group when the
    // style names no delimiter of their own.
    const std::string suffixTrenner = stil_.zitat->attr_oder(
        "year-suffix-delimiter", stil_.zitat->attr("cite-group-delimiter") ? gruppenTrenner : lTrenner);
    Teile t;
    std::vector<Ausgabe>& teile = t.teile;
    std::vector<std::string>& trenner = t.trenner;
    // Group cites of the same author, keeping first appearance order.
    const auto gruppen = nachAutorGruppiert(r, stil_.zitat->kind("sort") != nullptr);
    for (auto& g : gruppen) {
        trenner.push_back(teile.empty() ? "" : lTrenner);
        if (g.size() == 1) {
            teile.push_back(std::move(r[g[0]].a));
            continue;
        }
        // Later cites of the group without the author.
        std::vector<Ausgabe> inGruppe;
        std::vector<std::string> jahre;
        for (std::size_t k = 0; k < g.size(); ++k) {
            const Cite& c = *r[g[k]].cite;
            Zitierstand ohne = c.z;
            ohne.jahrSuffix.clear();
            ohne.autorUnterdrueckt = true;
            Darsteller d(stil_, sprache_, *posten(c.ein->id), ohne, stil_.zitat, Modus::Zitat);
            d.implizitesSuffix = implizitesSuffix_;
            jahre.push_back(klartext(d.layout(zlayout)));
        }
        Ausgabe grp;
        std::size_t k = 0;
        bool vorigeBuchstaben = false;
        while (k < g.size()) {
            const Cite& c = *r[g[k]].cite;
            if (k == 0) {
                grp.kinder.push_back(std::move(r[g[0]].a));
            } else {
                Zitierstand ohne = c.z;
                ohne.autorUnterdrueckt = true;
                Darsteller d(stil_, sprache_, *posten(c.ein->id), ohne, stil_.zitat, Modus::Zitat);
                d.implizitesSuffix = implizitesSuffix_;
                // After a cite with a locator the years would run into the
                // page numbers, and after a run of letters into the letters:
                // there the delimiter after a collapsed group follows.
                const bool abgesetzt = !r[g[k - 1]].cite->ein->locator.empty() || vorigeBuchstaben;
                // A cite with nothing beside the names leaves no trace.
                Ausgabe rest = mit_citeaffixen(d.layout(zlayout), *c.ein);
                if (!ist_leer(rest)) {
                    grp.kinder.push_back(blatt(abgesetzt ? nachTrenner : gruppenTrenner));
                    grp.kinder.push_back(std::move(rest));
                }
            }
            // Same year with letters: only the letters follow.
            std::size_t m = k;
            if (collapse != "year" && !c.z.jahrSuffix.empty() && c.ein->locator.empty()) {
                while (m + 1 < g.size() && jahre[m + 1] == jahre[k] && !r[g[m + 1]].cite->z.jahrSuffix.empty() &&
                       r[g[m + 1]].cite->ein->locator.empty())
                    ++m;
            }
            if (m > k) {
                // Letters that follow one another without a gap ("c", "d",
                // "e") form a range when the style asks for ranges.
                auto folgt = [&](std::size_t q) {
                    const std::string& a = r[g[q - 1]].cite->z.jahrSuffix;
                    const std::string& b = r[g[q]].cite->z.jahrSuffix;
                    return a.size() == 1 && b.size() == 1 && b[0] == a[0] + 1;
                };
                std::size_t q = k;
                while (q <= m) {
                    std::size_t ende = q;
                    if (collapse == "year-suffix-ranged")
                        while (ende + 1 <= m && folgt(ende + 1)) ++ende;
                    if (q > k) {
                        grp.kinder.push_back(blatt(suffixTrenner));
                        grp.kinder.push_back(blatt(r[g[q]].cite->z.jahrSuffix));
                    }
                    if (ende - q >= 2) {
                        grp.kinder.push_back(blatt("\u2013" + r[g[ende]].cite->z.jahrSuffix));
                    } else {
                        for (std::size_t x = q + 1; x <= ende; ++x) {
                            grp.kinder.push_back(blatt(suffixTrenner));
                            grp.kinder.push_back(blatt(r[g[x]].cite->z.jahrSuffix));
                        }
                    }
                    q = ende + 1;
                }
            }
            vorigeBuchstaben = m > k;
            k = m + 1;
        }
        teile.push_back(std::move(grp));
    }
    // After a collapsed group the style may use another delimiter.
    for (std::size_t i = 1; i < teile.size(); ++i)
        if (gruppen[i - 1].size() > 1) trenner[i] = nachTrenner;
    return t;
}

// Grouping without collapsing: cites of the same names stand together, each
// in full, joined by the group's delimiter.
Prozessor::Teile Prozessor::nach_namen(std::vector<Gerendert>& r) {
    const std::string lTrenner = stil_.zitat->kind("layout")->attr_oder("delimiter");
    const std::string gruppenTrenner = stil_.zitat->attr_oder("cite-group-delimiter", ", ");
    Teile t;
    for (auto& g : nachAutorGruppiert(r, stil_.zitat->kind("sort") != nullptr))
        for (std::size_t k = 0; k < g.size(); ++k) {
            t.trenner.push_back(t.teile.empty() ? "" : k > 0 ? gruppenTrenner : lTrenner);
            t.teile.push_back(std::move(r[g[k]].a));
        }
    return t;
}

Ausgabe Prozessor::setze_zitat(const Zitat& zitat, Verlauf& verlauf) {
    const Knoten& zlayout = *stil_.zitat->kind("layout");
    const std::string collapse = stil_.zitat->attr_oder("collapse");
    const std::vector<Cite> cites = positioniere(zitat, verlauf);
    std::vector<Gerendert> r = rendere(cites);
    const bool prosa = std::any_of(cites.begin(), cites.end(), [](const Cite& c) { return c.ein->prosa; });
    Teile t;
    if (collapse == "citation-number" && !prosa) {
        t = nummernbereiche(r);
    } else if ((collapse == "year" || collapse == "year-suffix" || collapse == "year-suffix-ranged") && !prosa) {
        t = jahre_zusammen(r, collapse);
    } else if (stil_.zitat->attr("cite-group-delimiter") && !prosa) {
        t = nach_namen(r);
    } else {
        const std::string lTrenner = zlayout.attr_oder("delimiter");
        for (auto& x : r) {
            t.trenner.push_back(t.teile.empty() ? "" : lTrenner);
            t.teile.push_back(std::move(x.a));
        }
    }
    Ausgabe ganz;
    std::string vorigerText;
    for (std::size_t i = 0; i < t.teile.size(); ++i) {
        if (ist_leer(t.teile[i])) continue;
        std::string trenner = t.trenner[i];
        // A cite whose own text ends with a comma, or the next begins with
        // a comma or period ("…, cited in"), takes the place of the
        // delimiter's mark.
        const std::string text = klartext(t.teile[i]);
        if (!trenner.empty() && (trenner[0] == ';' || trenner[0] == ',')) {
            if (!text.empty() && (text[0] == ',' || text[0] == '.')) trenner.clear();
            else if (!vorigerText.empty() && vorigerText.back() == ',') trenner.erase(0, 1);
        }
        if (!ganz.kinder.empty() && !trenner.empty()) ganz.kinder.push_back(blatt(trenner));
        ganz.kinder.push_back(std::move(t.teile[i]));
        vorigerText = text;
    }
    if (ist_leer(ganz)) return Ausgabe{};
    // A citation in the sentence stands without the layout's brackets.
    // The layout's formatting takes in its affixes.
    Ausgabe h = gruppe({mit_affixen(std::move(ganz), prosa ? std::string{} : zlayout.attr_oder("prefix"),
                                    prosa ? std::string{} : zlayout.attr_oder("suffix"))});
    h.format = layoutformat(zlayout);
    return h;
}

}  // namespace rechenkern::csl
