// Sheet bookkeeping of the writing desk: the outline of the sheets, groups
// and moves in the sheet list, a typed word goal, when unsaved text is
// written, how many pages a text fills, and how long the main part of the
// work is.

#include "kern_typen.hpp"
#include "text/klassen.hpp"
#include "text/teile.hpp"
#include "text/utf8.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace rechenkern {

namespace {

// Every position group other than the three of the work counts as set aside.
std::string lage_von(const Blattkopf& b) {
    return b.lage == "vorn" || b.lage == "haupt" || b.lage == "anhang" ? b.lage : "ablage";
}

bool gleiche_stelle(const Blattkopf& a, const Blattkopf& b) {
    return a.bereich == b.bereich && lage_von(a) == lage_von(b);
}

// 255 is deeper than every heading: sheets that open without a heading,
// material and set-aside sheets never head a group.
unsigned wirksame_stufe(const Blattkopf& b) {
    return b.stufe == 0 || b.material || lage_von(b) == "ablage" ? 255U : b.stufe;
}

std::size_t gruppengroesse(const std::vector<Blattkopf>& blaetter, std::size_t i) {
    std::size_t j = i + 1;
    while (j < blaetter.size() && gleiche_stelle(blaetter[i], blaetter[j]) &&
           wirksame_stufe(blaetter[j]) > wirksame_stufe(blaetter[i])) {
        ++j;
    }
    return j - i;
}

std::string titel_oder_ohne(const std::string& titel) {
    return text::getrimmt(titel).empty() ? "Ohne Titel" : titel;
}

}  // namespace

std::vector<Wegeintrag> gliederung(const std::vector<Blattkopf>& blaetter) {
    std::vector<Wegeintrag> weg;
    std::string voriger_bereich;
    std::string vorige_lage;
    std::uint32_t zaehler[4] = {0, 0, 0, 0};
    std::uint8_t b = 0;  // the level of the last heading in this group of sheets
    for (const Blattkopf& blatt : blaetter) {
        const std::string lage = lage_von(blatt);
        if (blatt.bereich != voriger_bereich) std::fill(std::begin(zaehler), std::end(zaehler), 0U);
        if (blatt.bereich != voriger_bereich || lage != vorige_lage) {
            b = 0;
            voriger_bereich = blatt.bereich;
            vorige_lage = lage;
        }
        const bool m = blatt.material || lage == "ablage";
        const bool nummeriert = blatt.lage == "haupt" && !blatt.ohne_nummer && !m;
        const std::uint8_t einzug_blatt = std::min<std::uint8_t>(b, 3);

        if (blatt.stufe == 0 || blatt.ueberschriften.empty()) {
            weg.push_back({blatt.id, "", titel_oder_ohne(blatt.anfang), einzug_blatt, false, 0, true, blatt.woerter, m,
                           blatt.ausschnitt, false, ""});
            if (blatt.ueberschriften.empty()) continue;
        }
        for (std::size_t h = 0; h < blatt.ueberschriften.size(); ++h) {
            const Ueberschrift& u = blatt.ueberschriften[h];
            const std::uint8_t stufe = std::clamp<std::uint8_t>(u.stufe, 1, 4);
            const bool erste = h == 0 && blatt.stufe != 0;
            std::string nummer;
            if (nummeriert && std::all_of(zaehler, zaehler + (stufe - 1), [](std::uint32_t z) { return z != 0; })) {
                ++zaehler[stufe - 1];
                std::fill(zaehler + stufe, std::end(zaehler), 0U);
                for (std::uint8_t s = 0; s < stufe; ++s) {
                    nummer += (s > 0 ? "." : "") + std::to_string(zaehler[s]);
                }
            }
            weg.push_back({blatt.id, nummer, titel_oder_ohne(u.titel),
                           m && erste ? einzug_blatt : static_cast<std::uint8_t>(stufe - 1), false, u.von, erste,
                           erste ? blatt.woerter : 0U, m, erste ? blatt.ausschnitt : "", true, u.kennung});
            if (!m) b = stufe;  // material hangs under the current heading without moving it
        }
    }
    return weg;
}

std::uint32_t gruppe(const std::vector<Blattkopf>& blaetter, std::uint32_t index) {
    if (index >= blaetter.size()) return 0;
    return static_cast<std::uint32_t>(gruppengroesse(blaetter, index));
}

