#include "suche/pubmed.hpp"

#include "text/klassen.hpp"
#include "text/normal.hpp"
#include "text/teile.hpp"
#include "text/utf8.hpp"
#include "suche/begriff.hpp"
#include "suche/fehler.hpp"
#include "suche/tage.hpp"
#include "suche/wahlen.hpp"

#include <algorithm>

namespace rechenkern::suche {

namespace {

constexpr std::string_view NICHT = "NOT ";

bool beginnt_mit_nicht(std::string_view teil) {
    return teil.substr(0, NICHT.size()) == NICHT;
}

// The term as the refusal sentence shows it: at most 60 characters.
std::string gekuerzt(std::string_view text) {
    const auto zeichen = text::zeichen_von(text);
    std::string ergebnis;
    for (std::size_t i = 0; i < zeichen.size() && i < 60; ++i) text::haenge_an(ergebnis, zeichen[i].wert);
    if (zeichen.size() > 60) ergebnis += "…";
    return ergebnis;
}

// A heading is sent as stored; it must not break out of its quotes or carry
// control characters.
bool mesh_suchbar(std::string_view text) {
    if (text::leer(text)) return false;
    const auto zeichen = text::zeichen_von(text);
    if (zeichen.size() > 200) return false;
    return std::none_of(zeichen.begin(), zeichen.end(), [](const text::Zeichenstelle& z) {
        return z.wert < 0x20 || z.wert == U'"' || (z.wert >= 0x7F && z.wert <= 0x9F);
    });
}

std::vector<std::string> pubmed_texte(const std::vector<const Wahl*>& wahlen) {
    std::vector<std::string> texte;
    texte.reserve(wahlen.size());
    for (const Wahl* wahl : wahlen) texte.emplace_back(wahl->pubmed);
    return texte;
}

void dazu(std::vector<std::string>& teile, std::optional<std::string> teil, std::string_view vorne = {}) {
    if (teil) teile.push_back(std::string(vorne) + *teil);
}

}  // namespace

std::string phrase(const Suchbegriff& begriff) {
    switch (begriff.art) {
        case Begriffsart::Wort: {
            const Begriffspruefung p = pruefe(begriff.text);
            if (!p.fehler && p.normal == begriff.text) return "\"" + begriff.text + "\"[tiab]";
            break;
        }
        case Begriffsart::Mesh:
            if (mesh_suchbar(begriff.text)) return "\"" + begriff.text + "\"[Mesh]";
            break;
    }
    throw ungueltig("Der Begriff „" + gekuerzt(begriff.text) +
                    "“ lässt sich so nicht suchen. Entfern ihn und füg ihn neu hinzu.");
}

std::optional<std::string> oder(const std::vector<std::string>& teile) {
    if (teile.empty()) return std::nullopt;
    if (teile.size() == 1) return teile.front();
    std::string text = "(";
    for (std::size_t i = 0; i < teile.size(); ++i) {
        if (i > 0) text += " OR ";
        text += teile[i];
    }
    return text + ")";
}

std::optional<std::string> oder_flach(const std::vector<std::string>& teile) {
    if (teile.empty()) return std::nullopt;
    std::string text;
    for (std::size_t i = 0; i < teile.size(); ++i) {
        if (i > 0) text += " OR ";
        text += teile[i];
    }
    if (text.find(" OR ") != std::string::npos) return "(" + text + ")";
    return text;
}

std::optional<std::string> block_string(const Suchblock& block) {
    std::vector<std::string> phrasen;
    for (const Suchbegriff& begriff : block.begriffe) {
        if (begriff.aktiv) phrasen.push_back(phrase(begriff));
    }
    return oder(phrasen);
}

std::vector<std::string> eintraege(std::string_view text, std::string_view label, std::string_view tag) {
    std::vector<std::string> ergebnis;
    std::size_t anfang = 0;
    while (anfang <= text.size()) {
        std::size_t ende = text.find(',', anfang);
        if (ende == std::string_view::npos) ende = text.size();
        const std::string_view stueck = text.substr(anfang, ende - anfang);
        anfang = ende + 1;
        if (text::leer(stueck)) continue;
        const Begriffspruefung p = pruefe(stueck);
        if (p.fehler) throw ungueltig(std::string(label) + ": " + p.fehler);
        ergebnis.push_back("\"" + p.normal + "\"[" + std::string(tag) + "]");
    }
    return ergebnis;
}

std::vector<const Suchbegriff*> ohne_aktiv(const Eingrenzung& eingrenzung) {
    std::vector<const Suchbegriff*> aktiv;
    for (const Suchbegriff& begriff : eingrenzung.ohne) {
        if (begriff.aktiv) aktiv.push_back(&begriff);
    }
    return aktiv;
}

std::vector<std::string> eingrenzung_teile(const Eingrenzung& e) {
    std::vector<std::string> teile;

    const auto im_bereich = [](std::optional<std::uint16_t> jahr) { return !jahr || (*jahr >= 1800 && *jahr <= 2100); };
    if (!im_bereich(e.von_jahr) || !im_bereich(e.bis_jahr)) throw ungueltig("Jahre gehen von 1800 bis 2100.");

    if (const std::optional<Tage> t = tage(e)) {
        std::string von = t->von.value_or("1800-01-01");
        std::string bis = t->bis.value_or("3000-12-31");
        std::replace(von.begin(), von.end(), '-', '/');
        std::replace(bis.begin(), bis.end(), '-', '/');
        teile.push_back(von + ":" + bis + "[dp]");
    } else if (e.von_jahr || e.bis_jahr) {
        if (e.von_jahr && e.bis_jahr && *e.von_jahr > *e.bis_jahr) {
            throw ungueltig("Das Jahr „von“ liegt nach dem Jahr „bis“.");
        }
        teile.push_back(std::to_string(e.von_jahr.value_or(1800)) + ":" + std::to_string(e.bis_jahr.value_or(3000)) +
                        "[dp]");
    }

    const Sprachwahl sprachen = sprachwahl(e);
    dazu(teile, oder_flach(pubmed_texte(sprachen.gewaehlt)));
    dazu(teile, oder_flach(pubmed_texte(gewaehlt(STUDIENTYPEN(), e.studientypen))));

    std::vector<std::string> laender = pubmed_texte(gewaehlt(LAENDER(), e.laender));
    for (std::string& eintrag : eintraege(e.weitere_laender, "Weitere Länder", "ad")) laender.push_back(std::move(eintrag));
    dazu(teile, oder_flach(laender));

    dazu(teile, oder_flach(pubmed_texte(gewaehlt(ALTER(), e.alter))));
    if (e.nur_mit_abstract) teile.emplace_back("hasabstract");
    if (e.nur_frei) teile.emplace_back("free full text[sb]");
    dazu(teile, oder_flach(eintraege(e.autoren, "Autorin oder Autor", "au")));
    dazu(teile, oder_flach(eintraege(e.zeitschriften, "Zeitschrift", "ta")));
    dazu(teile, oder_flach(pubmed_texte(sprachen.ausgeschlossen)), NICHT);

    std::vector<std::string> ohne;
    for (const Suchbegriff* begriff : ohne_aktiv(e)) ohne.push_back(phrase(*begriff));
    dazu(teile, oder(ohne), NICHT);
    return teile;
}

std::vector<std::string> suchzeilen(const Suchstrategie& strategie) {
    std::vector<std::string> teile;
    for (const Suchblock& block : strategie.bloecke) {
        dazu(teile, block_string(block));
    }
    if (teile.empty()) throw ungueltig("Deine Suche hat noch keinen eingeschalteten Begriff.");
    for (std::string& teil : eingrenzung_teile(strategie.eingrenzung)) teile.push_back(std::move(teil));

    std::vector<std::string> zeilen;
    zeilen.reserve(teile.size());
    for (std::size_t i = 0; i < teile.size(); ++i) {
        if (i == 0 || beginnt_mit_nicht(teile[i])) {
            zeilen.push_back(std::move(teile[i]));
        } else {
            zeilen.push_back("AND " + teile[i]);
        }
    }
    return zeilen;
}

std::string verbunden(const std::vector<std::string>& teile) {
    std::string text;
    for (const std::string& teil : teile) {
        if (beginnt_mit_nicht(teil)) {
            text = text.empty() ? "all[sb] " + teil : text + " " + teil;
        } else {
            text = text.empty() ? teil : text + " AND " + teil;
        }
    }
    return text;
}

std::string kodiere(std::string_view text, std::string_view erlaubt) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string ergebnis;
    ergebnis.reserve(text.size());
    for (const char zeichen : text) {
        const auto byte = static_cast<unsigned char>(zeichen);
        const bool frei = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
                          byte == '-' || byte == '.' || byte == '_' || byte == '~' ||
                          (byte < 0x80 && erlaubt.find(zeichen) != std::string_view::npos);
        if (frei) {
            ergebnis += zeichen;
        } else {
            ergebnis += '%';
            ergebnis += hex[byte >> 4];
            ergebnis += hex[byte & 0x0F];
        }
    }
    return ergebnis;
}

}  // namespace rechenkern::suche
