// BibTeX and BibLaTeX entries as CSL-JSON entries.
#include "formate/bib.hpp"
#include "formate/einlesung.hpp"

#include "kern_typen.hpp"
#include "quelle/ebsco.hpp"
#include "quelle/namen.hpp"
#include "text/normal.hpp"
#include "text/teile.hpp"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <map>
#include <vector>
#include <optional>

namespace rechenkern::formate {

namespace {

using eintrag::Json;

std::string typ_von(const std::string& eintragstyp) {
    static const std::map<std::string_view, std::string_view> typen = {
        {"article", "article-journal"}, {"book", "book"},           {"inbook", "chapter"},
        {"incollection", "chapter"},    {"inproceedings", "paper-conference"},
        {"mastersthesis", "thesis"},    {"phdthesis", "thesis"},    {"thesis", "thesis"},
        {"techreport", "report"},       {"report", "report"},       {"online", "webpage"},
        {"legislation", "legislation"},
    };
    const auto it = typen.find(eintragstyp);
    return std::string(it == typen.end() ? "document" : it->second);
}

// The first of the fields that the entry has decides alone, also when its
// value turns out empty.
std::optional<std::string> wert_von(const bib::Eintrag& e, std::initializer_list<std::string_view> namen) {
    for (const auto name : namen) {
        if (const bib::Feld* f = e.feld(name)) {
            std::string t = bib::verbunden(f->wert);
            // Trimmed and normalised where it stands: most values are
            // already both.
            const std::string_view getrimmt = text::getrimmt(t);
            if (getrimmt.empty()) return std::nullopt;
            const std::size_t vorn = static_cast<std::size_t>(getrimmt.data() - t.data());
            t.erase(vorn + getrimmt.size());
            t.erase(0, vorn);
            text::zu_nfc(t);
            if (t.empty()) return std::nullopt;
            return t;
        }
    }
    return std::nullopt;
}

// Ranges are written "--" or with an en dash in TeX; a braced dash was meant
// as written.
std::optional<std::string> seiten_von(const bib::Eintrag& e) {
    const bib::Feld* f = e.feld("pages");
    if (!f) return std::nullopt;
    std::string t;
    for (const auto& stueck : f->wert) {
        if (stueck.art == bib::Stueckart::Text) {
            t += text::ersetzt(text::ersetzt(stueck.text, "--", "-"), "\u2013", "-");
        } else {
            t += stueck.text;
        }
    }
    const std::string_view getrimmt = text::getrimmt(t);
    if (getrimmt.empty()) return std::nullopt;
    return text::nfc(getrimmt);
}

// The abstract's paragraphs: the text is split only where the file wrote
// \par followed by a space. A backslash that an escape such as
// \textbackslash{} stands for is text, also when "par " follows it.
std::optional<std::string> abstract_von(const bib::Eintrag& e) {
    constexpr std::string_view PAR = "\\par ";
    const bib::Feld* f = e.feld("abstract");
    if (!f) return std::nullopt;
    const bib::MitAbsaetzen gelesen = bib::verbunden_mit_absaetzen(f->wert);
    // The value is trimmed before it is split, as every field value is: a
    // \par at its very end has no space after it any more and stays text.
    const std::string_view text = text::getrimmt(gelesen.text);
    const std::size_t vorn = static_cast<std::size_t>(text.data() - gelesen.text.data());
    std::string aus;
    std::size_t anfang = 0;
    const auto absatz_bis = [&](std::size_t ende) {
        const std::string stueck = text::nfc(text::getrimmt(text.substr(anfang, ende - anfang)));
        if (stueck.empty()) return;
        if (!aus.empty()) aus += "\n\n";
        aus += stueck;
    };
    for (const std::size_t im_ganzen : gelesen.absaetze) {
        if (im_ganzen < vorn) continue;
        const std::size_t stelle = im_ganzen - vorn;
        if (stelle < anfang || text.substr(stelle, PAR.size()) != PAR) continue;
        absatz_bis(stelle);
        anfang = stelle + PAR.size();
    }
    absatz_bis(text.size());
    if (aus.empty()) return std::nullopt;
    return aus;
}

std::optional<Json> namen_von(const bib::Eintrag& e, std::string_view feldname) {
    const bib::Feld* f = e.feld(feldname);
    if (!f) return std::nullopt;
    const auto gelesen = bib::personen(f->wert);
    if (!gelesen || gelesen->empty()) return std::nullopt;
    return personen(*gelesen);
}

eintrag::Flacheintrag eintrag_von(const bib::Eintrag& b) {
    eintrag::Flacheintrag e;
    const std::string typ = typ_von(b.typ);
    e.text("type", typ);

    const auto setze = [&](const char* member, std::initializer_list<std::string_view> namen) {
        if (auto w = wert_von(b, namen)) e.text(member, std::move(*w));
    };
    setze("title", {"title"});
    setze("container-title", {"journal", "journaltitle", "booktitle"});
    setze("container-title-short", {"shortjournal"});
    setze("volume", {"volume"});
    setze(typ == "report" ? "number" : "issue", {"number"});
    setze("edition", {"edition"});
    setze("DOI", {"doi"});
    setze("publisher", {"publisher", "school", "institution"});
    setze("publisher-place", {"address", "location"});
    setze("genre", {"type"});
    setze("ISBN", {"isbn"});
    setze("ISSN", {"issn"});
    setze("PMID", {"pmid"});
    setze("language", {"language"});

    if (auto abstract = abstract_von(b)) e.text("abstract", std::move(*abstract));
    if (auto urldate = wert_von(b, {"urldate"}))
        if (auto d = quelle::datum_aus(*urldate)) e.wert("accessed", *d);
    if (auto seiten = seiten_von(b)) e.text("page", std::move(*seiten));
    if (auto jahr = wert_von(b, {"year", "date"}))
        if (const auto j = quelle::erste_jahreszahl(*jahr)) e.wert("issued", quelle::datum(*j));
    if (auto autoren = namen_von(b, "author")) e.wert("author", *autoren);
    if (auto hg = namen_von(b, "editor")) e.wert("editor", *hg);

    quelle::Ebscospur spur;
    if (auto db = wert_von(b, {"database"})) spur.datenbank(*db);
    if (auto url = wert_von(b, {"url"}))
        if (spur.adresse(*url)) e.text("URL", std::move(*url));
    if (auto herkunft = spur.herkunft()) e.text("_herkunft", std::move(*herkunft));
    return e;
}

}  // namespace

Json personen(const std::vector<bib::Person>& gelesen) {
    Json namen = Json::array();
    for (const auto& p : gelesen) {
        std::string familie = p.familie;
        if (!p.zusatz.empty()) familie += (familie.empty() ? "" : " ") + p.zusatz;
        if (p.vorname.empty()) {
            std::string literal = p.vorsatz;
            if (!familie.empty()) literal += (literal.empty() ? "" : " ") + familie;
            namen.push_back(Json{{"literal", text::nfc(literal)}});
        } else {
            namen.push_back(quelle::person(text::nfc(familie), text::nfc(p.vorsatz), text::nfc(p.vorname)));
        }
    }
    return namen;
}

bool bibtex_feld(std::string_view name) {
    // Every field eintrag_von asks for; the test that reads real files with
    // and without this choice finds a field asked for but missing here.
    static constexpr std::array<std::string_view, 28> FELDER = {
        "abstract", "address",   "author",   "booktitle", "database",    "date",         "doi",
        "edition",  "editor",    "institution", "isbn",   "issn",        "journal",      "journaltitle",
        "language", "location",  "number",   "pages",     "pmid",        "publisher",    "school",
        "shortjournal", "title", "type",     "url",       "urldate",     "volume",       "year",
    };
    // Asked for every field of every entry: only the names of the same
    // length are compared.
    static const auto NACH_LAENGE = [] {
        std::array<std::vector<std::string_view>, 16> n;
        for (const auto f : FELDER) n[f.size()].push_back(f);
        return n;
    }();
    if (name.size() >= NACH_LAENGE.size()) return false;
    for (const auto f : NACH_LAENGE[name.size()])
        if (f == name) return true;
    return false;
}

void bibtex(std::string_view text, Sammlung& s) {
    bib::Ergebnis gelesen;
    try {
        gelesen = bib::zerlege(text, bibtex_feld);
    } catch (const bib::Unlesbar&) {
        throw ZitierFehler{ZitierFehler::UnlesbareDatei{"BibTeX nicht lesbar"}};
    }
    bibtex_eintraege(std::move(gelesen), s);
}

void bibtex_eintraege(bib::Ergebnis gelesen, Sammlung& s) {
    // Records are numbered among all entries of the file, the broken ones
    // included, so that a number points at the entry the user sees.
    auto kaputt = gelesen.kaputt.begin();
    auto gut = gelesen.eintraege.begin();
    const std::uint64_t alle = gelesen.eintraege.size() + gelesen.kaputt.size();
    for (std::uint64_t nummer = 1; nummer <= alle; ++nummer) {
        if (kaputt != gelesen.kaputt.end() && *kaputt == nummer) {
            s.fehler.push_back(datensatz_satz(nummer, "nicht lesbar"));
            ++kaputt;
        } else if (gut != gelesen.eintraege.end()) {
            auto e = eintrag_von(*gut++);
            sammle(s.eintraege, s.fehler, nummer, e);
        }
    }
}

}  // namespace rechenkern::formate
