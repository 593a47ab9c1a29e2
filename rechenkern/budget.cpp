// The daily OpenAlex request budget. OpenAlex counts its budget per UTC day,
// so every day boundary here is 0:00 UTC, whatever the user's time zone.

#include "kern_typen.hpp"

#include <cstdint>
#include <algorithm>
#include <limits>
#include <string>

namespace rechenkern {

namespace {

constexpr std::int64_t tag_sekunden = 86400;

// Division rounded towards negative infinity, so that instants before 1970
// fall on the day they belong to.
std::int64_t tag_nummer(std::int64_t sekunden) {
    std::int64_t tage = sekunden / tag_sekunden;
    if (sekunden % tag_sekunden < 0) {
        --tage;
    }
    return tage;
}

// Day number since 1970-01-01 to the proleptic Gregorian calendar.
std::string utc_tag(std::int64_t sekunden) {
    const std::int64_t z = tag_nummer(sekunden) + 719468;
    const std::int64_t aera = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t tag_der_aera = z - aera * 146097;
    const std::int64_t jahr_der_aera =
        (tag_der_aera - tag_der_aera / 1460 + tag_der_aera / 36524 - tag_der_aera / 146096) / 365;
    const std::int64_t tag_des_jahres = tag_der_aera - (365 * jahr_der_aera + jahr_der_aera / 4 - jahr_der_aera / 100);
    const std::int64_t mp = (5 * tag_des_jahres + 2) / 153;
    const std::int64_t tag = tag_des_jahres - (153 * mp + 2) / 5 + 1;
    const std::int64_t monat = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t jahr = jahr_der_aera + aera * 400 + (monat <= 2 ? 1 : 0);

    auto mit_nullen = [](std::int64_t zahl, std::size_t stellen) {
        std::string ziffern = std::to_string(zahl);
        return std::string(ziffern.size() < stellen ? stellen - ziffern.size() : 0, '0') + ziffern;
    };
    // Years before year 0 cannot come from a real clock; they keep four digits after the sign.
    return (jahr < 0 ? "-" : "") + mit_nullen(jahr < 0 ? -jahr : jahr, 4) + "-" + mit_nullen(monat, 2) + "-" +
           mit_nullen(tag, 2);
}

}  // namespace

Budget budget_heute(const Budget& gespeichert, std::int64_t jetzt, bool mit_schluessel) {
    Budget heute{};
    heute.tag = utc_tag(jetzt);
    // What was spent on an earlier day no longer counts against today.
    heute.verbraucht_mikro = gespeichert.tag == heute.tag ? gespeichert.verbraucht_mikro : 0;
    // The limit follows the key the user has now, not the one stored with the budget.
    heute.grenze_mikro = mit_schluessel ? 1000000 : 100000;
    return heute;
}

std::int64_t naechster_tag(std::int64_t jetzt) {
    const std::int64_t morgen = tag_nummer(jetzt) + 1;
    std::int64_t beginn = 0;
    if (__builtin_mul_overflow(morgen, tag_sekunden, &beginn)) {
        return morgen > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return beginn;
}

std::string zu_viele_anfragen_satz() {
    return "OpenAlex bekommt gerade zu viele Anfragen aus deinem Netz. Versuch es in einer Minute noch einmal.";
}

}  // namespace rechenkern

namespace rechenkern {

namespace {

// An amount in micro-dollars as cents with at most one decimal (tenths of a
// cent): spent and needed amounts round up, limits and what is left down.
std::string cent(std::uint64_t mikro, bool aufrunden) {
    std::uint64_t zehntel = mikro / 1000;
    if (aufrunden && mikro % 1000 != 0) ++zehntel;
    std::string text = std::to_string(zehntel / 10);
    if (zehntel % 10 != 0) text += "," + std::to_string(zehntel % 10);
    return text;
}

// "Neu ab HH:MM Uhr." for the next 0:00 UTC in local time.
std::string neu_ab(std::int64_t jetzt, std::int32_t ortsversatz) {
    std::int64_t ortszeit = 0;
    if (__builtin_add_overflow(naechster_tag(jetzt), static_cast<std::int64_t>(ortsversatz), &ortszeit)) {
        ortszeit = ortsversatz > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    std::int64_t sekunde = ortszeit % tag_sekunden;
    if (sekunde < 0) sekunde += tag_sekunden;
    const auto zwei = [](std::int64_t z) { return (z < 10 ? "0" : "") + std::to_string(z); };
    return "Neu ab " + zwei(sekunde / 3600) + ":" + zwei(sekunde % 3600 / 60) + " Uhr.";
}

}  // namespace

std::string budget_satz(const Budget& budget, std::int64_t jetzt, std::int32_t ortsversatz, bool mit_schluessel) {
    return "Heute " + cent(budget.verbraucht_mikro, true) + " Cent von " + cent(budget.grenze_mikro, false) +
           " Cent verbraucht, " + (mit_schluessel ? "mit deinem Schlüssel" : "geteilt mit allen an diesem Netz") + ". " +
           neu_ab(jetzt, ortsversatz);
}

std::string reicht_nicht_satz(const Budget& budget, std::uint64_t gebraucht_mikro, std::int64_t jetzt,
                              std::int32_t ortsversatz, bool mit_schluessel) {
    const std::uint64_t uebrig =
        budget.grenze_mikro - std::min(budget.verbraucht_mikro, budget.grenze_mikro);
    return "Das OpenAlex-Budget von heute reicht dafür nicht: gebraucht " + cent(gebraucht_mikro, true) +
           " Cent, übrig " + cent(uebrig, false) + " Cent. " + neu_ab(jetzt, ortsversatz) +
           (mit_schluessel ? "" : " Mit einem eigenen Schlüssel hast du 100 Cent am Tag für dich (Einstellungen › Netz).");
}

std::string reicht_nicht_kurz(std::int64_t jetzt, std::int32_t ortsversatz) {
    return "Das OpenAlex-Budget von heute reicht dafür nicht. " + neu_ab(jetzt, ortsversatz) +
           " Mehr unter Einstellungen › Netz.";
}

}  // namespace rechenkern
