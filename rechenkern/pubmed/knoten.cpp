#include "pubmed/knoten.hpp"

#include "kern_typen.hpp"
#include "text/klassen.hpp"
#include "text/normal.hpp"
#include "text/teile.hpp"
#include "text/utf8.hpp"

#include <pugixml.hpp>

#include <cstdint>

namespace rechenkern::pubmed {

namespace {

constexpr std::size_t HOECHSTE_TIEFE = 64;

[[noreturn]] void unlesbar(std::string grund) {
    throw ZitierFehler{ZitierFehler::UnlesbareDatei{std::move(grund)}};
}

// The length of a well-formed UTF-8 sequence at `i`, or 0.
std::size_t utf8_laenge(std::string_view t, std::size_t i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(t[k]); };
    const unsigned char c = b(i);
    if (c < 0x80) return 1;
    std::size_t n = 0;
    std::uint32_t wert = 0;
    if (c >= 0xC2 && c <= 0xDF) n = 2, wert = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF) n = 3, wert = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4) n = 4, wert = c & 0x07;
    else return 0;
    if (i + n > t.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        wert = (wert << 6) | (b(i + k) & 0x3F);
    }
    if ((n == 3 && (wert < 0x800 || (wert >= 0xD800 && wert <= 0xDFFF))) || (n == 4 && (wert < 0x10000 || wert > 0x10FFFF)))
        return 0;
    return n;
}

