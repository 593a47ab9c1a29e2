#include "suche/begriff.hpp"

#include "text/klassen.hpp"
#include "text/normal.hpp"
#include "text/teile.hpp"
#include "text/utf8.hpp"

namespace rechenkern::suche {

std::string normalform(std::string_view text) {
    return text::nfc(text::zusammengezogen(text));
}

bool wortzeichen(char32_t c) {
    return text::buchstabe(c) || text::numerisch(c);
}

namespace {

// A star may only close a word, after at least four letters or digits.
bool sterne_richtig(std::string_view normal) {
    std::size_t anfang = 0;
    while (anfang <= normal.size()) {
        std::size_t ende = normal.find(' ', anfang);
        if (ende == std::string_view::npos) ende = normal.size();
        const std::string_view wort = normal.substr(anfang, ende - anfang);
        const std::size_t stern = wort.find('*');
        if (stern != std::string_view::npos) {
            if (stern + 1 != wort.size()) return false;
            std::size_t davor = 0;
            const auto zeichen = text::zeichen_von(wort.substr(0, stern));
            for (auto it = zeichen.rbegin(); it != zeichen.rend() && wortzeichen(it->wert); ++it) ++davor;
            if (davor < 4) return false;
        }
        anfang = ende + 1;
    }
    return true;
}

}  // namespace

Begriffspruefung pruefe(std::string_view text) {
    Begriffspruefung p;
    p.normal = normalform(text);
    if (p.normal.empty()) {
        p.fehler = "Der Begriff ist leer.";
    } else if (p.normal.find_first_of("\"()[]") != std::string::npos) {
        p.fehler = "Ein Begriff darf keine Anführungszeichen und keine Klammern enthalten.";
    } else if (text::zeichenzahl(p.normal) > 200) {
        p.fehler = "Ein Begriff hat höchstens 200 Zeichen.";
    } else if (!sterne_richtig(p.normal)) {
        p.fehler = "Ein Stern steht am Ende eines Worts, mit mindestens vier Buchstaben davor, etwa „exercis*“.";
    }
    return p;
}

}  // namespace rechenkern::suche
