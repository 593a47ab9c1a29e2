#include "quelle/ebsco.hpp"
#include "text/normal.hpp"
#include "text/teile.hpp"

#include <array>

namespace rechenkern::quelle {

namespace {

// The vendor's search platform and its company domain.
constexpr std::array<std::string_view, 2> EBSCO_DOMAENEN = {"ebscohost.com", "ebsco.com"};

// Database codes of the CINAHL databases in a platform link.
constexpr std::array<std::string_view, 5> CINAHL_CODES = {"cin20", "ccm", "rzh", "c8h", "jlh"};

bool ist_ascii_alnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool vom_anbieter(std::string_view host) {
    for (const auto domaene : EBSCO_DOMAENEN) {
        if (host == domaene) return true;
        if (host.size() > domaene.size() && text::endet_mit(host, domaene) && host[host.size() - domaene.size() - 1] == '.') {
            return true;
        }
    }
    return false;
}

bool nennt_cinahl(std::string_view spur) {
    if (spur.find("cinahl") != std::string_view::npos) return true;
    std::size_t i = 0;
    while (i < spur.size()) {
        if (!ist_ascii_alnum(spur[i])) {
            ++i;
            continue;
        }
        const std::size_t anfang = i;
        while (i < spur.size() && ist_ascii_alnum(spur[i])) ++i;
        const auto wort = spur.substr(anfang, i - anfang);
        for (const auto code : CINAHL_CODES) {
            if (wort == code) return true;
        }
    }
    return false;
}

std::string ersetze_alle(std::string_view text, std::string_view alt, std::string_view neu) {
    std::string aus;
    std::size_t stelle = 0;
    while (true) {
        const auto fund = text.find(alt, stelle);
        aus.append(text.substr(stelle, fund == std::string_view::npos ? fund : fund - stelle));
        if (fund == std::string_view::npos) return aus;
        aus.append(neu);
        stelle = fund + alt.size();
    }
}

}  // namespace

void Ebscospur::datenbank(std::string_view text) {
    std::string spur = text::klein(text::getrimmt(text));
    if (spur.find("ebsco") != std::string::npos) ebsco_ = true;
    datenbanken_.push_back(std::move(spur));
}

bool Ebscospur::adresse(std::string_view url) {
    std::string_view host = url;
    if (const auto schema = url.find("://"); schema != std::string_view::npos) host = url.substr(schema + 3);
    host = host.substr(0, host.find_first_of("/?:#"));
    if (!vom_anbieter(text::klein(host))) return true;

    ebsco_ = true;
    const auto frage = url.find('?');
    const std::string_view anfrage = frage == std::string_view::npos ? std::string_view() : url.substr(frage + 1);
    std::size_t anfang = 0;
    while (anfang <= anfrage.size()) {
        auto ende = anfrage.find_first_of("&#", anfang);
        if (ende == std::string_view::npos) ende = anfrage.size();
        const auto stueck = anfrage.substr(anfang, ende - anfang);
        if (text::beginnt_mit(stueck, "db=")) {
            datenbanken_.push_back(ersetze_alle(text::klein(stueck.substr(3)), "%2c", ","));
            break;
        }
        anfang = ende + 1;
    }
    return false;
}

std::optional<std::string> Ebscospur::herkunft() const {
    for (const auto& spur : datenbanken_) {
        if (nennt_cinahl(spur)) return "cinahl";
    }
    if (ebsco_) return "ebsco";
    return std::nullopt;
}

}  // namespace rechenkern::quelle
