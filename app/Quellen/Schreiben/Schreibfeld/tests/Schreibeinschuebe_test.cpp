// Figures and tables in the writing field: the displayed size of pictures
// from their header (stated resolution, none, too low, EXIF orientation),
// inserting figures through the library (a bad file gives the library's
// sentence, the others go in), the width commands, the table skeleton, the
// room below a figure line, and the look of an aligned and a too-wide
// table. Pictures light and dark in build/bilder.
#include "Arbeitsplatz/Blattbilder.hpp"
#include "Arbeitsplatz/Schreibsteuerung.hpp"
#include "Gestaltung/Farbwahl.hpp"
#include "Schreiben/Schreibfeld/Schreibfeld.hpp"
#include "Schreiben/Schreibfeld/tests/Probeansicht.hpp"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

QByteArray einschubPng(int breite, int hoehe, std::optional<double> dpi) {
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    bild.fill(QColor(90, 140, 200));
    if (dpi) {
        bild.setDotsPerMeterX(qRound(*dpi / 0.0254));
        bild.setDotsPerMeterY(qRound(*dpi / 0.0254));
    }
    QByteArray d;
    QBuffer b(&d);
    b.open(QIODevice::WriteOnly);
    bild.save(&b, "PNG");
    if (!dpi) {
        // a file that states no resolution: its pHYs chunk taken out
        const qsizetype i = d.indexOf("pHYs");
        if (i >= 4) d.remove(i - 4, 4 + 4 + 9 + 4);
    }
    return d;
}

QByteArray einschubJpeg(int breite, int hoehe, double dpi) {
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    bild.fill(QColor(200, 120, 60));
    bild.setDotsPerMeterX(qRound(dpi / 0.0254));
    bild.setDotsPerMeterY(qRound(dpi / 0.0254));
    QByteArray d;
    QBuffer b(&d);
    b.open(QIODevice::WriteOnly);
    bild.save(&b, "JPEG");
    return d;
}

// A JPEG whose JFIF states no resolution, with an EXIF block stating 300
// dots per inch and the orientation `ausrichtung`.
QByteArray einschubJpegMitExif(int breite, int hoehe, int ausrichtung) {
    QByteArray d = einschubJpeg(breite, hoehe, 72);
    // JFIF units 0: aspect only
    const qsizetype jfif = d.indexOf(QByteArray("JFIF\0", 5));
    if (jfif > 0) d[jfif + 7] = 0;
    QByteArray tiff("MM\0\x2a\0\0\0\x08", 8);
    const auto u16 = [&](quint16 v) { tiff.append(char(v >> 8)).append(char(v & 0xFF)); };
    const auto u32 = [&](quint32 v) { u16(quint16(v >> 16)); u16(quint16(v & 0xFFFF)); };
    u16(3);  // entries
    u16(0x0112); u16(3); u32(1); u16(quint16(ausrichtung)); u16(0);
    u16(0x011A); u16(5); u32(1); u32(8 + 2 + 3 * 12 + 4);
    u16(0x0128); u16(3); u32(1); u16(2); u16(0);
    u32(0);
    u32(300); u32(1);
    QByteArray app1("\xff\xe1", 2);
    const int laenge = 2 + 6 + int(tiff.size());
    app1.append(char(laenge >> 8)).append(char(laenge & 0xFF)).append(QByteArray("Exif\0\0", 6)).append(tiff);
    d.insert(2, app1);
    return d;
}

void schreibe(const QString& pfad, const QByteArray& d) {
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(d);
}

