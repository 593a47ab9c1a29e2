// The two requests of the AI settings: the list of a provider's models and
// the connection test, a fixed question that carries nothing of the user.

#include "ki/gemeinsam.hpp"
#include "text/normal.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace rechenkern {

namespace {

constexpr std::string_view testfrage = "Antworte nur mit OK.";

bool kein_gespraechsmodell(const std::string& kennung) {
    const std::string klein = text::klein(kennung);
    for (std::string_view teil : {"embed", "whisper", "tts", "dall-e", "moderation"}) {
        if (klein.find(teil) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

KiAnfrage ki_anfrage_modelle(const KiAnschluss& an) {
    KiAnfrage anfrage{};
    anfrage.auftrag = "modelleLaden";
    anfrage.fassung = 1;
    if (an.protokoll == KiProtokoll::Anthropic) {
        anfrage.adresse = ki::adresse(an, "models?limit=100");
        // Without a body there is no content type; the credential is the core's.
        anfrage.kopfzeilen = {{"anthropic-version", std::string(ki::anthropic_version)}};
    } else {
        anfrage.adresse = ki::adresse(an, "models");
    }
    return anfrage;
}

std::vector<std::string> lies_modelle(const KiAnschluss& an, std::uint16_t status, const std::string& koerper) {
    if (koerper.size() > ki::groesster_koerper) throw ki::unlesbar();
    if (status != 200) {
        if (an.protokoll == KiProtokoll::Anthropic) {
            lies_ki_antwort(status, std::nullopt, koerper);
            throw ki::unlesbar();  // an answer where the list was refused
        }
        throw ki::fehler_offen(an, status, std::nullopt, koerper);
    }
    const auto wert = ki::als_json(koerper);
    if (!wert) throw ki::unlesbar();
    const ki::Json* liste = wert->is_array() ? &*wert : &ki::feld(*wert, "data");
    if (!liste->is_array()) throw ki::unlesbar();
    std::vector<std::string> modelle;
    for (const ki::Json& eintrag : *liste) {
        const ki::Json& kennung = ki::feld(eintrag, "id");
        if (!kennung.is_string()) continue;
        std::string id = kennung.get<std::string>();
        if (id.starts_with("models/")) id.erase(0, 7);
        if (ki::modellname_taugt(id) && !kein_gespraechsmodell(id)) modelle.push_back(std::move(id));
    }
    std::sort(modelle.begin(), modelle.end());
    modelle.erase(std::unique(modelle.begin(), modelle.end()), modelle.end());
    if (modelle.empty()) {
        throw KiFehler{KiFehler::Anbieter{an.lokal ? "In " + an.name + " ist noch kein Modell. Lade dort erst eines."
                                                   : an.name + " nennt kein Modell für deinen Schlüssel.",
                                          std::nullopt}};
    }
    return modelle;
}

KiAnfrage ki_anfrage_verbindung_an(const KiAnschluss& an) {
    const ki::Json nachricht = ki::Json::array({{{"content", std::string(testfrage)}, {"role", "user"}}});
    ki::Json koerper;
    switch (an.protokoll) {
        case KiProtokoll::Anthropic:
            koerper = {{"max_tokens", 256}, {"messages", nachricht}, {"model", an.modell}};
            if (ki::vorgabe(an)) {
                koerper["fallbacks"] = "default";
                koerper["output_config"] = {{"effort", "low"}};
            }
            break;
        case KiProtokoll::OpenAi:
            koerper = {{"messages", nachricht}, {"model", an.modell}};
            break;
        case KiProtokoll::Apple:
            koerper = {{"anweisung", ""}, {"prompt", std::string(testfrage)}};
            break;
    }
    KiAnfrage anfrage{};
    anfrage.auftrag = "verbindungPruefen";
    anfrage.fassung = 1;
    anfrage.adresse = ki::adresse(an, an.protokoll == KiProtokoll::Anthropic ? "messages" : "chat/completions");
    anfrage.kopfzeilen = ki::kopfzeilen_an(an);
    anfrage.koerper = ki::kompakt(koerper);
    anfrage.gesendet = std::string(testfrage);
    return anfrage;
}

KiAnfrage ki_anfrage_verbindung() {
    return ki_anfrage_verbindung_an(ki_anschluss_anthropic(ki_modell_vorgabe()));
}

}  // namespace rechenkern
