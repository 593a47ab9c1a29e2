// Literature helpers: block names as questions, the check of a research
// question against a title and abstract, and the state of the research.

#include "kern_typen.hpp"
#include "text/klassen.hpp"
#include "text/normal.hpp"
#include "text/teile.hpp"
#include "text/utf8.hpp"
#include "suche/aufbau.hpp"

#include <unicode/uchar.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace rechenkern {

namespace {

std::uint32_t summe(std::uint32_t a, std::uint32_t b) {
    constexpr std::uint32_t hoechstens = std::numeric_limits<std::uint32_t>::max();
    return b > hoechstens - a ? hoechstens : a + b;
}

struct Frageform {
    std::string_view aufbau;
    std::vector<std::string_view> fragen;  // one per block place
};

const std::vector<Frageform>& frageformen() {
    static const std::vector<Frageform> tabelle{
        {"pico", {"Wer?", "Was?", "Womit verglichen?", "Woran gemessen?"}},
        {"pico-qualitativ", {"Wer?", "Was wird erlebt?", "In welchem Zusammenhang?"}},
        {"peo", {"Wer?", "Was wirkt ein?", "Was folgt daraus?"}},
    };
    return tabelle;
}

// ---- the research-question check ----

// Letters and numbers separate nothing; everything else ends a word.
bool wortzeichen(char32_t c) {
    return text::buchstabe(c) || (U_GET_GC_MASK(static_cast<UChar32>(c)) & U_GC_N_MASK) != 0;
}

// The characters of a text with what matching needs of each, worked out once.
class Zeichenfolge {
  public:
    explicit Zeichenfolge(std::string_view text) {
        for (const text::Zeichenstelle& z : text::zeichen_von(text)) zeichen.push_back(z.wert);
    }
    std::vector<char32_t> zeichen;
};

// Full lower-case mapping of single characters, kept for one check.
class Kleinschreibung {
  public:
    const std::u32string& von(char32_t c) {
        auto [it, neu] = schon_.try_emplace(c);
        if (neu) {
            std::string utf8;
            text::haenge_an(utf8, c);
            for (const text::Zeichenstelle& z : text::zeichen_von(text::klein(utf8))) it->second.push_back(z.wert);
        }
        return it->second;
    }

  private:
    std::unordered_map<char32_t, std::u32string> schon_;
};

struct Muster {
    std::vector<char32_t> zeichen;
    bool wortanfang = false;
};

std::optional<Muster> muster(std::string_view begriff) {
    std::string ohne_anfuehrung;
    for (const char c : begriff) {
        if (c != '"') ohne_anfuehrung += c;
    }
    const std::string gefaltet = text::zusammengezogen(ohne_anfuehrung);
    if (gefaltet.empty()) return std::nullopt;
    Muster m;
    m.wortanfang = gefaltet.back() == '*';
    for (const text::Zeichenstelle& z : text::zeichen_von(gefaltet)) m.zeichen.push_back(z.wert);
    while (!m.zeichen.empty() && (m.zeichen.back() == U'*' || m.zeichen.back() == U' ')) m.zeichen.pop_back();
    if (m.zeichen.empty()) return std::nullopt;
    return m;
}

struct Treffer {
    std::size_t anfang;
    std::size_t ende;
};

class Suche {
  public:
    Suche(const std::vector<char32_t>& text, Kleinschreibung& klein) : text_(text), klein_(klein) {
        wort_.reserve(text.size());
        leer_.reserve(text.size());
        for (char32_t c : text) {
            wort_.push_back(wortzeichen(c));
            leer_.push_back(text::leerraum(c));
        }
    }

    std::vector<Treffer> stellen(const Muster& m) const {
        std::vector<Treffer> treffer;
        const std::size_t n = text_.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (i > 0 && wort_[i - 1]) continue;  // a match begins where a word can begin
            if (auto ende = ab(m, i)) treffer.push_back({i, *ende});
        }
        return treffer;
    }

  private:
    const std::vector<char32_t>& text_;
    Kleinschreibung& klein_;
    std::vector<bool> wort_;
    std::vector<bool> leer_;