TEST(Blattbilder, AnzeigegroesseAusDemKopfDerDatei) {
    QTemporaryDir ordner;
    Blattbilder::setzeOrdner(ordner.path());
    struct Fall {
        const char* name;
        QByteArray daten;
        std::optional<int> breite;
        QSize erwartet;
    };
    const Fall faelle[] = {
        {"PNG 4000×3000 mit 72 dpi", einschubPng(4000, 3000, 72), std::nullopt, QSize(320, 240)},
        {"PNG 4000×3000 mit 72 dpi, halbe Breite", einschubPng(4000, 3000, 72), 50, QSize(240, 180)},
        {"PNG 3000×2000 mit 300 dpi", einschubPng(3000, 2000, 300), std::nullopt, QSize(360, 240)},
        {"PNG mit 30 dpi gilt als 96", einschubPng(600, 300, 30), std::nullopt, QSize(450, 225)},
        {"PNG ohne Angabe gilt als 96", einschubPng(600, 300, std::nullopt), std::nullopt, QSize(450, 225)},
        {"kleines Bild bei ganzer Breite vergrößert", einschubPng(200, 100, 72), 100, QSize(480, 240)},
        {"JPEG mit 300 dpi", einschubJpeg(3000, 2000, 300), std::nullopt, QSize(360, 240)},
        {"JPEG mit 72 dpi", einschubJpeg(4000, 3000, 72), std::nullopt, QSize(320, 240)},
        {"JPEG mit 30 dpi gilt als 96", einschubJpeg(600, 300, 30), std::nullopt, QSize(450, 225)},
        {"JPEG hochkant gedreht (EXIF 6, 300 dpi)", einschubJpegMitExif(3000, 2000, 6), std::nullopt, QSize(160, 240)},
    };
    int n = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString datei = QStringLiteral("bild%1.%2").arg(n++).arg(f.daten.startsWith("\x89PNG") ? "png" : "jpg");
        schreibe(ordner.filePath(datei), f.daten);
        const auto g = Blattbilder::gemeinsam().groesse(datei, f.breite);
        ASSERT_TRUE(g.has_value());
        EXPECT_EQ(*g, f.erwartet);
    }
    // the small copy comes off the interface thread, turned upright
    QSignalSpy geladen(&Blattbilder::gemeinsam(), &Blattbilder::geladen);
    const QString gedreht = QStringLiteral("bild%1.jpg").arg(n - 1);
    EXPECT_TRUE(Blattbilder::gemeinsam().bild(gedreht, std::nullopt).isNull());
    ASSERT_TRUE(geladen.wait(5000));
    const QImage klein = Blattbilder::gemeinsam().bild(gedreht, std::nullopt);
    ASSERT_FALSE(klein.isNull());
    EXPECT_EQ(klein.size(), QSize(320, 480));
    // an unreadable file, a missing one and a path out of the folder give nothing
    schreibe(ordner.filePath(QStringLiteral("kaputt.png")), QByteArray("kein Bild"));
    EXPECT_FALSE(Blattbilder::gemeinsam().groesse(QStringLiteral("kaputt.png"), std::nullopt));
    EXPECT_FALSE(Blattbilder::gemeinsam().groesse(QStringLiteral("fehlt.png"), std::nullopt));
    EXPECT_FALSE(Blattbilder::gemeinsam().groesse(QStringLiteral(".."), std::nullopt));
    Blattbilder::setzeOrdner(QString());
}

Schreibfeld* einschubfeld(Schreibsteuerung& steuerung, const QString& markdown) {
    Feldzugang::Anfang a;
    a.blatt = QStringLiteral("a");
    a.markdown = markdown;
    auto* f = qobject_cast<Schreibfeld*>(steuerung.feld(a)->qobjekt());
    steuerung.zeige(f, false);
    return f;
}

