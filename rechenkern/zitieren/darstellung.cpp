// Rendering the elements of a layout for one cited work.

#include "zitieren/darstellung.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>
#include <utility>

#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace rechenkern::csl {

namespace {

std::vector<std::string> teile_leer(const std::string& s) {
    // By hand: a string stream per attribute is the costliest part of a
    // condition otherwise.
    auto leer = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    std::vector<std::string> w;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && leer(s[i])) ++i;
        std::size_t j = i;
        while (j < s.size() && !leer(s[j])) ++j;
        if (j > i) w.emplace_back(s, i, j - i);
        i = j;
    }
    return w;
}

bool ist_ziffer(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// A locator's hyphens print as en dashes, without spaces around them; an
// escaped hyphen ("327\-30") stays a hyphen.
std::string mit_halbgeviert(const std::string& s, const std::string& strich = "\u2013") {
    std::string aus;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '\\' && i + 1 < s.size() && s[i + 1] == '-') {
            aus += '-';
            ++i;
        } else if (c == '-' || s.compare(i, 3, "\u2013") == 0) {
            while (!aus.empty() && aus.back() == ' ') aus.pop_back();
            aus += strich;
            if (c != '-') i += 2;
            while (i + 1 < s.size() && s[i + 1] == ' ') ++i;
        } else {
            aus += c;
        }
    }
    return aus;
}

std::string roemisch(long n) {
    if (n <= 0 || n >= 4000) return std::to_string(n);
    static const std::pair<int, const char*> t[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"},
                                                    {90, "xc"},  {50, "l"},   {40, "xl"}, {10, "x"},   {9, "ix"},
                                                    {5, "v"},    {4, "iv"},   {1, "i"}};
    std::string s;
    for (const auto& [w, z] : t)
        while (n >= w) {
            s += z;
            n -= w;
        }
    return s;
}

// A name written in a script without spaces between its parts.
bool ohne_leerzeichen(const Name& n) {
    const std::string s = n.family + n.given;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == 0xE3 || c == 0xE4 || c == 0xE5 || c == 0xE6 || c == 0xE7 || c == 0xE8 || c == 0xE9 || c == 0xEA ||
            c == 0xEB || c == 0xEC || c == 0xED)
            return true;
    }
    return false;
}

std::string verbinde_woerter(const std::vector<std::string>& teile) {
    std::string s;
    for (const std::string& t : teile) {
        if (t.empty()) continue;
        if (!s.empty()) {
            const char l = s.back();
            // An elided particle ("d'", "al-") joins the next part directly.
            if (!(l == ' ' || l == '\'' || l == '-' || (s.size() >= 3 && s.compare(s.size() - 3, 3, "\u2019") == 0)))
                s += ' ';
        }
        s += t;
    }
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}  // namespace

std::string sortiertrenner(const std::string& trenner) {
    return SORTIERTRENNER + (trenner.empty() ? std::string(" ") : trenner) + SORTIERTRENNER;
}

Darsteller::Darsteller(const Stil& stil, const Sprachkette& sprache, const Posten& posten, const Zitierstand& stand,
                       const Knoten* bereich, Modus modus)
    : stil_(stil), sprache_(sprache), p_(posten), z_(stand), bereich_(bereich), modus_(modus) {}

void Darsteller::textfall(Ausgabe& a, const std::string& fall, bool begriff) const {
    // Title case is an English convention; other languages keep their case.
    // An item's own text is in the item's language, a term in the locale's.
    if (fall == "title") {
        std::string sprache;
        const std::string* l = begriff ? nullptr : p_.text("language");
        if (l) sprache = *l;
        else
            for (const Sprache* s : sprache_.kette)
                if (!s->code.empty()) {
                    sprache = s->code;
                    break;
                }
        if (!sprache.empty() && sprache.rfind("en", 0) != 0) return;
    }
    // Capitals and small letters follow the rules of the text's language
    // (Turkish "i" becomes "İ"): an item's text is in the item's language.
    std::string sprache;
    if (const std::string* l = begriff ? nullptr : p_.text("language")) sprache = *l;
    setze_textfall(a, fall, sprache);
}

std::string Darsteller::name_schluessel(const Name& n) { return n.family + '|' + n.given + '|' + n.literal; }

std::string Darsteller::suffixtext(int index) {
    std::string s;
    int n = index + 1;
    while (n > 0) {
        --n;
        s.insert(s.begin(), static_cast<char>('a' + n % 26));
        n /= 26;
    }
    return s;
}

std::string Darsteller::erbe(const Knoten* eigen, const std::string& attr, const std::string& geerbt,
                             const std::string& vorgabe) const {
    if (eigen)
        if (const std::string* w = eigen->attr(attr)) return *w;
    if (bereich_)
        if (const std::string* w = bereich_->attr(geerbt)) return *w;
    if (const std::string* w = stil_.wurzel->attr(geerbt)) return *w;
    return vorgabe;
}

Ausgabe Darsteller::dekoriere(Ausgabe inhalt, const Knoten& k, bool affixe) {
    if (ist_leer(inhalt)) return Ausgabe{};
    Format f;
    for (const auto& [n, w] : k.attribute) {
        if (n == "font-style") f.stil = w == "italic" ? 1 : w == "oblique" ? 2 : 0;
        else if (n == "font-variant") f.variante = w == "small-caps" ? 1 : 0;
        else if (n == "font-weight") f.gewicht = w == "bold" ? 1 : w == "light" ? 2 : 0;
        else if (n == "text-decoration") f.unterstrich = w == "underline" ? 1 : 0;
        else if (n == "vertical-align") f.lage = w == "sup" ? 1 : w == "sub" ? 2 : 0;
    }
    const bool zitat = k.attr_oder("quotes") == "true";
    const std::string anzeige = k.attr_oder("display");
    if (f.gesetzt() || zitat) {
        Ausgabe r = gruppe({std::move(inhalt)});
        r.format = f;
        r.anfuehrung = zitat;
        inhalt = std::move(r);
    }
    if (!anzeige.empty() && modus_ == Modus::Verzeichnis) {
        // A block of the entry holds its affixes.
        if (affixe) inhalt = mit_affixen(std::move(inhalt), k.attr_oder("prefix"), k.attr_oder("suffix"));
        Ausgabe r = gruppe({std::move(inhalt)});
        r.anzeige = anzeige;
        return r;
    }
    if (!affixe) return inhalt;
    return mit_affixen(std::move(inhalt), k.attr_oder("prefix"), k.attr_oder("suffix"));
}

Ausgabe Darsteller::layout(const Knoten& l) { return kinder(l, ""); }

Ausgabe Darsteller::kinder(const Knoten& k, const std::string& trenner) {
    std::vector<Ausgabe> teile;
    for (const Knoten& c : k.kinder) teile.push_back(element(c));
    return verbinde(std::move(teile), trenner);
}

Ausgabe Darsteller::makro(const std::string& name) {
    auto it = stil_.makros.find(name);
    if (it == stil_.makros.end()) return Ausgabe{};
    // A macro's own elements are not those of the group that calls it.
    const std::string aussen = std::exchange(gruppenTrenner_, std::string{});
    Ausgabe a = kinder(*it->second, "");
    gruppenTrenner_ = aussen;
    return a;
}

Ausgabe Darsteller::element(const Knoten& k) {
    if (k.name == "text") return text(k);
    if (k.name == "number") return zahl(k);
    if (k.name == "label") return label(k);
    if (k.name == "date") {
        // A date whose parts the element leaves out (a month it does not
        // have) prints nothing and counts as empty.
        const int g0 = gefuellt_;
        Ausgabe a = datum(k);
        if (ist_leer(a)) gefuellt_ = g0;
        return a;
    }
    if (k.name == "names") return namen(k);
    if (k.name == "group") return gruppe_(k);
    if (k.name == "choose") return waehle(k);
    return Ausgabe{};
}

