// Word and character counts of sheets and citations, and the state of a
// writing goal with its German sentences.

#include <cmath>
#include <string>

#include "auszeichnung/lesung.hpp"
#include "auszeichnung/zaehlung.hpp"
#include "kern_typen.hpp"
#include "text/zahlen.hpp"

namespace rechenkern {

namespace {

std::string menge(std::uint64_t zahl, Zielmass mass, bool dativ) {
    std::string einheit;
    switch (mass) {
        case Zielmass::Woerter:
            einheit = zahl == 1 ? "Wort" : (dativ ? "Wörtern" : "Wörter");
            break;
        case Zielmass::Zeichen:
            einheit = "Zeichen";
            break;
        case Zielmass::ZeichenOhneLeerzeichen:
            einheit = "Zeichen ohne Leerzeichen";
            break;
    }
    return text::gruppiert(zahl) + " " + einheit;
}

}  // namespace

Zaehlung zaehle(const std::string& text) {
    Zaehlung z;
    for (const std::string& zeile : auszeichnung::sichtbare_zeilen(text)) auszeichnung::zaehle_zeile(zeile, z);
    return z;
}

Zaehlung zaehle_stuecke(const std::vector<Textstueck>& stuecke) {
    std::string ganz;
    for (const Textstueck& s : stuecke) ganz += s.text;
    Zaehlung z;
    auszeichnung::zaehle_zeile(ganz, z);
    return z;
}

Zielstand zielstand(std::uint32_t wert, const Zielmass& mass, const Zielart& art, std::uint32_t stand,
                    const std::optional<std::int32_t>& tage, const std::string& termin,
                    const std::optional<std::uint32_t>& tagesanfang) {
    const std::uint64_t w = wert;
    const std::uint64_t w1 = std::max<std::uint64_t>(w, 1);
    const std::uint64_t s = stand;
    Zielstand z;
    switch (art) {
        case Zielart::Mindestens:
            z.zustand = s >= w1 ? Zielzustand::ImZiel : Zielzustand::Unterwegs;
            break;
        case Zielart::Etwa:
            z.zustand = 10 * s > 11 * w1  ? Zielzustand::Darueber
                        : 10 * s < 9 * w1 ? Zielzustand::Unterwegs
                                          : Zielzustand::ImZiel;
            break;
        case Zielart::Hoechstens:
            z.zustand = s > w1            ? Zielzustand::Darueber
                        : 10 * s < 9 * w1 ? Zielzustand::Unterwegs
                                          : Zielzustand::ImZiel;
            break;
    }
    z.anteil = static_cast<double>(s) / static_cast<double>(w1);

    const std::string frist = termin.empty() || termin.back() != '.' ? termin + "." : termin;
    std::string ende = ".";
    if (tage) ende = *tage > 0 ? " bis " + frist : *tage == 0 ? " bis heute." : ". Der Termin war am " + frist;
    const std::string rest = menge(w > s ? w - s : 0, mass, false);
    const std::string drueber = menge(s > w ? s - w : 0, mass, false);
    switch (art) {
        case Zielart::Mindestens:
            z.satz = z.zustand == Zielzustand::ImZiel ? "Erreicht." : "Noch " + rest + ende;
            break;
        case Zielart::Etwa:
            z.satz = z.zustand == Zielzustand::Unterwegs ? "Noch etwa " + rest + ende
                     : z.zustand == Zielzustand::ImZiel  ? "Im Rahmen."
                                                         : drueber + " darüber.";
            break;
        case Zielart::Hoechstens:
            z.satz = z.zustand == Zielzustand::Darueber ? drueber + " zu viel."
                     : s >= w                           ? "Erreicht."
                                                        : "Noch " + rest + " Platz.";
            break;
    }

    if (art != Zielart::Hoechstens && tage && tagesanfang && *tage >= 0 && w > *tagesanfang) {
        // what was left at the start of the day, spread over the days left, today included
        const std::uint64_t offen = w - *tagesanfang;
        const std::uint64_t tage_uebrig = static_cast<std::uint64_t>(*tage) + 1;
        const std::uint64_t soll = (offen + tage_uebrig - 1) / tage_uebrig;
        z.heute_soll = static_cast<std::uint32_t>(soll);
        z.tagessatz = "Heute " + text::gruppiert(s > *tagesanfang ? s - *tagesanfang : 0) + " von " + menge(soll, mass, true);
    }

    const char* wort = art == Zielart::Mindestens ? "mindestens" : art == Zielart::Etwa ? "etwa" : "höchstens";
    z.vorlesen = std::to_string(std::llround(z.anteil * 100.0)) + " Prozent von " + wort + " " +
                 menge(w, mass, true) + ". " + z.satz;
    return z;
}

}  // namespace rechenkern
