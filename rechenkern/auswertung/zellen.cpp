#include "auswertung/zellen.hpp"
#include "auswertung/quellen.hpp"

#include "statistik/grundlagen.hpp"
#include "text/normal.hpp"
#include "text/teile.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

namespace rechenkern::auswertung {

namespace {

constexpr std::string_view minuszeichen = "\xE2\x88\x92";  // U+2212

bool nur_ascii(std::string_view t) {
    for (unsigned char c : t)
        if (c >= 0x80) return false;
    return true;
}

std::string klein(std::string_view t) { return nur_ascii(t) ? text::ascii_klein(t) : text::klein(t); }

bool ziffer(char c) { return c >= '0' && c <= '9'; }


// Optional sign, digits with an optional fractional part (at least one
// digit on either side of the point), optional exponent with at least one
// digit.
bool zahlform(std::string_view t) {
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t vorne = 0, hinten = 0;
    while (i < t.size() && ziffer(t[i])) ++i, ++vorne;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && ziffer(t[i])) ++i, ++hinten;
    }
    if (vorne + hinten == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        std::size_t e = 0;
        while (i < t.size() && ziffer(t[i])) ++i, ++e;
        if (e == 0) return false;
    }
    return i == t.size();
}

// Whether a text that from_chars found out of range lies below the smallest
// subnormal (a number, zero) or above the largest double (no number): the
// decimal exponent of its first significant digit decides.
bool unterlauf(std::string_view t) {
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    long long stelle = 0;  // exponent of the first non-zero digit
    bool gefunden = false;
    long long vorne = 0;
    while (i < t.size() && ziffer(t[i])) {
        if (gefunden) ++vorne;
        else if (t[i] != '0') gefunden = true;
        ++i;
    }
    if (gefunden) stelle = vorne;
    if (i < t.size() && t[i] == '.') {
        ++i;
        long long nach = 0;
        while (i < t.size() && ziffer(t[i])) {
            ++nach;
            if (!gefunden && t[i] != '0') {
                gefunden = true;
                stelle = -nach;
            }
            ++i;
        }
    }
    long long exponent = 0;
    if (i < t.size()) {
        ++i;
        bool negativ = false;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) negativ = t[i++] == '-';
        while (i < t.size()) {
            if (exponent < 1000000000LL) exponent = exponent * 10 + (t[i] - '0');
            ++i;
        }
        if (negativ) exponent = -exponent;
    }
    return stelle + exponent < 0;
}

}  // namespace

std::size_t Formen::zaehle(std::string_view text) {
    if (2 * (texte_.size() + 1) > plaetze_.size()) {
        plaetze_.assign(std::max<std::size_t>(64, plaetze_.size() * 2), Platz{});
        const std::size_t maske = plaetze_.size() - 1;
        for (std::size_t i = 0; i < texte_.size(); ++i) {
            std::size_t p = hashes_[i] & maske;
            while (plaetze_[p].form != 0) p = (p + 1) & maske;
            plaetze_[p] = Platz{static_cast<std::uint32_t>(i + 1), static_cast<std::uint32_t>(hashes_[i] >> 32)};
        }
    }
    const std::size_t h = std::hash<std::string_view>{}(text);
    const auto marke = static_cast<std::uint32_t>(h >> 32);
    const std::size_t maske = plaetze_.size() - 1;
    std::size_t p = h & maske;
    while (plaetze_[p].form != 0) {
        // The hash's upper half spares reading the texts of other forms,
        // which lie scattered over the table's cells.
        if (plaetze_[p].marke == marke) {
            const std::size_t i = plaetze_[p].form - 1;
            const std::string_view& w = texte_[i];
            bool gleich = w.size() == text.size();
            for (std::size_t j = 0; gleich && j < w.size(); ++j) gleich = w[j] == text[j];
            if (gleich) {
                ++anzahl_[i];
                return i;
            }
        }
        p = (p + 1) & maske;
    }
    plaetze_[p] = Platz{static_cast<std::uint32_t>(texte_.size() + 1), marke};
    texte_.push_back(text);
    hashes_.push_back(h);
    anzahl_.push_back(1);
    return texte_.size() - 1;
}

void Formen::leere() {
    texte_.clear();
    anzahl_.clear();
    hashes_.clear();
    std::fill(plaetze_.begin(), plaetze_.end(), Platz{});
}

std::string_view getrimmt_langsam(std::string_view t) { return text::getrimmt(t); }

