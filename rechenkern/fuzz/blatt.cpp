// libFuzzer target: any bytes as the text of a sheet. Reading never fails;
// every line and range lies inside the text, ranges are sorted, and there is
// one line per line break plus one.
#include "fuzz_pruefung.hpp"
#include "text/utf16.hpp"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string text(reinterpret_cast<const char*>(daten), groesse);
    const rechenkern::Blattbaum baum = rechenkern::lies_blatt(text);
    const std::uint32_t laenge = static_cast<std::uint32_t>(rechenkern::text::utf16_laenge(text));
    if (baum.zeilen.size() != static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1)
        fuzz::befund("Zeilenzahl");
    for (const auto& z : baum.zeilen)
        if (z.von > z.bis || z.bis > laenge) fuzz::befund("Zeile außerhalb des Texts");
    for (std::size_t i = 0; i < baum.bereiche.size(); ++i) {
        const auto& b = baum.bereiche[i];
        if (b.von >= b.bis || b.bis > laenge) fuzz::befund("Bereich außerhalb des Texts");
        if (i > 0) {
            const auto& a = baum.bereiche[i - 1];
            if (a.von > b.von || (a.von == b.von && a.bis > b.bis)) fuzz::befund("Bereiche nicht geordnet");
        }
    }
    for (const auto& u : baum.ueberschriften)
        if (u.stufe < 1 || u.stufe > 4 || u.von > laenge) fuzz::befund("Überschrift");
    return 0;
}
