// Transcript paragraphs from text and from a recording's pauses.
#include "LesewerftKern/Studie/Transkripttext.hpp"
#include "hilfen.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace LesewerftKern;

namespace {

using E = Absatzentwurf;
using ms = std::optional<std::int64_t>;

QString u8(const char* t) { return QString::fromUtf8(t); }

struct Textfall {
    const char* name;
    const char* text;
    std::vector<E> soll;
};

TEST(Transkripttext, AbsaetzeAusText) {
    const std::vector<Textfall> faelle = {
        {"leer", "", {}},
        {"nur Leerzeilen und Zeitmarken", "\n  \n#00:00:01#\n\t\n", {}},
        {"Marke am Ende", "I: Wie kam es dazu?   #00:01:23-4#", {{u8("I"), u8("Wie kam es dazu?"), ms(83400)}}},
        {"Zeitformen",
         "B: a #1:02:03#\nB: b #01:02:03.0#\nB: c #01:02:03,0#",
         {{u8("B"), u8("a"), ms(3723000)}, {u8("B"), u8("b"), ms(3723000)}, {u8("B"), u8("c"), ms(3723000)}}},
        {"zwei Stellen nach dem Trenner sind keine Marke",
         "B: x #00:01:23-45#",
         {{u8("B"), u8("x #00:01:23-45#"), std::nullopt}}},
        {"Text vor dem ersten Sprecher",
         "Vorwort hier\nI: Frage",
         {{u8(""), u8("Vorwort hier"), std::nullopt}, {u8("I"), u8("Frage"), std::nullopt}}},
        {"Fortsetzung und Leerzeile",
         "B: erster Teil\n\nzweiter Teil #00:00:05#",
         {{u8("B"), u8("erster Teil zweiter Teil"), ms(5000)}}},
        {"Sprecherzeile nur mit Marke wird gefüllt",
         "B: #00:00:07#\nText danach #00:00:09#",
         {{u8("B"), u8("Text danach"), ms(7000)}}},
        {"Sprecherzeile nur mit Marke bleibt leer", "B: #00:00:07#\nI: Ja", {{u8("I"), u8("Ja"), std::nullopt}}},
        {"zwei Marken in einer Zeile",
         "B: a #00:00:01# b #00:00:02#",
         {{u8("B"), u8("a  b"), ms(1000)}}},
        {"Marke allein gibt keine Zeit",
         "B: ohne Zeit\n#00:00:03#\nweiter",
         {{u8("B"), u8("ohne Zeit weiter"), std::nullopt}}},
        {"Zeilenenden CRLF", "I: a\r\nB: b\r\n", {{u8("I"), u8("a"), std::nullopt}, {u8("B"), u8("b"), std::nullopt}}},
        {"kleiner Sprecher ist keine Marke", "B: a\ni: b", {{u8("B"), u8("a i: b"), std::nullopt}}},
        {"Name mit Punkt ist keine Marke", "B: a\nDr. Meier: b", {{u8("B"), u8("a Dr. Meier: b"), std::nullopt}}},
        {"Wort mit Doppelpunkt ist ein Sprecher",
         "Zeit: genug\nB12: x\nB123: y",
         {{u8("Zeit"), u8("genug"), std::nullopt}, {u8("B12"), u8("x B123: y"), std::nullopt}}},
        {"andere Zeilenwechsel",
         "I: a\u2028B: b\u0085I: c\u000BB: d",
         {{u8("I"), u8("a"), std::nullopt},
          {u8("B"), u8("b"), std::nullopt},
          {u8("I"), u8("c"), std::nullopt},
          {u8("B"), u8("d"), std::nullopt}}},
        {"Umlaut als erster Buchstabe", "Ärztin: ja", {{u8("Ärztin"), u8("ja"), std::nullopt}}},
    };
    for (const Textfall& f : faelle) EXPECT_EQ(absaetzeAusText(QString::fromUtf8(f.text)), f.soll) << f.name;
}

TEST(Transkripttext, Absatzteile) {
    struct Fall {
        const char* name;
        const char* text;
        const char* sprecher;
        std::vector<E> soll;
    };
    const std::vector<Fall> faelle = {
        {"markiert und abwechselnd", "Ja, genau.\nI: Und dann?\nDann bin ich gegangen.", "B",
         {{u8("B"), u8("Ja, genau."), {}}, {u8("I"), u8("Und dann?"), {}}, {u8("B"), u8("Dann bin ich gegangen."), {}}}},
        {"Interviewer teilt", "eins\nzwei", "I", {{u8("I"), u8("eins"), {}}, {u8("B"), u8("zwei"), {}}}},
        {"B2 wechselt mit I", "a\nb\nc\nd", "B2",
         {{u8("B2"), u8("a"), {}}, {u8("I"), u8("b"), {}}, {u8("B2"), u8("c"), {}}, {u8("I"), u8("d"), {}}}},
        {"eine Zeile mit Marke", "  I: Frage  ", "B", {{u8("I"), u8("Frage"), {}}}},
        {"nur Marke", "B:", "I", {{u8("B"), u8(""), {}}}},
        {"Leerzeilen zählen nicht", "a\n\n  \nb", "B", {{u8("B"), u8("a"), {}}, {u8("I"), u8("b"), {}}}},
        {"kleines i ist keine Marke", "i: x", "B", {{u8("B"), u8("i: x"), {}}}},
        {"B00 ist eine Marke", "B00: x", "I", {{u8("B00"), u8("x"), {}}}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(absatzteile(QString::fromUtf8(f.text), QString::fromUtf8(f.sprecher)), f.soll) << f.name;
}

std::vector<float> ton(std::size_t fenster, float laut, const std::vector<std::pair<int, int>>& still) {
    std::vector<float> s(fenster * 320);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = (i % 2 ? laut : -laut);
    for (auto [von, bis] : still)
        for (std::size_t i = std::size_t(von) * 320; i < std::size_t(bis) * 320; ++i) s[i] = 0.0001f * (i % 2 ? 1 : -1);
    return s;
}

TEST(Transkripttext, Pausen) {
    EXPECT_TRUE(pausen(std::vector<float>(319, 0.f), 16000, 0).empty()) << "kürzer als ein Fenster";
    EXPECT_EQ(pausen(std::vector<float>(50 * 320, 0.f), 16000, 500), (std::vector<Pause>{{500, 1500}}))
        << "Stille über den ganzen Abschnitt, bis zu seinem Ende";
    EXPECT_TRUE(pausen(ton(200, 0.3f, {{10, 59}}), 16000, 0).empty()) << "49 Fenster sind keine Pause";
    EXPECT_EQ(pausen(ton(200, 0.3f, {{10, 60}}), 16000, 0), (std::vector<Pause>{{200, 1200}}));
    EXPECT_EQ(pausen(ton(400, 0.3f, {{100, 175}}), 16000, 120000), (std::vector<Pause>{{122000, 123500}}));
    EXPECT_TRUE(pausen(std::vector<float>(400 * 320, 0.2f), 16000, 0).size() == 1)
        << "gleich laut ist überall still: die Schwelle folgt dem eigenen Ruhepegel";
}

TEST(Transkripttext, AbsaetzeAusAbschnitten) {
    const auto t = [](std::int64_t von, std::int64_t bis, const char* text) {
        return Tonabschnitt{von, bis, QString::fromUtf8(text)};
    };
    EXPECT_TRUE(absaetze(std::vector<Tonabschnitt>{}, {}).empty());
    EXPECT_TRUE(absaetze({t(0, 10, "  "), t(20, 30, "\n")}, {}).empty());
    EXPECT_EQ(absaetze({t(0, 1000, "Ja."), t(1999, 2500, "Genau.")}, {}),
              (std::vector<E>{{u8("B"), u8("Ja. Genau."), ms(0)}}))
        << "999 ms Abstand";
    EXPECT_EQ(absaetze({t(0, 1000, "Ja."), t(2000, 2500, "Genau.")}, {}).size(), 2u) << "1000 ms Abstand";
    EXPECT_EQ(absaetze({t(0, 1000, "Wie war das?"), t(1100, 2500, "Schwer.")}, {}),
              (std::vector<E>{{u8("I"), u8("Wie war das?"), ms(0)}, {u8("B"), u8("Schwer."), ms(1100)}}));
    EXPECT_EQ(absaetze({t(0, 1000, "Was? Nein, doch."), t(1100, 2500, "Gut.")}, {}),
              (std::vector<E>{{u8("B"), u8("Was? Nein, doch. Gut."), ms(0)}}))
        << "eine Frage mitten im Absatz macht ihn nicht zu dem des Interviewers";
    EXPECT_EQ(absaetze({t(0, 1000, "a"), t(1100, 1200, " "), t(1500, 2000, "b")}, {}),
              (std::vector<E>{{u8("B"), u8("a b"), ms(0)}}))
        << "ein leerer Abschnitt verschiebt das Ende nicht";
    EXPECT_EQ(absaetze({t(0, 1000, "a"), t(500, 2000, "b")}, {}).size(), 1u) << "überlappend";
    EXPECT_EQ(absaetze({t(0, 1000, "a"), t(500, 2000, "b")}, {{1400, 1600}}).size(), 2u)
        << "eine Pause reicht ins Fenster";
    EXPECT_EQ(absaetze({t(0, 3000, "a"), t(3100, 4000, "b")}, {{1000, 1900}}).size(), 1u)
        << "die Pause endet vor dem Fenster";
}

TEST(Transkripttext, Zeitmarke) {
    EXPECT_EQ(zeitmarke(3723400), QStringLiteral("01:02:03"));
    EXPECT_EQ(zeitmarke(36000000), QStringLiteral("10:00:00"));
    EXPECT_EQ(zeitmarke(400000000), QStringLiteral("111:06:40"));
}

}  // namespace
