#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "Rechenkern.hpp"

namespace {

TEST(Zitiersprache, EnglishOnlyForExactlyEn) {
    EXPECT_EQ(Rechenkern::zitiersprache("en"), "en-US");
    for (const std::string sprache : {"de", "", "EN", "en-GB", "en ", "english", "fr"}) {
        SCOPED_TRACE(sprache);
        EXPECT_EQ(Rechenkern::zitiersprache(sprache), "de-DE");
    }
}

using Rechenkern::Beleg;
using Rechenkern::Belegform;

const std::string U = "0a1b2c3d-4e5f-6789-abcd-ef0123456789";
const std::string V = "ffffffff-0000-1111-2222-333344445555";
const std::string O = "\xEF\xBF\xBC";  // U+FFFC

Beleg klammer(std::vector<Rechenkern::Belegteil> teile, const std::string& vorsatz = "", const std::string& roh = "") {
    return {Belegform::inKlammern, vorsatz, std::move(teile), roh};
}

Beleg satz(const std::string& kennung, const std::string& fundstelle = "", const std::string& roh = "") {
    return {Belegform::imSatz, "", {{kennung, fundstelle}}, roh};
}

TEST(LiesBelege, MarkerSyntax) {
    struct Fall {
        std::string markdown;
        std::string text;
        std::vector<Beleg> belege;
    };
    const std::vector<Fall> faelle{
        {"x [@a] y", "x " + O + " y", {klammer({{"a", ""}}, "", "[@a]")}},
        {"@a im Text", "@a im Text", {}},
        {"[@abb:bild1]", O, {klammer({{"abb:bild1", ""}}, "", "[@abb:bild1]")}},
        {"mail@" + U, "mail@" + U, {}},
        {"x@{" + U + "}", "x" + O, {satz(U, "", "@{" + U + "}")}},
        {"\\@" + U, "\\@" + U, {}},
        {"\\[@a]", "\\[@a]", {}},
        {"\\[@" + U + "]", "\\[" + O + "]", {satz(U, "", "@" + U)}},
        {"^[Siehe [@a].]", "^[Siehe " + O + ".]", {klammer({{"a", ""}}, "", "[@a]")}},
        {"[@muster:2019a]", O, {klammer({{"muster:2019a", ""}}, "", "[@muster:2019a]")}},
        {"[@a.]", "[@a.]", {}},
        {"[@a--b]", "[@a--b]", {}},
        {"@{abc}", "@{abc}", {}},
        {"@{" + U + "} und @" + U, O + " und " + O, {satz(U, "", "@{" + U + "}"), satz(U, "", "@" + U)}},
        {"[@a](x)", "[@a](x)", {}},
        {"[@a][x]", "[@a][x]", {}},
        {"[@a]{}(x)", O + "(x)", {klammer({{"a", ""}}, "", "[@a]{}")}},
        {"[siehe @a und @b]", "[siehe @a und @b]", {}},
        {"[@a; vgl. @b]", "[@a; vgl. @b]", {}},
        {"[vgl.@a]", "[vgl.@a]", {}},
        {"[vgl. @a; @b, S. 12]", O, {klammer({{"a", ""}, {"b", "12"}}, "vgl.", "[vgl. @a; @b, S. 12]")}},
        {"[@a, S. 12]", O, {klammer({{"a", "12"}}, "", "[@a, S. 12]")}},
        {"[@a, Kap. 3]", O, {klammer({{"a", "Kap. 3"}}, "", "[@a, Kap. 3]")}},
        {"[@a, S. 12; 14]", "[@a, S. 12; 14]", {}},
        {"@" + U + " [S. 12]", O, {satz(U, "12", "@" + U + " [S. 12]")}},
        {"@" + U + " [12", O + " [12", {satz(U, "", "@" + U)}},
        {"@" + U + " [] x", O + " x", {satz(U, "", "@" + U + " []")}},
        {"@" + U + "-basiert", "@" + U + "-basiert", {}},
        {"[@a\n]", "[@a\n]", {}},
        {"[@a <!-- ] -->", "[@a <!-- ] -->", {}},
        {"a" + O + "b", "ab", {}},
        {"<!-- [@a] -->", "<!-- [@a] -->", {}},
        {"[[@a]]", "[" + O + "]", {klammer({{"a", ""}}, "", "[@a]")}},
        {"[a [b] [@a]", "[a [b] " + O, {klammer({{"a", ""}}, "", "[@a]")}},
        {"[1 @" + U + " [iv]", "[1 " + O, {satz(U, "iv", "@" + U + " [iv]")}},
        {"[x @" + U + " y [z]", "[x " + O + " y [z]", {satz(U, "", "@" + U)}},
        {"[x " + O + " @a]", "[x  @a]", {}},
        {"[@a, x@b]", "[@a, x@b]", {}},
        {"[@ä_1]", O, {klammer({{"ä_1", ""}}, "", "[@ä_1]")}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.markdown);
        const Rechenkern::Belegtext t = Rechenkern::liesBelege(f.markdown);
        EXPECT_EQ(t.text, f.text);
        EXPECT_EQ(t.belege, f.belege);
    }
}

TEST(Seitenwort, RemovedOnceFromTheLocator) {
    const std::vector<std::pair<std::string, std::string>> faelle{
        {" S. 12 ", "12"}, {"Seite 12", "12"}, {"pp. 12–14", "12–14"}, {"S.12", "12"}, {"p. 3", "3"},
        {"p.12", "p.12"}, {"Seite12", "Seite12"}, {"Kap. 3", "Kap. 3"}, {"S. S. 1", "S. 1"},
    };
    for (const auto& [fundstelle, erwartet] : faelle) {
        SCOPED_TRACE(fundstelle);
        const Rechenkern::Belegtext t = Rechenkern::liesBelege("[@a," + fundstelle + "]");
        ASSERT_EQ(t.belege.size(), 1U);
        EXPECT_EQ(t.belege[0].teile[0].fundstelle, erwartet);
    }
}

TEST(BelegGrundform, WrittenForms) {
    struct Fall {
        Beleg beleg;
        std::string sprache;
        std::string form;
    };
    const std::vector<Fall> faelle{
        {klammer({{"a", "12"}}), "de", "[@a, S. 12]"},
        {klammer({{"a", "S. 12"}}), "en", "[@a, p. 12]"},
        {klammer({{"a", "12"}}), "en-GB", "[@a, S. 12]"},
        {klammer({{"a", "Kap. 3"}}), "de", "[@a, Kap. 3]"},
        {klammer({}), "de", "[]"},
        {klammer({}, "vgl."), "de", "[vgl. ]"},
        {klammer({{"a", ""}, {"b", "4"}}, " vgl.; [x] @y "), "de", "[vgl., (x)  y @a; @b, S. 4]"},
        {klammer({{"a", "1;2\n[3]"}}), "de", "[@a, S. 1,2 (3)]"},
        {satz(U, "12"), "de", "@" + U + " [S. 12]"},
        {satz(U), "de", "@" + U},
        {{Belegform::imSatz, "vgl.", {{U, ""}, {V, "2"}}, ""}, "de", "[@" + U + "; @" + V + ", S. 2]"},
        {satz("a"), "de", "[@a]"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.form);
        EXPECT_EQ(Rechenkern::belegGrundform(f.beleg, f.sprache), f.form);
    }
}

TEST(SchreibeBelege, RawFormsBasicFormsAndProtection) {
    struct Fall {
        std::string name;
        std::string text;
        std::vector<Beleg> belege;
        std::string markdown;
    };
    const std::vector<Fall> faelle{
        {"roh bleibt", "x " + O, {klammer({{"a", "12"}}, "", "[@a,S.12]")}, "x [@a,S.12]"},
        {"Grundform", O, {klammer({{"a", "12"}})}, "[@a, S. 12]"},
        {"Klammer vor (", O + "(", {klammer({{"a", ""}})}, "[@a]{}("},
        {"Klammer vor [", O + "[x]", {klammer({{"a", ""}})}, "[@a]{}[x]"},
        {"schon geschützt", O + "(", {klammer({{"a", ""}}, "", "[@a]{}")}, "[@a]{}("},
        {"im Satz vor Bindestrich", O + "-basiert", {satz(U)}, "@{" + U + "}-basiert"},
        {"im Satz nach Buchstabe", "x" + O, {satz(U)}, "x@{" + U + "}"},
        {"im Satz vor Anmerkung", O + " [Anm.]", {satz(U)}, "@{" + U + "} [] [Anm.]"},
        {"im Satz mit Stelle vor Klammer", O + " [Anm.]", {satz(U, "3")}, "@" + U + " [S. 3] [Anm.]"},
        {"im Satz in Textklammern", "[vgl. " + O + "]", {satz(U)}, "[vgl. @{" + U + "}]"},
        {"zwei im Satz", O + O, {satz(U), satz(V)}, "@" + U + "@{" + V + "}"},
        {"nach Rückstrich", "\\" + O + "(", {klammer({{"a", ""}})}, "\\[@a]("},
        {"im Kommentar", "<!-- " + O + "( -->", {klammer({{"a", ""}})}, "<!-- [@a]( -->"},
        {"Zahl weicht ab", O + O + "(", {klammer({{"a", ""}})}, "[@a]("},
        {"mehr Belege", O, {klammer({{"a", ""}}), klammer({{"b", ""}})}, "[@a] [@b]"},
        {"leerer Text", "", {klammer({{"a", ""}})}, " [@a]"},
        {"Schlüssel mit Leerzeichen", O + "(", {klammer({{"c d", ""}})}, "[@c d]("},
        {"Platzhalter im roh", O, {klammer({{"a", ""}}, "", "[@a" + O + "]")}, "[@a]"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(Rechenkern::schreibeBelege(f.text, f.belege, "de"), f.markdown);
    }
}

TEST(MarkdownStelle, SurfacePositionsInTheMarkdown) {
    const std::string text = "ab" + O + "-c";  // the citation is protected: "@{U}-c"
    const std::vector<Beleg> belege{satz(U)};
    const std::string md = Rechenkern::schreibeBelege(text, belege, "de");
    ASSERT_EQ(md, "ab@{" + U + "}-c");
    struct Fall {
        std::uint32_t stelle, erwartet;
    };
    const std::vector<Fall> faelle{{0, 0}, {2, 2}, {3, 2 + 39}, {4, 2 + 40}, {5, 2 + 40 + 1}, {99, 2 + 40 + 1}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.stelle);
        EXPECT_EQ(Rechenkern::markdownStelle(text, belege, f.stelle, "de"), f.erwartet);
    }
    // appended citations count at the end
    EXPECT_EQ(Rechenkern::markdownStelle("x", {klammer({{"a", ""}})}, 1, "de"), 6U);
    // a position inside a surrogate pair maps to the start of that character
    EXPECT_EQ(Rechenkern::markdownStelle(O + "\xF0\x9F\x98\x80", {klammer({{"a", ""}})}, 2, "de"), 4U);
    EXPECT_EQ(Rechenkern::markdownStelle(O + "\xF0\x9F\x98\x80", {klammer({{"a", ""}})}, 3, "de"), 6U);
}

TEST(Kennungen, CitedAndHeldKeys) {
    const std::string md = "[@b; @a] [@abb:x] <!-- [@c] --> @" + U + " [@a] \\[@d] x@e @{f g} [@kap:y; @b]";
    EXPECT_EQ(Rechenkern::belegteKennungen(md), (std::vector<std::string>{"b", "a", U}));
    EXPECT_EQ(Rechenkern::gehalteneKennungen(md),
              (std::vector<std::string>{"b", "a", "abb:x", "c", U, "d", "e", "f g", "kap:y"}));
    EXPECT_EQ(Rechenkern::gehalteneKennungen("<!-- [@a] --> x@b @{c d}"), (std::vector<std::string>{"a", "b", "c d"}));
    EXPECT_TRUE(Rechenkern::belegteKennungen("").empty());
}

std::size_t zeichenlaenge(const std::string& s, std::size_t i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    return c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
}

// The byte offset of a UTF-16 offset in a well-formed text.
std::size_t byte_bei(const std::string& s, std::uint32_t einheiten) {
    std::size_t i = 0;
    for (std::uint32_t u = 0; i < s.size() && u < einheiten; i += zeichenlaenge(s, i)) {
        u += zeichenlaenge(s, i) == 4 ? 2 : 1;
    }
    return i;
}

// Random surfaces with citations: reading what was written gives the same
// surface text and the same citations, and every surface position lands on
// the matching Markdown position.
TEST(SchreibeBelege, ReadingWhatWasWrittenGivesTheSameCitations) {
    std::mt19937 zufall(2024);
    const std::vector<std::string> bausteine{" ", "x", "ä", "-", "(", "[", "]", "{", "}", "{}", ".", ",", ";",
                                             "\n", "\xF0\x9F\x98\x80", "1", "a", " [", "[Anm.]", "*", O, O, O};
    const std::vector<std::string> kennungen{"a", "muster:2019a", "x_1", U, V};
    const std::vector<std::string> stellen{"", "12", "12–14", "Kap. 3", "iv"};
    int geprueft = 0;
    for (int runde = 0; runde < 400; ++runde) {
        std::string text;
        std::vector<Beleg> belege;
        for (int i = static_cast<int>(zufall() % 16); i > 0; --i) {
            const std::string& b = bausteine[zufall() % bausteine.size()];
            text += b;
            if (b != O) continue;
            if (zufall() % 2 == 0) {
                belege.push_back(satz(zufall() % 2 ? U : V, stellen[zufall() % stellen.size()]));
            } else {
                Beleg k = klammer({}, zufall() % 3 == 0 ? "vgl." : "");
                for (int t = 1 + static_cast<int>(zufall() % 2); t > 0; --t) {
                    k.teile.push_back({kennungen[zufall() % kennungen.size()], stellen[zufall() % stellen.size()]});
                }
                belege.push_back(k);
            }
        }
        const std::string md = Rechenkern::schreibeBelege(text, belege, "de");
        SCOPED_TRACE(md);
        const Rechenkern::Belegtext gelesen = Rechenkern::liesBelege(md);
        ASSERT_EQ(gelesen.text, text);
        ASSERT_EQ(gelesen.belege.size(), belege.size());
        for (std::size_t i = 0; i < belege.size(); ++i) {
            EXPECT_EQ(gelesen.belege[i].form, belege[i].form);
            EXPECT_EQ(gelesen.belege[i].vorsatz, belege[i].vorsatz);
            EXPECT_EQ(gelesen.belege[i].teile, belege[i].teile);
        }
        // writing what was read (raw forms kept) gives the same Markdown
        EXPECT_EQ(Rechenkern::schreibeBelege(gelesen.text, gelesen.belege, "de"), md);
        // positions: the Markdown before a surface position reads back as
        // the surface before it
        std::uint32_t einheiten = 0;
        for (std::size_t i = 0;; ) {
            const std::uint32_t stelle = Rechenkern::markdownStelle(text, belege, einheiten, "de");
            EXPECT_EQ(Rechenkern::liesBelege(md.substr(0, byte_bei(md, stelle))).text, text.substr(0, i)) << i;
            if (i == text.size()) break;
            const std::size_t n = zeichenlaenge(text, i);
            einheiten += n == 4 ? 2 : 1;
            i += n;
        }
        ++geprueft;
    }
    EXPECT_EQ(geprueft, 400);
}

}  // namespace
