// The probe's start options read from launch arguments, and its side files.
// Each test takes the probe's identity and gives it back.
#include "Fenster/Fensterstand.hpp"
#include "Dienste/Probehaken.hpp"
#include "Anwendung/Start.hpp"
#include "Dienste/Vorgaben.hpp"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace {

class Probe : public ::testing::Test {
protected:
    void SetUp() override { Start::richteAnwendungEin(true); }
    void TearDown() override {
        Probehaken::setzeArgumente({});
        Vorgaben::vergissStartargumente();
        Start::richteAnwendungEin(false);
    }
    // As the probe takes them at start: options, and settings for the rest.
    void argumente(const QStringList& a) {
        Probehaken::setzeArgumente(a);
        Vorgaben::vergissStartargumente();
        Vorgaben::setzeStartargumente(a);
    }
};

QString lies(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

}  // namespace

TEST_F(Probe, FlaggenLesenWieEinstellungen) {
    struct Fall {
        const char* wert;
        bool an;
    };
    const Fall faelle[] = {{"YES", true}, {"true", true}, {"1", true},  {"t", true},   {"  +007", true},
                           {"NO", false}, {"0", false},   {"nein", false}, {"", false}, {"-0", false}};
    for (const Fall& f : faelle) {
        argumente({QStringLiteral("-papierkorb"), QString::fromUtf8(f.wert)});
        EXPECT_EQ(Probehaken::flagge(QStringLiteral("papierkorb")), f.an) << f.wert;
    }
    argumente({});
    EXPECT_FALSE(Probehaken::flagge(QStringLiteral("papierkorb")));
}

TEST_F(Probe, GanzeZahlenNurAusZiffern) {
    struct Fall {
        const char* wert;
        std::optional<qint64> zahl;
    };
    const Fall faelle[] = {{"3", 3},          {"+3", 3},        {"-3", -3},          {" 3", std::nullopt},
                           {"3.0", std::nullopt}, {"", std::nullopt}, {"drei", std::nullopt},
                           {"9223372036854775807", 9223372036854775807LL}, {"9223372036854775808", std::nullopt}};
    for (const Fall& f : faelle) {
        argumente({QStringLiteral("-textblatt"), QString::fromUtf8(f.wert)});
        EXPECT_EQ(Probehaken::ganzzahl(QStringLiteral("textblatt")), f.zahl) << f.wert;
    }
}

TEST_F(Probe, ZahlenlistenUndDezimalzahlen) {
    argumente({QStringLiteral("-leisten"), QStringLiteral("200,,300")});
    EXPECT_EQ(Probehaken::zahlenliste(QStringLiteral("leisten")), (QList<double>{200, 300}));
    argumente({QStringLiteral("-leisten"), QStringLiteral("200,breit,300")});
    EXPECT_EQ(Probehaken::zahlenliste(QStringLiteral("leisten")), (QList<double>{200, 300}));
    argumente({QStringLiteral("-leisten"), QStringLiteral("breit")});
    EXPECT_EQ(Probehaken::zahlenliste(QStringLiteral("leisten")), QList<double>{});
    argumente({});
    EXPECT_FALSE(Probehaken::zahlenliste(QStringLiteral("leisten")).has_value());

    argumente({QStringLiteral("-erscheinung-wechsel"), QStringLiteral("2.5s")});
    EXPECT_DOUBLE_EQ(Probehaken::dezimal(QStringLiteral("erscheinung-wechsel")), 2.5);
    argumente({QStringLiteral("-erscheinung-wechsel"), QStringLiteral("bald")});
    EXPECT_DOUBLE_EQ(Probehaken::dezimal(QStringLiteral("erscheinung-wechsel")), 0);
}

