#include "verweis/stil.hpp"

#include "text/klassen.hpp"
#include "text/normal.hpp"
#include "text/teile.hpp"
#include "text/utf8.hpp"
#include "verweis/fundstellen.hpp"
#include "verweis/personen.hpp"
#include "verweis/quellteile.hpp"
#include "verweis/saetze.hpp"
#include "verweis/vancouver.hpp"

#include <array>
#include <optional>

namespace rechenkern::verweis {

namespace {

constexpr std::array<std::string_view, 29> INSTITUTIONSWOERTER = {
    "ministerium", "institut",   "gesellschaft", "organization", "organisation", "verband",  "netzwerk",
    "bundes",      "agentur",    "agency",       "association",  "council",      "zentrum",  "center",
    "centre",      "kommission", "commission",   "stiftung",     "foundation",   "universität", "university",
    "hochschule",  "klinikum",   "akademie",     "awmf",         "kammer",       "verein",   "e. v.",
    "e.v."};

using Ergebnis = std::optional<std::pair<std::string, Teile>>;

Ergebnis ergebnis(std::string_view stil, Teile teile) {
    return std::pair<std::string, Teile>{std::string(stil), std::move(teile)};
}

Ergebnis nature(std::string_view text) {
    const std::string_view t = ohne_ende(text, U". ");
    if (t.empty() || t.back() != ')') return std::nullopt;
    const auto auf = t.rfind(" (", t.size() - 1);
    if (auf == std::string_view::npos) return std::nullopt;
    const auto jahr = jahr_wort(t.substr(auf + 2, t.size() - auf - 3));
    if (!jahr) return std::nullopt;

    const auto woerter = an_leerzeichen(t.substr(0, auf));
    const std::size_t n = woerter.size();
    std::vector<Json> personen;
    std::size_t i = 0;
    std::size_t rest_ab = 0;
    while (true) {
        std::size_t komma = n;
        for (std::size_t k = i; k < std::min(i + 4, n); ++k) {
            if (woerter[k].ends_with(",")) {
                komma = k;
                break;
            }
        }
        if (komma == n) return std::nullopt;
        const std::string familie(ohne_ende(verbunden(woerter, " ", i, komma + 1), U","));
        if (enthaelt(familie, ".") || enthaelt(familie, "(") || enthaelt(familie, ")") || hat_ascii_ziffer(familie)) {
            return std::nullopt;
        }
        bool versalie = false;
        for (const auto& z : text::zeichen_von(familie)) versalie = versalie || text::grossbuchstabe(z.wert);
        if (!versalie) return std::nullopt;
        std::size_t k = komma + 1;
        while (k < n) {
            const auto w = ohne_ende(woerter[k], U",");
            if (!w.ends_with(".") || !initialen(w)) break;
            ++k;
        }
        if (k == komma + 1) return std::nullopt;
        const std::string vornamen(ohne_ende(verbunden(woerter, " ", komma + 1, k), U","));
        personen.push_back(person(familie, vornamen));
        const bool komma_nach_initial = woerter[k - 1].ends_with(",");
        if (k < n && woerter[k] == "&") {
            i = k + 1;
        } else if (k + 1 < n && woerter[k] == "et" && woerter[k + 1] == "al.") {
            rest_ab = k + 2;
            break;
        } else if (komma_nach_initial) {
            if (k >= n) return std::nullopt;
            i = k;
        } else {
            rest_ab = k;
            break;
        }
    }
    const std::string rest = verbunden(woerter, " ", rest_ab);
    std::size_t ende = std::string::npos;
    for (std::size_t k = 0; k + 1 < rest.size(); ++k) {
        if ((rest[k] == '.' || rest[k] == '?' || rest[k] == '!') && rest[k + 1] == ' ') {
            ende = k;
            break;
        }
    }
    if (ende == std::string::npos) return std::nullopt;
    Teile teile;
    teile.titel = rest.substr(0, rest[ende] == '.' ? ende : ende + 1);
    const std::string_view quelle_ = std::string_view(rest).substr(ende + 2);
    const auto trenner = quelle_.rfind(", ");
    bool gelesen = false;
    if (trenner != std::string_view::npos) {
        const auto a = quelle_.substr(0, trenner);
        const auto b = quelle_.substr(trenner + 2);
        const auto leer = a.rfind(' ');
        if (leer != std::string_view::npos && leer + 1 < a.size() && text::ascii_ziffer(static_cast<unsigned char>(a[leer + 1]))) {
            teile.quelltitel = std::string(a.substr(0, leer));
            teile.band = std::string(a.substr(leer + 1));
            teile.seitenbereich = seiten(b);
            gelesen = true;
        }
    }
    if (!gelesen) teile.quelltitel = std::string(quelle_);
    teile.autoren = std::move(personen);
    teile.erschienen = jahreswert(*jahr);
    teile.in_zeitschrift = true;
    return ergebnis(NATURE, std::move(teile));
}

Ergebnis ieee(std::string_view text) {
    std::string_view auf_marke = ", \u201C";
    std::string_view zu_marke = "\u201D";
    auto auf = text.find(auf_marke);
    if (auf == std::string_view::npos) {
        auf_marke = ", \"";
        zu_marke = "\"";
        auf = text.find(auf_marke);
    }
    if (auf == std::string_view::npos) return std::nullopt;
    const auto titelanfang = auf + auf_marke.size();
    const auto zu = text.find(zu_marke, titelanfang);
    if (zu == std::string_view::npos) return std::nullopt;

    const std::string namen = text::ersetzt(text::ersetzt(text.substr(0, auf), ", and ", ", "), " and ", ", ");
    std::vector<Json> personen;
    for (const auto roh : geteilt(namen, ", ")) {
        std::string_view stueck = text::getrimmt(roh);
        while (stueck.ends_with("et al.")) stueck.remove_suffix(6);
        while (stueck.ends_with("et al")) stueck.remove_suffix(5);
        stueck = text::getrimmt(stueck);
        const auto leer = stueck.rfind(' ');
        if (leer == std::string_view::npos) return std::nullopt;
        const auto vorn = stueck.substr(0, leer);
        const auto familie = stueck.substr(leer + 1);
        if (!initialen(vorn) || familie.empty() || !text::grossbuchstabe(erstes(familie))) return std::nullopt;
        personen.push_back(person(familie, vorn));
    }

    Teile teile;
    teile.titel = std::string(ohne_ende(text::getrimmt(text.substr(titelanfang, zu - titelanfang)), U",."));
    teile.in_zeitschrift = true;
    const auto quelle_ = ohne_ende(ohne_anfang(text.substr(zu + zu_marke.size()), U",. "), U".");
    bool erstes_stueck = true;
    for (const auto stueck : geteilt(quelle_, ", ")) {
        const bool erstes_ = erstes_stueck;
        erstes_stueck = false;
        if (stueck.starts_with("vol. ")) {
            teile.band = std::string(stueck.substr(5));
        } else if (stueck.starts_with("no. ")) {
            teile.heft = std::string(stueck.substr(4));
        } else if (auto s = seitenangabe(stueck)) {
            teile.seitenbereich = *s;
        } else if (auto jahr = jahr_suche(stueck)) {
            teile.erschienen = jahreswert(*jahr);
        } else if (erstes_) {
            std::string_view titel = stueck;
            while (titel.starts_with("in ")) titel.remove_prefix(3);
            teile.quelltitel = std::string(titel);
            if (text::zeichenzahl(stueck) > 2 && stueck.starts_with("in ")) teile.in_zeitschrift = false;
        }
    }
    teile.autoren = std::move(personen);
    return ergebnis(IEEE, std::move(teile));
}

Ergebnis vancouver_form(std::string_view text) {
    const auto punkt = text.find(". ");
    if (punkt == std::string_view::npos) return std::nullopt;
    auto personen = vancouver_personen(text.substr(0, punkt));
    if (!personen) return std::nullopt;
    return ergebnis(VANCOUVER, vancouver(std::move(*personen), text.substr(punkt + 2)));
}

std::optional<Json> klammerjahr(std::string_view innen) {
    std::string kern;
    for (const auto& z : text::zeichen_von(text::klein(innen))) {
        if (text::buchstabe(z.wert) || text::numerisch(z.wert)) text::haenge_an(kern, z.wert);
    }
    if (kern == "nd" || kern == "oj" || kern == "ojahr" || kern == "ohnejahr") return literal("o. J.");
    if (kern == "imdruck" || kern == "inpress") return literal("im Druck");
    const auto t = text::getrimmt(innen.substr(0, innen.find_first_of("/,")));
    std::size_t n = 0;
    while (n < t.size() && t[n] >= '0' && t[n] <= '9') ++n;
    if (n != 4) return std::nullopt;
    const auto danach = text::zeichen_von(t.substr(4));
    if (danach.size() > 1) return std::nullopt;
    if (danach.size() == 1) {
        const char32_t c = danach[0].wert;
        if (!((c >= U'a' && c <= U'z') || (text::kleinbuchstabe(c) && text::buchstabe(c)))) return std::nullopt;
    }
    const std::uint32_t wert = static_cast<std::uint32_t>(std::stoul(std::string(t.substr(0, 4))));
    if (wert < 1500 || wert > 2100) return std::nullopt;
    return jahreswert(wert);
}

// The byte after the second letter of a text (npos when it has fewer).
std::size_t nach_zweitem_buchstaben(std::string_view text) {
    std::size_t gezaehlt = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text::buchstabe(text::naechstes(text, i)) && ++gezaehlt == 2) return i;
    }
    return std::string_view::npos;
}

