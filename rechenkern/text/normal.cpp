#include "text/normal.hpp"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "text/utf8.hpp"

namespace rechenkern::text {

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

// Whether well-formed text is already in the form: most text is, and the
// check spares the round trip through UTF-16.
bool schon_normal(std::string_view text, const icu::Normalizer2* normal) {
    if (nur_ascii(text)) return true;
    if (!gueltig(text)) return false;
    UErrorCode status = U_ZERO_ERROR;
    const bool ja =
        normal->isNormalizedUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())), status);
    return U_SUCCESS(status) && ja;
}

std::string normalisiert(std::string_view text, const icu::Normalizer2* (*form)(UErrorCode&)) {
    if (nur_ascii(text)) return std::string(text);
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* normal = form(status);
    if (U_FAILURE(status)) return std::string(text);
    if (schon_normal(text, normal)) return std::string(text);
    const icu::UnicodeString ergebnis = normal->normalize(als_unicode(text), status);
    if (U_FAILURE(status)) return std::string(text);
    return als_utf8(ergebnis);
}

}  // namespace

std::string nfc(std::string_view text) { return normalisiert(text, icu::Normalizer2::getNFCInstance); }

void zu_nfc(std::string& text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* normal = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status) || schon_normal(text, normal)) return;
    text = normalisiert(text, icu::Normalizer2::getNFCInstance);
}

std::string nfd(std::string_view text) { return normalisiert(text, icu::Normalizer2::getNFDInstance); }

std::string klein(std::string_view text) {
    if (nur_ascii(text)) return ascii_klein(text);
    auto u = als_unicode(text);
    u.toLower(icu::Locale::getRoot());
    return als_utf8(u);
}

std::string gross(std::string_view text) {
    if (nur_ascii(text)) return ascii_gross(text);
    auto u = als_unicode(text);
    u.toUpper(icu::Locale::getRoot());
    return als_utf8(u);
}

std::string gefaltet(std::string_view text) {
    if (nur_ascii(text)) return ascii_klein(text);
    auto u = als_unicode(text);
    u.foldCase(U_FOLD_CASE_DEFAULT);
    return als_utf8(u);
}

std::string ascii_klein(std::string_view text) {
    std::string aus(text);
    for (char& c : aus) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return aus;
}

std::string ascii_gross(std::string_view text) {
    std::string aus(text);
    for (char& c : aus) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return aus;
}

}  // namespace rechenkern::text
