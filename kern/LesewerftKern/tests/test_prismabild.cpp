// The PRISMA 2020 flow diagram: what its boxes say (read back from the PDF
// with pdftotext), its size and resolution, and its layout in the PNG. The
// pictures of a real-sized review go into build/bilder.
#include "LesewerftKern/Suchen/Prismabild.hpp"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace LesewerftKern;
using Posten = Prismazahlen::Posten;

namespace {

QString lauf(const QString& programm, const QStringList& argumente) {
    QProcess p;
    p.start(programm, argumente);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << programm.toStdString() << " failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The PDF's text in drawing order, ligatures spelled out, every run of white
// space one blank (a long line may be wrapped inside its box).
QString pdftext(const QByteArray& pdf) {
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("prisma.pdf"));
    QFile f(datei);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pdf);
    f.close();
    QString text = lauf(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-enc"),
                                                      QStringLiteral("UTF-8"), datei, QStringLiteral("-")});
    text.replace(QChar(0xFB01), QStringLiteral("fi")).replace(QChar(0xFB02), QStringLiteral("fl"));
    return text.simplified();
}

QString seitengroesse(const QByteArray& pdf) {
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("prisma.pdf"));
    QFile f(datei);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pdf);
    f.close();
    const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([^\\n]+) pts"))
                       .match(lauf(QStringLiteral("pdfinfo"), {datei}));
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

void speichere(const Prismabild& b, const QString& name) {
    QDir().mkpath(QStringLiteral(LESEWERFT_BILDER));
    for (const auto& [endung, bytes] : {std::pair{".pdf", b.pdf}, std::pair{".png", b.png}}) {
        QFile f(QStringLiteral(LESEWERFT_BILDER "/") + name + QLatin1String(endung));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
}

Prismabild gezeichnet(const Prismazahlen& z, bool englisch) {
    Prismabild b = prismabild(z, englisch);
    EXPECT_FALSE(b.fehler) << b.fehler.value_or(QString()).toStdString();
    EXPECT_FALSE(b.pdf.isEmpty());
    EXPECT_FALSE(b.png.isEmpty());
    return b;
}

// A review of real size: ten databases, 3,000 records from them, further
// ways, duplicates, and exclusions with reasons, one too long for a line.
Prismazahlen grosseUebersicht() {
    Prismazahlen z;
    z.datenbanken = {{"PubMed", 812},          {"CINAHL (EBSCO)", 604}, {"Cochrane Library", 143},
                     {"Embase", 521},          {"PsycINFO", 187},       {"OpenAlex", 356},
                     {"Europe PMC", 198},      {"Web of Science", 97},  {"Scopus", 52},
                     {"LIVIVO", 30}};
    z.weitereWege = {{"Zitationsnetz", 14}, {"Handsuche", 6}, {"Graue Literatur", 9}};
    z.dubletten = 1187;
    z.ohneTitel = 12;
    z.entfernt = 4;
    z.abgewaehlt = 1209;
    z.eingeschlossen = 38;
    z.ausgeschlossen = 561;
    z.offen = 18;
    z.gruende = {{"Falsche Population", 214},
                 {"Kein Bezug zur Pflege", 143},
                 {"Falsches Studiendesign", 97},
                 {"Kein Volltext verfügbar", 41},
                 {"Sprache weder Deutsch noch Englisch", 23},
                 {"Intervention nicht übertragbar auf das Setting der stationären Langzeitpflege", 19},
                 {"", 24}};
    return z;
}

}  // namespace