bool fehlt(std::string_view roh) {
    const std::string_view t = getrimmt(roh);
    if (t.empty()) return true;
    // Full lowercase never shortens a text in characters, and the longest
    // entry has five, each at most four bytes.
    if (t.size() > 20) return false;
    // No entry holds a digit, and case mapping neither makes nor takes one.
    for (char c : t)
        if (ziffer(c)) return false;
    if (nur_ascii(t) && t.size() > 5) return false;
    const std::string k = klein(t);
    static constexpr std::string_view liste[] = {".",   "-",     "\xE2\x80\x93", "na",   "n/a",
                                                 "nan", "#nv",   "#n/a",         "k.a.", "k. a."};
    return std::find(std::begin(liste), std::end(liste), std::string_view(k)) != std::end(liste);
}

std::optional<double> als_zahl(std::string_view roh) {
    std::string_view t = getrimmt(roh);
    std::string eigen;
    bool nicht_ascii = false, komma_da = false;
    for (char c : t) {
        nicht_ascii |= static_cast<unsigned char>(c) >= 0x80;
        komma_da |= c == ',';
    }
    if (nicht_ascii && t.find(minuszeichen) != std::string_view::npos) {
        eigen = text::ersetzt(t, minuszeichen, "-");
        t = eigen;
    }
    if (komma_da) {
        const std::size_t komma = t.rfind(','), punkt = t.rfind('.');
        std::string neu;
        neu.reserve(t.size());
        if (punkt != std::string_view::npos && komma < punkt) {
            for (char c : t)
                if (c != ',') neu += c;
        } else if (punkt != std::string_view::npos) {
            for (char c : t)
                if (c != '.') neu += c == ',' ? '.' : c;
        } else {
            for (char c : t) neu += c == ',' ? '.' : c;
        }
        eigen = std::move(neu);
        t = eigen;
    }
    if (t.empty()) return std::nullopt;
    for (char c : t)
        if (!ziffer(c) && c != '+' && c != '-' && c != '.' && c != 'e' && c != 'E') return std::nullopt;
    if (!zahlform(t)) return std::nullopt;
    const bool negativ = t[0] == '-';
    std::string_view ohne = (t[0] == '+' || t[0] == '-') ? t.substr(1) : t;
    double wert = 0;
    const auto [ende, fehlerfall] = std::from_chars(ohne.data(), ohne.data() + ohne.size(), wert);
    if (fehlerfall == std::errc::result_out_of_range) {
        if (!unterlauf(ohne)) return std::nullopt;
        wert = 0;
    } else if (fehlerfall != std::errc() || ende != ohne.data() + ohne.size()) {
        return std::nullopt;
    }
    if (!std::isfinite(wert)) return std::nullopt;
    return negativ ? -wert : wert;
}

unsigned dreiergruppen(std::string_view t, char trenner) {
    std::size_t i = 0;
    while (i < t.size()) {
        if (t[i] == '+' || t[i] == '-') ++i;
        else if (t.substr(i, minuszeichen.size()) == minuszeichen) i += minuszeichen.size();
        else break;
    }
    t.remove_prefix(i);
    std::size_t ende = t.find(trenner);
    const std::string_view erstes = t.substr(0, ende);
    if (erstes.empty() || erstes.size() > 3 || erstes[0] == '0') return 0;
    for (char c : erstes)
        if (!ziffer(c)) return 0;
    if (ende == std::string_view::npos) return 0;
    unsigned gruppen = 0;
    while (ende != std::string_view::npos) {
        const std::size_t anfang = ende + 1;
        ende = t.find(trenner, anfang);
        const std::string_view stueck = t.substr(anfang, ende == std::string_view::npos ? std::string_view::npos : ende - anfang);
        if (stueck.size() != 3 || !ziffer(stueck[0]) || !ziffer(stueck[1]) || !ziffer(stueck[2])) return 0;
        ++gruppen;
    }
    return gruppen;
}

bool dezimal(std::string_view t, char trenner) {
    const std::size_t letzt = t.find_last_of(",.");
    if (letzt == std::string_view::npos || t[letzt] != trenner) return false;
    if (dreiergruppen(t, trenner) != 0) return false;
    return als_zahl(t).has_value();
}

