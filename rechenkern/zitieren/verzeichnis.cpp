// The bibliography: the cited works in the bibliography's order, with the
// subsequent-author substitute and the second-field alignment.

#include "zitieren/lauf.hpp"

#include <algorithm>
#include <optional>

namespace rechenkern::csl {

namespace {

// The innermost display block at the end of an entry, if it ends in one.
Ausgabe* letzter_block(Ausgabe& a) {
    Ausgabe* block = nullptr;
    Ausgabe* k = &a;
    while (k) {
        if (!k->anzeige.empty() && !k->kinder.empty()) block = k;
        Ausgabe* letztes = nullptr;
        for (auto it = k->kinder.rbegin(); it != k->kinder.rend(); ++it)
            if (!ist_leer(*it)) {
                letztes = &*it;
                break;
            }
        k = letztes;
    }
    return block;
}

// An entry beside its first field ends with its last mark, not with the
// space of a suffix.
bool ohne_leerzeichen_am_ende(Ausgabe& a) {
    if (a.kinder.empty()) {
        while (!a.text.empty() && a.text.back() == ' ') a.text.pop_back();
        return !a.text.empty();
    }
    for (auto it = a.kinder.rbegin(); it != a.kinder.rend(); ++it)
        if (ohne_leerzeichen_am_ende(*it)) return true;
    return false;
}

}  // namespace

void Prozessor::verzeichnis(Ergebnis& e) {
    e.hatVerzeichnis = true;
    const Knoten& bl = *stil_.verzeichnis->kind("layout");
    const auto ordnung = sortiert(reihe_, stil_.verzeichnis);
    const std::string ersatzText = stil_.verzeichnis->attr_oder("subsequent-author-substitute");
    const bool ersetzen = stil_.verzeichnis->attr("subsequent-author-substitute") != nullptr;
    const std::string ersatzRegel = stil_.verzeichnis->attr_oder("subsequent-author-substitute-rule", "complete-all");
    const bool zweitesFeld = stil_.verzeichnis->attr("second-field-align") != nullptr;
    std::vector<Name> vorigeNamen;
    std::string vorigerText;
    for (const std::string& id : ordnung) {
        const Posten& p = *posten(id);
        Zitierstand z = staende_[id].basis;
        // Names added and given names expanded to tell citations apart
        // belong to the citations; the bibliography's et-al rules are its own.
        z.vornamen.clear();
        z.zusatzNamen = 0;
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
            // The same people count as the same authors, whatever their
            // role's label ("Doe, John, ed." after "Doe, John").
            const bool alleGleich = d.ersteNamenText == vorigerText ||
                                    (!d.ersteNamen.empty() && gleich == static_cast<int>(d.ersteNamen.size()) &&
                                     d.ersteNamen.size() == vorigeNamen.size());
            bool anwenden = false;
            if (ersatzRegel == "complete-all" || ersatzRegel == "complete-each") anwenden = alleGleich;
            else anwenden = gleich > 0 || (d.ersteNamen.empty() && vorigeNamen.empty() && alleGleich);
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
            // Element by element with a fresh renderer: the first pass has
            // already used up the variables it substituted.
            Darsteller f(stil_, sprache_, p, z, stil_.verzeichnis, Modus::Verzeichnis);
            f.implizitesSuffix = implizitesSuffix_;
            f.autorersatz = genutzt->autorersatz;
            std::vector<Ausgabe> teile;
            for (const Knoten& c : bl.kinder) teile.push_back(f.element(c));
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
            Ausgabe h = gruppe({std::move(a)});
            h.format = layoutformat(bl);
            // An entry that ends in a block of its own (a right-inline
            // column) takes its closing punctuation inside that block.
            std::string suffix = bl.attr_oder("suffix");
            if (Ausgabe* block = letzter_block(h); block && !suffix.empty()) {
                block->kinder.push_back(blatt(suffix));
                suffix.clear();
            }
            v.inhalt = mit_affixen(std::move(h), bl.attr_oder("prefix"), suffix);
        }
        if (v.hatErstesFeld) ohne_leerzeichen_am_ende(v.inhalt);
        e.verzeichnis.push_back(std::move(v));
    }
}

}  // namespace rechenkern::csl
