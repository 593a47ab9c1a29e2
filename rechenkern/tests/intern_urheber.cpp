// Internals of the shared text state: number encoding, the text difference
// with its deadline, runs over citations, changes that wait for their
// predecessors, and positions found from remembered places in the text.
#include <gtest/gtest.h>

#include "Rechenkern.hpp"

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "kern_typen.hpp"
#include "urheber/differenz.hpp"
#include "urheber/dokument.hpp"
#include "text/utf16.hpp"
#include "urheber/kodierung.hpp"
#include "urheber/laeufe.hpp"

namespace {

using namespace rechenkern::urheber;
using Bytes = std::vector<std::uint8_t>;

TEST(UrheberKodierung, NumbersRoundTripUpTo53Bits) {
    struct Fall {
        std::uint64_t zahl;
        Bytes bytes;
    };
    const std::vector<Fall> faelle{
        {0, {0}},
        {127, {0x7F}},
        {128, {0x80, 0x01}},
        {300, {0xAC, 0x02}},
        {16384, {0x80, 0x80, 0x01}},
        {hoechsteZahl, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zahl);
        Schreiber s;
        s.zahl(f.zahl);
        EXPECT_EQ(s.daten(), f.bytes);
        Leser l(f.bytes);
        EXPECT_EQ(l.zahl(), f.zahl);
        EXPECT_TRUE(l.amEnde());
    }
    const std::vector<Bytes> kaputt{
        {},
        {0x80},
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x10},        // 2^53
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x8F, 0x00},  // longer than 53 bits
    };
    for (const Bytes& b : kaputt) {
        Leser l(b);
        EXPECT_THROW(l.zahl(), Beschaedigt);
    }
}

TEST(UrheberKodierung, TextsAreCheckedBeforeTheyAreRead) {
    const std::vector<Bytes> kaputt{
        {5, 'a', 'b'},                   // length beyond the bytes
        {2, 0xC3, 0x28},                 // not UTF-8
        {3, 0xED, 0xA0, 0x80},           // an encoded surrogate
        {0xFF, 0xFF, 0xFF, 0xFF, 0x0F},  // a huge length with nothing behind it
    };
    for (const Bytes& b : kaputt) {
        Leser l(b);
        EXPECT_THROW(l.text(), Beschaedigt);
    }
    const Bytes euro{3, 0xE2, 0x82, 0xAC};
    Leser l(euro);
    EXPECT_EQ(l.text(), "\xE2\x82\xAC");
}

std::u32string u32(const std::string& s) { return std::u32string(s.begin(), s.end()); }

// Applies the steps to `alt` and checks they describe `neu` exactly and are
// compacted.
void pruefeSchritte(const std::u32string& alt, const std::u32string& neu, const std::vector<Schritt>& schritte) {
    std::u32string ergebnis;
    std::size_t i = 0, j = 0;
    for (std::size_t k = 0; k < schritte.size(); ++k) {
        const Schritt& s = schritte[k];
        ASSERT_EQ(s.altVon, i);
        ASSERT_EQ(s.neuVon, j);
        if (k > 0) {
            ASSERT_NE(s.art, schritte[k - 1].art);
            ASSERT_TRUE(s.art == Schrittart::Gleich || schritte[k - 1].art == Schrittart::Gleich);
        }
        switch (s.art) {
            case Schrittart::Gleich:
                ASSERT_EQ(alt.substr(s.altVon, s.altBis - s.altVon), neu.substr(s.neuVon, s.neuBis - s.neuVon));
                break;
            case Schrittart::Entfernen: ASSERT_EQ(s.neuBis, s.neuVon); break;
            case Schrittart::Einfuegen: ASSERT_EQ(s.altBis, s.altVon); break;
            case Schrittart::Ersetzen: ASSERT_TRUE(s.altBis > s.altVon && s.neuBis > s.neuVon); break;
        }
        ergebnis += neu.substr(s.neuVon, s.neuBis - s.neuVon);
        i = s.altBis, j = s.neuBis;
    }
    EXPECT_EQ(i, alt.size());
    EXPECT_EQ(ergebnis, neu);
}