Ergebnis apa_harvard(std::string_view text) {
    const auto doppelpunkt = text.find(':');
    const auto zwei_buchstaben = nach_zweitem_buchstaben(text);
    std::size_t ab = 0;
    while (true) {
        const auto auf = text.find('(', ab);
        if (auf == std::string_view::npos) return std::nullopt;
        const auto zu = text.find(')', auf + 1);
        if (zu == std::string_view::npos) return std::nullopt;
        const auto davor = text.substr(0, auf);
        if (doppelpunkt < auf) return std::nullopt;
        ab = zu + 1;
        auto datum = klammerjahr(text.substr(auf + 1, zu - auf - 1));
        if (!datum || zwei_buchstaben == std::string_view::npos || zwei_buchstaben > auf) continue;
        const bool apa = zu + 1 < text.size() && text[zu + 1] == '.';
        Teile teile = rest(ohne_anfang(text.substr(zu + 1), U".:, "), APA);
        setze_personen(teile, apa_personen(davor));
        teile.erschienen = std::move(*datum);
        return ergebnis(apa ? APA : HARVARD, std::move(teile));
    }
}

Ergebnis din_doppelpunkt(std::string_view text) {
    std::size_t doppelpunkt = std::string_view::npos;
    for (auto stelle = text.find(": "); stelle != std::string_view::npos; stelle = text.find(": ", stelle + 1)) {
        if (stelle == 0 || text[stelle - 1] == ' ') continue;
        doppelpunkt = stelle;
        break;
    }
    if (doppelpunkt == std::string_view::npos) return std::nullopt;
    const auto vor = text.substr(0, doppelpunkt);
    std::size_t namensende = doppelpunkt;
    std::string_view klammerteil;
    if (vor.ends_with(")") && enthaelt(vor, " (")) {
        namensende = vor.rfind(" (");
        klammerteil = vor.substr(namensende);
    }
    const auto namenstext = text.substr(0, namensende);
    std::string namen(vor);
    std::optional<std::uint32_t> jahr;
    if (const auto leer = namenstext.rfind(' '); leer != std::string_view::npos) {
        if ((jahr = jahr_wort(namenstext.substr(leer + 1)))) {
            namen = std::string(ohne_ende(namenstext.substr(0, leer), U", ")) + std::string(klammerteil);
        }
    }
    auto personen = din_personen(namen);
    if (!personen) return std::nullopt;
    Teile teile = rest(text.substr(doppelpunkt + 2), DIN);
    setze_personen(teile, std::move(*personen));
    if (jahr) teile.erschienen = jahreswert(*jahr);
    return ergebnis(DIN, std::move(teile));
}

