// The top bar's layout by width and the key names of the bars.
#include "Huelle/Leistenlage.hpp"
#include "Huelle/Ansichten.hpp"

#include <gtest/gtest.h>


TEST(Leistenlage, GestaltUndSuchformNachDerBreite) {
    // Nine titles measuring 500 points together: voll needs 864, nurWort 720,
    // nurZeichen 292.
    std::vector<double> neun(9, 500.0 / 9);
    struct Fall {
        const char* name;
        double flaeche;
        std::vector<double> titel;
        bool weg, bei;
        Huelle::Lage erwartet;
    };
    const std::vector<Fall> faelle = {
        // 1200 − 116.5 − 416 = 667.5: only the symbols fit, the field beside them.
        {"Beispiel", 1200, neun, true, false, {Huelle::Gestalt::nurZeichen, Huelle::Suchform::feld}},
        // Exactly 228 left beside the full tabs: full tabs and full field.
        {"Schwelle voll", 116.5 + 416 + 864 + 228, neun, true, false, {Huelle::Gestalt::voll, Huelle::Suchform::feld}},
        {"knapp unter der Schwelle", 116.5 + 416 + 864 + 227, neun, true, false, {Huelle::Gestalt::nurWort, Huelle::Suchform::feld}},
        {"voll mit Knopf", 116.5 + 416 + 864 + 40, neun, true, false, {Huelle::Gestalt::voll, Huelle::Suchform::zeichen}},
        {"nurWort mit Knopf", 116.5 + 416 + 720 + 40, neun, true, false, {Huelle::Gestalt::nurWort, Huelle::Suchform::zeichen}},
        {"nurZeichen ohne Sprung", 116.5 + 416 + 292 + 10, neun, true, false, {Huelle::Gestalt::nurZeichen, Huelle::Suchform::keine}},
        {"Menü", 116.5 + 416 + 100, neun, true, false, {Huelle::Gestalt::menue, Huelle::Suchform::keine}},
        // Both panels closed count 468 and 416.
        {"beide zu", 468 + 416 + 864 + 228, neun, false, false, {Huelle::Gestalt::voll, Huelle::Suchform::feld}},
        {"Beiblatt offen", 116.5 + 122 + 864 + 228, neun, true, true, {Huelle::Gestalt::voll, Huelle::Suchform::feld}},
        // No workshops: every width is 0.
        {"ohne Werkstatt, Platz", 116.5 + 416 + 40, {}, true, false, {Huelle::Gestalt::voll, Huelle::Suchform::zeichen}},
        {"ohne Werkstatt, eng", 116.5 + 416 + 10, {}, true, false, {Huelle::Gestalt::nurZeichen, Huelle::Suchform::keine}},
        {"ohne Werkstatt, zu eng", 116.5 + 416 - 10, {}, true, false, {Huelle::Gestalt::menue, Huelle::Suchform::keine}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const Huelle::Lage l = Huelle::lage(f.flaeche, f.titel, f.weg, f.bei);
        EXPECT_EQ(Huelle::name(l.gestalt), Huelle::name(f.erwartet.gestalt));
        EXPECT_EQ(Huelle::name(l.suchform), Huelle::name(f.erwartet.suchform));
    }
}

TEST(Leistenlage, TitelWerdenAufGanzePunkteAufgerundet) {
    const double b = Huelle::titelbreite(QStringLiteral("Auswertung"));
    EXPECT_GT(b, 30);
    EXPECT_EQ(b, std::ceil(b));
    EXPECT_GT(Huelle::titelbreite(QStringLiteral("Auswertung")), Huelle::titelbreite(QStringLiteral("Plan")));
}

TEST(Leistenlage, TastenInDenWortenDesDesktops) {
    EXPECT_EQ(Huelle::tastentext(QStringLiteral("Ctrl+Alt+S")), QStringLiteral("Strg+Alt+S"));
    EXPECT_EQ(Huelle::tastentext(QStringLiteral("Ctrl+Alt+0")), QStringLiteral("Strg+Alt+0"));
    EXPECT_EQ(Huelle::tastentext(QStringLiteral("Ctrl+Shift+k")), QStringLiteral("Strg+Umschalt+K"));
    EXPECT_EQ(Huelle::tastentext(QStringLiteral("Ctrl+[")), QStringLiteral("Strg+["));
    EXPECT_EQ(Huelle::tastentext(QString()), QString());
}

TEST(Ansichten, FindetNurVorhandeneTypenMitReinenNamen) {
    EXPECT_TRUE(Ansichten::gibtEs(QStringLiteral("Knopf")));
    EXPECT_TRUE(Ansichten::gibtEs(QStringLiteral("Kopfleiste")));
    EXPECT_FALSE(Ansichten::gibtEs(QStringLiteral("Gibtesnicht")));
    for (const char* schlecht : {"../Knopf", "Knopf.qml", "knopf", "", "Kno pf"})
        EXPECT_FALSE(Ansichten::gibtEs(QString::fromLatin1(schlecht))) << schlecht;
}

TEST(Ansichten, WerkstaettenEinesProjekts) {
    Ansichten& a = *Ansichten::create(nullptr, nullptr);
    QVariantMap p{{QStringLiteral("id"), QStringLiteral("p1")},
                  {QStringLiteral("werkstaetten"), QStringLiteral("literatur,text,abgabe")}};
    EXPECT_EQ(a.aktiveWerkstaetten(p),
              (QStringList{QStringLiteral("uebersicht"), QStringLiteral("literatur"), QStringLiteral("text"),
                           QStringLiteral("abgabe")}));
    EXPECT_EQ(a.landet(p, QStringLiteral("text")), QStringLiteral("text"));
    EXPECT_EQ(a.landet(p, QStringLiteral("daten")), QStringLiteral("uebersicht"));
    const QString aus = a.gesetzt(p.value(QStringLiteral("werkstaetten")), QStringLiteral("text"), false);
    p[QStringLiteral("werkstaetten")] = aus;
    EXPECT_FALSE(a.aktiveWerkstaetten(p).contains(QStringLiteral("text")));
    EXPECT_EQ(a.werkstattTitel(QStringLiteral("leinwand")), QStringLiteral("Atlas"));
    EXPECT_EQ(a.werkstattTitel(QStringLiteral("Text")), QString());
    EXPECT_EQ(a.werkstaetten().size(), 9);
    delete &a;
}