bool ist_utf8(std::string_view t) {
    for (std::size_t i = 0; i < t.size();) {
        const std::size_t n = utf8_laenge(t, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

// Ill-formed bytes as U+FFFD.
void haenge_ersetzt_an(std::string& ziel, std::string_view t) {
    for (std::size_t i = 0; i < t.size();) {
        const std::size_t n = utf8_laenge(t, i);
        if (n == 0) {
            ziel += "\xEF\xBF\xBD";
            ++i;
        } else {
            ziel.append(t.substr(i, n));
            i += n;
        }
    }
}

std::string lokaler_name(std::string_view name) {
    const auto doppelpunkt = name.find(':');
    if (doppelpunkt != std::string_view::npos) name.remove_prefix(doppelpunkt + 1);
    std::string ergebnis;
    haenge_ersetzt_an(ergebnis, name);
    return ergebnis;
}

bool ist_xml_zeichen(std::uint32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

bool ist_namenszeichen(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ':' ||
           c == '-' || c == '.' || c >= 0x80;
}

// Resolves character references and the five predefined entities of raw
// character data and appends the result; any other entity contributes
// nothing in text and is a fault in an attribute value (`im_attribut`).
// Gives the description of the first fault, or nothing.
std::optional<std::string> entschluessle(std::string_view roh, std::string& ziel, bool im_attribut = false) {
    std::size_t i = 0;
    while (i < roh.size()) {
        const std::size_t amp = roh.find('&', i);
        const std::string_view stueck = roh.substr(i, amp == std::string_view::npos ? std::string_view::npos : amp - i);
        if (!ist_utf8(stueck)) return "ungültiges UTF-8";
        ziel.append(stueck);
        if (amp == std::string_view::npos) break;
        const std::size_t ende = roh.find(';', amp);
        if (ende == std::string_view::npos) return "„&“ ohne abschließendes „;“";
        const std::string_view name = roh.substr(amp + 1, ende - amp - 1);
        if (name.empty()) return "leerer Verweis „&;“";
        if (name[0] == '#') {
            std::uint32_t wert = 0;
            const bool hex = name.size() > 1 && name[1] == 'x';
            const std::string_view ziffern = name.substr(hex ? 2 : 1);
            bool gut = !ziffern.empty() && ziffern.size() <= 8;
            for (const char c : ziffern) {
                int z = -1;
                if (c >= '0' && c <= '9') z = c - '0';
                else if (hex && c >= 'a' && c <= 'f') z = c - 'a' + 10;
                else if (hex && c >= 'A' && c <= 'F') z = c - 'A' + 10;
                if (z < 0) {
                    gut = false;
                    break;
                }
                wert = wert * (hex ? 16 : 10) + static_cast<std::uint32_t>(z);
            }
            if (!gut || !ist_xml_zeichen(wert)) return "ungültiger Zeichenverweis „&" + std::string(name) + ";“";
            text::haenge_an(ziel, static_cast<char32_t>(wert));
        } else {
            for (const char c : name)
                if (!ist_namenszeichen(static_cast<unsigned char>(c))) return "„&“ ohne gültigen Verweis";
            if (name == "lt") ziel += '<';
            else if (name == "gt") ziel += '>';
            else if (name == "amp") ziel += '&';
            else if (name == "apos") ziel += '\'';
            else if (name == "quot") ziel += '"';
            // An entity the answer would have to declare itself is never expanded.
            else if (im_attribut) return "unbekannter Verweis „&" + std::string(name) + ";“";
        }
        i = ende + 1;
    }
    return std::nullopt;
}

std::string stelle(std::string_view xml, std::ptrdiff_t versatz) {
    if (versatz < 0) versatz = 0;
    const std::size_t bis = std::min(static_cast<std::size_t>(versatz), xml.size());
    std::size_t zeile = 1, spalte = 1;
    for (std::size_t i = 0; i < bis; ++i) {
        if (xml[i] == '\n') {
            ++zeile;
            spalte = 1;
        } else if ((static_cast<unsigned char>(xml[i]) & 0xC0) != 0x80) {
            ++spalte;
        }
    }
    return " (Zeile " + std::to_string(zeile) + ", Spalte " + std::to_string(spalte) + ")";
}

std::string beschreibung(pugi::xml_parse_status status) {
    switch (status) {
        case pugi::status_out_of_memory: return "zu wenig Speicher";
        case pugi::status_unrecognized_tag: return "unbekannte Auszeichnung nach „<“";
        case pugi::status_bad_pi: return "fehlerhafte Verarbeitungsanweisung";
        case pugi::status_bad_comment: return "fehlerhafter Kommentar";
        case pugi::status_bad_cdata: return "fehlerhafter CDATA-Abschnitt";
        case pugi::status_bad_doctype: return "fehlerhafte Dokumenttyp-Angabe";
        case pugi::status_bad_pcdata: return "fehlerhafter Text";
        case pugi::status_bad_start_element: return "fehlerhaftes Start-Tag";
        case pugi::status_bad_attribute: return "fehlerhaftes Attribut";
        case pugi::status_bad_end_element: return "fehlerhaftes End-Tag";
        case pugi::status_end_element_mismatch: return "End-Tag passt nicht zum offenen Element";
        default: return "Aufbau nicht lesbar";
    }
}

Knoten knoten(const pugi::xml_node& element) {
    Knoten k;
    std::size_t kinder = 0;
    for (pugi::xml_node kind = element.first_child(); kind; kind = kind.next_sibling())
        kinder += kind.type() == pugi::node_element;
    k.kinder.reserve(kinder);
    k.einschub.reserve(kinder);
    k.name = lokaler_name(element.name());
    for (const pugi::xml_attribute& a : element.attributes()) {
        std::string wert;
        // An attribute whose value holds a broken reference is left out, the
        // rest of the element stays.
        if (entschluessle(a.value(), wert, true)) continue;
        k.attribute.emplace_back(lokaler_name(a.name()), std::move(wert));
    }
    return k;
}

}  // namespace

std::optional<std::string> rein(std::string_view text) {
    std::string gezogen = text::zusammengezogen(text);
    if (gezogen.empty()) return std::nullopt;
    return text::nfc(gezogen);
}

std::string Knoten::text() const {
    if (kinder.empty()) return eigentext;
    std::string t;
    std::size_t von = 0;
    for (std::size_t i = 0; i < kinder.size(); ++i) {
        t.append(eigentext, von, einschub[i] - von);
        t += kinder[i].text();
        von = einschub[i];
    }
    t.append(eigentext, von, std::string::npos);
    return t;
}

std::optional<std::string> Knoten::rein() const {
    return pubmed::rein(text());
}

std::vector<const Knoten*> Knoten::alle(std::string_view gesucht) const {
    std::vector<const Knoten*> gefunden;
    for (const Knoten& k : kinder)
        if (k.name == gesucht) gefunden.push_back(&k);
    return gefunden;
}

const Knoten* Knoten::erstes(std::string_view gesucht) const {
    for (const Knoten& k : kinder)
        if (k.name == gesucht) return &k;
    return nullptr;
}

std::optional<std::string> Knoten::wert(std::initializer_list<std::string_view> pfad) const {
    if (pfad.size() == 0) return std::nullopt;
    const Knoten* k = this;
    for (const std::string_view schritt : pfad) {
        k = k->erstes(schritt);
        if (!k) return std::nullopt;
    }
    return k->rein();
}

const std::string* Knoten::attribut(std::string_view gesucht) const {
    for (const auto& [name, wert] : attribute)
        if (name == gesucht) return &wert;
    return nullptr;
}

std::optional<Knoten> baum(std::string_view xml) {
    pugi::xml_document dokument;
    // No escapes: references are resolved above, where an undefined entity
    // gives nothing. The document type is skipped, never loaded.
    const unsigned art = pugi::parse_cdata | pugi::parse_ws_pcdata | pugi::parse_eol;
    const pugi::xml_parse_result ergebnis = dokument.load_buffer(xml.data(), xml.size(), art, pugi::encoding_utf8);
    if (ergebnis.status == pugi::status_no_document_element) return std::nullopt;
    if (!ergebnis) {
        // What ends before its elements are closed is cut off, not malformed.
        // The reader names the last character when the input runs out.
        std::size_t rest = static_cast<std::size_t>(std::max<std::ptrdiff_t>(ergebnis.offset, 0)) + 1;
        while (rest < xml.size() && text::leerraum(static_cast<unsigned char>(xml[rest]))) ++rest;
        if (rest >= xml.size() && ergebnis.status != pugi::status_out_of_memory) unlesbar("XML nicht vollständig");
        unlesbar("XML nicht lesbar: " + beschreibung(ergebnis.status) + stelle(xml, ergebnis.offset));
    }

    pugi::xml_node oben;
    for (const pugi::xml_node& k : dokument.children())
        if (k.type() == pugi::node_element) oben = k;
    if (!oben) return std::nullopt;

    // The elements are copied with an explicit stack of open elements, so
    // that nesting is bounded here and never by the call stack.
    struct Offen {
        pugi::xml_node quelle;
        Knoten* ziel;
        pugi::xml_node naechstes;
    };
    Knoten wurzel = knoten(oben);
    std::vector<Offen> offen{{oben, &wurzel, oben.first_child()}};
    while (!offen.empty()) {
        Offen& jetzt = offen.back();
        if (!jetzt.naechstes) {
            offen.pop_back();
            continue;
        }
        const pugi::xml_node kind = jetzt.naechstes;
        jetzt.naechstes = kind.next_sibling();
        Knoten& ziel = *jetzt.ziel;
        switch (kind.type()) {
            case pugi::node_pcdata:
                if (auto fehler = entschluessle(kind.value(), ziel.eigentext))
                    unlesbar("XML nicht lesbar: " + *fehler + stelle(xml, kind.offset_debug()));
                break;
            case pugi::node_cdata:
                haenge_ersetzt_an(ziel.eigentext, kind.value());
                break;
            case pugi::node_element: {
                if (offen.size() >= HOECHSTE_TIEFE) unlesbar("XML zu tief verschachtelt");
                ziel.einschub.push_back(ziel.eigentext.size());
                ziel.kinder.push_back(knoten(kind));
                Knoten* neu = &ziel.kinder.back();
                offen.push_back({kind, neu, kind.first_child()});
                break;
            }
            default:
                break;  // comments, processing instructions
        }
    }
    return wurzel;
}

}  // namespace rechenkern::pubmed
