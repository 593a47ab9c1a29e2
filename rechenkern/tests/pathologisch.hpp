// Pathological inputs of the kernel's readers, one table per reader: long
// runs of openers without closers, deep nesting, very long lines, many tiny
// entries, repeated separators. Each case builds its input from a count n
// (the number of repeated pieces). The tests run every case at one size and
// check what the reader makes of it; bench/leser_bench.cpp runs the same
// cases at doubling sizes, so that a reader that is not linear shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pathologisch {

inline std::string mal(std::string_view stueck, std::size_t n) {
    std::string s;
    s.reserve(stueck.size() * n);
    for (std::size_t i = 0; i < n; ++i) s += stueck;
    return s;
}

// n pieces, each made from its number.
inline std::string nummeriert(std::size_t n, const std::function<std::string(const std::string&)>& stueck) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += stueck(std::to_string(i));
    return s;
}

inline const std::string UUID = "0f8fad5b-d9cb-469f-a165-70867728950e";

// Which reader a case feeds.
enum class Leser {
    Bibtex, Ris, Medline, CslJson, Marc21, Blatt, Belege, Verweis, Textstand, Pubmed, Openalex, Strategie, Bogen,
    // the answer readers of the federated search, by service
    Doaj, Eric, Zbmath, Europepmc, Clinicaltrials, Econbiz, Arxiv, Dnb
};

struct Fall {
    Leser leser;
    const char* name;
    std::function<std::string(std::size_t)> eingabe;
};

// A variable-length unsigned number of the text state's update format.
inline void zahl(std::string& s, std::uint64_t n) {
    while (n >= 0x80) {
        s += static_cast<char>(0x80 | (n & 0x7F));
        n >>= 7;
    }
    s += static_cast<char>(n);
}

// A state of one client whose n one-character items all stand at the start
// of the text, with no origin on either side: each is placed against all
// that came before it.
inline std::string ohne_herkunft(std::size_t n) {
    std::string s;
    zahl(s, 1);  // one client
    zahl(s, n);  // n structs
    zahl(s, 9);  // client 9
    zahl(s, 0);  // from clock 0
    for (std::size_t i = 0; i < n; ++i) {
        s += static_cast<char>(0x04);  // string content, parent by name
        zahl(s, 1);
        zahl(s, 4);
        s += "text";
        zahl(s, 1);
        s += 'x';
    }
    zahl(s, 0);  // empty delete set
    return s;
}

// A state of n clients, each with one character at the start of the text
// and no origin: concurrent insertions at one place, ordered by client.
inline std::string viele_clients(std::size_t n) {
    std::string s;
    zahl(s, n);
    for (std::size_t c = 0; c < n; ++c) {
        zahl(s, 1);
        zahl(s, c + 10);
        zahl(s, 0);
        s += static_cast<char>(0x04);
        zahl(s, 1);
        zahl(s, 4);
        s += "text";
        zahl(s, 1);
        s += 'x';
    }
    zahl(s, 0);
    return s;
}

// A state of n clients, each with one character placed right of the
// previous client's character.
inline std::string kette(std::size_t n) {
    std::string s;
    zahl(s, n);
    for (std::size_t c = n; c-- > 0;) {
        zahl(s, 1);
        zahl(s, c + 10);
        zahl(s, 0);
        if (c == 0) {
            s += static_cast<char>(0x04);
            zahl(s, 1);
            zahl(s, 4);
            s += "text";
        } else {
            s += static_cast<char>(0x84);  // origin: the previous client's character
            zahl(s, c + 9);
            zahl(s, 0);
        }
        zahl(s, 1);
        s += 'x';
    }
    zahl(s, 0);
    return s;
}

