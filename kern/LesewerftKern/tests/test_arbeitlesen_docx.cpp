// The Word reader: real Word files of Debian packages against pandoc's
// reading of the same files, and small packages written here for the cases
// pandoc does not show (styles, numbering, notes, pictures, comments).
#include "LesewerftKern/Arbeitlesen/Arbeitlesen.hpp"
#include "LesewerftKern/Arbeitlesen/Wordteile.hpp"
#include "LesewerftKern/Dateien/Zip.hpp"
#include "LesewerftKern/Grund/Fehler.hpp"
#include "LesewerftKern/Grund/Muster.hpp"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "arbeitlesenhilfen.hpp"
#include "hilfen.hpp"

using namespace LesewerftKern;
using namespace arbeitlesenhilfen;

namespace {

const QChar mk(fussnotenmarke);
using Fall = Rohabsatz::Art::Fall;

const QByteArray wNs = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                       "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
                       "xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\" "
                       "xmlns:w15=\"http://schemas.microsoft.com/office/word/2012/wordml\" "
                       "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
                       "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" "
                       "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"";

struct Paket {
    QByteArray koerper;
    QByteArray stile;
    QByteArray nummern;
    QByteArray fussnoten;
    QByteArray kommentare;
    QByteArray kommentareErweitert;
    QByteArray bezuege;
    QByteArray titel;
    std::vector<Zipeintrag> weitere;
};

QByteArray docx(const Paket& p) {
    std::vector<Zipeintrag> e;
    e.push_back({u("word/document.xml"), "<?xml version=\"1.0\"?><w:document " + wNs + "><w:body>" + p.koerper +
                                            "</w:body></w:document>"});
    if (!p.stile.isEmpty()) e.push_back({u("word/styles.xml"), "<w:styles " + wNs + ">" + p.stile + "</w:styles>"});
    if (!p.nummern.isEmpty())
        e.push_back({u("word/numbering.xml"), "<w:numbering " + wNs + ">" + p.nummern + "</w:numbering>"});
    if (!p.fussnoten.isEmpty())
        e.push_back({u("word/footnotes.xml"), "<w:footnotes " + wNs + ">" + p.fussnoten + "</w:footnotes>"});
    if (!p.kommentare.isEmpty())
        e.push_back({u("word/comments.xml"), "<w:comments " + wNs + ">" + p.kommentare + "</w:comments>"});
    if (!p.kommentareErweitert.isEmpty())
        e.push_back({u("word/commentsExtended.xml"),
                     "<w15:commentsEx " + wNs + ">" + p.kommentareErweitert + "</w15:commentsEx>"});
    if (!p.bezuege.isEmpty())
        e.push_back({u("word/_rels/document.xml.rels"),
                     "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
                         p.bezuege + "</Relationships>"});
    if (!p.titel.isEmpty())
        e.push_back({u("docProps/core.xml"), "<cp:coreProperties xmlns:cp=\"x\" " + wNs + "><dc:title>" + p.titel +
                                                 "</dc:title></cp:coreProperties>"});
    for (const auto& w : p.weitere) e.push_back(w);
    return zip(e);
}

Arbeitsdokument lies(const Paket& p) { return liesDocxDaten(docx(p), {}); }

QByteArray absatz(const QByteArray& text, const QByteArray& ppr = {}) {
    return "<w:p>" + (ppr.isEmpty() ? QByteArray() : "<w:pPr>" + ppr + "</w:pPr>") + "<w:r><w:t xml:space=\"preserve\">" +
           text + "</w:t></w:r></w:p>";
}

QByteArray stil(const char* id, const char* name, const QByteArray& innen = {}) {
    return QByteArray("<w:style w:type=\"paragraph\" w:styleId=\"") + id + "\"><w:name w:val=\"" + name + "\"/>" +
           innen + "</w:style>";
}

}  // namespace

// ---- Real files against pandoc

