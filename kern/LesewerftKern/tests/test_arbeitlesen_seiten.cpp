// The steps of the PDF reader that work on lines, as tables of cases, and
// the reading entry with its caption pass.
#include "LesewerftKern/Arbeitlesen/Arbeitlesen.hpp"
#include "LesewerftKern/Arbeitlesen/Pdfseiten.hpp"
#include "LesewerftKern/Grund/Fehler.hpp"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "arbeitlesenhilfen.hpp"
#include "hilfen.hpp"

using namespace LesewerftKern;
using namespace arbeitlesenhilfen;

namespace {

const QChar mk(fussnotenmarke);
using Fall = Rohabsatz::Art::Fall;

Seitenzeile zl(const char* text, int seite = 0, double x = 72, double oben = 100, double groesse = 11,
               double rechts = 500) {
    Seitenzeile z;
    z.seite = seite;
    z.stuecke = {Stueck{u(text), false, false}};
    z.x = x;
    z.rechts = rechts;
    z.oben = oben;
    z.hoehe = groesse;
    z.groesse = groesse;
    return z;
}

Seitenwort wort(const char* text, double x, double oben, double breite, const char* schrift = "Times-Roman",
                bool leer = true, double hoehe = 10) {
    return {u(text), QRectF(x, oben, breite, hoehe), u(schrift), hoehe, leer};
}

}  // namespace

// ---- Lines of a page

TEST(Seitenzeilen, WoerterZuZeilen) {
    // Bold by name: 90 % of the visible length bold makes a bold line.
    // The number of a heading delivered after its title (a column of its
    // own) is joined to it at the front.
    const auto zs = zeilenAusWoertern({wort("Fettes", 72, 100, 30, "ABCDEF+Minion-SemiBold"),
                                       wort("Wort", 105, 100, 20, "ABCDEF+MINION-SEMIBOLD", false),
                                       wort("Methoden", 100, 130, 40), wort("2.1", 72, 130, 12, "Times", false),
                                       wort("x\ty", 72, 160, 10), wort("kursiv", 90, 160.5, 20, "Times-Italic"),
                                       wort("neu", 20, 160, 10)},
                                      0);
    ASSERT_EQ(zs.size(), 4u);
    EXPECT_EQ(zs[0].text(), u("Fettes Wort"));
    EXPECT_TRUE(zs[0].fett);
    EXPECT_EQ(zs[1].stuecke, (std::vector<Stueck>{{u("2.1 "), false, false}, {u("Methoden"), false, false}}));
    EXPECT_EQ(zs[1].x, 72);
    EXPECT_EQ(zs[2].stuecke, (std::vector<Stueck>{{u("x y "), false, false}, {u("kursiv"), true, false}}));
    EXPECT_EQ(zs[3].text(), u("neu"));  // starts left of the line: a new line
    // 9 of 10 units bold: bold; 8 of 10: not.
    const auto neun = zeilenAusWoertern({wort("abcdefghi", 0, 0, 50, "Bold", false), wort("j", 51, 0, 5, "Roman")}, 0);
    const auto acht = zeilenAusWoertern({wort("abcdefgh", 0, 0, 50, "Bold", false), wort("ij", 51, 0, 5, "Roman")}, 0);
    EXPECT_TRUE(neun.at(0).fett);
    EXPECT_FALSE(acht.at(0).fett);
    // Two labels side by side are never joined; a label with nothing at its right stays.
    const auto marken = zeilenAusWoertern({wort("2.", 90, 100, 8), wort("1.", 72, 100, 8, "T", false)}, 0);
    ASSERT_EQ(marken.size(), 2u);
    const auto allein = zeilenAusWoertern({wort("3.", 72, 100, 8)}, 0);
    EXPECT_EQ(allein.at(0).text(), u("3."));
}

