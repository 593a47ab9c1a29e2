#include "urheber/nachziehen.hpp"

#include "urheber/differenz.hpp"
#include "urheber/laeufe.hpp"

namespace rechenkern::urheber {

namespace {

std::u32string skalare(const std::u16string& u) {
    // Written into a buffer cut to length once: appending value by value
    // costs more than the decoding.
    std::u32string s(u.size(), U'\0');
    char32_t* z = s.data();
    for (std::size_t i = 0; i < u.size(); ++i) {
        const char16_t c = u[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < u.size() && u[i + 1] >= 0xDC00 && u[i + 1] <= 0xDFFF) {
            *z++ = 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (u[i + 1] - 0xDC00);
            ++i;
        } else {
            *z++ = c >= 0xD800 && c <= 0xDFFF ? U'\uFFFD' : static_cast<char32_t>(c);
        }
    }
    s.resize(static_cast<std::size_t>(z - s.data()));
    return s;
}

std::uint64_t utf16Laenge(const std::u32string& s, std::size_t von, std::size_t bis) {
    std::uint64_t n = 0;
    for (std::size_t i = von; i < bis; ++i) n += s[i] > 0xFFFF ? 2 : 1;
    return n;
}

std::u16string alsUtf16(const std::u32string& s, std::size_t von, std::size_t bis) {
    std::u16string u;
    for (std::size_t i = von; i < bis; ++i) {
        const char32_t c = s[i];
        if (c > 0xFFFF) {
            u.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            u.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            u.push_back(static_cast<char16_t>(c));
        }
    }
    return u;
}

}  // namespace

Dokument lade(const std::vector<std::uint8_t>& stand, std::uint64_t client) {
    Dokument d(client);
    if (!stand.empty()) d.wendeAn(stand);
    return d;
}

void zieheNach(Dokument& d, const std::string& markdown, const std::string& person,
               std::chrono::steady_clock::time_point frist) {
    const std::int32_t text = d.wurzel(textName);
    const std::int32_t urheber = d.wurzel(urheberName);
    const std::u16string jetzt = d.text(text);
    if (nachUtf8(jetzt) == markdown) return;

    const std::u32string alt = skalare(jetzt);
    const std::u32string neu = skalare(nachUtf16(markdown));
    std::uint64_t p = 0;
    for (const Schritt& s : unterschiede(alt, neu, frist)) {
        if (s.art == Schrittart::Entfernen || s.art == Schrittart::Ersetzen)
            d.entferne(text, p, utf16Laenge(alt, s.altVon, s.altBis));
        if (s.art == Schrittart::Einfuegen || s.art == Schrittart::Ersetzen)
            d.fuegeEin(text, p, alsUtf16(neu, s.neuVon, s.neuBis));
        p += utf16Laenge(neu, s.neuVon, s.neuBis);
    }
    const std::string schluessel = clientSchluessel(d.client());
    if (d.textWert(urheber, schluessel) != person) d.setzeText(urheber, schluessel, person);
}

}  // namespace rechenkern::urheber
