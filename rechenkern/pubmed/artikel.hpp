// PubMed's records (efetch XML) as CSL-JSON entries.
#pragma once

#include "pubmed/knoten.hpp"
#include "eintrag/eintrag.hpp"
#include "quelle/eintrag.hpp"

#include <optional>
#include <string>
#include <vector>

namespace rechenkern::pubmed {

// A journal article ("PubmedArticle"); nothing when it has no
// "MedlineCitation".
std::optional<eintrag::Json> artikel_eintrag(const Knoten& artikel);
// A book or chapter ("PubmedBookArticle"); nothing without "BookDocument".
std::optional<eintrag::Json> buch_eintrag(const Knoten& buch);
// One "Author" as a CSL name; nothing without a collective or last name.
std::optional<eintrag::Json> person(const Knoten& autor);
// The paragraphs of the first "Abstract" among `eltern`'s children.
std::optional<std::string> zusammenfassung(const Knoten& eltern);

// The PMIDs of the records of an answer that PubMed Central holds freely:
// only an article's own ids count ("PubmedData", "ArticleIdList"), never the
// ids of the works in its reference list.
std::vector<std::string> pmids_mit_pmc(const Knoten& wurzel);

}  // namespace rechenkern::pubmed
