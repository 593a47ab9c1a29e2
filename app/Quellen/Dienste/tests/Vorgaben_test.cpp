#include "LesewerftKern/Quellen/Suchdienste.hpp"
#include "Dienste/Vorgaben.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {
struct Aufraeumen {
    QStringList schluessel;
    ~Aufraeumen() {
        for (const QString& s : schluessel) Vorgaben::entferne(s);
        Vorgaben::vergissStartargumente();
    }
};
}  // namespace

TEST(Vorgaben, ZahlNimmtNurGanzeZahlen) {
    Aufraeumen weg{{QStringLiteral("papierkorbTage")}};
    const QString k = QStringLiteral("papierkorbTage");
    EXPECT_EQ(Vorgaben::zahl(k, 30), 30);
    Vorgaben::setze(k, QStringLiteral("12"));
    EXPECT_EQ(Vorgaben::zahl(k, 30), 30);
    Vorgaben::setze(k, 0);
    EXPECT_EQ(Vorgaben::zahl(k, 30), 0);
    Vorgaben::setze(k, 2.5);
    EXPECT_EQ(Vorgaben::zahl(k, 30), 30);
    Vorgaben::setze(k, 14.0);
    EXPECT_EQ(Vorgaben::zahl(k, 30), 14);
    Vorgaben::setze(k, true);
    EXPECT_EQ(Vorgaben::zahl(k, 30), 30);
}

TEST(Vorgaben, WahrheitNimmtNurWahrheitswerte) {
    Aufraeumen weg{{QStringLiteral("beiblattStart")}};
    const QString k = QStringLiteral("beiblattStart");
    EXPECT_TRUE(Vorgaben::wahrheit(k, true));
    Vorgaben::setze(k, false);
    EXPECT_FALSE(Vorgaben::wahrheit(k, true));
    Vorgaben::setze(k, QStringLiteral("false"));
    EXPECT_TRUE(Vorgaben::wahrheit(k, true));
    Vorgaben::setze(k, 0);
    EXPECT_TRUE(Vorgaben::wahrheit(k, true));
}

TEST(Vorgaben, LeistenbreiteZwischen300UndObergrenze) {
    Aufraeumen weg{{QStringLiteral("beiblattbreite")}};
    const QString k = QStringLiteral("beiblattbreite");
    EXPECT_EQ(Vorgaben::leistenbreite(k, 480), 300);
    struct Fall {
        QVariant gespeichert;
        double bis, erwartet;
    };
    for (const Fall& f : {Fall{120, 480, 300}, Fall{420, 480, 420}, Fall{900, 480, 480}, Fall{420.5, 480, 420.5},
                          Fall{420, 250, 250}, Fall{QStringLiteral("420"), 480, 300}}) {
        Vorgaben::setze(k, f.gespeichert);
        EXPECT_EQ(Vorgaben::leistenbreite(k, f.bis), f.erwartet) << f.gespeichert.toString().toStdString();
    }
}

TEST(Vorgaben, NeuesFachNurAusDemKatalog) {
    Aufraeumen weg{{QStringLiteral("neuProjektFach")}};
    EXPECT_EQ(Vorgaben::neuFach(), QStringLiteral("pflege"));
    Vorgaben::setze(QStringLiteral("neuProjektFach"), QStringLiteral("astrologie"));
    EXPECT_EQ(Vorgaben::neuFach(), QStringLiteral("pflege"));
    // Every key the catalogue lists is taken as stored.
    ASSERT_EQ(LesewerftKern::Fachgebiete::alle().size(), 12U);
    for (const auto& fach : LesewerftKern::Fachgebiete::alle()) {
        const QString kennung = QString::fromStdString(fach.kennung);
        Vorgaben::setze(QStringLiteral("neuProjektFach"), kennung);
        EXPECT_EQ(Vorgaben::neuFach(), kennung);
    }
}

TEST(Vorgaben, AenderungWirdGemeldetGleicherWertNicht) {
    Aufraeumen weg{{QStringLiteral("sicherungenBehalten")}};
    QSignalSpy meldungen(&Vorgaben::gemeinsam(), &Vorgaben::geaendert);
    Vorgaben::setze(QStringLiteral("sicherungenBehalten"), 9);
    Vorgaben::setze(QStringLiteral("sicherungenBehalten"), 9);
    ASSERT_EQ(meldungen.count(), 1);
    EXPECT_EQ(meldungen.at(0).at(0).toString(), QStringLiteral("sicherungenBehalten"));
    // The value lies typed in the settings file and survives a new reader.
    QSettings neu;
    EXPECT_EQ(neu.format(), Vorgaben::format());
    EXPECT_TRUE(neu.fileName().endsWith(QStringLiteral("Lesewerft/Lesewerft.json"))) << neu.fileName().toStdString();
    QFile datei(neu.fileName());
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QJsonObject gespeichert = QJsonDocument::fromJson(datei.readAll()).object();
    EXPECT_TRUE(gespeichert.value(QStringLiteral("sicherungenBehalten")).isDouble());
    EXPECT_EQ(gespeichert.value(QStringLiteral("sicherungenBehalten")).toInt(), 9);
}

TEST(Vorgaben, StartargumenteLiegenUeberDenEinstellungenUndWerdenNieGespeichert) {
    Aufraeumen weg{{QStringLiteral("papierkorbTage")}};
    Vorgaben::setze(QStringLiteral("papierkorbTage"), 5);
    Vorgaben::setzeStartargumente({QStringLiteral("-papierkorbTage"), QStringLiteral("12"),
                                   QStringLiteral("-zeichenprobe"), QStringLiteral("YES"),
                                   QStringLiteral("-erscheinung"), QStringLiteral("dunkel"),
                                   QStringLiteral("-faktor"), QStringLiteral("0.5"), QStringLiteral("lose")});
    EXPECT_EQ(Vorgaben::zahl(QStringLiteral("papierkorbTage"), 30), 12);
    EXPECT_TRUE(Vorgaben::wahrheit(QStringLiteral("zeichenprobe"), false));
    EXPECT_EQ(Vorgaben::text(QStringLiteral("erscheinung"), QString()), QStringLiteral("dunkel"));
    EXPECT_EQ(Vorgaben::leistenbreite(QStringLiteral("faktor"), 480), 300);
    EXPECT_EQ(Vorgaben::roh(QStringLiteral("faktor"))->toDouble(), 0.5);
    QSettings gespeichert;
    EXPECT_EQ(gespeichert.value(QStringLiteral("papierkorbTage")).toInt(), 5);
    EXPECT_FALSE(gespeichert.contains(QStringLiteral("zeichenprobe")));
    Vorgaben::vergissStartargumente();
    EXPECT_EQ(Vorgaben::zahl(QStringLiteral("papierkorbTage"), 30), 5);
}

TEST(Vorgaben, KaputteEinstellungsdateiLiestAlsLeer) {
    QSettings s;
    const QString datei = s.fileName();
    QDir().mkpath(QFileInfo(datei).path());
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("{ kein json");
    }
    EXPECT_EQ(Vorgaben::zahl(QStringLiteral("papierkorbTage"), 30), 30);
    QFile::remove(datei);
}
