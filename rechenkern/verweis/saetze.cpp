#include "verweis/saetze.hpp"

#include "text/klassen.hpp"
#include "text/normal.hpp"
#include "text/teile.hpp"
#include "text/utf8.hpp"
#include "verweis/quellteile.hpp"
#include "verweis/teile.hpp"

#include <algorithm>
#include <array>

namespace rechenkern::verweis {

namespace {

constexpr std::array<std::string_view, 37> ABKUERZUNGEN = {
    "dr",   "prof", "st",  "vs",   "nr",  "bd",   "hrsg", "hg",   "aufl",     "überarb",  "erw",  "akt",  "aktual",
    "vollst", "neubearb", "bearb", "ed", "eds", "edn", "vol", "no", "pp", "ca", "bzw", "etc", "inkl", "ggf",
    "usw",  "jg",   "jr",  "sr",   "dipl", "vgl", "bzgl", "unveränd", "durchges", "korr"};

constexpr std::array<std::string_view, 16> ZAEHLWOERTER = {
    "nr", "bd", "no", "vol", "teil", "band", "heft", "part", "folge", "phase", "stufe", "modul", "issue", "volume",
    "number", "kapitel"};

constexpr std::array<std::string_view, 5> WEBWOERTER = {"online", "website", "internet", "webseite", "homepage"};
constexpr std::array<std::string_view, 5> SATZREIHENWOERTER = {"bd.", "band ", "vol.", "reihe", "series"};

struct Anfuehrung {
    char32_t auf;
    char32_t zu;
};
constexpr std::array<Anfuehrung, 6> ANFUEHRUNGEN = {{
    {U'"', U'"'}, {U'\'', U'\''}, {U'\u00AB', U'\u00BB'}, {U'\u2018', U'\u2019'}, {U'\u201E', U'\u201C'},
    {U'\u201C', U'\u201D'},
}};

enum class Ende { Nein, Ja, MitLeim };

// Only the last two words of a segment count; they are found from its end
// so that long sentences full of initials are not cut up again and again.
Ende satzende(std::string_view t) {
    const auto leer = t.rfind(' ');
    const auto letztes_wort = leer == std::string_view::npos ? t : t.substr(leer + 1);
    if (!letztes_wort.empty() && nur_ascii_ziffern(letztes_wort) && leer != std::string_view::npos) {
        const auto davor = t.substr(0, leer);
        const auto vorletztes = davor.substr(davor.rfind(' ') == std::string_view::npos ? 0 : davor.rfind(' ') + 1);
        if (eines_von(text::klein(ohne_ende(vorletztes, U".")), ZAEHLWOERTER)) return Ende::MitLeim;
    }
    const std::string w = text::klein(ohne_anfang(letztes_wort, U"\"'\u2018\u201C\u201E(["));
    const auto zeichen = text::zeichen_von(w);
    if (zeichen.size() == 1 && text::buchstabe(zeichen[0].wert)) return Ende::Nein;
    if (eines_von(w, ABKUERZUNGEN)) return Ende::Nein;
    if (enthaelt(w, ".") && buchstaben_zahl(w) < 5 && !w.ends_with(")")) return Ende::Nein;
    if (!w.empty() && w.size() <= 2 && nur_ascii_ziffern(w)) return Ende::Nein;
    return Ende::Ja;
}

// Whether the text after "In: " or "In " is exactly one word; words are cut
// at single blanks, so a second blank right after the prefix makes two.
bool einzelwort_nach_in(std::string_view t) {
    for (const std::string_view vorsatz : {"In: ", "In "}) {
        if (!t.starts_with(vorsatz)) continue;
        const auto rest = t.substr(vorsatz.size());
        return !rest.empty() && rest.find(' ') == std::string_view::npos;
    }
    return false;
}

bool zwei_woerter(std::string_view t) {
    const auto leer = t.find(' ');
    return leer != std::string_view::npos && t.find(' ', leer + 1) == std::string_view::npos;
}

}  // namespace

std::vector<std::string> saetze(std::string_view text) {
    std::vector<std::string> liste;
    int tiefe = 0;
    std::size_t anfang = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '(' || c == '[') ++tiefe;
        if ((c == ')' || c == ']') && tiefe > 0) --tiefe;
        if (c != '.' || tiefe != 0 || (i + 1 < text.size() && text[i + 1] != ' ')) continue;
        const std::string_view t = text::getrimmt(text.substr(anfang, i - anfang));
        Ende ende = satzende(t);
        if (ende != Ende::Nein && einzelwort_nach_in(t)) ende = Ende::Nein;
        if (ende == Ende::Nein) continue;
        if (ende == Ende::MitLeim && !liste.empty() && zwei_woerter(t)) {
            liste.back() += ". " + std::string(t);
        } else {
            liste.emplace_back(t);
        }
        anfang = i + 1;
        tiefe = 0;
    }
    if (anfang <= text.size()) liste.emplace_back(text::getrimmt(text.substr(anfang)));
    std::erase_if(liste, [](const std::string& s) { return s.empty(); });
    return liste;
}

