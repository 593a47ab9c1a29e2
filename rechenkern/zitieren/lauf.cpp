// The processor run over all citations of a document.

#include "zitieren/lauf.hpp"

#include <algorithm>
#include <functional>
#include <cstring>
#include <set>

namespace rechenkern::csl {

namespace {

// The positions of cites grouped by their rendered names, in order of first
// appearance; a cite without names stands alone.
template <class Cite>
std::vector<std::vector<std::size_t>> nachAutorGruppiert(const std::vector<Cite>& r) {
    std::vector<std::vector<std::size_t>> gruppen;
    for (std::size_t i = 0; i < r.size(); ++i) {
        bool dazu = false;
        if (!r[i].autor.empty())
            for (auto& g : gruppen)
                if (r[g[0]].autor == r[i].autor) {
                    g.push_back(i);
                    dazu = true;
                    break;
                }
        if (!dazu) gruppen.push_back({i});
    }
    return gruppen;
}

std::string hauptsprache(const std::string& code) { return code.substr(0, code.find('-')); }

std::string hauptdialekt(const std::string& sprache) {
    static const std::map<std::string, std::string> d{
        {"af", "af-ZA"}, {"bg", "bg-BG"}, {"ca", "ca-AD"}, {"cs", "cs-CZ"}, {"cy", "cy-GB"}, {"da", "da-DK"},
        {"de", "de-DE"}, {"el", "el-GR"}, {"en", "en-US"}, {"es", "es-ES"}, {"et", "et-EE"}, {"fa", "fa-IR"},
        {"fi", "fi-FI"}, {"fr", "fr-FR"}, {"gl", "gl-ES"}, {"he", "he-IL"}, {"hi", "hi-IN"}, {"hr", "hr-HR"},
        {"hu", "hu-HU"}, {"id", "id-ID"}, {"is", "is-IS"}, {"it", "it-IT"}, {"ja", "ja-JP"}, {"km", "km-KH"},
        {"ko", "ko-KR"}, {"lt", "lt-LT"}, {"lv", "lv-LV"}, {"mn", "mn-MN"}, {"nb", "nb-NO"}, {"nl", "nl-NL"},
        {"nn", "nn-NO"}, {"pl", "pl-PL"}, {"pt", "pt-PT"}, {"ro", "ro-RO"}, {"ru", "ru-RU"}, {"sk", "sk-SK"},
        {"sl", "sl-SI"}, {"sr", "sr-RS"}, {"sv", "sv-SE"}, {"th", "th-TH"}, {"tr", "tr-TR"}, {"uk", "uk-UA"},
        {"vi", "vi-VN"}, {"zh", "zh-CN"}};
    auto it = d.find(sprache);
    return it == d.end() ? sprache : it->second;
}

bool hat_variable(const Knoten& k, const std::string& var, const Stil& stil, std::set<std::string>& besucht) {
    if (k.name == "text" && k.attr_oder("variable") == var) return true;
    if (const std::string* m = k.attr("macro"); m && !besucht.count(*m)) {
        besucht.insert(*m);
        auto it = stil.makros.find(*m);
        if (it != stil.makros.end() && hat_variable(*it->second, var, stil, besucht)) return true;
    }
    for (const Knoten& c : k.kinder)
        if (hat_variable(c, var, stil, besucht)) return true;
    return false;
}

// A note begins a sentence: a citation that opens it, or follows a prefix
// that ends a sentence of more than one word ("Cf." is an abbreviation).
bool satzanfang(const std::string& prefix) {
    std::string p = prefix;
    while (!p.empty() && p.back() == ' ') p.pop_back();
    if (p.empty()) return true;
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

std::string datumsschluessel(const Datum& d) {
    std::string s;
    for (const Datumsteil& t : d.teile) {
        char b[32];
        std::snprintf(b, sizeof b, "%06d%02d%02d", t.jahr + 100000, t.monat ? t.monat : (t.jahreszeit ? 20 + t.jahreszeit : 0), t.tag);
        s += b;
    }
    if (s.empty()) s = d.literal;
    return s;
}

}  // namespace

Sprachkette sprachkette(const Stil& stil, const std::string& code, const std::map<std::string, Sprache>& dateien) {
    Sprachkette k;
    const std::string haupt = hauptsprache(code);
    for (const Sprache& s : stil.sprachbloecke)
        if (s.code == code) k.kette.push_back(&s);
    if (haupt != code)
        for (const Sprache& s : stil.sprachbloecke)
            if (s.code == haupt) k.kette.push_back(&s);
    for (const Sprache& s : stil.sprachbloecke)
        if (s.code.empty()) k.kette.push_back(&s);
    for (const std::string& c : {code, hauptdialekt(haupt), std::string("en-US")}) {
        auto it = dateien.find(c);
        if (it != dateien.end() && std::find(k.kette.begin(), k.kette.end(), &it->second) == k.kette.end())
            k.kette.push_back(&it->second);
    }
    return k;
}

Prozessor::Prozessor(const Stil& stil, Sprachkette sprache, const std::vector<Posten>& posten)
    : stil_(stil), sprache_(std::move(sprache)), posten_(posten) {
    for (std::size_t i = 0; i < posten_.size(); ++i) index_.emplace(posten_[i].id, i);
    std::set<std::string> besucht;
    implizitesSuffix_ = !hat_variable(*stil_.wurzel, "year-suffix", stil_, besucht);
    std::string code;
    for (const Sprache* s : sprache_.kette)
        if (!s->code.empty()) {
            code = s->code;
            break;
        }
    UErrorCode fehler = U_ZERO_ERROR;
    sammler_.reset(icu::Collator::createInstance(icu::Locale(code.empty() ? "en_US" : code.c_str()), fehler));
    if (U_FAILURE(fehler)) sammler_.reset();
    if (sammler_) {
        // Punctuation and spaces weigh less than letters, as in a printed index.
        sammler_->setAttribute(UCOL_ALTERNATE_HANDLING, UCOL_SHIFTED, fehler);
    }
}

const Posten* Prozessor::posten(const std::string& id) const {
    auto it = index_.find(id);
    return it == index_.end() ? nullptr : &posten_[it->second];
}

Ausgabe Prozessor::darstellen(const Posten& p, const Zitierstand& z, const Knoten* bereich, Modus modus,
                              const Knoten& layout, Darsteller** aussen) {
    Darsteller d(stil_, sprache_, p, z, bereich, modus);
    d.implizitesSuffix = implizitesSuffix_;
    Ausgabe a = d.layout(layout);
    (void)aussen;
    return a;
}

std::string Prozessor::schluessel(const Posten& p, const Knoten& key, const Knoten* bereich, const Zitierstand& z,
                                  bool& leer, bool& zahl, long& zahlwert) {
    leer = false;
    zahl = false;
    zahlwert = 0;
    if (const std::string* v = key.attr("variable")) {
        if (*v == "citation-number") {
            zahl = true;
            zahlwert = z.nummer;
            return {};
        }
        if (ist_namenvariable(*v)) {
            const auto* l = p.namenliste(*v);
            if (!l) {
                leer = true;
                return {};
            }
            Knoten names;
            names.name = "names";
            names.attribute.emplace_back("variable", *v);
            Knoten lay;
            lay.kinder.push_back(names);
            Darsteller d(stil_, sprache_, p, z, bereich, Modus::Sortierung);
            if (const std::string* w = key.attr("names-min")) d.sortNamenMin = std::atoi(w->c_str());
            if (const std::string* w = key.attr("names-use-first")) d.sortNamenErste = std::atoi(w->c_str());
            if (const std::string* w = key.attr("names-use-last")) d.sortNamenLetzte = *w == "true";
            const std::string s = klartext(d.layout(lay));
            leer = s.empty();
            return s;
        }
        if (ist_datumsvariable(*v)) {
            const Datum* d = p.datum(*v);
            if (!d) {
                leer = true;
                return {};
            }
            return datumsschluessel(*d);
        }
        const std::string* t = p.text(*v);
        if (!t) {
            leer = true;
            return {};
        }
        if (ist_zahlvariable(*v) && ist_numerisch(*t)) {
            zahl = true;
            zahlwert = std::atol(t->c_str() + std::strcspn(t->c_str(), "0123456789"));
            return {};
        }
        return klartext(reichtext(*t));
    }
    if (const std::string* m = key.attr("macro")) {
        Darsteller d(stil_, sprache_, p, z, bereich, Modus::Sortierung);
        if (const std::string* w = key.attr("names-min")) d.sortNamenMin = std::atoi(w->c_str());
        if (const std::string* w = key.attr("names-use-first")) d.sortNamenErste = std::atoi(w->c_str());
        if (const std::string* w = key.attr("names-use-last")) d.sortNamenLetzte = *w == "true";
        const std::string s = klartext(d.makro(*m));
        leer = s.empty();
        return s;
    }
    leer = true;
    return {};
}

Prozessor::Sortwerte Prozessor::sortwerte(const Posten& p, const Knoten& sort, const Knoten* bereich,
                                          const Zitierstand& z) {
    Sortwerte werte;
    for (const Knoten& key : sort.kinder) {
        if (key.name != "key") continue;
        Sortwert w;
        std::string text = schluessel(p, key, bereich, z, w.leer, w.zahl, w.zahlwert);
        if (!w.leer && !w.zahl) {
            if (sammler_) {
                // The collation key once per work: comparing two keys is then a
                // byte comparison, not a collation of two texts. Name parts are
                // collated one by one; a zero byte, below every byte of a key,
                // ends each part, so a shorter part sorts first.
                std::size_t von = 0;
                while (von <= text.size()) {
                    std::size_t bis = text.find(SORTIERTRENNER, von);
                    if (bis == std::string::npos) bis = text.size();
                    const icu::UnicodeString u = icu::UnicodeString::fromUTF8(text.substr(von, bis - von));
                    const int32_t n = sammler_->getSortKey(u, nullptr, 0);
                    std::string teil(static_cast<std::size_t>(n), '\0');
                    sammler_->getSortKey(u, reinterpret_cast<uint8_t*>(teil.data()), n);
                    w.text += teil;  // ends with its zero byte
                    von = bis + 1;
                }
            } else {
                w.text = std::move(text);
            }
        }
        werte.push_back(std::move(w));
    }
    return werte;
}

int Prozessor::vergleiche(const Sortwerte& a, const Sortwerte& b, const Knoten& sort) {
    std::size_t i = 0;
    for (const Knoten& key : sort.kinder) {
        if (key.name != "key") continue;
        const Sortwert& x = a[i];
        const Sortwert& y = b[i];
        ++i;
        const bool ab = key.attr_oder("sort") == "descending";
        // Empty keys go last, whatever the direction.
        if (x.leer && y.leer) continue;
        if (x.leer) return 1;
        if (y.leer) return -1;
        int r = 0;
        if (x.zahl && y.zahl) r = x.zahlwert < y.zahlwert ? -1 : x.zahlwert > y.zahlwert ? 1 : 0;
        else if (x.zahl) r = -1;
        else if (y.zahl) r = 1;
        else r = x.text.compare(y.text) < 0 ? -1 : x.text.compare(y.text) > 0 ? 1 : 0;
        if (r != 0) return ab ? -r : r;
    }
    return 0;
}

std::vector<std::string> Prozessor::sortiert(std::vector<std::string> ids, const Knoten* bereich, bool zitat) {
    (void)zitat;
    const Knoten* sort = bereich ? bereich->kind("sort") : nullptr;
    if (!sort) return ids;
    std::vector<Sortwerte> werte;
    werte.reserve(ids.size());
    for (const std::string& id : ids) werte.push_back(sortwerte(*posten(id), *sort, bereich, staende_[id].basis));
    std::vector<std::size_t> folge(ids.size());
    for (std::size_t i = 0; i < folge.size(); ++i) folge[i] = i;
    std::stable_sort(folge.begin(), folge.end(),
                     [&](std::size_t x, std::size_t y) { return vergleiche(werte[x], werte[y], *sort) < 0; });
    std::vector<std::string> aus;
    aus.reserve(ids.size());
    for (std::size_t i : folge) aus.push_back(std::move(ids[i]));
    return aus;
}

std::string Prozessor::zitatschluessel(const std::string& id) {
    Zitierstand z = staende_[id].basis;
    z.position = "first";
    return klartext(darstellen(*posten(id), z, stil_.zitat, Modus::Zitat, *stil_.zitat->kind("layout")));
}

void Prozessor::disambiguiere() {
    const Knoten& c = *stil_.zitat;
    const bool namen = c.attr_oder("disambiguate-add-names") == "true";
    const bool vornamen = c.attr_oder("disambiguate-add-givenname") == "true";
    const bool suffix = c.attr_oder("disambiguate-add-year-suffix") == "true";
    const std::string regel = c.attr_oder("givenname-disambiguation-rule", "by-cite");

    auto gruppen = [&]() {
        std::map<std::string, std::vector<std::string>> g;
        for (const std::string& id : reihe_) g[zitatschluessel(id)].push_back(id);
        std::vector<std::vector<std::string>> aus;
        for (auto& [k, v] : g)
            if (v.size() > 1) aus.push_back(v);
        return aus;
    };

    // Given names across all cited works, when the rule asks for it.
    if (vornamen && regel != "by-cite") {
        const bool nurErster = regel.rfind("primary-name", 0) == 0;
        const bool nurInitialen = regel.find("with-initials") != std::string::npos;
        std::map<std::string, std::set<std::string>> vonFamilie;  // family -> distinct given names
        std::map<std::string, std::set<std::string>> initialenVon;
        auto alle = [&](const std::function<void(const std::string&, const Name&)>& f) {
            for (const std::string& id : reihe_) {
                const Posten& p = *posten(id);
                Darsteller d(stil_, sprache_, p, staende_[id].basis, stil_.zitat, Modus::Zitat);
                d.layout(*c.kind("layout"));
                for (std::size_t i = 0; i < d.ersteNamen.size(); ++i) {
                    if (nurErster && i > 0) break;
                    f(id, d.ersteNamen[i]);
                }
            }
        };
        alle([&](const std::string&, const Name& n) {
            if (n.istLiteral()) return;
            vonFamilie[n.nondropping + n.family].insert(n.given);
            initialenVon[n.nondropping + n.family + '|' + (n.given.empty() ? "" : n.given.substr(0, 1))].insert(n.given);
        });
        alle([&](const std::string& id, const Name& n) {
            if (n.istLiteral()) return;
            if (vonFamilie[n.nondropping + n.family].size() > 1) {
                int stufe = 1;
                if (!nurInitialen &&
                    initialenVon[n.nondropping + n.family + '|' + (n.given.empty() ? "" : n.given.substr(0, 1))].size() > 1)
                    stufe = 2;
                int& s = staende_[id].basis.vornamen[Darsteller::name_schluessel(n)];
                s = std::max(s, stufe);
            }
        });
    }

    auto offen = gruppen();
    if (offen.empty()) return;

    if (namen) {
        for (const auto& g : offen) {
            std::size_t laengste = 0;
            for (const std::string& id : g) {
                Darsteller d(stil_, sprache_, *posten(id), staende_[id].basis, stil_.zitat, Modus::Zitat);
                d.layout(*c.kind("layout"));
                laengste = std::max(laengste, d.ersteNamen.size());
            }
            std::set<std::string> noch(g.begin(), g.end());
            for (int k = 1; k <= static_cast<int>(laengste) && noch.size() > 1; ++k) {
                for (const std::string& id : noch) staende_[id].basis.zusatzNamen = k;
                std::map<std::string, std::vector<std::string>> teil;
                for (const std::string& id : g) teil[zitatschluessel(id)].push_back(id);
                std::set<std::string> weiter;
                for (auto& [s, v] : teil)
                    if (v.size() > 1)
                        for (const auto& id : v)
                            if (noch.count(id)) weiter.insert(id);
                if (weiter.size() == noch.size() && k == static_cast<int>(laengste)) {
                    // Adding names did not help: keep the short form.
                    for (const std::string& id : noch) staende_[id].basis.zusatzNamen = 0;
                }
                noch = weiter;
            }
            // Works that became distinct with fewer names keep the number
            // found; the others went back to none above.
        }
        offen = gruppen();
    }

    if (vornamen && regel == "by-cite" && !offen.empty()) {
        for (const auto& g : offen) {
            for (int stufe = 1; stufe <= 2; ++stufe) {
                std::map<std::string, std::vector<std::string>> teil;
                for (const std::string& id : g) {
                    Darsteller d(stil_, sprache_, *posten(id), staende_[id].basis, stil_.zitat, Modus::Zitat);
                    d.layout(*c.kind("layout"));
                    for (const Name& n : d.ersteNamen) {
                        int& s = staende_[id].basis.vornamen[Darsteller::name_schluessel(n)];
                        s = std::max(s, stufe);
                    }
                }
                for (const std::string& id : g) teil[zitatschluessel(id)].push_back(id);
                bool fertig = true;
                for (auto& [s, v] : teil)
                    if (v.size() > 1) fertig = false;
                if (fertig) break;
            }
        }
        // Expansions that did not tell works apart are taken back.
        for (const auto& g : gruppen()) {
            std::set<std::string> a(g.begin(), g.end());
            for (const auto& id : a) {
                bool half = false;
                (void)half;
                staende_[id].basis.vornamen.clear();
            }
        }
        offen = gruppen();
    }

    if (!offen.empty()) {
        for (const auto& g : offen)
            for (const std::string& id : g) staende_[id].basis.disambiguieren = true;
        offen = gruppen();
    }

    if (suffix && !offen.empty()) {
        // Letters follow the bibliography's order when there is one.
        std::vector<std::string> ordnung = reihe_;
        if (stil_.verzeichnis) ordnung = sortiert(reihe_, stil_.verzeichnis, false);
        for (const auto& g : offen) {
            std::set<std::string> menge(g.begin(), g.end());
            int n = 0;
            for (const std::string& id : ordnung)
                if (menge.count(id)) staende_[id].basis.jahrSuffix = Darsteller::suffixtext(n++);
        }
    }
}

Ergebnis Prozessor::lauf(const std::vector<Zitat>& zitate, bool mitVerzeichnis) {
    staende_.clear();
    reihe_.clear();
    for (const Zitat& z : zitate)
        for (const Zitatposten& p : z.posten) {
            if (!posten(p.id)) continue;
            Stand& s = staende_[p.id];
            if (!s.zitiert) {
                s.zitiert = true;
                reihe_.push_back(p.id);
                s.basis.nummer = static_cast<int>(reihe_.size());
            }
        }
    // Numbers follow the bibliography's order unless it sorts by them.
    if (stil_.verzeichnis && stil_.verzeichnis->kind("sort")) {
        bool nachNummer = false;
        for (const Knoten& k : stil_.verzeichnis->kind("sort")->kinder)
            if (k.attr_oder("variable") == "citation-number") nachNummer = true;
        if (!nachNummer) {
            const auto ordnung = sortiert(reihe_, stil_.verzeichnis, false);
            for (std::size_t i = 0; i < ordnung.size(); ++i) staende_[ordnung[i]].basis.nummer = static_cast<int>(i) + 1;
        }
    }
    disambiguiere();

    Ergebnis e;
    const Knoten& zlayout = *stil_.zitat->kind("layout");
    const std::string lTrenner = zlayout.attr_oder("delimiter");
    const std::string collapse = stil_.zitat->attr_oder("collapse");
    const std::string gruppenTrenner = stil_.zitat->attr_oder("cite-group-delimiter", ", ");
    const std::string nachTrenner = stil_.zitat->attr_oder("after-collapse-delimiter", lTrenner);
    const std::string suffixTrenner = stil_.zitat->attr_oder("year-suffix-delimiter", lTrenner);
    const int naheAbstand = std::atoi(stil_.zitat->attr_oder("near-note-distance", "5").c_str());

    struct Frueher {
        std::string id;
        std::string locator;
        int notiz;
    };
    std::map<std::string, int> letzteNotiz;
    std::vector<Frueher> vorigesZitat;
    int zaehler = 0;
    for (const Zitat& zitat : zitate) {
        ++zaehler;
        const int notiz = zitat.notiz > 0 ? zitat.notiz : zaehler;
        struct Cite {
            const Zitatposten* ein;
            Zitierstand z;
        };
        std::vector<Cite> cites;
        std::vector<Frueher> diesesZitat;
        for (std::size_t j = 0; j < zitat.posten.size(); ++j) {
            const Zitatposten& zp = zitat.posten[j];
            if (!posten(zp.id)) continue;
            Stand& s = staende_[zp.id];
            Zitierstand z = s.basis;
            z.locator = zp.locator;
            z.label = zp.locator.empty() ? std::string{} : zp.label;
            z.autorUnterdrueckt = zp.autorUnterdrueckt;
            z.nurAutor = zp.nurAutor;
            auto vorher = letzteNotiz.find(zp.id);
            if (vorher == letzteNotiz.end()) {
                z.position = "first";
                s.ersteNotiz = notiz;
            } else {
                const Frueher* bezug = nullptr;
                if (!diesesZitat.empty()) bezug = &diesesZitat.back();
                else if (vorigesZitat.size() == 1) bezug = &vorigesZitat[0];
                if (bezug && bezug->id == zp.id) {
                    if (bezug->locator == zp.locator) z.position = "ibid";
                    else if (!zp.locator.empty()) z.position = "ibid-with-locator";
                    else z.position = "subsequent";
                } else {
                    z.position = "subsequent";
                }
                z.nahe = notiz - vorher->second <= naheAbstand;
                z.ersteNotiz = stil_.istNote() || true ? s.ersteNotiz : 0;
            }
            letzteNotiz[zp.id] = notiz;
            diesesZitat.push_back({zp.id, zp.locator, notiz});
            if (!zp.versteckt) cites.push_back({&zp, z});
        }
        vorigesZitat = diesesZitat;

        if (const Knoten* sort = stil_.zitat->kind("sort"); sort && cites.size() > 1) {
            std::vector<std::pair<Sortwerte, Cite>> mitWerten;
            for (const Cite& c : cites)
                mitWerten.emplace_back(sortwerte(*posten(c.ein->id), *sort, stil_.zitat, c.z), c);
            std::stable_sort(mitWerten.begin(), mitWerten.end(), [&](const auto& a, const auto& b) {
                return vergleiche(a.first, b.first, *sort) < 0;
            });
            for (std::size_t i = 0; i < cites.size(); ++i) cites[i] = mitWerten[i].second;
        }
        // Render each cite; remember the author text for grouping.
        struct Gerendert {
            Ausgabe a;
            std::string autor;
            std::string jahr;  // rendered without suffix, for collapsing
            const Cite* cite;
        };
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
                if (ist_leer(autor)) a = d.layout(zlayout);
                else {
                    Darsteller dn(stil_, sprache_, p, c.z, stil_.zitat, Modus::Zitat);
                    a = verbinde({std::move(autor), mit_affixen(std::move(rest), zlayout.attr_oder("prefix"), zlayout.attr_oder("suffix"))}, " ");
                }
            } else {
                a = d.layout(zlayout);
            }
            if (stil_.istNote() && r.empty() && satzanfang(c.ein->prefix)) gross_wenn_begriff(a);
            a = mit_affixen(std::move(a), c.ein->prefix, c.ein->suffix);
            r.push_back({std::move(a), d.ersteNamenText, {}, &c});
        }
        // Collapsing and grouping by author.
        std::vector<Ausgabe> teile;
        std::vector<std::string> trenner;  // the delimiter before part i
        const bool prosa = std::any_of(cites.begin(), cites.end(), [](const Cite& c) { return c.ein->prosa; });
        if (collapse == "citation-number" && !prosa) {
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
        } else if ((collapse == "year" || collapse == "year-suffix" || collapse == "year-suffix-ranged") && !prosa) {
            // Group cites of the same author, keeping first appearance order.
            const auto gruppen = nachAutorGruppiert(r);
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
                while (k < g.size()) {
                    const Cite& c = *r[g[k]].cite;
                    if (k == 0) {
                        grp.kinder.push_back(std::move(r[g[0]].a));
                    } else {
                        Zitierstand ohne = c.z;
                        ohne.autorUnterdrueckt = true;
                        Darsteller d(stil_, sprache_, *posten(c.ein->id), ohne, stil_.zitat, Modus::Zitat);
                        d.implizitesSuffix = implizitesSuffix_;
                        grp.kinder.push_back(blatt(gruppenTrenner));
                        grp.kinder.push_back(mit_affixen(d.layout(zlayout), c.ein->prefix, c.ein->suffix));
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
                    k = m + 1;
                }
                teile.push_back(std::move(grp));
            }
            // After a collapsed group the style may use another delimiter.
            for (std::size_t i = 1; i < teile.size(); ++i)
                if (gruppen[i - 1].size() > 1) trenner[i] = nachTrenner;
        } else if (stil_.zitat->attr("cite-group-delimiter") && !prosa) {
            // Grouping without collapsing: cites of the same names stand
            // together, each in full, joined by the group's delimiter.
            const auto gruppen = nachAutorGruppiert(r);
            for (auto& g : gruppen)
                for (std::size_t k = 0; k < g.size(); ++k) {
                    trenner.push_back(teile.empty() ? "" : k > 0 ? gruppenTrenner : lTrenner);
                    teile.push_back(std::move(r[g[k]].a));
                }
        } else {
            for (auto& x : r) {
                trenner.push_back(teile.empty() ? "" : lTrenner);
                teile.push_back(std::move(x.a));
            }
        }
        Ausgabe ganz;
        for (std::size_t i = 0; i < teile.size(); ++i) {
            if (ist_leer(teile[i])) continue;
            if (!ganz.kinder.empty() && !trenner[i].empty()) ganz.kinder.push_back(blatt(trenner[i]));
            ganz.kinder.push_back(std::move(teile[i]));
        }
        if (ist_leer(ganz)) {
            e.zitate.push_back(Ausgabe{});
            continue;
        }
        // A citation in the sentence stands without the layout's brackets.
        Format f;
        Ausgabe h = gruppe({std::move(ganz)});
        for (const auto& [n, w] : zlayout.attribute) {
            if (n == "font-style") f.stil = w == "italic" ? 1 : w == "oblique" ? 2 : 0;
            else if (n == "font-variant") f.variante = w == "small-caps" ? 1 : 0;
            else if (n == "font-weight") f.gewicht = w == "bold" ? 1 : w == "light" ? 2 : 0;
            else if (n == "text-decoration") f.unterstrich = w == "underline" ? 1 : 0;
            else if (n == "vertical-align") f.lage = w == "sup" ? 1 : w == "sub" ? 2 : 0;
        }
        h.format = f;
        e.zitate.push_back(mit_affixen(std::move(h), prosa ? std::string{} : zlayout.attr_oder("prefix"),
                                       prosa ? std::string{} : zlayout.attr_oder("suffix")));
    }

