#include "urheber/nachziehen.hpp"

#include "text/utf16.hpp"
#include "urheber/differenz.hpp"
#include "urheber/laeufe.hpp"

namespace rechenkern::urheber {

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
    if (text::nach_utf8(jetzt) == markdown) return;

    const std::u32string alt = text::nach_utf32(jetzt);
    const std::u32string neu = text::nach_utf32(text::nach_utf16(markdown));
    std::uint64_t p = 0;
    for (const Schritt& s : unterschiede(alt, neu, frist)) {
        if (s.art == Schrittart::Entfernen || s.art == Schrittart::Ersetzen)
            d.entferne(text, p, text::utf16_laenge(std::u32string_view(alt).substr(s.altVon, s.altBis - s.altVon)));
        if (s.art == Schrittart::Einfuegen || s.art == Schrittart::Ersetzen)
            d.fuegeEin(text, p, text::nach_utf16(std::u32string_view(neu).substr(s.neuVon, s.neuBis - s.neuVon)));
        p += text::utf16_laenge(std::u32string_view(neu).substr(s.neuVon, s.neuBis - s.neuVon));
    }
    const std::string schluessel = clientSchluessel(d.client());
    if (d.textWert(urheber, schluessel) != person) d.setzeText(urheber, schluessel, person);
}

}  // namespace rechenkern::urheber
