// The command table: one key per command, every key readable, and the keys
// shown with the German names of the modifier keys.
#include "Anwendung/Befehle.hpp"

#include <QKeySequence>
#include <QSet>

#include <gtest/gtest.h>

TEST(Befehle, KeineZweiBefehleTeilenSichEineTaste) {
    QHash<QString, QString> belegt;
    for (const Befehl& b : Befehle::tabelle()) {
        if (b.kuerzel.isEmpty()) continue;
        const QKeySequence folge = QKeySequence::fromString(b.kuerzel, QKeySequence::PortableText);
        ASSERT_EQ(folge.count(), 1) << b.name.toStdString();
        EXPECT_NE(folge[0].key(), Qt::Key_unknown) << b.name.toStdString();
        // The table holds the normal form, so that equal keys are equal texts.
        EXPECT_EQ(folge.toString(QKeySequence::PortableText), b.kuerzel) << b.name.toStdString();
        const QString schluessel = folge.toString(QKeySequence::PortableText);
        EXPECT_FALSE(belegt.contains(schluessel))
            << b.kuerzel.toStdString() << ": " << belegt.value(schluessel).toStdString() << " und " << b.name.toStdString();
        belegt.insert(schluessel, b.name);
    }
    EXPECT_GT(belegt.size(), 40);
}

TEST(Befehle, NamenSindEindeutigUndMenuesBekannt) {
    QSet<QString> namen;
    for (const Befehl& b : Befehle::tabelle()) {
        EXPECT_FALSE(namen.contains(b.name)) << b.name.toStdString();
        namen.insert(b.name);
        EXPECT_TRUE(Befehle::ortBekannt(b.menue)) << b.menue.toStdString();
    }
    EXPECT_EQ(Befehle::menues(), (QStringList{"Datei", "Bearbeiten", "Darstellung", "Quelle", "Blatt", "Format",
                                              "Gehe zu", "Hilfe"}));
}

TEST(Befehle, MacTastenWerdenZuLinuxTasten) {
    struct Fall {
        const char* befehl;
        const char* kuerzel;
        const char* anzeige;
    };
    const Fall faelle[] = {
        {"neuesProjekt", "Ctrl+Shift+N", "Strg+Umschalt+N"},
        {"quellenImportieren", "Ctrl+Shift+I", "Strg+Umschalt+I"},
        {"exportieren", "Ctrl+Shift+E", "Strg+Umschalt+E"},
        {"schriftGroesser", "Ctrl++", "Strg++"},
        {"nurSchreiben", "Ctrl+Shift+Return", "Strg+Umschalt+Eingabe"},
        {"nachOben", "Ctrl+Alt+Up", "Strg+Alt+Pfeil hoch"},
        // Control-and-Command pairs move to Strg+Alt.
        {"markieren", "Ctrl+Alt+H", "Strg+Alt+H"},
        {"werkzeugeZeigen", "Ctrl+Alt+B", "Strg+Alt+B"},
        // Strg+Umschalt+T is taken by splitting a sheet.
        {"tabelleEinfuegen", "Ctrl+Alt+Shift+T", "Strg+Alt+Umschalt+T"},
        // Strg+Alt+L locks the screen on several Linux desktops.
        {"vorlesen", "Ctrl+Alt+Shift+L", "Strg+Alt+Umschalt+L"},
        {"zurueck", "Ctrl+[", "Strg+["},
        {"werkstatt9", "Ctrl+9", "Strg+9"},
        {"beenden", "Ctrl+Q", "Strg+Q"},
    };
    Befehle* befehle = Befehle::create(nullptr, nullptr);
    for (const Fall& f : faelle) {
        EXPECT_EQ(befehle->kuerzel(QString::fromUtf8(f.befehl)), QString::fromUtf8(f.kuerzel)) << f.befehl;
        EXPECT_EQ(befehle->anzeige(QString::fromUtf8(f.befehl)), QString::fromUtf8(f.anzeige)) << f.befehl;
    }
    EXPECT_EQ(befehle->kuerzel(QStringLiteral("gibtEsNicht")), QString());
    EXPECT_FALSE(befehle->gebaut(QStringLiteral("gibtEsNicht")));
}

TEST(Befehle, DiktierenNenntDenGrundFuerSeineSperre) {
    Befehle* befehle = Befehle::create(nullptr, nullptr);
    EXPECT_FALSE(befehle->gebaut(QStringLiteral("diktieren")));
    EXPECT_EQ(befehle->hinweis(QStringLiteral("diktieren")),
              QStringLiteral("Spracherkennung ist in dieser Fassung von Lesewerft nicht verfügbar."));
    EXPECT_EQ(befehle->hinweis(QStringLiteral("vorlesen")), QString());
}