// Invalid bytes become one replacement character each; a lone surrogate
// becomes one on the way back.
TEST(UrheberKodierung, Utf8AndUtf16ConvertUnitByUnit) {
    struct Fall {
        std::string utf8;
        std::u16string utf16;
        std::string zurueck;
    };
    const std::vector<Fall> faelle{
        {"", u"", ""},
        {"abc", u"abc", "abc"},
        {"\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80!", u"\u00E4\u20AC\U0001F600!", "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80!"},
        {"a\xFF" "b", u"a\uFFFDb", "a\xEF\xBF\xBD" "b"},
        {"\xC3", u"\uFFFD", "\xEF\xBF\xBD"},
        {"\xE2\x82", u"\uFFFD\uFFFD", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xC0\x80", u"\uFFFD\uFFFD", "\xEF\xBF\xBD\xEF\xBF\xBD"},                   // overlong
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD",
         "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // past U+10FFFF
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80", u"\U0001F600\U0001F600", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::PrintToString(f.utf8));
        EXPECT_EQ(rechenkern::text::nach_utf16(f.utf8), f.utf16);
        EXPECT_EQ(rechenkern::text::nach_utf8(f.utf16), f.zurueck);
    }
    const std::vector<std::pair<std::u16string, std::string>> einzeln{
        {u"\xD83D", "\xEF\xBF\xBD"},
        {u"\xDE00" "a", "\xEF\xBF\xBD" "a"},
        {u"\xD83D" "a\xDE00", "\xEF\xBF\xBD" "a\xEF\xBF\xBD"},
        {u"\u07FF\u0800\uFFFF", "\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF"},
    };
    for (const auto& [u, erwartet] : einzeln) EXPECT_EQ(rechenkern::text::nach_utf8(u), erwartet);
}

TEST(UrheberDifferenz, StepsAreExactAndCompacted) {
    const auto spaet = std::chrono::steady_clock::now() + std::chrono::hours(1);
    using S = Schritt;
    using A = Schrittart;
    struct Fall {
        std::string alt, neu;
        std::vector<Schritt> erwartet;
    };
    const std::vector<Fall> faelle{
        {"", "", {}},
        {"", "abc", {S{A::Einfuegen, 0, 0, 0, 3}}},
        {"abc", "", {S{A::Entfernen, 0, 3, 0, 0}}},
        {"abc", "abc", {S{A::Gleich, 0, 3, 0, 3}}},
        {"abc", "abXc", {S{A::Gleich, 0, 2, 0, 2}, S{A::Einfuegen, 2, 2, 2, 3}, S{A::Gleich, 2, 3, 3, 4}}},
        {"abc", "aXc", {S{A::Gleich, 0, 1, 0, 1}, S{A::Ersetzen, 1, 2, 1, 2}, S{A::Gleich, 2, 3, 2, 3}}},
        {"Die Pflege plant.", "Die gute Pflege plant.",
         {S{A::Gleich, 0, 4, 0, 4}, S{A::Einfuegen, 4, 4, 4, 9}, S{A::Gleich, 4, 17, 9, 22}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.alt + " -> " + f.neu);
        const auto s = unterschiede(u32(f.alt), u32(f.neu), spaet);
        EXPECT_EQ(s, f.erwartet);
        pruefeSchritte(u32(f.alt), u32(f.neu), s);
    }
    std::mt19937 zufall(3);
    for (int i = 0; i < 300; ++i) {
        std::u32string a, b;
        for (std::size_t n = zufall() % 40; n > 0; --n) a.push_back(U'a' + zufall() % 4);
        for (std::size_t n = zufall() % 40; n > 0; --n) b.push_back(U'a' + zufall() % 4);
        pruefeSchritte(a, b, unterschiede(a, b, spaet));
    }
}

TEST(UrheberDifferenz, PastTheDeadlineTheRestIsOneReplacement) {
    const auto vorbei = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    const std::u32string alt = u32("abcdef"), neu = u32("azcdyf");
    const auto s = unterschiede(alt, neu, vorbei);
    EXPECT_EQ(s, (std::vector<Schritt>{{Schrittart::Gleich, 0, 1, 0, 1},
                                       {Schrittart::Ersetzen, 1, 5, 1, 5},
                                       {Schrittart::Gleich, 5, 6, 5, 6}}));
    pruefeSchritte(alt, neu, s);
}

// Persons per byte for a Markdown: the persons in order of first use, one
// letter per byte standing for its index.
Personentafel tafel(const std::string& md, const std::string& wer, const std::vector<std::string>& personen) {
    Personentafel t;
    t.personen = personen;
    for (std::size_t i = 0; i < md.size(); ++i) t.jeByte.push_back(static_cast<std::uint16_t>(wer[i] - 'a'));
    return t;
}

std::string alsText(const std::vector<rechenkern::Urheberlauf>& laeufe) {
    std::string s;
    for (const auto& l : laeufe) s += std::to_string(l.laenge) + ":" + l.person + " ";
    return s;
}

TEST(UrheberLaeufe, ACitationIsOneUnitOfWhoeverWroteItsStart) {
    struct Fall {
        std::string md, wer;
        std::vector<Belegbereich> belege;
        std::string erwartet;
    };
    const std::vector<Fall> faelle{
        // Anna wrote "[@a" and the text, Bernd added "; @b" later.
        {"Satz [@a; @b] x", "bbbbbbbbccccbbb", {{5, 13}}, "8:anna "},
        {"Satz [@a; @b] x", "ccccccccbbbbccc", {{5, 13}}, "8:bernd "},
        {"Satz [@a] x", "bbbbbbbbbcc", {{5, 9}}, "6:anna 2:bernd "},
        {"[@a; @b]", "cbbbbbbb", {{0, 8}}, "1:bernd "},
        {"ab[@a]", "bbcccc", {{2, 6}}, "2:anna 1:bernd "},
        {"\xF0\x9F\x98\x80[@a]", "bbbbbbbb", {{4, 8}}, "3:anna "},
        {"a\xEF\xBF\xBC" "b", "bcccb", {}, "2:anna "},
        {"", "", {}, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.md);
        EXPECT_EQ(alsText(laeufe(f.md, tafel(f.md, f.wer, {"", "anna", "bernd"}), f.belege)), f.erwartet);
    }
}

Bytes eintrag(std::uint64_t client, std::uint64_t clock, std::optional<Kennung> herkunft, const std::string& text) {
    Schreiber w;
    w.zahl(1);  // one client
    w.zahl(1);  // one struct
    w.zahl(client);
    w.zahl(clock);
    w.byte(herkunft ? 0x84 : 0x04);
    if (herkunft) {
        w.zahl(herkunft->client);
        w.zahl(herkunft->clock);
    } else {
        w.zahl(1);
        w.text("text");
    }
    w.text(text);
    w.zahl(0);  // no deletions
    return std::move(w.daten());
}

std::string textVon(const Dokument& d) {
    const auto text = d.findeWurzel("text");
    return text ? rechenkern::text::nach_utf8(d.text(*text)) : std::string();
}

TEST(UrheberWarten, ChangesWithoutPredecessorsAreKeptWithAGapAndAppliedLater) {
    const Bytes a = eintrag(5, 0, std::nullopt, "ab");
    const Bytes b = eintrag(5, 2, Kennung{5, 1}, "cd");
    const Bytes c = eintrag(5, 4, Kennung{5, 3}, "ef");
    Dokument d(1);
    d.wendeAn(a);
    d.wendeAn(c);
    EXPECT_EQ(textVon(d), "ab");
    const Bytes mitLuecke = d.sichere();
    // Client 5: "ab" from clock 0, a gap (Skip) of 2, then the waiting "ef".
    const Bytes erwartet{1, 3, 5, 0, 0x04, 1, 4, 't', 'e', 'x', 't', 2, 'a', 'b', 10, 2, 0x84, 5, 3, 2, 'e', 'f', 0};
    EXPECT_EQ(mitLuecke, erwartet);
    Dokument e(1);
    e.wendeAn(mitLuecke);
    EXPECT_EQ(e.sichere(), mitLuecke);
    e.wendeAn(b);
    EXPECT_EQ(textVon(e), "abcdef");
    Dokument f(1);
    f.wendeAn(c);
    f.wendeAn(b);
    EXPECT_EQ(textVon(f), "");
    f.wendeAn(a);
    EXPECT_EQ(textVon(f), "abcdef");
    EXPECT_EQ(f.sichere(), e.sichere());
}

TEST(UrheberWarten, DeletionsOfUnknownItemsWaitToo) {
    Schreiber w;
    w.zahl(0);  // no structs
    w.zahl(1);  // deletions of one client
    w.zahl(5);
    w.zahl(1);
    w.zahl(1);  // clock 1
    w.zahl(2);  // length 2
    Dokument d(1);
    d.wendeAn(w.daten());
    d.wendeAn(eintrag(5, 0, std::nullopt, "abcd"));
    EXPECT_EQ(textVon(d), "ad");
}

// A device never writes under a clock it may already have used: when the
// state holds its own changes or deletions still waiting for predecessors,
// writing new text is refused instead of reusing their identifiers.
TEST(UrheberWarten, OwnWaitingChangesKeepTheDeviceFromWriting) {
    const std::string satz = "Der Stand des Blatts ist beschädigt.";
    const auto fehler = [&](const Bytes& stand) {
        try {
            Rechenkern::textstandNachziehen(stand, "neuer Text", 5, "anna");
        } catch (const Rechenkern::ZitierFehler& e) {
            return Rechenkern::fehlermeldung(e);
        }
        return std::string();
    };
    Dokument wartend(1);
    wartend.wendeAn(eintrag(5, 0, std::nullopt, "ab"));
    wartend.wendeAn(eintrag(5, 4, Kennung{5, 3}, "ef"));   // clocks 2 and 3 are missing
    EXPECT_EQ(fehler(wartend.sichere()), satz);

    Schreiber w;
    w.zahl(0);
    w.zahl(1);
    w.zahl(5);  // a deletion of device 5's clocks 0 and 1, which the state does not hold
    w.zahl(1);
    w.zahl(0);
    w.zahl(2);
    EXPECT_EQ(fehler(w.daten()), satz);

    // Another device's waiting changes do not stop device 5.
    Dokument fremd(1);
    fremd.wendeAn(eintrag(9, 4, Kennung{9, 3}, "ef"));
    const Bytes neu = Rechenkern::textstandNachziehen(fremd.sichere(), "neuer Text", 5, "anna");
    EXPECT_EQ(Rechenkern::textstandText(neu), "neuer Text");
}

TEST(UrheberDekodierung, MalformedStructsAreRefused) {
    const std::vector<Bytes> kaputt{
        {1, 1, 5, 0, 0x04, 1, 4, 't', 'e', 'x', 't', 0, 0},        // an empty string item
        {1, 1, 5, 0, 0x00, 0, 0},                                    // a GC of length 0
        {1, 1, 5, 0, 0x0B, 1, 0},                                    // unknown content kind 11
        {1, 1, 5, 0, 0x84, 5, 7, 1, 'x', 0},                         // its own client's origin lies ahead
        {1, 1, 5, 0, 0x07, 1, 1, 'm', 9, 0},                         // unknown type kind
        {1, 1, 5, 0, 0x02, 1, 1, 'm', 1, 1, '{', 0},                 // JSON that is none
        {1, 2, 5, 0, 0x04, 1, 4, 't', 'e', 'x', 't', 2, 'a', 'b',
         0xC4, 5, 1, 5, 0, 1, 'x', 0},                               // right origin left of the origin
        {0, 0, 0},                                                   // bytes left over
        {1, 0xFF, 0xFF, 0xFF, 0x7F, 5, 0},                           // a count with nothing behind it
    };
    for (const Bytes& b : kaputt) {
        SCOPED_TRACE(testing::PrintToString(b));
        Dokument d(1);
        EXPECT_THROW(d.wendeAn(b), Beschaedigt);
    }
}

TEST(UrheberDekodierung, DeeplyNestedValuesDoNotExhaustTheStack) {
    Schreiber w;
    w.zahl(1);
    w.zahl(1);
    w.zahl(5);
    w.zahl(0);
    w.byte(0x28);  // general values, with parent key
    w.zahl(1);
    w.text("urheber");
    w.text("5");
    w.zahl(1);
    for (int i = 0; i < 100000; ++i) {
        w.byte(117);  // an array ...
        w.zahl(1);    // ... of one element
    }
    w.byte(126);
    w.zahl(0);
    Dokument d(1);
    EXPECT_THROW(d.wendeAn(w.daten()), Beschaedigt);
}

// ---- positions found from remembered places ----------------------------------

bool hoherTeil(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

// The text as plain UTF-16 with the rules of a local edit: past the end is
// the end, and a pair of surrogates cut apart becomes two replacement
// characters, as on every device.
struct Textmodell {
    std::u16string t;

    void schneide(std::size_t p) {
        if (p > 0 && p < t.size() && hoherTeil(t[p - 1])) t[p - 1] = t[p] = u'\uFFFD';
    }
    void fuegeEin(std::size_t p, const std::u16string& s) {
        p = std::min(p, t.size());
        schneide(p);
        t.insert(p, s);
    }
    void entferne(std::size_t p, std::size_t n) {
        if (p > t.size()) return;
        schneide(p);
        const std::size_t ende = std::min(t.size(), p + n);
        if (n > 0) schneide(ende);
        t.erase(p, ende - p);
    }
};

// Whole surrogate pairs only: a pair is then cut only by an edit inside it.
std::u16string zufallsText(std::mt19937_64& z) {
    static const std::vector<std::u16string> teile{u"a", u"b", u"x", u"\u00E4", u" ", u"\U0001F600", u"\U00010348"};
    std::u16string s;
    const auto n = std::uniform_int_distribution<int>(1, 4)(z);
    for (int i = 0; i < n; ++i) s += teile[std::uniform_int_distribution<std::size_t>(0, teile.size() - 1)(z)];
    return s;
}

// A place at a marker (where the edge cases of keeping them lie), near the
// previous one (typing and deleting on), or anywhere, sometimes past the end.
std::uint64_t zufallsStelle(std::mt19937_64& z, const Typ& t, std::uint64_t laenge, std::uint64_t& zuletzt) {
    const auto wurf = std::uniform_int_distribution<int>(0, 9)(z);
    std::uint64_t p;
    if (wurf < 3 && !t.marken.empty()) {
        p = t.marken[std::uniform_int_distribution<std::size_t>(0, t.marken.size() - 1)(z)].stelle;
    } else if (wurf < 6) {
        const auto schritt = std::uniform_int_distribution<std::int64_t>(-3, 3)(z);
        const auto q = static_cast<std::int64_t>(zuletzt) + schritt;
        p = static_cast<std::uint64_t>(std::clamp<std::int64_t>(q, 0, static_cast<std::int64_t>(laenge)));
    } else if (wurf < 9) {
        p = std::uniform_int_distribution<std::uint64_t>(0, laenge)(z);
    } else {
        p = laenge + std::uniform_int_distribution<std::uint64_t>(0, 2)(z);
    }
    zuletzt = p;
    return p;
}

// Mostly a few units; now and then a long range, or one that ends at a
// marker, so that several markers are swept together onto its start.
std::uint64_t zufallsLaenge(std::mt19937_64& z, const Typ& t, std::uint64_t p) {
    const auto wurf = std::uniform_int_distribution<int>(0, 7)(z);
    if (wurf == 0) return std::uniform_int_distribution<std::uint64_t>(0, 150)(z);
    if (wurf == 1 && !t.marken.empty()) {
        const std::uint64_t ende = t.marken[std::uniform_int_distribution<std::size_t>(0, t.marken.size() - 1)(z)].stelle;
        if (ende > p) return ende - p;
    }
    return std::uniform_int_distribution<std::uint64_t>(0, 4)(z);
}

// A remote state whose text list holds more than text: an embedded object,
// formatting marks around "Mitte", and deleted units ("Mi").
Bytes gemischterStand() {
    Schreiber w;
    w.zahl(1);
    w.zahl(6);
    w.zahl(9);
    w.zahl(0);
    w.byte(0x04);  // "Anfang ", clocks 0 to 6
    w.zahl(1);
    w.text("text");
    w.text("Anfang ");
    w.byte(0x85);  // an embedded object, clock 7
    w.zahl(9);
    w.zahl(6);
    w.text("{\"bild\":1}");
    w.byte(0x86);  // format start, clock 8
    w.zahl(9);
    w.zahl(7);
    w.text("bold");
    w.text("true");
    w.byte(0x84);  // "Mitte", clocks 9 to 13
    w.zahl(9);
    w.zahl(8);
    w.text("Mitte");
    w.byte(0x86);  // format end, clock 14
    w.zahl(9);
    w.zahl(13);
    w.text("bold");
    w.text("null");
    w.byte(0x84);  // " Ende", clocks 15 to 19
    w.zahl(9);
    w.zahl(14);
    w.text(" Ende");
    w.zahl(1);  // deletions: client 9, clocks 9 and 10
    w.zahl(9);
    w.zahl(1);
    w.zahl(9);
    w.zahl(2);
    return std::move(w.daten());
}

// Thousands of random local edits, with remote edits of a second device
// merged in between: the document that finds positions from its markers
// holds the text of a plain string model after every step and writes the
// same bytes as a document that always counts from the start.
TEST(UrheberSuchmarken, RandomEditsMatchAPlainStringAndCountingFromTheStart) {
    struct Fall {
        std::uint64_t saat;
        int schritte;
        int fremdAlle;  // remote edits merged every so many steps; 0 for none
        bool gemischt;  // starts from a state with more than text in its list
    };
    const std::vector<Fall> faelle{
        {1, 2500, 0, false}, {2, 2000, 7, false}, {3, 2500, 31, false},
        {4, 1500, 3, true},  {5, 2500, 0, true},  {6, 2500, 97, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.saat);
        std::mt19937_64 z(f.saat);
        Dokument mit(1);
        Dokument ohne(1);
        ohne.ohneSuchmarken();
        Dokument fremd(2);
        if (f.gemischt) {
            mit.wendeAn(gemischterStand());
            ohne.wendeAn(gemischterStand());
            fremd.wendeAn(gemischterStand());
        }
        const std::int32_t tm = mit.wurzel("text");
        const std::int32_t to = ohne.wurzel("text");
        const std::int32_t tf = fremd.wurzel("text");
        Textmodell modell{mit.text(tm)};
        ASSERT_EQ(modell.t, f.gemischt ? u"Anfang tte Ende" : u"");
        std::uint64_t zuletzt = 0;
        std::uint64_t fremdZuletzt = 0;
        for (int schritt = 0; schritt < f.schritte; ++schritt) {
            SCOPED_TRACE(schritt);
            // Grows to some thousand units, then shrinks again.
            const int einfuegen = schritt < f.schritte * 2 / 3 ? 8 : 5;
            const std::uint64_t p = zufallsStelle(z, mit.typ(tm), modell.t.size(), zuletzt);
            if (std::uniform_int_distribution<int>(0, 9)(z) < einfuegen) {
                const std::u16string s = zufallsText(z);
                mit.fuegeEin(tm, p, s);
                ohne.fuegeEin(to, p, s);
                modell.fuegeEin(p, s);
            } else {
                const std::uint64_t n = zufallsLaenge(z, mit.typ(tm), p);
                mit.entferne(tm, p, n);
                ohne.entferne(to, p, n);
                modell.entferne(p, n);
            }
            ASSERT_EQ(mit.text(tm), modell.t);
            ASSERT_EQ(ohne.text(to), modell.t);
            ASSERT_TRUE(mit.suchmarkenStimmen(tm));
            if (f.fremdAlle > 0 && schritt % f.fremdAlle == 0) {
                // The other device edits its copy, then each side takes in
                // the other's state.
                for (int k = 0; k < 3; ++k) {
                    const std::uint64_t q = zufallsStelle(z, fremd.typ(tf), fremd.text(tf).size(), fremdZuletzt);
                    if (std::uniform_int_distribution<int>(0, 2)(z) > 0) {
                        fremd.fuegeEin(tf, q, zufallsText(z));
                    } else {
                        fremd.entferne(tf, q, zufallsLaenge(z, fremd.typ(tf), q));
                    }
                }
                const Bytes vonFremd = fremd.sichere();
                mit.wendeAn(vonFremd);
                ohne.wendeAn(vonFremd);
                fremd.wendeAn(mit.sichere());
                ASSERT_EQ(mit.text(tm), ohne.text(to));
                modell.t = mit.text(tm);
            }
            if (schritt % 25 == 0) {
                ASSERT_EQ(mit.sichere(), ohne.sichere());
            }
        }
        EXPECT_EQ(mit.sichere(), ohne.sichere());
        // Loaded afresh, the state is the same again.
        Dokument geladen(1);
        geladen.wendeAn(mit.sichere());
        EXPECT_EQ(geladen.sichere(), mit.sichere());
        EXPECT_EQ(geladen.text(geladen.wurzel("text")), modell.t);
    }
}

}  // namespace
