// Sources written as RIS records for export.
#include "schreiben/schreiber.hpp"
#include "text/teile.hpp"

#include <map>

namespace rechenkern::schreiben {

namespace {

std::string ris_typ(const std::string& typ) {
    static const std::map<std::string_view, std::string_view> typen = {
        {"article-journal", "JOUR"}, {"book", "BOOK"}, {"chapter", "CHAP"},         {"thesis", "THES"},
        {"report", "RPRT"},          {"webpage", "ELEC"}, {"paper-conference", "CONF"}, {"legislation", "STAT"},
    };
    const auto it = typen.find(typ);
    return std::string(it == typen.end() ? "GEN" : it->second);
}

// A value never breaks its line: line ends become spaces.
void ris_zeile(std::string& aus, std::string_view kuerzel, std::string_view wert) {
    std::string einzeilig(wert);
    for (char& c : einzeilig)
        if (c == '\r' || c == '\n') c = ' ';
    const std::string_view t = text::getrimmt(einzeilig);
    if (t.empty()) return;
    aus.append(kuerzel).append("  - ").append(t).push_back('\n');
}

std::string name_von(const Person& p) {
    return p.vorname.empty() ? p.familie : p.familie + ", " + p.vorname;
}

void schreibe_eintrag(std::string& aus, const Json& e) {
    const std::string typ = eintrag::feld(e, "type");
    ris_zeile(aus, "TY", ris_typ(typ));
    for (const auto& p : personen(e, "author")) ris_zeile(aus, "AU", name_von(p));
    for (const auto& p : personen(e, "editor")) ris_zeile(aus, "A2", name_von(p));
    ris_zeile(aus, "TI", eintrag::feld(e, "title"));
    if (typ != "book") ris_zeile(aus, "T2", eintrag::feld(e, "container-title"));
    ris_zeile(aus, "PY", jahr_text(e));
    static constexpr std::pair<const char*, const char*> FELDER[] = {
        {"J2", "container-title-short"}, {"VL", "volume"}, {"IS", "issue"},     {"M1", "number"},
        {"SP", "page"},                  {"ET", "edition"}, {"PB", "publisher"}, {"CY", "publisher-place"},
        {"DO", "DOI"},                   {"UR", "URL"},     {"LA", "language"},
    };
    for (const auto& [kuerzel, member] : FELDER) ris_zeile(aus, kuerzel, eintrag::feld(e, member));
    if (typ == "thesis" || typ == "report") {
        ris_zeile(aus, "M3", eintrag::feld(e, "genre"));
        ris_zeile(aus, "SN", eintrag::feld(e, "ISBN"));
    } else {
        ris_zeile(aus, "SN", eintrag::feld(e, typ == "article-journal" ? "ISSN" : "ISBN"));
    }
    const auto jahr = datumsteil(e, "accessed", 0);
    const auto monat = datumsteil(e, "accessed", 1);
    const auto tag = datumsteil(e, "accessed", 2);
    if (jahr && monat && tag)
        ris_zeile(aus, "Y2", mit_nullen(*jahr, 4) + "/" + mit_nullen(*monat, 2) + "/" + mit_nullen(*tag, 2));

    const Json* herkunft = eintrag::member(e, "_herkunft");
    const std::string woher = herkunft && herkunft->is_string() ? herkunft->get<std::string>() : "";
    if (woher == "cinahl") {
        ris_zeile(aus, "DB", "CINAHL");
    } else {
        if (const std::string pmid = eintrag::feld(e, "PMID"); !pmid.empty()) {
            ris_zeile(aus, "AN", pmid);
            ris_zeile(aus, "DB", "PubMed");
        }
        if (woher == "ebsco") ris_zeile(aus, "DP", "EBSCOhost");
    }

    const auto teile = absaetze(e);
    if (!teile.empty()) {
        ris_zeile(aus, "AB", teile.front());
        // Later paragraphs stand in the value column, so none can be read
        // as a tag line.
        for (std::size_t i = 1; i < teile.size(); ++i) aus.append("\n      ").append(teile[i]).push_back('\n');
    }
    aus += "ER  - \n\n";
}

}  // namespace

std::string ris(std::string_view quellen_csl_json) {
    std::string aus;
    for (const Json& e : lies_liste(quellen_csl_json)) schreibe_eintrag(aus, e);
    return aus;
}

}  // namespace rechenkern::schreiben
