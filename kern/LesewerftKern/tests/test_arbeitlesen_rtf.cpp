// The RTF reader and the reader of older Word files: files that LibreOffice
// and pandoc make of Word documents of Debian packages, their paragraph
// texts against unrtf and antiword; and small RTF texts for the control
// words the reader knows.
#include "LesewerftKern/Arbeitlesen/Arbeitlesen.hpp"
#include "LesewerftKern/Grund/Fehler.hpp"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "arbeitlesenhilfen.hpp"
#include "hilfen.hpp"

using namespace LesewerftKern;
using namespace arbeitlesenhilfen;

namespace {

const QChar mk(fussnotenmarke);
using Fall = Rohabsatz::Art::Fall;
const QString officer = QStringLiteral("/usr/lib/R/site-library/officer/doc_examples/example.docx");

// pandoc's reference document, written once into the run's folder.
QString referenzDocx() {
    static QString pfad;
    if (pfad.isEmpty() && gibt("pandoc")) {
        const Lauf r = starte(u("pandoc"), {u("--print-default-data-file"), u("reference.docx")});
        pfad = laufordner().filePath(u("reference.docx"));
        hilfen::schreibeDatei(pfad, r.aus);
    }
    return pfad;
}

QString pandocRtf(const QString& docx) {
    const QString ziel = laufordner().filePath(QFileInfo(docx).completeBaseName() + u("-pandoc.rtf"));
    if (!QFile::exists(ziel)) {
        const Lauf r = starte(u("pandoc"), {u("-s"), u("-f"), u("docx"), u("-t"), u("rtf"), docx, u("-o"), ziel});
        EXPECT_EQ(r.code, 0) << r.fehler.toStdString();
    }
    return ziel;
}

// The words of a text: letters and digits, at least three of them.
QStringList woerterVon(const QString& text) {
    QStringList w;
    static const QRegularExpression wort(u("[\\p{L}\\p{N}]{3,}"));
    for (auto it = wort.globalMatch(text); it.hasNext();) w.push_back(it.next().captured());
    return w;
}

// Our words found in the outside reader's text, and its words in ours: an
// outside reader that shows a field's instruction or drops a bullet differs
// in single words, a reader that loses or invents text in many.
struct Deckung {
    double unsereDort = 0;
    double dortInUnseren = 0;
    int woerter = 0;
};

Deckung deckung(const Arbeitsdokument& d, const QString& fremd) {
    QStringList unsere;
    for (const Rohabsatz& a : d.absaetze) {
        unsere += woerterVon(a.text());
        for (const QStringList& z : a.art.zeilen) unsere += woerterVon(z.join(u(" ")));
    }
    const QStringList dort = woerterVon(fremd);
    const QSet<QString> dortMenge(dort.begin(), dort.end()), unsereMenge(unsere.begin(), unsere.end());
    int a = 0, b = 0;
    for (const QString& w : unsere) {
        a += dortMenge.contains(w);
        if (!dortMenge.contains(w) && qEnvironmentVariableIsSet("ARBEITLESEN_ZEIGEN")) ADD_FAILURE() << "nur bei uns: " << w.toStdString();
    }
    for (const QString& w : dort) b += unsereMenge.contains(w);
    Deckung k;
    k.woerter = int(unsere.size());
    k.unsereDort = unsere.isEmpty() ? 0 : double(a) / unsere.size();
    k.dortInUnseren = dort.isEmpty() ? 0 : double(b) / dort.size();
    return k;
}

QString unrtf(const QString& rtf) {
    const Lauf l = starte(u("unrtf"), {u("--text"), rtf});
    EXPECT_EQ(l.code, 0);
    QStringList zeilen;
    for (const QString& z : QString::fromUtf8(l.aus).split(QLatin1Char('\n')))
        if (!z.startsWith(u("###")) && !z.startsWith(u("-----------------"))) zeilen.push_back(z);
    return zeilen.join(QLatin1Char('\n'));
}

QString antiword(const QString& doc) {
    const Lauf l = starte(u("antiword"), {u("-m"), u("UTF-8.txt"), u("-w"), u("0"), doc});
    EXPECT_EQ(l.code, 0);
    return QString::fromUtf8(l.aus);
}

QStringList fussnotenVon(const Arbeitsdokument& d) {
    QStringList f;
    for (const Rohabsatz& a : d.absaetze) f += a.fussnoten;
    return f;
}

Arbeitsdokument rtf(const QByteArray& text) { return liesRtfDaten("{\\rtf1\\ansi\\ansicpg1252\\deff0" + text + "}"); }

}  // namespace

