#include "pubmed/knoten.hpp"

#include "kern_typen.hpp"
#include "text/klassen.hpp"
#include "text/normal.hpp"
#include "text/teile.hpp"
#include "text/utf8.hpp"

#include <cstdint>
#include <cstring>

namespace rechenkern::pubmed {

namespace {

constexpr std::size_t HOECHSTE_TIEFE = 64;

[[noreturn]] void unlesbar(std::string grund) {
    throw ZitierFehler{ZitierFehler::UnlesbareDatei{std::move(grund)}};
}

// Ill-formed bytes as U+FFFD, one for each byte.
void haenge_ersetzt_an(std::string& ziel, std::string_view t) {
    if (text::gueltig(t)) {
        ziel.append(t);
        return;
    }
    for (std::size_t i = 0; i < t.size();) {
        const text::Zeichen z = text::lies(t, i);
        if (z.wert == text::ersatzzeichen && z.laenge == 1) ziel += "\xEF\xBF\xBD";
        else ziel.append(t.substr(i, z.laenge));
        i += z.laenge;
    }
}

std::string_view lokal(const char* name) {
    std::string_view n(name);
    const auto doppelpunkt = n.find(':');
    if (doppelpunkt != std::string_view::npos) n.remove_prefix(doppelpunkt + 1);
    return n;
}

std::string ersetzt(std::string_view t) {
    std::string ergebnis;
    haenge_ersetzt_an(ergebnis, t);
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
        if (!text::gueltig(stueck)) return "ungültiges UTF-8";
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

// The fault `entschluessle` would find in raw character data, without
// keeping the text: most text holds no reference and is only checked.
std::optional<std::string> fehler_in(std::string_view roh, std::string& kratzer) {
    if (roh.find('&') == std::string_view::npos) {
        if (text::gueltig(roh)) return std::nullopt;
        return "ungültiges UTF-8";
    }
    kratzer.clear();
    return entschluessle(roh, kratzer);
}

std::string stelle(std::string_view xml, std::ptrdiff_t versatz) {
    const text::Textort ort = text::ort_von(xml, versatz < 0 ? 0 : static_cast<std::size_t>(versatz));
    return " (Zeile " + std::to_string(ort.zeile) + ", Spalte " + std::to_string(ort.spalte) + ")";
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

// Checks the whole element in document order, as the readers will later
// walk it: nesting up to 64 open elements, and character data that decodes.
// An explicit stack of the next child of each open element bounds the
// nesting here, never by the call stack.
void pruefe(pugi::xml_node wurzel, std::string_view xml) {
    std::vector<pugi::xml_node> offen{wurzel.first_child()};
    std::string kratzer;
    while (!offen.empty()) {
        const pugi::xml_node kind = offen.back();
        if (!kind) {
            offen.pop_back();
            continue;
        }
        offen.back() = kind.next_sibling();
        switch (kind.type()) {
            case pugi::node_pcdata:
                if (auto fehler = fehler_in(kind.value(), kratzer))
                    unlesbar("XML nicht lesbar: " + *fehler + stelle(xml, kind.offset_debug()));
                break;
            case pugi::node_element:
                if (offen.size() >= HOECHSTE_TIEFE) unlesbar("XML zu tief verschachtelt");
                offen.push_back(kind.first_child());
                break;
            default:
                break;  // CDATA is taken as it is; comments, processing instructions
        }
    }
}

}  // namespace

std::optional<std::string> rein(std::string_view text) {
    std::string gezogen = text::zusammengezogen(text);
    if (gezogen.empty()) return std::nullopt;
    return text::nfc(gezogen);
}

std::string Knoten::name() const {
    return element_ ? ersetzt(lokal(element_.name())) : std::string();
}

bool Knoten::heisst(std::string_view name) const {
    return element_ && lokal(element_.name()) == name;
}

std::vector<std::pair<std::string, std::string>> Knoten::attribute() const {
    std::vector<std::pair<std::string, std::string>> liste;
    for (const pugi::xml_attribute& a : element_.attributes()) {
        std::string wert;
        // An attribute whose value holds a broken reference is left out, the
        // rest of the element stays.
        if (entschluessle(a.value(), wert, true)) continue;
        liste.emplace_back(ersetzt(lokal(a.name())), std::move(wert));
    }
    return liste;
}

std::optional<std::string> Knoten::attribut(std::string_view gesucht) const {
    for (const pugi::xml_attribute& a : element_.attributes()) {
        if (lokal(a.name()) != gesucht) continue;
        std::string wert;
        if (!entschluessle(a.value(), wert, true)) return wert;
    }
    return std::nullopt;
}

std::vector<Knoten> Knoten::kinder() const {
    std::vector<Knoten> liste;
    for (pugi::xml_node k = element_.first_child(); k; k = k.next_sibling())
        if (k.type() == pugi::node_element) liste.emplace_back(k);
    return liste;
}

std::vector<Knoten> Knoten::alle(std::string_view gesucht) const {
    std::vector<Knoten> liste;
    for (pugi::xml_node k = element_.first_child(); k; k = k.next_sibling())
        if (k.type() == pugi::node_element && lokal(k.name()) == gesucht) liste.emplace_back(k);
    return liste;
}

Knoten Knoten::erstes(std::string_view gesucht) const {
    for (pugi::xml_node k = element_.first_child(); k; k = k.next_sibling())
        if (k.type() == pugi::node_element && lokal(k.name()) == gesucht) return Knoten(k);
    return Knoten();
}

std::string Knoten::text() const {
    std::string t;
    if (!element_) return t;
    // Document order through the element's descendants. The tree was checked
    // when it was built, so no reference here can fail.
    pugi::xml_node k = element_.first_child();
    while (k) {
        if (k.type() == pugi::node_pcdata) {
            entschluessle(k.value(), t);
        } else if (k.type() == pugi::node_cdata) {
            haenge_ersetzt_an(t, k.value());
        } else if (k.type() == pugi::node_element && k.first_child()) {
            k = k.first_child();
            continue;
        }
        while (k != element_ && !k.next_sibling()) k = k.parent();
        if (k == element_) break;
        k = k.next_sibling();
    }
    return t;
}

std::optional<std::string> Knoten::rein() const {
    return pubmed::rein(text());
}

std::optional<std::string> Knoten::wert(std::initializer_list<std::string_view> pfad) const {
    if (pfad.size() == 0) return std::nullopt;
    Knoten k = *this;
    for (const std::string_view schritt : pfad) {
        k = k.erstes(schritt);
        if (!k) return std::nullopt;
    }
    return k.rein();
}

std::optional<Baum> baum(std::string_view xml) {
    auto dokument = std::make_unique<pugi::xml_document>();
    // No escapes: references are resolved above, where an undefined entity
    // gives nothing. The document type is skipped, never loaded.
    const unsigned art = pugi::parse_cdata | pugi::parse_ws_pcdata | pugi::parse_eol;
    const pugi::xml_parse_result ergebnis = dokument->load_buffer(xml.data(), xml.size(), art, pugi::encoding_utf8);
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
    for (const pugi::xml_node& k : dokument->children())
        if (k.type() == pugi::node_element) oben = k;
    if (!oben) return std::nullopt;
    pruefe(oben, xml);
    return Baum(std::move(dokument), oben);
}

}  // namespace rechenkern::pubmed
