// Federated search over the catalogue's databases: the sentences of its errors.

#include "faelle.hpp"
#include "kern_typen.hpp"
#include "text/zahlen.hpp"

#include <cstdint>
#include <string>
#include <variant>

namespace rechenkern {

std::string verbund_fehlersatz(const Verbundfehler& fehler) {
    return std::visit(
        Faelle{
            [](const Verbundfehler::NichtErreichbar& f) {
                return f.dienst + " ist gerade nicht erreichbar. Versuch es später noch einmal.";
            },
            [](const Verbundfehler::ZuSchnell& f) {
                if (f.warten_s) {
                    return f.dienst + " bittet um eine Pause. Versuch es in " + std::to_string(*f.warten_s) +
                           " Sekunden noch einmal.";
                }
                return f.dienst + " bekommt gerade zu viele Anfragen. Versuch es in einer Minute noch einmal.";
            },
            [](const Verbundfehler::Kontingent& f) {
                return "Das Tageskontingent von " + f.dienst +
                       " ist aufgebraucht. Ab morgen geht es wieder; mit einem eigenen Schlüssel hast du mehr "
                       "(Einstellungen › Netz).";
            },
            [](const Verbundfehler::UeberGrenze& f) {
                return f.dienst + " meldet " + text::gruppiert(f.zahl) + " Treffer, mehr als " + text::gruppiert(f.grenze) +
                       ". Grenz die Suche ein, dann holt die App sie.";
            },
            [](const Verbundfehler::Abgelehnt& f) {
                return f.dienst + " nimmt diese Suche so nicht an. Kürz sie oder nimm Sonderzeichen aus den Begriffen.";
            },
            [](const Verbundfehler::SchluesselAbgelehnt& f) {
                return f.dienst + " nimmt deinen Schlüssel nicht an. Prüf ihn unter Einstellungen › Netz.";
            },
            [](const Verbundfehler::Unlesbar& f) {
                return "Die Antwort von " + f.dienst + " ließ sich nicht lesen. Versuch es später noch einmal.";
            },
        },
        fehler.fall);
}

}  // namespace rechenkern
