// Notices about saved searches and their re-checks.

#include "kern_typen.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace rechenkern {

namespace {

bool ziffer(char c) {
    return c >= '0' && c <= '9';
}

// The caller passes local days as "JJJJ-MM-TT", possibly followed by a time.
// Only the shape of the first ten bytes is read; the calendar is not checked.
std::optional<std::string_view> tagesteil(std::string_view text) {
    if (text.size() < 10) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < 10; ++i) {
        const bool strich = i == 4 || i == 7;
        if (strich ? text[i] != '-' : !ziffer(text[i])) {
            return std::nullopt;
        }
    }
    return text.substr(0, 10);
}

std::string deutscher_tag(std::string_view tag) {
    std::string ergebnis;
    ergebnis.append(tag.substr(8, 2)).append(".").append(tag.substr(5, 2)).append(".").append(tag.substr(0, 4));
    return ergebnis;
}

}  // namespace

std::string hinweise_satz(const std::string& stellung) {
    if (stellung == "selbst") {
        return "Einmal am Tag, beim Öffnen des Projekts. Dabei gehen deine Suchbegriffe an die "
               "Datenbanken deiner Suchen und die DOIs eingeschlossener Quellen an OpenAlex.";
    }
    return "Neue Treffer und Vorschläge gibt es, wenn du „Nachsehen“ drückst.";
}

bool nachsehen_faellig(const std::optional<std::string>& zuletzt, const std::string& heute) {
    if (!zuletzt) {
        return true;
    }
    const auto letzter_tag = tagesteil(*zuletzt);
    const auto heutiger_tag = tagesteil(heute);
    // Anything unreadable makes the re-check due rather than silently skipping it.
    return !letzter_tag || !heutiger_tag || *letzter_tag != *heutiger_tag;
}

std::string nichts_neu_satz(const std::optional<std::string>& seit) {
    if (!seit) {
        return {};
    }
    const auto tag = tagesteil(*seit);
    if (!tag) {
        return {};
    }
    return "Seit dem " + deutscher_tag(*tag) + " ist nichts dazugekommen.";
}

std::string suche_nachsehen_von_selbst_hilfe() {
    return "Lesewerft sieht gerade von selbst nach.";
}

}  // namespace rechenkern
