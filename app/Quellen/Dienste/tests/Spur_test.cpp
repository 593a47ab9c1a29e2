// The trail of last steps: one entry per repeated step, at most 40, the
// filters of menu items, and the last error shown.
#include "Dienste/Spur.hpp"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {
QString schritt(const QString& eintrag) { return eintrag.mid(10); }
}  // namespace

TEST(Spur, GleicherSchrittEinmalUndHoechstensVierzig) {
    ::Spur::leere();
    ::Spur::merke(QStringLiteral("Ort: Projekt › Übersicht"));
    ::Spur::merke(QStringLiteral("Ort: Projekt › Übersicht"));
    ASSERT_EQ(::Spur::schritte().size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d  Ort: Projekt › Übersicht$"))
                    .match(::Spur::schritte().first())
                    .hasMatch())
        << ::Spur::schritte().first().toStdString();
    ::Spur::merke(QStringLiteral("Blatt: feedback"));
    ::Spur::merke(QStringLiteral("Ort: Projekt › Übersicht"));
    EXPECT_EQ(::Spur::schritte().size(), 3);

    ::Spur::leere();
    for (int i = 1; i <= 41; ++i) ::Spur::merke(QStringLiteral("Schritt %1").arg(i));
    const QStringList s = ::Spur::schritte();
    ASSERT_EQ(s.size(), 40);
    EXPECT_EQ(schritt(s.first()), QStringLiteral("Schritt 2"));
    EXPECT_EQ(schritt(s.last()), QStringLiteral("Schritt 41"));
}

TEST(Spur, MenuepunkteOhneNamenUndTexte) {
    struct Fall {
        const char* menue;
        const char* titel;
        bool kuerzel;
        bool bleibt;
    };
    const Fall faelle[] = {
        {"Datei", "Bibliothek sichern …", false, true},
        {"Quelle", "„Pflege im Alter“ zitieren", false, false},
        {"Quelle", "\"Name\" öffnen", false, false},
        {"Quelle", "Peter's Liste", false, false},
        {"Fenster", "Minimieren", true, false},
        {"Window", "Zoom", true, false},
        {"Gehe zu", "Zurück", true, true},
        {"Gehe zu", "Pflege im Alter", false, false},
        {"Datei › Zuletzt", "Neu", false, false},
        {"Datei", "", false, false},
    };
    for (const Fall& f : faelle) {
        ::Spur::leere();
        ::Spur::merkeMenue(QString::fromUtf8(f.menue), QString::fromUtf8(f.titel), f.kuerzel);
        EXPECT_EQ(::Spur::schritte().size(), f.bleibt ? 1 : 0) << f.menue << " / " << f.titel;
        if (f.bleibt && !::Spur::schritte().isEmpty()) {
            EXPECT_EQ(schritt(::Spur::schritte().first()),
                      QStringLiteral("Menü: ") + QString::fromUtf8(f.menue) + QStringLiteral(" › ") + QString::fromUtf8(f.titel));
        }
    }
    // 60 characters pass, 61 do not (an emoji with a modifier counts once).
    ::Spur::leere();
    ::Spur::merkeMenue(QStringLiteral("Datei"), QString(59, QLatin1Char('x')) + QStringLiteral("👍🏽"), false);
    EXPECT_EQ(::Spur::schritte().size(), 1);
    ::Spur::merkeMenue(QStringLiteral("Datei"), QString(61, QLatin1Char('y')), false);
    EXPECT_EQ(::Spur::schritte().size(), 1);
}

TEST(Spur, LetzterFehlerBleibt) {
    ::Spur::leere();
    EXPECT_EQ(::Spur::letzterFehler(), std::nullopt);
    ::Spur::fehlerGezeigt(QStringLiteral("Das ging nicht."));
    EXPECT_EQ(::Spur::letzterFehler(), QStringLiteral("Das ging nicht."));
    ASSERT_EQ(::Spur::schritte().size(), 1);
    EXPECT_EQ(schritt(::Spur::schritte().first()), QStringLiteral("Fehlermeldung gezeigt"));
}