TEST(Seitenzeilen, ErkannteZeilen) {
    // A box 20 × 200 points with ten letters is steep; with three letters it is not.
    const auto zs = erkannteSeitenzeilen({{u("Seitenrand"), QRectF(0, 0, 50, 500)}, {u("abc"), QRectF(100, 0, 50, 500)},
                                          {u("  zwei  "), QRectF(250, 103.75, 100, 25)}, {u("eins"), QRectF(500, 100, 100, 25)}},
                                         3, 612, 792, 2.5);
    ASSERT_EQ(zs.size(), 4u);
    EXPECT_EQ(zs[0].rolle, Rolle::zelle);
    EXPECT_EQ(zs[0].groesse, 11);
    EXPECT_FALSE(zs[0].erkannt);
    EXPECT_EQ(zs[1].rolle, Rolle::keine);
    EXPECT_TRUE(zs[1].erkannt);
    // Tops 1.5 points apart are ordered left to right: "zwei" (x 100) before "eins" (x 200).
    EXPECT_EQ(zs[2].text(), u("zwei"));
    EXPECT_DOUBLE_EQ(zs[2].oben, 41.5);
    EXPECT_EQ(zs[3].text(), u("eins"));
    const auto zwei = erkannteSeitenzeilen({{u("b"), QRectF(250, 105, 10, 25)}, {u("a"), QRectF(500, 100, 10, 25)}}, 0, 612, 792, 2.5);
    EXPECT_EQ(zwei[0].text(), u("a"));  // 2 points apart: by top
    // Heights 10, 12 and 30: median 12; sizes 9, 11 and 28.
    std::vector<std::vector<Seitenzeile>> seiten(1);
    for (double h : {10.0, 12.0, 30.0}) {
        Seitenzeile z = zl("x");
        z.hoehe = h;
        z.erkannt = true;
        seiten[0].push_back(z);
    }
    passeErkannteAn(seiten);
    EXPECT_EQ(seiten[0][0].groesse, 9);
    EXPECT_EQ(seiten[0][1].groesse, 11);
    EXPECT_EQ(seiten[0][2].groesse, 28);
}

TEST(Seitenzeilen, WahlDerSeitenFuerDieErkennung) {
    const auto seite = [](int zeichen, int zeilen = 1) {
        std::vector<Seitenzeile> s;
        for (int i = 0; i < zeilen; ++i) s.push_back(zl(QByteArray(zeichen / zeilen, 'a').constData()));
        return s;
    };
    // 3 of 4 pages thin: every thin page; 2 of 4: only the empty one.
    std::vector<std::vector<Seitenzeile>> drei = {seite(100), seite(100), seite(100), seite(500)};
    EXPECT_EQ(erkennungsgrund(drei, 0), Erkennungsgrund::leer);
    EXPECT_EQ(erkennungsgrund(drei, 3), Erkennungsgrund::keiner);
    std::vector<std::vector<Seitenzeile>> zwei = {{}, seite(100), seite(500), seite(500)};
    EXPECT_EQ(erkennungsgrund(zwei, 0), Erkennungsgrund::leer);
    EXPECT_EQ(erkennungsgrund(zwei, 1), Erkennungsgrund::keiner);
    // 4 garbled lines of 10: a candidate; of 21: not.
    auto verstuemmelt = [](int gute) {
        std::vector<Seitenzeile> s;
        for (int i = 0; i < 4; ++i) s.push_back(zl("a1 b2 c3 d4 e5"));
        for (int i = 0; i < gute; ++i) s.push_back(zl("Ein ganz ordentlicher Satz mit vielen Wörtern darin."));
        return s;
    };
    std::vector<std::vector<Seitenzeile>> g10 = {verstuemmelt(6)}, g21 = {verstuemmelt(17)};
    EXPECT_EQ(erkennungsgrund(g10, 0), Erkennungsgrund::verstuemmelt);
    EXPECT_EQ(erkennungsgrund(g21, 0), Erkennungsgrund::keiner);
    // Recognised lines replace a garbled page only when clearly better.
    const auto alt = verstuemmelt(6);
    EXPECT_TRUE(erkannteErsetzen(Erkennungsgrund::verstuemmelt, alt, seite(300, 6)));
    EXPECT_FALSE(erkannteErsetzen(Erkennungsgrund::verstuemmelt, alt, seite(100, 6)));  // too few characters
    EXPECT_TRUE(erkannteErsetzen(Erkennungsgrund::leer, {}, seite(10)));
    EXPECT_FALSE(erkannteErsetzen(Erkennungsgrund::leer, seite(50), seite(10)));
}