TEST(Rtf, WieUnrtfSieLiest) {
    if (!gibt("unrtf") || !gibt("pandoc") || !QFile::exists(officer)) GTEST_SKIP() << "unrtf fehlt";
    const QString referenz = referenzDocx();
    QStringList dateien = {pandocRtf(officer), pandocRtf(referenz)};
    for (const QString& docx : {officer, referenz})
        if (const QString r = umgewandelt(docx, u("rtf")); !r.isEmpty()) dateien.push_back(r);
    ASSERT_EQ(dateien.size(), 4);
    for (const QString& datei : dateien) {
        SCOPED_TRACE(datei.toStdString());
        const Arbeitsdokument d = liesRtf(datei);
        EXPECT_EQ(d.quelle, Gliederungsquelle::muster);
        const Deckung k = deckung(d, unrtf(datei));
        EXPECT_GE(k.unsereDort, 0.97);
        EXPECT_GE(k.dortInUnseren, 0.9);
        EXPECT_GE(k.woerter, 30);
        // Footnotes are kept, with their text; the DOCX reader is the measure.
        const QString quelle = datei.contains(u("reference")) ? referenz : officer;
        EXPECT_EQ(fussnotenVon(d), fussnotenVon(liesDocx(quelle, {}))) << "Fußnoten";
    }
    // LibreOffice's RTF of the officer example: its table and its lists.
    const Arbeitsdokument lo = liesRtf(umgewandelt(officer, u("rtf")));
    const Arbeitsdokument original = liesDocx(officer, {});
    std::vector<std::vector<QStringList>> a, b;
    for (const Rohabsatz& r : lo.absaetze)
        if (r.art.fall == Fall::tabelle) a.push_back(r.art.zeilen);
    for (const Rohabsatz& r : original.absaetze)
        if (r.art.fall == Fall::tabelle) b.push_back(r.art.zeilen);
    EXPECT_EQ(a, b);
    EXPECT_EQ(geruestVon(lo).nummerierte, geruestVon(original).nummerierte);
    EXPECT_EQ(geruestVon(lo).aufzaehlungen, geruestVon(original).aufzaehlungen);
}

TEST(Rtf, AeltereWordDateiWieAntiword) {
    if (!gibt("antiword") || !gibt("soffice") || !QFile::exists(officer)) GTEST_SKIP() << "antiword fehlt";
    for (const QString& docx : {officer, referenzDocx()}) {
        const QString doc = umgewandelt(docx, u("doc"));
        ASSERT_FALSE(doc.isEmpty());
        SCOPED_TRACE(doc.toStdString());
        const Arbeitsdokument d = liesArbeit(doc);
        EXPECT_EQ(d.format, Arbeitsformat::doc);
        EXPECT_EQ(d.name, QFileInfo(doc).fileName());
        const Deckung k = deckung(d, antiword(doc));
        EXPECT_GE(k.unsereDort, 0.97);
        EXPECT_GE(k.dortInUnseren, 0.9);
        EXPECT_GE(k.woerter, 30);
        EXPECT_EQ(fussnotenVon(d), fussnotenVon(liesDocx(docx, {})));
    }
}

TEST(Rtf, Steuerwoerter) {
    // Code page bytes, Unicode with its fallback skipped, bold, italic, size,
    // superscript, the header tables, document information, page heads,
    // unknown destinations, a field's result, a literal U+E000.
    const Arbeitsdokument d = rtf(
        "{\\fonttbl{\\f0 Times;}}{\\colortbl;\\red0\\green0\\blue0;}{\\stylesheet{\\s1 heading 1;}}"
        "{\\info{\\title Nicht}}{\\header Kopf\\par}{\\footer Fuss\\par}{\\*\\generator Writer;}{\\*\\unbekannt weg}"
        "\\pard\\fs24 Gr\\'f6\\'dfe \\u8364?uro {\\b fett}{\\i kursiv} x{\\super 1\\endash 3}\\par"
        "\\pard{\\fs32 Gro\\'df} klein\\par"
        "\\pard Feld {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt Ergebnis}}\\u57344?\\par"
        "\\pard\\li720\\fi-360 Haengend\\par");
    ASSERT_EQ(d.absaetze.size(), 4u);
    EXPECT_EQ(d.absaetze[0].stuecke,
              (std::vector<Stueck>{{u("Größe €uro "), false, false}, {u("fett"), false, true}, {u("kursiv"), true, false},
                                   {u(" x¹⁻³"), false, false}}));
    EXPECT_EQ(d.absaetze[0].groesse, 12.0);
    EXPECT_EQ(d.absaetze[1].groesse, 16.0);
    EXPECT_EQ(d.absaetze[2].text(), u("Feld Ergebnis"));
    EXPECT_TRUE(d.absaetze[3].haengend);
    EXPECT_FALSE(d.absaetze[0].haengend);
    EXPECT_EQ(d.titel, std::nullopt);
    // Another code page.
    EXPECT_EQ(liesRtfDaten("{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2\\par}").absaetze.at(0).text(), u("Привет"));
    // Not RTF at all.
    EXPECT_THROW(liesRtfDaten("kein RTF"), Lesefehler);
}