inline const std::vector<Fall>& faelle() {
    static const std::vector<Fall> alle = {
        // BibTeX
        {Leser::Bibtex, "viele_felder",
         [](std::size_t n) { return "@article{k,\n" + nummeriert(n, [](const std::string& i) { return "f" + i + " = {x},\n"; }) + "title = {T}}\n"; }},
        {Leser::Bibtex, "viele_eintraege",
         [](std::size_t n) { return nummeriert(n, [](const std::string& i) { return "@misc{k" + i + ", title = {T" + i + "}}\n"; }); }},
        {Leser::Bibtex, "offene_klammern", [](std::size_t n) { return "@article{k, title = " + mal("{", n) + "\n"; }},
        {Leser::Bibtex, "autoren", [](std::size_t n) { return "@book{k, title = {T}, author = {" + mal("Meier, A. and ", n) + "Kunz, B.}}\n"; }},
        {Leser::Bibtex, "leere_makros",
         [](std::size_t n) { return "@string{s = \" \"}\n@book{k, title = {T}, author = s" + mal(" # s", n) + "}\n"; }},
        {Leser::Bibtex, "at_ohne_block", [](std::size_t n) { return mal("@x ", n); }},
        {Leser::Bibtex, "befehle", [](std::size_t n) { return "@book{k, title = {" + mal("\\\"{a}\\c{c}", n) + "}}\n"; }},
        // RIS and MEDLINE
        {Leser::Ris, "viele_autoren", [](std::size_t n) { return "TY  - JOUR\nTI  - T\n" + mal("AU  - Meier, Anna\n", n) + "ER  - \n"; }},
        {Leser::Ris, "fortsetzungen", [](std::size_t n) { return "TY  - JOUR\nTI  - T\nAB  - A\n" + mal("      weiter\n\n", n) + "ER  - \n"; }},
        {Leser::Ris, "viele_saetze", [](std::size_t n) { return mal("TY  - JOUR\nTI  - T\nER  - \n", n); }},
        {Leser::Ris, "lange_zeile", [](std::size_t n) { return "TY  - JOUR\nTI  - " + mal("Pflege ", n) + "\n"; }},
        {Leser::Ris, "nur_bindestriche", [](std::size_t n) { return mal("-", n); }},
        {Leser::Medline, "viele_autoren", [](std::size_t n) { return "PMID- 1\nTI  - T\n" + mal("FAU - Meier, Anna\nAU  - Meier A\n", n); }},
        // CSL-JSON
        {Leser::CslJson, "viele_objekte", [](std::size_t n) { return "[" + mal("{\"title\":\"T\"},", n) + "{\"title\":\"T\"}]"; }},
        {Leser::CslJson, "tief_offen", [](std::size_t n) { return mal("[", n); }},
        {Leser::CslJson, "tief_geschlossen", [](std::size_t n) { return mal("[", n) + mal("]", n); }},
        {Leser::CslJson, "lange_zeichenkette", [](std::size_t n) { return "[{\"title\":\"" + mal("\\u00e4", n) + "\"}]"; }},
        // MARC21-XML
        {Leser::Marc21, "viele_felder",
         [](std::size_t n) {
             return "<record><datafield tag=\"245\"><subfield code=\"a\">T</subfield></datafield>" +
                    mal("<datafield tag=\"700\"><subfield code=\"a\">Meier, A.</subfield><subfield code=\"4\">aut</subfield></datafield>", n) +
                    "</record>";
         }},
        {Leser::Marc21, "tief_verschachtelt", [](std::size_t n) { return mal("<a>", n) + mal("</a>", n); }},
        {Leser::Marc21, "langer_text",
         [](std::size_t n) { return "<record><datafield tag=\"245\"><subfield code=\"a\">" + mal("Pflege &amp; ", n) + "</subfield></datafield></record>"; }},
        // Sheets
        {Leser::Blatt, "fussnoten_offen", [](std::size_t n) { return mal("^[", n); }},
        {Leser::Blatt, "fussnoten_verschachtelt", [](std::size_t n) { return mal("^[", n) + mal("]", n); }},
        {Leser::Blatt, "kommentare_je_zeile", [](std::size_t n) { return mal("<!-- x -->\n", n); }},
        {Leser::Blatt, "kommentar_offen", [](std::size_t n) { return mal("<!--", n); }},
        {Leser::Blatt, "betonungen", [](std::size_t n) { return mal("*a* ", n); }},
        {Leser::Blatt, "sterne", [](std::size_t n) { return mal("*", n); }},
        {Leser::Blatt, "links_offen", [](std::size_t n) { return mal("[a](", n); }},
        {Leser::Blatt, "backslashes", [](std::size_t n) { return mal("\\", n) + "^[x]"; }},
        {Leser::Blatt, "ueberschriften", [](std::size_t n) { return mal("## Titel {#kap:a}\n", n); }},
        {Leser::Blatt, "listen", [](std::size_t n) { return mal("1. a\n", n); }},
        // Citation markers
        {Leser::Belege, "klammer_at_offen", [](std::size_t n) { return mal("[@", n); }},
        {Leser::Belege, "klammer_offen", [](std::size_t n) { return mal("[", n); }},
        {Leser::Belege, "klammer_link", [](std::size_t n) { return mal("[", n) + "]("; }},
        {Leser::Belege, "geschweift_offen", [](std::size_t n) { return mal("@{", n); }},
        {Leser::Belege, "viele_belege", [](std::size_t n) { return nummeriert(n, [](const std::string& i) { return "[@k" + i + "] "; }); }},
        {Leser::Belege, "im_satz", [](std::size_t n) { return mal("@" + UUID + " [S. 1] ", n); }},
        {Leser::Belege, "kommentare", [](std::size_t n) { return mal("<!-- [@a] --> ", n); }},
        {Leser::Belege, "backslashes", [](std::size_t n) { return mal("\\", n) + "[@a]"; }},
        // Free-text references
        {Leser::Verweis, "trennstrich_zeilen", [](std::size_t n) { return mal("Pflege-\n", n); }},
        {Leser::Verweis, "lange_zeile", [](std::size_t n) { return mal("a", n); }},
        {Leser::Verweis, "klammern", [](std::size_t n) { return mal("(", n); }},
        {Leser::Verweis, "punkte", [](std::size_t n) { return mal(". ", n); }},
        {Leser::Verweis, "autoren", [](std::size_t n) { return mal("Müller, A., ", n) + "(2020). Titel. Verlag."; }},
        {Leser::Verweis, "jahre", [](std::size_t n) { return mal("2020 ", n); }},
        {Leser::Verweis, "adressen", [](std::size_t n) { return mal("https://doi.org/", n); }},
        {Leser::Verweis, "kuerzel", [](std::size_t n) { return "AWMF 2022 (" + mal("Leitlinie ", n) + ")"; }},
        {Leser::Verweis, "zeilen_mit_adresse", [](std::size_t n) { return mal("https://a.org/\n", n); }},
        // Text states
        {Leser::Textstand, "ohne_herkunft", [](std::size_t n) { return ohne_herkunft(n); }},
        {Leser::Textstand, "kette", [](std::size_t n) { return kette(n); }},
        {Leser::Textstand, "viele_clients", [](std::size_t n) { return viele_clients(n); }},
        // Search answers and stored strategies
        {Leser::Pubmed, "viele_artikel",
         [](std::size_t n) {
             return "<PubmedArticleSet>" +
                    nummeriert(n, [](const std::string& i) {
                        return "<PubmedArticle><MedlineCitation><PMID>" + i +
                               "</PMID><Article><ArticleTitle>T</ArticleTitle></Article></MedlineCitation></PubmedArticle>";
                    }) +
                    "</PubmedArticleSet>";
         }},
        {Leser::Pubmed, "tief_verschachtelt", [](std::size_t n) { return "<PubmedArticleSet>" + mal("<i>", n) + mal("</i>", n) + "</PubmedArticleSet>"; }},
        {Leser::Openalex, "viele_werke",
         [](std::size_t n) {
             std::string s = "{\"meta\":{\"count\":1},\"results\":[";
             s += nummeriert(n, [](const std::string& i) {
                 return "{\"id\":\"https://openalex.org/W" + i + "\",\"display_name\":\"T\"},";
             });
             s.back() = ']';
             return s + "}";
         }},
        {Leser::Openalex, "tief_verschachtelt", [](std::size_t n) { return mal("[", n) + mal("]", n); }},
        {Leser::Strategie, "tief_verschachtelt", [](std::size_t n) { return mal("{\"a\":", n) + "1" + mal("}", n); }},
        {Leser::Strategie, "lange_zeichenkette", [](std::size_t n) { return "{\"frage\":\"" + mal("\\u00e4", n) + "\"}"; }},
        // Appraisal forms: deep nesting open and closed, many questions, one
        // very long number, many duplicate keys.
        {Leser::Bogen, "tief_offen", [](std::size_t n) { return "{\"hinweis\":" + mal("[", n); }},
        {Leser::Bogen, "tief_geschlossen", [](std::size_t n) { return "{\"hinweis\":" + mal("[", n) + mal("]", n) + "}"; }},
        {Leser::Bogen, "viele_fragen",
         [](std::size_t n) {
             return "{\"format\":1,\"kennung\":\"k\",\"name\":\"N\",\"fassung\":1,\"herausgeber\":\"H\",\"design\":\"d\","
                    "\"abschnitte\":[{\"fragen\":[" +
                    nummeriert(n, [](const std::string& i) { return "{\"nummer\":" + i + "},"; }) + "{\"nummer\":\"x\"}]}]}";
         }},
        {Leser::Bogen, "lange_nummer",
         [](std::size_t n) {
             return "{\"format\":1,\"kennung\":\"k\",\"name\":\"N\",\"fassung\":1,\"herausgeber\":\"H\",\"design\":\"d\","
                    "\"abschnitte\":[{\"fragen\":[{\"nummer\":\"" + mal("4a", n) + "\"}]}]}";
         }},
        {Leser::Bogen, "doppelte_schluessel", [](std::size_t n) { return "{" + mal("\"name\":\"N\",", n) + "\"format\":1}"; }},
        // Answers of the federated search: many tiny hits, deep nesting, one
        // very long text, runs of openers and of repeated separators.
        {Leser::Doaj, "viele_treffer",
         [](std::size_t n) { return "{\"total\":1,\"results\":[" + mal("{\"bibjson\":{\"title\":\"T\"}},", n) + "{}]}"; }},
        {Leser::Doaj, "viele_autoren",
         [](std::size_t n) { return "{\"total\":1,\"results\":[{\"bibjson\":{\"title\":\"T\",\"author\":[" + mal("{\"name\":\"A B\"},", n) + "{}]}}]}"; }},
        {Leser::Doaj, "tief_offen", [](std::size_t n) { return "{\"total\":1,\"results\":" + mal("[", n); }},
        {Leser::Eric, "viele_treffer",
         [](std::size_t n) { return "{\"response\":{\"numFound\":1,\"docs\":[" + mal("{\"id\":\"EJ1\",\"title\":\"T\"},", n) + "{}]}}"; }},
        {Leser::Eric, "lange_zeichenkette",
         [](std::size_t n) { return "{\"response\":{\"numFound\":1,\"docs\":[{\"title\":\"" + mal("\\u00e4 ", n) + "\"}]}}"; }},
        {Leser::Zbmath, "viele_treffer",
         [](std::size_t n) { return "{\"status\":{\"nr_total_results\":1},\"result\":[" + mal("{\"title\":{\"title\":\"T\"},\"states\":[[\"o\"]]},", n) + "{}]}"; }},
        {Leser::Zbmath, "tief_geschlossen", [](std::size_t n) { return mal("{\"a\":", n) + "1" + mal("}", n); }},
        {Leser::Europepmc, "viele_treffer",
         [](std::size_t n) { return "{\"hitCount\":1,\"resultList\":{\"result\":[" + mal("{\"title\":\"T.\",\"isOpenAccess\":\"Y\"},", n) + "{}]}}"; }},
        {Leser::Europepmc, "markup_im_abstract",
         [](std::size_t n) { return "{\"hitCount\":1,\"resultList\":{\"result\":[{\"title\":\"T\",\"abstractText\":\"" + mal("<i>a</i> &amp; ", n) + "\"}]}}"; }},
        {Leser::Clinicaltrials, "viele_studien",
         [](std::size_t n) { return "{\"studies\":[" + mal("{\"protocolSection\":{\"identificationModule\":{\"briefTitle\":\"T\"}}},", n) + "{}]}"; }},
        {Leser::Econbiz, "viele_personen",
         [](std::size_t n) { return "{\"hits\":{\"total\":1,\"hits\":[{\"title\":\"T\",\"person\":[" + mal("\"Meier, A\",", n) + "\"x\"]}]}}"; }},
        {Leser::Econbiz, "viele_trenner",
         [](std::size_t n) { return "{\"hits\":{\"total\":1,\"hits\":[{\"title\":\"T\",\"publisher\":[\"" + mal(" : ", n) + "\"]}]}}"; }},
        {Leser::Arxiv, "viele_eintraege",
         [](std::size_t n) { return "<feed><totalResults>1</totalResults>" + mal("<entry><id>http://arxiv.org/abs/1v1</id><title>T</title></entry>", n) + "</feed>"; }},
        {Leser::Arxiv, "offene_eintraege", [](std::size_t n) { return "<feed><totalResults>1</totalResults>" + mal("<entry>", n); }},
        {Leser::Arxiv, "lange_kennung",
         [](std::size_t n) { return "<feed><totalResults>1</totalResults><entry><id>" + mal("/abs/v", n) + "</id><title>T</title></entry></feed>"; }},
        {Leser::Dnb, "viele_leere_datensaetze",
         [](std::size_t n) { return "<numberOfRecords>1</numberOfRecords>" + mal("<recordData></recordData>", n); }},
        {Leser::Dnb, "offene_datensaetze", [](std::size_t n) { return "<numberOfRecords>1</numberOfRecords>" + mal("<recordData>", n); }},
        {Leser::Dnb, "offene_diagnose", [](std::size_t n) { return mal("<diagnostics>", n); }},
        {Leser::Dnb, "viele_felder",
         [](std::size_t n) {
             return "<numberOfRecords>1</numberOfRecords><recordData><record><datafield tag=\"245\"><subfield code=\"a\">T</subfield></datafield>" +
                    mal("<datafield tag=\"856\"><subfield code=\"z\">x</subfield></datafield>", n) + "</record></recordData>";
         }},
    };
    return alle;
}

}  // namespace pathologisch