TEST_F(Probe, PfadeGeltenAbDemArbeitsordner) {
    argumente({QStringLiteral("-einfuhr"), QStringLiteral("daten/liste.ris")});
    EXPECT_EQ(Probehaken::pfad(QStringLiteral("einfuhr")), QDir::current().absoluteFilePath(QStringLiteral("daten/liste.ris")));
    argumente({QStringLiteral("-zeilenprobe"), QStringLiteral("/tmp/zeilen/")});
    EXPECT_EQ(Probehaken::pfad(QStringLiteral("zeilenprobe")), QStringLiteral("/tmp/zeilen/"));
}

TEST_F(Probe, WahlUndStartwerte) {
    argumente({QStringLiteral("-werkstatt"), QStringLiteral("daten")});
    EXPECT_EQ(Probehaken::startwerkstatt(), QStringLiteral("daten"));
    argumente({QStringLiteral("-werkstatt"), QStringLiteral("einstellungen-netz")});
    EXPECT_EQ(Probehaken::startwerkstatt(), QStringLiteral("literatur"));
    argumente({QStringLiteral("-reiter"), QStringLiteral("Zitate")});
    EXPECT_EQ(Probehaken::startreiter(), QStringLiteral("angaben"));

    argumente({QStringLiteral("-sichtung"), QStringLiteral("eingeschlossen"), QStringLiteral("-merkmal"),
               QStringLiteral("mitPdf"), QStringLiteral("-art"), QStringLiteral("kein"), QStringLiteral("-suche"),
               QStringLiteral("Sturz")});
    const QVariantMap filter = Probehaken::startfilter();
    EXPECT_EQ(filter.value(QStringLiteral("sichtung")).toString(), QStringLiteral("eingeschlossen"));
    EXPECT_EQ(filter.value(QStringLiteral("merkmal")).toString(), QStringLiteral("mitPdf"));
    EXPECT_FALSE(filter.contains(QStringLiteral("art")));
    EXPECT_EQ(filter.value(QStringLiteral("suche")).toString(), QStringLiteral("Sturz"));

    // Two roles for "verlauf": two groups, a semicolon between them.
    argumente({QStringLiteral("-rechenart"), QStringLiteral("verlauf"), QStringLiteral("-rechenwahl"), QStringLiteral("1;2")});
    EXPECT_EQ(Probehaken::startrechenwahl(), (QList<QList<qint64>>{{1}, {2}}));
    argumente({QStringLiteral("-rechenart"), QStringLiteral("verlauf"), QStringLiteral("-rechenwahl"), QStringLiteral("1,2")});
    EXPECT_FALSE(Probehaken::startrechenwahl().has_value());
    argumente({QStringLiteral("-rechenart"), QStringLiteral("skala"), QStringLiteral("-rechenwahl"), QStringLiteral("1,x,3")});
    EXPECT_EQ(Probehaken::startrechenwahl(), (QList<QList<qint64>>{{1, 3}}));
}

TEST_F(Probe, AusserhalbDerProbeGiltKeineOption) {
    argumente({QStringLiteral("-werkstatt"), QStringLiteral("daten"), QStringLiteral("-papierkorb"), QStringLiteral("YES"),
               QStringLiteral("-suche"), QStringLiteral("Sturz")});
    Start::richteAnwendungEin(false);
    EXPECT_EQ(Probehaken::startwerkstatt(), QStringLiteral("literatur"));
    EXPECT_FALSE(Probehaken::flagge(QStringLiteral("papierkorb")));
    EXPECT_EQ(Probehaken::startfilter(), (QVariantMap{{QStringLiteral("suche"), QString()}}));
    EXPECT_FALSE(Probehaken::auftritt().has_value());
}

