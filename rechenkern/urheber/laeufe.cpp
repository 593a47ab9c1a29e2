#include "urheber/laeufe.hpp"

#include "text/utf8.hpp"

#include <map>

namespace rechenkern::urheber {

std::string clientSchluessel(std::uint64_t client) { return std::to_string(client & hoechsteZahl); }

Personentafel personenJeByte(const Dokument& d, std::int32_t text, std::int32_t urheber, const std::string& markdown,
                             const Schnappschuss& gesehen, const std::optional<std::string>& ausser) {
    Personentafel t;
    std::map<std::string, std::uint16_t> index;
    const auto indexVon = [&](const std::string& person) {
        const auto it = index.find(person);
        if (it != index.end()) return it->second;
        // Two bytes per byte of text hold every index.
        if (t.personen.size() > 0xFFFF) throw Beschaedigt("zu viele Personen");
        const auto i = static_cast<std::uint16_t>(t.personen.size());
        t.personen.push_back(person);
        index.emplace(person, i);
        return i;
    };
    const std::uint16_t niemand = indexVon("");

    std::vector<std::uint16_t> jeEinheit;
    for (std::int32_t i = d.typ(text).start; i != keiner; i = d.struktur(i).rechts) {
        const Struktur& s = d.struktur(i);
        if (s.geloescht || s.inhalt.art != Inhaltsart::Text) continue;
        std::string person = d.textWert(urheber, clientSchluessel(s.id.client)).value_or("");
        if (ausser && person == *ausser) person.clear();
        const std::uint16_t neu = indexVon(person);
        for (std::uint64_t k = 0; k < s.laenge; ++k)
            jeEinheit.push_back(gesehen.sichtbar({s.id.client, s.id.clock + k}) ? niemand : neu);
    }

    t.jeByte.resize(markdown.size(), niemand);
    std::size_t einheit = 0;
    for (std::size_t b = 0; b < markdown.size();) {
        const std::size_t n = std::min(text::folgenlaenge(static_cast<unsigned char>(markdown[b])), markdown.size() - b);
        const std::uint16_t p = einheit < jeEinheit.size() ? jeEinheit[einheit] : niemand;
        for (std::size_t k = 0; k < n; ++k) t.jeByte[b + k] = p;
        einheit += n == 4 ? 2 : 1;
        b += n;
    }
    return t;
}

std::vector<Urheberlauf> laeufe(const std::string& markdown, const Personentafel& tafel,
                                const std::vector<Belegbereich>& belege) {
    std::vector<Urheberlauf> aus;
    const auto zaehle = [&](std::uint32_t einheiten, std::size_t byte) {
        const std::string& person = tafel.personen[tafel.jeByte[byte]];
        if (!aus.empty() && aus.back().person == person) {
            aus.back().laenge += einheiten;
        } else {
            aus.push_back({einheiten, person});
        }
    };
    const auto klartext = [&](std::size_t von, std::size_t bis) {
        for (std::size_t b = von; b < bis;) {
            const std::size_t n = std::min(text::folgenlaenge(static_cast<unsigned char>(markdown[b])), bis - b);
            // U+FFFC stands for a citation only on the surface; here it is no
            // citation and takes no room.
            const bool platzhalter = markdown.compare(b, n, "\xEF\xBF\xBC") == 0;
            if (!platzhalter) zaehle(n == 4 ? 2 : 1, b);
            b += n;
        }
    };
    std::size_t stelle = 0;
    for (const Belegbereich& beleg : belege) {
        if (beleg.von < stelle || beleg.bis <= beleg.von || beleg.bis > markdown.size()) continue;
        klartext(stelle, beleg.von);
        zaehle(1, beleg.von);
        stelle = beleg.bis;
    }
    klartext(stelle, markdown.size());
    return aus;
}

}  // namespace rechenkern::urheber
