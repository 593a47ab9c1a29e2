// AI access: the fixed facts around a request (limits, defaults, model names),
// the checked text of an answer, and the sentence, retry advice and cost text
// that the user sees.

#include "faelle.hpp"
#include "ki/gemeinsam.hpp"
#include "kern_typen.hpp"
#include "text/teile.hpp"
#include "text/utf8.hpp"
#include "text/zahlen.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rechenkern {

namespace {

// A retry that would wait longer than this is left to the user.
constexpr std::uint32_t laengste_wartezeit = 20;
// Earlier exchanges that go along with a follow-up question, in characters.
constexpr std::uint64_t verlauf_laenge = 40000;

std::optional<std::uint32_t> hoechstens_kurz(const std::optional<std::uint32_t>& sekunden) {
    if (sekunden && *sekunden <= laengste_wartezeit) {
        return sekunden;
    }
    return std::nullopt;
}

}  // namespace

std::uint32_t ki_kontextgrenze(const KiKontextart& art) {
    return art == KiKontextart::Veroeffentlicht ? 150000 : 60000;
}

std::uint32_t ki_kontextgrenze_apple() {
    return 4000;
}

std::string ki_modell_vorgabe() {
    return std::string(ki::eingebautes_modell);
}

std::string ki_modellname(const std::string& modell) {
    const ki::Preis* p = ki::preis(modell);
    return p ? std::string(p->name) : modell;
}

KiAnschluss ki_anschluss_anthropic(const std::string& modell) {
    KiAnschluss an{};
    an.protokoll = KiProtokoll::Anthropic;
    an.basis = "https://api.anthropic.com/v1";
    an.modell = modell;
    an.name = "Anthropic";
    an.lokal = false;
    return an;
}

KiOptionen ki_optionen_vorgabe() {
    KiOptionen optionen{};
    optionen.sie = false;
    optionen.sprache = KiSprache::WieFrage;
    optionen.laenge = KiLaenge::Mittel;
    optionen.zusatz = "";
    return optionen;
}

std::uint32_t ki_verlauf_ab(const std::vector<KiWechsel>& verlauf) {
    std::uint64_t summe = 0;
    for (std::size_t i = verlauf.size(); i > 0; --i) {
        const KiWechsel& wechsel = verlauf[i - 1];
        // Characters as the limits count them: Unicode scalar values.
        summe += text::zeichenzahl(wechsel.frage) + text::zeichenzahl(wechsel.antwort);
        if (summe > verlauf_laenge) {
            return static_cast<std::uint32_t>(i);  // this exchange and all older ones stay behind
        }
    }
    return 0;
}

std::string ki_antworttext(const KiAntwort& antwort) {
    switch (antwort.stop) {
        case KiStop::Ende:
            break;
        case KiStop::Ablehnung:
            throw KiFehler{KiFehler::Ablehnung{}};
        case KiStop::Abgeschnitten:
            throw KiFehler{KiFehler::Abgeschnitten{}};
        default:
            throw KiFehler{KiFehler::Unlesbar{}};
    }
    const std::string_view text = text::getrimmt(antwort.text);
    if (text.empty() || text.size() > ki::laengste_antwort) {
        throw KiFehler{KiFehler::Unlesbar{}};
    }
    return std::string(text);
}

