// Inline emphasis and escapes of each line, found by the CommonMark parser.
// The parser sees only the lines' contents, each as a paragraph of its own
// (joined by blank lines), with comments cut out and block constructs
// escaped, so that it never reads block structure of its own.

#include <cmark-gfm.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>

#include "auszeichnung/lesung.hpp"

namespace rechenkern::auszeichnung {

namespace {

struct Stueck {
    std::size_t im_text;   // offset in the parser's input
    std::size_t im_blatt;  // offset in the sheet text
    std::size_t laenge;
};

struct Uebersetzung {
    std::string text;
    std::vector<std::size_t> zeilen;  // where each sheet line's content starts in `text`
    std::vector<Stueck> stuecke;

    std::optional<std::size_t> anfang(std::size_t stelle) const {
        auto it = std::upper_bound(stuecke.begin(), stuecke.end(), stelle,
                                   [](std::size_t s, const Stueck& st) { return s < st.im_text; });
        if (it == stuecke.begin()) return std::nullopt;
        --it;
        if (stelle >= it->im_text + it->laenge) return std::nullopt;
        return it->im_blatt + (stelle - it->im_text);
    }

    std::optional<std::size_t> ende(std::size_t stelle) const {
        auto it = std::lower_bound(stuecke.begin(), stuecke.end(), stelle,
                                   [](const Stueck& st, std::size_t s) { return st.im_text < s; });
        if (it == stuecke.begin()) return std::nullopt;
        --it;
        if (stelle > it->im_text + it->laenge) return std::nullopt;
        return it->im_blatt + (stelle - it->im_text);
    }

