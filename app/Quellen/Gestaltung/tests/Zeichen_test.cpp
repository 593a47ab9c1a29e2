#include "Dienste/Ansage.hpp"
#include "Gestaltung/Grafik.hpp"
#include "Gestaltung/Illustration.hpp"
#include "Gestaltung/Ressourcen.hpp"
#include "Gestaltung/Zeichen.hpp"
#include "Gestaltung/Zeichenquelle.hpp"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSet>

#include <cmath>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

using namespace Gestaltung;

TEST(Zeichentabelle, JedeZeileIstGueltigUndHatIhreZeichnung) {
    const Zeichentabelle& t = Zeichentabelle::gemeinsam();
    EXPECT_TRUE(t.fehler().isEmpty()) << t.fehler().join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(t.namen().size(), 100);
    for (const QString& name : t.namen()) {
        const QString datei = Ressourcen::ordner() + QStringLiteral("/zeichen/") + t.zeile(name)->zeichnung + ".svg";
        EXPECT_TRUE(QFileInfo::exists(datei)) << name.toStdString() << " → " << datei.toStdString();
    }
}

TEST(Zeichentabelle, FehlerhafteZeilenWerdenBenannt) {
    const Zeichentabelle t = Zeichentabelle::aus(QStringLiteral(
        "# Kommentar\nplus\tplus\tstrich\nminus\tminus\nstar.fill\tstar\tglitzer\nx\tx\tausgespart\nplus\tplus\tvoll\n"));
    EXPECT_EQ(t.fehler().size(), 4);
    EXPECT_TRUE(t.zeile(QStringLiteral("plus")).has_value());
    EXPECT_FALSE(t.zeile(QStringLiteral("minus")).has_value());
}