TEST(Docx, WiePandocSieLiest) {
    if (!gibt("pandoc")) GTEST_SKIP() << "pandoc fehlt";
    QTemporaryDir ordner;
    // pandoc's own reference document comes out of pandoc; it is written
    // into the temporary folder, never into the repository.
    const QString referenz = ordner.filePath(u("reference.docx"));
    const Lauf r = starte(u("pandoc"), {u("--print-default-data-file"), u("reference.docx")});
    ASSERT_EQ(r.code, 0);
    hilfen::schreibeDatei(referenz, r.aus);
    const QStringList dateien = {
        u("/usr/lib/python3/dist-packages/docx/templates/default.docx"),
        u("/usr/lib/R/site-library/officer/doc_examples/example.docx"),
        u("/usr/lib/R/site-library/officer/doc_examples/landscape.docx"),
        u("/usr/lib/R/site-library/officer/template/template.docx"),
        u("/usr/share/texmf/doc/fonts/lm-math/test-word-latinmodern_math.docx"),
        referenz,
    };
    int gelesen = 0;
    for (const QString& datei : dateien) {
        if (!QFile::exists(datei)) continue;
        SCOPED_TRACE(datei.toStdString());
        const Lauf p = starte(u("pandoc"), {u("-f"), u("docx"), u("-t"), u("json"), u("--track-changes=all"), datei});
        ASSERT_EQ(p.code, 0) << p.fehler.toStdString();
        const Arbeitsdokument d = liesDocx(datei, {});
        EXPECT_EQ(geruestVon(d), geruestVonPandoc(p.aus));
        EXPECT_EQ(d.quelle, Gliederungsquelle::vorlagen);
        ++gelesen;
    }
    EXPECT_GE(gelesen, 5);
}