std::string Darsteller::seitenbereich(const std::string& seite, const std::string& vorgabe) const {
    const std::string format = stil_.wurzel->attr_oder("page-range-format", vorgabe);
    const std::string strich = sprache_.begriff("page-range-delimiter").value_or("\u2013");
    std::string aus;
    std::size_t i = 0;
    while (i < seite.size()) {
        // One range or single page up to a list separator.
        std::size_t ende = seite.find_first_of(",&", i);
        if (ende == std::string::npos) ende = seite.size();
        std::string stueck = seite.substr(i, ende - i);
        std::string vorne, hinten;
        const auto a = stueck.find_first_not_of(' ');
        const auto b = stueck.find_last_not_of(' ');
        if (a != std::string::npos) {
            vorne = stueck.substr(0, a);
            hinten = stueck.substr(b + 1);
            stueck = stueck.substr(a, b - a + 1);
        }
        // An escaped hyphen is a hyphen of the page number itself.
        if (stueck.find("\\-") != std::string::npos) {
            for (std::size_t p = stueck.find("\\-"); p != std::string::npos; p = stueck.find("\\-", p)) stueck.erase(p, 1);
            aus += vorne + stueck + hinten;
            if (ende < seite.size()) aus += seite[ende];
            i = ende + 1;
            continue;
        }
        std::size_t bis = stueck.find("\u2013");
        std::size_t laenge = 3;
        if (bis == std::string::npos) {
            bis = stueck.find('-');
            laenge = 1;
            // "--" counts as one hyphen
            if (bis != std::string::npos && bis + 1 < stueck.size() && stueck[bis + 1] == '-') laenge = 2;
        }
        if (bis != std::string::npos) {
            std::string von = stueck.substr(0, bis), nach = stueck.substr(bis + laenge);
            while (!von.empty() && von.back() == ' ') von.pop_back();
            while (!nach.empty() && nach.front() == ' ') nach.erase(0, 1);
            // Split a common prefix before the final number ("S12-S15",
            // "8n11564-8n1568" of page 8, note 11564 and following).
            auto letzte_zahl = [](const std::string& t) {
                std::size_t p = t.size();
                while (p > 0 && ist_ziffer(t[p - 1])) --p;
                return p;
            };
            const std::size_t pv = letzte_zahl(von);
            const std::size_t pn = letzte_zahl(nach);
            const std::string praefix = von.substr(0, pv);
            const std::string zv = von.substr(pv);
            std::string zn = nach.substr(pn);
            const bool ziffern = !zv.empty() && !zn.empty() && std::all_of(zv.begin(), zv.end(), ist_ziffer) &&
                                 std::all_of(zn.begin(), zn.end(), ist_ziffer);
            // Numbers with the same prefix, or none, form a range; different
            // prefixes ("N110-P5", "110-N6") stay as written.
            const bool numerisch = ziffern && nach.substr(0, pn) == praefix;
            auto roemisch_wort = [](const std::string& t) {
                return !t.empty() && t.find_first_not_of("ivxlcdmIVXLCDM") == std::string::npos;
            };
            auto hat_ziffer = [](const std::string& t) { return std::any_of(t.begin(), t.end(), ist_ziffer); };
            if (numerisch && !format.empty()) {
                std::string voll = zn;
                if (zn.size() < zv.size()) voll = zv.substr(0, zv.size() - zn.size()) + zn;
                auto minimal = [&](std::size_t mindest) {
                    std::size_t k = 0;
                    // A range of one page ("68-68") is printed in full.
                    if (voll.size() != zv.size() || voll == zv) return voll;
                    while (k < zv.size() && zv[k] == voll[k]) ++k;
                    std::string r = voll.substr(k);
                    if (r.size() < mindest) r = voll.substr(voll.size() >= mindest ? voll.size() - mindest : 0);
                    return r;
                };
                if (format == "expanded") zn = voll;
                else if (format == "minimal") zn = minimal(1);
                else if (format == "minimal-two") zn = minimal(2);
                else if (format == "chicago" || format == "chicago-15" || format == "chicago-16") {
                    const long v = std::atol(zv.c_str());
                    if (v < 100 || v % 100 == 0) zn = voll;
                    else if (v % 100 < 10) zn = minimal(1);
                    else if (format == "chicago-15" || format == "chicago") {
                        zn = minimal(2);
                        if (zv.size() == 4 && minimal(1).size() >= 3) zn = voll;
                    } else {
                        zn = minimal(2);
                    }
                }
                aus += vorne + praefix + zv + strich + (pn && zn.size() >= zv.size() ? praefix : "") + zn + hinten;
            } else if (roemisch_wort(von) && roemisch_wort(nach)) {
                aus += vorne + von + strich + nach + hinten;
            } else if (!numerisch && hat_ziffer(von) && hat_ziffer(nach) && (pv > 0 || pn > 0 || !ziffern)) {
                aus += vorne + von + "-" + nach + hinten;
            } else if (!numerisch && (von.empty() || nach.empty() || !ist_ziffer(von.back()) || !ist_ziffer(nach.front()))) {
                aus += vorne + stueck + hinten;
            } else {
                aus += vorne + von + strich + nach + hinten;
            }
        } else {
            aus += vorne + stueck + hinten;
        }
        if (ende < seite.size()) aus += seite[ende];
        i = ende + 1;
    }
    return aus;
}

// A label made of the authors' names and the year: four letters of one
// name, two each of two, then one each ("Aalt02", "RoNo78", "DEFG26").
std::string Darsteller::trigraph() const {
    const std::vector<Name>* namen = nullptr;
    for (const char* v : {"author", "editor", "translator"})
        if ((namen = p_.namenliste(v)) && !namen->empty()) break;
    std::string label;
    if (namen && !namen->empty()) {
        const std::size_t n = std::min<std::size_t>(namen->size(), 4);
        static const std::vector<std::vector<int>> laengen{{4}, {2, 2}, {2, 1, 1}, {1, 1, 1, 1}};
        for (std::size_t i = 0; i < n; ++i) {
            const Name& m = (*namen)[i];
            const std::string fam = m.istLiteral() ? m.literal : m.family;
            int zeichen = laengen[n - 1][i];
            std::size_t j = 0;
            while (j < fam.size() && zeichen > 0) {
                const unsigned char c = static_cast<unsigned char>(fam[j]);
                const std::size_t l = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
                if (c >= 0x80 || std::isalpha(c)) {
                    label += fam.substr(j, l);
                    --zeichen;
                }
                j += l;
            }
        }
    }
    if (const Datum* d = p_.datum("issued"); d && !d->teile.empty() && d->teile[0].hatJahr) {
        char b[8];
        std::snprintf(b, sizeof b, "%02d", std::abs(d->teile[0].jahr) % 100);
        label += b;
    }
    return label;
}

std::string Darsteller::variable(const std::string& name, const std::string& form) {
    if (unterdrueckt_.count(name)) return {};
    std::string w;
    if (name == "locator") w = z_.locator;
    else if (name == "citation-number") w = z_.nummer > 0 ? std::to_string(z_.nummer) : std::string{};
    else if (name == "first-reference-note-number") w = z_.ersteNotiz > 0 ? std::to_string(z_.ersteNotiz) : std::string{};
    // Year suffixes follow from the order, they do not make it.
    else if (name == "year-suffix") w = modus_ == Modus::Sortierung ? std::string{} : z_.jahrSuffix;
    else if (name == "citation-label") {
        if (const std::string* s = p_.text(name)) w = *s;
        else w = trigraph();
        // The label carries the year suffix where the style prints none.
        if (!w.empty() && implizitesSuffix && !z_.jahrSuffix.empty() && modus_ != Modus::Sortierung) {
            w += z_.jahrSuffix;
            datumGesetzt_ = true;
        }
    } else if (name == "page-first") {
        const std::string* s = p_.text("page-first");
        if (!s) s = p_.text("page");
        if (s) {
            std::size_t e = 0;
            while (e < s->size() && (*s)[e] != '-' && (*s)[e] != ',' && (*s)[e] != '&' && s->compare(e, 3, "\u2013") != 0) ++e;
            w = s->substr(0, e);
            while (!w.empty() && w.back() == ' ') w.pop_back();
        }
    } else {
        const std::string* s = nullptr;
        if (form == "short") s = p_.text(name + "-short");
        if (!s) s = p_.text(name);
        if (!s && name == "container-title-short") s = p_.text("container-title");
        if (s) w = *s;
    }
    if (!w.empty()) benutzt_.insert(name);
    return w;
}

