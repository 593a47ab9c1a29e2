// The Markdown dialect of a sheet: reading a sheet for the editor, the
// outline and the counts. The edits live in auszeichnung/bearbeiten.cpp,
// Markdown from formatted paragraphs in auszeichnung/einsetzen.cpp.

#include <algorithm>

#include "auszeichnung/lesung.hpp"
#include "auszeichnung/zaehlung.hpp"
#include "kern_typen.hpp"
#include "text/klassen.hpp"
#include "text/utf16.hpp"
#include "text/utf8.hpp"

namespace rechenkern {

using auszeichnung::Spanne;
using auszeichnung::Zk;

Blattbaum lies_blatt(const std::string& text) {
    const auszeichnung::Lesung l = auszeichnung::lies(text);
    const std::vector<std::uint32_t> u16 = text::utf16_tafel(text);
    Blattbaum baum;

    const auto bereich = [&](Bereichsart art, std::size_t von, std::size_t bis) {
        von = std::min(von, text.size());
        bis = std::min(bis, text.size());
        if (u16[von] < u16[bis]) baum.bereiche.push_back({art, u16[von], u16[bis]});
    };
    for (const Zk& zk : l.zeilen) bereich(Bereichsart::Zeichen, zk.von, zk.inhalt);
    for (const Spanne& s : l.zeichen) bereich(Bereichsart::Zeichen, s.von, s.bis);
    for (const auszeichnung::Hervorhebung& h : l.spannen) bereich(h.art, h.inhalt_von, h.inhalt_bis);
    for (const Spanne& k : l.kommentare) bereich(Bereichsart::Kommentar, k.von, k.bis);
    for (const Spanne& f : l.fussnoten) {
        bereich(Bereichsart::Fussnote, f.von, f.bis);
        bereich(Bereichsart::Zeichen, f.von, f.von + 2);
        bereich(Bereichsart::Zeichen, f.bis - 1, f.bis);
    }
    for (std::size_t i = text.find(text::objekt_utf8); i != std::string::npos;
         i = text.find(text::objekt_utf8, i + 3)) {
        bereich(Bereichsart::Marke, i, i + 3);
    }
    std::stable_sort(baum.bereiche.begin(), baum.bereiche.end(), [](const Bereich& a, const Bereich& b) {
        return a.von != b.von ? a.von < b.von : a.bis < b.bis;
    });

    const std::vector<std::uint8_t> m = auszeichnung::maske(text.size(), l);
    bool stufe_gesetzt = false;
    bool anfang_gesetzt = false;
    std::string ausschnitt;
    Zaehlung zaehlung;
    for (const Zk& zk : l.zeilen) {
        baum.zeilen.push_back({zk.art, zk.stufe, u16[zk.von], u16[zk.bis]});
        const std::string sichtbar = auszeichnung::sichtbar(text, m, zk.von, zk.bis, false);
        const bool ueberschrift = zk.art == Absatzart::Ueberschrift;

        if (!stufe_gesetzt) {
            bool leer = true;
            for (std::size_t i = zk.von; i < zk.bis && leer;) {
                const text::Zeichen z = text::lies(text, i);
                if (m[i] != 2 && !text::leerraum(z.wert)) leer = false;
                i += z.laenge;
            }
            if (!leer) {
                stufe_gesetzt = true;
                baum.stufe = ueberschrift ? zk.stufe : 0;
            }
        }

        // Words split at whitespace and at citations, as the goal counts do.
        auszeichnung::zaehle_sichtbar(sichtbar, zaehlung);

        if (ueberschrift) {
            const auto kennwort = auszeichnung::kapitelkennwort(text, zk.inhalt, zk.bis);
            baum.ueberschriften.push_back(
                {zk.stufe, auszeichnung::angezeigt(sichtbar), u16[zk.von], kennwort ? kennwort->kennung : ""});
        }

        bool in_ausschnitt = !ueberschrift;
        if (!anfang_gesetzt) {
            bool sichtbares = false;
            for (std::size_t i = 0; i < sichtbar.size() && !sichtbares;) {
                const text::Zeichen z = text::lies(sichtbar, i);
                sichtbares = z.wert != text::objekt && !text::leerraum(z.wert);
                i += z.laenge;
            }
            if (sichtbares) {
                anfang_gesetzt = true;
                baum.anfang = auszeichnung::gekuerzt(auszeichnung::angezeigt(sichtbar), 60);
                // a sheet that opens with a heading shows its first paragraph as excerpt
                in_ausschnitt = !ueberschrift && baum.stufe != 0;
            } else {
                in_ausschnitt = false;
            }
        }
        if (in_ausschnitt && ausschnitt.size() <= 1200) {
            const std::string gezeigt = auszeichnung::angezeigt(sichtbar);
            if (!gezeigt.empty()) {
                if (!ausschnitt.empty()) ausschnitt += ' ';
                ausschnitt += gezeigt;
            }
        }
    }
    baum.woerter = zaehlung.woerter;
    baum.ausschnitt = auszeichnung::gekuerzt(ausschnitt, 300);
    return baum;
}

}  // namespace rechenkern
