// The style check and the abbreviation finder on small texts, case by case.
#include "LesewerftKern/Pruefen/Stilpruefung.hpp"
#include "LesewerftKern/Pruefen/Textzeilen.hpp"

#include "hilfen.hpp"

#include <gtest/gtest.h>

using namespace LesewerftKern;
using Art = Auffaelligkeit::Art;

namespace {

// A finding written as kind plus the text it covers, for readable tables.
struct Kurz {
    Art art;
    QString stelle;
    bool operator==(const Kurz&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Kurz& k) {
    return os << "{" << int(k.art) << ", " << k.stelle.toStdString() << "}";
}

std::vector<Kurz> kurz(const QString& text, const QStringList& meiden = {}) {
    std::vector<Kurz> aus;
    for (const Auffaelligkeit& a : pruefe(text, meiden)) aus.push_back({a.art, text.mid(a.bereich.von, a.bereich.laenge)});
    return aus;
}

std::vector<Kurz> nur(Art art, const QString& text, const QStringList& meiden = {}) {
    std::vector<Kurz> aus;
    for (const Kurz& k : kurz(text, meiden))
        if (k.art == art) aus.push_back(k);
    return aus;
}

// n different short filler words (never reported themselves).
QString fueller(int n) {
    static const QStringList w = QString::fromUtf8("ab bc cd de ef fg gh hi ij jk kl lm").split(u' ');
    return w.mid(0, n).join(u' ');
}

}  // namespace

TEST(Stilpruefung, NothingToFindInEmptyOrPunctuationText) {
    EXPECT_TRUE(pruefe(QString(), {}).empty());
    EXPECT_TRUE(pruefe(u"… !? ,;: --"_qs, {u"x"_qs}).empty());
}

TEST(Stilpruefung, DoubledWords) {
    struct Fall {
        QString text;
        std::vector<Kurz> erwartet;
    };
    const std::vector<Fall> faelle = {
        {u"und und"_qs, {{Art::doppelt, u"und und"_qs}}},
        {u"und\nund"_qs, {}},
        {u"und\rund"_qs, {}},
        {u"und\u2029und"_qs, {}},
        {u"2020 2020"_qs, {}},
        {u"die Frau, die die Tür öffnet"_qs, {}},
        {u"in der der Stadt"_qs, {}},
        {u"Die die"_qs, {{Art::doppelt, u"Die die"_qs}}},
        {u"Er sah die die Tür"_qs, {{Art::doppelt, u"die die"_qs}}},
        {u"Das Wort\u00A0Wort"_qs, {{Art::doppelt, u"Wort\u00A0Wort"_qs}}},
        {u"Pflege- Pflege"_qs, {}},
    };
    for (const Fall& f : faelle) EXPECT_EQ(nur(Art::doppelt, f.text), f.erwartet) << f.text.toStdString();
}

TEST(Stilpruefung, CloseRepetitionsWithinTenWordsOfOneSentence) {
    const QString neun = u"Versorgung "_qs + fueller(9) + u" Versorgung"_qs;
    const QString zehn = u"Versorgung "_qs + fueller(10) + u" Versorgung"_qs;
    struct Fall {
        QString text;
        int funde;
    };
    const std::vector<Fall> faelle = {
        {neun, 1},
        {zehn, 0},
        {u"Versorgung ist gut. Versorgung bleibt"_qs, 0},
        {u"Versorgung ist gut: Versorgung bleibt"_qs, 0},
        {u"Haus und Haus und Haus"_qs, 0},
        {u"werden sie werden"_qs, 0},
        {u"zwischen uns zwischen"_qs, 0},
        {u"Versorgung Versorgung"_qs, 0},  // already doubled
        {u"COVID und COVID"_qs, 0},          // more than one capital
        {u"Pflege und Pflege und Pflege"_qs, 2},
    };
    for (const Fall& f : faelle) EXPECT_EQ(nur(Art::dicht, f.text).size(), std::size_t(f.funde)) << f.text.toStdString();
    ASSERT_EQ(nur(Art::dicht, neun).size(), 1u);
    EXPECT_EQ(pruefe(neun, {}).front().bereich.von, neun.lastIndexOf(u"Versorgung"_qs));
    // The doubled pair is not also reported as a close repetition.
    EXPECT_EQ(kurz(u"Versorgung Versorgung"_qs), (std::vector<Kurz>{{Art::doppelt, u"Versorgung Versorgung"_qs}}));
}

TEST(Stilpruefung, ExcludedLinesAreNeitherReportedNorCounted) {
    const QString text = u"Wir wir\n```\nund und\n```\n> und und\nund und"_qs;
    const auto f = pruefe(text, {});
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].bereich, (Textbereich{0, 7}));
    EXPECT_EQ(f[1].bereich.von, text.lastIndexOf(u"und und"_qs));
    // The first word after a quote line begins a new sentence.
    EXPECT_TRUE(nur(Art::dicht, u"Pflege ist\n> Zitat\nPflege"_qs).empty());
    // Indented fences and quotes count too (spaces and tabs trimmed).
    EXPECT_TRUE(pruefe(u" \t```\nund und\n\u00A0```\n\t> und und"_qs, {}).empty());
}

