// Sources written out for export as RIS or BibTeX. The writers live in
// schreiben/.

#include "kern_typen.hpp"
#include "schreiben/schreiber.hpp"

namespace rechenkern {

std::string schreibe_bibtex(const std::string& quellen_csl_json) {
    return schreiben::bibtex(quellen_csl_json);
}

std::string schreibe_ris(const std::string& quellen_csl_json) {
    return schreiben::ris(quellen_csl_json);
}

}  // namespace rechenkern
