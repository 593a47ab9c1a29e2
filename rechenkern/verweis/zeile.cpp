#include "verweis/zeile.hpp"

#include "text/klassen.hpp"
#include "text/normal.hpp"
#include "text/teile.hpp"
#include "text/utf8.hpp"
#include "verweis/fundstellen.hpp"
#include "verweis/teile.hpp"

namespace rechenkern::verweis {

namespace {

bool beginnt_klein(std::string_view text) {
    const char32_t c = erstes(text);
    return (c >= U'a' && c <= U'z') || text::kleinbuchstabe(c);
}

// Digits of a number in front: the text after "[12]", "(12)", "12." or "12)".
std::string_view ohne_nummer(std::string_view text) {
    if (text.empty()) return text;
    const auto nach_klammer = [&](char zu) {
        const auto stelle = text.find(zu);
        if (stelle == std::string_view::npos) return text;
        const auto innen = text::getrimmt(text.substr(1, stelle - 1));
        if (innen.empty() || innen.size() > 4 || !nur_ascii_ziffern(innen)) return text;
        return text::vorne_getrimmt(text.substr(stelle + 1));
    };
    if (text[0] == '[') return nach_klammer(']');
    if (text[0] == '(') return nach_klammer(')');
    if (text[0] >= '0' && text[0] <= '9') {
        std::size_t n = 0;
        while (n < text.size() && n < 4 && text[n] >= '0' && text[n] <= '9') ++n;
        if (n > 3) return text;
        const auto danach = text.substr(n);
        if (danach.starts_with(". ") || danach.starts_with(") ")) return text::vorne_getrimmt(danach.substr(2));
    }
    return text;
}

// The last word of the joined text (after its last ASCII space), kept up to
// date piece by piece: its lower-case form and whether an address marker
// stands in it are never computed again over the whole word, which a long
// entry without blanks would otherwise cost on every line.
class LetztesWort {
  public:
    void haenge_an(std::string& j, std::string_view stueck) {
        const auto innen = stueck.rfind(' ');
        if (innen != std::string_view::npos) {
            anfang_ = j.size() + innen + 1;
            klein_.clear();
            innen_adresse_ = false;
        }
        j.append(stueck);
        if (innen != std::string_view::npos) stueck.remove_prefix(innen + 1);
        // Lower-casing piece by piece gives the same ASCII markers as
        // lower-casing the whole word: no character that only changes in
        // context (the final sigma) lower-cases to ASCII.
        const std::size_t alt = klein_.size();
        klein_ += text::klein(stueck);
        const std::size_t ab = alt > DOI_HOST.size() ? alt - DOI_HOST.size() : 0;
        const std::string_view neu = std::string_view(klein_).substr(ab);
        innen_adresse_ = innen_adresse_ || neu.find("://") != std::string_view::npos ||
                         neu.find(DOI_HOST) != std::string_view::npos;
    }

    // The hyphen at the end of the word goes.
    void ohne_strich(std::string& j) {
        j.pop_back();
        if (!klein_.empty() && klein_.back() == '-') klein_.pop_back();
    }

    std::string_view in(const std::string& j) const { return std::string_view(j).substr(anfang_); }

    bool sieht_aus_wie_adresse() const {
        return innen_adresse_ || klein_.starts_with("doi:") || klein_.starts_with("10.");
    }

  private:
    std::size_t anfang_ = 0;
    std::string klein_;
    bool innen_adresse_ = false;
};

// At least two characters, without counting a long word through.
bool mehr_als_ein_zeichen(std::string_view text) {
    std::size_t stelle = 0;
    if (!text.empty()) text::naechstes(text, stelle);
    return stelle < text.size();
}

}  // namespace

std::string zeilen_verbunden(std::string_view text) {
    std::string j;
    bool erste = true;
    LetztesWort l;
    for (auto zeile : geteilt(text, "\n")) {
        if (zeile.ends_with('\r')) zeile.remove_suffix(1);
        const auto n = text::getrimmt(zeile);
        if (n.empty()) continue;
        if (erste) {
            l.haenge_an(j, n);
            erste = false;
            continue;
        }
        const std::string_view wort = l.in(j);
        const auto woerter = text::woerter(n);
        const std::string f = text::klein(woerter.front());
        const bool adresse = l.sieht_aus_wie_adresse();
        const bool trennstrich = wort.ends_with('-') && mehr_als_ein_zeichen(wort) &&
                                 text::buchstabe(zeichen_vor(wort, wort.size() - 1)) && f != "or" && f != "und" &&
                                 f != "and" && f != "oder" && f != "bzw." && f != "sowie";
        if (trennstrich) {
            if (!adresse && beginnt_klein(n)) l.ohne_strich(j);
            l.haenge_an(j, n);
        } else if (adresse && !wort.empty() && std::string_view(".-/_=?#&").find(wort.back()) != std::string_view::npos) {
            l.haenge_an(j, n);
        } else {
            l.haenge_an(j, " ");
            l.haenge_an(j, n);
        }
    }
    return j;
}

std::string saubere_zeile(std::string_view text) {
    std::string t = text::nfc(zeilen_verbunden(text));
    t = text::ersetzt(t, "\u00AD", "");
    t = text::ersetzt(text::ersetzt(t, "\u2010", "-"), "\u2011", "-");
    t = text::zusammengezogen(t);
    const std::string_view ohne_zeichen = ohne_anfang(t, U" *-\u00B7\u2013\u2022\u25AA\u25E6");
    return std::string(ohne_nummer(ohne_zeichen));
}

}  // namespace rechenkern::verweis