Ausgabe Darsteller::text(const Knoten& k) {
    Ausgabe inhalt;
    if (const std::string* v = k.attr("variable")) {
        // The year suffix comes into being only through disambiguation; a
        // group does not vanish for want of it.
        if (*v != "year-suffix") ++aufgerufen_;
        std::string w = variable(*v, k.attr_oder("form", "long"));
        if (w.empty()) return Ausgabe{};
        ++gefuellt_;
        if (*v == "page") w = seitenbereich(w);
        // A locator's hyphens always print as en dashes.
        // A page range as locator is written out in full unless the style
        // says how to shorten it ("427-30": "427–430").
        if (*v == "locator" && (z_.label == "page" || z_.label.empty()) && ist_numerisch(w) &&
            w.find("\\-") == std::string::npos)
            w = seitenbereich(w, "expanded");
        if (*v == "locator") {
            w = mit_halbgeviert(w);
            // "213 & 235": the locale's sign for "and"
            const std::string und = sprache_.begriff("and", "symbol").value_or("&");
            if (und != "&" && und != sprache_.begriff("and").value_or("and"))
                for (std::size_t p = w.find(" & "); p != std::string::npos; p = w.find(" & ", p + und.size() + 2))
                    w.replace(p + 1, 1, und);
        }
        // A numeric range in a number variable ("1-9" volumes) is joined like
        // a page range: with the locale's range delimiter, an en dash unless
        // the style says otherwise.
        else if (*v != "page" && ist_zahlvariable(*v) && ist_numerisch(w) && w.find('-') != std::string::npos)
            w = mit_halbgeviert(w, sprache_.begriff("page-range-delimiter").value_or("\u2013"));
        if (*v == "URL" || *v == "DOI" || *v == "citation-number" || *v == "page")
            inhalt = blatt(w);
        else
            inhalt = reichtext(w);
        if (*v == "URL" || *v == "DOI") inhalt.nocase = true;
    } else if (const std::string* m = k.attr("macro")) {
        // A macro is suppressed like a group: when it calls variables and all
        // of them are empty, its terms stay out too.
        const int a0 = aufgerufen_, g0 = gefuellt_;
        inhalt = makro(*m);
        if (aufgerufen_ > a0 && gefuellt_ == g0) return Ausgabe{};
        // Like a group, a macro that prints something keeps the group
        // around it.
        if (!ist_leer(inhalt) && gefuellt_ == g0) ++gefuellt_;
    } else if (const std::string* t = k.attr("term")) {
        const bool mehrzahl = k.attr_oder("plural") == "true";
        auto b = sprache_.begriff(*t, k.attr_oder("form", "long"), mehrzahl);
        if (!b || b->empty()) return Ausgabe{};
        inhalt = blatt(*b);
        inhalt.begriff = true;
    } else if (const std::string* w = k.attr("value")) {
        inhalt = reichtext(*w);
    }
    if (ist_leer(inhalt)) return Ausgabe{};
    textfall(inhalt, k.attr_oder("text-case"), k.attr("term") != nullptr);
    if (k.attr_oder("strip-periods") == "true") entferne_punkte(inhalt);
    return dekoriere(std::move(inhalt), k);
}

std::string Darsteller::zahlform(long n, const std::string& form, const std::string& variable) const {
    std::string geschlecht = sprache_.geschlecht_von(variable);
    if (form == "ordinal") return sprache_.ordinal(n, geschlecht, false);
    if (form == "long-ordinal") return sprache_.ordinal(n, geschlecht, true);
    if (form == "roman") return roemisch(n);
    return std::to_string(n);
}

Ausgabe Darsteller::zahl(const Knoten& k) {
    const std::string var = k.attr_oder("variable");
    ++aufgerufen_;
    std::string w = variable(var, "long");
    if (w.empty()) return Ausgabe{};
    ++gefuellt_;
    const std::string form = k.attr_oder("form", "numeric");
    std::string aus;
    if (ist_numerisch(w)) {
        // Format each number, keep the letters around it and the separators.
        std::size_t i = 0;
        while (i < w.size()) {
            if (ist_ziffer(w[i])) {
                std::size_t j = i;
                while (j < w.size() && ist_ziffer(w[j])) ++j;
                const bool reinZahl = (i == 0 || !std::isalpha(static_cast<unsigned char>(w[i - 1]))) &&
                                      (j == w.size() || !std::isalpha(static_cast<unsigned char>(w[j])));
                const long n = std::atol(w.substr(i, j - i).c_str());
                aus += reinZahl ? zahlform(n, form, var) : w.substr(i, j - i);
                i = j;
            } else if (w[i] == '-' || w.compare(i, 3, "\u2013") == 0) {
                while (!aus.empty() && aus.back() == ' ') aus.pop_back();
                aus += "\u2013";
                i += w[i] == '-' ? 1 : 3;
                while (i < w.size() && w[i] == ' ') ++i;
            } else if (w[i] == ',') {
                while (!aus.empty() && aus.back() == ' ') aus.pop_back();
                aus += ", ";
                ++i;
                while (i < w.size() && w[i] == ' ') ++i;
            } else if (w[i] == '&') {
                while (!aus.empty() && aus.back() == ' ') aus.pop_back();
                aus += " & ";
                ++i;
                while (i < w.size() && w[i] == ' ') ++i;
            } else {
                aus += w[i++];
            }
        }
    } else {
        aus = w;
    }
    // A number variable is plain text: markup in it is printed as written.
    Ausgabe inhalt = blatt(aus);
    textfall(inhalt, k.attr_oder("text-case"));
    return dekoriere(std::move(inhalt), k);
}

Ausgabe Darsteller::label(const Knoten& k) {
    const std::string var = k.attr_oder("variable");
    std::string wert;
    std::string begriff = var;
    if (var == "locator") {
        wert = z_.locator;
        begriff = z_.label;
        if (begriff.empty()) return Ausgabe{};
        if (begriff == "sub verbo") begriff = "sub-verbo";
    } else {
        if (unterdrueckt_.count(var)) return Ausgabe{};
        if (const std::string* s = p_.text(var)) wert = *s;
        if (var == "page" && wert.empty()) return Ausgabe{};
    }
    if (wert.empty()) return Ausgabe{};
    const std::string plural = k.attr_oder("plural", "contextual");
    bool mehrzahl = false;
    if (plural == "always") mehrzahl = true;
    else if (plural == "contextual") {
        if (var == "number-of-pages" || var == "number-of-volumes") {
            mehrzahl = std::atol(wert.c_str()) > 1;
        } else {
            // More than one number (digits or roman numerals): a range or a
            // list. An escaped hyphen ("3\-B") joins rather than separates.
            std::string w = wert;
            for (std::size_t p = w.find("\\-"); p != std::string::npos; p = w.find("\\-")) w.replace(p, 2, "_");
            bool trenner = w.find_first_of("-,&") != std::string::npos || w.find("\u2013") != std::string::npos ||
                           w.find(" and ") != std::string::npos;
            if (auto und = sprache_.begriff("and"); und && !und->empty() && w.find(" " + *und + " ") != std::string::npos)
                trenner = true;
            const std::string undWort = sprache_.begriff("and").value_or("and");
            int zahlen = 0;
            bool worte = false;  // words other than numbers: a description, not a list
            std::size_t i = 0;
            while (i < w.size()) {
                if (ist_ziffer(w[i])) {
                    ++zahlen;
                    while (i < w.size() && ist_ziffer(w[i])) ++i;
                } else if (w[i] == '?') {
                    // "62-??": a range whose end is not known yet
                    if (i >= 2 && w[i - 1] == '-' && ist_ziffer(w[i - 2])) ++zahlen;
                    while (i < w.size() && w[i] == '?') ++i;
                } else if (std::isalpha(static_cast<unsigned char>(w[i]))) {
                    std::size_t j = i;
                    while (j < w.size() && std::isalpha(static_cast<unsigned char>(w[j]))) ++j;
                    const std::string wort = w.substr(i, j - i);
                    if (wort.find_first_not_of("ivxlcdmIVXLCDM") == std::string::npos &&
                        (i == 0 || !ist_ziffer(w[i - 1])) && (j == w.size() || !ist_ziffer(w[j])))
                        ++zahlen;
                    else if (wort.size() > 1 && wort != "and" && wort != undWort)
                        worte = true;
                    i = j;
                } else {
                    ++i;
                }
            }
            // (A locator may carry labels of its own: "367-368, fig. 333".)
            mehrzahl = zahlen > 1 && trenner && (!worte || var == "locator");
        }
    }
    auto b = sprache_.begriff(begriff, k.attr_oder("form", "long"), mehrzahl);
    if (!b || b->empty()) return Ausgabe{};
    Ausgabe inhalt = blatt(*b);
    textfall(inhalt, k.attr_oder("text-case"), true);
    if (k.attr_oder("strip-periods") == "true") entferne_punkte(inhalt);
    return dekoriere(std::move(inhalt), k);
}