std::string titelzusaetze(std::string_view titel, Teile& teile) {
    std::string_view s = text::getrimmt(ohne_ende(text::getrimmt(titel), U"."));
    while (!s.empty() && (s.back() == ')' || s.back() == ']')) {
        const auto auf = s.rfind(s.back() == ')' ? '(' : '[');
        if (auf == std::string_view::npos) break;
        const std::string_view innen = text::getrimmt(s.substr(auf + 1, s.size() - auf - 2));
        const std::string l = text::klein(innen);
        if (auto art = hochschulschrift(l)) {
            teile.gattung = *art;
            const auto komma = innen.find(',');
            teile.verlag = komma == std::string_view::npos ? std::string() : std::string(text::getrimmt(innen.substr(komma + 1)));
        } else if (eines_von(l, WEBWOERTER)) {
            teile.ist_webseite = true;
        } else if (auto nummer = auflage(innen)) {
            teile.ausgabe = *nummer;
        } else if (enthaelt(l, "registernummer") || enthaelt(l, "report no") || l.starts_with("nr.") ||
                   l.starts_with("no.")) {
            teile.nummer = std::string(an_leerzeichen(innen).back());
        } else if (std::none_of(SATZREIHENWOERTER.begin(), SATZREIHENWOERTER.end(), [&](auto w) { return enthaelt(l, w); })) {
            break;
        }
        s = text::getrimmt(s.substr(0, auf));
        if (s.empty()) break;
    }
    return std::string(s);
}

Teile rest(std::string_view eingabe, std::string_view stil) {
    Teile teile;
    const std::string_view text = text::getrimmt(eingabe);
    std::string titel;
    std::vector<std::string> quellen;
    bool angefuehrt = false;

    const char32_t erstes_zeichen = erstes(text);
    for (const auto& a : ANFUEHRUNGEN) {
        if (erstes_zeichen != a.auf) continue;
        std::size_t i = 0;
        text::naechstes(text, i);
        const std::size_t titelanfang = i;
        while (i < text.size()) {
            const std::size_t vor = i;
            const char32_t c = text::naechstes(text, i);
            if (c == a.zu && i < text.size() && (text[i] == ',' || text[i] == '.')) {
                titel = std::string(text.substr(titelanfang, vor - titelanfang));
                quellen = saetze(ohne_anfang(text.substr(i), U",. "));
                angefuehrt = true;
                break;
            }
        }
        break;
    }

    if (!angefuehrt) {
        auto alle = saetze(text);
        if (alle.empty()) return teile;
        titel = alle[0];
        quellen.assign(alle.begin() + 1, alle.end());
        for (std::size_t k = 0; k < quellen.size(); ++k) {
            if (!quellen[k].starts_with("In: ")) continue;
            for (std::size_t v = 0; v < k; ++v) titel += ". " + quellen[v];
            quellen.erase(quellen.begin(), quellen.begin() + static_cast<std::ptrdiff_t>(k));
            break;
        }
        auto stelle = titel.rfind("? ");
        if (stelle == std::string::npos) stelle = titel.rfind("! ");
        if (stelle != std::string::npos) {
            Teile probe;
            const std::string danach = titel.substr(stelle + 2);
            if (zeitschrift(danach, probe)) {
                quellen.insert(quellen.begin(), danach);
                titel.resize(stelle + 1);
            }
        }
    }

    teile.titel = titelzusaetze(titel, teile);
    if (stil == DIN) teile.titel = text::ersetzt(teile.titel, " : ", ": ");
    quellteile(quellen, stil, teile);
    return teile;
}

}  // namespace rechenkern::verweis
