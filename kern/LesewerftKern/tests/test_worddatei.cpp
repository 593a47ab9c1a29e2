// A fixture work written as a Word file and read back: with the program's own
// ZIP and XML readers, with python-docx, pandoc, xmllint and LibreOffice.
#include "LesewerftKern/Ausgabe/Worddatei.hpp"
#include "LesewerftKern/Dateien/Sax.hpp"
#include "LesewerftKern/Grund/Fehler.hpp"
#include "ausgabehilfen.hpp"
#include "hilfen.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace LesewerftKern;
using ausgabehilfen::blatt;
using ausgabehilfen::teil;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

const char* const kHaupt =
    "# Einleitung {#kap:einleitung}\n\n"
    "Die Weltgesundheitsorganisation (WHO) empfiehlt Pflege [@meyer2020]. Mehr dazu^[Eine Fußnote mit *Kursiv*.] "
    "steht in [@kap:methode] und [@abb:ablauf].\n\n"
    "## Hintergrund\n\n"
    "- erster Punkt\n- zweiter **fett**\n\n"
    "1. eins\n2. zwei\n\n"
    "Zwischen den Listen.\n\n"
    "1. wieder eins\n\n"
    "> Ein Zitat.\n\n"
    "### Stufe drei\n\n#### Stufe vier\n\n##### Stufe fünf\n\n"
    "# Methode {#kap:methode}\n\n"
    "![Ablauf der Studie](ablauf.png){#abb:ablauf}\n"
    "Quelle: eigene Darstellung\n\n"
    "![Bitmap](bild%20eins.bmp){width=50%}\n\n"
    "![GIF](ordner/punkt.gif)\n\n"
    "![Fehlt](fehlt.png)\n\n"
    "Tabelle: Stichprobe {#tab:stichprobe}\n"
    "| Gruppe | n |\n|---|---|\n| A | 12 |\n| B |\n";

struct Fixture {
    QTemporaryDir ordner;
    QByteArray docx;
    QByteArray docxFussnoten;
    QString pfad;