std::optional<Verschiebung> verschiebeziel(const std::vector<Blattkopf>& blaetter, std::uint32_t index,
                                           const Richtung& richtung) {
    if (index >= blaetter.size()) return std::nullopt;
    const Blattkopf& blatt = blaetter[index];
    const std::size_t j = gruppengroesse(blaetter, index);
    Verschiebung v{static_cast<std::uint32_t>(j), std::nullopt};
    if (richtung == Richtung::Unten) {
        const std::size_t k = index + j;
        if (k >= blaetter.size() || !gleiche_stelle(blatt, blaetter[k])) return std::nullopt;
        // a sheet without an opening heading steps over one sheet, a chapter over a whole chapter
        const std::size_t nach = k + (blatt.stufe == 0 ? 1 : gruppengroesse(blaetter, k));
        if (nach < blaetter.size() && gleiche_stelle(blatt, blaetter[nach])) v.vor_blatt = blaetter[nach].id;
        return v;
    }
    if (index == 0) return std::nullopt;
    std::size_t anfang = index;
    for (std::size_t i = index; i-- > 0 && gleiche_stelle(blaetter[i], blatt);) {
        anfang = i;
        if (wirksame_stufe(blaetter[i]) <= wirksame_stufe(blatt)) {
            v.vor_blatt = blaetter[i].id;
            return v;
        }
    }
    if (anfang == index) return std::nullopt;  // the first sheet of its position group
    v.vor_blatt = blaetter[anfang].id;
    return v;
}

Zieleingabe lies_ziel(const std::string& text) {
    const std::string_view t = text::getrimmt(text);
    if (t.empty()) return {Zieleingabe::Leer{}};
    const Zieleingabe ungueltig{Zieleingabe::Ungueltig{}};
    std::vector<std::string> gruppen(1);
    for (std::size_t i = 0; i < t.size();) {
        const text::Zeichen z = text::lies(t, i);
        if (z.wert == U'.' || text::leerraum(z.wert)) {
            gruppen.emplace_back();
        } else if (z.wert >= U'0' && z.wert <= U'9') {
            gruppen.back() += static_cast<char>(z.wert);
        } else {
            return ungueltig;
        }
        i += z.laenge;
    }
    if (t[0] == '0') return ungueltig;  // no leading zero
    std::string ziffern;
    for (std::size_t g = 0; g < gruppen.size(); ++g) {
        const std::size_t n = gruppen[g].size();
        if (n == 0) return ungueltig;
        // 12500 alone, or grouped by thousands: 12.500, 12 500, 1.000.000
        const bool passt = gruppen.size() == 1 ? n <= 7 : (g == 0 ? n <= 3 : n == 3);
        if (!passt) return ungueltig;
        ziffern += gruppen[g];
    }
    if (ziffern.size() > 7) return ungueltig;
    const unsigned long zahl = std::stoul(ziffern);
    if (zahl < 1 || zahl > 1000000) return ungueltig;
    return {Zieleingabe::Zahl{static_cast<std::uint32_t>(zahl)}};
}

bool sichern_faellig(std::uint64_t erste_ms, std::uint64_t letzte_ms, std::uint64_t jetzt_ms) {
    // The desk may read the clock before it stamps a change; such a reading
    // counts as no time passed instead of wrapping into an enormous gap.
    const std::uint64_t seit_letzter = jetzt_ms >= letzte_ms ? jetzt_ms - letzte_ms : 0;
    if (seit_letzter >= 1000) {
        return true;  // one second of quiet since the last keystroke
    }
    const std::uint64_t seit_erster = jetzt_ms >= erste_ms ? jetzt_ms - erste_ms : 0;
    // However busy the typing, nothing stays unsaved for longer than three seconds.
    return seit_erster >= 3000;
}

std::uint32_t seiten_nach_vorlage(std::uint32_t woerter, std::uint32_t woerter_je_seite) {
    if (woerter_je_seite == 0) {
        return 0;
    }
    // Quotient plus one for a started page; never overflows, since the
    // quotient is below the maximum whenever there is a remainder.
    return woerter / woerter_je_seite + (woerter % woerter_je_seite != 0 ? 1U : 0U);
}

std::uint32_t woerter_der_arbeit(const std::vector<Blattkopf>& blaetter) {
    constexpr std::uint32_t hoechstens = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t summe = 0;
    for (const Blattkopf& blatt : blaetter) {
        if (blatt.lage != "haupt" || blatt.material) {
            continue;  // front matter, appendix, put-aside sheets and material are not the work
        }
        summe = blatt.woerter > hoechstens - summe ? hoechstens : summe + blatt.woerter;
    }
    return summe;
}

}  // namespace rechenkern