bool din_familienteil(std::string_view familie) {
    if (buchstaben_zahl(familie) < 2 || text::woerter(familie).size() > 3) return false;
    for (const auto& z : text::zeichen_von(familie)) {
        const char32_t c = z.wert;
        if (!(text::grossbuchstabe(c) || c == U' ' || c == U'-' || c == U'\'' || c == U'\u2019' || c == U'ß')) return false;
    }
    return true;
}

Ergebnis din_versalien(std::string_view text) {
    std::size_t person_ab = 0;
    std::size_t ende = std::string_view::npos;
    while (ende == std::string_view::npos) {
        const auto komma = text.find(", ", person_ab);
        if (komma == std::string_view::npos || komma == person_ab) return std::nullopt;
        if (!din_familienteil(text.substr(person_ab, komma - person_ab))) return std::nullopt;
        std::size_t wortanfang = komma + 2;
        bool erstes_wort = true;
        while (true) {
            const auto leer = text.find(' ', wortanfang);
            const auto wort = text.substr(wortanfang, leer == std::string_view::npos ? std::string_view::npos : leer - wortanfang);
            const auto w = ohne_ende(wort, U";");
            if (erstes_wort) {
                if (w.empty() || !text::grossbuchstabe(erstes(w))) return std::nullopt;
                for (const auto& z : text::zeichen_von(w)) {
                    if (!text::buchstabe(z.wert) && z.wert != U'-' && z.wert != U'.') return std::nullopt;
                }
                erstes_wort = false;
            } else {
                const auto kern = text::zeichen_von(ohne_ende(w, U"."));
                const bool initial = !w.empty() && kern.size() == 1 && text::grossbuchstabe(kern[0].wert);
                if (!initial) {
                    if (text::ascii_ziffer(erstes(wort))) return std::nullopt;
                    ende = wortanfang;
                    break;
                }
            }
            if (leer == std::string_view::npos) return std::nullopt;
            wortanfang = leer + 1;
            if (wort.ends_with(";")) {
                person_ab = wortanfang;
                break;
            }
        }
    }
    const auto namen = text::hinten_getrimmt(text.substr(0, ende));
    if (namen.empty()) return std::nullopt;
    auto personen = din_personen(namen);
    if (!personen) return std::nullopt;
    Teile teile = rest(text.substr(ende), DIN);
    setze_personen(teile, std::move(*personen));
    return ergebnis(DIN, std::move(teile));
}