// ---------------------------------------------------------------- dates

Ausgabe Darsteller::datumsteil(const Knoten& teil, const Datumsteil& d, const std::string& name, bool ohnePrefix,
                               bool ohneSuffix) {
    std::string s;
    const std::string form = teil.attr_oder("form");
    if (name == "year") {
        if (!d.hatJahr) return Ausgabe{};
        const int j = d.jahr;
        if (form == "short") {
            char b[8];
            std::snprintf(b, sizeof b, "%02d", std::abs(j) % 100);
            s = b;
        } else {
            s = std::to_string(std::abs(j));
        }
        if (j < 0) s += sprache_.begriff("bc").value_or("BC");
        else if (j > 0 && j < 1000) s += sprache_.begriff("ad").value_or("AD");
    } else if (name == "month") {
        if (d.monat == 0) {
            if (d.jahreszeit == 0) return Ausgabe{};
            char b[16];
            std::snprintf(b, sizeof b, "season-%02d", d.jahreszeit);
            s = sprache_.begriff(b, "long").value_or("");
        } else if (form == "numeric") {
            s = std::to_string(d.monat);
        } else if (form == "numeric-leading-zeros") {
            char b[8];
            std::snprintf(b, sizeof b, "%02d", d.monat);
            s = b;
        } else {
            char b[16];
            std::snprintf(b, sizeof b, "month-%02d", d.monat);
            s = sprache_.begriff(b, form == "short" ? "short" : "long").value_or(std::to_string(d.monat));
        }
        if (teil.attr_oder("strip-periods") == "true") s.erase(std::remove(s.begin(), s.end(), '.'), s.end());
    } else if (name == "day") {
        if (d.tag == 0) return Ausgabe{};
        if (form == "numeric-leading-zeros") {
            char b[8];
            std::snprintf(b, sizeof b, "%02d", d.tag);
            s = b;
        } else if (form == "ordinal" && (d.tag == 1 || !sprache_.tagOrdinalNurErster())) {
            char b[16];
            std::snprintf(b, sizeof b, "month-%02d", d.monat);
            s = sprache_.ordinal(d.tag, sprache_.geschlecht_von(b), false);
        } else {
            s = std::to_string(d.tag);
        }
    }
    if (s.empty()) return Ausgabe{};
    Ausgabe a = blatt(s);
    textfall(a, teil.attr_oder("text-case"));
    a = dekoriere(std::move(a), teil, false);
    return mit_affixen(std::move(a), ohnePrefix ? "" : teil.attr_oder("prefix"), ohneSuffix ? "" : teil.attr_oder("suffix"));
}

Ausgabe Darsteller::datum(const Knoten& k) {
    const std::string var = k.attr_oder("variable");
    ++aufgerufen_;
    if (unterdrueckt_.count(var)) return Ausgabe{};
    const Datum* d = p_.datum(var);
    if (!d) return Ausgabe{};
    ++gefuellt_;
    benutzt_.insert(var);
    const bool erstesDatum = !datumGesetzt_;
    datumGesetzt_ = true;
    if (d->teile.empty()) {
        Ausgabe a = reichtext(d->literal);
        textfall(a, k.attr_oder("text-case"));
        return dekoriere(std::move(a), k);
    }
    // The parts to render, in order, with the attributes that apply.
    std::vector<Knoten> teile;
    std::string trenner = k.attr_oder("delimiter");
    const std::string form = k.attr_oder("form");
    if (!form.empty()) {
        const Knoten* lokal = sprache_.datumsform(form);
        if (!lokal) return Ausgabe{};
        const std::string wahl = k.attr_oder("date-parts", "year-month-day");
        for (const Knoten& t : lokal->kinder) {
            if (t.name != "date-part") continue;
            const std::string n = t.attr_oder("name");
            if (n == "day" && wahl != "year-month-day") continue;
            if (n == "month" && wahl == "year") continue;
            Knoten kopie = t;
            // The style's date-part refines the locale's, except for affixes.
            for (const Knoten& eigen : k.kinder)
                if (eigen.name == "date-part" && eigen.attr_oder("name") == n)
                    for (const auto& [an, aw] : eigen.attribute) {
                        if (an == "prefix" || an == "suffix" || an == "name") continue;
                        bool ersetzt = false;
                        for (auto& [kn, kw] : kopie.attribute)
                            if (kn == an) {
                                kw = aw;
                                ersetzt = true;
                            }
                        if (!ersetzt) kopie.attribute.emplace_back(an, aw);
                    }
            teile.push_back(std::move(kopie));
        }
        trenner = lokal->attr_oder("delimiter");
    } else {
        for (const Knoten& t : k.kinder)
            if (t.name == "date-part") teile.push_back(t);
    }
    // Parts without data are left out.
    const Datumsteil& a = d->teile[0];
    std::vector<Knoten> da;
    for (Knoten& t : teile) {
        const std::string n = t.attr_oder("name");
        if (n == "day" && a.tag == 0) continue;
        if (n == "month" && a.monat == 0 && a.jahreszeit == 0) continue;
        da.push_back(std::move(t));
    }
    if (modus_ == Modus::Sortierung) {
        // A date in a sort macro sorts by its value, as far as the macro
        // shows it: year, month and day padded, missing parts as zero, so a
        // less precise date goes first; seasons do not count.
        bool jahr = false, monat = false, tag = false;
        for (const Knoten& t : da) {
            const std::string n = t.attr_oder("name");
            jahr = jahr || n == "year";
            monat = monat || n == "month";
            tag = tag || n == "day";
        }
        std::string s;
        for (const Datumsteil& t : d->teile) {
            char b[32];
            std::snprintf(b, sizeof b, "%06d%02d%02d", jahr ? t.jahr + 100000 : 0,
                          monat && t.monat <= 12 ? t.monat : 0, tag ? t.tag : 0);
            s += b;
        }
        return blatt(s);
    }
    auto zeige = [&](const Datumsteil& dt, std::size_t von, std::size_t bis, bool ohnePrefixErst, bool ohneSuffixLetzt) {
        std::vector<Ausgabe> r;
        for (std::size_t i = von; i < bis; ++i) {
            const std::string n = da[i].attr_oder("name");
            Ausgabe t = datumsteil(da[i], dt, n, ohnePrefixErst && i == von, ohneSuffixLetzt && i + 1 == bis);
            if (n == "year" && erstesDatum && implizitesSuffix && !z_.jahrSuffix.empty() && !ist_leer(t) &&
                modus_ != Modus::Sortierung) {
                t = gruppe({std::move(t), blatt(z_.jahrSuffix)});
            }
            r.push_back(std::move(t));
        }
        return verbinde(std::move(r), trenner);
    };
    Ausgabe inhalt;
    if (d->teile.size() == 2) {
        const Datumsteil& e = d->teile[1];
        std::string groesster;
        if (a.jahr != e.jahr) groesster = "year";
        else if (a.monat != e.monat || a.jahreszeit != e.jahreszeit) groesster = "month";
        else if (a.tag != e.tag) groesster = "day";
        if (groesster.empty()) {
            inhalt = zeige(a, 0, da.size(), false, false);
        } else {
            auto unterschied = [&](const std::string& n) {
                if (groesster == "year") return true;
                if (groesster == "month") return n != "year";
                return n == "day";
            };
            std::size_t erst = da.size(), letzt = 0;
            for (std::size_t i = 0; i < da.size(); ++i)
                if (unterschied(da[i].attr_oder("name"))) {
                    erst = std::min(erst, i);
                    letzt = i + 1;
                }
            std::string strich = "\u2013";
            for (const Knoten& t : da)
                if (t.attr_oder("name") == groesster) strich = t.attr_oder("range-delimiter", "\u2013");
            if (erst >= letzt) {
                inhalt = zeige(a, 0, da.size(), false, false);
            } else {
                std::vector<Ausgabe> r;
                r.push_back(zeige(a, 0, erst, false, false));
                Ausgabe mitte;
                mitte.kinder.push_back(zeige(a, erst, letzt, false, true));
                mitte.kinder.push_back(blatt(strich));
                mitte.kinder.push_back(zeige(e, erst, letzt, true, false));
                r.push_back(std::move(mitte));
                r.push_back(zeige(a, letzt, da.size(), false, false));
                inhalt = verbinde(std::move(r), trenner);
            }
        }
    } else {
        inhalt = zeige(a, 0, da.size(), false, false);
        if (d->offen) inhalt = gruppe({std::move(inhalt), blatt("\u2013")});
    }
    textfall(inhalt, k.attr_oder("text-case"));
    return dekoriere(std::move(inhalt), k);
}