    Fixture() {
        const QString abbildungen = ordner.filePath(QStringLiteral("Abbildungen"));
        hilfen::schreibeDatei(abbildungen + QStringLiteral("/ablauf.png"), ausgabehilfen::png(1200, 800));
        hilfen::schreibeDatei(abbildungen + QStringLiteral("/bild eins.bmp"), ausgabehilfen::bmp(40, 20));
        hilfen::schreibeDatei(abbildungen + QStringLiteral("/punkt.gif"), ausgabehilfen::gif());
        const QString quellen =
            QLatin1Char('[') + ausgabehilfen::quelleCsl("Q1", "Meyer", 2020, "Pflege im Wandel") + QLatin1Char(']');
        Arbeitsausgabe a(q("Pflege & Wandel"),
                         {blatt("V1", Lage::vorn, q("# Vorwort\n\nDank an alle.")),
                          blatt("1B4E28BA-2FA1-11D2-883F-0016D3CCA427", Lage::haupt, q(kHaupt)),
                          blatt("A1", Lage::anhang, q("# Anhang\n\nMaterial."))},
                         quellen, ausgabehilfen::stil("apa"), q("de-DE"), false, {{q("meyer2020"), q("Q1")}});
        a.abbildungen = abbildungen;
        a.deckblatt.hochschule = q("Hochschule Nord");
        a.deckblatt.art = q("Bachelorarbeit");
        a.deckblatt.verfasser = q("Anna Beispiel");
        a.deckblatt.matrikel = q("123456");
        a.deckblatt.betreuung = q("Prof. Dr. Muster");
        a.deckblatt.datum = q("1. Mai 2024");
        a.erklaerung = Erklaerung::vorgabe();
        Randnotiz r;
        r.id = q("N1");
        r.zitat = q("Pflege");
        r.stelle = 0;
        r.text = q("Erste Zeile\n\nDritte Zeile");
        r.erstellt = QDateTime(QDate(2024, 5, 1), QTime(14, 3, 7), Qt::UTC);
        a.notizen.insert(q("1B4E28BA-2FA1-11D2-883F-0016D3CCA427"), {r});
        docx = wordDatei(a);
        a.stilCsl = ausgabehilfen::stil("chicago-note-bibliography");
        docxFussnoten = wordDatei(a);
        pfad = ordner.filePath(QStringLiteral("arbeit.docx"));
        hilfen::schreibeDatei(pfad, docx);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

bool hat(const char* programm) { return !QStandardPaths::findExecutable(QString::fromUtf8(programm)).isEmpty(); }

}  // namespace

TEST(Worddatei, PaketUndTeile) {
    const Zip z(fixture().docx);
    QStringList namen = z.eintraege().keys();
    for (const char* n : {"[Content_Types].xml", "_rels/.rels", "docProps/core.xml", "word/document.xml",
                          "word/styles.xml", "word/numbering.xml", "word/footnotes.xml", "word/settings.xml",
                          "word/footer1.xml", "word/_rels/document.xml.rels", "word/comments.xml",
                          "word/media/abbildung1.png", "word/media/abbildung2.png", "word/media/abbildung3.gif"})
        EXPECT_TRUE(namen.contains(q(n))) << n;
    EXPECT_EQ(namen.size(), 14);
    // The first entry is the content-type list, the images come last.
    EXPECT_EQ(fixture().docx.mid(30, 19), QByteArray("[Content_Types].xml"));
    // Every XML part is well-formed for the program's own reader.
    for (const QString& n : namen) {
        if (!n.endsWith(QLatin1String(".xml")) && !n.endsWith(QLatin1String(".rels"))) continue;
        Sax s;
        EXPECT_NO_THROW(s.lies(*z.lies(n))) << n.toStdString();
    }
    EXPECT_TRUE(teil(fixture().docx, "docProps/core.xml").contains(q("<dc:title>Pflege &amp; Wandel</dc:title>")));
    const QString typen = teil(fixture().docx, "[Content_Types].xml");
    EXPECT_TRUE(typen.contains(q("<Default Extension=\"gif\" ContentType=\"image/gif\"/><Default Extension=\"png\"")));
    EXPECT_TRUE(typen.contains(q("comments+xml")));
}

TEST(Worddatei, AbbildungenUndTabellen) {
    const QString d = teil(fixture().docx, "word/document.xml");
    // 1200 × 800 pixels at 96 dpi: limited to 16 cm width.
    EXPECT_TRUE(d.contains(q("<wp:extent cx=\"5760000\" cy=\"3840000\"/>")));
    EXPECT_TRUE(d.contains(q("<a:blip r:embed=\"rId6\"/>")));
    // The BMP at half the text width (40 × 20 pixels: 2,880,000 × 1,440,000).
    EXPECT_TRUE(d.contains(q("<wp:extent cx=\"2880000\" cy=\"1440000\"/>")));
    EXPECT_TRUE(d.contains(q("<a:blip r:embed=\"rId7\"/>")));
    EXPECT_TRUE(d.contains(q("[Bild fehlt: fehlt.png]")));
    EXPECT_FALSE(d.contains(q("rId9")));
    EXPECT_TRUE(d.contains(q("<w:fldSimple w:instr=\" SEQ Abbildung \\* ARABIC \"><w:r><w:t>1</w:t></w:r></w:fldSimple>")));
    // Two columns of 4536 twips; the short row gets an empty cell.
    EXPECT_EQ(d.count(q("<w:gridCol w:w=\"4536\"/>")), 2);
    EXPECT_EQ(d.count(q("<w:tblHeader/>")), 1);
    EXPECT_TRUE(d.contains(q("<w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">Gruppe</w:t></w:r>")));
    const QString rels = teil(fixture().docx, "word/_rels/document.xml.rels");
    EXPECT_TRUE(rels.contains(q("Id=\"rId8\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
                                "image\" Target=\"media/abbildung3.gif\"")));
}

TEST(Worddatei, MarkenListenFussnotenKommentare) {
    const QString d = teil(fixture().docx, "word/document.xml");
    // Bookmark ids run from 0 without gaps, in the order made.
    QList<int> ids;
    static const QRegularExpression start(QStringLiteral("<w:bookmarkStart w:id=\"(\\d+)\" w:name=\"([^\"]+)\"/>"));
    QStringList namen;
    for (auto it = start.globalMatch(d); it.hasNext();) {
        const auto m = it.next();
        ids << m.captured(1).toInt();
        namen << m.captured(2);
    }
    for (int i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], i);
    EXPECT_TRUE(namen.contains(q("_s1B4E28BA2FA111D2883F0016D3CCA427")));
    EXPECT_TRUE(namen.contains(q("_s_ende")));
    EXPECT_TRUE(namen.contains(q("_sA1")));
    EXPECT_LT(namen.indexOf(q("_s_ende")), namen.indexOf(q("_sA1")));
    // The sheet mark stands right after the paragraph properties.
    EXPECT_TRUE(d.contains(q("<w:pStyle w:val=\"Heading1\"/></w:pPr><w:bookmarkStart w:id=\"0\" w:name=\"_sV1\"/>")));
    // Numbered lists 2 and 3, bullets 1; headings of level 5 use Heading4.
    EXPECT_TRUE(d.contains(q("<w:numId w:val=\"1\"/>")));
    EXPECT_TRUE(d.contains(q("<w:numId w:val=\"2\"/>")));
    EXPECT_TRUE(d.contains(q("<w:numId w:val=\"3\"/>")));
    EXPECT_EQ(teil(fixture().docx, "word/numbering.xml").count(q("<w:startOverride w:val=\"1\"/>")), 8);
    EXPECT_EQ(d.count(q("Heading4")), 2);
    // The cross-references point to bookmarks.
    EXPECT_TRUE(d.contains(q("<w:fldSimple w:instr=\" REF _Ref")));
    // Comments: author from the cover page, the empty middle line kept.
    const QString k = teil(fixture().docx, "word/comments.xml");
    EXPECT_TRUE(k.contains(q("<w:comment w:id=\"0\" w:author=\"Anna Beispiel\" w:date=\"2024-05-01T14:03:07Z\">")));
    EXPECT_EQ(k.count(q("<w:p>")), 3);
    // Footnotes start at 1 and begin with a space after the mark.
    const QString f = teil(fixture().docx, "word/footnotes.xml");
    EXPECT_TRUE(f.contains(q("<w:footnote w:id=\"1\"><w:p><w:pPr><w:pStyle w:val=\"FootnoteText\"/></w:pPr><w:r><w:rPr>"
                             "<w:rStyle w:val=\"FootnoteReference\"/></w:rPr><w:footnoteRef/></w:r><w:r><w:t "
                             "xml:space=\"preserve\"> </w:t></w:r>")));
    EXPECT_TRUE(f.contains(q("w:type=\"separator\" w:id=\"-1\"")));
    // With a note style the citation becomes the second footnote.
    EXPECT_TRUE(teil(fixture().docxFussnoten, "word/footnotes.xml").contains(q("<w:footnote w:id=\"2\">")));
}

TEST(Worddatei, DeckblattVerzeichnisseAbschnitte) {
    const QString d = teil(fixture().docx, "word/document.xml");
    for (const char* t : {"Hochschule Nord", "vorgelegt von Anna Beispiel", "Matrikelnummer 123456",
                          "Betreuung: Prof. Dr. Muster", "Inhaltsverzeichnis", "Abbildungsverzeichnis",
                          "Tabellenverzeichnis", "Abkürzungsverzeichnis", "Weltgesundheitsorganisation",
                          "Literaturverzeichnis", "Eidesstattliche Erklärung", "Ort, Datum</w:t><w:tab/><w:t xml:space=\"preserve\">Anna Beispiel",
                          " TOC \\o \"1-3\" \\h \\z \\u ", " TOC \\h \\z \\c \"Abbildung\" ",
                          "<w:pgNumType w:fmt=\"upperRoman\"/><w:titlePg/>", "<w:pgNumType w:start=\"1\"/>",
                          "<w:tab w:val=\"left\" w:pos=\"4896\"/>"})
        EXPECT_TRUE(d.contains(q(t))) << t;
    // Level-4 headings are in the document but not among the prepared entries.
    EXPECT_FALSE(d.contains(q("<w:pStyle w:val=\"TOC4\"/>")));
    EXPECT_TRUE(d.contains(q("Stufe vier")));
}

TEST(Worddatei, EnglischUndOhneVerzeichnisse) {
    Arbeitsausgabe a(q(""), {blatt("H", Lage::haupt, q("# Intro\n\nText."))}, q("[]"), ausgabehilfen::stil("apa"),
                     q("en-US"), false, {});
    a.mitVerzeichnissen = false;
    a.erklaerung = Erklaerung{QString(), q("I declare.")};
    const QString d = teil(wordDatei(a), "word/document.xml");
    EXPECT_FALSE(d.contains(q("TOC")));
    EXPECT_FALSE(d.contains(q("w:pgNumType")));
    EXPECT_EQ(d.count(q("<w:sectPr>")), 1);
    EXPECT_TRUE(d.contains(q("Declaration")));
    EXPECT_TRUE(d.contains(q("Place, date</w:t><w:tab/><w:t xml:space=\"preserve\">Signature")));
    EXPECT_FALSE(teil(wordDatei(a), "[Content_Types].xml").contains(q("comments")));
}

TEST(Worddatei, XmllintPrueftJedenTeil) {
    if (!hat("xmllint")) GTEST_SKIP() << "xmllint fehlt";
    const Zip z(fixture().docx);
    QTemporaryDir ordner;
    for (const QString& n : z.eintraege().keys()) {
        if (!n.endsWith(QLatin1String(".xml")) && !n.endsWith(QLatin1String(".rels"))) continue;
        const QString p = ordner.filePath(QString(n).replace(QLatin1Char('/'), QLatin1Char('_')));
        hilfen::schreibeDatei(p, *z.lies(n));
        const auto l = dateihilfen::laufe(QStringLiteral("xmllint"), {QStringLiteral("--noout"), p});
        EXPECT_EQ(l.code, 0) << n.toStdString() << l.fehler.constData();
    }
}

TEST(Worddatei, PythonDocxLiestStileUndLaeufe) {
    // Debian's python3-docx belongs to the system's python3.
    const QString python = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                             : QStringLiteral("python3");
    if (dateihilfen::laufe(python, {QStringLiteral("-c"), QStringLiteral("import docx")}).code != 0)
        GTEST_SKIP() << "python3-docx fehlt";
    const auto l = dateihilfen::laufe(
        python,
        {QStringLiteral("-c"),
         QStringLiteral("import docx,sys\nd=docx.Document(sys.argv[1])\n"
                        "print(sorted({p.style.style_id for p in d.paragraphs}))\n"
                        "c=d.tables[0].rows[0].cells[0].paragraphs[0]\nprint(c.style.style_id, c.runs[0].bold)\n"
                        "print([r.text for p in d.paragraphs if p.style.style_id=='Heading2' for r in p.runs])\n"),
         fixture().pfad});
    ASSERT_EQ(l.code, 0) << l.fehler.constData();
    const QString aus = QString::fromUtf8(l.aus);
    for (const char* stil : {"'Heading1'", "'Heading2'", "'Heading3'", "'Heading4'", "'ListParagraph'", "'Quote'",
                             "'Caption'", "'Bibliography'", "'Title'", "'TOC1'", "'TableofFigures'", "'Quellenangabe'",
                             "'Abbildung'"})
        EXPECT_TRUE(aus.contains(q(stil))) << stil << aus.toStdString();
    EXPECT_TRUE(aus.contains(q("Tabellentext True")));
    EXPECT_TRUE(aus.contains(q("'1.1 ', 'Hintergrund'")) || aus.contains(q("'1.1 Hintergrund'"))) << aus.toStdString();
}

TEST(Worddatei, PandocSiehtUeberschriftenFussnotenKommentare) {
    if (!hat("pandoc")) GTEST_SKIP() << "pandoc fehlt";
    const auto l = dateihilfen::laufe(QStringLiteral("pandoc"), {QStringLiteral("-f"), QStringLiteral("docx"),
                                                               QStringLiteral("--track-changes=all"), QStringLiteral("-t"),
                                                               QStringLiteral("json"), fixture().pfad});
    ASSERT_EQ(l.code, 0) << l.fehler.constData();
    const QByteArray j = l.aus;
    // Headings: every level 1–4 heading of the walk plus the generated ones.
    EXPECT_GE(j.count("\"t\":\"Header\""), 10);
    EXPECT_TRUE(j.contains("\"Einleitung\""));
    EXPECT_EQ(j.count("\"t\":\"Note\""), 1);
    EXPECT_TRUE(j.contains("comment-start"));
}

TEST(Worddatei, LibreOfficeSetztDieUeberschriften) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty() || !hat("pdftotext")) GTEST_SKIP() << "LibreOffice oder pdftotext fehlt";
    QTemporaryDir ordner;
    const auto l = dateihilfen::laufe(
        soffice, {QStringLiteral("-env:UserInstallation=file://") + ordner.filePath(QStringLiteral("profil")),
                  QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                  QStringLiteral("--outdir"), ordner.path(), fixture().pfad});
    ASSERT_EQ(l.code, 0) << l.fehler.constData();
    const auto t = dateihilfen::laufe(QStringLiteral("pdftotext"),
                                      {ordner.filePath(QStringLiteral("arbeit.pdf")), QStringLiteral("-")});
    const QString text = QString::fromUtf8(t.aus);
    for (const char* u : {"Vorwort", "1 Einleitung", "1.1 Hintergrund", "2 Methode", "Literaturverzeichnis",
                          "Eidesstattliche Erklärung", "Abbildung 1: Ablauf der Studie"})
        EXPECT_TRUE(text.contains(q(u))) << u;
}