TEST(Abbildungen, EinfuegenBreiteUndTabelle) {
    QTemporaryDir ordner;
    LesewerftKern::Bibliothek bib(ordner.filePath(QStringLiteral("b.sqlite")), false);
    Blattbilder::setzeOrdner(bib.abbildungen());
    Schreibsteuerung steuerung;
    steuerung.bibliothek = &bib;
    QStringList fehler, hinweise;
    steuerung.fehler = [&fehler](const QString& s) { fehler << s; };
    steuerung.hinweis = [&hinweise](const QString& s) { hinweise << s; };
    Schreibfeld* f = einschubfeld(steuerung, QStringLiteral("Erster Satz. Zweiter Satz."));
    schreibe(ordner.filePath(QStringLiteral("Sturz Verlauf.png")), einschubPng(800, 400, 144));
    schreibe(ordner.filePath(QStringLiteral("kaputt.png")), QByteArray("kein Bild"));
    schreibe(ordner.filePath(QStringLiteral("zweites.jpg")), einschubJpeg(400, 400, 72));

    // in the middle of a line: the blocks get a line break before and after
    f->markiere(13, 0);
    QSignalSpy fertig(&steuerung, &Schreibsteuerung::abbildungenEingesetzt);
    ASSERT_TRUE(steuerung.setzeAbbildungenEin({QUrl::fromLocalFile(ordner.filePath(QStringLiteral("Sturz Verlauf.png"))),
                                               QUrl::fromLocalFile(ordner.filePath(QStringLiteral("kaputt.png"))),
                                               QUrl::fromLocalFile(ordner.filePath(QStringLiteral("zweites.jpg")))},
                                              f));
    ASSERT_TRUE(fertig.wait(10000));
    EXPECT_TRUE(fertig.front().front().toBool());
    EXPECT_EQ(f->letzterText(), QStringLiteral("Erster Satz. \n![Beschriftung](Sturz-Verlauf.png)\nQuelle: \n"
                                               "![Beschriftung](zweites.jpg)\nQuelle: \nZweiter Satz."));
    ASSERT_EQ(fehler.size(), 1);
    EXPECT_EQ(fehler.front(), QStringLiteral("„kaputt.png“ ist kein Bild, das die App lesen kann. Sichere die Grafik "
                                             "als PNG, JPEG oder PDF und versuch es noch einmal."));
    // the first caption is selected; the whole insertion is one step
    EXPECT_EQ(f->auswahl(), std::make_pair(16, 12));
    EXPECT_TRUE(QFile::exists(QDir(bib.abbildungen()).filePath(QStringLiteral("Sturz-Verlauf.png"))));

    // the room below the first figure line holds its picture (800×400 at
    // 144 dpi: 400×200) and 16 more
    const QTextDocument* d = nullptr;
    {
        const int zeile = int(f->letzterText().indexOf(QStringLiteral("![")));
        QTextDocument* dok = f->findChild<QTextDocument*>();
        ASSERT_TRUE(dok);
        d = dok;
        const QTextBlock b = d->findBlock(zeile);
        EXPECT_DOUBLE_EQ(b.blockFormat().bottomMargin(), f->stile().grund().block.bottomMargin() + 216);
    }

    // all files bad: nothing inserted
    fehler.clear();
    const QString vorher = f->letzterText();
    fertig.clear();
    steuerung.setzeAbbildungenEin({QUrl::fromLocalFile(ordner.filePath(QStringLiteral("kaputt.png")))}, f);
    ASSERT_TRUE(fertig.wait(10000));
    EXPECT_FALSE(fertig.front().front().toBool());
    EXPECT_EQ(f->letzterText(), vorher);
    EXPECT_EQ(fehler.size(), 1);

    // widths: half appended, the label kept before the width, as the
    // picture removes it, the same width changes nothing
    const int stelle = int(f->letzterText().indexOf(QStringLiteral("![")));
    f->markiere(stelle + 3, 0);
    steuerung.abbildungsbreite(50);
    EXPECT_TRUE(f->letzterText().contains(QStringLiteral("(Sturz-Verlauf.png){width=50%}")));
    f->rueckgaengig();
    const int zeilenende = int(f->letzterText().indexOf(QChar(0x0A), stelle));
    f->ersetzeText(zeilenende, zeilenende, QStringLiteral("{#abb:verlauf}"));
    f->markiere(stelle + 3, 0);
    steuerung.abbildungsbreite(33);
    EXPECT_TRUE(f->letzterText().contains(QStringLiteral("(Sturz-Verlauf.png){#abb:verlauf width=33%}")));
    const int schritte = f->stand();
    const QString gleich = f->letzterText();
    steuerung.abbildungsbreite(33);
    EXPECT_EQ(f->stand(), schritte);
    EXPECT_EQ(f->letzterText(), gleich);
    f->markiere(stelle + 3, 0);
    steuerung.abbildungsbreite(std::nullopt);
    EXPECT_TRUE(f->letzterText().contains(QStringLiteral("(Sturz-Verlauf.png){#abb:verlauf}")));
    // not on a figure line: the notice
    f->markiere(2, 0);
    steuerung.abbildungsbreite(50);
    ASSERT_EQ(hinweise.size(), 1);
    EXPECT_EQ(hinweise.front(), QStringLiteral("Setz die Schreibmarke in die Zeile einer Abbildung."));

    // the table skeleton on a line with text: its own paragraphs, the caption selected
    const int satzende = int(f->letzterText().indexOf(QStringLiteral("Zweiter"))) + 7;
    f->markiere(satzende, 0);
    steuerung.tabelleEinfuegen();
    const QString tabelle = QStringLiteral("\nTabelle: Beschriftung\n| Spalte 1 | Spalte 2 | Spalte 3 |\n|  |  |  |\n"
                                           "|  |  |  |\nQuelle: \n");
    EXPECT_EQ(f->letzterText().mid(satzende, tabelle.size()), tabelle);
    EXPECT_EQ(f->auswahl(), std::make_pair(satzende + 1 + 9, 12));
    Blattbilder::setzeOrdner(QString());
}

