#include "verweis/personen.hpp"

#include "quelle/namen.hpp"
#include "text/klassen.hpp"
#include "text/normal.hpp"
#include "text/teile.hpp"
#include "text/utf8.hpp"

#include <array>

namespace rechenkern::verweis {

namespace {

constexpr std::array<std::string_view, 9> HERAUSGEBERZUSAETZE = {
    "(hrsg.)", "(hrsg)", "(hg.)", "(hg)", "(eds.)", "(ed.)", "(eds)", "(ed)", "(hrsg.):"};

constexpr std::array<std::string_view, 17> KLEINWOERTER = {
    "für", "in", "der", "die", "das", "und", "von", "zu", "zur", "im", "of", "and", "for", "the", "de", "e.", "v."};

std::vector<std::string_view> ww(std::string_view text) {
    return text::woerter(text);
}

bool hat_kleinbuchstaben(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const char32_t c = text::naechstes(text, i);
        if (c >= U'a' && c <= U'z') return true;
        if (c >= 0xAA && c != U'ß' && text::kleinbuchstabe(c) && text::buchstabe(c)) return true;
    }
    return false;
}

std::string ueberall_ersetzt(std::string text, std::initializer_list<std::pair<std::string_view, std::string_view>> paare) {
    for (const auto& [alt, neu] : paare) text = text::ersetzt(text, alt, neu);
    return text;
}

}  // namespace

Json person(std::string_view familie, std::string_view vorname) {
    return quelle::person(familie, "", vorname);
}

std::pair<std::string, bool> ohne_zusatz(std::string_view text) {
    std::string_view t = ohne_ende(text::getrimmt(text), U",. ");
    bool herausgeber = false;
    const std::string klein = text::ascii_klein(t);
    for (const auto zusatz : HERAUSGEBERZUSAETZE) {
        if (klein.ends_with(zusatz)) {
            t = ohne_ende(text::getrimmt(t.substr(0, t.size() - zusatz.size())), U".,");
            herausgeber = true;
            break;
        }
    }
    std::string name = ueberall_ersetzt(std::string(t), {{", \u2026 ", ", "}, {" \u2026 ", ", "}, {", ... ", ", "}, {" ... ", ", "}});
    name = ueberall_ersetzt(std::move(name), {{", et al.", ""}, {" et al.", ""}, {", et al", ""}, {" et al", ""},
                                              {", u. a.", ""}, {" u. a.", ""}, {" u.a.", ""}, {", \u2026", ""},
                                              {" \u2026", ""}, {" . . .", ""}, {"...", ""}});
    for (const std::string_view ende : {", u. a", " u. a", " u.a"}) {
        if (name.ends_with(ende)) {
            name.resize(name.size() - ende.size());
            break;
        }
    }
    return {std::string(text::getrimmt(ohne_ende(text::getrimmt(name), U".,"))), herausgeber};
}

bool initialen(std::string_view text) {
    text = text::getrimmt(text);
    if (text.empty()) return false;
    for (const auto wort : ww(text)) {
        for (auto stueck : geteilt(wort, "-")) {
            if (stueck.empty()) return false;
            const bool punkt = stueck.back() == '.';
            if (punkt) stueck.remove_suffix(1);
            const auto zeichen = text::zeichen_von(stueck);
            if (zeichen.empty() || zeichen.size() > (punkt ? 2u : 1u)) return false;
            if (!text::grossbuchstabe(zeichen.front().wert)) return false;
            for (const auto& z : zeichen) {
                if (!text::buchstabe(z.wert)) return false;
            }
        }
    }
    return true;
}

bool ist_vorname(std::string_view text) {
    if (initialen(text)) return true;
    const auto woerter = ww(text);
    if (woerter.size() > 3) return false;
    for (const auto wort : woerter) {
        if (!text::grossbuchstabe(erstes(wort))) return false;
        for (const auto& z : text::zeichen_von(ohne_ende(wort, U"."))) {
            if (!text::buchstabe(z.wert) && z.wert != U'-') return false;
        }
    }
    return true;
}

std::optional<Json> nachname_initialen(std::string_view stueck) {
    const auto woerter = ww(stueck);
    std::size_t erste = woerter.size();
    for (std::size_t i = 0; i < woerter.size(); ++i) {
        if (initialen(woerter[i])) {
            erste = i;
            break;
        }
    }
    if (erste < 1 || erste > 3 || erste >= woerter.size()) return std::nullopt;
    for (std::size_t i = erste + 1; i < woerter.size(); ++i) {
        if (!initialen(woerter[i])) return std::nullopt;
    }
    const auto davor = woerter[erste - 1];
    if (!text::grossbuchstabe(erstes(davor)) || text::zeichenzahl(davor) <= 1) return std::nullopt;
    return person(verbunden(woerter, " ", 0, erste), verbunden(woerter, " ", erste));
}

