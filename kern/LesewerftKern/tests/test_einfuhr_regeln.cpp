// The shared text rules and the reading model of the manuscript import.
#include "LesewerftKern/Einfuhr/Erkennung.hpp"
#include "LesewerftKern/Einfuhr/Lesemodell.hpp"
#include "LesewerftKern/Grund/Muster.hpp"
#include "LesewerftKern/Einfuhr/Textregeln.hpp"

#include <gtest/gtest.h>

#include "hilfen.hpp"

using namespace LesewerftKern;

namespace {

QString u(const char* t) { return QString::fromUtf8(t); }

}  // namespace

TEST(Lesemodell, FormatNachEndung) {
    struct Fall {
        const char* datei;
        std::optional<Arbeitsformat> format;
    } faelle[] = {
        {"/a/Kapitel.DOCX", Arbeitsformat::docx}, {"notes.MD", Arbeitsformat::markdown},
        {"a.Mkd", Arbeitsformat::markdown},       {"vorlage.dotx", Arbeitsformat::docx},
        {"x.fodt", Arbeitsformat::odt},           {"alt.doc", Arbeitsformat::doc},
        {"entwurf.pages", std::nullopt},          {"ohneEndung", std::nullopt},
        {"x.docx.bak", std::nullopt},             {".md", std::nullopt},
    };
    for (const Fall& f : faelle) EXPECT_EQ(Arbeitsformate::ausDatei(u(f.datei)), f.format) << f.datei;
    EXPECT_EQ(Arbeitsformate::ausRawValue(u("markdown")), Arbeitsformat::markdown);
    EXPECT_EQ(Arbeitsformate::ausRawValue(u("md")), std::nullopt);
    EXPECT_EQ(Arbeitsformate::name(Arbeitsformat::doc), u("ältere Word-Datei"));
}

TEST(Lesemodell, TextFettUndStand) {
    Rohabsatz r;
    r.stuecke = {{u("Wie bereits"), false, false}, {QString(QChar(fussnotenmarke)), false, false},
                 {u(" gezeigt"), false, false}};
    EXPECT_EQ(r.text(), u("Wie bereits gezeigt"));

    Rohabsatz nurLeer;
    nurLeer.stuecke = {{u("  "), false, true}};
    EXPECT_FALSE(nurLeer.ganzFett());
    Rohabsatz kopf;
    kopf.stuecke = {{u("Methoden"), false, true}, {u(" "), false, false}};
    EXPECT_TRUE(kopf.ganzFett());
    kopf.stuecke.push_back({u("x"), false, false});
    EXPECT_FALSE(kopf.ganzFett());

    EXPECT_EQ(Lesestand(1.5, u("a")).anteil, 1.0);
    EXPECT_EQ(Lesestand(-0.2, u("a")).anteil, 0.0);
    EXPECT_EQ(Lesestand(0.25, u("a")).anteil, 0.25);
}

TEST(Textregeln, ZeilenZusammen) {
    struct Fall {
        QStringList zeilen;
        const char* erwartet;
    } faelle[] = {
        {{u("Kranken-"), u("haus")}, "Krankenhaus"},
        {{u("Pflege-"), u("und Gesundheitsberufe")}, "Pflege- und Gesundheitsberufe"},
        {{u("Covid-"), u("19")}, "Covid- 19"},
        {{u("E-"), u("Mail")}, "E- Mail"},
        {{u("siehe https://example.org/pfad/"), u("weiter.html")}, "siehe https://example.org/pfad/weiter.html"},
        {{u("doi:10.1000/abc-"), u("def")}, "doi:10.1000/abc-def"},
        {{u("  a  "), u(""), u(" b")}, "a b"},
        {{}, ""},
        {{u("   "), u("\t")}, ""},
        {{u("Gesund\u00AD"), u("Heit")}, "Gesund\u00AD Heit"},
        {{u("Gesund\u00AD"), u("heit")}, "Gesundheit"},
        {{u("\u00A0Wort-\u00A0"), u("teil")}, "Wortteil"},
        {{u("3-"), u("fach")}, "3- fach"},
        {{u("Text mit Emoji 😀-"), u("weiter")}, "Text mit Emoji 😀- weiter"},
    };
    for (const Fall& f : faelle) EXPECT_EQ(zeilenZusammen(f.zeilen), u(f.erwartet)) << f.erwartet;
}

