// Reading what came back from an AI provider: Anthropic's Messages API, the
// maker's quota service and OpenAI-compatible services. Each answer becomes a
// whole KiAntwort or exactly one KiFehler; text of an answer never enters a
// sentence, since it can repeat the access key.

#include "ki/gemeinsam.hpp"
#include "text/normal.hpp"
#include "text/teile.hpp"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace rechenkern {

namespace {

using ki::Json;
using u128 = unsigned __int128;
constexpr std::uint64_t u64_max = std::numeric_limits<std::uint64_t>::max();

std::uint64_t plus(std::uint64_t a, std::uint64_t b) {
    return a > u64_max - b ? u64_max : a + b;
}

struct Verbrauch {
    std::uint64_t hinein = 0, heraus = 0, cache_lesen = 0, cache_schreiben = 0;
};

Verbrauch verbrauch(const Json& objekt) {
    return {ki::zahl(objekt, "input_tokens"), ki::zahl(objekt, "output_tokens"),
            ki::zahl(objekt, "cache_read_input_tokens"), ki::zahl(objekt, "cache_creation_input_tokens")};
}

u128 kosten_hundertstel(const Verbrauch& v, const ki::Preis& p) {
    return u128(v.hinein) * p.hinein + u128(v.heraus) * p.heraus + u128(v.cache_lesen) * p.cache_lesen +
           u128(v.cache_schreiben) * p.cache_schreiben;
}

bool gueltige_zaehlung(const Json& objekt) {
    return ki::ist_anzahl(ki::feld(objekt, "input_tokens")) && ki::ist_anzahl(ki::feld(objekt, "output_tokens"));
}

KiAntwort lies_anthropic_200(std::string_view koerper) {
    const auto wert = ki::als_json(koerper);
    if (!wert) throw ki::unlesbar();
    const Json& modell = ki::feld(*wert, "model");
    const Json& grund = ki::feld(*wert, "stop_reason");
    const Json& usage = ki::feld(*wert, "usage");
    if (!modell.is_string() || !grund.is_string() || !usage.is_object() || !gueltige_zaehlung(usage)) {
        throw ki::unlesbar();
    }
    KiAntwort antwort{};
    antwort.modell = modell.get<std::string>();
    const std::string& g = grund.get_ref<const std::string&>();
    antwort.stop = g == "end_turn"     ? KiStop::Ende
                   : g == "refusal"    ? KiStop::Ablehnung
                   : g == "max_tokens" ? KiStop::Abgeschnitten
                                       : KiStop::Anders;
    const Json& inhalt = ki::feld(*wert, "content");
    if (inhalt.is_array()) {
        antwort.text = ki::inhaltstext(inhalt);
    } else if (!inhalt.is_null()) {
        throw ki::unlesbar();
    }

    const Json& iterationen = ki::feld(usage, "iterations");
    Verbrauch summe;
    std::optional<u128> hundertstel;
    bool mit_iterationen = iterationen.is_array() && !iterationen.empty();
    if (iterationen.is_array()) {
        for (const Json& it : iterationen) {
            if (ki::feld(it, "type") == "fallback_message") antwort.ausweichmodell = true;
        }
    }
    if (mit_iterationen) {
        bool alle_bepreist = true;
        bool eine_gueltig = false;
        u128 kosten = 0;
        for (const Json& it : iterationen) {
            if (!gueltige_zaehlung(it)) {
                alle_bepreist = false;
                continue;
            }
            eine_gueltig = true;
            const Verbrauch v = verbrauch(it);
            summe.hinein = plus(summe.hinein, v.hinein);
            summe.heraus = plus(summe.heraus, v.heraus);
            summe.cache_lesen = plus(summe.cache_lesen, v.cache_lesen);
            summe.cache_schreiben = plus(summe.cache_schreiben, v.cache_schreiben);
            const Json& eigenes = ki::feld(it, "model");
            const std::string lief_auf = eigenes.is_string()                          ? eigenes.get<std::string>()
                                         : ki::feld(it, "type") == "fallback_message" ? antwort.modell
                                                                                       : std::string(ki::eingebautes_modell);
            const ki::Preis* p = ki::preis(lief_auf);
            if (!p) {
                alle_bepreist = false;
                continue;
            }
            const u128 teil = kosten_hundertstel(v, *p);
            kosten = kosten > std::numeric_limits<u128>::max() - teil ? std::numeric_limits<u128>::max() : kosten + teil;
        }
        if (!eine_gueltig) summe = verbrauch(usage);
        if (alle_bepreist) hundertstel = kosten;
    } else {
        summe = verbrauch(usage);
        if (const ki::Preis* p = ki::preis(antwort.modell)) hundertstel = kosten_hundertstel(summe, *p);
    }
    antwort.woerter_hinein = plus(plus(summe.hinein, summe.cache_lesen), summe.cache_schreiben);
    antwort.woerter_heraus = summe.heraus;
    if (hundertstel) {
        const u128 mikro = *hundertstel / 100 + (*hundertstel % 100 != 0 ? 1 : 0);
        antwort.kosten_mikro = mikro > u64_max ? u64_max : static_cast<std::uint64_t>(mikro);
    }
    return antwort;
}

KiAntwort lies_offen(const KiAnschluss& an, std::string_view koerper) {
    const auto wert = ki::als_json(koerper);
    if (!wert) throw ki::unlesbar();
    const Json& wahl = ki::feld(*wert, "choices");
    if (!wahl.is_array() || wahl.empty()) throw ki::unlesbar();
    const Json& erste = wahl.front();
    const Json& botschaft = ki::feld(erste, "message");
    if (!botschaft.is_object()) throw ki::unlesbar();
    KiAntwort antwort{};
    const Json& inhalt = ki::feld(botschaft, "content");
    if (inhalt.is_array()) {
        antwort.text = ki::inhaltstext(inhalt);
    } else if (inhalt.is_string()) {
        antwort.text = inhalt.get<std::string>();
    } else if (!inhalt.is_null()) {
        throw ki::unlesbar();
    }
    const Json& weigerung = ki::feld(botschaft, "refusal");
    const Json& grund = ki::feld(erste, "finish_reason");
    if (weigerung.is_string() && !text::leer(weigerung.get_ref<const std::string&>())) {
        antwort.stop = KiStop::Ablehnung;
    } else if (grund.is_string()) {
        const std::string& g = grund.get_ref<const std::string&>();
        antwort.stop = g == "stop"             ? KiStop::Ende
                       : g == "length"         ? KiStop::Abgeschnitten
                       : g == "content_filter" ? KiStop::Ablehnung
                                               : KiStop::Anders;
    } else {
        antwort.stop = KiStop::Ende;
    }
    const Json& modell = ki::feld(*wert, "model");
    antwort.modell = modell.is_string() && ki::modellname_taugt(modell.get_ref<const std::string&>())
                         ? modell.get<std::string>()
                         : an.modell;
    const Json& usage = ki::feld(*wert, "usage");
    antwort.woerter_hinein = ki::zahl(usage, "prompt_tokens");
    antwort.woerter_heraus = ki::zahl(usage, "completion_tokens");
    antwort.kosten_mikro = std::nullopt;
    antwort.ausweichmodell = false;
    return antwort;
}

// A member as hint text: a text itself, a number in decimal, else nothing.
std::string als_hinweis(const Json& wert) {
    if (wert.is_string()) return wert.get<std::string>();
    if (wert.is_number()) return ki::kompakt(wert);
    return "";
}

std::string hinweise(const Json& wert, std::initializer_list<const char*> namen) {
    std::string aus;
    bool erstes = true;
    for (const char* name : namen) {
        if (!erstes) aus += ' ';
        erstes = false;
        aus += als_hinweis(ki::feld(wert, name));
    }
    return aus;
}

bool enthaelt(std::string_view text, std::string_view teil) {
    return text.find(teil) != std::string_view::npos;
}

}  // namespace

