#include "ziele/zaehlung.hpp"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <algorithm>

#include "auszeichnung/zeichen.hpp"

namespace rechenkern::ziele {

namespace {

// Characters of a piece after canonical composition: a letter and a
// combining mark that composes with it count once.
std::uint32_t zeichen_zusammengesetzt(std::string_view stueck) {
    const bool ascii = std::all_of(stueck.begin(), stueck.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii) {
        UErrorCode fehler = U_ZERO_ERROR;
        const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(fehler);
        if (U_SUCCESS(fehler)) {
            const icu::UnicodeString roh = icu::UnicodeString::fromUTF8(
                icu::StringPiece(stueck.data(), static_cast<std::int32_t>(stueck.size())));
            const icu::UnicodeString fertig = nfc->normalize(roh, fehler);
            if (U_SUCCESS(fehler)) return static_cast<std::uint32_t>(fertig.countChar32());
        }
    }
    std::uint32_t n = 0;
    for (std::size_t i = 0; i < stueck.size(); i += zeichen::lies(stueck, i).laenge) ++n;
    return n;
}

}  // namespace

void zaehle_zeile(std::string_view zeile, Zaehlung& z) {
    bool erstes = true;
    std::size_t i = 0;
    while (i < zeile.size()) {
        zeichen::Zeichen c = zeichen::lies(zeile, i);
        if (zeichen::leerraum(c.wert)) {
            i += c.laenge;
            continue;
        }
        const std::size_t von = i;
        bool wort = false;
        while (i < zeile.size() && !zeichen::leerraum((c = zeichen::lies(zeile, i)).wert)) {
            wort = wort || zeichen::buchstabe_oder_ziffer(c.wert);
            i += c.laenge;
        }
        const std::uint32_t n = zeichen_zusammengesetzt(zeile.substr(von, i - von));
        z.zeichen_ohne_leerzeichen = zeichen::plus(z.zeichen_ohne_leerzeichen, n);
        z.zeichen = zeichen::plus(z.zeichen, n + (erstes ? 0ULL : 1ULL));
        if (wort) z.woerter = zeichen::plus(z.woerter, 1);
        erstes = false;
    }
}

}  // namespace rechenkern::ziele
