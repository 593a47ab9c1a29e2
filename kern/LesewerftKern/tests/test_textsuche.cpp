// Find in text: markdown marks that do not show are skipped, hits are UTF-16
// ranges of the given text.
#include "LesewerftKern/Grund/Textsuche.hpp"

#include <gtest/gtest.h>

using namespace LesewerftKern;
using Textsuche::Treffer;

namespace {

struct Fall {
    const char* name;
    QString text;
    QString wort;
    bool gross;
    bool ganzesWort;
    std::vector<Treffer> treffer;
};

TEST(Textsuche, Faelle) {
    const std::vector<Fall> faelle = {
        {"nur Leerzeichen", "Wort", "   ", false, false, {}},
        {"Gross zaehlt", "ein wort", "Wort", true, false, {}},
        {"Gross egal, Bereich im Text", "ein Wort", "wort", false, false, {{4, 8}}},
        {"Ueberschrift", "# Einleitung", "einleitung", false, false, {{2, 12}}},
        {"Raute am Zeilenanfang nie", "# Einleitung\n## Teil", "#", false, false, {}},
        {"Raute mitten in der Zeile", "Nummer #3", "#", false, false, {{7, 8}}},
        {"Aufzaehlung", "- Punkt", "punkt", false, false, {{2, 7}}},
        {"Strich ohne Leerzeichen bleibt", "-Punkt", "-punkt", false, false, {{0, 6}}},
        {"nur eine Marke je Zeile", "> - Punkt", "- punkt", false, false, {{2, 9}}},
        {"zweite Zeile", "x\n# Titel", "titel", false, false, {{4, 9}}},
        {"ganzes Wort: Ansatz", "Ansatz", "an", false, true, {}},
        {"ganzes Wort: Plan", "Plan", "an", false, true, {}},
        {"ganzes Wort: an, der", "an, der", "an", false, true, {{0, 2}}},
        {"Teilwort: Ansatz", "Ansatz", "an", false, false, {{0, 2}}},
        {"Teilwort: Plan", "Plan", "an", false, false, {{2, 4}}},
        {"woertlich mit Unterstrich", "a_b", "a_b", false, false, {{0, 3}}},
        {"Unterstrich faellt weg", "a_b", "ab", false, false, {{0, 3}}},
        {"fett: nur die Buchstaben", "**fett** und", "fett", false, false, {{2, 6}}},
        {"ueber die Marke hinweg", "*fett* und", "fett und", false, false, {{1, 10}}},
        {"fett als ganzes Wort", "x**wort**y", "wort", false, true, {}},
        {"fett als ganzes Wort mit Rand", "**wort**", "wort", false, true, {{2, 6}}},
        {"Kommentar: Inhalt lesbar", "x <!-- notiz --> y", "notiz", false, false, {{7, 12}}},
        {"Kommentarklammer nie", "x <!-- notiz --> y", "<!--", false, false, {}},
        {"Platzhalter trennt Woerter", "wort\uFFFCwort", "wort", false, true, {{0, 4}, {5, 9}}},
        {"keine Ueberlappung", "aaaa", "aa", false, false, {{0, 2}, {2, 4}}},
        {"Emoji davor verschiebt um zwei", "\U0001F600 wort", "wort", false, false, {{3, 7}}},
        {"kombinierender Akzent gehoert zum Zeichen", "cafe\u0301 cafe", "cafe", false, true, {{6, 10}}},
        {"Akzent in Muster und Text", "ein cafe\u0301!", "cafe\u0301", false, true, {{4, 9}}},
        {"CRLF beginnt eine Zeile", "a\r\n# b", "b", false, false, {{5, 6}}},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(Textsuche::treffer(f.text, f.wort, f.gross, f.ganzesWort), f.treffer) << f.name;
        EXPECT_EQ(Textsuche::zahl(f.text, f.wort, f.gross, f.ganzesWort), static_cast<int>(f.treffer.size()))
            << f.name;
    }
}

}  // namespace
