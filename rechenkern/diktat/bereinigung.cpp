#include "diktat/bereinigung.hpp"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace rechenkern::diktat {

namespace {

// One character of a UTF-8 text; an ill-formed sequence is one character
// with code point -1, so that its bytes are kept but never taken for a letter.
struct Zeichen {
    std::int32_t punkt;
    std::size_t anfang;
    std::size_t laenge;
};

Zeichen lies_zeichen(std::string_view text, std::size_t pos) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    auto i = static_cast<std::int32_t>(pos);
    UChar32 c = 0;
    U8_NEXT(bytes, i, static_cast<std::int32_t>(text.size()), c);
    return {c, pos, static_cast<std::size_t>(i) - pos};
}

std::vector<Zeichen> zeichen_von(std::string_view text) {
    std::vector<Zeichen> z;
    for (std::size_t pos = 0; pos < text.size();) {
        z.push_back(lies_zeichen(text, pos));
        pos += z.back().laenge;
    }
    return z;
}

std::int32_t letztes_zeichen(std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    auto i = static_cast<std::int32_t>(text.size());
    UChar32 c = 0;
    U8_PREV(bytes, 0, i, c);
    return c;
}

bool ist_leerraum(std::int32_t c) { return c >= 0 && u_hasBinaryProperty(c, UCHAR_WHITE_SPACE); }

bool ist_alphanumerisch(std::int32_t c) {
    if (c < 0) return false;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return u_hasBinaryProperty(c, UCHAR_ALPHABETIC) ||
           u_getIntPropertyValue(c, UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

bool ist_eines(std::int32_t c, std::u32string_view menge) {
    return c >= 0 && menge.find(static_cast<char32_t>(c)) != std::u32string_view::npos;
}

std::string klein(std::string_view text) {
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
    u.toLower(icu::Locale::getRoot());
    std::string aus;
    u.toUTF8String(aus);
    return aus;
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
    std::int32_t vorher = -1;  // nothing before the start
    std::size_t pos = 0;
    while (pos < text.size()) {
        const Befehl* treffer = nullptr;
        if (!ist_alphanumerisch(vorher)) {
            for (const Befehl& b : befehle) {
                if (!steht_an(text, pos, b.gesprochen)) continue;
                const std::size_t danach = pos + b.gesprochen.size();
                if (danach < text.size() && ist_alphanumerisch(lies_zeichen(text, danach).punkt)) continue;
                treffer = &b;
                break;
            }
        }
        if (treffer == nullptr) {
            const Zeichen z = lies_zeichen(text, pos);
            aus.append(text.substr(pos, z.laenge));
            vorher = z.punkt;
            pos += z.laenge;
            continue;
        }
        while (!aus.empty() && (aus.back() == ' ' || aus.back() == '\t' || aus.back() == ',' || aus.back() == ';'))
            aus.pop_back();
        aus.append(treffer->geschrieben);
        pos += treffer->gesprochen.size();
        vorher = static_cast<unsigned char>(treffer->gesprochen.back());
        while (pos < text.size()) {
            const Zeichen z = lies_zeichen(text, pos);
            if (!ist_leerraum(z.punkt) && !ist_eines(z.punkt, U".,;:!?")) break;
            vorher = z.punkt;
            pos += z.laenge;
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
    const std::string k = klein(text);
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
    const std::vector<Zeichen> z = zeichen_von(text);
    if (z.size() <= kontextlaenge) return text;
    const std::size_t erstes = z.size() - kontextlaenge;
    if (ist_leerraum(z[erstes - 1].punkt)) return text.substr(z[erstes].anfang);
    std::size_t i = erstes;
    while (i < z.size() && !ist_leerraum(z[i].punkt)) ++i;
    if (i == z.size()) return text.substr(z[erstes].anfang);
    while (i < z.size() && ist_leerraum(z[i].punkt)) ++i;
    return i == z.size() ? std::string() : text.substr(z[i].anfang);
}

std::string anschliessen(const std::string& davor, const std::string& neu) {
    if (neu.empty()) return {};
    if (davor.empty()) return neu;
    const std::int32_t letztes = letztes_zeichen(davor);
    if (ist_leerraum(letztes) || ist_eines(letztes, U"([\u201E\u00BB\"'")) return neu;
    if (ist_eines(lies_zeichen(neu, 0).punkt, U".,;:!?)]\u201C\u00AB\"'\n")) return neu;
    return " " + neu;
}

std::string sprache_aus(const std::string& sprache) {
    const std::string vorn = sprache.substr(0, sprache.find_first_of("_-"));
    return vorn.size() == 2 ? klein(vorn) : std::string("de");
}

std::string ohne_objektzeichen(const std::string& text) {
    static constexpr std::string_view objektzeichen = "\xEF\xBF\xBC";
    std::string aus;
    std::size_t pos = 0;
    for (auto fund = text.find(objektzeichen); fund != std::string::npos; fund = text.find(objektzeichen, pos)) {
        aus.append(text, pos, fund - pos);
        pos = fund + objektzeichen.size();
    }
    aus.append(text, pos);
    return aus;
}

std::string einfach_getrennt(const std::string& text) {
    std::string aus;
    bool luecke = false;
    for (const Zeichen& z : zeichen_von(text)) {
        if (ist_leerraum(z.punkt)) {
            luecke = !aus.empty();
            continue;
        }
        if (luecke) aus.push_back(' ');
        luecke = false;
        aus.append(text, z.anfang, z.laenge);
    }
    return aus;
}

}  // namespace rechenkern::diktat