TEST(Rtf, ListenTabellenBilderFussnoten) {
    const Arbeitsdokument d = rtf(
        "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23{\\leveltext\\'01\\u8226 ?;}{\\levelnumbers;}}"
        "{\\listlevel\\levelnfc0{\\leveltext\\'02\\'01.;}{\\levelnumbers\\'01;}}\\listid7}"
        "{\\list\\listtemplateid2{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}}\\listid8}}"
        "{\\*\\listoverridetable{\\listoverride\\listid7\\listoverridecount0\\ls1}{\\listoverride\\listid8\\listoverridecount0\\ls2}}"
        "\\pard\\ls1\\ilvl0{\\listtext\\'95\\tab}Punkt\\par"
        "\\pard\\ls1\\ilvl1{\\listtext 1.\\tab}Unterpunkt\\par"
        "\\pard\\ls2\\ilvl0{\\listtext 1.\\tab}Schritt\\par"
        "\\pard\\ls2\\ilvl5 Tief\\par"
        "\\pard\\intbl a\\cell \\cell c\\cell\\row"
        "\\pard\\intbl\\cell\\cell\\cell\\row"
        "\\pard\\intbl d\\par e\\cell {\\pard\\intbl\\itap2 x\\nestcell y\\nestcell{\\nestrow}}\\pard\\intbl\\itap1\\cell f\\cell\\row"
        "\\pard Nach der Tabelle{\\*\\shppict{\\pict\\pngblip 89504e47}}{\\nonshppict{\\pict\\wmetafile8 0102}}\\par"
        "\\pard{\\pict\\pngblip 89504e47}\\par"
        "\\pard Wie gezeigt{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} Vgl. Muster.\\par Zweiter Absatz.}.\\par");
    std::vector<Fall> arten;
    for (const Rohabsatz& a : d.absaetze) arten.push_back(a.art.fall);
    ASSERT_EQ(d.absaetze.size(), 9u);
    EXPECT_EQ(d.absaetze[0].art, Rohabsatz::Art::aufzaehlung(0));
    EXPECT_EQ(d.absaetze[0].text(), u("Punkt"));
    EXPECT_EQ(d.absaetze[1].art, Rohabsatz::Art::nummeriert(1));
    EXPECT_EQ(d.absaetze[1].listenebene, 1);
    EXPECT_EQ(d.absaetze[2].art, Rohabsatz::Art::nummeriert(0));
    EXPECT_EQ(d.absaetze[2].text(), u("Schritt"));
    EXPECT_EQ(d.absaetze[3].art, Rohabsatz::Art::nummeriert(3));
    EXPECT_EQ(d.absaetze[3].listenebene, 5);
    // Empty cells stay in their row; a row of only empty cells is left out.
    EXPECT_EQ(d.absaetze[4].art,
              Rohabsatz::Art::tabelle(0, std::nullopt, {{u("a"), u(""), u("c")}, {u("d e"), u("x | y"), u("f")}}));
    EXPECT_EQ(d.absaetze[5].text(), u("Nach der Tabelle"));
    EXPECT_EQ(d.absaetze[6].art, Rohabsatz::Art::abbildung(0, std::nullopt));
    EXPECT_EQ(d.absaetze[6].bild, std::nullopt);
    EXPECT_EQ(d.absaetze[7].art, Rohabsatz::Art::abbildung(0, std::nullopt));
    EXPECT_EQ(d.absaetze[8].stuecke, (std::vector<Stueck>{{u("Wie gezeigt") + mk + u("."), false, false}}));
    EXPECT_EQ(d.absaetze[8].fussnoten, QStringList{u("Vgl. Muster. Zweiter Absatz.")});
}

TEST(Rtf, HaltUndDateifehler) {
    QByteArray lang = "{\\rtf1\\ansi ";
    for (int i = 0; i < 20000; ++i) lang += "Ein Absatz mit Text.\\par ";
    lang += "}";
    std::stop_source halt;
    halt.request_stop();
    EXPECT_THROW(liesRtfDaten(lang, halt.get_token()), Abgebrochen);
    EXPECT_EQ(liesRtfDaten(lang).absaetze.size(), 20000u);
    EXPECT_THROW(liesRtf(u("/gibt/es/nicht.rtf")), Dateifehler);
}
