// Sources written as BibTeX entries for export.
#include "schreiben/schreiber.hpp"
#include "text/normal.hpp"
#include "text/teile.hpp"

#include <map>
#include <set>

namespace rechenkern::schreiben {

namespace {

std::string eintragstyp(const std::string& typ) {
    static const std::map<std::string_view, std::string_view> typen = {
        {"article-journal", "article"}, {"book", "book"},           {"chapter", "incollection"},
        {"paper-conference", "inproceedings"}, {"thesis", "phdthesis"}, {"report", "techreport"},
        {"webpage", "online"},          {"legislation", "legislation"},
    };
    const auto it = typen.find(typ);
    return std::string(it == typen.end() ? "misc" : it->second);
}

std::string einzeilig(std::string t) {
    for (char& c : t)
        if (c == '\r' || c == '\n') c = ' ';
    return t;
}

std::string bibtex_namen(const std::vector<Person>& personen) {
    std::string aus;
    for (const auto& p : personen) {
        if (!aus.empty()) aus += " and ";
        // A body, or a person known by one name only, stays one unit.
        aus += p.vorname.empty() ? "{" + maskiere(p.familie) + "}" : maskiere(p.familie) + ", " + maskiere(p.vorname);
    }
    return aus;
}

// ASCII letters and digits of a name, umlauts spelled out, accents dropped.
std::string schluesselname(std::string_view name) {
    std::string t = text::klein(name);
    t = text::ersetzt(text::ersetzt(text::ersetzt(text::ersetzt(t, "ä", "ae"), "ö", "oe"), "ü", "ue"), "ß", "ss");
    t = text::nfd(t);
    std::string aus;
    for (char c : t)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) aus.push_back(c);
    return aus;
}

// n in bijective base 26: 1 "a", 26 "z", 27 "aa".
std::string anhang(std::uint64_t n) {
    std::string aus;
    while (n > 0) {
        --n;
        aus.insert(aus.begin(), static_cast<char>('a' + n % 26));
        n /= 26;
    }
    return aus;
}

class Schluessel {
  public:
    std::string fuer(const Json& e) {
        std::string name;
        const std::string titel = eintrag::feld(e, "title");
        if (auto a = personen(e, "author"); !a.empty()) name = a.front().familie;
        else if (auto h = personen(e, "editor"); !h.empty()) name = h.front().familie;
        else if (auto w = text::woerter(titel); !w.empty()) name = w.front();
        std::string basis = schluesselname(name);
        for (char c : jahr_text(e))
            if (c >= '0' && c <= '9') basis.push_back(c);
        if (basis.empty()) basis = "quelle";

        if (vergeben_.insert(basis).second) return basis;
        // Suffixes below the remembered one are all taken already.
        std::uint64_t& n = naechster_[basis];
        for (;;) {
            std::string kandidat = basis + anhang(++n);
            if (vergeben_.insert(kandidat).second) return kandidat;
        }
    }

  private:
    std::set<std::string> vergeben_;
    std::map<std::string, std::uint64_t> naechster_;
};

void schreibe_eintrag(std::string& aus, const Json& e, Schluessel& schluessel) {
    const std::string typ = eintrag::feld(e, "type");
    const auto m = [&](const char* member) { return maskiere(eintrag::feld(e, member)); };

    std::string urldate;
    const auto jahr = datumsteil(e, "accessed", 0);
    const auto monat = datumsteil(e, "accessed", 1);
    const auto tag = datumsteil(e, "accessed", 2);
    if (jahr && monat && tag) urldate = mit_nullen(*jahr, 4) + "-" + mit_nullen(*monat, 2) + "-" + mit_nullen(*tag, 2);

    const Json* herkunft = eintrag::member(e, "_herkunft");
    std::string datenbank;
    if (herkunft && *herkunft == "ebsco") datenbank = "EBSCOhost";
    else if (herkunft && *herkunft == "cinahl") datenbank = "CINAHL";

    std::string abstract;
    for (const auto& absatz : absaetze(e)) {
        if (!abstract.empty()) abstract += " \\par ";
        abstract += maskiere(absatz);
    }
    const std::string titel = m("title");

    const std::pair<const char*, std::string> felder[] = {
        {"author", bibtex_namen(personen(e, "author"))},
        {"editor", bibtex_namen(personen(e, "editor"))},
        {"title", titel.empty() ? "" : "{" + titel + "}"},
        {typ == "chapter" || typ == "paper-conference" ? "booktitle" : "journal", m("container-title")},
        {"shortjournal", m("container-title-short")},
        {"year", maskiere(jahr_text(e))},
        {"volume", m("volume")},
        {"number", typ == "report" ? m("number") : m("issue")},
        {"pages", text::ersetzt(text::ersetzt(m("page"), "-", "--"), "\u2013", "{\u2013}")},
        {"edition", m("edition")},
        {typ == "thesis" ? "school" : typ == "report" ? "institution" : "publisher", m("publisher")},
        {"address", m("publisher-place")},
        {"type", m("genre")},
        {"isbn", m("ISBN")},
        {"issn", m("ISSN")},
        {"doi", einzeilig(eintrag::feld(e, "DOI"))},
        {"url", einzeilig(eintrag::feld(e, "URL"))},
        {"urldate", urldate},
        {"pmid", m("PMID")},
        {"language", m("language")},
        {"database", datenbank},
        {"abstract", abstract},
    };
    aus.append("@").append(eintragstyp(typ)).append("{").append(schluessel.fuer(e)).append(",\n");
    for (const auto& [name, wert] : felder)
        if (!wert.empty()) aus.append("  ").append(name).append(" = {").append(wert).append("},\n");
    aus += "}\n\n";
}

}  // namespace

std::string maskiere(std::string_view text) {
    std::string aus;
    aus.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\n':
            case '\r': aus += ' '; break;
            case '#': case '$': case '%': case '&': case '_': case '{': case '}':
                aus += '\\';
                aus += c;
                break;
            case '\\': aus += "\\textbackslash{}"; break;
            case '^': aus += "\\textasciicircum{}"; break;
            case '~': aus += "\\textasciitilde{}"; break;
            default: aus += c;
        }
    }
    return aus;
}

std::string bibtex(std::string_view quellen_csl_json) {
    std::string aus;
    Schluessel schluessel;
    for (const Json& e : lies_liste(quellen_csl_json)) schreibe_eintrag(aus, e, schluessel);
    return aus;
}

}  // namespace rechenkern::schreiben
