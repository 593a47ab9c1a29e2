// The OpenDocument reader: LibreOffice's own documents and templates and
// pandoc's reference document against pandoc's reading of them, a flat file
// against the package LibreOffice makes of it, and small packages written
// here for styles, lists, notes, frames and indexes.
#include "LesewerftKern/Arbeitlesen/Arbeitlesen.hpp"
#include "LesewerftKern/Dateien/Zip.hpp"
#include "LesewerftKern/Grund/Fehler.hpp"

#include <QDir>
#include <QDirIterator>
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

const QByteArray oNs =
    "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
    "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
    "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
    "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
    "xmlns:xlink=\"http://www.w3.org/1999/xlink\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
    "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" "
    "xmlns:meta=\"urn:oasis:names:tc:opendocument:xmlns:meta:1.0\"";

Arbeitsdokument liesOdtPaket(const QTemporaryDir& ordner, const QByteArray& stile, const QByteArray& automatisch,
                             const QByteArray& koerper, const QByteArray& titel = {},
                             std::vector<Zipeintrag> weitere = {}) {
    std::vector<Zipeintrag> e = {
        {u("content.xml"), "<office:document-content " + oNs + "><office:automatic-styles>" + automatisch +
                               "</office:automatic-styles><office:body><office:text>" + koerper +
                               "</office:text></office:body></office:document-content>"},
        {u("styles.xml"), "<office:document-styles " + oNs + "><office:styles>" + stile +
                              "</office:styles><office:master-styles><style:master-page><style:header>"
                              "<text:p>Kopfzeile</text:p></style:header></style:master-page></office:master-styles>"
                              "</office:document-styles>"}};
    if (!titel.isEmpty())
        e.push_back({u("meta.xml"), "<office:document-meta " + oNs + "><office:meta><dc:title>" + titel +
                                        "</dc:title></office:meta></office:document-meta>"});
    for (auto& w : weitere) e.push_back(std::move(w));
    const QString pfad = ordner.filePath(u("probe.odt"));
    hilfen::schreibeDatei(pfad, zip(e));
    return liesOdt(pfad, {});
}

// pandoc's reader of OpenDocument leaves out whatever stands inside a
// section (text:section), a table's heading rows (table:table-header-rows),
// a user field's shown value (text:user-field-get) and a text box
// (draw:frame, draw:text-box); the copy handed to pandoc has these
// containers unwrapped, which changes no text, so that pandoc sees all of
// the body.
QString fuerPandoc(const QString& datei, const QTemporaryDir& ordner) {
    const Zip z(hilfen::liesDatei(datei));
    std::vector<Zipeintrag> e;
    QStringList namen = z.eintraege().keys();
    namen.sort();
    for (const QString& n : namen) {
        QByteArray d = z.lies(n).value_or(QByteArray());
        if (n == u"content.xml")
            d = QString::fromUtf8(d).remove(QRegularExpression(u("</?(?:text:section|table:table-header-rows|text:user-field-get|draw:frame|draw:text-box)\\b[^>]*>"))).toUtf8();
        e.push_back({n, d});
    }
    const QString ziel = ordner.filePath(QFileInfo(datei).completeBaseName() + u("-pandoc.odt"));
    hilfen::schreibeDatei(ziel, zip(e));
    return ziel;
}

}  // namespace