// ---------------------------------------------------------------- group, choose

Ausgabe Darsteller::gruppe_(const Knoten& k) {
    const int a0 = aufgerufen_, g0 = gefuellt_;
    const std::string aussen = std::exchange(gruppenTrenner_, k.attr_oder("delimiter"));
    Ausgabe inhalt = kinder(k, gruppenTrenner_);
    gruppenTrenner_ = aussen;
    const bool riefVariablen = aufgerufen_ > a0;
    const bool fand = gefuellt_ > g0;
    if (riefVariablen && !fand) return Ausgabe{};
    // A group that prints something keeps the groups around it, even when
    // it holds terms only ("In" before an empty container title).
    if (!ist_leer(inhalt)) ++gefuellt_;
    return dekoriere(std::move(inhalt), k);
}

bool Darsteller::bedingung(const Knoten& k) {
    const std::string passung = k.attr_oder("match", "all");
    std::vector<bool> ergebnisse;
    for (const auto& [n, w] : k.attribute) {
        if (n == "match") continue;
        for (const std::string& wert : teile_leer(w)) {
            bool r = false;
            if (n == "type") r = p_.typ == wert;
            else if (n == "variable") {
                if (wert == "locator") r = !z_.locator.empty();
                else if (wert == "citation-number") r = z_.nummer > 0;
                else if (wert == "year-suffix") r = !z_.jahrSuffix.empty();
                else if (wert == "first-reference-note-number") r = z_.ersteNotiz > 0;
                else if (unterdrueckt_.count(wert)) r = false;
                else r = p_.text(wert) || p_.namenliste(wert) || p_.datum(wert) ||
                         (wert == "page-first" && p_.text("page"));
            } else if (n == "is-numeric") {
                std::string v;
                if (wert == "locator") v = z_.locator;
                else if (const std::string* s = p_.text(wert)) v = *s;
                r = !v.empty() && ist_numerisch(v);
            } else if (n == "is-uncertain-date") {
                const Datum* d = p_.datum(wert);
                r = d && d->unsicher;
            } else if (n == "locator") {
                std::string l = z_.label;
                if (l == "sub-verbo") l = "sub verbo";
                r = !z_.locator.empty() && (l == wert || (wert == "sub-verbo" && l == "sub verbo"));
            } else if (n == "position") {
                if (modus_ == Modus::Verzeichnis) r = false;
                else if (wert == "first") r = z_.position == "first";
                else if (wert == "subsequent") r = z_.position != "first";
                else if (wert == "ibid") r = z_.position == "ibid" || z_.position == "ibid-with-locator";
                else if (wert == "ibid-with-locator") r = z_.position == "ibid-with-locator";
                else if (wert == "near-note") r = z_.nahe && z_.position != "first";
            } else if (n == "disambiguate") {
                const bool an = z_.disambiguieren > disambiguierTests_++;
                r = (wert == "true") == an;
            } else {
                continue;
            }
            ergebnisse.push_back(r);
        }
    }
    if (ergebnisse.empty()) return false;
    if (passung == "any") return std::find(ergebnisse.begin(), ergebnisse.end(), true) != ergebnisse.end();
    if (passung == "none") return std::find(ergebnisse.begin(), ergebnisse.end(), true) == ergebnisse.end();
    return std::find(ergebnisse.begin(), ergebnisse.end(), false) == ergebnisse.end();
}

Ausgabe Darsteller::waehle(const Knoten& k) {
    for (const Knoten& zweig : k.kinder) {
        // The elements of a branch stand in the enclosing group, between
        // that group's delimiters.
        if (zweig.name == "else" || bedingung(zweig)) return kinder(zweig, gruppenTrenner_);
    }
    return Ausgabe{};
}

// ---------------------------------------------------------------- names

