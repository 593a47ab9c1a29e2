#include "quelle/text.hpp"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace rechenkern::quelle {

char32_t naechstes(std::string_view text, std::size_t& stelle) {
    const auto* s = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto laenge = static_cast<std::int64_t>(text.size());
    auto i = static_cast<std::int64_t>(stelle);
    UChar32 c;
    U8_NEXT_OR_FFFD(s, i, laenge, c);
    stelle = static_cast<std::size_t>(i);
    return static_cast<char32_t>(c);
}

std::vector<Zeichen> zeichen_von(std::string_view text) {
    std::vector<Zeichen> alle;
    alle.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t von = i;
        const char32_t c = naechstes(text, i);
        alle.push_back({c, von, i});
    }
    return alle;
}

void haenge_an(std::string& ziel, char32_t zeichen) {
    std::uint8_t puffer[4];
    std::int32_t n = 0;
    UBool fehler = false;
    U8_APPEND(puffer, n, 4, static_cast<UChar32>(zeichen), fehler);
    if (fehler) {
        ziel.append("\xEF\xBF\xBD");
        return;
    }
    ziel.append(reinterpret_cast<const char*>(puffer), static_cast<std::size_t>(n));
}

bool ist_leerraum(char32_t c) {
    return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_WHITE_SPACE);
}

bool ist_alphabetisch(char32_t c) {
    return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC);
}

bool ist_numerisch(char32_t c) {
    return u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

bool ist_klein(char32_t c) {
    return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_LOWERCASE);
}

bool ist_ascii_ziffer(char32_t c) {
    return c >= U'0' && c <= U'9';
}

std::string_view trimme_anfang(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t weiter = i;
        if (!ist_leerraum(naechstes(text, weiter))) break;
        i = weiter;
    }
    return text.substr(i);
}

std::string_view trimme_ende(std::string_view text) {
    const auto* s = reinterpret_cast<const std::uint8_t*>(text.data());
    auto ende = static_cast<std::int32_t>(text.size());
    while (ende > 0) {
        std::int32_t i = ende;
        UChar32 c;
        U8_PREV_OR_FFFD(s, 0, i, c);
        if (!ist_leerraum(static_cast<char32_t>(c))) break;
        ende = i;
    }
    return text.substr(0, static_cast<std::size_t>(ende));
}

std::string_view trimme(std::string_view text) {
    return trimme_ende(trimme_anfang(text));
}

std::vector<std::string_view> seitenstuecke(std::string_view text) {
    std::vector<std::string_view> stuecke;
    std::size_t anfang = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t stelle = i;
        const char32_t c = naechstes(text, i);
        if (c == U'-' || c == U'\u2013' || c == U'\u2014') {
            stuecke.push_back(trimme(text.substr(anfang, stelle - anfang)));
            anfang = i;
        }
    }
    stuecke.push_back(trimme(text.substr(anfang)));
    return stuecke;
}

bool ist_leer(std::string_view text) {
    return trimme_anfang(text).empty();
}

namespace {

icu::UnicodeString als_unicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
}

std::string als_utf8(const icu::UnicodeString& text) {
    std::string aus;
    text.toUTF8String(aus);
    return aus;
}

bool nur_ascii(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

}  // namespace

std::string klein(std::string_view text) {
    if (nur_ascii(text)) return ascii_klein(text);
    auto u = als_unicode(text);
    u.toLower(icu::Locale::getRoot());
    return als_utf8(u);
}

std::string gross(std::string_view text) {
    if (nur_ascii(text)) {
        std::string aus(text);
        for (char& c : aus) {
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        }
        return aus;
    }
    auto u = als_unicode(text);
    u.toUpper(icu::Locale::getRoot());
    return als_utf8(u);
}

std::string ascii_klein(std::string_view text) {
    std::string aus(text);
    for (char& c : aus) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return aus;
}

std::string nfc(std::string_view text) {
    if (nur_ascii(text)) return std::string(text);
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* normal = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) return std::string(text);
    const icu::UnicodeString ergebnis = normal->normalize(als_unicode(text), status);
    if (U_FAILURE(status)) return std::string(text);
    return als_utf8(ergebnis);
}

std::vector<std::string_view> woerter_zwischen_leerraum(std::string_view text) {
    std::vector<std::string_view> woerter;
    std::size_t i = 0;
    std::size_t anfang = std::string_view::npos;
    while (i < text.size()) {
        const std::size_t von = i;
        const char32_t c = naechstes(text, i);
        if (ist_leerraum(c)) {
            if (anfang != std::string_view::npos) {
                woerter.push_back(text.substr(anfang, von - anfang));
                anfang = std::string_view::npos;
            }
        } else if (anfang == std::string_view::npos) {
            anfang = von;
        }
    }
    if (anfang != std::string_view::npos) woerter.push_back(text.substr(anfang));
    return woerter;
}

std::string zusammengezogen(std::string_view text) {
    std::string aus;
    for (const auto wort : woerter_zwischen_leerraum(text)) {
        if (!aus.empty()) aus.push_back(' ');
        aus.append(wort);
    }
    return aus;
}

std::size_t zeichenzahl(std::string_view text) {
    std::size_t n = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        naechstes(text, i);
        ++n;
    }
    return n;
}

bool beginnt_mit(std::string_view text, std::string_view anfang) {
    return text.substr(0, anfang.size()) == anfang;
}

bool endet_mit(std::string_view text, std::string_view ende) {
    return text.size() >= ende.size() && text.substr(text.size() - ende.size()) == ende;
}

}  // namespace rechenkern::quelle
