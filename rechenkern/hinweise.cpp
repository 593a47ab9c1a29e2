// Notices about saved searches and their re-checks: the lines under "Neu",
// the header and help of a re-check, the status line of a search and when
// the automatic re-check is due.

#include "kern_typen.hpp"
#include "suche/tage.hpp"
#include "suche/worte.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rechenkern {

namespace {

using suche::tausender;

bool ziffer(char c) {
    return c >= '0' && c <= '9';
}

// The caller passes local days as "JJJJ-MM-TT", possibly followed by a time.
// Only the shape of the first ten bytes is read; the calendar is not checked.
std::optional<std::string_view> tagesteil(std::string_view text) {
    if (text.size() < 10 || !suche::tagform(text.substr(0, 10))) return std::nullopt;
    return text.substr(0, 10);
}

std::optional<std::string_view> tagesteil_von(const std::optional<std::string>& text) {
    return text ? tagesteil(std::string_view(*text)) : std::nullopt;
}

std::string deutscher_tag(std::string_view tag) {
    return *suche::tag_de(tag);
}

std::string dienstnamen(const std::vector<std::string>& dienste) {
    std::string text;
    for (std::size_t i = 0; i < dienste.size(); ++i) {
        if (i > 0) text += " und ";
        if (dienste[i] == "pubmed") text += "PubMed";
        else if (dienste[i] == "openalex") text += "OpenAlex";
        else text += dienste[i];
    }
    return text;
}

// Counts of 1 take the singular noun, larger counts are grouped.
std::string anzahl(std::uint64_t zahl, std::string_view eins, std::string_view mehr) {
    return zahl == 1 ? "1" + std::string(eins) : tausender(zahl) + std::string(mehr);
}

}  // namespace

std::string arten_satz(const Artzahlen& arten) {
    struct Art {
        std::uint32_t zahl;
        std::string_view eins;
        std::string_view mehr;
    };
    // A no-break space binds every number to its noun, so the sentence can
    // break only after a comma.
    const Art alle[] = {
        {arten.uebersicht, "\u00A0Übersichtsarbeit", "\u00A0Übersichtsarbeiten"},
        {arten.leitlinie, "\u00A0Leitlinie", "\u00A0Leitlinien"},
        {arten.studie, "\u00A0Studie", "\u00A0Studien"},
        {arten.sonstiges, "\u00A0sonstige\u00A0Arbeit", "\u00A0sonstige\u00A0Arbeiten"},
    };
    std::string satz;
    for (const Art& art : alle) {
        if (art.zahl == 0) continue;
        if (!satz.empty()) satz += ", ";
        satz += anzahl(art.zahl, art.eins, art.mehr);
    }
    return satz.empty() ? satz : satz + ".";
}

std::vector<Neuzeile> neu_zeilen(const std::vector<Suchneu>& suchen, std::uint32_t vorschlaege,
                                 std::uint32_t rueckzuege) {
    std::vector<const Suchneu*> mit_neuen;
    for (const Suchneu& suche : suchen) {
        if (suche.neue > 0) mit_neuen.push_back(&suche);
    }
    std::vector<Neuzeile> zeilen;
    const std::size_t zahl = mit_neuen.size() + (vorschlaege > 0 ? 1 : 0) + (rueckzuege > 0 ? 1 : 0);
    if (zahl > 5) {
        // Too many lines for the box: all searches share one.
        std::uint64_t summe = 0;
        for (const Suchneu* suche : mit_neuen) summe += suche->neue;
        zeilen.push_back({"treffer",
                          tausender(summe) + " neue Treffer in " + tausender(mit_neuen.size()) + " deiner Suchen.",
                          std::nullopt, ""});
    } else {
        for (const Suchneu* suche : mit_neuen) {
            Neuzeile zeile{};
            zeile.art = "treffer";
            zeile.arten = suche->arten ? arten_satz(*suche->arten) : std::string();
            zeile.text = anzahl(suche->neue, " neuer Treffer", " neue Treffer") + " in deiner Suche „" + suche->titel +
                         "“" + (zeile.arten.empty() ? "." : ":");
            zeile.suche = suche->suche;
            zeilen.push_back(std::move(zeile));
        }
    }
    if (vorschlaege > 0) {
        zeilen.push_back({"vorschlaege",
                          anzahl(vorschlaege, " offener Vorschlag", " offene Vorschläge") + " aus dem Zitationsnetz.",
                          std::nullopt, ""});
    }
    if (rueckzuege > 0) {
        zeilen.push_back({"rueckzug",
                          anzahl(rueckzuege, " eingeschlossene Quelle ist", " eingeschlossene Quellen sind") +
                              " zurückgezogen.",
                          std::nullopt, ""});
    }
    return zeilen;
}

