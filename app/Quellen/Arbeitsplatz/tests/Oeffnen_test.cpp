// Opening the library at start: each outcome, the sentences of the error
// line in their order, the daily copies kept, the trash, a scheduled restore
// and the choice of the start project.
#include "Arbeitsplatz/tests/hilfen.hpp"

#include "LesewerftKern/Sicherung/Einsetzen.hpp"
#include "LesewerftKern/Sicherung/Tageskopien.hpp"

#include <QGuiApplication>
#include <QStandardPaths>

using namespace LesewerftKern;
using hilfen::Ort;

namespace {

struct Oeffnen : Ort {};

TEST_F(Oeffnen, FrischerStartLegtOrdnerUndLeereBibliothekAnOhneSatzUndHinweis) {
    Vorgaben::entferne(QStringLiteral("datenbank"));
    QTemporaryDir daten;
    const QByteArray vorher = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", daten.path().toUtf8());
    const QString erwartet = daten.filePath(QStringLiteral("Lesewerft/bibliothek.sqlite"));
    // The test program carries the ordinary identity.
    EXPECT_EQ(Arbeitsplatz::datenbankpfad(), erwartet);
    auto ap = oeffne();
    ASSERT_TRUE(ap);
    EXPECT_TRUE(QFileInfo::exists(erwartet));
    EXPECT_FALSE(ap->fehler());
    EXPECT_FALSE(ap->hinweis());
    EXPECT_TRUE(ap->projekte().empty());
    EXPECT_FALSE(ap->gewaehltesProjekt());
    EXPECT_FALSE(Vorgaben::roh(QStringLiteral("letztesProjekt")));
    EXPECT_TRUE(Sicherung::juengsteTageskopie(erwartet));
    EXPECT_EQ(ap->ladungen(), 1);
    ap.reset();
    qputenv("XDG_DATA_HOME", vorher);
}

TEST_F(Oeffnen, ProbeIdentitaetHatIhrenEigenenOrdner) {
    Vorgaben::entferne(QStringLiteral("datenbank"));
    QTemporaryDir daten;
    const QByteArray vorher = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", daten.path().toUtf8());
    const QString name = QGuiApplication::desktopFileName();
    QGuiApplication::setDesktopFileName(QStringLiteral("app.lesewerftProbe"));
    EXPECT_EQ(Arbeitsplatz::datenbankpfad(), daten.filePath(QStringLiteral("LesewerftProbe/bibliothek.sqlite")));
    QGuiApplication::setDesktopFileName(name);
    qputenv("XDG_DATA_HOME", vorher);
}

TEST_F(Oeffnen, EinstellungDatenbankLegtKeinenOrdnerAn) {
    const QString pfad = ordner.filePath(QStringLiteral("fehlt/bibliothek.sqlite"));
    Vorgaben::setze(QStringLiteral("datenbank"), pfad);
    EXPECT_EQ(Arbeitsplatz::datenbankpfad(), pfad);
    const Startfehler f = scheitere();
    EXPECT_EQ(f.art(), QStringLiteral("Oeffnen"));
    EXPECT_FALSE(f.satz().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(ordner.filePath(QStringLiteral("fehlt"))));
}

TEST_F(Oeffnen, FehlendeDateiNebenTageskopieHaeltDenStartAn) {
    oeffne().reset();
    ASSERT_TRUE(Sicherung::juengsteTageskopie(datei()));
    ASSERT_TRUE(QFile::remove(datei()));
    QFile::remove(datei() + QStringLiteral("-wal"));
    QFile::remove(datei() + QStringLiteral("-shm"));
    const Startfehler f = scheitere();
    EXPECT_EQ(f.art(), QStringLiteral("BibliothekFehlt"));
    EXPECT_TRUE(f.saetze.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(datei()));
}

TEST_F(Oeffnen, FehlendeDateiNebenBeiseitegelegterHaeltDenStartAn) {
    hilfen::schreibeDatei(ordner.filePath(QStringLiteral("bibliothek-beiseite-2030-01-01-000000.sqlite")), "x");
    EXPECT_EQ(scheitere().art(), QStringLiteral("BibliothekFehlt"));
}

TEST_F(Oeffnen, HaengendesEinsetzenHaeltDenStartAnMitSeinerUrsache) {
    oeffne().reset();
    // A finished staging folder whose swap cannot go on: the place where the
    // current file would be set aside is taken.
    const QString lager = ordner.filePath(QStringLiteral("entsteht-2030-01-01-000000"));
    hilfen::schreibeDatei(lager + QStringLiteral("/bibliothek.sqlite"), "neu");
    hilfen::schreibeDatei(lager + QStringLiteral("/fertig"), "");
    hilfen::schreibeDatei(ordner.filePath(QStringLiteral("bibliothek-beiseite-2030-01-01-000000.sqlite")), "besetzt");
    const Startfehler f = scheitere();
    EXPECT_EQ(f.art(), QStringLiteral("EinsetzenHaengt"));
    EXPECT_TRUE(f.saetze.isEmpty());
    EXPECT_FALSE(f.ursache().isEmpty());
    EXPECT_TRUE(Sicherung::angefangenesEinsetzen(datei()));
}

TEST_F(Oeffnen, NeuereBibliothekBleibtZu) {
    {
        Bibliothek b(datei(), false);
        b.schreibe([](Verbindung& v) { v.fuehreAus("INSERT INTO umbau (name) VALUES ('9999-von-morgen')"); });
    }
    const Startfehler f = scheitere();
    EXPECT_EQ(f.art(), QStringLiteral("NeuereBibliothek"));
    EXPECT_EQ(f.satz(), NeuereBibliothek().meldung());
}

TEST_F(Oeffnen, TageskopieUndPapierkorbScheiternInDieserReihenfolge) {
    {
        Bibliothek b(datei(), false);
        b.schreibe([](Verbindung& v) {
            v.fuehreAus("INSERT INTO quelle (id, csl_json, hinzugefuegt, geloescht) "
                        "VALUES ('q1', '{}', '2020-01-01 10:00:00.000', '2020-01-02 10:00:00.000')");
            v.fuehreAus("CREATE TRIGGER halt BEFORE DELETE ON quelle BEGIN SELECT RAISE(ABORT, 'nein'); END");
        });
    }
    // "Sicherungen" as a file: no folder of copies can be made.
    hilfen::schreibeDatei(ordner.filePath(QStringLiteral("Sicherungen")), "kein Ordner");
    auto ap = oeffne();
    ASSERT_TRUE(ap);
    ASSERT_TRUE(ap->fehler());
    const QString zeile = *ap->fehler();
    const auto kopie = zeile.indexOf(QStringLiteral("Die Tageskopie der Bibliothek ließ sich nicht anlegen. "));
    const auto korb = zeile.indexOf(QStringLiteral("Der Papierkorb ließ sich nicht leeren. "));
    EXPECT_EQ(kopie, 0) << zeile.toStdString();
    EXPECT_GT(korb, kopie);
    EXPECT_EQ(zeile.mid(korb - 1, 1), QStringLiteral(" "));
}

TEST_F(Oeffnen, SicherungenBehaltenWirdAufEinsBisDreissigBegrenzt) {
    struct Fall {
        int wert;
        std::size_t bleiben;
    };
    oeffne().reset();  // the library exists, so copies beside it are no reason to stop
    for (Fall fall : {Fall{0, 1}, Fall{100, 30}, Fall{3, 3}}) {
        const QString sicherungen = ordner.filePath(QStringLiteral("Sicherungen"));
        QDir(sicherungen).removeRecursively();
        QDir().mkpath(sicherungen);
        for (int i = 1; i <= 40; ++i)
            hilfen::schreibeDatei(QDir(sicherungen).filePath(Sicherung::tageskopiename(QDate(2000, 1, 1).addDays(i))), "alt");
        hilfen::schreibeDatei(QDir(sicherungen).filePath(QStringLiteral("bibliothek-notizen.sqlite")), "bleibt");
        Vorgaben::setze(QStringLiteral("sicherungenBehalten"), fall.wert);
        oeffne().reset();
        const auto kopien = Sicherung::tageskopien(sicherungen);
        EXPECT_EQ(kopien.size(), fall.bleiben) << fall.wert;
        ASSERT_FALSE(kopien.empty());
        EXPECT_EQ(kopien.front().tag, QDate::currentDate());
        EXPECT_TRUE(QFileInfo::exists(QDir(sicherungen).filePath(QStringLiteral("bibliothek-notizen.sqlite"))));
    }
}

TEST_F(Oeffnen, PapierkorbTageNullLaesstDenPapierkorbStehen) {
    {
        Bibliothek b(datei(), false);
        b.schreibe([](Verbindung& v) {
            v.fuehreAus("INSERT INTO quelle (id, csl_json, hinzugefuegt, geloescht) "
                        "VALUES ('q1', '{}', '2020-01-01 10:00:00.000', '2020-01-02 10:00:00.000')");
        });
    }
    Vorgaben::setze(QStringLiteral("papierkorbTage"), 0);
    auto ap = oeffne();
    EXPECT_EQ(hilfen::zahl(ap->bibliothek(), "SELECT count(*) FROM quelle"), 1);
    ap.reset();
    Vorgaben::entferne(QStringLiteral("papierkorbTage"));
    ap = oeffne();
    EXPECT_EQ(hilfen::zahl(ap->bibliothek(), "SELECT count(*) FROM quelle"), 0);
}

TEST_F(Oeffnen, VorgemerkteSicherungWirdEingesetztUndDerPapierkorbBleibt) {
    QTemporaryDir ablage;
    QString sicherung;
    {
        Bibliothek b(datei(), false);
        hilfen::projektRoh(b, QStringLiteral("p-alt"), QStringLiteral("2030-01-01 10:00:00.000"), QStringLiteral("Gesichert"));
        b.schreibe([](Verbindung& v) {
            v.fuehreAus("INSERT INTO quelle (id, csl_json, hinzugefuegt, geloescht) "
                        "VALUES ('q1', '{}', '2020-01-01 10:00:00.000', '2020-01-02 10:00:00.000')");
        });
        sicherung = b.sichere(ablage.path());
        hilfen::projektRoh(b, QStringLiteral("p-neu"), QStringLiteral("2030-02-01 10:00:00.000"), QStringLiteral("Danach"));
    }
    EXPECT_FALSE(Arbeitsplatz::merkeZurueckholen(sicherung));
    EXPECT_EQ(Arbeitsplatz::merkeZurueckholen(ordner.path()),
              std::optional<QString>(QStringLiteral("Das ist der Ordner der Bibliothek selbst, keine Sicherung.")));
    EXPECT_EQ(Arbeitsplatz::merkeZurueckholen(ablage.path()),
              std::optional<QString>(QStringLiteral("In diesem Ordner liegt keine Bibliothek von Lesewerft.")));

    auto ap = oeffne();
    ASSERT_TRUE(ap);
    ASSERT_TRUE(ap->hinweis());
    EXPECT_EQ(ap->hinweis()->text,
              QStringLiteral("Die Sicherung ist eingesetzt. Die bisherige Bibliothek liegt beiseite, nicht gelöscht."));
    ASSERT_EQ(ap->projekte().size(), 1u);
    EXPECT_EQ(ap->projekte().front().titel, QStringLiteral("Gesichert"));
    // The trashed source came back with the backup and stays this start.
    EXPECT_EQ(hilfen::zahl(ap->bibliothek(), "SELECT count(*) FROM quelle"), 1);
    EXPECT_EQ(Sicherung::beiseitegelegte(datei()).size(), 1u);
    EXPECT_FALSE(QFileInfo::exists(Sicherung::markierung(datei())));
}

TEST_F(Oeffnen, VerschwundeneVorgemerkteSicherungIstEinSatzUndAendertNichts) {
    oeffne().reset();
    hilfen::schreibeDatei(Sicherung::markierung(datei()), ordner.filePath(QStringLiteral("weg")).toUtf8());
    auto ap = oeffne();
    ASSERT_TRUE(ap);
    EXPECT_EQ(ap->fehler(), std::optional<QString>(QStringLiteral(
                                "Die vorgemerkte Sicherung ist nicht mehr da oder lässt sich nicht öffnen; nichts wurde verändert.")));
    EXPECT_FALSE(QFileInfo::exists(Sicherung::markierung(datei())));
    EXPECT_TRUE(Sicherung::beiseitegelegte(datei()).empty());
}

TEST_F(Oeffnen, StartprojektFolgtDenEinstellungen) {
    {
        Bibliothek b(datei(), false);
        hilfen::projektRoh(b, QStringLiteral("alt"), QStringLiteral("2030-01-01 10:00:00.000"));
        hilfen::projektRoh(b, QStringLiteral("neu"), QStringLiteral("2030-05-01 10:00:00.000"));
    }
    struct Fall {
        const char* start;
        const char* letztes;
        const char* erwartet;
    };
    for (Fall f : {Fall{nullptr, "alt", "alt"}, Fall{nullptr, "geloescht", "neu"}, Fall{nullptr, nullptr, "neu"},
                   Fall{"neuestes", "alt", "neu"}, Fall{"letztes", "alt", "alt"}, Fall{"irgendwas", "alt", "alt"}}) {
        if (f.start)
            Vorgaben::setze(QStringLiteral("startProjekt"), QString::fromLatin1(f.start));
        else
            Vorgaben::entferne(QStringLiteral("startProjekt"));
        if (f.letztes)
            Vorgaben::setze(QStringLiteral("letztesProjekt"), QString::fromLatin1(f.letztes));
        else
            Vorgaben::entferne(QStringLiteral("letztesProjekt"));
        auto ap = oeffne();
        ASSERT_TRUE(ap);
        EXPECT_EQ(ap->gewaehltesProjekt(), std::optional<QString>(QString::fromLatin1(f.erwartet)))
            << (f.start ? f.start : "-") << " " << (f.letztes ? f.letztes : "-");
        EXPECT_EQ(Vorgaben::text(QStringLiteral("letztesProjekt"), QString()), QString::fromLatin1(f.erwartet));
        // One reload, and every desk shows the start project.
        EXPECT_EQ(ap->ladungen(), 1);
        EXPECT_EQ(ap->schreibtisch()->projektId(), QString::fromLatin1(f.erwartet));
        EXPECT_EQ(ap->leinwandtisch()->projektText(), QString::fromLatin1(f.erwartet));
        EXPECT_EQ(ap->studientisch()->projektText(), QString::fromLatin1(f.erwartet));
        EXPECT_EQ(ap->gesetzestisch()->projektText(), QString::fromLatin1(f.erwartet));
        EXPECT_EQ(ap->uebersicht()->projekt(), QString::fromLatin1(f.erwartet));
    }
}

TEST_F(Oeffnen, OeffneMeldetSichEinmalInDerEreignisschleife) {
    QObject eltern;
    Oeffnung* o = Arbeitsplatz::oeffne(&eltern);
    int geoeffnet = 0;
    QObject::connect(o, &Oeffnung::geoeffnet, [&](Arbeitsplatz*) { ++geoeffnet; });
    EXPECT_FALSE(o->fertig());
    QElapsedTimer uhr;
    uhr.start();
    while (!o->fertig() && uhr.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(o->fertig());
    EXPECT_EQ(geoeffnet, 1);
    ASSERT_TRUE(o->arbeitsplatz());
    EXPECT_EQ(o->arbeitsplatz()->parent(), &eltern);
    hilfen::warte(*o->arbeitsplatz());
}

TEST_F(Oeffnen, OeffneMeldetEinenStartfehler) {
    hilfen::schreibeDatei(ordner.filePath(QStringLiteral("bibliothek-beiseite-2030-01-01-000000.sqlite")), "x");
    Oeffnung* o = Arbeitsplatz::oeffne();
    std::optional<QString> art;
    QObject::connect(o, &Oeffnung::gescheitert, [&](const Startfehler& f) { art = f.art(); });
    QElapsedTimer uhr;
    uhr.start();
    while (!o->fertig() && uhr.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(art, std::optional<QString>(QStringLiteral("BibliothekFehlt")));
    EXPECT_EQ(o->startfehler().art(), QStringLiteral("BibliothekFehlt"));
    delete o;
}

}  // namespace