// ---- Page cleaning

TEST(Seitenreinigung, KopfUndFusszeilen) {
    const auto mitSeiten = [](int n) { return std::vector<std::vector<Seitenzeile>>(std::size_t(n)); };
    // The threshold: 3 up to 11 pages, a quarter beyond: a head on 3 pages
    // of 12 goes, on 3 pages of 16 (threshold 4) it stays.
    for (const auto& [n, seitenMitKopf, weg] : std::vector<std::tuple<int, int, bool>>{{12, 3, true}, {16, 3, false}, {16, 4, true}}) {
        auto s = mitSeiten(n);
        for (int i = 0; i < seitenMitKopf; ++i) s[std::size_t(i * 4)].push_back(zl("Handbuch", i * 4, 72, 20));
        entferneKopfUndFuss(s, std::vector<double>(std::size_t(n), 792));
        EXPECT_EQ(s[0][0].weg, weg) << n << " " << seitenMitKopf;
    }
    // Two pages apart with the same key and four letters: both go; three apart: neither.
    auto s = mitSeiten(20);
    s[5].push_back(zl("Kapitel 2 – Methoden", 5, 72, 20));
    s[7].push_back(zl("Kapitel 3 – Methoden", 7, 72, 20));
    s[10].push_back(zl("Kapitel 4 – Ergebnisse", 10, 72, 20));
    s[13].push_back(zl("Kapitel 5 – Ergebnisse", 13, 72, 20));
    s[15].push_back(zl("Einleitung", 15, 72, 20));
    entferneKopfUndFuss(s, std::vector<double>(20, 792));
    EXPECT_TRUE(s[5][0].weg);
    EXPECT_TRUE(s[7][0].weg);
    EXPECT_FALSE(s[10][0].weg);
    EXPECT_FALSE(s[15][0].weg);
    // Page numbers in the margin zone; not in the middle of the page.
    const std::pair<const char*, bool> nummern[] = {{"– 12 –", true}, {"Seite 3 von 10", true}, {"iv", true}, {"XII", true},
                                                    {"12 / 40", true}, {"12a", false}, {"Fig. 3", false}};
    for (const auto& [t, weg] : nummern) {
        auto p = mitSeiten(1);
        p[0].push_back(zl(t, 0, 300, 770, 10));
        p[0].push_back(zl(t, 0, 300, 400, 10));
        entferneKopfUndFuss(p, {792});
        EXPECT_EQ(p[0][0].weg, weg) << t;
        EXPECT_FALSE(p[0][1].weg) << t;
    }
    EXPECT_EQ(randschluessel(u("Seite 4 von 12")), u("seite #"));
    EXPECT_EQ(randschluessel(u("Handbuch der Pflege, Bd. 2")), u("handbuch der pflege, #"));
    auto leer = mitSeiten(0);
    entferneKopfUndFuss(leer, {});
}

