// Reference files in (RIS, MEDLINE, BibTeX, CSL-JSON) and the German National
// Library's MARC21-XML records. The readers live in formate/.

#include "formate/einlesung.hpp"
#include "formate/marc21.hpp"
#include "kern_typen.hpp"
#include "text/normal.hpp"
#include "text/teile.hpp"

namespace rechenkern {

namespace {

constexpr std::string_view BOM = "\xEF\xBB\xBF";

std::string_view ohne_bom(std::string_view text) {
    while (text.substr(0, BOM.size()) == BOM) text.remove_prefix(BOM.size());
    return text;
}

[[noreturn]] void unbekannt() {
    throw ZitierFehler{ZitierFehler::UnlesbareDatei{"Unbekanntes Dateiformat"}};
}

// A text file says by its first line which tagged format it holds; a .txt
// is never taken for BibTeX or CSL-JSON.
std::string_view format_nach_inhalt(std::string_view text) {
    const std::string_view anfang = text::vorne_getrimmt(ohne_bom(text));
    if (anfang.size() < 5) unbekannt();
    if (anfang.substr(0, 5) == "PMID-") return "nbib";
    if (anfang.substr(0, 5) == "TY  -") return "ris";
    unbekannt();
}

std::string_view format_von(std::string_view dateiname, std::string_view text) {
    const auto punkt = dateiname.rfind('.');
    if (punkt == std::string_view::npos) unbekannt();
    const std::string endung = text::klein(dateiname.substr(punkt + 1));
    if (endung == "ris") return "ris";
    if (endung == "nbib") return "nbib";
    if (endung == "bib") return "bibtex";
    if (endung == "json") return "csl-json";
    if (endung == "txt") return format_nach_inhalt(text);
    unbekannt();
}

}  // namespace

Einlesung lies_datei(const std::string& inhalt, const std::string& dateiname) {
    const std::string_view text = ohne_bom(inhalt);
    const std::string_view format = format_von(dateiname, text);

    formate::Sammlung s;
    if (format == "ris") formate::ris(text, s);
    else if (format == "nbib") formate::nbib(text, s);
    else if (format == "bibtex") formate::bibtex(text, s);
    else formate::csl_json(text, s);

    if (s.eintraege.empty() && s.fehler.empty()) s.fehler.push_back("Keine Einträge gefunden");
    return Einlesung{std::move(s.eintraege), std::move(s.fehler), std::string(format)};
}

std::string lies_marc21(const std::string& xml) {
    return formate::lies_marc21(xml);
}

}  // namespace rechenkern