TEST_F(Probe, NebendateienNebenDerBibliothek) {
    QTemporaryDir ordner;
    QDir().mkpath(ordner.filePath(QStringLiteral("bib")));
    argumente({QStringLiteral("-datenbank"), ordner.filePath(QStringLiteral("bib/bibliothek.sqlite"))});
    EXPECT_EQ(Probehaken::bibliotheksordner(), ordner.filePath(QStringLiteral("bib")));

    const QString datei = ordner.filePath(QStringLiteral("bib/wiedereinstieg.txt"));
    Probehaken::notiereWiedereinstieg(QStringLiteral("Merken: kaputt"));
    QStringList zeilen = lies(datei).split(QLatin1Char('\n'));
    ASSERT_EQ(zeilen.size(), 2);
    EXPECT_TRUE(zeilen[1].isEmpty());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ Merken: kaputt$"))
                    .match(zeilen[0]).hasMatch()) << zeilen[0].toStdString();
    // A line feed inside the note stays; only one is added at the end.
    Probehaken::notiereWiedereinstieg(QStringLiteral("Lesen: a\nb"));
    zeilen = lies(datei).split(QLatin1Char('\n'));
    ASSERT_EQ(zeilen.size(), 4);
    EXPECT_TRUE(zeilen[1].endsWith(QLatin1String("Lesen: a")));
    EXPECT_EQ(zeilen[2], QStringLiteral("b"));

    Probehaken::oeffneAdresse(QUrl(QStringLiteral("https://www.ncbi.nlm.nih.gov/home/about/policies/")));
    EXPECT_EQ(lies(ordner.filePath(QStringLiteral("bib/geoeffnet.txt"))),
              QStringLiteral("https://www.ncbi.nlm.nih.gov/home/about/policies/\n"));

    argumente({QStringLiteral("-datenbank"), ordner.filePath(QStringLiteral("bib/bibliothek.sqlite")),
               QStringLiteral("-arbeit-sichern"), QStringLiteral("YES")});
    EXPECT_EQ(Probehaken::arbeitSichern(), ordner.filePath(QStringLiteral("bib/arbeit.docx")));
}

TEST_F(Probe, ZonentabelleBeimBild) {
    QTemporaryDir ordner;
    Probehaken* haken = Probehaken::create(nullptr, nullptr);
    haken->setzeZone(QStringLiteral("wegweiser"), QRectF(10.5, 0, 199.5, 700));
    haken->setzeZone(QStringLiteral("beiblatt"), QRectF(-0.5, 0, 300, 700));
    EXPECT_EQ(Probehaken::zonenbreiten().value(QStringLiteral("wegweiser")), 200);
    EXPECT_EQ(Probehaken::zonenrahmen(QStringLiteral("gibtsnicht")), std::nullopt);
    Probehaken::schreibeFoto(nullptr, ordner.filePath(QStringLiteral("bild.png")));
    EXPECT_FALSE(QFile::exists(ordner.filePath(QStringLiteral("bild.json"))));

    QQuickWindow fenster;
    fenster.resize(320, 200);
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    Probehaken::schreibeFoto(&fenster, ordner.filePath(QStringLiteral("bild.png")));
    EXPECT_FALSE(QImage(ordner.filePath(QStringLiteral("bild.png"))).isNull());
    EXPECT_EQ(lies(ordner.filePath(QStringLiteral("bild.json"))),
              QStringLiteral("{\"beiblatt\":{\"breite\":300,\"x\":-1},\"wegweiser\":{\"breite\":200,\"x\":11}}"));
    // Without an extension the table gets ".json" appended.
    Probehaken::schreibeFoto(&fenster, ordner.filePath(QStringLiteral("ohne")));
    EXPECT_TRUE(QFile::exists(ordner.filePath(QStringLiteral("ohne.json"))));
}