    std::optional<std::size_t> ab(const Muster& m, std::size_t p) const {
        const std::size_t n = text_.size();
        for (const char32_t c : m.zeichen) {
            if (c == U' ') {
                if (p >= n || !leer_[p]) return std::nullopt;
                while (p < n && leer_[p]) ++p;
                continue;
            }
            if (p >= n) return std::nullopt;
            const char32_t t = text_[p];
            if (t != c && klein_.von(t) != klein_.von(c)) return std::nullopt;
            ++p;
        }
        if (m.wortanfang) {
            while (p < n && wort_[p]) ++p;
        } else if (p < n && wort_[p]) {
            return std::nullopt;
        }
        return p;
    }
};

std::uint32_t gedeckelt(std::size_t wert) {
    return wert > std::numeric_limits<std::uint32_t>::max() ? std::numeric_limits<std::uint32_t>::max()
                                                             : static_cast<std::uint32_t>(wert);
}

}  // namespace

std::string baustein_name(const std::string& aufbau, std::uint32_t stelle, const std::string& titel) {
    const suche::Vorlage* vorlage = suche::vorlage_genau(aufbau);
    if (!vorlage || stelle >= vorlage->bloecke.size() || vorlage->bloecke[stelle] != titel) return titel;
    for (const Frageform& form : frageformen()) {
        if (form.aufbau == aufbau && stelle < form.fragen.size()) return std::string(form.fragen[stelle]);
    }
    return titel;
}

Fragepruefung pruefe_frage(const std::string& titel, const std::string& zusammenfassung,
                           const std::vector<Baustein>& bausteine) {
    Kleinschreibung klein;
    const Zeichenfolge titelzeichen(titel);
    const Zeichenfolge abstract(zusammenfassung);
    const Suche im_titel(titelzeichen.zeichen, klein);
    const Suche im_abstract(abstract.zeichen, klein);

    struct Kandidat {
        std::size_t anfang;
        std::size_t ende;
        std::uint32_t baustein;
    };
    std::vector<Kandidat> kandidaten;
    Fragepruefung ergebnis{};

    for (std::size_t b = 0; b < bausteine.size(); ++b) {
        const Baustein& baustein = bausteine[b];
        if (baustein.begriffe.empty()) continue;
        bool kommt_vor = false;
        for (const std::string& begriff : baustein.begriffe) {
            const std::optional<Muster> m = muster(begriff);
            if (!m) continue;
            const std::vector<Treffer> treffer = im_abstract.stellen(*m);
            for (const Treffer& t : treffer) kandidaten.push_back({t.anfang, t.ende, gedeckelt(b)});
            if (!treffer.empty()) {
                kommt_vor = true;
            } else if (!kommt_vor && !im_titel.stellen(*m).empty()) {
                kommt_vor = true;
            }
        }
        ergebnis.befunde.push_back({baustein.name, kommt_vor});
    }

    // The earlier match wins, then the longer one, then the block that comes first.
    std::sort(kandidaten.begin(), kandidaten.end(), [](const Kandidat& a, const Kandidat& b) {
        return std::tuple(a.anfang, b.ende, a.baustein) < std::tuple(b.anfang, a.ende, b.baustein);
    });

    // UTF-16 offset of every character position of the abstract.
    std::vector<std::size_t> utf16(abstract.zeichen.size() + 1, 0);
    for (std::size_t k = 0; k < abstract.zeichen.size(); ++k) {
        utf16[k + 1] = utf16[k] + (abstract.zeichen[k] >= 0x10000 ? 2 : 1);
    }

    std::size_t bisher = 0;
    for (const Kandidat& k : kandidaten) {
        if (k.anfang < bisher) continue;
        bisher = k.ende;
        ergebnis.stellen.push_back({k.baustein, gedeckelt(utf16[k.anfang]), gedeckelt(utf16[k.ende])});
    }
    return ergebnis;
}

Recherchestand stand_der_recherche(std::uint32_t quellen, std::uint32_t nicht_uebernommen,
                                   std::uint32_t zusammengefuehrt, std::uint32_t eingeschlossen,
                                   std::uint32_t ausgeschlossen) {
    Recherchestand stand{};
    stand.dubletten_entfernt = summe(nicht_uebernommen, zusammengefuehrt);
    stand.gefunden = summe(quellen, stand.dubletten_entfernt);
    stand.ohne_dubletten = quellen;
    stand.gesichtet = summe(eingeschlossen, ausgeschlossen);
    stand.eingeschlossen = eingeschlossen;
    return stand;
}

}  // namespace rechenkern
