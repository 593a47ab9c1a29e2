#include "verweis/teile.hpp"

#include "text/klassen.hpp"
#include "text/utf8.hpp"

namespace rechenkern::verweis {

Json jahreswert(std::uint32_t jahr) {
    return Json{{"date-parts", Json::array({Json::array({jahr})})}};
}

Json literal(std::string_view text) {
    Json name = Json::object();
    name["literal"] = std::string(text);
    return name;
}

void setze_personen(Teile& teile, Personen personen) {
    if (personen.second) {
        teile.herausgeber = std::move(personen.first);
    } else {
        teile.autoren = std::move(personen.first);
    }
}

char32_t erstes(std::string_view text) {
    if (text.empty()) return 0;
    std::size_t i = 0;
    return text::naechstes(text, i);
}

char32_t zeichen_vor(std::string_view text, std::size_t stelle) {
    if (stelle == 0 || stelle > text.size()) return 0;
    return text::vorheriges(text, stelle);
}

char32_t letztes(std::string_view text) {
    return zeichen_vor(text, text.size());
}

std::vector<std::string_view> geteilt(std::string_view text, std::string_view trenner) {
    std::vector<std::string_view> teile;
    std::size_t anfang = 0;
    while (true) {
        const auto stelle = text.find(trenner, anfang);
        if (stelle == std::string_view::npos) break;
        teile.push_back(text.substr(anfang, stelle - anfang));
        anfang = stelle + trenner.size();
    }
    teile.push_back(text.substr(anfang));
    return teile;
}

std::vector<std::string_view> an_leerzeichen(std::string_view text) {
    return geteilt(text, " ");
}

namespace {

bool in(std::u32string_view menge, char32_t c) {
    return menge.find(c) != std::u32string_view::npos;
}

}  // namespace

std::string_view ohne_ende(std::string_view text, std::u32string_view menge) {
    while (!text.empty()) {
        std::size_t i = text.size();
        if (!in(menge, text::vorheriges(text, i))) break;
        text = text.substr(0, i);
    }
    return text;
}

std::string_view ohne_anfang(std::string_view text, std::u32string_view menge) {
    while (!text.empty()) {
        std::size_t i = 0;
        if (!in(menge, text::naechstes(text, i))) break;
        text = text.substr(i);
    }
    return text;
}

bool enthaelt(std::string_view text, std::string_view teil) {
    return text.find(teil) != std::string_view::npos;
}

std::string_view erste_zeichen(std::string_view text, std::size_t n) {
    std::size_t i = 0;
    for (std::size_t k = 0; k < n && i < text.size(); ++k) text::naechstes(text, i);
    return text.substr(0, i);
}

std::string_view nach_zeichen(std::string_view text, std::size_t n) {
    return text.substr(erste_zeichen(text, n).size());
}

bool nur_ascii_ziffern(std::string_view text) {
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

bool hat_ascii_ziffer(std::string_view text) {
    for (const char c : text) {
        if (c >= '0' && c <= '9') return true;
    }
    return false;
}

std::size_t buchstaben_zahl(std::string_view text) {
    std::size_t n = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text::buchstabe(text::naechstes(text, i))) ++n;
    }
    return n;
}

}  // namespace rechenkern::verweis