Personen apa_personen(std::string_view text) {
    // Plain variables rather than a structured binding: the lambda below
    // takes them, which clang accepts only from version 16 on.
    auto zusatz = ohne_zusatz(text);
    std::string& name = zusatz.first;
    const bool herausgeber = zusatz.second;
    if (name.empty()) return {{}, herausgeber};
    if (enthaelt(name, ";")) {
        if (auto din = din_personen(name)) return {std::move(din->first), herausgeber};
    }
    const std::string ersetzt_ = ueberall_ersetzt(name, {{", & ", ", "}, {" & ", ", "}, {", and ", ", "}, {" and ", ", "}, {" und ", ", "}});
    std::vector<std::string_view> p;
    for (const auto teil : geteilt(ersetzt_, ", ")) {
        const auto t = text::getrimmt(teil);
        if (!t.empty()) p.push_back(t);
    }
    const std::size_t n = p.size();
    const auto einzelperson = [&]() -> std::optional<Personen> {
        if (n == 2 && ww(p[0]).size() == 1 && !initialen(p[0]) && ist_vorname(p[1])) {
            return Personen{{person(p[0], p[1])}, herausgeber};
        }
        return std::nullopt;
    };
    if (auto eine = einzelperson()) return *eine;

    bool spaetere_initialen = false;
    for (std::size_t i = 1; i < n; ++i) spaetere_initialen = spaetere_initialen || initialen(p[i]);

    std::vector<Json> liste;
    if (spaetere_initialen) {
        bool paare = n % 2 == 0 && !initialen(p[0]);
        for (std::size_t i = 1; i < n && paare; i += 2) paare = ist_vorname(p[i]);
        for (std::size_t i = 2; i < n && paare; i += 2) paare = !initialen(p[i]);
        if (paare) {
            for (std::size_t i = 0; i + 1 < n; i += 2) liste.push_back(person(p[i], p[i + 1]));
            return {std::move(liste), herausgeber};
        }
        std::size_t i = 0;
        while (i < n) {
            if (i + 1 < n && initialen(p[i + 1])) {
                liste.push_back(person(p[i], p[i + 1]));
                i += 2;
            } else {
                liste.push_back(literal(p[i]));
                i += 1;
            }
        }
        return {std::move(liste), herausgeber};
    }

    bool alle = true;
    for (const auto teil : p) {
        if (auto eine = nachname_initialen(teil)) {
            liste.push_back(std::move(*eine));
        } else {
            alle = false;
        }
    }
    if (alle) {
        if (n >= 2 || text::hinten_getrimmt(text).ends_with(".")) return {std::move(liste), herausgeber};
    } else if (n >= 3 && ww(p[0]).size() == 1 && ist_vorname(p[1])) {
        bool spaeter = true;
        for (std::size_t i = 2; i < n && spaeter; ++i) {
            const auto woerter = ww(p[i]);
            spaeter = woerter.size() >= 2 && woerter.size() <= 4;
            for (const auto wort : woerter) spaeter = spaeter && text::grossbuchstabe(erstes(wort));
        }
        if (spaeter) {
            liste = {person(p[0], p[1])};
            for (std::size_t i = 2; i < n; ++i) {
                const auto leer = p[i].rfind(' ');
                if (leer == std::string_view::npos) continue;
                liste.push_back(person(p[i].substr(leer + 1), p[i].substr(0, leer)));
            }
            return {std::move(liste), herausgeber};
        }
    }
    return {{literal(name)}, herausgeber};
}

