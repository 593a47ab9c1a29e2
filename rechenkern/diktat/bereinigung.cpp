#include "diktat/bereinigung.hpp"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "text/klassen.hpp"
#include "text/normal.hpp"
#include "text/utf8.hpp"

namespace rechenkern::diktat {

namespace {

// An ill-formed sequence reads as U+FFFD, so that its bytes are kept but
// never taken for a letter, a space or a mark.
char32_t letztes_zeichen(std::string_view text) {
    std::size_t ende = text.size();
    return text::vorheriges(text, ende);
}

char32_t erstes_zeichen(std::string_view text) {
    std::size_t stelle = 0;
    return text::naechstes(text, stelle);
}

bool ist_eines(char32_t c, std::u32string_view menge) {
    return menge.find(c) != std::u32string_view::npos;
}

// Phrases of subtitle credits and sign-offs that speech models reproduce on
// silence; written lower-case, as the comparison needs them.
constexpr std::array<std::string_view, 5> erfundene_phrasen{
    "untertitel", "amara.org", "fürs zuschauen", "thanks for watching", "copyright wdr"};

struct Befehl {
    std::string_view gesprochen;  // lower-case ASCII
    std::string_view geschrieben;
};

constexpr std::array<Befehl, 4> befehle{{
    {"neuer absatz", "\n\n"},
    {"neue zeile", "\n"},
    {"new paragraph", "\n\n"},
    {"new line", "\n"},
}};

// The command's bytes at `pos`, ASCII letters compared without regard to case.
bool steht_an(std::string_view text, std::size_t pos, std::string_view befehl) {
    if (text.size() - pos < befehl.size()) return false;
    for (std::size_t k = 0; k < befehl.size(); ++k) {
        char b = text[pos + k];
        if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
        if (b != befehl[k]) return false;
    }
    return true;
}

std::string befehle_ersetzt(std::string_view text) {
    std::string aus;
    char32_t vorher = 0;  // nothing before the start
    std::size_t pos = 0;
    while (pos < text.size()) {
        const Befehl* treffer = nullptr;
        if (!text::buchstabe_oder_numerisch(vorher)) {
            for (const Befehl& b : befehle) {
                if (!steht_an(text, pos, b.gesprochen)) continue;
                const std::size_t danach = pos + b.gesprochen.size();
                if (danach < text.size() && text::buchstabe_oder_numerisch(erstes_zeichen(text.substr(danach)))) continue;
                treffer = &b;
                break;
            }
        }
        if (treffer == nullptr) {
            const std::size_t von = pos;
            vorher = text::naechstes(text, pos);
            aus.append(text.substr(von, pos - von));
            continue;
        }
        while (!aus.empty() && (aus.back() == ' ' || aus.back() == '\t' || aus.back() == ',' || aus.back() == ';'))
            aus.pop_back();
        aus.append(treffer->geschrieben);
        pos += treffer->gesprochen.size();
        vorher = static_cast<unsigned char>(treffer->gesprochen.back());
        while (pos < text.size()) {
            std::size_t weiter = pos;
            const char32_t c = text::naechstes(text, weiter);
            if (!text::leerraum(c) && !ist_eines(c, U".,;:!?")) break;
            vorher = c;
            pos = weiter;
        }
    }
    return aus;
}

std::string_view ohne_leer_und_tab(std::string_view text) {
    const auto anfang = text.find_first_not_of(" \t");
    if (anfang == std::string_view::npos) return {};
    const auto ende = text.find_last_not_of(" \t");
    return text.substr(anfang, ende - anfang + 1);
}

constexpr std::size_t kontextlaenge = 300;

}  // namespace

bool ist_erfunden(const std::string& text) {
    const std::string k = text::klein(text);
    for (std::string_view phrase : erfundene_phrasen)
        if (k.find(phrase) != std::string::npos) return true;
    return false;
}

std::string bereinige(const std::string& text) {
    if (ist_erfunden(text)) return {};
    return std::string(ohne_leer_und_tab(befehle_ersetzt(ohne_geraeusche(text))));
}

std::string ohne_geraeusche(const std::string& text) {
    std::string aus;
    bool in_klammern = false;
    for (char c : text) {
        // Brackets are ASCII, so bytewise walking never splits a character
        // that is copied.
        if (c == '[') {
            in_klammern = true;
        } else if (c == ']' && in_klammern) {
            in_klammern = false;
        } else if (!in_klammern) {
            aus.push_back(c);
        }
    }
    return aus;
}

std::string ende(const std::string& text) {
    const std::vector<text::Zeichenstelle> z = text::zeichen_von(text);
    if (z.size() <= kontextlaenge) return text;
    const std::size_t erstes = z.size() - kontextlaenge;
    if (text::leerraum(z[erstes - 1].wert)) return text.substr(z[erstes].von);
    std::size_t i = erstes;
    while (i < z.size() && !text::leerraum(z[i].wert)) ++i;
    if (i == z.size()) return text.substr(z[erstes].von);
    while (i < z.size() && text::leerraum(z[i].wert)) ++i;
    return i == z.size() ? std::string() : text.substr(z[i].von);
}

std::string anschliessen(const std::string& davor, const std::string& neu) {
    if (neu.empty()) return {};
    if (davor.empty()) return neu;
    const char32_t letztes = letztes_zeichen(davor);
    if (text::leerraum(letztes) || ist_eines(letztes, U"([\u201E\u00BB\"'")) return neu;
    if (ist_eines(erstes_zeichen(neu), U".,;:!?)]\u201C\u00AB\"'\n")) return neu;
    return " " + neu;
}

std::string sprache_aus(const std::string& sprache) {
    const std::string vorn = sprache.substr(0, sprache.find_first_of("_-"));
    return vorn.size() == 2 ? text::klein(vorn) : std::string("de");
}

std::string ohne_objektzeichen(const std::string& text) {
        std::string aus;
    std::size_t pos = 0;
    for (auto fund = text.find(text::objekt_utf8); fund != std::string::npos; fund = text.find(text::objekt_utf8, pos)) {
        aus.append(text, pos, fund - pos);
        pos = fund + text::objekt_utf8.size();
    }
    aus.append(text, pos);
    return aus;
}

std::string einfach_getrennt(const std::string& text) {
    std::string aus;
    bool luecke = false;
    for (const text::Zeichenstelle& z : text::zeichen_von(text)) {
        if (text::leerraum(z.wert)) {
            luecke = !aus.empty();
            continue;
        }
        if (luecke) aus.push_back(' ');
        luecke = false;
        aus.append(text, z.von, z.bis - z.von);
    }
    return aus;
}

}  // namespace rechenkern::diktat
