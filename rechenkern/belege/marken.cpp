#include "belege/marken.hpp"
#include "text/klassen.hpp"
#include "text/teile.hpp"
#include "text/utf8.hpp"

#include <algorithm>
#include <optional>

namespace rechenkern::belege {

namespace {

using text::getrimmt;

bool schluesselzeichen(char32_t c) { return c == U'_' || text::buchstabe_oder_numerisch(c); }

bool hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

std::size_t objekte(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t i = text.find(text::objekt_utf8); i != std::string_view::npos;
         i = text.find(text::objekt_utf8, i + 3)) {
        ++n;
    }
    return n;
}

void ohne_objekte(std::string& ziel, std::string_view text) {
    std::size_t ab = 0;
    for (std::size_t i = text.find(text::objekt_utf8); i != std::string_view::npos;
         i = text.find(text::objekt_utf8, ab)) {
        ziel.append(text.substr(ab, i - ab));
        ab = i + 3;
    }
    ziel.append(text.substr(ab));
}

std::string sauber(std::string_view roh) {
    std::string s;
    for (const char c : roh) {
        switch (c) {
            case ';': s += ','; break;
            case '@': s += ' '; break;
            case '[': s += '('; break;
            case ']': s += ')'; break;
            case '\n': case '\r': s += ' '; break;
            default: s += c;
        }
    }
    return std::string(getrimmt(s));
}

// The next byte of a set at or after a position, for positions that only
// grow: a search that found its byte far ahead is reused by the following
// questions, so that a long run of openers without closers is searched
// through once, not once per opener.
class Vorausblick {
  public:
    Vorausblick(std::string_view text, std::string_view menge) : text_(text), menge_(menge) {}

    std::size_t ab(std::size_t stelle) {
        if (gefragt_ == std::string_view::npos || stelle < gefragt_ ||
            (gefunden_ != std::string_view::npos && gefunden_ < stelle)) {
            gefunden_ = text_.find_first_of(menge_, stelle);
        }
        gefragt_ = stelle;
        return gefunden_;
    }