namespace ki {

KiFehler fehler_offen(const KiAnschluss& an, std::uint16_t status, const std::optional<std::string>& retry_after,
                      std::string_view koerper) {
    Json wert = als_json(koerper).value_or(Json());
    if (wert.is_array()) wert = wert.empty() ? Json() : Json(wert.front());
    const Json& fehler = feld(wert, "error");
    std::string hinweis;
    if (fehler.is_string()) {
        hinweis = fehler.get<std::string>();
    } else if (fehler.is_object()) {
        hinweis = hinweise(fehler, {"message", "code", "type", "status"});
    } else {
        hinweis = hinweise(wert, {"message", "detail", "type", "code"});
    }
    hinweis = text::klein(hinweis);
    const bool schluessel = enthaelt(hinweis, "api key") || enthaelt(hinweis, "api_key") || enthaelt(hinweis, "apikey");
    bool modell = enthaelt(hinweis, "model_not_found") || enthaelt(hinweis, "invalid_model");
    if (!modell && enthaelt(hinweis, "model")) {
        for (std::string_view s : {"not found", "does not exist", "not exist", "invalid model", "unknown model",
                                   "no models loaded", "not loaded"}) {
            modell = modell || enthaelt(hinweis, s);
        }
    }
    const std::string status_text = std::to_string(status);
    const auto guthaben = [&] {
        return KiFehler{KiFehler::Anbieter{"Dein Konto bei " + an.name + " hat kein Guthaben mehr. Lade es bei " +
                                               an.name + " auf.",
                                           std::nullopt}};
    };
    switch (status) {
        case 401:
        case 403:
            return KiFehler{KiFehler::SchluesselStimmtNicht{}};
        case 400:
        case 422:
        case 404:
            if (schluessel) return KiFehler{KiFehler::SchluesselStimmtNicht{}};
            if (modell) return KiFehler{KiFehler::ModellNichtDa{}};
            if (status == 404) {
                return KiFehler{KiFehler::Anbieter{
                    "Unter dieser Adresse antwortet kein KI-Dienst. Prüf die Adresse unter Einstellungen › KI.",
                    std::nullopt}};
            }
            return KiFehler{KiFehler::NichtAngenommen{an.name, status}};
        case 402:
            return guthaben();
        case 429:
            if (enthaelt(hinweis, "insufficient_quota")) return guthaben();
            return KiFehler{KiFehler::Anbieter{
                "Gerade gehen zu viele Anfragen an " + an.name + ". Versuch es gleich noch einmal.", sekunden_aus(retry_after)}};
        default:
            break;
    }
    if (status >= 500 && status <= 599) {
        return KiFehler{KiFehler::Anbieter{
            "Bei " + an.name + " ist gerade etwas gestört (" + status_text + "). Versuch es später noch einmal.", 2}};
    }
    return KiFehler{KiFehler::NichtAngenommen{an.name, status}};
}

}  // namespace ki

