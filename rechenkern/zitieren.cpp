// Citation formatting and the sentences of its errors.

#include "kern_typen.hpp"
#include "hilfen/faelle.hpp"

#include <string>
#include <variant>

namespace rechenkern {

std::string fehlermeldung(const ZitierFehler& fehler) {
    return std::visit(
        Faelle{
            [](const ZitierFehler::UngueltigeQuellen& f) {
                return "Die Quellen sind kein gültiges CSL-JSON: " + f.grund;
            },
            [](const ZitierFehler::UngueltigerStil& f) {
                return "Der Zitierstil ist ungültig: " + f.grund;
            },
            [](const ZitierFehler::UnbekannteQuelle& f) {
                return "Diese Quelle gibt es nicht: " + f.id;
            },
            [](const ZitierFehler::UnbekannteSprache& f) {
                return "Diese Sprache gibt es nicht: " + f.code;
            },
            // These three already carry a whole sentence for the user.
            [](const ZitierFehler::UnlesbareDatei& f) { return f.grund; },
            [](const ZitierFehler::UngueltigerBogen& f) { return f.grund; },
            [](const ZitierFehler::UngueltigeSuche& f) { return f.grund; },
            [](const ZitierFehler::UnlesbareAntwort& f) {
                return "Die Antwort von " + f.dienst + " ließ sich nicht lesen.";
            },
        },
        fehler.fall);
}

}  // namespace rechenkern
