// The sheet reader that follows edits gives, after every edit, exactly the
// reading of the whole text: random edit sequences over a UTF-16 text (as the
// editor holds it, surrogate pairs never split) are compared step by step.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "Rechenkern.hpp"

namespace {

std::string utf8(const std::u16string& s) {
    std::string aus;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size()) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        }
        if (c < 0x80) {
            aus += static_cast<char>(c);
        } else if (c < 0x800) {
            aus += static_cast<char>(0xC0 | (c >> 6));
            aus += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            aus += static_cast<char>(0xE0 | (c >> 12));
            aus += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            aus += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            aus += static_cast<char>(0xF0 | (c >> 18));
            aus += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            aus += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            aus += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return aus;
}

// Random edits the way a writer makes them.
class Schreiber {
  public:
    // Without colons no line can be a link reference definition, which
    // makes the reader read the whole sheet instead of the changed lines.
    Schreiber(unsigned saat, bool mit_doppelpunkt) : zufall_(saat) {
        if (mit_doppelpunkt) return;
        std::erase(zeichen_, u":");
        std::erase_if(stuecke_, [](const std::u16string& s) { return s.find(u':') != std::u16string::npos; });
    }

    void schritt(std::u16string& t) {
        switch (wahl(10)) {
            case 0:
            case 1:
            case 2: tippe(t, zeichen_[wahl(zeichen_.size())]); break;
            case 3: loesche(t, 1 + wahl(3)); break;
            case 4: loesche(t, 1 + wahl(40)); break;
            case 5: tippe(t, stuecke_[wahl(stuecke_.size())]); break;
            case 6: tippe(t, wahl(2) ? u"<!--" : u"-->"); break;
            case 7: zeilenanfang(t, wahl(2) ? u"# " : (wahl(2) ? u"1. " : u"> ")); break;
            case 8: tippe(t, u"\uFFFC"); break;
            default: tippe(t, u"\n"); break;
        }
    }

  private:
    std::size_t wahl(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(zufall_); }

    // A position that does not split a surrogate pair.
    std::size_t stelle(const std::u16string& t) {
        std::size_t p = wahl(t.size() + 1);
        if (p > 0 && p < t.size() && t[p] >= 0xDC00 && t[p] < 0xE000) --p;
        return p;
    }

    void tippe(std::u16string& t, const std::u16string& s) { t.insert(stelle(t), s); }

    void loesche(std::u16string& t, std::size_t n) {
        if (t.empty()) return;
        const std::size_t von = stelle(t);
        std::size_t bis = std::min(t.size(), von + n);
        if (bis < t.size() && t[bis] >= 0xDC00 && t[bis] < 0xE000) ++bis;
        t.erase(von, bis - von);
    }

    void zeilenanfang(std::u16string& t, const std::u16string& s) {
        std::size_t p = stelle(t);
        while (p > 0 && t[p - 1] != u'\n') --p;
        t.insert(p, s);
    }

    std::mt19937 zufall_;
    std::vector<std::u16string> zeichen_ = {u"a", u"b", u" ", u" ", u"*", u"_", u"#", u"-", u"1", u".",
                                                  u"\t", u"ä", u"\U0001F600", u"[", u"]", u"^", u":", u"\\",
                                                  u"{", u"}", u"<", u">", u"!", u"2", u"\u00A0"};
    std::vector<std::u16string> stuecke_ = {
        u"Stürze gehören zu den häufigsten Ereignissen im Pflegeheim.",
        u"## Methode {#kap:methode}\n",
        u"1. erstens\n2. zweitens\n3. drittens\n",
        u"\t- Punkt\n\t\t- tiefer\n",
        u"> Ein Zitat mit *Betonung* \uFFFC.\n",
        u"**fett** und *kursiv* und ***beides***",
        u"^[Fußnote mit *x* und \uFFFC]",
        u"<!-- ein Kommentar\nüber zwei Zeilen -->",
        u"[a]: /ziel\n",
        u"[a] *b [c* d]",
        u"\\*kein\\* \\<!--",
        u"😀 \U0001F4DA \uFFFC\uFFFC",
        u"\n\n",
    };
};

void vergleiche_lauf(unsigned saat, std::size_t schritte, std::u16string text, bool mit_doppelpunkt = true) {
    Schreiber schreiber(saat, mit_doppelpunkt);
    const std::shared_ptr<Rechenkern::Blattleser> leser = Rechenkern::Blattleser::neu();
    for (std::size_t i = 0; i < schritte; ++i) {
        if (text.size() > 3000) text.erase(0, 1000);
        schreiber.schritt(text);
        const std::string t = utf8(text);
        const Rechenkern::Blattbaum fortlaufend = leser->lies(t);
        const Rechenkern::Blattbaum ganz = Rechenkern::liesBlatt(t);
        ASSERT_EQ(fortlaufend, ganz) << "Saat " << saat << ", Schritt " << i << ", Text:\n" << t;
    }
}

TEST(Blattleser, RandomEditSequencesReadLikeTheWholeText) {
    for (unsigned saat = 1; saat <= 12; ++saat) vergleiche_lauf(saat, 600, u"");
}

TEST(Blattleser, RandomEditSequencesWithoutReferenceDefinitions) {
    for (unsigned saat = 20; saat <= 31; ++saat) vergleiche_lauf(saat, 600, u"", false);
}

TEST(Blattleser, EditsInALongSheetReadLikeTheWholeText) {
    std::u16string text;
    for (int i = 0; i < 40; ++i) {
        text += u"# Kapitel {#kap:k" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) + u"}\n";
        text += u"Sturzprophylaxe ist *wichtig* \uFFFC und **belegt** \U0001F600.\n1. eins\n2. zwei\n\n";
        if (i % 7 == 3) text += u"<!-- offen\n";
        if (i % 7 == 5) text += u"zu -->\n";
    }
    vergleiche_lauf(99, 400, text, false);
}

TEST(Blattleser, CommentOpenedAtTheTopAndClosedAtTheEnd) {
    const std::shared_ptr<Rechenkern::Blattleser> leser = Rechenkern::Blattleser::neu();
    std::string text = "# Titel\n1. eins\n2. zwei\n*x* \xEF\xBF\xBC\n";
    for (const std::string& neu : {std::string("<!--") + text, std::string("<!--") + text + "-->",
                                   text + "-->", "1. null\n" + text, text}) {
        EXPECT_EQ(leser->lies(neu), Rechenkern::liesBlatt(neu)) << neu;
    }
}

TEST(Blattleser, UnchangedAndEmptyTexts) {
    const std::shared_ptr<Rechenkern::Blattleser> leser = Rechenkern::Blattleser::neu();
    EXPECT_EQ(leser->lies(""), Rechenkern::liesBlatt(""));
    EXPECT_EQ(leser->lies("a"), Rechenkern::liesBlatt("a"));
    EXPECT_EQ(leser->lies("a"), Rechenkern::liesBlatt("a"));
    EXPECT_EQ(leser->lies(""), Rechenkern::liesBlatt(""));
}

}  // namespace