    if (mitVerzeichnis && stil_.verzeichnis) {
        e.hatVerzeichnis = true;
        const Knoten& bl = *stil_.verzeichnis->kind("layout");
        const auto ordnung = sortiert(reihe_, stil_.verzeichnis, false);
        const std::string ersatzText = stil_.verzeichnis->attr_oder("subsequent-author-substitute");
        const bool ersetzen = stil_.verzeichnis->attr("subsequent-author-substitute") != nullptr;
        const std::string ersatzRegel = stil_.verzeichnis->attr_oder("subsequent-author-substitute-rule", "complete-all");
        const bool zweitesFeld = stil_.verzeichnis->attr("second-field-align") != nullptr;
        std::vector<Name> vorigeNamen;
        std::string vorigerText;
        for (const std::string& id : ordnung) {
            const Posten& p = *posten(id);
            Zitierstand z = staende_[id].basis;
            Darsteller d(stil_, sprache_, p, z, stil_.verzeichnis, Modus::Verzeichnis);
            d.implizitesSuffix = implizitesSuffix_;
            Verzeichniseintrag v;
            v.id = id;
            Autorersatz ersatz;
            std::optional<Darsteller> d2;
            // First pass to learn the names; a second with the substitute.
            Ausgabe probe = d.layout(bl);
            // A work the layout prints nothing for has no entry.
            if (ist_leer(probe)) continue;
            Darsteller* genutzt = &d;
            if (ersetzen && !d.ersteNamenText.empty() && !vorigerText.empty()) {
                int gleich = 0;
                while (gleich < static_cast<int>(std::min(vorigeNamen.size(), d.ersteNamen.size())) &&
                       Darsteller::name_schluessel(vorigeNamen[gleich]) == Darsteller::name_schluessel(d.ersteNamen[gleich]))
                    ++gleich;
                const bool alleGleich = d.ersteNamenText == vorigerText;
                bool anwenden = false;
                if (ersatzRegel == "complete-all" || ersatzRegel == "complete-each") anwenden = alleGleich;
                else anwenden = gleich > 0;
                if (anwenden) {
                    ersatz.text = ersatzText;
                    ersatz.regel = ersatzRegel;
                    ersatz.gleicheNamen = gleich;
                    d2.emplace(stil_, sprache_, p, z, stil_.verzeichnis, Modus::Verzeichnis);
                    d2->implizitesSuffix = implizitesSuffix_;
                    d2->autorersatz = &ersatz;
                    genutzt = &*d2;
                }
            }
            vorigeNamen = d.ersteNamen;
            vorigerText = d.ersteNamenText;
            if (zweitesFeld && !bl.kinder.empty()) {
                std::vector<Ausgabe> teile;
                for (const Knoten& c : bl.kinder) teile.push_back(genutzt->element(c));
                std::size_t erst = 0;
                while (erst < teile.size() && ist_leer(teile[erst])) ++erst;
                if (erst < teile.size()) {
                    v.hatErstesFeld = true;
                    v.erstesFeld = std::move(teile[erst]);
                    std::vector<Ausgabe> rest;
                    for (std::size_t i = erst + 1; i < teile.size(); ++i) rest.push_back(std::move(teile[i]));
                    v.inhalt = verbinde(std::move(rest), "");
                    v.inhalt = mit_affixen(std::move(v.inhalt), "", bl.attr_oder("suffix"));
                }
            } else {
                Ausgabe a = genutzt == &d ? std::move(probe) : genutzt->layout(bl);
                Format f;
                for (const auto& [n, w] : bl.attribute) {
                    if (n == "font-style") f.stil = w == "italic" ? 1 : w == "oblique" ? 2 : 0;
                    else if (n == "font-variant") f.variante = w == "small-caps" ? 1 : 0;
                    else if (n == "font-weight") f.gewicht = w == "bold" ? 1 : w == "light" ? 2 : 0;
                    else if (n == "text-decoration") f.unterstrich = w == "underline" ? 1 : 0;
                    else if (n == "vertical-align") f.lage = w == "sup" ? 1 : w == "sub" ? 2 : 0;
                }
                Ausgabe h = gruppe({std::move(a)});
                h.format = f;
                v.inhalt = mit_affixen(std::move(h), bl.attr_oder("prefix"), bl.attr_oder("suffix"));
            }
            e.verzeichnis.push_back(std::move(v));
        }
    }
    return e;
}

}  // namespace rechenkern::csl
