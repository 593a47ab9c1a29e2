// The reference form of a source: reading an entry into it, the rows each
// source type shows, quiet checks, taking over fetched data, an entry from a
// PDF's own data, and writing the form back. The parts live in angaben/.

#include "angaben/abgleich.hpp"
#include "angaben/felder.hpp"
#include "angaben/form.hpp"
#include "angaben/pdf.hpp"
#include "angaben/pruefung.hpp"
#include "angaben/rueckschrift.hpp"
#include "kern_typen.hpp"
#include "eintrag/eintrag.hpp"

#include <chrono>

namespace rechenkern {

namespace {

std::uint32_t dieses_jahr() {
    return formular::dieses_jahr(std::chrono::system_clock::now());
}

}  // namespace

Angaben angaben(const std::string& eintrag_csl_json) {
    return formular::lies(eintrag::lies_objekt(eintrag_csl_json));
}

std::vector<Angabenfeld> angabenfelder(const std::string& art) {
    return formular::felder(art);
}

Pdfeintrag eintrag_aus_pdf(const Pdfangaben& angaben) {
    return formular::aus_pdf(angaben, dieses_jahr());
}

Frischung frische_angaben(const std::string& alt_csl_json, const std::string& neu_csl_json) {
    return formular::frische(alt_csl_json, neu_csl_json);
}

std::string mit_angaben(const std::string& eintrag_csl_json, const Angaben& angaben) {
    return eintrag::schreibe(formular::mit_angaben(eintrag::lies_objekt(eintrag_csl_json), angaben));
}

std::vector<Feldhinweis> pruefe_angaben(const Angaben& angaben) {
    return formular::pruefe(angaben, dieses_jahr());
}

Abgleichung uebernimm_angaben(const Angaben& jetzt, const std::string& geholt_csl_json) {
    return formular::uebernimm(jetzt, geholt_csl_json);
}

}  // namespace rechenkern