KiAntwort lies_ki_antwort(std::uint16_t status, const std::optional<std::string>& retry_after,
                          const std::string& koerper) {
    if (koerper.size() > ki::groesster_koerper) throw ki::unlesbar();
    switch (status) {
        case 200:
            return lies_anthropic_200(koerper);
        case 401:
            throw KiFehler{KiFehler::SchluesselFalsch{}};
        case 402:
            throw KiFehler{KiFehler::Guthaben{}};
        case 403:
            throw KiFehler{KiFehler::KeinZugriff{}};
        case 404:
            throw KiFehler{KiFehler::ModellFehlt{}};
        case 429: {
            const Json wert = ki::als_json(koerper).value_or(Json());
            if (ki::feld(ki::feld(ki::feld(wert, "error"), "details"), "error_code") == "enforced_spend_limit_reached") {
                throw KiFehler{KiFehler::Ausgabegrenze{}};
            }
            throw KiFehler{KiFehler::ZuVieleAnfragen{ki::sekunden_aus(retry_after)}};
        }
        case 529:
            throw KiFehler{KiFehler::Ueberlastet{}};
        default:
            break;
    }
    if (status >= 500 && status <= 599) throw KiFehler{KiFehler::Gestoert{status}};
    throw KiFehler{KiFehler::AnfrageAbgelehnt{status}};
}

KiAntwort lies_kontingent_antwort(std::uint16_t status, const std::optional<std::string>& retry_after,
                                  const std::string& koerper) {
    if (koerper.size() > ki::groesster_koerper) throw ki::unlesbar();
    if (status == 401) throw KiFehler{KiFehler::CodeFalsch{}};
    if (status == 429) {
        const Json wert = ki::als_json(koerper).value_or(Json());
        if (ki::feld(ki::feld(wert, "error"), "message") ==
            "Heute ist das Kontingent der Stationswarte aufgebraucht. Morgen geht es weiter.") {
            throw KiFehler{KiFehler::KontingentHeute{}};
        }
        if (!retry_after) throw KiFehler{KiFehler::DienstWartet{std::nullopt}};
        const auto sekunden = ki::sekunden_aus(retry_after);
        // A wait of more than a minute reaches to the first of next month.
        if (sekunden && *sekunden >= 61) throw KiFehler{KiFehler::KontingentLeer{}};
        throw KiFehler{KiFehler::DienstWartet{sekunden}};
    }
    if (status >= 500 && status <= 599 && status != 529) throw KiFehler{KiFehler::DienstFehlt{}};
    return lies_ki_antwort(status, retry_after, koerper);
}

KiAntwort lies_antwort_an(const KiAnschluss& an, std::uint16_t status, const std::optional<std::string>& retry_after,
                          const std::string& koerper) {
    switch (an.protokoll) {
        case KiProtokoll::Anthropic:
            return lies_ki_antwort(status, retry_after, koerper);
        case KiProtokoll::Apple:
            throw ki::unlesbar();
        case KiProtokoll::OpenAi:
            break;
    }
    if (koerper.size() > ki::groesster_koerper) throw ki::unlesbar();
    if (status != 200) throw ki::fehler_offen(an, status, retry_after, koerper);
    return lies_offen(an, koerper);
}

}  // namespace rechenkern