  private:
    std::string_view text_;
    std::string_view menge_;
    std::size_t gefragt_ = std::string_view::npos;
    std::size_t gefunden_ = std::string_view::npos;
};

// The searches one reading of a Markdown text shares.
struct Suchen {
    explicit Suchen(std::string_view md) : halt(md, "]\n\r"), auf(md, "["), zu_geschweift(md, "}") {}
    Vorausblick halt;           // the end of a bracket's content
    Vorausblick auf;            // an inner opening bracket
    Vorausblick zu_geschweift;  // the end of a braced key
};

// A found citation: its Markdown range and what it says.
struct Fund {
    Bytebereich bereich;
    Beleg beleg;
};

// Tries the bracket at `auf`; on failure `weiter` says where scanning resumes.
std::optional<Fund> klammer(std::string_view md, std::size_t auf, std::size_t region_ende, std::size_t& weiter,
                            Suchen& suchen) {
    weiter = auf + 1;
    if (geschuetzt(md, auf)) return std::nullopt;
    if (auf > 0 && md[auf - 1] == '^' && !geschuetzt(md, auf - 1)) return std::nullopt;  // a footnote opens here
    const std::size_t zu = suchen.halt.ab(auf + 1);
    if (zu == std::string_view::npos || zu >= region_ende || md[zu] != ']') return std::nullopt;
    const std::string_view inhalt = md.substr(auf + 1, zu - auf - 1);
    if (suchen.auf.ab(auf + 1) < zu) {
        // The inner bracket is tried instead. Scanning goes on right after
        // this one rather than jumping to it, so that an in-sentence citation
        // standing between the two (‹[1 @U [S. 3]›, as the writer produces
        // it) is found as well.
        return std::nullopt;
    }
    // A bracket whose parts do not read as citations is text, but only its
    // opening bracket is skipped: an in-sentence citation the writer put
    // between text brackets (‹[vgl. @U]› with U in the sentence, protected as
    // ‹[vgl. @{U}]›) is still found. Links and references are skipped whole.
    weiter = auf + 1;
    const bool geschweift = md.substr(zu + 1, 2) == "{}";
    if (inhalt.find(text::objekt_utf8) != std::string_view::npos) return std::nullopt;

    Beleg beleg{Belegform::InKlammern, "", {}, ""};
    std::size_t teil_von = 0;
    for (bool erster = true;; erster = false) {
        const std::size_t semikolon = inhalt.find(';', teil_von);
        const std::size_t teil_bis = semikolon == std::string_view::npos ? inhalt.size() : semikolon;
        const std::string_view teil = inhalt.substr(teil_von, teil_bis - teil_von);
        const std::size_t at = teil.find('@');
        if (at == std::string_view::npos) return std::nullopt;
        const std::string_view davor = teil.substr(0, at);
        if (erster) {
            beleg.vorsatz = std::string(getrimmt(davor));
            if (!beleg.vorsatz.empty() && !text::leerraum(text::davor(teil, at).wert)) return std::nullopt;
        } else if (!getrimmt(davor).empty()) {
            return std::nullopt;
        }
        const std::size_t laenge = schluessel(teil, at + 1);
        if (laenge == 0) return std::nullopt;
        const std::string_view rest = getrimmt(teil.substr(at + 1 + laenge));
        std::string fundstelle;
        if (!rest.empty()) {
            if (rest[0] != ',') return std::nullopt;
            const std::string_view nach = rest.substr(1);
            if (nach.find('@') != std::string_view::npos || nach.find('[') != std::string_view::npos) return std::nullopt;
            fundstelle = ohne_seitenwort(nach);
        }
        beleg.teile.push_back({std::string(teil.substr(at + 1, laenge)), fundstelle});
        if (semikolon == std::string_view::npos) break;
        teil_von = semikolon + 1;
    }
    std::size_t ende = zu + 1;
    if (geschweift) {
        ende += 2;
    } else if (zu + 1 < md.size() && (md[zu + 1] == '(' || md[zu + 1] == '[')) {
        weiter = zu + 1;
        return std::nullopt;  // a link or a reference, no citation
    }
    beleg.roh = std::string(md.substr(auf, ende - auf));
    return Fund{{auf, ende}, std::move(beleg)};
}

std::optional<Fund> im_satz(std::string_view md, std::size_t at, std::size_t region_ende, Suchen& suchen) {
    if (geschuetzt(md, at)) return std::nullopt;
    const bool geschweift = at + 1 < md.size() && md[at + 1] == '{';
    if (!geschweift && at > 0 && text::buchstabe_oder_numerisch(text::davor(md, at).wert)) return std::nullopt;
    if (geschweift) {
        // Only a UUID-shaped key is a citation in the sentence: a braced key
        // must close exactly 36 bytes on. Without a closing brace the key
        // grammar reads nothing after "{".
        const std::size_t zu = suchen.zu_geschweift.ab(at + 2);
        if (zu != at + 2 + 36) return std::nullopt;
    }
    const KennungImSatz k = kennung_im_satz(md, at + 1);
    if (!uuid_foermig(k.kennung)) return std::nullopt;
    std::size_t ende = at + 1 + k.verbraucht;
    std::string fundstelle;
    if (ende + 1 < region_ende && md[ende] == ' ' && md[ende + 1] == '[') {
        std::size_t i = ende + 2;
        while (i < region_ende && md[i] != '\n' && md[i] != '\r' && md[i] != '@' && md[i] != '[' && md[i] != ']' &&
               md.substr(i, 3) != text::objekt_utf8) {
            ++i;
        }
        if (i < region_ende && md[i] == ']') {
            fundstelle = ohne_seitenwort(md.substr(ende + 2, i - ende - 2));
            ende = i + 1;
        }
    }
    return Fund{{at, ende}, {Belegform::ImSatz, "", {{k.kennung, fundstelle}}, std::string(md.substr(at, ende - at))}};
}

}  // namespace

bool geschuetzt(std::string_view text, std::size_t stelle) {
    std::size_t n = 0;
    while (n < stelle && text[stelle - 1 - n] == '\\') ++n;
    return n % 2 == 1;
}

bool querverweis(std::string_view kennung) {
    const std::string_view vorn = kennung.substr(0, 4);
    return vorn == "abb:" || vorn == "tab:" || vorn == "kap:";
}

bool uuid_foermig(std::string_view k) {
    if (k.size() != 36) return false;
    for (std::size_t i = 0; i < 36; ++i) {
        const bool strich = i == 8 || i == 13 || i == 18 || i == 23;
        if (strich ? k[i] != '-' : !hex(k[i])) return false;
    }
    return true;
}