TEST(Stilpruefung, AvoidedWords) {
    struct Fall {
        QString text;
        QStringList meiden;
        std::vector<Kurz> erwartet;
    };
    const std::vector<Fall> faelle = {
        {u"Im   Grunde genommen"_qs, {u"im Grunde"_qs, u"Im grunde"_qs}, {{Art::gemieden, u"Im   Grunde"_qs}}},
        {u"im Grundeigentum"_qs, {u"im Grunde"_qs}, {}},
        {u"quasi QUASI"_qs, {u"quasi"_qs, u" Quasi "_qs}, {{Art::gemieden, u"quasi"_qs}, {Art::gemieden, u"QUASI"_qs}}},
        {u"im\nGrunde"_qs, {u"im Grunde"_qs}, {{Art::gemieden, u"im\nGrunde"_qs}}},
        {u"a (b) c"_qs, {u"(b)"_qs, u"   "_qs}, {{Art::gemieden, u"(b)"_qs}}},
        {u"x \\E y"_qs, {u"\\E"_qs}, {{Art::gemieden, u"\\E"_qs}}},
        {u"> quasi\nquasi"_qs, {u"quasi"_qs}, {{Art::gemieden, u"quasi"_qs}}},
        {u"Ärger und ärger"_qs, {u"ÄRGER"_qs}, {{Art::gemieden, u"Ärger"_qs}, {Art::gemieden, u"ärger"_qs}}},
    };
    for (const Fall& f : faelle) EXPECT_EQ(nur(Art::gemieden, f.text, f.meiden), f.erwartet) << f.text.toStdString();
}

TEST(Stilpruefung, InconsistentVariants) {
    struct Fall {
        QString text;
        std::vector<Kurz> erwartet;
        QString grund;
    };
    const std::vector<Fall> faelle = {
        {u"Das Pflegeheim. Ein Pflegeheim. Im Pflege-Heim."_qs, {{Art::uneinheitlich, u"Pflege-Heim"_qs}},
         u"Sonst \u201EPflegeheim\u201C"_qs},
        {u"Ein Pflege Heim und ein Pflegeheim."_qs, {}, {}},
        {u"Daten sind da. Wir haben daten."_qs, {}, {}},
        {u"Eine E-Mail und eine Email."_qs, {{Art::uneinheitlich, u"Email"_qs}}, u"Sonst \u201EE-Mail\u201C"_qs},
        {u"Eine Email und eine E-Mail."_qs, {{Art::uneinheitlich, u"E-Mail"_qs}}, u"Sonst \u201EEmail\u201C"_qs},
        {u"Pflege Heim, Pflege Heim und Pflege-Heim"_qs, {{Art::uneinheitlich, u"Pflege-Heim"_qs}},
         u"Sonst \u201EPflege Heim\u201C"_qs},
    };
    for (const Fall& f : faelle) {
        const auto a = pruefe(f.text, {});
        std::vector<Kurz> k;
        for (const auto& x : a)
            if (x.art == Art::uneinheitlich) {
                k.push_back({x.art, f.text.mid(x.bereich.von, x.bereich.laenge)});
                EXPECT_EQ(x.grund, f.grund);
            }
        EXPECT_EQ(k, f.erwartet) << f.text.toStdString();
    }
}

TEST(Stilpruefung, AbbreviationsExplainedLate) {
    struct Fall {
        QString text;
        std::vector<Kurz> erwartet;
    };
    const std::vector<Fall> faelle = {
        {u"Die WHO rät. Die Weltgesundheitsorganisation (WHO) rät."_qs, {{Art::abkuerzung, u"WHO"_qs}}},
        {u"Die WHO (Weltgesundheitsorganisation) rät. Die WHO rät."_qs, {}},
        {u"Die WHO rät. Die WHO (2019) rät."_qs, {}},
        {u"Die WHO rät. Die WHO (S. 3) rät."_qs, {}},
        {u"Die WHO rät. Die WHO rät."_qs, {}},
        {u"Die Who rät. Die World Health Organization (Who) rät."_qs, {}},
        {u"Der ICN rät. Der Weltbund ( ICN ) rät."_qs, {{Art::abkuerzung, u"ICN"_qs}}},
    };
    for (const Fall& f : faelle) {
        const auto a = nur(Art::abkuerzung, f.text);
        EXPECT_EQ(a, f.erwartet) << f.text.toStdString();
    }
    const auto a = pruefe(u"Die WHO rät. Die Weltgesundheitsorganisation (WHO) rät."_qs, {});
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].bereich, (Textbereich{4, 3}));
    EXPECT_EQ(a[0].grund, u"Erst später erklärt"_qs);
}