TEST(Seitenreinigung, GrundgroesseUndFussnoten) {
    EXPECT_EQ(grundgroesse({zl("aaaa", 0, 72, 100, 11.2), zl("aaaa", 0, 72, 120, 10.8), zl("bb", 0, 72, 140, 14)}), 11);
    EXPECT_EQ(grundgroesse({zl("aaaa", 0, 72, 100, 10.75), zl("bbb", 0, 72, 120, 10.5)}), 11);
    EXPECT_EQ(grundgroesse({zl("aaaa", 0, 72, 100, 10.74), zl("bbb", 0, 72, 120, 11)}), 10.5);
    EXPECT_EQ(grundgroesse({}), 11);
    std::vector<Seitenzeile> z = {zl("Text oben", 0, 72, 100, 11),
                                  zl("Fließtext unten", 0, 72, 600, 11),
                                  zl("1 Vgl. das Lehrbuch der Pflege, S. 4.", 0, 72, 700, 9),
                                  zl("fortgesetzt", 0, 72, 712, 9),
                                  zl("2 Ebd.", 0, 72, 724, 9),
                                  zl("Nächste Seite", 1, 72, 100, 11),
                                  zl("3 klein oben", 1, 72, 120, 9),
                                  zl("Fließtext", 1, 72, 600, 11),
                                  zl("4 fast normal", 1, 72, 620, 10.5)};
    markiereFussnoten(z, {792, 792}, 11);
    const std::vector<bool> soll = {false, false, true, true, true, false, false, false, false};
    for (std::size_t i = 0; i < z.size(); ++i) EXPECT_EQ(z[i].fussnote, soll[i]) << i;
    std::vector<Seitenzeile> erste = {zl("1 gleich zuerst", 0, 72, 700, 9)};
    markiereFussnoten(erste, {792}, 11);
    EXPECT_FALSE(erste[0].fussnote);
}

TEST(Seitenreinigung, Lesezeichen) {
    EXPECT_EQ(normal(u("2.1 Methodik & Design")), u("21methodikdesign"));
    struct Fall {
        Lesezeichen marke;
        std::vector<Seitenzeile> zeilen;
        std::vector<std::optional<int>> ebenen;
    };
    std::vector<Fall> faelle = {
        {{u("2.1 Methodik"), 2, 12}, {zl("2.1 Methodik", 13)}, {2}},
        {{u("2.1 Methodik"), 2, 12}, {zl("2.1 Methodik", 14)}, {std::nullopt}},
        {{u("Einleitung"), 1, 0}, {zl("1 Einleitung")}, {1}},
        {{u("1 Einleitung"), 1, 0}, {zl("Einleitung")}, {1}},
        {{u("..."), 1, 0}, {zl("...")}, {std::nullopt}},
    };
    for (Fall& f : faelle) {
        const bool gefunden = markiereLesezeichen({f.marke}, f.zeilen);
        for (std::size_t i = 0; i < f.zeilen.size(); ++i) EXPECT_EQ(f.zeilen[i].ebene, f.ebenen[i]) << f.marke.titel.toStdString();
        EXPECT_EQ(gefunden, f.ebenen[0].has_value());
    }
    // A title printed on two lines: one heading line, the second dropped.
    std::vector<Seitenzeile> zwei = {zl("Ergebnisse der qualitativen"), zl("Befragung", 0, 72, 115), zl("Text", 0, 72, 140)};
    EXPECT_TRUE(markiereLesezeichen({{u("Ergebnisse der qualitativen Befragung"), 1, 0}}, zwei));
    EXPECT_EQ(zwei[0].text(), u("Ergebnisse der qualitativen Befragung"));
    EXPECT_TRUE(zwei[1].weg);
    EXPECT_FALSE(markiereLesezeichen({}, zwei));
}