TEST(Abbildungen, EingefuegtesBildAusDerZwischenablage) {
    QTemporaryDir ordner;
    LesewerftKern::Bibliothek bib(ordner.filePath(QStringLiteral("b.sqlite")), false);
    Schreibsteuerung steuerung;
    steuerung.bibliothek = &bib;
    Schreibfeld* f = einschubfeld(steuerung, QString());
    QMimeData text;
    text.setText(QStringLiteral("nur Text"));
    EXPECT_FALSE(f->setzeBildEin(&text));
    QMimeData bild;
    bild.setData(QStringLiteral("image/png"), einschubPng(300, 200, 72));
    QSignalSpy fertig(&steuerung, &Schreibsteuerung::abbildungenEingesetzt);
    ASSERT_TRUE(f->setzeBildEin(&bild));
    ASSERT_TRUE(fertig.wait(10000));
    EXPECT_EQ(f->letzterText(), QStringLiteral("![Beschriftung](Abbildung.png)\nQuelle: "));
    // a field without its controller takes no picture
    Schreibfeld allein;
    EXPECT_FALSE(allein.setzeBildEin(&bild));
}

// The letter spacing the look gives the characters of a line.
std::vector<double> einschubAbstaende(const QTextBlock& b) {
    std::vector<double> a(std::size_t(b.length()), 0);
    for (const auto& r : b.layout()->formats())
        if (r.format.fontLetterSpacingType() == QFont::AbsoluteSpacing)
            for (int i = r.start; i < r.start + r.length; ++i) a[std::size_t(i)] = r.format.fontLetterSpacing();
    return a;
}

TEST(Tabellen, SpaltenFluchtenBisZurHoechstbreite) {
    for (const bool dunkel : {false, true}) {
        Farbwahl::gemeinsam().setzeThema(dunkel ? Gestaltung::Thema::daemmerung : Gestaltung::Thema::hell);
        Probeansicht probe;
        ASSERT_TRUE(probe.feld);
        const QString schmal = QStringLiteral("| Maßnahme | n |\n|---|---|\n| Hüftprotektor | 12 |\n| Training | 140 |");
        const QString breit = QStringLiteral("| ") + QString(QStringLiteral("sehr breite Zelle ")).repeated(5) +
                              QStringLiteral("| b |\n|---|---|\n| x | y |");
        probe.feld->lade(probe.dokument->textDocument(), QStringLiteral("t"),
                         QStringLiteral("Tabelle: Stürze\n") + schmal + QStringLiteral("\n\nText danach.\n\n") + breit);
        probe.feld->setzeDunkel(Farbwahl::gemeinsam().dunkel());
        probe.ansicht.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&probe.ansicht));
        QTest::qWait(40);
        QTextDocument* d = probe.dokument->textDocument();
        const QString& t = probe.feld->letzterText();
        // the pipes of the rows line up: every row's n-th pipe at one x
        std::vector<double> xe;
        for (const char* zeile : {"| Maßnahme", "|---", "| Hüftprotektor", "| Training"}) {
            const int von = int(t.indexOf(QString::fromUtf8(zeile)));
            const QTextBlock b = d->findBlock(von);
            const int zweiter = int(t.indexOf(QLatin1Char('|'), von + 1)) - b.position();
            xe.push_back(b.layout()->lineAt(0).cursorToX(zweiter));
        }
        for (double x : xe) EXPECT_NEAR(x, xe.front(), 0.6);
        // rows close together, the last one with the paragraph spacing
        const QTextBlock kopf = d->findBlock(int(t.indexOf(QStringLiteral("| Maßnahme"))));
        EXPECT_DOUBLE_EQ(kopf.blockFormat().bottomMargin(), 0);
        const QTextBlock letzte = d->findBlock(int(t.indexOf(QStringLiteral("| Training"))));
        EXPECT_DOUBLE_EQ(letzte.blockFormat().bottomMargin(), probe.feld->stile().grund().block.bottomMargin());
        // the header bold
        bool fett = false;
        for (const auto& r : kopf.layout()->formats()) fett = fett || r.format.fontWeight() > QFont::Normal;
        EXPECT_TRUE(fett);
        // too wide: not lined up, rows half apart
        const QTextBlock breiterKopf = d->findBlock(int(t.indexOf(QStringLiteral("| sehr"))));
        const auto abstaende = einschubAbstaende(breiterKopf);
        EXPECT_TRUE(std::all_of(abstaende.begin(), abstaende.end(), [](double a) { return a == 0; }));
        EXPECT_DOUBLE_EQ(breiterKopf.blockFormat().bottomMargin(), probe.feld->stile().grund().block.bottomMargin() * 0.5);

        // editing one cell lines the whole table up again
        const int zelle = int(t.indexOf(QStringLiteral("140")));
        probe.feld->ersetze(zelle, zelle + 3, QStringLiteral("14000000"));
        QTest::qWait(20);
        const QString& t2 = probe.feld->letzterText();
        std::vector<double> neu;
        for (const char* zeile : {"| Maßnahme", "| Hüftprotektor", "| Training"}) {
            const int von = int(t2.indexOf(QString::fromUtf8(zeile)));
            const QTextBlock b = d->findBlock(von);
            const int letzter = int(t2.indexOf(QLatin1Char('\n'), von)) - 1 - b.position();
            neu.push_back(b.layout()->lineAt(0).cursorToX(letzter));
        }
        // (the bold header's hinted advances may differ by a pixel from its
        // measure; without lining up the rows would differ by the new digits)
        for (double x : neu) EXPECT_NEAR(x, neu.front(), 1.5);
        QDir().mkpath(QStringLiteral(LESEWERFT_BILDER));
        probe.ansicht.grabWindow().save(QStringLiteral(LESEWERFT_BILDER "/schreibfeld_tabellen_") +
                                        (dunkel ? "dunkel" : "hell") + ".png");
    }
    Farbwahl::gemeinsam().setzeThema(Gestaltung::Thema::hell);
}