std::map<std::uint32_t, Dezimalbeispiel> einheitlich(Tabelle& tabelle) {
    std::map<std::uint32_t, Dezimalbeispiel> karte;
    if (tabelle.empty() || tabelle[0].empty()) return karte;
    // Table-wide evidence, before any column changes.
    bool k = false, p = false;
    for (std::size_t z = 1; z < tabelle.size() && !(k && p); ++z)
        for (const std::string& zelle : tabelle[z]) {
            const std::string_view t = getrimmt(zelle);
            const std::size_t letzt = t.find_last_of(",.");
            if (letzt == std::string_view::npos) continue;
            // Only the separator that comes last can be a decimal sign.
            bool& beleg = t[letzt] == ',' ? k : p;
            if (!beleg && dezimal(t, t[letzt])) beleg = true;
        }
    const std::size_t spalten = tabelle[0].size();
    // The column's present values and, per distinct written form, its count
    // in order of first appearance: every rule below asks "some value",
    // "every value" or "the first value" and so can look at each form once.
    std::vector<std::size_t> zeilen;
    Formen zaehler;
    const std::vector<std::string_view>& formen = zaehler.texte();
    const std::vector<std::size_t>& anzahl = zaehler.anzahl();
    std::vector<std::size_t> form_der_zeile;  // parallel to `zeilen`
    auto sammle = [&](std::size_t c) {
        zaehler.leere();
        form_der_zeile.clear();
        for (std::size_t z : zeilen) form_der_zeile.push_back(zaehler.zaehle(getrimmt(tabelle[z][c])));
    };
    for (std::size_t c = 0; c < spalten; ++c) {
        zeilen.clear();
        for (std::size_t z = 1; z < tabelle.size(); ++z)
            if (c < tabelle[z].size() && !fehlt(tabelle[z][c])) zeilen.push_back(z);
        sammle(c);
        auto tausender = [&](char s, char anders, bool beleg) {
            bool gruppe = false, zwei = false, gemischt = false;
            for (std::string_view w : formen) {
                if (w.find(s) == std::string_view::npos) continue;
                const unsigned g = dreiergruppen(w, s);
                if (g >= 1) gruppe = true;
                if (g >= 2) zwei = true;
                if (dezimal(w, s)) return false;
                if (dezimal(w, anders)) gemischt = true;
            }
            return gruppe && (beleg || zwei || gemischt);
        };
        char trenner = 0;
        if (tausender('.', ',', k && !p)) trenner = '.';
        else if (tausender(',', '.', p && !k)) trenner = ',';
        // The forms read as numbers, until the first that is none.
        std::vector<std::optional<double>> zahlen;
        bool alle_zahlen = true;
        auto lies_zahlen = [&] {
            zahlen.assign(formen.size(), std::nullopt);
            alle_zahlen = true;
            for (std::size_t f = 0; f < formen.size() && alle_zahlen; ++f) {
                zahlen[f] = als_zahl(formen[f]);
                alle_zahlen = zahlen[f].has_value();
            }
        };
        if (trenner != 0) {
            bool geaendert = false;
            for (std::size_t z : zeilen) {
                const std::string_view w = getrimmt(tabelle[z][c]);
                if (dreiergruppen(w, trenner) >= 1) {
                    std::string neu;
                    for (char ch : w)
                        if (ch != trenner) neu += ch;
                    tabelle[z][c] = std::move(neu);
                    geaendert = true;
                }
            }
            if (geaendert) sammle(c);
            lies_zahlen();
        } else {
            lies_zahlen();
            if (alle_zahlen) {
                std::optional<Dezimalbeispiel> eintrag;
                if (!k)
                    for (std::string_view w : formen)
                        if (dreiergruppen(w, ',') == 1) {
                            eintrag = Dezimalbeispiel{std::string(w), ','};
                            break;
                        }
                if (!eintrag && !p)
                    for (std::string_view w : formen)
                        if (dreiergruppen(w, '.') == 1) {
                            eintrag = Dezimalbeispiel{std::string(w), '.'};
                            break;
                        }
                if (eintrag) karte.emplace(static_cast<std::uint32_t>(c), std::move(*eintrag));
            }
        }
        // One written form per value: forms belong together when their
        // numbers are equal (all forms numbers, −0 equal to 0), otherwise when
        // their lowercase forms are.
        std::vector<std::size_t> bevorzugt;  // per group, its preferred form
        std::vector<std::size_t> gruppe_der_form(formen.size());
        bool mehrere_formen = false;
        // The most frequent form of a group; on equal counts the earlier one.
        auto nimm = [&](std::size_t g, std::size_t f) {
            gruppe_der_form[f] = g;
            if (g == bevorzugt.size()) {
                bevorzugt.push_back(f);
                return;
            }
            mehrere_formen = true;
            if (anzahl[f] > anzahl[bevorzugt[g]] || (anzahl[f] == anzahl[bevorzugt[g]] && f < bevorzugt[g])) bevorzugt[g] = f;
        };
        if (alle_zahlen) {
            // Forms sorted by their number (ties by first appearance): equal
            // numbers stand side by side.
            std::vector<std::pair<double, std::size_t>> nach_zahl(formen.size());
            for (std::size_t f = 0; f < formen.size(); ++f) nach_zahl[f] = {*zahlen[f] == 0 ? 0.0 : *zahlen[f], f};
            std::sort(nach_zahl.begin(), nach_zahl.end());
            for (std::size_t i = 0; i < nach_zahl.size(); ++i) {
                const bool neu = i == 0 || nach_zahl[i].first != nach_zahl[i - 1].first;
                nimm(neu ? bevorzugt.size() : gruppe_der_form[nach_zahl[i - 1].second], nach_zahl[i].second);
            }
        } else {
            std::unordered_map<std::string, std::size_t> gruppe_von;
            for (std::size_t f = 0; f < formen.size(); ++f)
                nimm(gruppe_von.try_emplace(klein(formen[f]), bevorzugt.size()).first->second, f);
        }
        if (!mehrere_formen) continue;
        std::vector<std::string> ziel(formen.size());
        for (std::size_t f = 0; f < formen.size(); ++f) ziel[f] = std::string(formen[bevorzugt[gruppe_der_form[f]]]);
        // The forms point into the cells, so each row's form was noted before
        // any cell changes.
        for (std::size_t i = 0; i < zeilen.size(); ++i) {
            const std::size_t f = form_der_zeile[i];
            if (bevorzugt[gruppe_der_form[f]] != f) tabelle[zeilen[i]][c] = ziel[f];
        }
    }
    return karte;
}