std::optional<Personen> din_personen(std::string_view text) {
    auto [name, herausgeber] = ohne_zusatz(text);
    if (name.empty() || hat_ascii_ziffer(name)) return std::nullopt;
    if (enthaelt(name, ". ") && !enthaelt(name, ";") && !enthaelt(name, ", ")) return std::nullopt;

    std::vector<std::string_view> stuecke;
    for (const auto teil : geteilt(name, ";")) {
        const auto teile_bei = [&](std::string_view trenner) {
            const auto stelle = teil.find(trenner);
            if (stelle == std::string_view::npos) return false;
            const auto links = teil.substr(0, stelle);
            const auto rechts = teil.substr(stelle + trenner.size());
            if (!enthaelt(links, ", ") || !enthaelt(rechts, ", ")) return false;
            stuecke.push_back(links);
            stuecke.push_back(rechts);
            return true;
        };
        if (enthaelt(teil, " & ")) {
            if (!teile_bei(" & ")) stuecke.push_back(teil);
        } else if (!teile_bei(" / ")) {
            stuecke.push_back(teil);
        }
    }

    std::vector<Json> liste;
    for (const auto roh : stuecke) {
        const auto getrimmt = text::getrimmt(roh);
        if (getrimmt.empty()) continue;
        std::string stueck = ohne_zusatz(getrimmt).first;
        for (const std::string_view marke : {"u. a.", "u.a.", "et al.", "u. a", "et al"}) {
            if (stueck.ends_with(marke)) {
                stueck.resize(stueck.size() - marke.size());
                break;
            }
        }
        stueck = std::string(text::hinten_getrimmt(stueck));
        if (stueck.empty()) continue;
        const auto komma = stueck.find(", ");
        if (komma != std::string::npos) {
            const std::string_view familie = std::string_view(stueck).substr(0, komma);
            const std::string_view vorname = std::string_view(stueck).substr(komma + 2);
            if (ww(familie).size() > 4 || ww(vorname).size() > 4) return std::nullopt;
            liste.push_back(person(aus_versalien(familie), aus_versalien(vorname)));
        } else {
            if (ww(stueck).size() > 12) return std::nullopt;
            liste.push_back(literal(aus_versalien(stueck)));
        }
    }
    if (liste.empty()) return std::nullopt;
    return Personen{std::move(liste), herausgeber};
}

std::string aus_versalien(std::string_view text) {
    if (hat_kleinbuchstaben(text)) return std::string(text);
    std::vector<std::string> woerter;
    bool erstes_wort = true;
    for (const auto wort : an_leerzeichen(text)) {
        std::string klein = text::klein(wort);
        const bool klein_bleibt =
            !erstes_wort && std::find(KLEINWOERTER.begin(), KLEINWOERTER.end(), klein) != KLEINWOERTER.end();
        erstes_wort = false;
        if (klein_bleibt) {
            woerter.push_back(std::move(klein));
            continue;
        }
        std::vector<std::string> teile;
        for (const auto teil : geteilt(klein, "-")) {
            if (teil.empty()) {
                teile.emplace_back();
                continue;
            }
            std::size_t i = 0;
            text::naechstes(teil, i);
            teile.push_back(text::gross(teil.substr(0, i)) + std::string(teil.substr(i)));
        }
        woerter.push_back(verbunden(teile, "-"));
    }
    return verbunden(woerter, " ");
}

std::optional<std::vector<Json>> vancouver_personen(std::string_view text) {
    std::vector<Json> liste;
    for (const auto roh : geteilt(text, ",")) {
        std::string_view stueck = text::getrimmt(roh);
        if (stueck.empty()) continue;
        if (stueck == "u.a." || stueck == "et al" || stueck == "u. a." || stueck == "et al.") continue;
        for (const std::string_view ende : {"et al.", "et al", "u. a.", "u.a."}) {
            if (stueck.ends_with(ende)) {
                stueck = text::hinten_getrimmt(stueck.substr(0, stueck.size() - ende.size()));
                break;
            }
        }
        const auto leer = stueck.rfind(' ');
        if (leer == std::string_view::npos) return std::nullopt;
        const auto kuerzel = text::zeichen_von(stueck.substr(leer + 1));
        const auto familie = stueck.substr(0, leer);
        if (kuerzel.empty() || kuerzel.size() > 4) return std::nullopt;
        for (const auto& z : kuerzel) {
            const bool gross = (z.wert >= U'A' && z.wert <= U'Z') ||
                               (z.wert >= 0xC0 && text::grossbuchstabe(z.wert) && text::buchstabe(z.wert));
            if (!gross) return std::nullopt;
        }
        const auto woerter = ww(familie);
        if (woerter.empty() || woerter.size() > 4 || hat_ascii_ziffer(familie)) return std::nullopt;
        const char32_t anfang = erstes(woerter.back());
        if (!((anfang >= U'A' && anfang <= U'Z') || (anfang >= 0xC0 && text::grossbuchstabe(anfang)))) {
            return std::nullopt;
        }
        std::string vornamen;
        for (const auto& z : kuerzel) {
            if (!vornamen.empty()) vornamen.push_back(' ');
            text::haenge_an(vornamen, z.wert);
            vornamen.push_back('.');
        }
        liste.push_back(person(familie, vornamen));
    }
    if (liste.empty()) return std::nullopt;
    return liste;
}

}  // namespace rechenkern::verweis