TEST(Prismabild, GrosseUebersichtZeigtJedeZahl) {
    const Prismazahlen z = grosseUebersicht();
    ASSERT_EQ(z.gefunden(), 3029);
    ASSERT_TRUE(z.gehtAuf());
    struct Fall {
        bool englisch;
        const char* name;
        QStringList zeilen;
    };
    const Fall faelle[] = {
        {false,
         "prisma-de",
         {"Identifikation", "Screening", "Eingeschlossen", "Identifizierte Datensätze (n = 3.029)",
          "Datenbanken (n = 3.000)", "PubMed (n = 812)", "CINAHL (EBSCO) (n = 604)", "Cochrane Library (n = 143)",
          "Embase (n = 521)", "PsycINFO (n = 187)", "OpenAlex (n = 356)", "Europe PMC (n = 198)",
          "Web of Science (n = 97)", "Scopus (n = 52)", "LIVIVO (n = 30)", "Weitere Wege (n = 29)",
          "Zitationsnetz (n = 14)", "Handsuche (n = 6)", "Graue Literatur (n = 9)",
          "Vor dem Screening entfernt (n = 1.203)", "Duplikate (n = 1.187)", "Ohne Titel (n = 12)",
          "Von Hand entfernt (n = 4)", "Gescreente Datensätze (n = 1.808)",
          "Ausgeschlossene Datensätze (n = 1.770)", "Falsche Population (n = 214)",
          "Kein Bezug zur Pflege (n = 143)", "Falsches Studiendesign (n = 97)",
          "Kein Volltext verfügbar (n = 41)", "Sprache weder Deutsch noch Englisch (n = 23)",
          "Intervention nicht übertragbar auf das Setting der stationären Langzeitpflege (n = 19)",
          "Bei der Übernahme abgewählt (n = 1.209)", "Ohne Angabe eines Grundes (n = 24)",
          "Eingeschlossene Studien (n = 38)"}},
        {true,
         "prisma-en",
         {"Identification", "Screening", "Included", "Records identified (n = 3,029)", "Databases (n = 3,000)",
          "PubMed (n = 812)", "LIVIVO (n = 30)", "Other methods (n = 29)", "Citation searching (n = 14)",
          "Hand searching (n = 6)", "Grey literature (n = 9)", "Records removed before screening (n = 1,203)",
          "Duplicate records (n = 1,187)", "Records without title (n = 12)", "Removed manually (n = 4)",
          "Records screened (n = 1,808)", "Records excluded (n = 1,770)", "Falsche Population (n = 214)",
          "Intervention nicht übertragbar auf das Setting der stationären Langzeitpflege (n = 19)",
          "Deselected at import (n = 1,209)", "No reason given (n = 24)", "Studies included in review (n = 38)"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Prismabild b = gezeichnet(z, f.englisch);
        speichere(b, QString::fromLatin1(f.name));
        const QString text = pdftext(b.pdf);
        for (const QString& zeile : f.zeilen) EXPECT_TRUE(text.contains(zeile)) << zeile.toStdString();
    }
}

TEST(Prismabild, LeererFlussHatDreiReihenUndNurDiePflichtzeilen) {
    for (bool englisch : {false, true}) {
        const Prismabild b = gezeichnet(Prismazahlen{}, englisch);
        const QString text = pdftext(b.pdf);
        const QStringList da = englisch ? QStringList{"Identification", "Screening", "Included",
                                                      "Records identified (n = 0)", "Databases (n = 0)",
                                                      "Records removed before screening (n = 0)",
                                                      "Duplicate records (n = 0)", "Records screened (n = 0)",
                                                      "Records excluded (n = 0)", "Studies included in review (n = 0)"}
                                        : QStringList{"Identifikation", "Screening", "Eingeschlossen",
                                                      "Identifizierte Datensätze (n = 0)", "Datenbanken (n = 0)",
                                                      "Vor dem Screening entfernt (n = 0)", "Duplikate (n = 0)",
                                                      "Gescreente Datensätze (n = 0)",
                                                      "Ausgeschlossene Datensätze (n = 0)",
                                                      "Eingeschlossene Studien (n = 0)"};
        const QStringList weg = englisch ? QStringList{"Other methods", "Records without title", "Removed manually",
                                                       "Deselected at import", "No reason given"}
                                         : QStringList{"Weitere Wege", "Ohne Titel", "Von Hand entfernt",
                                                       "Bei der Übernahme abgewählt", "Ohne Angabe eines Grundes"};
        for (const QString& z : da) EXPECT_TRUE(text.contains(z)) << z.toStdString();
        for (const QString& z : weg) EXPECT_FALSE(text.contains(z)) << z.toStdString();
    }
}

TEST(Prismabild, NurWeitereWegeOhneDatenbankzeile) {
    Prismazahlen z;
    z.weitereWege = {{"Zitationsnetz", 3}, {"Eigener Weg", 2}};
    z.eingeschlossen = 5;
    const QString de = pdftext(gezeichnet(z, false).pdf);
    EXPECT_TRUE(de.contains(QStringLiteral("Weitere Wege (n = 5)")));
    EXPECT_TRUE(de.contains(QStringLiteral("Zitationsnetz (n = 3)")));
    EXPECT_FALSE(de.contains(QStringLiteral("Datenbanken")));
    const QString en = pdftext(gezeichnet(z, true).pdf);
    EXPECT_TRUE(en.contains(QStringLiteral("Other methods (n = 5)")));
    EXPECT_TRUE(en.contains(QStringLiteral("Citation searching (n = 3)")));
    EXPECT_TRUE(en.contains(QStringLiteral("Eigener Weg (n = 2)")));  // a name it does not know stays
    EXPECT_FALSE(en.contains(QStringLiteral("Databases")));
}

TEST(Prismabild, DatenbanknamenUndGruendeBleibenImEnglischen) {
    Prismazahlen z;
    z.datenbanken = {{"Handsuche", 4}, {"Zitationsnetz", 1}};  // labels of databases are never translated
    z.gruende = {{"Falsches Setting", 2}};
    z.ausgeschlossen = 2;
    const QString en = pdftext(gezeichnet(z, true).pdf);
    EXPECT_TRUE(en.contains(QStringLiteral("Handsuche (n = 4)")));
    EXPECT_TRUE(en.contains(QStringLiteral("Zitationsnetz (n = 1)")));
    EXPECT_TRUE(en.contains(QStringLiteral("Falsches Setting (n = 2)")));
}

TEST(Prismabild, TausenderGruppiertNachSprache) {
    struct Fall {
        std::int64_t n;
        const char* deutsch;
        const char* englisch;
    };
    const Fall faelle[] = {{999, "(n = 999)", "(n = 999)"},
                           {1234, "(n = 1.234)", "(n = 1,234)"},
                           {1234567, "(n = 1.234.567)", "(n = 1,234,567)"}};
    for (const Fall& f : faelle) {
        Prismazahlen z;
        z.eingeschlossen = f.n;
        EXPECT_TRUE(pdftext(gezeichnet(z, false).pdf).contains(QStringLiteral("Eingeschlossene Studien ") +
                                                                QLatin1String(f.deutsch)));
        EXPECT_TRUE(pdftext(gezeichnet(z, true).pdf).contains(QStringLiteral("Studies included in review ") +
                                                               QLatin1String(f.englisch)));
    }
}

TEST(Prismabild, GruendeVorAbgewaehltUndOhneGrundDanach) {
    Prismazahlen z;
    z.abgewaehlt = 7;
    z.ausgeschlossen = 6;
    z.gruende = {{"Zielgruppe", 3}, {"Design", 2}, {"", 1}};
    const QString text = pdftext(gezeichnet(z, false).pdf);
    const qsizetype ziel = text.indexOf(QStringLiteral("Zielgruppe (n = 3)"));
    const qsizetype design = text.indexOf(QStringLiteral("Design (n = 2)"));
    const qsizetype abgewaehlt = text.indexOf(QStringLiteral("Bei der Übernahme abgewählt (n = 7)"));
    const qsizetype ohne = text.indexOf(QStringLiteral("Ohne Angabe eines Grundes (n = 1)"));
    EXPECT_TRUE(text.contains(QStringLiteral("Ausgeschlossene Datensätze (n = 13)")));
    ASSERT_GE(ziel, 0);
    EXPECT_LT(ziel, design);
    EXPECT_LT(design, abgewaehlt);
    EXPECT_LT(abgewaehlt, ohne);
}

TEST(Prismabild, GroesseUndAufloesung) {
    for (const Prismazahlen& z : {Prismazahlen{}, grosseUebersicht()}) {
        const Prismabild b = gezeichnet(z, false);
        EXPECT_EQ(b.groesse.width(), 453);
        EXPECT_EQ(b.groesse.height(), std::ceil(b.groesse.height()));
        EXPECT_GT(b.groesse.height(), 100);
        QImage bild;
        ASSERT_TRUE(bild.loadFromData(b.png, "PNG"));
        EXPECT_EQ(bild.width(), 1888);
        EXPECT_EQ(bild.height(), std::lround(b.groesse.height() * 300 / 72));
        EXPECT_NEAR(bild.dotsPerMeterX() * 0.0254, 300, 0.01);
        EXPECT_NEAR(bild.dotsPerMeterY() * 0.0254, 300, 0.01);
        EXPECT_FALSE(bild.hasAlphaChannel());
        EXPECT_EQ(seitengroesse(b.pdf), QStringLiteral("453 x %1").arg(b.groesse.height()));
    }
    // A bigger flow makes a taller canvas.
    EXPECT_GT(gezeichnet(grosseUebersicht(), false).groesse.height(), gezeichnet(Prismazahlen{}, false).groesse.height());
}

// In the picture: the last row's strip is taller than its one-line box, and
// the box sits in the middle of it; arrows lead down between the rows.
TEST(Prismabild, KurzerKastenMittigInHoherReihe) {
    const Prismabild b = gezeichnet(Prismazahlen{}, false);
    QImage bild;
    ASSERT_TRUE(bild.loadFromData(b.png, "PNG"));
    const double px = 300.0 / 72;
    auto dunkel = [&](int x, int y) { return qGray(bild.pixel(x, y)) < 128; };
    auto grau = [&](int x, int y) {
        const int g = qGray(bild.pixel(x, y));
        return g > 200 && g < 245;
    };
    // Runs of strip rows along x = 2 pt (inside the strip, left of its text).
    const int xs = static_cast<int>(2 * px);
    QList<std::pair<int, int>> streifen;
    for (int y = 0; y < bild.height(); ++y) {
        if (!grau(xs, y)) continue;
        if (!streifen.isEmpty() && streifen.last().second == y - 1)
            streifen.last().second = y;
        else
            streifen.append({y, y});
    }
    ASSERT_EQ(streifen.size(), 3);
    // The last box's left edge at x = 31 pt: its top and bottom lines.
    const int xk = static_cast<int>(std::lround(31 * px));
    int oben = -1, unten = -1;
    for (int y = streifen[2].first; y <= streifen[2].second; ++y)
        if (dunkel(xk, y)) {
            if (oben < 0) oben = y;
            unten = y;
        }
    ASSERT_GE(oben, 0);
    const double streifenMitte = (streifen[2].first + streifen[2].second) / 2.0;
    const double kastenMitte = (oben + unten) / 2.0;
    EXPECT_LT(unten - oben, (streifen[2].second - streifen[2].first) / 2);
    EXPECT_NEAR(kastenMitte, streifenMitte, px);  // centred to a point
    // An arrow down reaches the last box: the line at x = 138.73 pt is dark
    // just above it, and white on either side of the line there.
    const int xp = static_cast<int>(std::lround(138.73 * px));
    EXPECT_TRUE(dunkel(xp, oben - static_cast<int>(2 * px)));
    EXPECT_TRUE(dunkel(xp, oben - static_cast<int>(8 * px)));
    EXPECT_FALSE(dunkel(xp + static_cast<int>(4 * px), oben - static_cast<int>(8 * px)));
}
