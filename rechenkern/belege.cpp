// Citations in the sheets' markdown: the edit surface with one U+FFFC per
// citation, writing it back, and the keys a sheet cites or holds. The
// marker reader and writer live in belege/marken.cpp.

#include <algorithm>
#include <string>
#include <unordered_set>

#include "belege/marken.hpp"
#include "kern_typen.hpp"
#include "text/utf16.hpp"

namespace rechenkern {

std::string zitiersprache(const std::string& sprache) {
    // Only an English project cites in English; everything else is set in German.
    return sprache == "en" ? "en-US" : "de-DE";
}

Belegtext lies_belege(const std::string& markdown) { return belege::lies(markdown).belegtext; }

std::string schreibe_belege(const std::string& text, const std::vector<Beleg>& belege, const std::string& sprache) {
    return belege::schreibe(text, belege, belege::schutz(text, belege, sprache), sprache).markdown;
}

std::string beleg_grundform(const Beleg& beleg, const std::string& sprache) {
    return belege::grundform(beleg, sprache);
}

std::uint32_t markdown_stelle(const std::string& text, const std::vector<Beleg>& belege, std::uint32_t stelle,
                              const std::string& sprache) {
    const std::size_t byte = text::byte_stelle(text, stelle);
    const belege::Geschrieben w = belege::schreibe(text, belege, belege::schutz(text, belege, sprache), sprache);
    const std::size_t ziel = byte < text.size() ? w.stellen[byte] : w.markdown.size();
    return static_cast<std::uint32_t>(text::utf16_laenge(std::string_view(w.markdown).substr(0, ziel)));
}

namespace {

// Keys in the order of their first appearance, each once; a set remembers
// which were taken, so that a sheet citing many sources is not searched
// through once per key.
class Kennungsliste {
  public:
    void nimm(const std::string& kennung) {
        if (gesehen_.insert(kennung).second) liste_.push_back(kennung);
    }
    std::vector<std::string> liste() && { return std::move(liste_); }

  private:
    std::vector<std::string> liste_;
    std::unordered_set<std::string> gesehen_;
};

}  // namespace

std::vector<std::string> belegte_kennungen(const std::string& markdown) {
    Kennungsliste kennungen;
    for (const Beleg& b : belege::lies(markdown).belegtext.belege) {
        for (const Belegteil& t : b.teile) {
            if (!belege::querverweis(t.kennung)) kennungen.nimm(t.kennung);
        }
    }
    return std::move(kennungen).liste();
}

std::vector<std::string> gehaltene_kennungen(const std::string& markdown) {
    // Every "@" counts, in comments and escaped too: a source is rather kept
    // once too often than lost through a commented-out citation.
    Kennungsliste kennungen;
    std::size_t zu = std::string::npos;  // the first "}" after the last braced "@", searched forward only
    for (std::size_t at = markdown.find('@'); at != std::string::npos; at = markdown.find('@', at + 1)) {
        if (at + 1 < markdown.size() && markdown[at + 1] == '{' && (zu == std::string::npos || zu < at + 2)) {
            zu = markdown.find('}', at + 2);
            if (zu == std::string::npos) zu = markdown.size();  // none from here on
        }
        const std::size_t erstes_zu = zu < markdown.size() ? zu : std::string::npos;
        const belege::KennungImSatz k = belege::kennung_im_satz(markdown, at + 1, erstes_zu);
        if (!k.kennung.empty()) kennungen.nimm(k.kennung);
    }
    return std::move(kennungen).liste();
}

}  // namespace rechenkern