TEST(Abbildungen, RaumUnterDerAbbildungszeileHellUndDunkel) {
    QTemporaryDir ordner;
    Blattbilder::setzeOrdner(ordner.path());
    schreibe(ordner.filePath(QStringLiteral("verlauf.png")), einschubPng(600, 400, 144));
    for (const bool dunkel : {false, true}) {
        Farbwahl::gemeinsam().setzeThema(dunkel ? Gestaltung::Thema::daemmerung : Gestaltung::Thema::hell);
        Probeansicht probe;
        ASSERT_TRUE(probe.feld);
        probe.feld->lade(probe.dokument->textDocument(), QStringLiteral("t"),
                         QStringLiteral("Vorher ein Absatz.\n![Sturzverlauf im Heim](verlauf.png){#abb:verlauf}\n"
                                        "Quelle: eigene Erhebung\n!kein Bild\nDanach."));
        probe.feld->setzeDunkel(Farbwahl::gemeinsam().dunkel());
        probe.ansicht.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&probe.ansicht));
        QTest::qWait(40);
        QTextDocument* d = probe.dokument->textDocument();
        const double grund = probe.feld->stile().grund().block.bottomMargin();
        // 600×400 at 144 dpi is 300×200: room 216 below the line
        EXPECT_DOUBLE_EQ(d->findBlockByNumber(1).blockFormat().bottomMargin(), grund + 216);
        // a line that begins with "!" but is no figure line keeps its style
        EXPECT_DOUBLE_EQ(d->findBlockByNumber(3).blockFormat().bottomMargin(), grund);
        // the markup is pale, the caption is not
        const QTextBlock zeile = d->findBlockByNumber(1);
        bool beschriftungBlass = false, klammerBlass = false;
        for (const auto& r : zeile.layout()->formats()) {
            if (!r.format.hasProperty(QTextFormat::ForegroundBrush)) continue;
            if (r.start <= 0 && r.start + r.length > 0) klammerBlass = true;
            if (r.start <= 3 && r.start + r.length > 3) beschriftungBlass = true;
        }
        EXPECT_TRUE(klammerBlass);
        EXPECT_FALSE(beschriftungBlass);
        QDir().mkpath(QStringLiteral(LESEWERFT_BILDER));
        probe.ansicht.grabWindow().save(QStringLiteral(LESEWERFT_BILDER "/schreibfeld_abbildungsraum_") +
                                        (dunkel ? "dunkel" : "hell") + ".png");
    }
    Farbwahl::gemeinsam().setzeThema(Gestaltung::Thema::hell);
    Blattbilder::setzeOrdner(QString());
}

}  // namespace