TEST(Seitenreinigung, Inhaltsverzeichnis) {
    std::vector<Seitenzeile> z = {zl("Inhaltsverzeichnis"),
                                  zl("2.1 Methodik ........ 12"),
                                  zl("Einleitung 1"),
                                  zl("Anhang ......."),
                                  zl("3.2 Ein sehr langer Titel, der", 0, 80),
                                  zl("umbricht ....... 45", 0, 90),
                                  zl("3.3 Titel"),
                                  zl("17"),
                                  zl("Text", 1),
                                  zl("2.1 Methodik", 2),
                                  zl("Einleitung", 2),
                                  zl("Anhang", 3),
                                  zl("3.2 Ein sehr langer Titel, der umbricht", 3),
                                  zl("3.3 Titel", 3)};
    EXPECT_TRUE(markiereInhaltsverzeichnis(z));
    EXPECT_EQ(z[0].ebene, 1);
    for (std::size_t i = 1; i <= 7; ++i) EXPECT_EQ(z[i].rolle, Rolle::verzeichnis) << i;
    EXPECT_EQ(z[9].ebene, 2);
    EXPECT_EQ(z[10].ebene, 1);
    EXPECT_EQ(z[11].ebene, 1);
    EXPECT_EQ(z[12].ebene, 2);
    EXPECT_EQ(z[13].ebene, 2);
    // Without numbers, levels from the indentation.
    std::vector<Seitenzeile> e = {zl("Inhalt")};
    const char* titel[] = {"Alpha", "Beta", "Gamma", "Delta", "Epsilon"};
    const double xs[] = {72, 72.5, 90, 108, 130};
    for (int i = 0; i < 5; ++i) e.push_back(zl((QByteArray(titel[i]) + " ....... " + QByteArray::number(i + 1)).constData(), 0, xs[i]));
    for (int i = 0; i < 5; ++i) e.push_back(zl(titel[i], 1));
    EXPECT_TRUE(markiereInhaltsverzeichnis(e));
    const int ebenen[] = {1, 1, 2, 3, 3};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(e[std::size_t(6 + i)].ebene, ebenen[i]) << titel[i];
    // Fewer than half of the entries found in the body: no levels.
    std::vector<Seitenzeile> h = {zl("Inhalt")};
    for (int i = 0; i < 7; ++i) h.push_back(zl((QByteArray("Titel ") + char('A' + i) + " ..... " + QByteArray::number(i + 1)).constData()));
    for (int i = 0; i < 3; ++i) h.push_back(zl((QByteArray("Titel ") + char('A' + i)).constData(), 1));
    EXPECT_FALSE(markiereInhaltsverzeichnis(h));
    EXPECT_EQ(h[1].rolle, Rolle::verzeichnis);
    EXPECT_FALSE(h[8].ebene);
    h.push_back(zl("Titel D", 1));
    EXPECT_TRUE(markiereInhaltsverzeichnis(h));
    EXPECT_EQ(h[0].ebene, 1);
}

// ---- Paragraphs