std::string spaltenname(const std::vector<std::string>& kopf, std::uint32_t spalte) {
    if (spalte < kopf.size()) {
        const std::string_view t = text::getrimmt(kopf[spalte]);
        if (!t.empty()) return std::string(t);
    }
    return "Spalte " + std::to_string(std::uint64_t{spalte} + 1);
}

void ordne(std::vector<std::string>& texte) {
    if (texte.size() < 2) return;
    std::vector<double> zahlen;
    zahlen.reserve(texte.size());
    for (const auto& t : texte) {
        const auto z = als_zahl(t);
        if (!z) break;
        zahlen.push_back(*z);
    }
    std::vector<std::size_t> ort(texte.size());
    std::iota(ort.begin(), ort.end(), std::size_t{0});
    if (zahlen.size() == texte.size()) {
        std::stable_sort(ort.begin(), ort.end(), [&](std::size_t a, std::size_t b) { return statistik::vor(zahlen[a], zahlen[b]); });
    } else {
        std::vector<std::string> schluessel;
        schluessel.reserve(texte.size());
        for (const auto& t : texte) schluessel.push_back(klein(t));
        std::stable_sort(ort.begin(), ort.end(), [&](std::size_t a, std::size_t b) { return schluessel[a] < schluessel[b]; });
    }
    std::vector<std::string> neu;
    neu.reserve(texte.size());
    for (std::size_t i : ort) neu.push_back(std::move(texte[i]));
    texte = std::move(neu);
}

std::string effektwort(double groesse, double g1, double g2, double g3) {
    const double a = std::fabs(groesse);
    if (a < g1) return "vernachlässigbar";
    if (a < g2) return "klein";
    if (a < g3) return "mittelgroß";
    return "groß";
}

std::string deutung(double groesse, double g1, double g2, double g3) {
    return "Der Effekt ist " + effektwort(groesse, g1, g2, g3) + " " + quellen::deutung + ".";
}

Kennzahl kennzahl(std::string titel, std::string zeichen, std::string wert) {
    return Kennzahl{std::move(titel), std::move(zeichen), std::move(wert)};
}

void ohne_sternchen(std::string& t) {
    if (t.find('*') == std::string::npos) return;
    t = text::ersetzt(t, "*", "\xE2\x88\x97");
}

}  // namespace rechenkern::auswertung