std::size_t schluessel(std::string_view text, std::size_t stelle) {
    if (stelle >= text.size()) return 0;
    const text::Zeichen erstes = text::lies(text, stelle);
    if (!schluesselzeichen(erstes.wert)) return 0;
    std::size_t i = stelle + erstes.laenge;
    static constexpr std::string_view innen = ":.#$%&-+?<>~/";
    while (i < text.size()) {
        const text::Zeichen z = text::lies(text, i);
        if (schluesselzeichen(z.wert)) {
            i += z.laenge;
        } else if (innen.find(text[i]) != std::string_view::npos && i + 1 < text.size() &&
                   schluesselzeichen(text::lies(text, i + 1).wert)) {
            i += 1;  // inner punctuation continues the key only before a key character
        } else {
            break;
        }
    }
    return i - stelle;
}

KennungImSatz kennung_im_satz(std::string_view text, std::size_t stelle) {
    const bool geschweift = stelle < text.size() && text[stelle] == '{';
    return kennung_im_satz(text, stelle, geschweift ? text.find('}', stelle + 1) : std::string_view::npos);
}

KennungImSatz kennung_im_satz(std::string_view text, std::size_t stelle, std::size_t erstes_zu) {
    if (stelle < text.size() && text[stelle] == '{' && erstes_zu != std::string_view::npos) {
        return {std::string(text.substr(stelle + 1, erstes_zu - stelle - 1)), erstes_zu - stelle + 1};
    }
    const std::size_t n = schluessel(text, stelle);
    return {std::string(text.substr(stelle, n)), n};
}

std::string ohne_seitenwort(std::string_view fundstelle) {
    std::string_view s = getrimmt(fundstelle);
    for (const std::string_view wort : {"S. ", "S.", "Seite ", "pp. ", "p. "}) {
        if (wort == "Seite " && s.size() < 6) continue;
        if (s.substr(0, wort.size()) == wort) {
            s.remove_prefix(wort.size());
            break;
        }
    }
    return std::string(text::vorne_getrimmt(s));
}

Gelesen lies(std::string_view md) {
    const std::vector<Bytebereich> kommentare = auszeichnung::kommentare(md);
    Suchen suchen(md);
    Gelesen g;
    std::size_t kopie = 0;
    std::size_t k = 0;  // next comment that may lie ahead
    std::size_t i = 0;
    while (i < md.size()) {
        while (k < kommentare.size() && kommentare[k].bis <= i) ++k;
        if (k < kommentare.size() && kommentare[k].von <= i) {
            i = kommentare[k].bis;  // comments hold no citations
            continue;
        }
        const std::size_t region_ende = k < kommentare.size() ? kommentare[k].von : md.size();
        std::optional<Fund> fund;
        std::size_t weiter = i + 1;
        if (md[i] == '[') {
            fund = klammer(md, i, region_ende, weiter, suchen);
        } else if (md[i] == '@') {
            fund = im_satz(md, i, region_ende, suchen);
        }
        if (!fund) {
            i = weiter;
            continue;
        }
        ohne_objekte(g.belegtext.text, md.substr(kopie, fund->bereich.von - kopie));
        g.belegtext.text.append(text::objekt_utf8);
        g.belegtext.belege.push_back(std::move(fund->beleg));
        g.bereiche.push_back(fund->bereich);
        kopie = i = fund->bereich.bis;
    }
    ohne_objekte(g.belegtext.text, md.substr(kopie));
    return g;
}

std::string grundform(const Beleg& beleg, const std::string& sprache) {
    const auto stelle = [&](const Belegteil& t) {
        std::string l = sauber(ohne_seitenwort(t.fundstelle));
        if (!l.empty() && l[0] >= '0' && l[0] <= '9') l = (sprache == "en" ? "p. " : "S. ") + l;
        return l;
    };
    if (beleg.form == Belegform::ImSatz && beleg.teile.size() == 1 && uuid_foermig(beleg.teile[0].kennung)) {
        const std::string l = stelle(beleg.teile[0]);
        return "@" + beleg.teile[0].kennung + (l.empty() ? "" : " [" + l + "]");
    }
    std::string teile;
    for (const Belegteil& t : beleg.teile) {
        if (!teile.empty()) teile += "; ";
        const std::string l = stelle(t);
        teile += "@" + t.kennung + (l.empty() ? "" : ", " + l);
    }
    const std::string vorsatz = beleg.form == Belegform::InKlammern ? sauber(beleg.vorsatz) : "";
    return "[" + vorsatz + (vorsatz.empty() ? "" : " ") + teile + "]";
}

