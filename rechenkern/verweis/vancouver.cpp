#include "verweis/vancouver.hpp"

#include "text/klassen.hpp"
#include "text/teile.hpp"
#include "text/utf8.hpp"
#include "verweis/fundstellen.hpp"
#include "verweis/quellteile.hpp"
#include "verweis/saetze.hpp"

namespace rechenkern::verweis {

namespace {

// The first white-space separated word of a text, ending at white space or ";".
std::string_view erstes_wort(std::string_view text) {
    text = text::vorne_getrimmt(text);
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t weiter = i;
        const char32_t c = text::naechstes(text, weiter);
        if (c == U';' || text::leerraum(c)) break;
        i = weiter;
    }
    return text.substr(0, i);
}

}  // namespace

std::optional<Vancouverzahlen> vancouver_zahlen(std::string_view text) {
    const auto semikolon = text.find(';');
    if (semikolon == std::string_view::npos) return std::nullopt;
    const auto jahr = jahr_wort(erstes_wort(text.substr(0, semikolon)));
    if (!jahr) return std::nullopt;

    Vancouverzahlen zahlen;
    zahlen.jahr = *jahr;
    std::string_view zahlteil = text.substr(semikolon + 1);
    std::string_view seitenteil;
    if (const auto doppelpunkt = zahlteil.find(':'); doppelpunkt != std::string_view::npos) {
        seitenteil = zahlteil.substr(doppelpunkt + 1);
        zahlteil = zahlteil.substr(0, doppelpunkt);
    }
    if (const auto klammer = zahlteil.find('('); klammer != std::string_view::npos) {
        zahlen.band = std::string(text::getrimmt(zahlteil.substr(0, klammer)));
        zahlen.heft = std::string(text::getrimmt(ohne_ende(zahlteil.substr(klammer + 1), U")")));
    } else {
        zahlen.band = std::string(text::getrimmt(zahlteil));
    }
    if (!seitenteil.empty()) zahlen.seiten = seiten(seitenteil);
    return zahlen;
}

Teile vancouver(std::vector<Json> personen, std::string_view text) {
    Teile teile;
    teile.autoren = std::move(personen);
    const auto s = saetze(text);
    if (s.empty()) return teile;
    teile.titel = titelzusaetze(s[0], teile);
    if (s.size() == 1) {
        verlagsteil("", VANCOUVER, teile);
        return teile;
    }
    if (s[1].starts_with("In:") || s[1].starts_with("In ")) {
        quellteile(std::vector<std::string>(s.begin() + 1, s.end()), VANCOUVER, teile);
        return teile;
    }

    const auto zeitschrift_mit = [&](std::string journal, const Vancouverzahlen& z) {
        teile.quelltitel = std::move(journal);
        teile.band = z.band;
        teile.heft = z.heft;
        teile.seitenbereich = z.seiten;
        teile.erschienen = jahreswert(z.jahr);
        teile.in_zeitschrift = true;
    };

    for (std::size_t i = 1; i < s.size(); ++i) {
        const auto z = vancouver_zahlen(s[i]);
        if (!z) continue;
        if (i >= 2) {
            zeitschrift_mit(verbunden(s, ". ", 1, i), *z);
            return teile;
        }
        break;
    }

    for (std::size_t i = 1; i < s.size(); ++i) {
        const std::string_view satz = s[i];
        for (auto leer = satz.find(' '); leer != std::string_view::npos; leer = satz.find(' ', leer + 1)) {
            // Only a year word after the blank can start a numbers block;
            // testing it first keeps long sentences from being read again
            // for every blank.
            if (!jahr_wort(erstes_wort(satz.substr(leer + 1)))) continue;
            const auto z = vancouver_zahlen(satz.substr(leer + 1));
            if (!z) continue;
            if (!z->band.empty() && text::ascii_ziffer(static_cast<unsigned char>(z->band[0])) &&
                (!z->seiten.empty() || !z->heft.empty())) {
                std::vector<std::string> journal(s.begin() + 1, s.begin() + static_cast<std::ptrdiff_t>(i));
                journal.emplace_back(satz.substr(0, leer));
                zeitschrift_mit(verbunden(journal, ". "), *z);
                return teile;
            }
            verlagsteil(verbunden(s, ". ", 1), VANCOUVER, teile);
            return teile;
        }
    }
    verlagsteil(verbunden(s, ". ", 1), VANCOUVER, teile);
    return teile;
}

}  // namespace rechenkern::verweis
