// Values of the writing field and the window: typography from the settings,
// typewriter line, quiet mode, swipes, full-screen sheet and history.
#include "hilfen.hpp"

#include "LesewerftKern/Ansicht/Blattvollbild.hpp"
#include "LesewerftKern/Ansicht/Schreibzeile.hpp"
#include "LesewerftKern/Ansicht/Schriftwahl.hpp"
#include "LesewerftKern/Ansicht/Stille.hpp"
#include "LesewerftKern/Ansicht/Verlauf.hpp"
#include "LesewerftKern/Ansicht/Wischen.hpp"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace LesewerftKern;

namespace {

struct Einstellungen {
    QTemporaryDir ordner;
    QSettings s{ordner.filePath(QStringLiteral("e.ini")), QSettings::IniFormat};
};

}  // namespace

TEST(Schriftwahl, AusDenEinstellungen) {
    struct Fall {
        const char* was;
        std::vector<std::pair<const char*, QVariant>> werte;
        Schriftwahl erwartet;
    };
    const Schriftwahl v = Schriftwahl::vorgabe();
    const auto mit = [&](auto aendere) {
        Schriftwahl w = v;
        aendere(w);
        return w;
    };
    const std::vector<Fall> faelle = {
        {"leer", {}, v},
        {"zu groß", {{"schreibgroesse", 30}}, mit([](Schriftwahl& w) { w.groesse = 24; })},
        {"zu klein", {{"schreibgroesse", 9}}, mit([](Schriftwahl& w) { w.groesse = 14; })},
        {"keine Zahl", {{"schreibgroesse", QStringLiteral("groß")}}, mit([](Schriftwahl& w) { w.groesse = 14; })},
        {"Breite 72", {{"zeilenbreite", 72}}, v},
        {"Breite 85", {{"zeilenbreite", 85}}, mit([](Schriftwahl& w) { w.zeichen = 85; })},
        {"alte Breite", {{"spaltenbreite", QStringLiteral("breit")}}, mit([](Schriftwahl& w) { w.zeichen = 80; })},
        {"neue vor alter", {{"spaltenbreite", QStringLiteral("breit")}, {"zeilenbreite", 55}},
         mit([](Schriftwahl& w) { w.zeichen = 55; })},
        {"unbekannter Abstand", {{"zeilenabstand", QStringLiteral("doppelt")}}, v},
        {"alles",
         {{"schreibschrift", QStringLiteral("Literata")}, {"zeilenabstand", QStringLiteral("weit")},
          {"absatzabstand", QStringLiteral("gross")}, {"erstzeileneinzug", QStringLiteral("klein")},
          {"schreibschrift", QStringLiteral("Literata")}},
         Schriftwahl(QStringLiteral("Literata"), 17, Zeilenabstand::weit, 70, Abstand::gross, Abstand::klein)},
        {"leere Schrift", {{"schreibschrift", QString()}}, v},
    };
    for (const Fall& f : faelle) {
        Einstellungen e;
        for (const auto& [k, w] : f.werte) e.s.setValue(QString::fromLatin1(k), w);
        EXPECT_EQ(Schriftwahl::aktuell(e.s), f.erwartet) << f.was;
    }
    EXPECT_EQ(v, Schriftwahl(QStringLiteral("SF Pro"), 17, Zeilenabstand::normal, 70, Abstand::klein, Abstand::ohne));
    EXPECT_EQ(Schriftwahl(QStringLiteral("x"), 99, Zeilenabstand::eng, 61, Abstand::ohne, Abstand::ohne).groesse, 24);
    EXPECT_EQ(Schriftwahl(QStringLiteral("x"), 99, Zeilenabstand::eng, 61, Abstand::ohne, Abstand::ohne).zeichen, 70);
}

TEST(Schriftwahl, UeberfuehrenDerAltenBreite) {
    Einstellungen e;
    e.s.setValue(QStringLiteral("spaltenbreite"), QStringLiteral("breit"));
    Schriftwahl::ueberfuehre(e.s);
    EXPECT_EQ(e.s.value(QStringLiteral("zeilenbreite")).toInt(), 80);
    EXPECT_EQ(e.s.value(QStringLiteral("spaltenbreite")).toString(), QStringLiteral("breit"));
    e.s.setValue(QStringLiteral("spaltenbreite"), QStringLiteral("schmal"));
    Schriftwahl::ueberfuehre(e.s);  // "zeilenbreite" holds a value: nothing happens
    EXPECT_EQ(e.s.value(QStringLiteral("zeilenbreite")).toInt(), 80);

    Einstellungen fremd;
    fremd.s.setValue(QStringLiteral("spaltenbreite"), QStringLiteral("riesig"));
    Schriftwahl::ueberfuehre(fremd.s);
    EXPECT_FALSE(fremd.s.contains(QStringLiteral("zeilenbreite")));
}