Ausgabe Darsteller::ein_name(const Name& n, const Knoten* name, bool umgekehrt) {
    std::string form = erbe(name, "form", "name-form", "long");
    std::string initialen = erbe(name, "initialize-with", "initialize-with", "");
    const bool mitInitialen = name ? (name->attr("initialize-with") || (bereich_ && bereich_->attr("initialize-with")) ||
                                      stil_.wurzel->attr("initialize-with"))
                                   : ((bereich_ && bereich_->attr("initialize-with")) || stil_.wurzel->attr("initialize-with"));
    bool initialisieren = erbe(name, "initialize", "initialize", "true") != "false";
    int stufe = 0;
    if (auto it = z_.vornamen.find(name_schluessel(n)); it != z_.vornamen.end()) stufe = std::max(stufe, it->second);
    bool mitInit = mitInitialen;
    if (stufe >= 1 && form == "short") {
        form = "long";
    } else if (stufe >= 1 && mitInit) {
        mitInit = false;
    }
    if (stufe >= 2) mitInit = false;
    const Knoten* teilGegeben = nullptr;
    const Knoten* teilFamilie = nullptr;
    if (name)
        for (const Knoten& t : name->kinder)
            if (t.name == "name-part") {
                if (t.attr_oder("name") == "given") teilGegeben = &t;
                else if (t.attr_oder("name") == "family") teilFamilie = &t;
            }
    auto teil = [&](std::string text, const Knoten* t) {
        Ausgabe a = reichtext(text);
        if (!t || ist_leer(a)) return a;
        textfall(a, t->attr_oder("text-case"));
        return dekoriere(std::move(a), *t);
    };
    if (n.istLiteral()) return teil(n.literal, teilFamilie);
    // A name of one part only (a pseudonym) stands as it is written.
    if (n.family.empty() && n.literal.empty()) return teil(n.given, teilFamilie);

    std::string gegeben = n.given;
    if (mitInit && !gegeben.empty()) {
        // "John Henry" -> "J. H."; hyphenated names keep the hyphen.
        const bool bindestrich = stil_.wurzel->attr_oder("initialize-with-hyphen", "true") != "false";
        std::string aus;
        std::string wort;
        // A word followed by a period is already an abbreviation ("Ph.",
        // "ME."): it stays as written. A single letter is an initial. Other
        // words give their first letter, or stay whole without initialize.
        auto schiebe = [&](char trenn, bool mitPunkt) {
            if (wort.empty()) return;
            // Markup around the word ("<b>John</b>") stays around its initial.
            std::string vorMarke, nachMarke;
            while (wort.size() > 2 && wort[0] == '<' && wort.find('>') != std::string::npos &&
                   wort.find('>') + 1 < wort.size()) {
                const std::size_t e = wort.find('>') + 1;
                vorMarke += wort.substr(0, e);
                wort.erase(0, e);
            }
            while (wort.size() > 2 && wort.back() == '>' && wort.rfind('<') != std::string::npos && wort.rfind('<') > 0) {
                const std::size_t a = wort.rfind('<');
                nachMarke = wort.substr(a) + nachMarke;
                wort.erase(a);
            }
            icu::UnicodeString u = icu::UnicodeString::fromUTF8(wort);
            const bool einBuchstabe = u.length() == U16_LENGTH(u.char32At(0));
            std::string kopf;
            bool ganzesWort = false;
            bool hatBuchstaben = false;
            for (int32_t j = 0; j < u.length() && !hatBuchstaben; j = u.moveIndex32(j, 1))
                hatBuchstaben = u_isalpha(u.char32At(j));
            if (!hatBuchstaben) {
                // Punctuation of its own (the ")" closing "(George L.)")
                // stands as written after the initial before it.
                aus += wort;
                wort.clear();
                return;
            } else if (!u_isalpha(u.char32At(0))) {
                // A word that begins with punctuation ("(George") is not
                // an initial.
                ganzesWort = true;
            } else if (u.length() > 0 && u_islower(u.char32At(0)) && !mitPunkt && !einBuchstabe && trenn == '-') {
                // the lower-case second part of a hyphenated name ("G-ping")
                // has no initial of its own
                wort.clear();
                return;
            } else if (u.length() > 0 && u_islower(u.char32At(0)) && !mitPunkt && !einBuchstabe) {
                // particles such as "de" are not initialised
                ganzesWort = true;
            } else if (mitPunkt || einBuchstabe) {
                kopf = (einBuchstabe ? gross(wort) : wort) + initialen;
            } else if (!initialisieren) {
                ganzesWort = true;
            } else {
                icu::UnicodeString erster(u, 0, U16_LENGTH(u.char32At(0)));
                erster.toUTF8String(kopf);
                kopf = gross(kopf);
                // Two capitals before lower case ("TSerendorjiin") are one
                // letter of the alphabet: "Ts."
                if (u.length() > 2 && u_isupper(u.char32At(0)) && u_isupper(u.char32At(1)) && u_islower(u.char32At(2))) {
                    icu::UnicodeString zweiter(u, U16_LENGTH(u.char32At(0)), U16_LENGTH(u.char32At(1)));
                    std::string z;
                    zweiter.toUTF8String(z);
                    kopf += klein(z);
                }
                kopf += initialen;
            }
            if (ganzesWort) {
                if (!aus.empty() && aus.back() != ' ') aus += ' ';
                kopf = wort + " ";
            }
            if (trenn == '-' && !aus.empty()) {
                while (!aus.empty() && aus.back() == ' ') aus.pop_back();
                aus += bindestrich ? "-" : "";
            }
            if (!vorMarke.empty() || !nachMarke.empty()) {
                std::size_t ende = kopf.size();
                while (ende > 0 && kopf[ende - 1] == ' ') --ende;
                kopf = vorMarke + kopf.substr(0, ende) + nachMarke + kopf.substr(ende);
            }
            aus += kopf;
            wort.clear();
        };
        char letzterTrenner = ' ';
        for (std::size_t i = 0; i < gegeben.size(); ++i) {
            const char c = gegeben[i];
            if (c == ' ' || c == '.' || c == '-') {
                schiebe(letzterTrenner, c == '.');
                if (c == '-') letzterTrenner = '-';
                else if (c == ' ' || c == '.') letzterTrenner = ' ';
            } else {
                wort += c;
            }
        }
        schiebe(letzterTrenner, false);
        while (!aus.empty() && aus.back() == ' ') aus.pop_back();
        gegeben = aus;
    }
    const bool keinLeer = ohne_leerzeichen(n);
    if (form == "short") {
        std::string fam = keinLeer ? n.family : verbinde_woerter({n.nondropping, n.family});
        return teil(fam, teilFamilie);
    }
    if (keinLeer) {
        std::vector<Ausgabe> r;
        r.push_back(teil(n.family, teilFamilie));
        r.push_back(teil(n.given, teilGegeben));
        return verbinde(std::move(r), "");
    }
    const std::string trenn = modus_ == Modus::Sortierung
                                  ? sortiertrenner(erbe(name, "sort-separator", "sort-separator", ", "))
                                  : erbe(name, "sort-separator", "sort-separator", ", ");
    const std::string herabstufen = stil_.wurzel->attr_oder("demote-non-dropping-particle", "display-and-sort");
    // Each part in its name-part's formatting and case, a particle in that
    // of its name part (non-dropping: family, dropping: given); the
    // name-part's affixes around the whole block.
    auto form_von = [&](const std::string& text, const Knoten* t) {
        Ausgabe a = reichtext(text);
        if (!t || ist_leer(a)) return a;
        textfall(a, t->attr_oder("text-case"));
        return dekoriere(std::move(a), *t, false);
    };
    auto block = [&](std::vector<Ausgabe> teile, const Knoten* t) {
        Ausgabe g;
        std::string bisher;
        for (Ausgabe& a : teile) {
            if (ist_leer(a)) continue;
            if (!bisher.empty()) {
                const char l = bisher.back();
                // An elided particle ("d’", "al-") joins the next part directly.
                if (!(l == ' ' || l == '\'' || l == '-' ||
                      (bisher.size() >= 3 && bisher.compare(bisher.size() - 3, 3, "\u2019") == 0)))
                    g.kinder.push_back(blatt(" "));
            }
            bisher = klartext(a);
            g.kinder.push_back(std::move(a));
        }
        if (!t || ist_leer(g)) return g;
        return mit_affixen(std::move(g), t->attr_oder("prefix"), t->attr_oder("suffix"));
    };
    auto ohne_leer_am_ende = [](std::string t) {
        while (!t.empty() && t.back() == ' ') t.pop_back();
        return t;
    };
    const std::string nd = ohne_leer_am_ende(n.nondropping);
    const std::string nd_roh = n.nondropping;  // a trailing space keeps it apart
    std::vector<Ausgabe> r;
    if (umgekehrt) {
        Ausgabe familie, vorname;
        // "sort-only" demotes the particle in sort keys and nowhere else.
        if (herabstufen == "never" || (herabstufen == "sort-only" && modus_ != Modus::Sortierung)) {
            familie = block({form_von(nd_roh, teilFamilie), form_von(n.family, teilFamilie)}, teilFamilie);
            vorname = block({form_von(gegeben, teilGegeben), form_von(n.dropping, teilGegeben)}, teilGegeben);
        } else {
            familie = block({form_von(n.family, teilFamilie)}, teilFamilie);
            vorname = block({form_von(gegeben, teilGegeben), form_von(n.dropping, teilGegeben), form_von(nd, teilFamilie)},
                            teilGegeben);
        }
        r.push_back(std::move(familie));
        r.push_back(std::move(vorname));
        if (!n.suffix.empty()) r.push_back(blatt(n.suffix));
        return verbinde(std::move(r), trenn);
    }
    Ausgabe vorname = block({form_von(gegeben, teilGegeben)}, teilGegeben);
    std::vector<Ausgabe> familienteile{form_von(n.dropping, teilGegeben), form_von(nd_roh, teilFamilie),
                                       form_von(n.family, teilFamilie)};
    if (!n.suffix.empty()) {
        // The suffix stands in the family's block, after a comma if written so.
        Ausgabe letzter = std::move(familienteile.back());
        familienteile.back() = gruppe({std::move(letzter), blatt(n.kommaVorSuffix ? "," : "")});
        familienteile.push_back(blatt(n.suffix));
    }
    Ausgabe familie = block(std::move(familienteile), teilFamilie);
    // No second space after a given name whose affix ends in one.
    const std::string vornameText = klartext(vorname);
    const bool endetLeer = !vornameText.empty() && (vornameText.back() == ' ' ||
                                                    (vornameText.size() >= 2 &&
                                                     vornameText.compare(vornameText.size() - 2, 2, "\u00A0") == 0));
    Ausgabe g;
    g.kinder.push_back(std::move(vorname));
    if (!gegeben.empty() && !endetLeer) g.kinder.push_back(blatt(" "));
    g.kinder.push_back(std::move(familie));
    return g;
}

