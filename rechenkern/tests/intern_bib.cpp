// The BibTeX parser: entries, chunks, escapes, macros, persons, recovery.
#include <gtest/gtest.h>

#include "formate/bib.hpp"
#include "formate/einlesung.hpp"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

using namespace rechenkern::bib;

namespace {

std::string chunks(const Wert& w) {
    std::string t;
    for (const auto& s : w) {
        t += s.art == Stueckart::Text ? "T(" : s.art == Stueckart::Klammer ? "K(" : "M(";
        t += s.text + ")";
    }
    return t;
}

std::string feld(const Eintrag& e, const char* name) {
    const Feld* f = e.feld(name);
    return f ? chunks(f->wert) : "<none>";
}

}  // namespace

TEST(BibTeX, EintraegeFelderUndMakros) {
    const auto r = zerlege(R"(
Free text with an address: someone@example.org, ignored.
@String{ jpn = "Journal of " # {Nursing} }
@Comment{ anything {goes} here }
@preamble{ "\newcommand{\x}{y}" }
@ARTICLE{meer2019,
  Title  = {Pflege
            im   Wandel},
  journal = jpn,
  year = 2019,
  month = mar,
  title = {ignored second title},
  note = "a {"}quoted{"} brace",
}
@book(b1, title = "Buch", publisher = undefinedmacro # { Verlag})
)");
    ASSERT_EQ(r.eintraege.size(), 2u);
    EXPECT_TRUE(r.kaputt.empty());
    const Eintrag& a = r.eintraege[0];
    EXPECT_EQ(a.typ, "article");
    EXPECT_EQ(a.schluessel, "meer2019");
    EXPECT_EQ(feld(a, "title"), "T(Pflege im Wandel)");
    EXPECT_EQ(feld(a, "journal"), "T(Journal of )T(Nursing)");
    EXPECT_EQ(feld(a, "year"), "T(2019)");
    EXPECT_EQ(feld(a, "month"), "T(March)");
    EXPECT_EQ(feld(a, "note"), "T(a )K(\")T(quoted)K(\")T( brace)");
    EXPECT_EQ(r.eintraege[1].typ, "book");
    EXPECT_EQ(feld(r.eintraege[1], "publisher"), "T( Verlag)");
}

TEST(BibTeX, StueckeUndTexZeichen) {
    struct Z {
        const char* wert;
        const char* erwartet;
    };
    const std::vector<Z> faelle = {
        {"{12--19}", "T(12--19)"},
        {"{12{--}19}", "T(12)K(--)T(19)"},
        {"{Rate $\\alpha$ hoch}", "T(Rate )M(\\alpha)T( hoch)"},
        {"{M{\\\"u}ller}", "T(M\xC3\xBCller)"},
        {"{M\\\"{u}ller und \\\"Ose}", "T(M\xC3\xBCller und \xC3\x96se)"},
        {"{Stra\\ss e}", "T(Stra\xC3\x9F" "e)"},
        {"{Fran\\c{c}ais \\'Ecole}", "T(Fran\xC3\xA7" "ais \xC3\x89" "cole)"},
        {"{Tom \\& Jerry 50\\%}", "T(Tom & Jerry 50%)"},
        {"{\\emph{betont} Text~hier}", "T(betont Text hier)"},
        {"{{Landesamt f{\\\"u}r Pflege}}", "K(Landesamt f\xC3\xBCr Pflege)"},
    };
    for (const auto& f : faelle) {
        const auto r = zerlege(std::string("@misc{k, x = ") + f.wert + "}");
        ASSERT_EQ(r.eintraege.size(), 1u) << f.wert;
        EXPECT_EQ(feld(r.eintraege[0], "x"), f.erwartet) << f.wert;
    }
}

TEST(BibTeX, KaputteEintraegeKostenNurSichSelbst) {
    const auto r = zerlege(
        "@article{a, title = {Eins}}\n"
        "@article{b, title = {Zwei ohne Ende,\n"
        "  year = 2019\n"
        "@article{c, title = {Drei}}\n"
        "@article{d, title  {kein Gleich}}\n"
        "@article{e, title = {F\xC3\xBCnf}}\n");
    ASSERT_EQ(r.eintraege.size(), 3u);
    EXPECT_EQ(r.eintraege[0].schluessel, "a");
    EXPECT_EQ(r.eintraege[1].schluessel, "c");
    EXPECT_EQ(r.eintraege[2].schluessel, "e");
    EXPECT_EQ(r.kaputt, (std::vector<std::size_t>{2, 4}));

    EXPECT_THROW(zerlege("@article{a, title = {offen\n"), Unlesbar);
    EXPECT_TRUE(zerlege("kein Eintrag hier").eintraege.empty());
    EXPECT_TRUE(zerlege("").eintraege.empty());
}

TEST(BibTeX, Personen) {
    struct Z {
        const char* feld;
        std::vector<Person> erwartet;
    };
    const std::vector<Z> faelle = {
        {"{van der Meer, Jan and {Landesamt f\xC3\xBCr Pflege}}",
         {{"Meer", "Jan", "van der", ""}, {"Landesamt f\xC3\xBCr Pflege", "", "", ""}}},
        {"{Jan van der Meer}", {{"Meer", "Jan", "van der", ""}}},
        {"{Donald E. Knuth and others}", {{"Knuth", "Donald E.", "", ""}}},
        {"{Meer, Jr., Jan}", {{"Meer", "Jan", "", "Jr."}}},
        {"{M{\\\"u}ller, Hans AND Schmidt, Anna}", {{"M\xC3\xBCller", "Hans", "", ""}, {"Schmidt", "Anna", "", ""}}},
        {"{{Robert and Sons}}", {{"Robert and Sons", "", "", ""}}},
        {"{Aristoteles}", {{"Aristoteles", "", "", ""}}},
    };
    for (const auto& f : faelle) {
        const auto r = zerlege(std::string("@misc{k, author = ") + f.feld + "}");
        const auto p = personen(r.eintraege.at(0).feld("author")->wert);
        ASSERT_TRUE(p.has_value()) << f.feld;
        ASSERT_EQ(p->size(), f.erwartet.size()) << f.feld;
        for (std::size_t i = 0; i < p->size(); ++i) {
            EXPECT_EQ((*p)[i].familie, f.erwartet[i].familie) << f.feld;
            EXPECT_EQ((*p)[i].vorname, f.erwartet[i].vorname) << f.feld;
            EXPECT_EQ((*p)[i].vorsatz, f.erwartet[i].vorsatz) << f.feld;
            EXPECT_EQ((*p)[i].zusatz, f.erwartet[i].zusatz) << f.feld;
        }
    }
    for (const char* kaputt : {"{a, b, c, d}", "{Meer and and Jan}"}) {
        const auto r = zerlege(std::string("@misc{k, author = ") + kaputt + "}");
        EXPECT_FALSE(personen(r.eintraege.at(0).feld("author")->wert).has_value()) << kaputt;
    }
}

// A paragraph break is only the command \par as the file wrote it; a
// backslash that an escape stands for is text, also when "par" follows it,
// as the BibTeX writer escapes a backslash in an abstract.
TEST(BibTeX, AbsatzNurWoDieDateiParSchreibt) {
    struct Z {
        const char* wert;
        const char* text;
        std::vector<std::size_t> absaetze;
    };
    const std::vector<Z> faelle = {
        {"{Eins \\par Zwei}", "Eins \\par Zwei", {5}},
        {"{Eins \\textbackslash{}par Zwei}", "Eins \\par Zwei", {}},
        {"{Eins \\textbackslash par Zwei}", "Eins \\par Zwei", {}},
        {"{Eins \\textbackslash{}par \\par Zwei}", "Eins \\par \\par Zwei", {10}},
        {"{Eins \\\\par Zwei}", "Eins  par Zwei", {}},
        {"{Eins \\partial Zwei}", "Eins Zwei", {}},
        {"{A \\par B \\par C}", "A \\par B \\par C", {2, 9}},
        {"{\\par}", "\\par", {0}},
        // Braced text and mathematics keep their breaks in the joined text.
        {"{{Eins \\par Zwei} \\textbackslash{}par}", "Eins \\par Zwei \\par", {5}},
        {"{x {\\par} y}", "x \\par y", {2}},
        {"{$a \\par b$ \\par c}", "$a \\par b$ \\par c", {3, 11}},
        // The places count in the text after NFC: the decomposed e with its
        // acute accent becomes one character of two bytes.
        {"{Cafe\xCC\x81 \\par Tee}", "Caf\xC3\xA9 \\par Tee", {6}},
        {"{Caf\\'e \\par Tee \\textbackslash{}par}", "Caf\xC3\xA9 \\par Tee \\par", {6}},
    };
    for (const auto& f : faelle) {
        const auto r = zerlege(std::string("@misc{k, abstract = ") + f.wert + "}");
        ASSERT_EQ(r.eintraege.size(), 1u) << f.wert;
        const auto gelesen = verbunden_mit_absaetzen(r.eintraege[0].feld("abstract")->wert);
        EXPECT_EQ(gelesen.text, f.text) << f.wert;
        EXPECT_EQ(gelesen.text, verbunden(r.eintraege[0].feld("abstract")->wert)) << f.wert;
        EXPECT_EQ(gelesen.absaetze, f.absaetze) << f.wert;
    }
}

// Fields nobody reads are only checked: the verdict on every entry, the
// refusal of a text and every kept field must be those of the full reading.
namespace {

bool nur_titel(std::string_view name) { return name == "title"; }

void gleich_gelesen(const std::string& text, const std::string& wo) {
    std::optional<Ergebnis> voll, gewaehlt;
    bool voll_unlesbar = false, gewaehlt_unlesbar = false;
    try {
        voll = zerlege(text);
    } catch (const Unlesbar&) {
        voll_unlesbar = true;
    }
    try {
        gewaehlt = zerlege(text, nur_titel);
    } catch (const Unlesbar&) {
        gewaehlt_unlesbar = true;
    }
    ASSERT_EQ(voll_unlesbar, gewaehlt_unlesbar) << wo;
    if (voll_unlesbar) return;
    EXPECT_EQ(voll->kaputt, gewaehlt->kaputt) << wo;
    ASSERT_EQ(voll->eintraege.size(), gewaehlt->eintraege.size()) << wo;
    for (std::size_t i = 0; i < voll->eintraege.size(); ++i) {
        const Eintrag& a = voll->eintraege[i];
        const Eintrag& b = gewaehlt->eintraege[i];
        EXPECT_EQ(a.typ, b.typ) << wo;
        EXPECT_EQ(a.schluessel, b.schluessel) << wo;
        EXPECT_EQ(feld(a, "title"), feld(b, "title")) << wo << " " << a.schluessel;
        for (const auto& f : b.felder) EXPECT_EQ(f.name, "title") << wo;
    }
}

}  // namespace

TEST(BibTeX, UngelesenesFeldWirdGeprueftWieGelesenes) {
    const std::string gross_leer = [] {
        std::string t = "@article{k, note = {";
        for (int i = 0; i < 1200000; ++i) t += "{}";
        return t + "}, title = {T}}\n@book{b, title = {B}}";
    }();
    const std::string verdoppelt = [] {
        std::string t = "@string{a0 = \"xxxxxxxxxxxxxxxx\"}\n";
        for (int i = 1; i < 19; ++i)
            t += "@string{a" + std::to_string(i) + " = a" + std::to_string(i - 1) + " # a" + std::to_string(i - 1) + "}\n";
        return t + "@article{k, note = a18 # a18, title = {T}}\n@book{b, title = {B}}";
    }();
    const std::vector<std::pair<const char*, std::string>> faelle = {
        {"dollar open", "@article{k, note = {a $b}, title = {T}}\n@book{b, title = {B}}"},
        {"stray brace", "@article{k, note = \"a } b\", title = {T}}\n@book{b, title = {B}}"},
        {"command argument open", "@article{k, note = {\\emph{a}, title = {T}}\n@book{b, title = {B}}"},
        {"escaped dollar", "@article{k, note = {5\\$ $x\\$y$}, title = {T}}"},
        {"repeated field", "@article{k, note = {a}, note = {$}, title = {T}, title = {U}}"},
        {"unused only", "@article{k, note = {a $b}}"},
        {"many empty groups", gross_leer},
        {"doubled macros", verdoppelt},
    };
    for (const auto& [wo, text] : faelle) gleich_gelesen(text, wo);
}

TEST(BibTeX, UngeleseneFelderEchterDateien) {
    const std::filesystem::path wurzel = "/usr/share/texlive/texmf-dist/bibtex/bib";
    if (!std::filesystem::exists(wurzel)) GTEST_SKIP() << "texlive-bibtex-extra fehlt";
    for (const auto& d : std::filesystem::recursive_directory_iterator(wurzel)) {
        if (d.path().extension() != ".bib") continue;
        std::ifstream f(d.path(), std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        gleich_gelesen(s.str(), d.path().string());
    }
}

// The records of the BibTeX reader come out the same whether the parser
// decodes every field or only those the reader asks for.
TEST(BibTeX, DatensaetzeMitUndOhneFeldwahlGleich) {
    const std::filesystem::path wurzel = "/usr/share/texlive/texmf-dist/bibtex/bib";
    if (!std::filesystem::exists(wurzel)) GTEST_SKIP() << "texlive-bibtex-extra fehlt";
    using rechenkern::formate::Sammlung;
    for (const auto& d : std::filesystem::recursive_directory_iterator(wurzel)) {
        if (d.path().extension() != ".bib") continue;
        std::ifstream f(d.path(), std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        Sammlung voll, gewaehlt;
        try {
            rechenkern::formate::bibtex_eintraege(zerlege(s.str()), voll);
        } catch (const Unlesbar&) {
            continue;
        }
        rechenkern::formate::bibtex_eintraege(zerlege(s.str(), rechenkern::formate::bibtex_feld), gewaehlt);
        EXPECT_EQ(voll.eintraege, gewaehlt.eintraege) << d.path();
        EXPECT_EQ(voll.fehler, gewaehlt.fehler) << d.path();
    }
}