TEST(Seitenabsaetze, Absatzregeln) {
    // Layout: left margin 72, right margin 500, pitch 14.
    const auto zeile = [](const char* t, double oben, double rechts = 500, double x = 72, int seite = 0, double g = 11) {
        return zl(t, seite, x, oben, g, rechts);
    };
    struct Fall {
        const char* name;
        std::vector<Seitenzeile> zeilen;
        std::vector<QString> absaetze;
    };
    std::vector<Fall> faelle = {
        {"Trennung ergibt ein Wort", {zeile("Die Pflege-", 100), zeile("wissenschaft ist jung.", 114, 200)}, {u("Die Pflegewissenschaft ist jung.")}},
        {"Ergänzungsstrich bleibt", {zeile("Pflege-", 100), zeile("und Gesundheitsberufe.", 114, 200)}, {u("Pflege- und Gesundheitsberufe.")}},
        {"Zahl nach Strich", {zeile("COVID-", 100), zeile("19 ist eine Krankheit.", 114, 200)}, {u("COVID- 19 ist eine Krankheit.")}},
        {"weiches Trennzeichen", {zeile("Pflege\u00ad", 100), zeile("wissenschaft.", 114, 200)}, {u("Pflegewissenschaft.")}},
        {"Lücke von 21 beginnt neu", {zeile("Erster Satz", 100), zeile("Zweiter", 121, 200)}, {u("Erster Satz"), u("Zweiter")}},
        {"Lücke von 20 nicht", {zeile("Erster Satz", 100), zeile("Zweiter", 120, 200)}, {u("Erster Satz Zweiter")}},
        {"größere Schrift", {zeile("Text", 100), zeile("Größer", 114, 500, 72, 0, 12)}, {u("Text"), u("Größer")}},
        {"kaum größer", {zeile("Text", 100), zeile("Fast", 114, 500, 72, 0, 11.9)}, {u("Text Fast")}},
        {"kurze Zeile mit Punkt", {zeile("Ende.", 100, 200), zeile("Neu", 114, 200)}, {u("Ende."), u("Neu")}},
        {"kurze Zeile mit Komma", {zeile("Komma,", 100, 200), zeile("weiter", 114, 200)}, {u("Komma, weiter")}},
        {"kurze nummerierte Zeile", {zeile("2.1 Methodik", 100, 200), zeile("Text", 114, 200)}, {u("2.1 Methodik"), u("Text")}},
        {"Einzug", {zeile("Erste", 100), zeile("Eingezogen", 114, 500, 82)}, {u("Erste"), u("Eingezogen")}},
        {"Seitenumbruch, volle Zeile", {zeile("voll", 700, 500, 72, 0), zeile("weiter", 100, 200, 72, 1)}, {u("voll weiter")}},
        {"Seitenumbruch, kurze Zeile", {zeile("kurz", 700, 200, 72, 0), zeile("neu", 100, 200, 72, 1)}, {u("kurz"), u("neu")}},
        {"Aufzählung", {zeile("Davor", 100), zeile("• Erster Punkt", 114)}, {u("Davor"), u("Erster Punkt")}},
    };
    for (const Fall& f : faelle) {
        // Body lines to fix the layout: margin 72, right edge 500, pitch 14.
        std::vector<Seitenzeile> zs;
        for (int i = 0; i < 20; ++i) zs.push_back(zl("Grundtext Grundtext Grundtext.", 9, 72, 100 + 14 * i, 11, i == 19 ? 200 : 500));
        for (const Seitenzeile& z : f.zeilen) {
            Seitenzeile k = z;
            k.seite += 10;
            zs.push_back(k);
        }
        const auto a = pdfAbsaetze(zs, 11);
        std::vector<QString> texte;
        for (std::size_t i = 1; i < a.size(); ++i) texte.push_back(a[i].text());
        EXPECT_EQ(texte, f.absaetze) << f.name;
    }
}