Ausgabe Darsteller::namenliste(const std::vector<Name>& liste, const Knoten* name, const Knoten* etal, bool& abgekuerzt,
                               int& gezeigt) {
    const bool folgend = modus_ == Modus::Zitat && z_.position != "first";
    auto zahlattr = [&](const std::string& a, int vorgabe) {
        const std::string w = erbe(name, a, a, "");
        return w.empty() ? vorgabe : std::atoi(w.c_str());
    };
    int min = zahlattr("et-al-min", 0);
    int erste = zahlattr("et-al-use-first", 0);
    if (folgend) {
        min = zahlattr("et-al-subsequent-min", min);
        erste = zahlattr("et-al-subsequent-use-first", erste);
    }
    bool letzte = erbe(name, "et-al-use-last", "et-al-use-last", "false") == "true";
    if (sortNamenMin >= 0) min = sortNamenMin;
    if (sortNamenErste >= 0) erste = sortNamenErste;
    if (sortNamenLetzte >= 0) letzte = sortNamenLetzte > 0;
    const int n = static_cast<int>(liste.size());
    // Without et-al-use-first nothing is abbreviated.
    const bool ersteGesetzt = !erbe(name, "et-al-use-first", "et-al-use-first", "").empty() || sortNamenErste >= 0;
    abgekuerzt = min > 0 && ersteGesetzt && n >= min && erste < n;
    if (abgekuerzt && modus_ != Modus::Sortierung) {
        erste += z_.zusatzNamen;
        if (erste >= n) abgekuerzt = false;
    }
    gezeigt = abgekuerzt ? erste : n;
    const std::string form = erbe(name, "form", "name-form", "long");
    if (form == "count") return Ausgabe{};
    const std::string sortfolge =
        modus_ == Modus::Sortierung ? "all" : erbe(name, "name-as-sort-order", "name-as-sort-order", "");
    const std::string trenner = erbe(name, "delimiter", "name-delimiter", ", ");
    const std::string und = erbe(name, "and", "and", "");
    const std::string vorLetztem = erbe(name, "delimiter-precedes-last", "delimiter-precedes-last", "contextual");
    const std::string vorEtAl = erbe(name, "delimiter-precedes-et-al", "delimiter-precedes-et-al", "contextual");
    std::vector<Ausgabe> namen;
    std::vector<bool> umgekehrt;
    for (int i = 0; i < gezeigt; ++i) {
        const bool u = sortfolge == "all" || (sortfolge == "first" && i == 0);
        umgekehrt.push_back(u && !ohne_leerzeichen(liste[i]) && !liste[i].istLiteral());
        Ausgabe a = ein_name(liste[i], name, u);
        if (name) a = dekoriere(std::move(a), *name, false);
        if (autorersatz && autorersatz->regel != "complete-all" && i < autorersatz->gleicheNamen) {
            if (autorersatz->regel == "complete-each" || autorersatz->regel == "partial-each" ||
                (autorersatz->regel == "partial-first" && i == 0))
                a = blatt(autorersatz->text);
        }
        namen.push_back(std::move(a));
    }
    if (autorersatz && autorersatz->regel == "complete-each") {
        for (auto& a : namen) a = blatt(autorersatz->text);
    }
    Ausgabe g;
    if (modus_ == Modus::Sortierung) {
        // A sort key holds the names alone, each part apart from the next,
        // without "and" or "et al.".
        for (int i = 0; i < gezeigt; ++i) {
            if (i > 0) g.kinder.push_back(blatt(sortiertrenner(trenner)));
            g.kinder.push_back(std::move(namen[i]));
        }
        if (abgekuerzt && letzte && gezeigt + 1 < n) {
            g.kinder.push_back(blatt(sortiertrenner(trenner)));
            g.kinder.push_back(ein_name(liste.back(), name, true));
        }
        return g;
    }
    for (int i = 0; i < gezeigt; ++i) {
        if (i > 0) {
            const bool letzter = i == gezeigt - 1 && !abgekuerzt;
            if (letzter && !und.empty()) {
                bool mitTrenner = false;
                if (vorLetztem == "always") mitTrenner = true;
                else if (vorLetztem == "contextual") mitTrenner = gezeigt >= 3;
                else if (vorLetztem == "after-inverted-name") mitTrenner = umgekehrt[i - 1];
                g.kinder.push_back(blatt(mitTrenner ? trenner : " "));
                std::string wort = und == "symbol" ? "&" : sprache_.begriff("and").value_or("and");
                g.kinder.push_back(blatt(wort + " "));
            } else {
                g.kinder.push_back(blatt(trenner));
            }
        }
        g.kinder.push_back(std::move(namen[i]));
    }
    if (abgekuerzt && gezeigt > 0) {
        if (letzte && gezeigt + 1 < n) {
            g.kinder.push_back(blatt(trenner + "\u2026 "));
            Ausgabe l = ein_name(liste.back(), name, sortfolge == "all");
            if (name) l = dekoriere(std::move(l), *name, false);
            g.kinder.push_back(std::move(l));
        } else {
            const std::string term = etal ? etal->attr_oder("term", "et-al") : "et-al";
            const std::string wort = sprache_.begriff(term).value_or("et al.");
            if (!wort.empty()) {
                bool mitTrenner = false;
                if (vorEtAl == "always") mitTrenner = true;
                else if (vorEtAl == "contextual") mitTrenner = gezeigt >= 2;
                else if (vorEtAl == "after-inverted-name") mitTrenner = umgekehrt.back();
                // A term in a script without spaces ("等") follows directly.
                const unsigned char w0 = static_cast<unsigned char>(wort[0]);
                const bool ohneLeer = w0 >= 0xE3 && w0 <= 0xED;
                if (mitTrenner || !ohneLeer) g.kinder.push_back(blatt(mitTrenner ? trenner : " "));
                Ausgabe e = blatt(wort);
                if (etal) e = dekoriere(std::move(e), *etal);
                g.kinder.push_back(std::move(e));
                // The name's formatting spans the list with its "et al."
                if (name) g = dekoriere(std::move(g), *name, false);
            }
        }
    }
    return g;
}

Ausgabe Darsteller::namenlabel(const Knoten& k, const std::string& rolle, std::size_t anzahl) {
    const std::string plural = k.attr_oder("plural", "contextual");
    const bool mehrzahl = plural == "always" || (plural == "contextual" && anzahl > 1);
    auto b = sprache_.begriff(rolle, k.attr_oder("form", "long"), mehrzahl);
    if (!b || b->empty()) return Ausgabe{};
    Ausgabe a = blatt(*b);
    textfall(a, k.attr_oder("text-case"), true);
    if (k.attr_oder("strip-periods") == "true") entferne_punkte(a);
    return dekoriere(std::move(a), k);
}

