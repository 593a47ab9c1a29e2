#include "formate/zeilen.hpp"
#include "text/normal.hpp"
#include "text/teile.hpp"

namespace rechenkern::formate {

namespace {

constexpr std::string_view BOM = "\xEF\xBB\xBF";

bool ist_kuerzel(std::string_view k) {
    if (k.size() < 2 || k.size() > 4) return false;
    for (char c : k)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// Abstracts run over several lines and paragraphs; their plain lines are
// text, not tags, unless the hyphen is set off by white space.
bool ist_abstract(std::string_view kuerzel) {
    return kuerzel == "AB" || kuerzel == "N2";
}

}  // namespace

std::vector<Datensatz> felder(std::string_view text, std::string_view erstes_kuerzel) {
    while (text.substr(0, BOM.size()) == BOM) text.remove_prefix(BOM.size());

    std::vector<Datensatz> saetze;
    bool leer_davor = false;
    Zeilenfeld* letztes = nullptr;   // last field of the last record

    auto haenge_an = [&](std::string_view zeile, bool absatzfaehig) {
        letztes->wert += (absatzfaehig && leer_davor && ist_abstract(letztes->kuerzel)) ? "\n\n" : " ";
        letztes->wert += text::nfc(text::getrimmt(zeile));
    };

    std::size_t anfang = 0;
    while (anfang <= text.size()) {
        std::size_t ende = text.find('\n', anfang);
        if (ende == std::string_view::npos) ende = text.size();
        const std::string_view zeile = text::hinten_getrimmt(text.substr(anfang, ende - anfang));
        anfang = ende + 1;

        if (zeile.empty()) {
            leer_davor = true;
            continue;
        }
        if (zeile.size() > 5 && zeile.substr(0, 6) == "      ") {
            if (letztes) haenge_an(zeile, true);
        } else {
            const std::size_t strich = zeile.find('-');
            bool ist_tag = false;
            std::string_view kuerzel;
            if (strich != std::string_view::npos) {
                const std::string_view vorn = zeile.substr(0, strich);
                kuerzel = text::getrimmt(vorn);
                ist_tag = ist_kuerzel(kuerzel);
                if (ist_tag && letztes && ist_abstract(letztes->kuerzel))
                    ist_tag = text::hinten_getrimmt(vorn).size() < vorn.size();
            }
            if (ist_tag) {
                if (kuerzel == erstes_kuerzel) {
                    saetze.emplace_back();
                    letztes = nullptr;
                }
                if (kuerzel != "ER" && !saetze.empty()) {
                    saetze.back().push_back({std::string(kuerzel), text::nfc(text::getrimmt(zeile.substr(strich + 1)))});
                    letztes = &saetze.back().back();
                }
            } else if (letztes && ist_abstract(letztes->kuerzel)) {
                haenge_an(zeile, true);
            }
        }
        leer_davor = false;
    }
    return saetze;
}

}  // namespace rechenkern::formate
