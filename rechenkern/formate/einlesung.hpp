// Reading reference files: the acceptance of one finished record, shared by
// every reader of records (files, PubMed answers, federated search hits), and
// the readers of the four file formats.
#pragma once

#include "formate/bib.hpp"
#include "eintrag/eintrag.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rechenkern::formate {

// Keeps a record with a non-blank string title as compact JSON in
// `eintraege`; otherwise notes "Datensatz {nummer}: ohne Titel" in `fehler`.
void sammle(std::vector<std::string>& eintraege, std::vector<std::string>& fehler, std::uint64_t nummer,
            const eintrag::Json& eintrag);
void sammle(std::vector<std::string>& eintraege, std::vector<std::string>& fehler, std::uint64_t nummer,
            eintrag::Flacheintrag& eintrag);

// What the readers of one file gather.
struct Sammlung {
    std::vector<std::string> eintraege;
    std::vector<std::string> fehler;
};

// The readers; `text` is the file's text without its byte-order marks. RIS
// and MEDLINE cannot fail; BibTeX and CSL-JSON raise UnlesbareDatei when the
// text as a whole cannot be read.
void ris(std::string_view text, Sammlung& s);
void nbib(std::string_view text, Sammlung& s);
void bibtex(std::string_view text, Sammlung& s);

// The BibTeX reader's two halves: the fields it reads (the parser decodes no
// other), and the records made of a parsed text.
bool bibtex_feld(std::string_view name);
void bibtex_eintraege(bib::Ergebnis gelesen, Sammlung& s);
void csl_json(std::string_view text, Sammlung& s);

// The CSL names of persons read by the BibTeX parser: a person without
// given names is a body, its parts kept together as a literal.
eintrag::Json personen(const std::vector<bib::Person>& gelesen);

// "Datensatz {nummer}: " and the rest of a sentence about one record.
std::string datensatz_satz(std::uint64_t nummer, std::string_view rest);

}  // namespace rechenkern::formate