TEST_F(Probe, BudgetVorgabeFuerHeute) {
    struct Fall {
        const char* text;
        std::optional<quint64> zahl;
    };
    const Fall faelle[] = {{"0", 0},          {"+25", 25},        {"-0", 0},         {"-5", std::nullopt},
                           {" 5", std::nullopt}, {"5.0", std::nullopt}, {"", std::nullopt},
                           {"18446744073709551615", 18446744073709551615ULL}, {"18446744073709551616", std::nullopt}};
    for (const Fall& f : faelle) EXPECT_EQ(Probehaken::budgetMikro(QString::fromLatin1(f.text)), f.zahl) << f.text;

    const auto wert = [](const char* k) { return Vorgaben::roh(QString::fromLatin1(k)); };
    Vorgaben::entferne(QStringLiteral("openalexTag"));
    Vorgaben::entferne(QStringLiteral("openalexMikro"));
    argumente({QStringLiteral("-budget-mikro"), QStringLiteral("90000")});
    Probehaken::setzeBudget();
    EXPECT_EQ(wert("openalexTag"), QVariant(QDateTime::currentDateTimeUtc().date().toString(Qt::ISODate)));
    EXPECT_EQ(wert("openalexMikro")->toLongLong(), 90000);
    // Above the signed range: the largest signed number.
    argumente({QStringLiteral("-budget-mikro"), QStringLiteral("18446744073709551615")});
    Probehaken::setzeBudget();
    EXPECT_EQ(wert("openalexMikro")->toLongLong(), std::numeric_limits<qint64>::max());
    // An unreadable value leaves the stored one alone.
    argumente({QStringLiteral("-budget-mikro"), QStringLiteral("-3")});
    Probehaken::setzeBudget();
    EXPECT_EQ(wert("openalexMikro")->toLongLong(), std::numeric_limits<qint64>::max());
    // Zero clears what was spent today.
    argumente({QStringLiteral("-budget-mikro"), QStringLiteral("0")});
    Probehaken::setzeBudget();
    EXPECT_EQ(wert("openalexMikro")->toLongLong(), 0);
    // The ordinary build never presets anything.
    Start::richteAnwendungEin(false);
    argumente({QStringLiteral("-budget-mikro"), QStringLiteral("7")});
    Probehaken::setzeBudget();
    EXPECT_EQ(wert("openalexMikro")->toLongLong(), 0);
    Vorgaben::entferne(QStringLiteral("openalexTag"));
    Vorgaben::entferne(QStringLiteral("openalexMikro"));
}

TEST_F(Probe, NeuesFensterNimmtDieStartoptionen) {
    argumente({QStringLiteral("-werkstatt"), QStringLiteral("abgabe"), QStringLiteral("-beiblatt"), QStringLiteral("0"),
               QStringLiteral("-schreibreiter"), QStringLiteral("ki"), QStringLiteral("-literaturansicht"),
               QStringLiteral("tabelle"), QStringLiteral("-sichten"), QStringLiteral("1"), QStringLiteral("-merkmal"),
               QStringLiteral("ohnePdf"), QStringLiteral("-suche"), QStringLiteral("Sturz")});
    Fensterstand stand;
    EXPECT_EQ(stand.werkstatt(), LesewerftKern::Werkstatt::abgabe);
    EXPECT_FALSE(stand.beiblattOffen());
    EXPECT_EQ(stand.schreibreiter(), Schreibreiter::ki);
    EXPECT_EQ(stand.literaturansicht(), Literaturansicht::tabelle);
    EXPECT_TRUE(stand.sichten());
    EXPECT_EQ(stand.filter().sichtungen, std::set<LesewerftKern::Sichtung>{LesewerftKern::Sichtung::offen});
    EXPECT_EQ(stand.filter().pdf, std::optional<bool>(false));
    EXPECT_EQ(stand.filter().suchtext, QStringLiteral("Sturz"));
    // A text that names no workshop gives the literature workshop.
    argumente({QStringLiteral("-werkstatt"), QStringLiteral("einstellungen-netz")});
    EXPECT_EQ(Fensterstand().werkstatt(), LesewerftKern::Werkstatt::literatur);
    // Outside the probe nothing of it counts.
    Start::richteAnwendungEin(false);
    argumente({QStringLiteral("-werkstatt"), QStringLiteral("abgabe"), QStringLiteral("-beiblatt"), QStringLiteral("0")});
    Fensterstand gewoehnlich;
    EXPECT_EQ(gewoehnlich.werkstatt(), LesewerftKern::Werkstatt::literatur);
}