Ergebnis harvard_jahr(std::string_view text) {
    const auto woerter = an_leerzeichen(text);
    std::size_t stelle = 0;
    for (std::size_t i = 0; i < woerter.size(); ++i) {
        const auto wort = woerter[i];
        const std::size_t anfang = stelle;
        stelle += wort.size() + 1;
        if (wort.empty() || anfang == 0) continue;
        const auto jahr = jahr_wort(wort);
        if (!jahr || !(wort.ends_with(",") || wort.ends_with(".") || wort.ends_with(":"))) continue;
        auto personen = apa_personen(text.substr(0, anfang));
        if (personen.first.empty()) return std::nullopt;
        for (const auto& p : personen.first) {
            if (p.contains("literal")) return std::nullopt;
        }
        const auto nach = anfang + wort.size() + 1;
        Teile teile = rest(nach >= text.size() ? std::string_view() : text.substr(nach), HARVARD);
        setze_personen(teile, std::move(personen));
        teile.erschienen = jahreswert(*jahr);
        return ergebnis(HARVARD, std::move(teile));
    }
    return std::nullopt;
}

Ergebnis vancouver_institution(std::string_view text) {
    const auto s = saetze(text);
    if (s.size() < 3 || !enthaelt(text, ";")) return std::nullopt;
    for (std::size_t i = 2; i < s.size(); ++i) {
        if (!jahr_suche(s[i])) continue;
        const auto stelle = text.find(s[1]);
        Teile teile = vancouver({}, stelle == std::string_view::npos ? text : text.substr(stelle));
        teile.autoren = {literal(s[0])};
        return ergebnis(VANCOUVER, std::move(teile));
    }
    return std::nullopt;
}

Ergebnis gesetz(std::string_view text) {
    const std::string l = text::klein(text);
    if (!enthaelt(l, "bgbl") && !l.starts_with("gesetz") && !l.starts_with("sozialgesetzbuch") &&
        !l.starts_with("verordnung")) {
        return std::nullopt;
    }
    const auto vom = text.find(" vom ");
    Teile teile;
    teile.titel = std::string(text::getrimmt(ohne_ende(text::getrimmt(text.substr(0, vom)), U" -.\u2013")));
    if (vom != std::string_view::npos) {
        if (auto jahr = jahr_suche(text.substr(vom))) teile.erschienen = jahreswert(*jahr);
    }
    return ergebnis(FREI, std::move(teile));
}

std::pair<std::string, Teile> frei(std::string_view text) {
    Teile teile;
    const auto s = saetze(text);
    std::optional<std::size_t> titelsatz;
    if (s.size() >= 2) {
        const std::string l = text::klein(s[0]);
        const bool institution = std::any_of(INSTITUTIONSWOERTER.begin(), INSTITUTIONSWOERTER.end(),
                                             [&](auto w) { return enthaelt(l, w); });
        if (institution && text::woerter(s[0]).size() <= 10) {
            teile.autoren = {literal(s[0])};
            titelsatz = 1;
        }
    }
    if (!titelsatz && !s.empty()) titelsatz = 0;
    if (titelsatz) {
        teile.titel = titelzusaetze(s[*titelsatz], teile);
        quellteile(std::vector<std::string>(s.begin() + static_cast<std::ptrdiff_t>(*titelsatz) + 1, s.end()), FREI,
                   teile);
    }
    if (!teile.erschienen) {
        if (auto jahr = jahr_suche(text); jahr && *jahr >= 1800) teile.erschienen = jahreswert(*jahr);
    }
    return {std::string(FREI), std::move(teile)};
}

}  // namespace

std::pair<std::string, Teile> zerlege(std::string_view text) {
    for (const auto leser : {nature, ieee, vancouver_form, apa_harvard, din_doppelpunkt, din_versalien, harvard_jahr,
                             vancouver_institution, gesetz}) {
        if (auto e = leser(text)) return std::move(*e);
    }
    return frei(text);
}

}  // namespace rechenkern::verweis