Geschrieben schreibe(std::string_view text, const std::vector<Beleg>& belege, const std::vector<bool>& schutz,
                     const std::string& sprache) {
    Geschrieben w;
    w.stellen.assign(text.size() + 1, std::string::npos);
    std::size_t zaehler = 0;
    for (std::size_t i = 0; i < text.size();) {
        const text::Zeichen z = text::lies(text, i);
        w.stellen[i] = w.markdown.size();
        if (z.wert != text::objekt) {
            w.markdown.append(text.substr(i, z.laenge));
        } else if (zaehler < belege.size()) {
            const Beleg& b = belege[zaehler];
            std::string t = b.roh.empty() ? grundform(b, sprache) : b.roh;
            if (zaehler < schutz.size() && schutz[zaehler]) {
                if (!t.empty() && t[0] == '@') {
                    const KennungImSatz k = kennung_im_satz(t, 1);
                    std::string rest = t.substr(1 + k.verbraucht);
                    // an empty locator keeps a following bracket from being read as this citation's
                    if (rest.empty() && text.substr(i + z.laenge, 2) == " [") rest = " []";
                    t = "@{" + k.kennung + "}" + rest;
                } else if (!t.empty() && t[0] == '[' &&
                           !(t.size() >= 3 && t.compare(t.size() - 3, 3, "]{}") == 0)) {
                    t += "{}";
                }
            }
            const std::size_t von = w.markdown.size();
            ohne_objekte(w.markdown, t);
            w.bereiche.push_back({von, w.markdown.size()});
            ++zaehler;
        } else {
            ++zaehler;  // a U+FFFC without a citation carries no text
        }
        i += z.laenge;
    }
    for (std::size_t j = zaehler; j < belege.size(); ++j) {
        // citations that no U+FFFC took are kept at the end rather than lost
        w.markdown += ' ';
        ohne_objekte(w.markdown, belege[j].roh.empty() ? grundform(belege[j], sprache) : belege[j].roh);
    }
    for (std::size_t& s : w.stellen) {
        if (s == std::string::npos) s = w.markdown.size();
    }
    return w;
}

std::vector<bool> schutz(std::string_view text, const std::vector<Beleg>& belege, const std::string& sprache) {
    const std::size_t n = belege.size();
    std::vector<bool> flags(n, false);
    if (objekte(text) != n) return flags;

    const Geschrieben roh = schreibe(text, belege, flags, sprache);
    const std::vector<Bytebereich> kommentare = auszeichnung::kommentare(roh.markdown);
    std::vector<bool> ausgenommen(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t s = roh.bereiche[i].von;
        ausgenommen[i] = geschuetzt(roh.markdown, s) ||
                         std::any_of(kommentare.begin(), kommentare.end(),
                                     [&](const Bytebereich& k) { return k.von <= s && s < k.bis; });
    }
    const auto fehlt = [&]() -> std::optional<std::size_t> {
        const Geschrieben w = schreibe(text, belege, flags, sprache);
        const std::vector<Bytebereich> gefunden = lies(w.markdown).bereiche;
        for (std::size_t i = 0; i < n; ++i) {
            if (!ausgenommen[i] && std::find(gefunden.begin(), gefunden.end(), w.bereiche[i]) == gefunden.end()) {
                return i;
            }
        }
        return std::nullopt;
    };

    std::optional<std::size_t> g = fehlt();
    for (std::size_t runde = 0; g && runde < 2 * n + 1; ++runde) {
        bool geholfen = false;
        std::vector<std::size_t> kandidaten{*g};
        if (*g >= 1) kandidaten.push_back(*g - 1);
        for (const std::size_t c : kandidaten) {
            if (flags[c]) continue;
            flags[c] = true;
            const std::optional<std::size_t> danach = fehlt();
            if (!danach || *danach > *g) {
                geholfen = true;
                break;
            }
            flags[c] = false;
        }
        if (!geholfen) ausgenommen[*g] = true;  // protection cannot save it
        g = fehlt();
    }
    return flags;
}

}  // namespace rechenkern::belege