    // A range of `text` mapped through every piece it overlaps. The pieces
    // lie in text order without overlap: the first that may reach into the
    // range is found by bisection.
    void bereiche(std::size_t von, std::size_t bis, std::vector<Spanne>& ziel) const {
        auto it = std::upper_bound(stuecke.begin(), stuecke.end(), von,
                                   [](std::size_t s, const Stueck& st) { return s < st.im_text; });
        if (it != stuecke.begin()) --it;
        for (; it != stuecke.end() && it->im_text < bis; ++it) {
            const std::size_t a = std::max(von, it->im_text);
            const std::size_t b = std::min(bis, it->im_text + it->laenge);
            if (a < b) ziel.push_back({it->im_blatt + (a - it->im_text), it->im_blatt + (b - it->im_text)});
        }
    }
};

bool ascii_buchstabe(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Where a backslash keeps the parser from reading a block construct at the
// start of a line's content; none when the content cannot start one.
std::optional<std::size_t> schutzstelle(std::string_view z) {
    if (z.empty()) return std::nullopt;
    const char c = z[0];
    if (c == '#' || c == '+' || c == '-' || c == '>') return 0;
    if (c == '*' || c == '_') {
        if (z.size() == 1 || blank(z[1])) return 0;
        // a thematic break: only this character and blanks, at least three times
        std::size_t anzahl = 0;
        const bool nur = std::all_of(z.begin(), z.end(), [&](char x) {
            anzahl += x == c;
            return x == c || blank(x);
        });
        if (nur && anzahl >= 3) return 0;
        return std::nullopt;
    }
    if (c == '<' && z.size() > 1 && (ascii_buchstabe(z[1]) || z[1] == '!' || z[1] == '/' || z[1] == '?')) return 0;
    if (z.substr(0, 3) == "```" || z.substr(0, 3) == "~~~") return 0;
    std::size_t d = 0;
    while (d < z.size() && ziffer(z[d]) && d < 10) ++d;
    if (d >= 1 && d <= 9 && d < z.size() && (z[d] == '.' || z[d] == ')') &&
        (d + 1 == z.size() || blank(z[d + 1]))) {
        return d;
    }
    return std::nullopt;
}

Uebersetzung uebersetze(std::string_view text, const Lesung& l) {
    Uebersetzung u;
    auto kom = l.kommentare.begin();  // lines come in text order: the search never goes back
    for (std::size_t k = 0; k < l.zeilen.size(); ++k) {
        const Zk& zk = l.zeilen[k];
        if (k > 0) u.text += "\n\n";
        u.zeilen.push_back(u.text.size());

        std::string inhalt;
        std::vector<Stueck> teile;  // im_text relative to `inhalt`
        bool vorne = true;          // still dropping leading blanks, also across a comment
        std::size_t i = zk.inhalt;
        while (i < zk.bis) {
            while (kom != l.kommentare.end() && kom->bis <= i) ++kom;
            if (kom != l.kommentare.end() && kom->von <= i) {
                i = kom->bis;
                continue;
            }
            std::size_t bis = zk.bis;
            if (kom != l.kommentare.end() && kom->von < bis) bis = kom->von;
            if (vorne) {
                while (i < bis) {
                    const char c = text[i];
                    if (c == ' ' || c == '\t' || c == '\r' || c == '\0') {
                        ++i;
                    } else if (text.substr(i, 3) == "\xEF\xBB\xBF") {
                        i += 3;
                    } else {
                        vorne = false;
                        break;
                    }
                }
                if (vorne) continue;
            }
            teile.push_back({inhalt.size(), i, bis - i});
            for (std::size_t j = i; j < bis; ++j) inhalt += (text[j] == '\0' || text[j] == '\r') ? ' ' : text[j];
            i = bis;
        }

        const std::size_t basis = u.text.size();
        const std::optional<std::size_t> schutz = schutzstelle(inhalt);
        if (schutz) inhalt.insert(*schutz, 1, '\\');
        u.text += inhalt;
        for (const Stueck& t : teile) {
            if (!schutz || t.im_text + t.laenge <= *schutz) {
                u.stuecke.push_back({basis + t.im_text, t.im_blatt, t.laenge});
            } else if (t.im_text >= *schutz) {
                u.stuecke.push_back({basis + t.im_text + 1, t.im_blatt, t.laenge});
            } else {  // the inserted backslash splits this piece
                const std::size_t vor = *schutz - t.im_text;
                u.stuecke.push_back({basis + t.im_text, t.im_blatt, vor});
                u.stuecke.push_back({basis + *schutz + 1, t.im_blatt + vor, t.laenge - vor});
            }
        }
    }
    return u;
}

bool ist_betonung(cmark_node* n) {
    const cmark_node_type t = cmark_node_get_type(n);
    return t == CMARK_NODE_EMPH || t == CMARK_NODE_STRONG;
}

struct Lage {  // a node's range in the parser's input, end exclusive
    std::size_t von;
    std::size_t bis;
    std::size_t breite;
};

// The node's range when it lies on one line of the sheet; none otherwise.
std::optional<Lage> gemeldet(cmark_node* n, const Uebersetzung& u) {
    const int zeile = cmark_node_get_start_line(n);
    const int spalte = cmark_node_get_start_column(n);
    const int endspalte = cmark_node_get_end_column(n);
    if (zeile <= 0 || zeile != cmark_node_get_end_line(n) || zeile % 2 == 0) return std::nullopt;
    const auto k = static_cast<std::size_t>(zeile - 1) / 2;
    if (k >= u.zeilen.size() || spalte <= 0 || endspalte < spalte) return std::nullopt;
    const std::size_t von = u.zeilen[k] + static_cast<std::size_t>(spalte) - 1;
    const std::size_t bis = u.zeilen[k] + static_cast<std::size_t>(endspalte);
    if (bis > u.text.size()) return std::nullopt;
    return Lage{von, bis, cmark_node_get_type(n) == CMARK_NODE_STRONG ? 2U : 1U};
}

// The parser reports the outer node's range for emphasis nested at the same
// edge (‹***x***›); the inner node really begins after the outer delimiter.
std::optional<Lage> echt(cmark_node* n, const std::optional<Lage>& eltern, const Uebersetzung& u) {
    std::optional<Lage> l = gemeldet(n, u);
    if (!l || !eltern) return l;
    l->von = std::max(l->von, eltern->von + eltern->breite);
    l->bis = std::min(l->bis, eltern->bis - eltern->breite);
    if (l->bis < l->von) return std::nullopt;
    return l;
}

void betonung(cmark_node* n, const Lage& l, const Uebersetzung& u, Lesung& lesung) {
    if (l.bis - l.von <= 2 * l.breite) return;
    u.bereiche(l.von, l.von + l.breite, lesung.zeichen);
    u.bereiche(l.bis - l.breite, l.bis, lesung.zeichen);

    std::size_t inhalt_von = l.von + l.breite;
    cmark_node* kind = n;
    std::optional<Lage> kl = l;
    for (int tiefe = 0; tiefe < 3; ++tiefe) {
        cmark_node* erstes = cmark_node_first_child(kind);
        if (!erstes || !ist_betonung(erstes)) break;
        const std::optional<Lage> el = echt(erstes, kl, u);
        if (!el || el->von != inhalt_von) break;
        inhalt_von = el->von + el->breite;
        kind = erstes;
        kl = el;
    }
    std::size_t inhalt_bis = l.bis - l.breite;
    kind = n;
    kl = l;
    for (int tiefe = 0; tiefe < 3; ++tiefe) {
        cmark_node* letztes = cmark_node_last_child(kind);
        if (!letztes || !ist_betonung(letztes)) break;
        const std::optional<Lage> ll = echt(letztes, kl, u);
        if (!ll || ll->bis != inhalt_bis) break;
        inhalt_bis = ll->bis - ll->breite;
        kind = letztes;
        kl = ll;
    }
    if (inhalt_von >= inhalt_bis) return;
    const auto von = u.anfang(l.von);
    const auto bis = u.ende(l.bis);
    const auto iv = u.anfang(inhalt_von);
    const auto ib = u.ende(inhalt_bis);
    if (!von || !bis || !iv || !ib) return;
    lesung.spannen.push_back({l.breite, *von, *bis, *iv, *ib,
                              cmark_node_get_type(n) == CMARK_NODE_STRONG ? Bereichsart::Fett : Bereichsart::Kursiv});
}

// The parser keeps no node for a backslash escape; a text node's source
// holds them, read in pairs from its start.
void maskierungen(const Lage& l, const Uebersetzung& u, Lesung& lesung) {
    for (std::size_t i = l.von; i + 1 < l.bis; ++i) {
        if (u.text[i] != '\\') continue;
        const unsigned char c = static_cast<unsigned char>(u.text[i + 1]);
        if (c < 0x80 && std::ispunct(c)) {
            if (const auto b = u.anfang(i)) lesung.zeichen.push_back({*b, *b + 1});
            ++i;
        }
    }
}

struct Baum {
    cmark_node* wurzel;
    ~Baum() {
        if (wurzel) cmark_node_free(wurzel);
    }
};

}  // namespace

void lies_zeilen_inline(std::string_view text, Lesung& lesung) {
    const std::size_t zeichen_vorher = lesung.zeichen.size();
    try {
        const Uebersetzung u = uebersetze(text, lesung);
        Baum baum{cmark_parse_document(u.text.data(), u.text.size(), CMARK_OPT_DEFAULT)};
        if (!baum.wurzel) return;
        cmark_iter* iter = cmark_iter_new(baum.wurzel);
        if (!iter) return;
        std::unique_ptr<cmark_iter, void (*)(cmark_iter*)> iter_frei(iter, cmark_iter_free);
        std::vector<std::optional<Lage>> offen;  // real ranges of the open emphasis ancestors
        cmark_event_type ereignis;
        while ((ereignis = cmark_iter_next(iter)) != CMARK_EVENT_DONE) {
            cmark_node* n = cmark_iter_get_node(iter);
            const cmark_node_type art = cmark_node_get_type(n);
            if (ist_betonung(n)) {
                if (ereignis == CMARK_EVENT_ENTER) {
                    const std::optional<Lage> l = echt(n, offen.empty() ? std::nullopt : offen.back(), u);
                    if (l) betonung(n, *l, u, lesung);
                    offen.push_back(l);
                } else if (!offen.empty()) {
                    offen.pop_back();
                }
            } else if (art == CMARK_NODE_TEXT && ereignis == CMARK_EVENT_ENTER) {
                if (const auto l = gemeldet(n, u)) maskierungen(*l, u, lesung);
            }
        }
    } catch (...) {
        // The sheet is still read, without what the parser would have found.
        lesung.spannen.clear();
        lesung.zeichen.resize(zeichen_vorher);
    }
}

}  // namespace rechenkern::auszeichnung