TEST(Stilpruefung, FindingsAreSortedAndRangesCountUtf16) {
    // A character outside the BMP before the findings shifts them by two units.
    const QString text = u"\U0001F600 und und. Versorgung ist Versorgung"_qs;
    const auto a = pruefe(text, {u"ist"_qs});
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0].bereich, (Textbereich{3, 7}));
    EXPECT_EQ(a[1].art, Art::gemieden);
    EXPECT_EQ(a[2].art, Art::dicht);
    for (std::size_t i = 1; i < a.size(); ++i) EXPECT_LE(a[i - 1].bereich.von, a[i].bereich.von);
}

TEST(Abkuerzungen, IstKuerzel) {
    for (const QString& ja : {u"WHO"_qs, u"COVID-19"_qs, u"MeSH"_qs, u"ÄÖ"_qs})
        EXPECT_TRUE(istKuerzel(ja)) << ja.toStdString();
    for (const QString& nein : {u"W"_qs, u"Who"_qs, u"ABCDEFGHIJK"_qs, u"K.O."_qs, u"19-COVID"_qs, u""_qs})
        EXPECT_FALSE(istKuerzel(nein)) << nein.toStdString();
}

TEST(Abkuerzungen, Langform) {
    struct Fall {
        QString kurz, text;
        std::optional<QString> erwartet;
    };
    const std::vector<Fall> faelle = {
        {u"WHO"_qs, u"Die Weltgesundheitsorganisation"_qs, u"Weltgesundheitsorganisation"_qs},
        {u"WHO"_qs, u"World Health Organization"_qs, u"World Health Organization"_qs},
        {u"WHO"_qs, u"Die Gesundheit"_qs, std::nullopt},
        // The first letter must begin a word.
        {u"HG"_qs, u"Ahnung gut"_qs, std::nullopt},
        {u"COVID-19"_qs, u"Coronavirus disease 2019"_qs, u"Coronavirus disease 2019"_qs},
    };
    for (const Fall& f : faelle) EXPECT_EQ(langform(f.kurz, f.text), f.erwartet) << f.text.toStdString();
}

TEST(Abkuerzungen, DefinitionsInParentheses) {
    EXPECT_EQ(abkuerzungen({u"Die Weltgesundheitsorganisation (WHO) empfiehlt …"_qs}),
              (std::vector<Abkuerzung>{{u"WHO"_qs, u"Weltgesundheitsorganisation"_qs}}));
    EXPECT_EQ(abkuerzungen({u"Die WHO (World Health Organization) …"_qs}),
              (std::vector<Abkuerzung>{{u"WHO"_qs, u"World Health Organization"_qs}}));
    EXPECT_TRUE(abkuerzungen({u"gezeigt (siehe oben)"_qs, u"gezeigt (vgl. Kapitel 3)"_qs}).empty());
    // First definition wins; the list is sorted without regard to case.
    EXPECT_EQ(abkuerzungen({u"Die Weltgesundheitsorganisation (WHO) rät."_qs,
                            u"Die World Health Organization (WHO) rät. Die Arbeitsgemeinschaft Medizin (AGMed)"_qs}),
              (std::vector<Abkuerzung>{{u"AGMed"_qs, u"Arbeitsgemeinschaft Medizin"_qs},
                                       {u"WHO"_qs, u"Weltgesundheitsorganisation"_qs}}));
    // A parenthesis across a line break is no definition.
    EXPECT_TRUE(abkuerzungen({u"Die Weltgesundheitsorganisation (WHO\n)"_qs}).empty());
}

TEST(Textzeilen, ParagraphsAndLines) {
    const QString t = u"a\r\nb\rc\u2028d\u2029e\u0085f\n"_qs;
    std::vector<Textbereich> erwartetAbsaetze = {{0, 3}, {3, 2}, {5, 4}, {9, 4}};
    EXPECT_EQ(Textzeilen::absaetze(t), erwartetAbsaetze);
    EXPECT_EQ(Textzeilen::zeilen(t).size(), 6u);
    EXPECT_TRUE(Textzeilen::absaetze(QString()).empty());
}
