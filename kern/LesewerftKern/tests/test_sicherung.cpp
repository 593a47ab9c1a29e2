// Daily copies, full backups, the checked copy and the restore at the next
// start, on real library files; the restore is also killed with SIGKILL at
// random steps and must come out whole at the next start.
#include "absturz.hpp"
#include "hilfen.hpp"

#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "LesewerftKern/Grund/Fehler.hpp"
#include "LesewerftKern/Sicherung/Einsetzen.hpp"
#include "LesewerftKern/Sicherung/Kopie.hpp"
#include "LesewerftKern/Sicherung/Tageskopien.hpp"

#include <QRandomGenerator>
#include <QTemporaryDir>

using namespace LesewerftKern;
using namespace LesewerftKern::Sicherung;

namespace {

struct Sicherungen : ::testing::Test {
    QTemporaryDir ordner;
    QString datei() const { return ordner.filePath(QStringLiteral("bibliothek.sqlite")); }
    QString sicherungen() const { return ordner.filePath(QStringLiteral("Sicherungen")); }

    static void quellen(Bibliothek& b, int anzahl, const QString& vorn) {
        b.inEinemZug([&] {
            b.schreibe([&](Verbindung& v) {
                for (int i = 0; i < anzahl; ++i)
                    v.fuehreAus("INSERT INTO quelle (id, csl_json, hinzugefuegt) VALUES (?, '{}', '2030-01-01 10:00:00.000')",
                                vorn + QString::number(i));
            });
        });
    }
    static std::int64_t zahlDerQuellen(const QString& pfad) {
        Verbindung v(pfad, Verbindung::Art::lesend);
        return v.ganzzahl("SELECT count(*) FROM quelle").value_or(-1);
    }
    // A backup folder of a library with `anzahl` sources.
    QString sicherungMit(QTemporaryDir& ablage, int anzahl) {
        const QString andere = ablage.filePath(QStringLiteral("andere/bibliothek.sqlite"));
        QDir().mkpath(QFileInfo(andere).absolutePath());
        Bibliothek b(andere, false);
        quellen(b, anzahl, QStringLiteral("s"));
        QDir().mkpath(b.anhaenge());
        hilfen::schreibeDatei(QDir(b.anhaenge()).filePath(QStringLiteral("s0.pdf")), "pdf");
        return b.sichere(ablage.path());
    }
};

TEST_F(Sicherungen, TageskopienWerdenNachTagGelistetUndFremdeNamenBleiben) {
    for (const char* name : {"bibliothek-2030-01-02.sqlite", "bibliothek-2030-01-10.sqlite", "bibliothek-notizen.sqlite",
                             "bibliothek-2030-1-3.sqlite", "entsteht-abc.sqlite", "bibliothek-2029-12-31.sqlite"})
        hilfen::schreibeDatei(QDir(sicherungen()).filePath(QString::fromLatin1(name)), "x");
    const auto liste = tageskopien(sicherungen());
    ASSERT_EQ(liste.size(), 3u);
    EXPECT_EQ(liste[0].tag, QDate(2030, 1, 10));
    EXPECT_EQ(liste[2].tag, QDate(2029, 12, 31));
    EXPECT_EQ(juengsteTageskopie(datei())->tag, QDate(2030, 1, 10));
    EXPECT_TRUE(tageskopien(ordner.filePath(QStringLiteral("fehlt"))).empty());
}

TEST_F(Sicherungen, TagessicherungEinmalAmTagUndGeprueft) {
    Bibliothek b(datei(), false);
    quellen(b, 3, QStringLiteral("q"));
    const QDateTime heute = QDateTime::currentDateTime();
    const auto erste = b.tagessicherung(heute, 7);
    ASSERT_TRUE(erste);
    EXPECT_TRUE(istHeil(*erste));
    EXPECT_EQ(zahlDerQuellen(*erste), 3);
    quellen(b, 1, QStringLiteral("r"));
    const auto zweite = b.tagessicherung(heute, 7);
    EXPECT_EQ(zweite, erste);
    EXPECT_EQ(zahlDerQuellen(*zweite), 3);  // no new copy the same day
    EXPECT_EQ(hilfen::eintraege(sicherungen()).size(), 1);
}

TEST_F(Sicherungen, TagessicherungBehaeltDieNeuesten) {
    Bibliothek b(datei(), false);
    for (int i = 1; i <= 10; ++i)
        hilfen::schreibeDatei(QDir(sicherungen()).filePath(tageskopiename(QDate(2030, 1, i))), "x");
    b.tagessicherung(QDateTime(QDate(2030, 1, 10), QTime(12, 0)), 7);
    auto liste = tageskopien(sicherungen());
    ASSERT_EQ(liste.size(), 7u);
    EXPECT_EQ(liste.back().tag, QDate(2030, 1, 4));
    b.tagessicherung(QDateTime(QDate(2030, 1, 11), QTime(12, 0)), 0);
    liste = tageskopien(sicherungen());
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(liste.front().tag, QDate(2030, 1, 11));
}

TEST_F(Sicherungen, BibliothekImSpeicherBekommtKeineTageskopie) {
    Bibliothek b(std::nullopt, false);
    EXPECT_FALSE(b.tagessicherung(QDateTime::currentDateTime(), 7));
    EXPECT_FALSE(QFileInfo::exists(b.sicherungen()));
}

TEST_F(Sicherungen, VolleSicherungNimmtDenNaechstenFreienNamen) {
    QTemporaryDir ablage;
    Bibliothek b(datei(), false);
    quellen(b, 2, QStringLiteral("q"));
    const QString tag = QDate::currentDate().toString(Qt::ISODate);
    QDir().mkpath(ablage.filePath(QStringLiteral("Lesewerft Sicherung ") + tag));
    QDir().mkpath(ablage.filePath(QStringLiteral("Lesewerft Sicherung ") + tag + QStringLiteral(" 2")));
    const QString neu = b.sichere(ablage.path());
    EXPECT_EQ(QFileInfo(neu).fileName(), QStringLiteral("Lesewerft Sicherung ") + tag + QStringLiteral(" 3"));
    EXPECT_EQ(zahlDerQuellen(QDir(neu).filePath(QStringLiteral("bibliothek.sqlite"))), 2);
    for (const QString& teil : ordnerteile()) EXPECT_TRUE(QFileInfo(QDir(neu).filePath(teil)).isDir()) << teil.toStdString();
}

TEST_F(Sicherungen, AbgebrocheneVolleSicherungLaesstNichtsStehen) {
    QTemporaryDir ablage;
    Bibliothek b(datei(), false);
    Dateischritte halt;
    halt.vorher = [](const QString& schritt, const QString&) {
        if (schritt == QLatin1String("umbenennen")) throw Dateifehler(Dateifehler::fileWriteUnknown);
    };
    EXPECT_THROW(b.sichere(ablage.path(), halt), Dateifehler);
    EXPECT_TRUE(hilfen::eintraege(ablage.path()).isEmpty());
}

TEST_F(Sicherungen, KopieVonFremdemIstKeineSicherung) {
    const QString arbeit = ordner.filePath(QStringLiteral("arbeit"));
    hilfen::schreibeDatei(ordner.filePath(QStringLiteral("text.sqlite")), "Das ist keine Datenbank, nur Text.");
    EXPECT_THROW(schreibeKopie(ordner.filePath(QStringLiteral("text.sqlite")), std::nullopt, arbeit, false), KeineSicherung);
    EXPECT_FALSE(QFileInfo::exists(arbeit));
    {
        Verbindung v(ordner.filePath(QStringLiteral("leer.sqlite")), Verbindung::Art::schreibend);
        v.fuehreAus("CREATE TABLE anderes (x)");
    }
    EXPECT_THROW(schreibeKopie(ordner.filePath(QStringLiteral("leer.sqlite")), std::nullopt, arbeit, false), KeineSicherung);
    EXPECT_THROW(schreibeKopie(ordner.filePath(QStringLiteral("fehlt.sqlite")), std::nullopt, arbeit, false), KeineSicherung);
    EXPECT_FALSE(QFileInfo::exists(arbeit));
    EXPECT_FALSE(oeffnetSich(ordner.filePath(QStringLiteral("text.sqlite"))));
}

TEST_F(Sicherungen, VormerkenPrueftDenOrdner) {
    { Bibliothek b(datei(), false); }
    EXPECT_THROW(merkeVor(ordner.path(), datei()), SicherungIstBibliothek);
    QTemporaryDir anderswo;
    const QString verweis = anderswo.filePath(QStringLiteral("verweis"));
    ASSERT_TRUE(QFile::link(ordner.path(), verweis));
    EXPECT_THROW(merkeVor(verweis, datei()), SicherungIstBibliothek);
    EXPECT_THROW(merkeVor(anderswo.path(), datei()), KeineSicherung);
    EXPECT_FALSE(QFileInfo::exists(markierung(datei())));
}

TEST_F(Sicherungen, VorgemerkteSicherungWirdEingesetztUndDieAlteLiegtBeiseite) {
    QTemporaryDir ablage;
    {
        Bibliothek b(datei(), false);
        quellen(b, 5, QStringLiteral("q"));
    }
    hilfen::schreibeDatei(ordner.filePath(QStringLiteral("Anhaenge/alt.pdf")), "alt");
    const QString sicherung = sicherungMit(ablage, 8);
    merkeVor(sicherung, datei());
    ASSERT_TRUE(QFileInfo::exists(markierung(datei())));
    EXPECT_FALSE(setzeVorgemerktesEin(datei()) == false);
    EXPECT_EQ(zahlDerQuellen(datei()), 8);
    EXPECT_TRUE(QFileInfo::exists(ordner.filePath(QStringLiteral("Anhaenge/s0.pdf"))));
    EXPECT_FALSE(QFileInfo::exists(markierung(datei())));
    EXPECT_TRUE(lagerliste(ordner.path()).isEmpty());
    const auto beiseite = beiseitegelegte(datei());
    ASSERT_EQ(beiseite.size(), 1u);
    EXPECT_EQ(zahlDerQuellen(beiseite.front().datei), 5);
    EXPECT_TRUE(QFileInfo(beiseite.front().datei).fileName().startsWith(QStringLiteral("bibliothek-beiseite-")));
    // Nothing more to do at the next start.
    EXPECT_FALSE(setzeVorgemerktesEin(datei()));
}

TEST_F(Sicherungen, VerschwundeneSicherungLaesstDieBibliothekUnberuehrt) {
    {
        Bibliothek b(datei(), false);
        quellen(b, 2, QStringLiteral("q"));
    }
    hilfen::schreibeDatei(markierung(datei()), ordner.filePath(QStringLiteral("weg")).toUtf8());
    EXPECT_THROW(setzeVorgemerktesEin(datei()), KeineSicherung);
    EXPECT_FALSE(QFileInfo::exists(markierung(datei())));
    EXPECT_EQ(zahlDerQuellen(datei()), 2);
    EXPECT_TRUE(lagerliste(ordner.path()).isEmpty());
    EXPECT_TRUE(beiseitegelegte(datei()).empty());
}

TEST_F(Sicherungen, FehlgeschlagenerTauschWirdZurueckgenommen) {
    QTemporaryDir ablage;
    {
        Bibliothek b(datei(), false);
        quellen(b, 4, QStringLiteral("q"));
    }
    merkeVor(sicherungMit(ablage, 9), datei());
    Dateischritte halt;
    halt.vorher = [](const QString& schritt, const QString& pfad) {
        if (schritt == QLatin1String("hinein") && pfad.endsWith(QLatin1String("Stile")))
            throw Dateifehler(Dateifehler::fileWriteUnknown);
    };
    EXPECT_THROW(setzeVorgemerktesEin(datei(), halt), Dateifehler);
    EXPECT_EQ(zahlDerQuellen(datei()), 4);
    EXPECT_FALSE(angefangenesEinsetzen(datei()));
    EXPECT_FALSE(QFileInfo::exists(markierung(datei())));
    EXPECT_TRUE(beiseitegelegte(datei()).empty());
}

TEST_F(Sicherungen, SetzeEinUndBeginneLeerWartenAufEinAngefangenesEinsetzen) {
    { Bibliothek b(datei(), false); }
    const QString lager = ordner.filePath(QStringLiteral("entsteht-2030-01-01-000000"));
    hilfen::schreibeDatei(lager + QStringLiteral("/fertig"), "");
    EXPECT_TRUE(angefangenesEinsetzen(datei()));
    EXPECT_THROW(setzeEin(datei(), datei()), EinsetzenAngefangen);
    EXPECT_THROW(beginneLeer(datei()), Dateifehler);  // the file is there
    QFile::rename(datei(), datei() + QStringLiteral(".weg"));
    EXPECT_THROW(beginneLeer(datei()), EinsetzenAngefangen);
}

TEST_F(Sicherungen, TageskopieEinsetzenUndLeerBeginnen) {
    {
        Bibliothek b(datei(), false);
        quellen(b, 6, QStringLiteral("q"));
        b.tagessicherung(QDateTime::currentDateTime(), 7);
    }
    QFile::remove(datei());
    const auto kopie = juengsteTageskopie(datei());
    ASSERT_TRUE(kopie);
    setzeEin(kopie->datei, datei());
    EXPECT_EQ(zahlDerQuellen(datei()), 6);
    EXPECT_TRUE(lagerliste(ordner.path()).isEmpty());

    QFile::remove(datei());
    beginneLeer(datei());
    EXPECT_EQ(zahlDerQuellen(datei()), 0);
    EXPECT_FALSE(juengsteTageskopie(datei()));  // the old copies lie aside
    bool beiseite = false;
    for (const QString& n : hilfen::eintraege(ordner.path())) beiseite = beiseite || n.startsWith(QStringLiteral("Sicherungen-beiseite-"));
    EXPECT_TRUE(beiseite);
}

TEST_F(Sicherungen, BeiseiteNamen) {
    EXPECT_EQ(QFileInfo(beiseite(QStringLiteral("/a/bibliothek.sqlite"), QStringLiteral("2030-04-02-091500"))).fileName(),
              QStringLiteral("bibliothek-beiseite-2030-04-02-091500.sqlite"));
    EXPECT_EQ(QFileInfo(beiseite(QStringLiteral("/a/bibliothek.sqlite-wal"), QStringLiteral("S"))).fileName(),
              QStringLiteral("bibliothek-beiseite-S.sqlite-wal"));
    EXPECT_EQ(QFileInfo(beiseite(QStringLiteral("/a/Anhaenge"), QStringLiteral("S"))).fileName(),
              QStringLiteral("Anhaenge-beiseite-S"));
    hilfen::schreibeDatei(ordner.filePath(QStringLiteral("bibliothek-beiseite-kaputt.sqlite")), "x");
    hilfen::schreibeDatei(ordner.filePath(QStringLiteral("bibliothek-beiseite-2030-04-02-091500.sqlite")), "x");
    hilfen::schreibeDatei(ordner.filePath(QStringLiteral("bibliothek-beiseite-2030-04-02-091500.sqlite-wal")), "x");
    const auto liste = beiseitegelegte(datei());
    ASSERT_EQ(liste.size(), 2u);
    EXPECT_EQ(liste[0].zeit.date(), QDate(1, 1, 1));  // "kaputt" sorts first by name, with the oldest time
    EXPECT_EQ(liste[1].zeit, QDateTime(QDate(2030, 4, 2), QTime(9, 15, 0)));
}

// Killed at a random step of a restore (and at a random moment inside it),
// the next start finishes the restore: the library holds exactly the
// backup's rows, and the replaced library lies aside with all of its own.
TEST_F(Sicherungen, AbsturzBeimEinsetzenVerliertNichts) {
    int getoetet = 0;
    for (int runde = 0; runde < 24; ++runde) {
        QTemporaryDir hier;
        QTemporaryDir ablage;
        const QString pfad = hier.filePath(QStringLiteral("bibliothek.sqlite"));
        {
            Bibliothek b(pfad, false);
            quellen(b, 50, QStringLiteral("q"));
        }
        hilfen::schreibeDatei(hier.filePath(QStringLiteral("Anhaenge/alt.pdf")), "alt");
        merkeVor(sicherungMit(ablage, 80), pfad);
        const int schritte = 1 + runde % 14;
        const quint32 saat = QRandomGenerator::global()->generate();
        const Absturz a = toeteNachMeldungen(schritte, [&](int rohr) {
            QRandomGenerator zufall(saat);
            Dateischritte melden;
            melden.vorher = [&](const QString&, const QString&) {
                const char c = 1;
                if (write(rohr, &c, 1) != 1) _exit(2);
                usleep(zufall.bounded(2000));
            };
            try {
                setzeVorgemerktesEin(pfad, melden);
            } catch (...) {
                _exit(3);
            }
            _exit(0);
        });
        if (a.getoetet) ++getoetet;
        // The next start.
        ASSERT_NO_THROW(setzeVorgemerktesEin(pfad)) << "runde " << runde;
        EXPECT_FALSE(angefangenesEinsetzen(pfad));
        EXPECT_FALSE(QFileInfo::exists(markierung(pfad)));
        EXPECT_TRUE(lagerliste(hier.path()).isEmpty());
        EXPECT_TRUE(istHeil(pfad));
        EXPECT_EQ(zahlDerQuellen(pfad), 80) << "runde " << runde;
        EXPECT_TRUE(QFileInfo::exists(hier.filePath(QStringLiteral("Anhaenge/s0.pdf"))));
        const auto beiseite = beiseitegelegte(pfad);
        ASSERT_EQ(beiseite.size(), 1u) << "runde " << runde;
        EXPECT_EQ(zahlDerQuellen(beiseite.front().datei), 50);
        Bibliothek geoeffnet(pfad, false);
        EXPECT_EQ(geoeffnet.eintraege(std::nullopt).size(), 80u);
    }
    // Most runs were really cut off in the middle (a run with many steps may
    // finish before the kill arrives).
    EXPECT_GE(getoetet, 12);
}

}  // namespace