Ausgabe Darsteller::namen(const Knoten& k, const Knoten* erbeVon) {
    const bool erstes = !ersteNamenFertig_ && !imErsatz_;
    if (modus_ == Modus::Zitat && z_.autorUnterdrueckt && erstes && namesTiefe_ == 0) {
        ersteNamenFertig_ = true;
        ++aufgerufen_;
        ++gefuellt_;
        return Ausgabe{};
    }
    const Knoten* name = k.kind("name");
    const Knoten* etal = k.kind("et-al");
    const Knoten* lab = k.kind("label");
    const Knoten* ersatz = k.kind("substitute");
    if (erbeVon) {
        if (!name) name = erbeVon->kind("name");
        if (!etal) etal = erbeVon->kind("et-al");
        if (!lab) lab = erbeVon->kind("label");
    }
    bool labelVorne = false;
    for (const Knoten& c : k.kinder) {
        if (c.name == "name") break;
        if (c.name == "label") labelVorne = true;
    }
    const std::string trenner = erbe(&k, "delimiter", "names-delimiter", "");
    std::vector<std::string> vars = teile_leer(k.attr_oder("variable"));
    ++aufgerufen_;
    struct Liste {
        std::string rolle;
        const std::vector<Name>* namen;
    };
    std::vector<Liste> listen;
    for (const std::string& v : vars) {
        if (unterdrueckt_.count(v)) continue;
        if (const auto* l = p_.namenliste(v)) listen.push_back({v, l});
    }
    // Editor and translator who are the same people appear once.
    {
        int ed = -1, tr = -1;
        for (int i = 0; i < static_cast<int>(listen.size()); ++i) {
            if (listen[i].rolle == "editor") ed = i;
            if (listen[i].rolle == "translator") tr = i;
        }
        // (Only where the locale has a word for both roles.)
        const auto beide = sprache_.begriff("editortranslator");
        if (ed >= 0 && tr >= 0 && beide && !beide->empty() && listen[ed].namen->size() == listen[tr].namen->size()) {
            bool gleich = true;
            for (std::size_t i = 0; i < listen[ed].namen->size(); ++i)
                if (name_schluessel((*listen[ed].namen)[i]) != name_schluessel((*listen[tr].namen)[i])) gleich = false;
            if (gleich) {
                listen[ed].rolle = "editortranslator";
                listen.erase(listen.begin() + tr);
            }
        }
    }
    const std::string form = erbe(name, "form", "name-form", "long");
    // The author substitute replaces the names element; for names that
    // stand in through a substitute it replaces the names and their labels
    // stay ("--- ed.").
    const bool ersetzeDirekt = autorersatz && autorersatz->regel == "complete-all" && modus_ == Modus::Verzeichnis &&
                               erstes && !ersteNamenFertig_;
    const bool alleErsetzen = autorersatz && autorersatz->regel == "complete-all" && modus_ == Modus::Verzeichnis &&
                              namenErsetzen_;
    if (!listen.empty()) {
        ++gefuellt_;
        for (const Liste& l : listen) {
            benutzt_.insert(l.rolle == "editortranslator" ? "editor" : l.rolle);
            // A variable that stands in for the names is printed once, even
            // within the substitute itself.
            if (imErsatz_) {
                if (l.rolle == "editortranslator") {
                    unterdrueckt_.insert("editor");
                    unterdrueckt_.insert("translator");
                } else {
                    unterdrueckt_.insert(l.rolle);
                }
            }
        }
        std::vector<Ausgabe> teile;
        int gesamt = 0;
        for (const Liste& l : listen) {
            bool abgekuerzt = false;
            int gezeigt = 0;
            ++namesTiefe_;
            Ausgabe liste = namenliste(*l.namen, name, etal, abgekuerzt, gezeigt);
            --namesTiefe_;
            // The name element's affixes stand around the whole list.
            if (name && modus_ != Modus::Sortierung && !ist_leer(liste))
                liste = mit_affixen(std::move(liste), name->attr_oder("prefix"), name->attr_oder("suffix"));
            gesamt += gezeigt;
            sichtbareNamen.insert(sichtbareNamen.end(), l.namen->begin(),
                                  l.namen->begin() + std::min<std::size_t>(gezeigt, l.namen->size()));
            if (erstes && !ersteNamenFertig_) {
                ersteNamen.insert(ersteNamen.end(), l.namen->begin(), l.namen->end());
            }
            if (form == "count") continue;
            if (alleErsetzen) liste = teile.empty() ? blatt(autorersatz->text) : Ausgabe{};
            // A sort key holds the names without their role.
            if (lab && modus_ != Modus::Sortierung) {
                Ausgabe lb = namenlabel(*lab, l.rolle, l.namen->size());
                if (labelVorne) liste = gruppe({std::move(lb), std::move(liste)});
                else liste = gruppe({std::move(liste), std::move(lb)});
            }
            if (alleErsetzen && teile.size() > 0) {
                // Later lists fold into the substitute with their labels.
                if (!ist_leer(liste)) teile.back() = gruppe({std::move(teile.back()), std::move(liste)});
                continue;
            }
            teile.push_back(std::move(liste));
        }
        // Only the first names that stand in are replaced.
        if (alleErsetzen) namenErsetzen_ = false;
        Ausgabe inhalt;
        if (form == "count") {
            inhalt = gesamt > 0 ? blatt(std::to_string(gesamt)) : Ausgabe{};
        } else {
            inhalt = verbinde(std::move(teile), trenner);
        }
        if (erstes && !ersteNamenFertig_) {
            ersteNamenFertig_ = true;
            ersteNamenText = klartext(inhalt);
            if (ersetzeDirekt) {
                if (autorersatz->text.empty()) return Ausgabe{};
                return mit_affixen(blatt(autorersatz->text), k.attr_oder("prefix"), k.attr_oder("suffix"));
            }
        }
        // Names standing in for others take the formatting of the names
        // they replace, not a second one of their own.
        if (erbeVon) return mit_affixen(std::move(inhalt), k.attr_oder("prefix"), k.attr_oder("suffix"));
        return dekoriere(std::move(inhalt), k);
    }
    if (ersatz) {
        for (const Knoten& c : ersatz->kinder) {
            const std::set<std::string> vorher = benutzt_;
            const bool warImErsatz = imErsatz_;
            imErsatz_ = true;
            const std::size_t sichtbarVorher = sichtbareNamen.size();
            const bool warErsetzen = namenErsetzen_;
            // Names may stand in directly or through a macro ("editor"); the
            // substitute replaces them alike, their labels stay ("———, ed.").
            namenErsetzen_ = erstes && !ersteNamenFertig_ && (c.name == "names" || c.name == "text");
            Ausgabe a = c.name == "names" ? namen(c, &k) : element(c);
            namenErsetzen_ = warErsetzen;
            imErsatz_ = warImErsatz;
            const bool namenDarin = c.name == "names" || sichtbareNamen.size() > sichtbarVorher;
            if (!ist_leer(a)) {
                for (const std::string& v : benutzt_)
                    if (!vorher.count(v)) unterdrueckt_.insert(v);
                if (namenDarin && erstes && !ersteNamenFertig_) {
                    ersteNamenFertig_ = true;
                    ersteNamen.assign(sichtbareNamen.begin() + static_cast<std::ptrdiff_t>(sichtbarVorher),
                                      sichtbareNamen.end());
                    ersteNamenText = klartext(a);
                    if (autorersatz && autorersatz->regel == "complete-all" && modus_ == Modus::Verzeichnis &&
                        autorersatz->text.empty())
                        return Ausgabe{};
                }
                if (erstes && !ersteNamenFertig_) {
                    // A text standing in for the names (a title) is
                    // replaced whole, whatever the rule.
                    ersteNamenFertig_ = true;
                    ersteNamenText = klartext(a);
                    if (autorersatz && modus_ == Modus::Verzeichnis) {
                        if (autorersatz->text.empty()) return Ausgabe{};
                        return blatt(autorersatz->text);
                    }
                }
                ++gefuellt_;
                // Names standing in take the affixes of the names element.
                if (namenDarin) return mit_affixen(std::move(a), k.attr_oder("prefix"), k.attr_oder("suffix"));
                return a;
            }
            // A term the style or locale sets to nothing is a deliberate
            // empty substitute: the search ends there.
            if (c.name == "text" && c.attr("term")) {
                const auto b = sprache_.begriff(*c.attr("term"), c.attr_oder("form", "long"), c.attr_oder("plural") == "true");
                if (b && b->empty()) return Ausgabe{};
            }
        }
    }
    return Ausgabe{};
}

}  // namespace rechenkern::csl
