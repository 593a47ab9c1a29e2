// Search strategies: the structures a search can follow, the check of a term,
// the stored text of a strategy, its PubMed query, the places at which hits
// are counted, the limits in words and the hit limit per service.

#include "kern_typen.hpp"
#include "text/klassen.hpp"
#include "text/normal.hpp"
#include "text/teile.hpp"
#include "text/utf8.hpp"
#include "suche/aufbau.hpp"
#include "suche/begriff.hpp"
#include "suche/datei.hpp"
#include "suche/fehler.hpp"
#include "suche/pubmed.hpp"
#include "suche/tage.hpp"
#include "suche/wahlen.hpp"
#include "suche/worte.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace rechenkern {

using namespace suche;

std::vector<Aufbau> aufbauten() {
    std::vector<Aufbau> ergebnis;
    for (const Vorlage& vorlage : vorlagen()) {
        Aufbau aufbau{};
        aufbau.kennung = std::string(vorlage.kennung);
        aufbau.titel = std::string(vorlage.titel);
        for (std::string_view block : vorlage.bloecke) aufbau.bloecke.emplace_back(block);
        ergebnis.push_back(std::move(aufbau));
    }
    return ergebnis;
}

Suchstrategie neue_strategie(const std::string& aufbau) {
    return mit_aufbau(Suchstrategie{}, aufbau);
}

Suchstrategie mit_aufbau(const Suchstrategie& strategie, const std::string& aufbau) {
    const Vorlage& vorlage = vorlage_fuer(aufbau);
    Suchstrategie ergebnis{};
    ergebnis.aufbau = std::string(vorlage.kennung);
    ergebnis.eingrenzung = strategie.eingrenzung;
    // Empty blocks go; a block whose terms are all switched off still holds terms.
    for (const Suchblock& block : strategie.bloecke) {
        if (!block.begriffe.empty()) ergebnis.bloecke.push_back(block);
    }
    for (std::size_t i = 0; i < vorlage.bloecke.size(); ++i) {
        if (i < ergebnis.bloecke.size()) {
            ergebnis.bloecke[i].titel = std::string(vorlage.bloecke[i]);
        } else {
            Suchblock neu{};
            neu.titel = std::string(vorlage.bloecke[i]);
            ergebnis.bloecke.push_back(std::move(neu));
        }
    }
    return ergebnis;
}

std::string pruefe_begriff(const std::string& text) {
    Begriffspruefung p = pruefe(text);
    if (p.fehler) throw ungueltig(p.fehler);
    return std::move(p.normal);
}

std::string wegtext(const std::string& art, const std::string& suchtitel, const std::string& datum,
                    const std::string& grund) {
    const std::optional<std::string> tag = tagform(datum) ? tag_de(datum) : std::nullopt;
    if (art == "suche") return "Deine Suche „" + suchtitel + "“" + (tag ? ", " + *tag : "");
    if (art == "handsuche") return "Handsuche „" + suchtitel + "“" + (tag ? ", " + *tag : "");
    if (art == "vorschlag") {
        const std::string zeile = "Vorschlag aus dem Zitationsnetz. " + grund;
        return std::string(text::hinten_getrimmt(zeile));
    }
    return {};
}

std::string strategie_als_json(const Suchstrategie& strategie) {
    return als_json(strategie);
}

Suchstrategie lies_strategie(const std::string& json) {
    std::optional<Suchstrategie> strategie = aus_json(json);
    if (!strategie) throw ungueltig("Die gespeicherte Suche lässt sich nicht lesen.");
    return std::move(*strategie);
}

std::vector<std::string> pubmed_suchstring_zeilen(const Suchstrategie& strategie) {
    return suchzeilen(strategie);
}

std::string pubmed_suchstring(const Suchstrategie& strategie) {
    std::string text;
    for (const std::string& zeile : suchzeilen(strategie)) {
        if (!text.empty()) text += ' ';
        text += zeile;
    }
    return text;
}

