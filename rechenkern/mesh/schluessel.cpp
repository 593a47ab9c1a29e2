#include "mesh/schluessel.hpp"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace rechenkern::mesh {

namespace {

const icu::Normalizer2& nfd() {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* n = icu::Normalizer2::getNFDInstance(status);
    return *n;
}

const icu::Normalizer2& nfc() {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* n = icu::Normalizer2::getNFCInstance(status);
    return *n;
}

// Splits at Unicode white space and joins the pieces with single blanks.
icu::UnicodeString einfach_getrennt(const icu::UnicodeString& text) {
    icu::UnicodeString aus;
    bool im_wort = false;
    bool luecke = false;
    for (int32_t i = 0; i < text.length();) {
        const UChar32 c = text.char32At(i);
        i += U16_LENGTH(c);
        if (u_isUWhiteSpace(c)) {
            luecke = im_wort;
            continue;
        }
        if (luecke) {
            aus.append(static_cast<UChar>(0x20));
            luecke = false;
        }
        aus.append(c);
        im_wort = true;
    }
    return aus;
}

std::string utf8(const icu::UnicodeString& text) {
    std::string aus;
    text.toUTF8String(aus);
    return aus;
}

}  // namespace

std::string mesh_schluessel(std::string_view text) {
    icu::UnicodeString s = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    s.toLower(icu::Locale::getRoot());
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString zerlegt = nfd().normalize(s, status);
    icu::UnicodeString ohne_zeichen;
    for (int32_t i = 0; i < zerlegt.length();) {
        const UChar32 c = zerlegt.char32At(i);
        i += U16_LENGTH(c);
        if ((U_GET_GC_MASK(c) & U_GC_M_MASK) != 0) continue;
        if (c == 0x00DF) {
            ohne_zeichen.append(u"ss");
            continue;
        }
        ohne_zeichen.append(c);
    }
    return utf8(einfach_getrennt(ohne_zeichen));
}

std::string feld(std::string_view text) {
    icu::UnicodeString s = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    icu::UnicodeString ohne_steuerzeichen;
    for (int32_t i = 0; i < s.length();) {
        const UChar32 c = s.char32At(i);
        i += U16_LENGTH(c);
        const bool steuer = c <= 0x1F || (c >= 0x7F && c <= 0x9F);
        ohne_steuerzeichen.append(steuer ? static_cast<UChar32>(0x20) : c);
    }
    UErrorCode status = U_ZERO_ERROR;
    return utf8(nfc().normalize(einfach_getrennt(ohne_steuerzeichen), status));
}

std::string gezeigt(std::string_view text) {
    icu::UnicodeString s = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    UErrorCode status = U_ZERO_ERROR;
    return utf8(nfc().normalize(einfach_getrennt(s), status));
}

bool gueltiges_utf8(std::string_view bytes) {
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
    const auto laenge = static_cast<int32_t>(bytes.size());
    int32_t i = 0;
    while (i < laenge) {
        UChar32 c;
        U8_NEXT(p, i, laenge, c);
        if (c < 0) return false;
    }
    return true;
}

std::size_t zeichenzahl(std::string_view utf8_text) {
    std::size_t n = 0;
    for (const char b : utf8_text) {
        if ((static_cast<unsigned char>(b) & 0xC0U) != 0x80U) ++n;
    }
    return n;
}

}  // namespace rechenkern::mesh