TEST(Seitenabsaetze, ListenBeschriftungenNotenZeilen) {
    std::vector<Seitenzeile> zs;
    for (int i = 0; i < 10; ++i) zs.push_back(zl("Grundtext Grundtext Grundtext.", 0, 72.4, 100 + 14 * i, 11, 500));
    zs.push_back(zl("• Erster Punkt", 1, 72, 100));
    zs.push_back(zl("– Unterpunkt", 1, 97, 114));
    zs.push_back(zl("Tabelle 3: Stichprobe", 1, 72, 128));
    zs.push_back(zl("Abb. 2 – Ablauf der Studie", 1, 72, 142));
    zs.push_back(zl("Tabelle 3 Stichprobe", 1, 72, 156, 11, 200));
    Seitenzeile titel = zl("Schmidt, A. (2020). Ein Buch", 2, 72, 100);
    zs.push_back(titel);
    // A second line indented 7 points: further than 6 beyond the first,
    // not beyond the indent limit 8 points right of the margin.
    zs.push_back(zl("über Pflege. Verlag.", 2, 79, 114, 11, 300));
    zs.push_back(zl("Absatz am Fuß.", 2, 72, 400, 11, 300));
    Seitenzeile n1 = zl("1 Vgl. Lehrbuch, S. 4.", 2, 72, 700, 9);
    n1.fussnote = true;
    Seitenzeile n2 = zl("fortgesetzt", 2, 72, 710, 9);
    n2.fussnote = true;
    Seitenzeile n3 = zl("2 Ebd.", 2, 72, 720, 9);
    n3.fussnote = true;
    zs.push_back(n1);
    zs.push_back(n2);
    zs.push_back(n3);
    zs.push_back(zl("Nächste Seite.", 3, 72, 100, 11, 200));
    const auto a = pdfAbsaetze(zs, 11);
    ASSERT_EQ(a.size(), 9u);
    EXPECT_EQ(a[1].art, Rohabsatz::Art::aufzaehlung(0));
    EXPECT_EQ(a[1].text(), u("Erster Punkt"));
    EXPECT_EQ(a[2].art, Rohabsatz::Art::aufzaehlung(1));
    EXPECT_EQ(a[3].art, Rohabsatz::Art::tabelle(3, u("Stichprobe"), {}));
    EXPECT_TRUE(a[3].stuecke.empty());
    EXPECT_EQ(a[4].art, Rohabsatz::Art::abbildung(2, u("Ablauf der Studie")));
    EXPECT_EQ(a[5].art.fall, Fall::text);
    EXPECT_EQ(a[5].text(), u("Tabelle 3 Stichprobe"));
    EXPECT_TRUE(a[6].haengend);
    EXPECT_EQ(a[6].zeilen.size(), 2u);
    EXPECT_DOUBLE_EQ(a[6].zeilen[1].x, 7);
    EXPECT_DOUBLE_EQ(a[6].zeilen[1].abstand, 14);
    EXPECT_NEAR(a[0].zeilen[0].x, 0.4, 1e-9);  // margin 72 (72.4 rounded to 2 points)
    EXPECT_EQ(a[0].zeilen[0].abstand, 0);
    // The notes of page 2 go to the paragraph open at its foot when page 3 begins.
    EXPECT_EQ(a[7].text(), u("Absatz am Fuß."));
    EXPECT_EQ(a[7].fussnoten, (QStringList{u("Vgl. Lehrbuch, S. 4. fortgesetzt"), u("Ebd.")}));
    EXPECT_EQ(a[7].stuecke.back().text, QString(mk));
    EXPECT_EQ(a[8].text(), u("Nächste Seite."));
    // Without body lines: margins 0, pitch from the base size.
    const auto leer = pdfAbsaetze({zl("Nur groß", 0, 72, 100, 20)}, 11);
    ASSERT_EQ(leer.size(), 1u);
    EXPECT_DOUBLE_EQ(leer[0].zeilen[0].x, 72);
}

// ---- The reading entry and its caption pass