TEST(Schriftwahl, Masse) {
    struct Fall {
        int groesse;
        Zeilenabstand abstand;
        Abstand absatz, einzug;
        double zeile, h1, absatzabstand, vorUeberschrift, erstzeile;
    };
    const Fall faelle[] = {
        {17, Zeilenabstand::normal, Abstand::klein, Abstand::gross, 27, 28, 12, 24, 34},
        {14, Zeilenabstand::eng, Abstand::klein, Abstand::klein, 20, 23, 9, 18, 14},
        {24, Zeilenabstand::weit, Abstand::gross, Abstand::ohne, 43, 40, 43, 38, 0},
        {20, Zeilenabstand::normal, Abstand::ohne, Abstand::ohne, 32, 33, 0, 28, 0},
    };
    for (const Fall& f : faelle) {
        const Schriftwahl w(QStringLiteral("SF Pro"), f.groesse, f.abstand, 70, f.absatz, f.einzug);
        EXPECT_EQ(w.zeilenhoehe(), f.zeile) << f.groesse;
        EXPECT_EQ(w.h1(), f.h1) << f.groesse;
        EXPECT_EQ(w.h2(), f.groesse);
        EXPECT_EQ(w.absatzabstand(), f.absatzabstand) << f.groesse;
        EXPECT_EQ(w.vorUeberschrift(), f.vorUeberschrift) << f.groesse;
        EXPECT_EQ(w.erstzeile(), f.erstzeile) << f.groesse;
    }
    Schriftwahl w(QStringLiteral("Charter"), 23, Zeilenabstand::normal, 70, Abstand::klein, Abstand::ohne);
    w.schritt(3);
    EXPECT_EQ(w.groesse, 24);
    w.schritt(-20);
    EXPECT_EQ(w.groesse, 14);
    EXPECT_EQ(w.gesetzt([](const QString&) { return false; }), QStringLiteral("SF Pro"));
    EXPECT_EQ(w.gesetzt([](const QString&) { return true; }), QStringLiteral("Charter"));
    EXPECT_EQ(Schriftwahl::familie(QStringLiteral(".AppleSystemUIFontSerif")), QStringLiteral("New York"));
    EXPECT_EQ(Schriftwahl::familie(QStringLiteral(".AppleSystemUIFont")), QStringLiteral("SF Pro"));
    EXPECT_EQ(Schriftwahl::familie(QStringLiteral("Literata")), QStringLiteral("Literata"));
    EXPECT_EQ(Schriftwahl::angeboten().size(), 8);
    EXPECT_EQ(Abstaende::titel(Abstand::gross), QStringLiteral("Groß"));
    EXPECT_EQ(Schreibmarken::ausRawValue(u"akzent"), Schreibmarke::akzent);
}

TEST(Schreibzeile, GeometrieUndHellerBereich) {
    EXPECT_EQ(Schreibzeile::einzug(800, 24, 0.25), 600);
    EXPECT_EQ(Schreibzeile::einzug(800, 24, 0.75), 600);
    EXPECT_EQ(Schreibzeile::einzug(30, 24, 0.25), 24);
    EXPECT_EQ(Schreibzeile::rollziel(40, 600, 5000, 0.45), 0);
    EXPECT_EQ(Schreibzeile::rollziel(4990, 600, 5000, 0.45), 4400);
    EXPECT_EQ(Schreibzeile::rollziel(1000, 600, 5000, 0.5), 700);
    EXPECT_EQ(Schreibzeile::rollziel(1000, 600, 300, 0.5), 0);
    EXPECT_EQ(Schreibzeile::hell({10, 5}, {15, 3}, 3), (Textspanne{10, 8}));
    EXPECT_EQ(Schreibzeile::hell({10, 5}, {2, 0}, -4), (Textspanne{2, 9}));
    EXPECT_EQ(Schreibzeile::hell({10, 5}, {12, 0}, -10), (Textspanne{10, 2}));  // the end was deleted with the edit
    EXPECT_EQ(Schreibmaschinenlagen::anteil(Schreibmaschinenlage::unten), 0.75);
    EXPECT_EQ(Fokusstufen::ausRawValue(u"satz"), Fokusstufe::satz);
    EXPECT_EQ(Fokusstufen::ausRawValue(u"Satz"), std::nullopt);
}

