#include "suche/tage.hpp"

#include "suche/fehler.hpp"

namespace rechenkern::suche {

namespace {

bool ziffer(char c) {
    return c >= '0' && c <= '9';
}

int zahl(std::string_view ziffern) {
    int wert = 0;
    for (char c : ziffern) wert = wert * 10 + (c - '0');
    return wert;
}

bool schaltjahr(int jahr) {
    return (jahr % 4 == 0 && jahr % 100 != 0) || jahr % 400 == 0;
}

int monatslaenge(int jahr, int monat) {
    switch (monat) {
        case 2: return schaltjahr(jahr) ? 29 : 28;
        case 4: case 6: case 9: case 11: return 30;
        default: return 31;
    }
}

}  // namespace

bool tagform(std::string_view tag) {
    if (tag.size() != 10) return false;
    for (std::size_t i = 0; i < 10; ++i) {
        const bool strich = i == 4 || i == 7;
        if (strich ? tag[i] != '-' : !ziffer(tag[i])) return false;
    }
    return true;
}

bool tag_gueltig(std::string_view tag) {
    if (!tagform(tag)) return false;
    const int jahr = zahl(tag.substr(0, 4));
    const int monat = zahl(tag.substr(5, 2));
    const int tag_im_monat = zahl(tag.substr(8, 2));
    return jahr >= 1800 && jahr <= 2100 && monat >= 1 && monat <= 12 && tag_im_monat >= 1 &&
           tag_im_monat <= monatslaenge(jahr, monat);
}

std::optional<std::string> tag_de(std::string_view tag) {
    if (!tagform(tag)) return std::nullopt;
    std::string de;
    de.append(tag.substr(8, 2)).append(".").append(tag.substr(5, 2)).append(".").append(tag.substr(0, 4));
    return de;
}

std::optional<Tage> tage(const Eingrenzung& e) {
    if (!e.von_tag && !e.bis_tag) return std::nullopt;
    if ((e.von_tag && !tag_gueltig(*e.von_tag)) || (e.bis_tag && !tag_gueltig(*e.bis_tag))) {
        throw ungueltig("Ein Tag steht als TT.MM.JJJJ zwischen 1800 und 2100, etwa 15.03.2020.");
    }
    Tage t;
    if (e.von_tag) {
        t.von = *e.von_tag;
    } else if (e.von_jahr) {
        t.von = std::to_string(*e.von_jahr) + "-01-01";
    }
    if (e.bis_tag) {
        t.bis = *e.bis_tag;
    } else if (e.bis_jahr) {
        t.bis = std::to_string(*e.bis_jahr) + "-12-31";
    }
    if (t.von && t.bis && *t.von > *t.bis) {
        throw ungueltig("Der Anfang liegt nach dem Ende. Tausch „von“ und „bis“.");
    }
    return t;
}

}  // namespace rechenkern::suche