std::string nachsehkopf(std::uint32_t fassung, const std::string& datum, const std::vector<std::string>& dienste) {
    std::string kopf = "Fassung " + std::to_string(fassung);
    if (const auto tag = tagesteil(datum)) kopf += " vom " + deutscher_tag(*tag);
    if (!dienste.empty()) kopf += ", in " + dienstnamen(dienste);
    return kopf;
}

std::string suche_nachsehen_hilfe(std::uint32_t fassung, const std::vector<std::string>& dienste) {
    return "Lässt Fassung " + std::to_string(fassung) + " noch einmal" +
           (dienste.empty() ? std::string() : " in " + dienstnamen(dienste)) + " laufen und zeigt, was seitdem neu ist.";
}

std::string suche_nachsehen_von_selbst_hilfe() {
    return "Lesewerft sieht gerade von selbst nach.";
}

std::string hinweise_satz(const std::string& stellung) {
    if (stellung == "selbst") {
        return "Einmal am Tag, beim Öffnen des Projekts. Dabei gehen deine Suchbegriffe an die "
               "Datenbanken deiner Suchen und die DOIs eingeschlossener Quellen an OpenAlex.";
    }
    return "Neue Treffer und Vorschläge gibt es, wenn du „Nachsehen“ drückst.";
}

bool nachsehen_faellig(const std::optional<std::string>& zuletzt, const std::string& heute) {
    const auto letzter_tag = tagesteil_von(zuletzt);
    const auto heutiger_tag = tagesteil(heute);
    // Anything unreadable makes the re-check due rather than silently skipping it.
    return !letzter_tag || !heutiger_tag || *letzter_tag != *heutiger_tag;
}

std::string nachgesehen_satz(const std::optional<std::string>& zuletzt, const std::string& heute) {
    const auto tag = tagesteil_von(zuletzt);
    if (!tag) return "Noch nicht nachgesehen.";
    const auto heutiger_tag = tagesteil(heute);
    std::string satz = "Nachgesehen: " + (heutiger_tag == tag ? std::string("heute") : deutscher_tag(*tag));
    const std::string& z = *zuletzt;
    const bool mit_zeit = z.size() >= 16 && z[10] == 'T' && ziffer(z[11]) && ziffer(z[12]) && z[13] == ':' &&
                          ziffer(z[14]) && ziffer(z[15]);
    if (mit_zeit) satz += ", " + z.substr(11, 5);
    return satz;
}

std::string nichts_neu_satz(const std::optional<std::string>& seit) {
    const auto tag = tagesteil_von(seit);
    if (!tag) return {};
    return "Seit dem " + deutscher_tag(*tag) + " ist nichts dazugekommen.";
}

std::string suchstand(std::uint32_t fassungen, const std::optional<std::string>& uebernommen,
                      const std::optional<std::string>& nachgesehen, std::uint32_t neue) {
    const auto uebernommen_am = tagesteil_von(uebernommen);
    if (!uebernommen_am) return "Noch nicht übernommen";
    const std::string basis = "Fassung " + std::to_string(fassungen) + " vom " + deutscher_tag(*uebernommen_am);
    if (neue > 0) return anzahl(neue, " neuer Treffer", " neue Treffer") + " · " + basis;
    const auto nachgesehen_am = tagesteil_von(nachgesehen);
    if (nachgesehen_am && *nachgesehen_am > *uebernommen_am) {
        return basis + " · nachgesehen am " + deutscher_tag(*nachgesehen_am);
    }
    return basis;
}

}  // namespace rechenkern