TEST(Zeichentabelle, JederNameAusDenAnsichtenStehtInDerTabelle) {
    // Symbol names are given as `zeichen: "…"` or as dotted names in lists.
    static const QRegularExpression eigenschaft(QStringLiteral("zeichen\\s*:\\s*\"([^\"]+)\""));
    static const QRegularExpression gepunktet(QStringLiteral("\"([a-z][a-z0-9]*(?:\\.[a-z0-9]+)+)\""));
    const QSet<QString> eigene = {QStringLiteral("materialblatt"), QStringLiteral("abgabe"), QStringLiteral("verlauf")};
    QDirIterator it(QStringLiteral(LESEWERFT_QUELLEN), {QStringLiteral("*.qml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    int dateien = 0;
    QStringList fehlend;
    while (it.hasNext()) {
        const QString pfad = it.next();
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        ++dateien;
        for (const auto* muster : {&eigenschaft, &gepunktet}) {
            auto treffer = muster->globalMatch(text);
            while (treffer.hasNext()) {
                const QString name = treffer.next().captured(1);
                if (eigene.contains(name) || name.endsWith(QLatin1String(".qml"))) continue;
                if (!Zeichentabelle::gemeinsam().zeile(name))
                    fehlend.append(QFileInfo(pfad).fileName() + ": " + name);
            }
        }
    }
    EXPECT_GT(dateien, 5);
    EXPECT_TRUE(fehlend.isEmpty()) << fehlend.join(QLatin1Char('\n')).toStdString();
}

namespace {
int deckendePunkte(const QImage& bild, QRgb farbe) {
    int n = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            const QRgb p = bild.pixel(x, y);
            if (qAlpha(p) > 200 && std::abs(qRed(p) - qRed(farbe)) < 8 && std::abs(qBlue(p) - qBlue(farbe)) < 8) ++n;
        }
    return n;
}
}  // namespace

TEST(Zeichenquelle, ZeichnetInDerFarbeUndLaesstUnbekannteLeer) {
    const QColor rot(0xB4, 0x2F, 0x2A);
    const QImage dreieck = zeichne(QStringLiteral("exclamationmark.triangle"), rot, 16, 400, 40);
    EXPECT_EQ(dreieck.size(), QSize(40, 40));
    EXPECT_GT(deckendePunkte(dreieck, rot.rgb()), 40);
    EXPECT_EQ(qAlpha(dreieck.pixel(0, 0)), 0);
    const QImage leer = zeichne(QStringLiteral("gibt.es.nicht"), rot, 16, 400, 40);
    EXPECT_EQ(deckendePunkte(leer, rot.rgb()), 0);
    // Filled with the marks cut out: much more colour than the outline, yet
    // the exclamation mark's stem in the middle stays clear.
    const QImage voll = zeichne(QStringLiteral("exclamationmark.triangle.fill"), rot, 16, 400, 40);
    EXPECT_GT(deckendePunkte(voll, rot.rgb()), 2 * deckendePunkte(dreieck, rot.rgb()));
    EXPECT_LT(qAlpha(voll.pixel(20, 19)), 60);
    // Heavier weights draw thicker strokes.
    const QImage fett = zeichne(QStringLiteral("exclamationmark.triangle"), rot, 16, 700, 40);
    EXPECT_GT(deckendePunkte(fett, rot.rgb()), deckendePunkte(dreieck, rot.rgb()));
}

TEST(EigeneZeichen, MaskenUndBeschriftungen) {
    EXPECT_FALSE(teile(EigenesZeichen::abgabe).maske.has_value());
    const Zeichenteile verlauf = teile(EigenesZeichen::verlauf);
    ASSERT_TRUE(verlauf.maske.has_value());
    EXPECT_FALSE(verlauf.maske->contains(QPointF(14.25, 14.25)));
    EXPECT_FALSE(verlauf.maske->contains(QPointF(14.25 + 5.3, 14.25)));
    EXPECT_TRUE(verlauf.maske->contains(QPointF(4, 4)));
    // The arrow's arc ends near the top of its circle.
    const QPointF ende = verlauf.frei.elementAt(verlauf.frei.elementCount() - 5);
    EXPECT_NEAR(ende.x(), 14.25, 0.1);
    EXPECT_NEAR(ende.y(), 11.0, 0.1);
    const Zeichenteile blatt = teile(EigenesZeichen::materialblatt);
    EXPECT_FALSE(blatt.maske->contains(QPointF(11, 2.5)));
    EXPECT_TRUE(blatt.maske->contains(QPointF(6, 2.5)));
    EXPECT_EQ(beschriftung(EigenesZeichen::verlauf), QStringLiteral("Verlauf"));

    Zeichenbild b;
    b.setzeGroesse(17);
    EXPECT_DOUBLE_EQ(b.implicitWidth(), 20);
    b.setzeGroesse(13);
    EXPECT_NEAR(b.implicitWidth(), 15.29, 0.01);
}

TEST(Zielmarke, GesprochenerText) {
    struct Fall {
        double anteil;
        Zielzustand zustand;
        const char* text;
    };
    for (const Fall& f : {Fall{0.08, Zielzustand::unterwegs, "8 Prozent"},
                          Fall{1.0, Zielzustand::imZiel, "100 Prozent, im Ziel"},
                          Fall{1.4, Zielzustand::darueber, "140 Prozent, darüber"},
                          Fall{0.125, Zielzustand::unterwegs, "13 Prozent"},
                          Fall{-0.005, Zielzustand::unterwegs, "-1 Prozent"},
                          Fall{std::nan(""), Zielzustand::unterwegs, "unbekannter Anteil"},
                          Fall{std::numeric_limits<double>::infinity(), Zielzustand::imZiel, "unbekannter Anteil"}})
        EXPECT_EQ(gesprochen(f.anteil, f.zustand), QString::fromUtf8(f.text)) << f.anteil;

    Anteil a;
    a.setzeGroesse(12);
    a.setzeAnteil(1.4);
    a.setzeZustand(QStringLiteral("darueber"));
    EXPECT_EQ(a.gesprochen(), QStringLiteral("140 Prozent, darüber"));
    a.setzeVorlesen(QStringLiteral("Ziel erreicht"));
    EXPECT_EQ(a.gesprochen(), QStringLiteral("Ziel erreicht"));
}

TEST(Zielmarke, FuellhoeheVonUnten) {
    Anteil a;
    a.setzeGroesse(12);
    const std::pair<double, double> faelle[] = {{0.0, 1.0}, {0.5, 6.0}, {1.0, 11.0}, {1.4, 11.0}, {-0.3, 1.0}};
    for (auto [anteil, hoehe] : faelle) {
        a.setzeAnteil(anteil);
        EXPECT_DOUBLE_EQ(a.fuellhoehe(), hoehe) << anteil;
    }
}

TEST(Illustrationen, LinkerRandJedesMotivs) {
    const std::pair<Motiv, double> faelle[] = {{Motiv::buch, 8},  {Motiv::blatt, 14},     {Motiv::karteikarten, 10},
                                               {Motiv::lupe, 12}, {Motiv::korb, 12},      {Motiv::schluessel, 10},
                                               {Motiv::atlas, 6}, {Motiv::gespraech, 8}};
    for (auto [motiv, rand] : faelle) EXPECT_NEAR(linkerRand(motiv), rand, 0.01) << rohwert(motiv).toStdString();
    for (Motiv m : alleMotive) {
        const Motivteile t = teile(m);
        const bool verdeckt = m == Motiv::lupe || m == Motiv::gespraech;
        EXPECT_EQ(t.ausgespart.has_value(), verdeckt);
        EXPECT_EQ(t.loch.has_value(), verdeckt);
    }
}

TEST(Illustrationen, ZiehenNurBeimErstenMalImLauf) {
    Illustration::vergissGezogen();
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral(":/qt/qml"));
    QQmlComponent bauplan(&engine);
    bauplan.setData("import Lesewerft\nIllustration { ziehen: true; groesse: 96.7 }", QUrl());
    std::unique_ptr<QObject> erste(bauplan.create());
    ASSERT_TRUE(erste) << bauplan.errorString().toStdString();
    EXPECT_TRUE(Illustration::gezogen());
    EXPECT_LT(erste->property("anteil").toDouble(), 1.0);
    EXPECT_EQ(erste->property("kennung").toString(), QStringLiteral("buch 96"));
    std::unique_ptr<QObject> zweite(bauplan.create());
    EXPECT_EQ(zweite->property("anteil").toDouble(), 1.0);
}

TEST(Grafik, BalkenFuellung) {
    struct Fall {
        double anteil, erwartet;
    };
    for (const Fall& f : {Fall{0, 0}, Fall{0.001, 8}, Fall{0.5, 100}, Fall{1.7, 200}, Fall{-0.2, 0}, Fall{std::nan(""), 0}})
        EXPECT_DOUBLE_EQ(balkenFuellung(f.anteil, 200, 8), f.erwartet) << f.anteil;
}

TEST(Grafik, MasseUndMetazeile) {
    EXPECT_EQ(Mass::evidenzSpalten({1.2}), 125);
    EXPECT_EQ(Mass::evidenzSpalten({1.2, 1.2}), 266);
    EXPECT_EQ(Mass::evidenzSpalten({1.0}), 105);
    EXPECT_EQ(metazeile("Meyer G, Köpke S", "", "2019"), QStringLiteral("Meyer G, Köpke S · 2019"));
    EXPECT_EQ(metazeile("", "Pflege", "2020"), QStringLiteral("Pflege · 2020"));
    EXPECT_EQ(metazeile("", "", ""), QString());
    const QPen weg = Grafik::vorDir(Qt::black);
    EXPECT_EQ(weg.dashPattern().at(0) * weg.widthF(), 5);
    EXPECT_EQ(weg.dashPattern().at(1) * weg.widthF(), 4);
}

TEST(Grafik, KartenschattenBleibtUnterDerKarte) {
    const QImage s = kartenschatten(QSize(100, 60), 32);
    ASSERT_EQ(s.size(), QSize(164, 124));
    // Below the card the far shadow shows; above it almost nothing.
    const int unten = qAlpha(s.pixel(82, 32 + 60 + 6));
    const int oben = qAlpha(s.pixel(82, 32 - 6));
    EXPECT_GT(unten, 10);
    EXPECT_LT(oben, unten / 3);
    EXPECT_LE(qAlpha(s.pixel(82, 62)), int(255 * 0.22));
}

TEST(Ansage, BehaeltDenLetztenSatz) {
    Ansage::gemeinsam().sage(QStringLiteral("Kein Filter."));
    Ansage::gemeinsam().sage(QStringLiteral("2 Quellen gefiltert."));
    EXPECT_EQ(Ansage::gemeinsam().letzte(), QStringLiteral("2 Quellen gefiltert."));
}

TEST(Bereiche, FlaechenSindInQmlNachNamenLesbar) {
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral(":/qt/qml"));
    QQmlComponent bauplan(&engine);
    bauplan.setData("import QtQml\nimport Lesewerft\nQtObject { property int b: Bereiche.schreiben }", QUrl());
    std::unique_ptr<QObject> o(bauplan.create());
    ASSERT_TRUE(o) << bauplan.errorString().toStdString();
    EXPECT_EQ(o->property("b").toInt(), 3);
    QQmlComponent kachel(&engine);
    kachel.setData("import QtQuick\nimport Lesewerft\nItem { property alias b: k.bereich\n"
                   "Kartenrahmen { innen: 20; Column { Row { Bereichskachel { id: k; bereich: Bereiche.schreiben } } } } }", QUrl());
    std::unique_ptr<QObject> k(kachel.create());
    ASSERT_TRUE(k) << kachel.errorString().toStdString();
    EXPECT_EQ(k->property("b").toInt(), 3);
}