TEST(Docx, ReferenzdokumentVonPandocImEinzelnen) {
    if (!gibt("pandoc")) GTEST_SKIP() << "pandoc fehlt";
    const Lauf r = starte(u("pandoc"), {u("--print-default-data-file"), u("reference.docx")});
    ASSERT_EQ(r.code, 0);
    const Arbeitsdokument d = liesDocxDaten(r.aus, {});
    // Nine heading levels, the title from the title style, a footnote with
    // its mark where the reference stood, a block quote, the caption's role.
    std::vector<int> ebenen;
    for (const Rohabsatz& a : d.absaetze)
        if (a.ebene) ebenen.push_back(*a.ebene);
    EXPECT_EQ(ebenen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    ASSERT_TRUE(d.titel);
    EXPECT_EQ(*d.titel, u("Title"));
    const auto fn = std::find_if(d.absaetze.begin(), d.absaetze.end(), [](const Rohabsatz& a) { return !a.fussnoten.isEmpty(); });
    ASSERT_NE(fn, d.absaetze.end());
    EXPECT_EQ(fn->fussnoten, QStringList{u("Footnote Text.")});
    QString roh;
    for (const Stueck& s : fn->stuecke) roh += s.text;
    EXPECT_EQ(roh.count(mk), 1);
    EXPECT_TRUE(std::any_of(d.absaetze.begin(), d.absaetze.end(),
                            [](const Rohabsatz& a) { return a.art.fall == Fall::zitat && glatt(a.text()) == u("Block Text."); }));
    // The table's cells, which pandoc itself drops (no grid columns).
    const auto t = std::find_if(d.absaetze.begin(), d.absaetze.end(), [](const Rohabsatz& a) { return a.art.fall == Fall::tabelle; });
    ASSERT_NE(t, d.absaetze.end());
    ASSERT_EQ(t->art.zeilen.size(), 2u);
    EXPECT_EQ(t->art.zeilen[1].join(u("|")), u("1|2"));
}

// ---- Written packages: the cases of the side parts and the main part

TEST(Docx, VorlagenEbenenRollenUndGroessen) {
    Paket p;
    p.stile = "<w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val=\"23\"/></w:rPr></w:rPrDefault></w:docDefaults>" +
              stil("H2", "heading 2") + stil("H3", "heading 3", "<w:pPr><w:outlineLvl w:val=\"9\"/></w:pPr>") +
              stil("Kop", "Kop 2") + stil("H10", "Heading 10") + stil("Toc", "toc 1", "<w:pPr><w:outlineLvl w:val=\"0\"/></w:pPr>") +
              stil("Basis", "Basis", "<w:pPr><w:outlineLvl w:val=\"1\"/></w:pPr>") +
              stil("Kind", "Kind", "<w:basedOn w:val=\"Basis\"/>") + stil("Selbst", "Selbst", "<w:basedOn w:val=\"Selbst\"/>") +
              stil("Fett", "Fett", "<w:rPr><w:b/><w:sz w:val=\"28\"/></w:rPr>") + stil("Lit", "Bibliography");
    p.koerper = absatz("a", "<w:pStyle w:val=\"H2\"/>") + absatz("b", "<w:pStyle w:val=\"H2\"/><w:outlineLvl w:val=\"0\"/>") +
                absatz("c", "<w:pStyle w:val=\"H2\"/><w:outlineLvl w:val=\"9\"/>") + absatz("d", "<w:pStyle w:val=\"H3\"/>") +
                absatz("e", "<w:pStyle w:val=\"Kop\"/>") + absatz("f", "<w:pStyle w:val=\"H10\"/>") +
                absatz("g", "<w:pStyle w:val=\"Toc\"/>") + absatz("h", "<w:pStyle w:val=\"Kind\"/>") +
                absatz("i", "<w:pStyle w:val=\"Selbst\"/>") + absatz("j", "<w:pStyle w:val=\"Fett\"/>") +
                absatz("k") + absatz("l", "<w:pStyle w:val=\"Lit\"/>") +
                "<w:p><w:r><w:rPr><w:sz w:val=\"20\"/></w:rPr><w:t>m</w:t></w:r><w:r><w:rPr><w:sz w:val=\"28\"/></w:rPr><w:t>n</w:t></w:r></w:p>";
    const Arbeitsdokument d = lies(p);
    ASSERT_EQ(d.absaetze.size(), 13u);
    struct Soll {
        std::optional<int> ebene;
        Rolle rolle;
        std::optional<double> groesse;
        bool fett;
    } soll[] = {{2, Rolle::keine, 11.5, false},   {1, Rolle::keine, 11.5, false}, {std::nullopt, Rolle::keine, 11.5, false},
                {std::nullopt, Rolle::keine, 11.5, false}, {2, Rolle::keine, 11.5, false}, {std::nullopt, Rolle::keine, 11.5, false},
                {std::nullopt, Rolle::verzeichnis, 11.5, false}, {2, Rolle::keine, 11.5, false},
                {std::nullopt, Rolle::keine, 11.5, false}, {std::nullopt, Rolle::keine, 14, true},
                {std::nullopt, Rolle::keine, 11.5, false}, {std::nullopt, Rolle::literatur, 11.5, false},
                {std::nullopt, Rolle::keine, 14, false}};
    for (std::size_t i = 0; i < 13; ++i) {
        SCOPED_TRACE(d.absaetze[i].text().toStdString());
        EXPECT_EQ(d.absaetze[i].ebene, soll[i].ebene);
        EXPECT_EQ(d.absaetze[i].rolle, soll[i].rolle);
        EXPECT_EQ(d.absaetze[i].groesse, soll[i].groesse);
        EXPECT_EQ(d.absaetze[i].ganzFett(), soll[i].fett);
    }
    // The chain of a style based on itself ends after 12 links.
    const Vorlagen v = liesVorlagen("<w:styles " + wNs + ">" + stil("Selbst", "Selbst", "<w:basedOn w:val=\"Selbst\"/>") + "</w:styles>");
    EXPECT_EQ(v.kette(u("Selbst")).size(), 12u);
}

TEST(Docx, Nummerierung) {
    Paket p;
    p.nummern = "<w:abstractNum w:abstractNumId=\"1\"><w:lvl w:ilvl=\"1\"><w:numFmt w:val=\"decimal\"/></w:lvl>"
                "<w:lvl w:ilvl=\"5\"><w:numFmt w:val=\"lowerRoman\"/></w:lvl></w:abstractNum>"
                "<w:abstractNum w:abstractNumId=\"2\"><w:lvl w:ilvl=\"1\"><w:numFmt w:val=\"bullet\"/></w:lvl></w:abstractNum>"
                "<w:num w:numId=\"3\"><w:abstractNumId w:val=\"1\"/></w:num><w:num w:numId=\"4\"><w:abstractNumId w:val=\"2\"/></w:num>"
                "<w:num w:numId=\"5\"><w:abstractNumId w:val=\"9\"/></w:num>";
    p.stile = stil("H1", "heading 1") + stil("Q", "Quote");
    const auto num = [](const char* id, const char* lvl) {
        return QByteArray("<w:numPr><w:ilvl w:val=\"") + lvl + "\"/><w:numId w:val=\"" + id + "\"/></w:numPr>";
    };
    p.koerper = absatz("a", num("3", "1")) + absatz("b", num("4", "1")) + absatz("c", num("3", "5")) +
                absatz("d", num("0", "1")) + absatz("e", num("5", "0")) + absatz("f", "<w:pStyle w:val=\"H1\"/>" + num("3", "1")) +
                absatz("g", "<w:pStyle w:val=\"Q\"/>" + num("3", "1"));
    const Arbeitsdokument d = lies(p);
    ASSERT_EQ(d.absaetze.size(), 7u);
    EXPECT_EQ(d.absaetze[0].art, Rohabsatz::Art::nummeriert(1));
    EXPECT_EQ(d.absaetze[0].listenebene, 1);
    EXPECT_EQ(d.absaetze[1].art, Rohabsatz::Art::aufzaehlung(1));
    EXPECT_EQ(d.absaetze[1].listenebene, std::nullopt);
    EXPECT_EQ(d.absaetze[2].art, Rohabsatz::Art::nummeriert(3));
    EXPECT_EQ(d.absaetze[2].listenebene, 5);
    EXPECT_EQ(d.absaetze[3].art, Rohabsatz::Art::text());
    EXPECT_EQ(d.absaetze[4].art, Rohabsatz::Art::aufzaehlung(0));  // abstract definition missing
    EXPECT_EQ(d.absaetze[5].art, Rohabsatz::Art::text());
    EXPECT_EQ(d.absaetze[5].ebene, 1);
    EXPECT_EQ(d.absaetze[6].art, Rohabsatz::Art::zitat());
}

TEST(Docx, LaeufeNotenUndGeloeschtes) {
    Paket p;
    p.stile = "<w:style w:type=\"character\" w:styleId=\"F\"><w:name w:val=\"Fett\"/><w:rPr><w:b/></w:rPr></w:style>" +
              stil("PF", "PF", "<w:rPr><w:b/></w:rPr>");
    p.fussnoten = "<w:footnote w:type=\"separator\" w:id=\"-1\"><w:p><w:r><w:separator/></w:r></w:p></w:footnote>"
                  "<w:footnote w:id=\"1\"><w:p><w:r><w:t>A</w:t></w:r></w:p><w:p><w:r><w:t>B</w:t></w:r></w:p></w:footnote>";
    p.koerper =
        // A note reference in the middle of a run; a separator note and an unknown id add nothing.
        "<w:p><w:r><w:t>Wie</w:t><w:footnoteReference w:id=\"1\"/><w:t> gezeigt</w:t><w:footnoteReference w:id=\"-1\"/>"
        "<w:footnoteReference w:id=\"7\"/></w:r></w:p>"
        // Only a note reference: still a paragraph.
        "<w:p><w:r><w:footnoteReference w:id=\"1\"/></w:r></w:p>"
        // Tracked deletion, insertion, field instruction, hyperlink, a literal U+E000 of the file.
        "<w:p><w:del><w:r><w:delText>weg</w:delText></w:r></w:del><w:ins><w:r><w:t>neu</w:t></w:r></w:ins>"
        "<w:r><w:instrText> PAGE </w:instrText></w:r><w:r><w:t>4</w:t></w:r>"
        "<w:hyperlink r:id=\"x\"><w:r><w:t>Link\xee\x80\x80</w:t></w:r></w:hyperlink></w:p>"
        // Bold by character style; off by "0" in a bold paragraph style; superscript.
        "<w:p><w:pPr><w:pStyle w:val=\"PF\"/></w:pPr><w:r><w:rPr><w:rStyle w:val=\"F\"/></w:rPr><w:t>a</w:t></w:r>"
        "<w:r><w:rPr><w:b w:val=\"0\"/></w:rPr><w:t>b</w:t></w:r><w:r><w:rPr><w:vertAlign w:val=\"superscript\"/></w:rPr><w:t>1–3</w:t></w:r>"
        "<w:r><w:rPr><w:vertAlign w:val=\"superscript\"/></w:rPr><w:t>a</w:t></w:r></w:p>";
    const Arbeitsdokument d = lies(p);
    ASSERT_EQ(d.absaetze.size(), 4u);
    EXPECT_EQ(d.absaetze[0].stuecke, (std::vector<Stueck>{{u("Wie") + mk + u(" gezeigt"), false, false}}));
    EXPECT_EQ(d.absaetze[0].fussnoten, QStringList{u("A B")});
    EXPECT_EQ(d.absaetze[1].fussnoten, QStringList{u("A B")});
    EXPECT_EQ(d.absaetze[2].text(), u("neu4Link"));
    EXPECT_EQ(d.absaetze[3].stuecke, (std::vector<Stueck>{{u("a"), false, true}, {u("b"), false, false},
                                                          {u("¹⁻³"), false, true}, {u("a"), false, true}}));
}

TEST(Docx, Hochgestellt) {
    const std::pair<const char*, const char*> faelle[] = {
        {"12", "¹²"}, {"a", "a"}, {"(1)", "⁽¹⁾"}, {"1–3", "¹⁻³"}, {"²", "²"}, {"1, 2", "¹, ²"}, {"1a", "1a"}, {"+=", "+="},
    };
    for (const auto& [ein, aus] : faelle) EXPECT_EQ(hochgestellt(u(ein)), u(aus)) << ein;
}

TEST(Docx, TabellenBilderUndTextfelder) {
    Paket p;
    p.bezuege =
        "<Relationship Id=\"rId1\" Target=\"media/image1.png\"/>"
        "<Relationship Id=\"rId2\" Target=\"../media/oben.png\"/>"
        "<Relationship Id=\"rId3\" Target=\"media/x.emf\"/>"
        "<Relationship Id=\"rId4\" Target=\"http://example.org/x.png\" TargetMode=\"External\"/>";
    p.weitere = {{u("word/media/image1.png"), "PNG1"}, {u("media/oben.png"), "PNG2"}};
    const auto bild = [](const char* id) {
        return QByteArray("<w:r><w:drawing><a:graphic><a:graphicData><a:blip r:embed=\"") + id +
               "\"/></a:graphicData></a:graphic></w:drawing></w:r>";
    };
    p.koerper =
        "<w:p><w:r><w:t>Text</w:t></w:r>" + bild("rId1") + "</w:p>" + "<w:p>" + bild("rId2") + "</w:p>" + "<w:p>" +
        bild("rId3") + "</w:p>" +
        // A table with an empty row, a nested table and a picture in a cell.
        "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>y</w:t></w:r></w:p><w:p><w:r><w:t>x</w:t></w:r></w:p></w:tc>"
        "<w:tc><w:tbl><w:tr><w:tc>" + absatz("a") + "</w:tc><w:tc>" + absatz("b") + "</w:tc></w:tr><w:tr><w:tc>" +
        absatz("c") + "</w:tc><w:tc>" + absatz("d") + "</w:tc></w:tr></w:tbl></w:tc></w:tr>"
        "<w:tr><w:tc><w:p/></w:tc><w:tc><w:p>" + bild("rId1") + "</w:p></w:tc></w:tr></w:tbl>"
        // A text box with its fallback copy.
        "<w:p><w:r><w:t>Anker</w:t></w:r><w:r><mc:AlternateContent><mc:Choice><w:drawing><w:txbxContent>" +
        absatz("Im Feld") + "</w:txbxContent></w:drawing></mc:Choice><mc:Fallback><w:pict><w:txbxContent>" +
        absatz("Im Feld") + "</w:txbxContent></w:pict></mc:Fallback></mc:AlternateContent></w:r></w:p>";
    const Arbeitsdokument d = lies(p);
    ASSERT_EQ(d.absaetze.size(), 7u);
    EXPECT_EQ(d.absaetze[0].text(), u("Text"));
    EXPECT_EQ(d.absaetze[1].art.fall, Fall::abbildung);
    EXPECT_EQ(d.absaetze[1].bild, QByteArray("PNG1"));
    EXPECT_EQ(d.absaetze[2].bild, QByteArray("PNG2"));  // "word/../media/oben.png"
    EXPECT_EQ(d.absaetze[3].art.fall, Fall::abbildung);
    EXPECT_EQ(d.absaetze[3].bild, std::nullopt);
    EXPECT_EQ(d.absaetze[4].art, Rohabsatz::Art::tabelle(0, std::nullopt, {{u("y x"), u("a | b / c | d")}}));
    EXPECT_EQ(d.absaetze[5].text(), u("Im Feld"));
    EXPECT_EQ(d.absaetze[6].text(), u("Anker"));
    // Relationship targets.
    const auto b = liesBezuege(p.bezuege.prepend("<Relationships>").append("<Relationship Id=\"rId5\" Target=\"/word/media/x.JPG\"/></Relationships>"));
    EXPECT_EQ(b.value(u("rId1")), u("word/media/image1.png"));
    EXPECT_EQ(b.value(u("rId2")), u("media/oben.png"));
    EXPECT_EQ(b.value(u("rId5")), u("word/media/x.JPG"));
    EXPECT_FALSE(b.contains(u("rId3")));
    EXPECT_FALSE(b.contains(u("rId4")));
}

TEST(Docx, KommentareMitAntwortenUndZitat) {
    Paket p;
    p.kommentare =
        "<w:comment w:id=\"0\" w:author=\"Ada\" w:date=\"2024-05-17T10:30:00Z\"><w:p w14:paraId=\"A1\"><w:r><w:t>Erste</w:t></w:r></w:p>"
        "<w:p w14:paraId=\"A2\"><w:r><w:t>Zeile</w:t></w:r></w:p></w:comment>"
        "<w:comment w:id=\"1\" w:author=\"Bo\"><w:p w14:paraId=\"B1\"><w:r><w:t>Antwort</w:t></w:r></w:p></w:comment>"
        "<w:comment w:id=\"2\" w:author=\"Cy\"><w:p w14:paraId=\"C1\"><w:r><w:t>Erledigt</w:t></w:r></w:p></w:comment>"
        "<w:comment w:id=\"3\" w:author=\"Di\"><w:p w14:paraId=\"D1\"><w:r><w:t>Auch</w:t></w:r></w:p></w:comment>";
    p.kommentareErweitert = "<w15:commentEx w15:paraId=\"A2\" w15:done=\"0\"/><w15:commentEx w15:paraId=\"B1\" w15:paraIdParent=\"A2\"/>"
                            "<w15:commentEx w15:paraId=\"C1\" w15:done=\"1\"/><w15:commentEx w15:paraId=\"D1\" w15:done=\"true\"/>";
    p.koerper = "<w:p><w:r><w:t xml:space=\"preserve\">Die Pflege </w:t></w:r><w:commentRangeStart w:id=\"0\"/>"
                "<w:r><w:t xml:space=\"preserve\"> ist wichtig </w:t></w:r><w:commentRangeEnd w:id=\"0\"/>"
                "<w:r><w:commentReference w:id=\"0\"/></w:r><w:r><w:t>und gut.</w:t></w:r></w:p>"
                // A range reaching into the next paragraph keeps the part in the first.
                "<w:p><w:r><w:t xml:space=\"preserve\">Erst </w:t></w:r><w:commentRangeStart w:id=\"2\"/><w:r><w:t>dies</w:t></w:r></w:p>"
                "<w:p><w:r><w:t>dann das</w:t></w:r><w:commentRangeEnd w:id=\"2\"/><w:commentRangeStart w:id=\"3\"/>"
                "<w:r><w:t>x</w:t></w:r><w:commentRangeEnd w:id=\"3\"/></w:p>";
    const Arbeitsdokument d = lies(p);
    ASSERT_EQ(d.absaetze.size(), 3u);
    ASSERT_EQ(d.absaetze[0].kommentare.size(), 1u);
    const Wordkommentar& k = d.absaetze[0].kommentare[0];
    EXPECT_EQ(k.autor, u("Ada"));
    EXPECT_EQ(k.text, u("Erste\nZeile"));
    ASSERT_TRUE(k.datum);
    EXPECT_EQ(*k.datum, QDateTime(QDate(2024, 5, 17), QTime(10, 30), Qt::UTC));
    EXPECT_EQ(k.zitat, u("ist wichtig"));
    EXPECT_EQ(k.kontext, u("Die Pflege  "));
    EXPECT_TRUE(d.absaetze[0].text().startsWith(k.kontext + k.zitat));
    EXPECT_FALSE(k.erledigt);
    ASSERT_EQ(k.antworten.size(), 1u);
    EXPECT_EQ(k.antworten[0].autor, u("Bo"));
    EXPECT_EQ(k.antworten[0].text, u("Antwort"));
    ASSERT_EQ(d.absaetze[1].kommentare.size(), 1u);
    EXPECT_EQ(d.absaetze[1].kommentare[0].zitat, u("dies"));
    EXPECT_EQ(d.absaetze[1].kommentare[0].kontext, u("Erst "));
    EXPECT_TRUE(d.absaetze[1].kommentare[0].erledigt);
    ASSERT_EQ(d.absaetze[2].kommentare.size(), 1u);
    EXPECT_TRUE(d.absaetze[2].kommentare[0].erledigt);  // "true" counts as done
    const auto tafel = liesKommentare("<w:comments " + wNs + ">" + p.kommentare + "</w:comments>", std::nullopt);
    EXPECT_FALSE(tafel.value(u("2")).erledigt);  // without the extended part nothing is done
    EXPECT_TRUE(tafel.contains(u("1")));         // without it a reply is a comment of its own
}

TEST(Docx, FehlerUndTitel) {
    const auto satz = [](const QByteArray& daten) {
        try {
            liesDocxDaten(daten, {});
        } catch (const Lesefehler& f) {
            return f.satz;
        }
        return QString();
    };
    EXPECT_EQ(satz(zip({{u("word/other.xml"), "<x/>"}})),
              u("In der Datei steht kein Word-Dokument. Öffne sie in Word, sichere sie als .docx und versuch es noch einmal."));
    EXPECT_EQ(satz("%PDF-1.4 kein Paket"),
              u("Die Datei ist beschädigt oder keine Word-Datei. Öffne sie in Word, sichere sie neu und versuch es noch einmal."));
    Paket kaputt;
    kaputt.koerper = "<w:p><w:r><w:t>offen</w:t></w:r>";
    EXPECT_EQ(satz(docx(kaputt)),
              u("Der Text der Datei ließ sich nicht lesen. Öffne sie in Word, sichere sie neu und versuch es noch einmal."));

    Paket p;
    p.stile = stil("T", "Title");
    p.koerper = absatz("Im Titelstil", "<w:pStyle w:val=\"T\"/>");
    EXPECT_EQ(lies(p).titel, u("Im Titelstil"));
    p.titel = "Aus den Eigenschaften";
    EXPECT_EQ(lies(p).titel, u("Aus den Eigenschaften"));
    p.titel = "  ";
    EXPECT_EQ(lies(p).titel, u("Im Titelstil"));
}

TEST(Docx, FortschrittUndHalt) {
    Paket p;
    for (int i = 0; i < 450; ++i) p.koerper += absatz("Absatz");
    std::vector<Lesestand> staende;
    const Arbeitsdokument d = liesDocxDaten(docx(p), [&](const Lesestand& s) { staende.push_back(s); });
    EXPECT_EQ(d.absaetze.size(), 450u);
    ASSERT_EQ(staende.size(), 5u);
    EXPECT_EQ(staende[0], Lesestand(0.08, u("Formatvorlagen lesen")));
    EXPECT_EQ(staende[2], Lesestand(0.2, u("Text lesen")));
    EXPECT_EQ(staende[3], Lesestand(0.2 + 0.75 * 200 / 450, u("Absatz 200 von 450 lesen")));
    EXPECT_EQ(staende[4], Lesestand(0.2 + 0.75 * 400 / 450, u("Absatz 400 von 450 lesen")));

    std::stop_source halt;
    const QByteArray daten = docx(p);
    int gemeldet = 0;
    EXPECT_THROW(liesDocxDaten(daten, [&](const Lesestand&) { if (++gemeldet == 4) halt.request_stop(); }, halt.get_token()),
                 Abgebrochen);
    EXPECT_EQ(gemeldet, 4);  // the walk ended at the next element
}

TEST(Docx, KommentareUndAenderungenWieLibreOfficeSieSchreibt) {
    if (!gibt("soffice") || !gibt("pandoc")) GTEST_SKIP() << "LibreOffice fehlt";
    // A flat OpenDocument file with comments (one resolved, one a reply) and
    // tracked changes, which LibreOffice turns into a Word file.
    const QString fodt = laufordner().filePath(u("kommentare.fodt"));
    hilfen::schreibeDatei(fodt, R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:loext="urn:org:documentfoundation:names:experimental:office:xmlns:loext:1.0" office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text"><office:body><office:text>
<text:tracked-changes><text:changed-region text:id="ct1"><text:insertion><office:change-info><dc:creator>Di</dc:creator><dc:date>2024-05-17T10:30:00</dc:date></office:change-info></text:insertion></text:changed-region><text:changed-region text:id="ct2"><text:deletion><office:change-info><dc:creator>Di</dc:creator><dc:date>2024-05-17T10:31:00</dc:date></office:change-info><text:p>weg </text:p></text:deletion></text:changed-region></text:tracked-changes>
<text:p>Die Pflege <office:annotation office:name="A1"><dc:creator>Ada Muster</dc:creator><dc:date>2024-05-17T10:30:00</dc:date><text:p>Bitte belegen</text:p></office:annotation>ist wichtig<office:annotation-end office:name="A1"/><office:annotation office:name="A2" loext:parent-name="A1"><dc:creator>Bo Beispiel</dc:creator><dc:date>2024-05-17T11:00:00</dc:date><text:p>Beleg folgt</text:p></office:annotation> und gut.</text:p>
<text:p>Zweiter Absatz mit <office:annotation office:name="A3" loext:resolved="true"><dc:creator>Cy Prüfer</dc:creator><dc:date>2024-05-17T12:00:00</dc:date><text:p>Erledigt</text:p></office:annotation>Ergebnis<office:annotation-end office:name="A3"/>.</text:p>
<text:p>Dritter <text:change-start text:change-id="ct1"/>neuer <text:change-end text:change-id="ct1"/>Absatz <text:change text:change-id="ct2"/>bleibt.</text:p>
</office:text></office:body></office:document>
)");
    const QString docx = umgewandelt(fodt, u("docx"));
    ASSERT_FALSE(docx.isEmpty());
    const Arbeitsdokument d = liesDocx(docx, {});
    // pandoc's comment spans: author, date and text of every comment with a range.
    const Lauf p = starte(u("pandoc"), {u("-f"), u("docx"), u("-t"), u("json"), u("--track-changes=all"), docx});
    ASSERT_EQ(p.code, 0);
    struct Spur {
        QString art, autor, text;
    };
    std::vector<Spur> spuren;
    PandocLeser leser;
    const std::function<void(const QJsonValue&)> lauf = [&](const QJsonValue& v) {
        if (v.isArray())
            for (const QJsonValue& x : v.toArray()) lauf(x);
        if (!v.isObject()) return;
        const QJsonObject o = v.toObject();
        if (o.value(u("t")).toString() == u"Span") {
            const QJsonArray attr = o.value(u("c")).toArray().at(0).toArray();
            const QString klasse = attr.at(1).toArray().at(0).toString();
            QString autor;
            for (const QJsonValue& kv : attr.at(2).toArray())
                if (kv.toArray().at(0).toString() == u"author") autor = kv.toArray().at(1).toString();
            if (!klasse.isEmpty() && klasse != u"comment-end")
                spuren.push_back({klasse, autor, glatt(leser.inlineText(o.value(u("c")).toArray().at(1).toArray()))});
        }
        for (const QJsonValue& x : o) lauf(x);
    };
    lauf(QJsonDocument::fromJson(p.aus).object().value(u("blocks")));
    std::vector<Wordkommentar> unsere;
    QString text;
    for (const Rohabsatz& a : d.absaetze) {
        for (const Wordkommentar& k : a.kommentare) unsere.push_back(k);
        text += a.text() + u(" ");
    }
    int kommentare = 0;
    for (const Spur& s : spuren) {
        SCOPED_TRACE((s.art + u(" ") + s.text).toStdString());
        if (s.art == u"comment-start") {
            ++kommentare;
            EXPECT_TRUE(std::any_of(unsere.begin(), unsere.end(),
                                    [&](const Wordkommentar& k) { return k.autor == s.autor && k.text == s.text; }));
        } else if (s.art == u"insertion") {
            EXPECT_TRUE(text.contains(s.text));
        } else if (s.art == u"deletion") {
            EXPECT_FALSE(text.contains(s.text));
        }
    }
    EXPECT_EQ(kommentare, 2);
    EXPECT_EQ(glatt(text), u("Die Pflege ist wichtig und gut. Zweiter Absatz mit Ergebnis. Dritter neuer Absatz bleibt."));
    ASSERT_EQ(unsere.size(), 3u);
    EXPECT_EQ(unsere[0].zitat, u("ist wichtig"));
    EXPECT_EQ(unsere[0].kontext, u("Die Pflege "));
    EXPECT_FALSE(unsere[0].erledigt);
    // LibreOffice writes the reply as a comment at a point, without its
    // parent: it is kept, at its mark, with an empty quotation.
    EXPECT_EQ(unsere[1].autor, u("Bo Beispiel"));
    EXPECT_EQ(unsere[1].zitat, u(""));
    EXPECT_EQ(unsere[1].kontext, u("Die Pflege ist wichtig"));
    EXPECT_EQ(unsere[2].zitat, u("Ergebnis"));
    EXPECT_TRUE(unsere[2].erledigt);
    ASSERT_TRUE(unsere[2].datum);
    EXPECT_EQ(*unsere[2].datum, QDateTime(QDate(2024, 5, 17), QTime(12, 0), Qt::UTC));
}
