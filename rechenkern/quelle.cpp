// One reference: the stored entry, its identifiers, the duplicate rule, the
// display record, abstracts and licences. The rules live in quelle/, where
// other kernel modules reach them too.

#include "kern_typen.hpp"
#include "quelle/anzeige.hpp"
#include "quelle/dubletten.hpp"
#include "quelle/eintrag.hpp"
#include "quelle/kennungen.hpp"
#include "quelle/lizenz.hpp"
#include "quelle/zusammenfassung.hpp"

namespace rechenkern {

std::vector<Abgleich> abgleiche(const std::vector<Dublettenschluessel>& treffer,
                                const std::vector<Dublettenschluessel>& vorhandene) {
    return quelle::abgleiche(treffer, vorhandene);
}

Anzeige anzeige(const std::string& eintrag_csl_json) {
    return quelle::anzeige_von(eintrag::lies_objekt(eintrag_csl_json));
}

Dublettenschluessel dublettenschluessel(const std::string& eintrag_csl_json) {
    return quelle::schluessel_von(eintrag::lies_objekt(eintrag_csl_json));
}

std::vector<Kennung> erkenne_kennungen(const std::string& text) {
    return quelle::erkenne_kennungen(text);
}

bool gleiches_werk(const Dublettenschluessel& a, const Dublettenschluessel& b) {
    return quelle::gleich(a, b);
}

Pdfkennungen kennungen_im_pdf(const std::string& text) {
    return quelle::kennungen_im_pdf(text);
}

std::string lizenz_name(const std::string& lizenz) {
    return quelle::lizenz_name(lizenz);
}

std::string mit_offener_lizenz(const std::string& eintrag_csl_json, const std::optional<std::string>& lizenz) {
    auto eintrag = eintrag::lies_objekt(eintrag_csl_json);
    quelle::mit_offener_lizenz(eintrag, lizenz);
    return eintrag::schreibe(eintrag);
}

std::string normalisiere_eintrag(const std::string& eintrag_csl_json, const std::string& id) {
    return eintrag::schreibe(quelle::normalisiere(eintrag::lies_objekt(eintrag_csl_json), id));
}

std::string zusammenfassung_text(const std::string& roh) {
    return quelle::zusammenfassung_text(roh);
}

}  // namespace rechenkern