TEST(Leseeingang, Beschriftungen) {
    const auto bild = [](int n = 0) {
        Rohabsatz r;
        r.art = Rohabsatz::Art::abbildung(n, std::nullopt);
        return r;
    };
    const auto tabelle = [] {
        Rohabsatz r;
        r.art = Rohabsatz::Art::tabelle(0, u("eigen"), {{u("a")}});
        return r;
    };
    const auto t = [](const char* s) { return Rohabsatz::einfach(u(s)); };
    struct Fall {
        const char* name;
        std::vector<Rohabsatz> ein;
        std::vector<std::pair<int, std::optional<QString>>> nummern;  // of the figures and tables, in order
        std::size_t bleiben;
    };
    Rohabsatz zitat = t("Abbildung 9: Zitat");
    zitat.art = Rohabsatz::Art::zitat();
    const std::vector<Fall> faelle = {
        {"Beschriftung danach", {bild(), t("Abbildung 3: Aufbau der Studie"), bild()}, {{3, u("Aufbau der Studie")}, {4, std::nullopt}}, 2},
        {"Bild nur mit Beschriftung davor", {t("Abb.7 Verlauf"), bild()}, {{7, u("Verlauf")}}, 1},
        {"Tabelle mit Beschriftung danach", {tabelle(), t("TABELLE 1 Stichprobe")}, {{1, u("Stichprobe")}}, 1},
        {"ohne Nummer keine Beschriftung", {bild(), t("Abbildung: Verlauf"), t("Siehe Abbildung 2")}, {{1, std::nullopt}}, 3},
        {"nur die Nummer", {tabelle(), t("Tabelle 2")}, {{2, u("eigen")}}, 1},
        {"zu lang", {bild(), t(("Abbildung 2: " + std::string(300, 'x')).c_str())}, {{1, std::nullopt}}, 2},
        {"zwischen zwei Bildern", {bild(), t("fig. 2 – Map"), bild()}, {{2, u("Map")}, {3, std::nullopt}}, 2},
        {"schon nummeriert", {bild(5), bild()}, {{5, std::nullopt}, {6, std::nullopt}}, 2},
        {"Zitat ist keine Beschriftung", {bild(), zitat}, {{1, std::nullopt}}, 2},
        {"getrennt gezählt", {bild(3), tabelle()}, {{3, std::nullopt}, {1, u("eigen")}}, 2},
    };
    for (const Fall& f : faelle) {
        const auto aus = mitBeschriftungen(f.ein);
        std::vector<std::pair<int, std::optional<QString>>> nummern;
        for (const Rohabsatz& r : aus)
            if (r.art.fall == Rohabsatz::Art::Fall::abbildung || r.art.fall == Rohabsatz::Art::Fall::tabelle) nummern.push_back({r.art.nummer, r.art.titel});
        EXPECT_EQ(nummern, f.nummern) << f.name;
        EXPECT_EQ(aus.size(), f.bleiben) << f.name;
    }
}

TEST(Leseeingang, FormatUndFortschritt) {
    QTemporaryDir ordner;
    std::vector<Lesestand> staende;
    const auto melde = [&](const Lesestand& s) { staende.push_back(s); };
    try {
        liesArbeit(ordner.filePath(u("entwurf.pages")), melde);
        ADD_FAILURE();
    } catch (const Lesefehler& f) {
        EXPECT_EQ(f.satz, u("Diese Art Datei kann Lesewerft nicht aufteilen. Nimm eine Word-Datei (.docx), ein PDF, "
                            "Markdown, Text, RTF oder ODT."));
    }
    EXPECT_THROW(liesArbeit(ordner.filePath(u("ohne")), melde), Lesefehler);
    EXPECT_TRUE(staende.empty());
    const QString md = ordner.filePath(u("Notizen.MD"));
    hilfen::schreibeDatei(md, "# Titel\n\nText\xee\x80\x80 mit Marke[^1].\n\n![](x.png)\n\nAbbildung 4: Bild\n\n[^1]: Note.\n");
    const Arbeitsdokument d = liesArbeit(md, melde);
    EXPECT_EQ(d.name, u("Notizen.MD"));
    EXPECT_EQ(d.format, Arbeitsformat::markdown);
    ASSERT_EQ(d.absaetze.size(), 3u);
    EXPECT_EQ(d.absaetze[1].fussnoten, QStringList{u("Note.")});
    EXPECT_EQ(d.absaetze[1].text(), u("Text mit Marke."));
    EXPECT_EQ(d.absaetze[2].art, Rohabsatz::Art::abbildung(4, u("Bild")));
    EXPECT_EQ(staende, (std::vector<Lesestand>{Lesestand(0.02, u("„Notizen.MD“ öffnen")), Lesestand(1, u("Gliederung erkennen"))}));
    // A stop asked for while reading: the document is dropped.
    std::stop_source halt;
    EXPECT_THROW(liesArbeit(md, [&](const Lesestand&) { halt.request_stop(); }, halt.get_token()), Abgebrochen);
    // .dotx and .docm go to the Word reader.
    const QString dotx = ordner.filePath(u("vorlage.dotx"));
    hilfen::schreibeDatei(dotx, "kein Paket");
    EXPECT_THROW(liesArbeit(dotx), Lesefehler);
}