std::vector<Zaehlstelle> zaehlstellen(const Suchstrategie& strategie) {
    std::vector<Zaehlstelle> stellen;
    std::size_t begriffe = 0;
    for (const Suchblock& block : strategie.bloecke) begriffe += block.begriffe.size();
    // With many terms a count per term would flood PubMed with requests.
    const bool mit_begriffen = begriffe <= 80;

    try {
        stellen.push_back({std::nullopt, std::nullopt, pubmed_suchstring(strategie)});
    } catch (const ZitierFehler&) {
        // no count for a search that cannot be sent
    }

    for (std::size_t b = 0; b < strategie.bloecke.size(); ++b) {
        const Suchblock& block = strategie.bloecke[b];
        try {
            if (auto text = block_string(block)) {
                stellen.push_back({static_cast<std::uint32_t>(b), std::nullopt, std::move(*text)});
            }
        } catch (const ZitierFehler&) {
            // a broken switched-on term leaves the block without a count
        }
        if (!mit_begriffen) continue;
        for (std::size_t t = 0; t < block.begriffe.size(); ++t) {
            try {
                stellen.push_back({static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(t), phrase(block.begriffe[t])});
            } catch (const ZitierFehler&) {
                // this term alone gets no count
            }
        }
    }
    return stellen;
}

std::uint32_t treffergrenze() {
    return 2000;
}

Eingrenzungswahlen eingrenzungswahlen() {
    const auto punkte = [](std::span<const Wahl> tabelle) {
        std::vector<Wahlpunkt> liste;
        for (const Wahl& wahl : tabelle) {
            std::string hilfe = wahl.zusatz.empty() ? std::string() : std::string(wahl.zusatz) + " ";
            hilfe += "In PubMed: ";
            hilfe += wahl.pubmed;
            liste.push_back({std::string(wahl.kennung), std::string(wahl.name), std::move(hilfe)});
        }
        return liste;
    };
    Eingrenzungswahlen wahlen{};
    wahlen.sprachen = punkte(SPRACHEN());
    wahlen.sprachen.push_back({std::string(andere_sprachen), "Andere", "Jede Sprache außer denen, die hier nicht angekreuzt sind."});
    wahlen.studientypen = punkte(STUDIENTYPEN());
    wahlen.laender = punkte(LAENDER());
    wahlen.alter = punkte(ALTER());
    return wahlen;
}

std::optional<std::string> tag_aus_eingabe(const std::string& text) {
    const std::string_view rest = text::getrimmt(text);
    const std::size_t erster = rest.find('.');
    if (erster == std::string_view::npos) return std::nullopt;
    const std::size_t zweiter = rest.find('.', erster + 1);
    if (zweiter == std::string_view::npos || rest.find('.', zweiter + 1) != std::string_view::npos) return std::nullopt;
    const std::string_view tag = rest.substr(0, erster);
    const std::string_view monat = rest.substr(erster + 1, zweiter - erster - 1);
    const std::string_view jahr = rest.substr(zweiter + 1);
    const auto ziffern = [](std::string_view s, std::size_t von, std::size_t bis) {
        return s.size() >= von && s.size() <= bis && s.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (!ziffern(tag, 1, 2) || !ziffern(monat, 1, 2) || !ziffern(jahr, 4, 4)) return std::nullopt;
    std::string ergebnis = std::string(jahr) + "-" + (monat.size() == 1 ? "0" : "") + std::string(monat) + "-" +
                           (tag.size() == 1 ? "0" : "") + std::string(tag);
    if (!tag_gueltig(ergebnis)) return std::nullopt;
    return ergebnis;
}

std::string eingrenzung_text(const Eingrenzung& eingrenzung) {
    std::string text;
    for (const std::string& phrase : in_worten(eingrenzung, false)) {
        if (!text.empty()) text += "; ";
        text += phrase;
    }
    return text;
}

std::string eingrenzung_kurz(const Eingrenzung& eingrenzung) {
    std::string text;
    for (const std::string& phrase : in_worten(eingrenzung, true)) {
        if (!text.empty()) text += " · ";
        text += phrase;
    }
    return text;
}

}  // namespace rechenkern