TEST(Blattvollbild, NurWasDerModusBetratVerlaesstEr) {
    using Tun = Blattvollbild::Tun;
    Blattvollbild b;
    EXPECT_EQ(b.modus(true, false), Tun::umschalten);
    EXPECT_EQ(b.modus(false, false), Tun::nichts);  // a transition runs
    EXPECT_FALSE(b.wechselEndet(true, true));
    EXPECT_EQ(b.modus(false, true), Tun::umschalten);
    EXPECT_FALSE(b.wechselEndet(false, false));

    Blattvollbild schon;  // already in full screen: neither in nor out
    EXPECT_EQ(schon.modus(true, true), Tun::nichts);
    EXPECT_EQ(schon.modus(false, true), Tun::nichts);

    Blattvollbild verlassen;  // the user left full screen by other means
    verlassen.modus(true, false);
    verlassen.wechselEndet(true, true);
    verlassen.wechselBeginnt();
    EXPECT_TRUE(verlassen.wechselEndet(false, true));
    EXPECT_FALSE(verlassen.selbst);
}

TEST(Stille, TastenUndZeiger) {
    Stille s;
    EXPECT_FALSE(s.taste());
    EXPECT_FALSE(s.taste());
    EXPECT_TRUE(s.taste());
    EXPECT_FALSE(s.taste());
    EXPECT_FALSE(s.zeiger(2, 0, 300));
    EXPECT_TRUE(s.zeiger(3, 4, 300));  // 7 in total
    EXPECT_FALSE(s.still);
    for (int i = 0; i < 3; ++i) s.taste();
    EXPECT_TRUE(s.zeiger(0, 0, 51));  // near the top edge
    EXPECT_FALSE(s.wecke());
    for (int i = 0; i < 3; ++i) s.taste();
    EXPECT_TRUE(s.wecke());
}

TEST(Wischen, ErkennungSperreUndLeisten) {
    using P = Wischerkennung::Phase;
    Wischerkennung w;
    EXPECT_EQ(w.nimm(P::beginn, 50, 10, false), std::nullopt);
    EXPECT_EQ(w.nimm(P::weiter, 40, 20, false), Wischrichtung::rechts);  // 90 > 2.5 × 30
    EXPECT_EQ(w.nimm(P::weiter, 400, 0, false), std::nullopt);          // decided: ignored
    w.nimm(P::beginn, -50, 20, false);
    EXPECT_EQ(w.nimm(P::weiter, -40, 20, false), std::nullopt);  // 90 < 100
    EXPECT_EQ(w.nimm(P::beginn, -90, 0, true), std::nullopt);    // left to the scrolling view
    EXPECT_EQ(w.nimm(P::weiter, -90, 0, false), std::nullopt);
    w.nimm(P::beginn, -90, 0, false);
    EXPECT_TRUE(w.vorbei);

    Wischsperre s;
    EXPECT_TRUE(s.schritt(10.0));
    EXPECT_FALSE(s.schritt(10.4));
    EXPECT_TRUE(s.schritt(10.6));

    using L = std::pair<bool, bool>;
    EXPECT_EQ(seitenleisten(false, false, Wischrichtung::links), (L{false, false}));
    EXPECT_EQ(seitenleisten(false, false, Wischrichtung::rechts), (L{false, true}));
    EXPECT_EQ(seitenleisten(true, false, Wischrichtung::links), (L{false, false}));
    EXPECT_EQ(seitenleisten(true, false, Wischrichtung::rechts), (L{true, true}));
    EXPECT_EQ(seitenleisten(false, true, Wischrichtung::rechts), (L{true, true}));
    EXPECT_EQ(seitenleisten(true, true, Wischrichtung::links), (L{false, true}));
}

TEST(Verlauf, GrenzeSchritteUndUebergehen) {
    Verlauf<QString> v(3);
    for (const char* o : {"A", "B", "C", "D"}) v.merke(QString::fromLatin1(o), true);
    EXPECT_EQ(v.orte, (QList<QString>{"B", "C", "D"}));
    EXPECT_EQ(v.stelle, 2);
    const auto alle = [](const QString&) { return true; };
    v.zurueck(alle);
    EXPECT_EQ(*v.zurueck(alle), QStringLiteral("B"));
    EXPECT_FALSE(v.zurueck(alle));
    v.merke(QStringLiteral("E"), true);
    EXPECT_EQ(v.orte, (QList<QString>{"B", "E"}));
    EXPECT_EQ(v.stelle, 1);
    v.merke(QStringLiteral("F"), false);
    EXPECT_EQ(v.orte, (QList<QString>{"B", "F"}));
    // Places that no longer exist are passed over.
    Verlauf<int> z(10);
    for (int i = 1; i <= 4; ++i) z.merke(i, true);
    EXPECT_EQ(*z.zurueck([](int o) { return o != 3 && o != 2; }), 1);
    EXPECT_EQ(*z.vor([](int o) { return o == 4; }), 4);
    EXPECT_FALSE(z.vor([](int) { return true; }));
    EXPECT_FALSE(z.zurueck([](int) { return false; }));
    EXPECT_EQ(z.stelle, 3);
}