std::string ki_fehlersatz(const KiFehler& fehler) {
    return std::visit(
        Faelle{
            [](const KiFehler::OhneKi&) -> std::string {
                return "Die KI ist aus. Du schaltest sie unter Einstellungen › KI ein.";
            },
            [](const KiFehler::KeinSchluessel&) -> std::string {
                return "Trag unter Einstellungen › KI deinen Schlüssel ein.";
            },
            [](const KiFehler::EingabeLeer& f) -> std::string { return f.satz; },
            [](const KiFehler::ZuLang& f) -> std::string { return f.satz; },
            [](const KiFehler::Patientensperre& f) -> std::string { return f.satz; },
            [](const KiFehler::Gesperrt& f) -> std::string { return f.satz; },
            [](const KiFehler::ProtokollFehlt&) -> std::string {
                return "Das KI-Protokoll ließ sich nicht schreiben. Darum ging nichts hinaus.";
            },
            [](const KiFehler::SchluesselFalsch&) -> std::string {
                return "Anthropic nimmt deinen Schlüssel nicht an. Prüf ihn unter Einstellungen › KI.";
            },
            [](const KiFehler::Guthaben&) -> std::string {
                return "Dein Konto bei Anthropic hat kein Guthaben mehr. Lade es in der Console von Anthropic auf.";
            },
            [](const KiFehler::KeinZugriff&) -> std::string {
                return "Dein Schlüssel darf diese Anfrage nicht stellen. Prüf die Rechte deines Kontos in der "
                       "Console von Anthropic.";
            },
            [](const KiFehler::ModellFehlt&) -> std::string {
                return "Dieses Modell gibt es für dein Konto bei Anthropic nicht. Wähl unter Einstellungen › KI "
                       "ein anderes.";
            },
            [](const KiFehler::AnfrageAbgelehnt& f) -> std::string {
                return "Anthropic hat die Anfrage nicht angenommen (" + std::to_string(f.status) +
                       "). Das liegt an Lesewerft, nicht an dir. Nichts wurde berechnet.";
            },
            [](const KiFehler::ZuVieleAnfragen& f) -> std::string {
                if (f.sekunden) {
                    return "Gerade gehen zu viele Anfragen an Anthropic. Versuch es in " +
                           std::to_string(*f.sekunden) + " Sekunden noch einmal.";
                }
                return "Gerade gehen zu viele Anfragen an Anthropic. Versuch es in einer Minute noch einmal.";
            },
            [](const KiFehler::Ausgabegrenze&) -> std::string {
                return "Dein Konto bei Anthropic hat seine Ausgabegrenze für diesen Monat erreicht. Du hebst sie "
                       "in der Console von Anthropic an.";
            },
            [](const KiFehler::Ueberlastet&) -> std::string {
                return "Anthropic ist gerade überlastet. Versuch es in ein paar Minuten noch einmal.";
            },
            [](const KiFehler::Gestoert& f) -> std::string {
                return "Bei Anthropic ist gerade etwas gestört (" + std::to_string(f.status) +
                       "). Versuch es später noch einmal.";
            },
            [](const KiFehler::Ablehnung&) -> std::string {
                return "Die KI hat diese Anfrage abgelehnt. Formulier deine Frage anders oder bau die Suche von "
                       "Hand.";
            },
            [](const KiFehler::Abgeschnitten&) -> std::string {
                return "Die Antwort wurde zu lang und brach ab. Nichts davon wird gezeigt. Versuch es noch einmal.";
            },
            [](const KiFehler::Unlesbar&) -> std::string {
                return "Die Antwort ließ sich nicht sicher lesen. Nichts davon wird gezeigt. Versuch es noch "
                       "einmal.";
            },
            [](const KiFehler::KeinNetz&) -> std::string {
                return "Kein Netz. Für die KI braucht die App eine Verbindung ins Internet, alles andere geht "
                       "weiter.";
            },
            [](const KiFehler::ZeitUm&) -> std::string {
                return "Anthropic hat nach 2 Minuten nicht geantwortet. Versuch es noch einmal.";
            },
            [](const KiFehler::ProtokollOffen&) -> std::string {
                return "Das KI-Protokoll ließ sich nach der Anfrage nicht ergänzen. Darum zeigt die App kein "
                       "Ergebnis.";
            },
            [](const KiFehler::KeinCode&) -> std::string {
                return "Trag in den Einstellungen unter „KI“ deinen Einladungscode ein.";
            },
            [](const KiFehler::CodeFalsch&) -> std::string {
                return "Der Einladungscode gilt nicht. Prüf ihn in den Einstellungen unter „KI“.";
            },
            [](const KiFehler::KontingentLeer&) -> std::string {
                return "Dein Kontingent für diesen Monat ist aufgebraucht. Es füllt sich am Monatsersten wieder.";
            },
            [](const KiFehler::KontingentHeute&) -> std::string {
                return "Heute ist das Kontingent der Stationswarte aufgebraucht. Morgen geht es weiter.";
            },
            [](const KiFehler::DienstWartet&) -> std::string {
                return "Gerade kommen zu viele Fragen auf einmal. Bitte warte einen Moment.";
            },
            [](const KiFehler::DienstFehlt&) -> std::string {
                return "Der Dienst der Stationswarte antwortet gerade nicht. Versuch es gleich noch einmal.";
            },
            [](const KiFehler::SchluesselStimmtNicht&) -> std::string {
                return "Der Schlüssel stimmt nicht. Prüf ihn unter Einstellungen › KI.";
            },
            [](const KiFehler::ModellNichtDa&) -> std::string {
                return "Dieses Modell gibt es bei dir nicht. Wähl unter Einstellungen › KI ein anderes.";
            },
            [](const KiFehler::KeinModell&) -> std::string {
                return "Wähl unter Einstellungen › KI zuerst ein Modell.";
            },
            [](const KiFehler::LaeuftNicht& f) -> std::string {
                return f.programm + " läuft nicht. Starte es und versuch es noch einmal.";
            },
            [](const KiFehler::NichtAngenommen& f) -> std::string {
                return f.wer + " hat die Anfrage nicht angenommen (" + std::to_string(f.status) +
                       "). Prüf unter Einstellungen › KI das Modell mit „Testen“.";
            },
            [](const KiFehler::Anbieter& f) -> std::string { return f.satz; },
        },
        fehler.fall);
}

std::optional<std::uint32_t> ki_wiederholen_nach(const KiFehler& fehler) {
    // Only waits the service asks for or that pass quickly are worth an
    // automatic second attempt.
    if (const auto* f = std::get_if<KiFehler::ZuVieleAnfragen>(&fehler.fall)) {
        return hoechstens_kurz(f->sekunden);
    }
    if (const auto* f = std::get_if<KiFehler::DienstWartet>(&fehler.fall)) {
        return hoechstens_kurz(f->sekunden);
    }
    if (const auto* f = std::get_if<KiFehler::Anbieter>(&fehler.fall)) {
        return hoechstens_kurz(f->wiederholen);
    }
    if (std::holds_alternative<KiFehler::Ueberlastet>(fehler.fall) ||
        std::holds_alternative<KiFehler::Gestoert>(fehler.fall) ||
        std::holds_alternative<KiFehler::DienstFehlt>(fehler.fall)) {
        return 2;
    }
    return std::nullopt;
}

std::string kosten_text(const std::optional<std::uint64_t>& mikro) {
    if (!mikro) {
        return "Kosten unbekannt";
    }
    if (*mikro == 0) {
        return "0 Cent";
    }
    if (*mikro < 100) {
        return "unter 0,01 Cent";
    }
    // A millionth of a dollar is a hundredth of a hundredth of a cent; round
    // half up to hundredths of a cent without overflowing near the limit.
    const std::uint64_t hundertstel = *mikro / 100 + (*mikro % 100 >= 50 ? 1 : 0);
    const std::uint64_t rest = hundertstel % 100;
    return text::gruppiert(hundertstel / 100) + "," + (rest < 10 ? "0" : "") + std::to_string(rest) + " Cent";
}

}  // namespace rechenkern