TEST(Odt, WiePandocSieLiest) {
    if (!gibt("pandoc")) GTEST_SKIP() << "pandoc fehlt";
    QTemporaryDir ordner;
    const QString referenz = ordner.filePath(u("reference.odt"));
    const Lauf r = starte(u("pandoc"), {u("--print-default-data-file"), u("reference.odt")});
    ASSERT_EQ(r.code, 0);
    hilfen::schreibeDatei(referenz, r.aus);
    QStringList dateien = {u("/usr/lib/libreoffice/share/template/common/internal/idxexample.odt"), referenz};
    QDirIterator it(u("/usr/lib/libreoffice/share/template/common"), {u("*.ott")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) dateien.push_back(it.next());
    int gelesen = 0;
    for (const QString& datei : dateien) {
        if (!QFile::exists(datei)) continue;
        SCOPED_TRACE(datei.toStdString());
        const Lauf p = starte(u("pandoc"), {u("-f"), u("odt"), u("-t"), u("json"), fuerPandoc(datei, ordner)});
        if (p.fehler.contains("Could not find content.xml")) {
            // A style template holds no text part: no text, and the sentence.
            EXPECT_THROW(liesOdt(datei, {}), Lesefehler);
            continue;
        }
        ASSERT_EQ(p.code, 0) << p.fehler.toStdString();
        const Arbeitsdokument d = liesOdt(datei, {});
        Geruest soll = geruestVonPandoc(p.aus);
        // The labels table of this template stands in a text box anchored
        // inside a paragraph: pandoc has no place for a table there and
        // drops it; we read it with its seven rows.
        if (datei.endsWith(u("Businesscard-with-logo.ott")) && soll.tabellenzeilen.empty()) soll.tabellenzeilen = {7};
        EXPECT_EQ(geruestVon(d), soll);
        ++gelesen;
    }
    EXPECT_GE(gelesen, 10);
}

TEST(Odt, FlacheDateiWieIhrPaket) {
    const QString flach = u("/usr/lib/libreoffice/CREDITS.fodt");
    if (!QFile::exists(flach) || !gibt("soffice")) GTEST_SKIP() << "LibreOffice fehlt";
    QTemporaryDir ordner;
    const QString paket = umgewandelt(flach, u("odt"));
    ASSERT_FALSE(paket.isEmpty());
    const Arbeitsdokument a = liesOdt(flach, {});
    const Arbeitsdokument b = liesOdt(paket, {});
    ASSERT_GE(a.absaetze.size(), 10u);
    ASSERT_EQ(a.absaetze.size(), b.absaetze.size());
    for (std::size_t i = 0; i < a.absaetze.size(); ++i) {
        EXPECT_EQ(a.absaetze[i].text(), b.absaetze[i].text()) << i;
        EXPECT_EQ(a.absaetze[i].ebene, b.absaetze[i].ebene) << i;
        EXPECT_EQ(a.absaetze[i].art, b.absaetze[i].art) << i;
    }
    EXPECT_EQ(a.titel, b.titel);
    if (gibt("pandoc")) {
        const Lauf p = starte(u("pandoc"), {u("-f"), u("odt"), u("-t"), u("json"), fuerPandoc(paket, ordner)});
        EXPECT_EQ(geruestVon(a), geruestVonPandoc(p.aus));
    }
    // The pictures a flat file carries itself.
    const auto bild = std::find_if(a.absaetze.begin(), a.absaetze.end(),
                                   [](const Rohabsatz& r) { return r.art.fall == Fall::abbildung; });
    ASSERT_NE(bild, a.absaetze.end());
    ASSERT_TRUE(bild->bild);
    EXPECT_TRUE(bild->bild->startsWith("\x89PNG") || bild->bild->startsWith("\xFF\xD8")) << bild->bild->left(8).toHex().toStdString();
}

TEST(Odt, StileLaeufeUndUeberschriften) {
    QTemporaryDir ordner;
    const QByteArray stile =
        "<style:style style:name=\"Text_20_body\" style:display-name=\"Text body\" style:family=\"paragraph\">"
        "<style:text-properties fo:font-size=\"12pt\"/></style:style>"
        "<style:style style:name=\"Fett\" style:family=\"paragraph\"><style:text-properties fo:font-weight=\"bold\"/></style:style>"
        "<style:style style:name=\"Title\" style:family=\"paragraph\"/>"
        "<style:style style:name=\"Quotations\" style:family=\"paragraph\"/>"
        "<style:style style:name=\"Caption\" style:family=\"paragraph\"/>"
        "<style:style style:name=\"Figure\" style:family=\"paragraph\" style:parent-style-name=\"Caption\"/>"
        "<style:style style:name=\"Figur\" style:family=\"paragraph\"/>"
        "<style:style style:name=\"Stufe3\" style:family=\"paragraph\" style:default-outline-level=\"3\"/>"
        "<style:style style:name=\"Haengend\" style:family=\"paragraph\"><style:paragraph-properties fo:text-indent=\"-0.5cm\"/></style:style>";
    const QByteArray auto_ =
        "<style:style style:name=\"T1\" style:family=\"text\"><style:text-properties fo:font-weight=\"bold\"/></style:style>"
        "<style:style style:name=\"T2\" style:family=\"text\"><style:text-properties fo:font-weight=\"600\"/></style:style>"
        "<style:style style:name=\"T3\" style:family=\"text\"><style:text-properties fo:font-weight=\"500\" fo:font-style=\"oblique\"/></style:style>"
        "<style:style style:name=\"T4\" style:family=\"text\"><style:text-properties style:text-position=\"super 58%\"/></style:style>"
        "<style:style style:name=\"T5\" style:family=\"text\"><style:text-properties style:text-position=\"sub 58%\"/></style:style>"
        "<style:style style:name=\"T6\" style:family=\"text\"><style:text-properties fo:font-weight=\"normal\"/></style:style>"
        "<style:style style:name=\"P1\" style:family=\"paragraph\" style:parent-style-name=\"Fett\"/>";
    const QByteArray koerper =
        "<text:p text:style-name=\"Text_20_body\">vor <text:span text:style-name=\"T1\">fett</text:span>"
        "<text:span text:style-name=\"T2\"> auch</text:span> nach<text:s text:c=\"3\"/>x<text:tab/>y</text:p>"
        "<text:p text:style-name=\"P1\"><text:span text:style-name=\"T6\">normal</text:span><text:span>fett</text:span></text:p>"
        "<text:p><text:span text:style-name=\"T3\">schraeg</text:span><text:span text:style-name=\"T4\">12</text:span>"
        "<text:span text:style-name=\"T5\">3</text:span></text:p>"
        "<text:h text:outline-level=\"2\">Zwei</text:h><text:h>Eins</text:h>"
        "<text:p text:style-name=\"Stufe3\">Drei</text:p>"
        "<text:p text:style-name=\"Title\">Der Titel</text:p>"
        "<text:p text:style-name=\"Quotations\">Zitat</text:p>"
        "<text:h text:style-name=\"Quotations\">Kein Zitat</text:h>"
        "<text:p text:style-name=\"Figure\">Abbildung 1: Bild</text:p>"
        "<text:p text:style-name=\"Figur\">Figur</text:p>"
        "<text:p text:style-name=\"Haengend\">H</text:p>"
        "<text:p>Siehe oben<text:note text:id=\"n1\"><text:note-citation>1</text:note-citation><text:note-body>"
        "<text:p>Vgl. Muster</text:p><text:p>2020.</text:p></text:note-body></text:note></text:p>"
        "<text:p>Ohne<office:annotation><text:p>Kommentar</text:p></office:annotation> Kommentar</text:p>"
        "<text:tracked-changes><text:changed-region><text:deletion><text:p>weg</text:p></text:deletion></text:changed-region></text:tracked-changes>";
    const Arbeitsdokument d = liesOdtPaket(ordner, stile, auto_, koerper);
    ASSERT_EQ(d.absaetze.size(), 14u);
    EXPECT_EQ(d.absaetze[0].stuecke, (std::vector<Stueck>{{u("vor "), false, false}, {u("fett auch"), false, true},
                                                          {u(" nach   x\ty"), false, false}}));
    EXPECT_EQ(d.absaetze[0].groesse, 12.0);
    EXPECT_EQ(d.absaetze[1].stuecke, (std::vector<Stueck>{{u("normal"), false, false}, {u("fett"), false, true}}));
    EXPECT_EQ(d.absaetze[2].stuecke, (std::vector<Stueck>{{u("schraeg"), true, false}, {u("¹²3"), false, false}}));
    EXPECT_EQ(d.absaetze[3].ebene, 2);
    EXPECT_EQ(d.absaetze[4].ebene, 1);
    EXPECT_EQ(d.absaetze[5].ebene, 3);
    EXPECT_EQ(d.absaetze[6].rolle, Rolle::titel);
    EXPECT_EQ(d.titel, u("Der Titel"));
    EXPECT_EQ(d.absaetze[7].art, Rohabsatz::Art::zitat());
    EXPECT_EQ(d.absaetze[8].art, Rohabsatz::Art::text());
    EXPECT_EQ(d.absaetze[9].rolle, Rolle::beschriftung);
    EXPECT_EQ(d.absaetze[10].rolle, Rolle::keine);
    EXPECT_TRUE(d.absaetze[11].haengend);
    EXPECT_EQ(d.absaetze[12].stuecke, (std::vector<Stueck>{{u("Siehe oben") + mk, false, false}}));
    EXPECT_EQ(d.absaetze[12].fussnoten, QStringList{u("Vgl. Muster 2020.")});
    EXPECT_EQ(d.absaetze[13].text(), u("Ohne Kommentar"));
    EXPECT_FALSE(std::any_of(d.absaetze.begin(), d.absaetze.end(), [](const Rohabsatz& a) {
        return a.text() == u("Kopfzeile") || a.text() == u("weg");
    }));
    // The title of the document properties comes first.
    EXPECT_EQ(liesOdtPaket(ordner, stile, auto_, koerper, "Aus meta").titel, u("Aus meta"));
}

TEST(Odt, ListenRahmenTabellenVerzeichnisse) {
    QTemporaryDir ordner;
    const QByteArray auto_ =
        "<text:list-style style:name=\"L1\"><text:list-level-style-number text:level=\"1\"/>"
        "<text:list-level-style-bullet text:level=\"2\"/><text:list-level-style-number text:level=\"5\"/></text:list-style>";
    const auto item = [](const QByteArray& t) { return "<text:list-item><text:p>" + t + "</text:p></text:list-item>"; };
    const QByteArray koerper =
        "<text:list text:style-name=\"L1\">" + item("eins") + "<text:list-item><text:list>" + item("zwei") +
        "<text:list-item><text:list><text:list-item><text:list><text:list-item><text:list>" + item("fuenf") +
        "</text:list></text:list-item></text:list></text:list-item></text:list></text:list-item></text:list></text:list-item></text:list>"
        "<text:list>" + item("ohne Stil") + "</text:list>"
        "<text:p><draw:frame><draw:image xlink:href=\"Pictures/a.png\"/></draw:frame></text:p>"
        "<text:p>Text<draw:frame><draw:image xlink:href=\"Pictures/b.svg\"><svg:title>Bildtitel</svg:title></draw:image></draw:frame></text:p>"
        "<draw:frame><draw:image xlink:href=\"Pictures/a.png\"/></draw:frame>"
        "<table:table><table:table-row><table:table-cell><text:p>a</text:p></table:table-cell><table:covered-table-cell/>"
        "<table:table-cell/></table:table-row><table:table-row><table:table-cell/></table:table-row>"
        "<table:table-row><table:table-cell><table:table><table:table-row><table:table-cell><text:p>x</text:p></table:table-cell>"
        "<table:table-cell><text:p>y</text:p></table:table-cell></table:table-row></table:table></table:table-cell></table:table-row></table:table>"
        "<text:table-of-content><text:index-body><text:index-title><text:p>Inhaltsverzeichnis</text:p></text:index-title>"
        "<text:p>Einleitung 1</text:p></text:index-body></text:table-of-content>"
        "<text:bibliography><text:index-body><text:p>Muster 2020</text:p></text:index-body></text:bibliography>";
    const Arbeitsdokument d = liesOdtPaket(ordner, {}, auto_, koerper, {}, {{u("Pictures/a.png"), "PNGA"}});
    ASSERT_EQ(d.absaetze.size(), 12u);
    EXPECT_EQ(d.absaetze[0].art, Rohabsatz::Art::nummeriert(0));
    EXPECT_EQ(d.absaetze[0].listenebene, 0);
    EXPECT_EQ(d.absaetze[1].art, Rohabsatz::Art::aufzaehlung(1));
    EXPECT_EQ(d.absaetze[1].listenebene, std::nullopt);
    EXPECT_EQ(d.absaetze[2].art, Rohabsatz::Art::nummeriert(3));
    EXPECT_EQ(d.absaetze[2].listenebene, 4);
    EXPECT_EQ(d.absaetze[3].art, Rohabsatz::Art::aufzaehlung(0));
    EXPECT_EQ(d.absaetze[4].art.fall, Fall::abbildung);
    EXPECT_EQ(d.absaetze[4].bild, QByteArray("PNGA"));
    EXPECT_EQ(d.absaetze[5].text(), u("Text"));  // no picture title in the text
    EXPECT_EQ(d.absaetze[6].art.fall, Fall::abbildung);
    EXPECT_EQ(d.absaetze[6].bild, std::nullopt);
    EXPECT_EQ(d.absaetze[7].bild, QByteArray("PNGA"));
    EXPECT_EQ(d.absaetze[8].art, Rohabsatz::Art::tabelle(0, std::nullopt, {{u("a"), u("")}, {u("x | y")}}));
    EXPECT_EQ(d.absaetze[9].ebene, 1);
    EXPECT_EQ(d.absaetze[9].text(), u("Inhaltsverzeichnis"));
    EXPECT_EQ(d.absaetze[10].rolle, Rolle::verzeichnis);
    EXPECT_EQ(d.absaetze[11].rolle, Rolle::literatur);
}

TEST(Odt, Fehler) {
    QTemporaryDir ordner;
    const QString ohne = ordner.filePath(u("ohne.odt"));
    hilfen::schreibeDatei(ohne, zip({{u("mimetype"), "application/vnd.oasis.opendocument.text"}}));
    try {
        liesOdt(ohne, {});
        ADD_FAILURE();
    } catch (const Lesefehler& f) {
        EXPECT_EQ(f.satz, u("In der Datei steht kein Text. Öffne sie in LibreOffice, sichere sie als .odt und versuch es noch einmal."));
    }
    const QString kaputt = ordner.filePath(u("kaputt.fodt"));
    hilfen::schreibeDatei(kaputt, "<office:document><office:body><text:p>offen");
    EXPECT_THROW(liesOdt(kaputt, {}), Lesefehler);
    const QString binaer = ordner.filePath(u("binaer.odt"));
    hilfen::schreibeDatei(binaer, "\x01\x02 kein Paket");
    try {
        liesOdt(binaer, {});
        ADD_FAILURE();
    } catch (const Lesefehler& f) {
        EXPECT_EQ(f.satz, u("Die Datei ist beschädigt oder keine Word-Datei. Öffne sie in Word, sichere sie neu und versuch es noch einmal."));
    }
}