TEST(Textregeln, NummerUndTitel) {
    struct Fall {
        const char* zeile;
        std::optional<QString> nummer;
        const char* titel;
    } faelle[] = {
        {"3 Methoden", u("3"), "Methoden"},
        {"2.1. Stand der Forschung", u("2.1"), "Stand der Forschung"},
        {"3.1.2.4.5.6 Titel", u("3.1.2.4.5.6"), "Titel"},
        {"3.1.2.4.5.6.7 Titel", std::nullopt, "3.1.2.4.5.6.7 Titel"},
        {"Kapitel 4", u("4"), ""},
        {"KAPITEL 4. Ergebnisse", u("4"), "Ergebnisse"},
        {"Chapter 2 – Methods", u("2"), "Methods"},
        {"3.Methoden", std::nullopt, "3.Methoden"},
        {"2020 Bericht", std::nullopt, "2020 Bericht"},
        {"  4\u00A0Diskussion \n", u("4"), "Diskussion"},
        {"Einleitung", std::nullopt, "Einleitung"},
    };
    for (const Fall& f : faelle) {
        const NummerUndTitel n = nummerUndTitel(u(f.zeile));
        EXPECT_EQ(n.nummer, f.nummer) << f.zeile;
        EXPECT_EQ(n.titel, u(f.titel)) << f.zeile;
    }
}

TEST(Textregeln, Sonderart) {
    struct Fall {
        const char* zeile;
        std::optional<Teilart> art;
    } faelle[] = {
        {"Literaturverzeichnis", Teilart::literatur},
        {"6 Literaturverzeichnis", Teilart::literatur},
        {"Literatur:", Teilart::literatur},
        {"Inhaltsverzeichnis Seite", Teilart::inhaltsverzeichnis},
        {"II. Abstract", Teilart::vorn},
        {"Anhang B: Interviewleitfaden", Teilart::anhang},
        {"Anlage 2", Teilart::anhang},
        {"Eidesstattliche Versicherung", Teilart::anhang},
        {"List of Figures", Teilart::material},
        {"Einleitung", std::nullopt},
        {"Fazit. ", std::nullopt},
        {"Anhangsweise", std::nullopt},
    };
    for (const Fall& f : faelle) EXPECT_EQ(sonderart(u(f.zeile)), f.art) << f.zeile;
}

TEST(Textregeln, IstKapitelnameUndSchluessel) {
    struct Fall {
        const char* zeile;
        bool kapitel;
    } faelle[] = {
        {"Einleitung", true},     {"2.1 Methodisches Vorgehen", true}, {"IV. Diskussion:", true},
        {"Fazit :", true},        {"Fazit. ", true},                  {"Anlage 2", false},
        {"Appendix C", true},     {"Eidesstattliche Versicherung", true},
        {"Literatur", true},      {"Die Pflege im Wandel", false},
    };
    for (const Fall& f : faelle) EXPECT_EQ(istKapitelname(u(f.zeile)), f.kapitel) << f.zeile;
    EXPECT_EQ(schluessel(u("Fazit :")), u("fazit"));
    // The line is trimmed before its points go, so a blank after the point
    // does not keep it.
    EXPECT_EQ(schluessel(u("Fazit. ")), u("fazit"));
    EXPECT_EQ(schluessel(u("II. Methoden")), u("methoden"));
    EXPECT_EQ(schluessel(u("ii. methoden")), u("ii. methoden"));
}

TEST(Textregeln, KurzWieUeberschrift) {
    struct Fall {
        QString zeile;
        bool ja;
    } faelle[] = {
        {u("Wie erleben Pflegende den Nachtdienst?"), true},
        {u("Wie erleben Pflegende in der Langzeitpflege den Nachtdienst und was hilft ihnen dabei?"), false},
        {u("Das ist ein Satz."), false},
        {u("Achtung!"), false},
        {u("Aufzählung;"), false},
        {QString(121, QLatin1Char('a')), false},
        {QString(120, QLatin1Char('a')), true},
        {u("eins zwei drei vier fünf sechs sieben acht neun zehn elf zwölf dreizehn vierzehn"), true},
        {u("eins zwei drei vier fünf sechs sieben acht neun zehn elf zwölf dreizehn vierzehn fünfzehn"), false},
        {u("   "), false},
        {u("3 Methoden"), true},
    };
    for (const Fall& f : faelle) EXPECT_EQ(kurzWieUeberschrift(f.zeile), f.ja) << f.zeile.toStdString();
}

TEST(Textregeln, MusterWerdenEinmalUebersetzt) {
    // Warm every rule once, then run them again: no further compilation.
    for (int i = 0; i < 2; ++i) {
        nummerUndTitel(u("2.1 Titel"));
        sonderart(u("Anhang A"));
        eintragsanfang(u("Muster, A. (2019)."));
        istMetadatenzeile(u("Gutachter: X"));
    }
    const auto vorher = Muster::uebersetzt();
    for (int i = 0; i < 50; ++i) {
        nummerUndTitel(u("Kapitel 3 Ergebnisse"));
        sonderart(u("Literatur Seite"));
        eintragsanfang(u("MUSTER, Klara (Hrsg.):"));
        istMetadatenzeile(u("ORCID 0000"));
    }
    EXPECT_EQ(Muster::uebersetzt(), vorher);
}
