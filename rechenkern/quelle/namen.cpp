#include "quelle/namen.hpp"
#include "text/klassen.hpp"
#include "text/teile.hpp"
#include "text/utf8.hpp"

#include <charconv>
#include <vector>

namespace rechenkern::quelle {

namespace {

bool beginnt_klein(std::string_view wort) {
    std::size_t i = 0;
    return !wort.empty() && text::kleinbuchstabe(text::naechstes(wort, i));
}

}  // namespace

Json person(std::string_view familie, std::string_view vorsatz, std::string_view vorname) {
    const auto woerter = text::woerter(familie);
    std::size_t klein_anfang = 0;
    while (klein_anfang < woerter.size() && beginnt_klein(woerter[klein_anfang])) ++klein_anfang;
    // A single word always stays the family name.
    const std::size_t verschoben = woerter.empty() ? 0 : std::min(klein_anfang, woerter.size() - 1);

    std::string partikel(text::getrimmt(vorsatz));
    const std::string verschobene = text::verbunden(woerter, " ", 0, verschoben);
    if (!verschobene.empty()) {
        if (!partikel.empty()) partikel.push_back(' ');
        partikel.append(verschobene);
    }

    Json p = Json::object();
    p["family"] = text::verbunden(woerter, " ", verschoben, woerter.size());
    p["given"] = std::string(text::getrimmt(vorname));
    if (!partikel.empty()) p["non-dropping-particle"] = partikel;
    return p;
}

Json name(std::string_view text) {
    const auto komma = text.find(',');
    if (komma != std::string_view::npos) return person(text.substr(0, komma), "", text.substr(komma + 1));
    Json koerperschaft = Json::object();
    koerperschaft["literal"] = std::string(text::getrimmt(text));
    return koerperschaft;
}

Json datum(std::int64_t jahr) {
    return Json{{"date-parts", Json::array({Json::array({jahr})})}};
}

std::optional<Json> datum_aus(std::string_view text) {
    Json teile = Json::array();
    std::size_t gezaehlt = 0;
    std::size_t i = 0;
    while (i < text.size() && gezaehlt < 3) {
        if (text[i] < '0' || text[i] > '9') {
            ++i;
            continue;
        }
        const std::size_t anfang = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        ++gezaehlt;
        std::int64_t zahl = 0;
        const auto [ende, fehler] = std::from_chars(text.data() + anfang, text.data() + i, zahl);
        // A run too large for a number is dropped but still counts.
        if (fehler == std::errc() && ende == text.data() + i) teile.push_back(zahl);
    }
    if (teile.empty()) return std::nullopt;
    const auto erstes = teile.front().get<std::int64_t>();
    if (erstes < 1000 || erstes > 9999) return std::nullopt;
    return Json{{"date-parts", Json::array({std::move(teile)})}};
}

std::optional<std::int64_t> erste_jahreszahl(std::string_view text) {
    const auto anfang = text.find_first_of("0123456789");
    if (anfang == std::string_view::npos) return std::nullopt;
    auto ende = text.find_first_not_of("0123456789", anfang);
    if (ende == std::string_view::npos) ende = text.size();
    if (ende - anfang != 4) return std::nullopt;
    std::int64_t jahr = 0;
    std::from_chars(text.data() + anfang, text.data() + ende, jahr);
    return jahr;
}

std::string titel_ohne_rand(std::string_view text) {
    auto t = text::getrimmt(text);
    if (!t.empty() && t.back() == '.') t.remove_suffix(1);
    if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
        const auto innen = t.substr(1, t.size() - 2);
        if (innen.find(']') == std::string_view::npos) return std::string(innen);
    }
    return std::string(t);
}

}  // namespace rechenkern::quelle
