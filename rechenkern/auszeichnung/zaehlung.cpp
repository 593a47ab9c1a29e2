#include "auszeichnung/zaehlung.hpp"

#include "text/klassen.hpp"
#include "text/normal.hpp"
#include "text/utf8.hpp"
#include "text/zahlen.hpp"

namespace rechenkern::auszeichnung {

void zaehle_zeile(std::string_view zeile, Zaehlung& z) {
    bool erstes = true;
    std::size_t i = 0;
    while (i < zeile.size()) {
        text::Zeichen c = text::lies(zeile, i);
        if (text::leerraum(c.wert)) {
            i += c.laenge;
            continue;
        }
        const std::size_t von = i;
        bool wort = false;
        while (i < zeile.size() && !text::leerraum((c = text::lies(zeile, i)).wert)) {
            wort = wort || text::buchstabe_oder_numerisch(c.wert);
            i += c.laenge;
        }
        // Characters after canonical composition: a letter and a combining mark
        // that composes with it count once.
        const auto n = static_cast<std::uint32_t>(text::zeichenzahl(text::nfc(zeile.substr(von, i - von))));
        z.zeichen_ohne_leerzeichen = text::plus_begrenzt(z.zeichen_ohne_leerzeichen, n);
        z.zeichen = text::plus_begrenzt(z.zeichen, n + (erstes ? 0ULL : 1ULL));
        if (wort) z.woerter = text::plus_begrenzt(z.woerter, 1);
        erstes = false;
    }
}

void zaehle_sichtbar(std::string_view sichtbar, Zaehlung& zaehlung) {
    std::string fuer_woerter;
    fuer_woerter.reserve(sichtbar.size());
    std::size_t ab = 0;
    for (std::size_t i = sichtbar.find(text::objekt_utf8); i != std::string_view::npos;
         i = sichtbar.find(text::objekt_utf8, ab)) {
        fuer_woerter.append(sichtbar, ab, i - ab);
        fuer_woerter += ' ';
        ab = i + text::objekt_utf8.size();
    }
    fuer_woerter.append(sichtbar, ab);
    zaehle_zeile(fuer_woerter, zaehlung);
}

}  // namespace rechenkern::auszeichnung
