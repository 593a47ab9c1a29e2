// The writing field over a real text document: after every edit its reading
// is the kernel's reading of the whole text and document positions are the
// kernel's UTF-16 offsets; undo is the field's own; a composition reports
// once; marks keep the line height and are found by position. The views of a
// sheet in light and dark are written to build/bilder.
#include "Gestaltung/tests/Bildschirmbild.hpp"
#include "Gestaltung/Farbwahl.hpp"
#include "Schreiben/Schreibfeld/tests/Probeansicht.hpp"
#include "Schreiben/Schreibfeld/Schreibfeld.hpp"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QQuickTextDocument>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {


std::shared_ptr<Marke> neueMarke(const Schreibfeld& feld, const std::string& kennung) {
    Rechenkern::Beleg b;
    b.teile = {Rechenkern::Belegteil{kennung, ""}};
    return std::make_shared<Marke>(b, std::vector<Rechenkern::Textstueck>{{"(" + kennung + ", 2020)", false, false}},
                                   std::nullopt, std::nullopt, feld.stile().grund().schrift);
}

QString dokumenttext(const QTextDocument& d) {
    QString t = d.toRawText();
    t.replace(QChar(0x2029), QChar(0x0A));
    if (t.endsWith(QChar(0x0A)) && t.size() == d.characterCount()) t.chop(1);
    return t;
}

// Everything the field keeps agrees with its document and with the kernel.
void pruefeStand(const Schreibfeld& feld, const QTextDocument& d, const std::string& wo) {
    const QString text = dokumenttext(d);
    ASSERT_EQ(feld.letzterText(), text) << wo;
    ASSERT_EQ(feld.baum(), Rechenkern::liesBlatt(text.toStdString())) << wo;
    const auto& zeilen = feld.baum().zeilen;
    ASSERT_EQ(int(zeilen.size()), d.blockCount()) << wo;
    QTextBlock b = d.begin();
    for (const auto& z : zeilen) {
        ASSERT_EQ(b.position(), int(z.von)) << wo;
        ASSERT_EQ(b.position() + b.length() - 1, int(z.bis)) << wo;
        b = b.next();
    }
    ASSERT_EQ(feld.belege().size(), std::size_t(text.count(objekt))) << wo;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == objekt) {
            ASSERT_TRUE(feld.marke(i)) << wo << " Marke fehlt bei " << i;
        }
    }
}

TEST(Schreibfeld, RandomEditsKeepTheReadingOfTheWholeText) {
    QTextDocument d;
    Schreibfeld feld;
    feld.lade(&d, QStringLiteral("b1"),
              QStringLiteral("# Titel\n\nText mit [@a, S. 4] und *mehr*.\n1. eins\n2. zwei\n<!-- Notiz\nweiter -->\n"));
    pruefeStand(feld, d, "geladen");
    std::mt19937 zufall(7);
    const auto wahl = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(zufall); };
    const QStringList stuecke = {QStringLiteral("a"), QStringLiteral(" "), QStringLiteral("\n"), QStringLiteral("*"),
                                 QStringLiteral("# "), QStringLiteral("<!--"), QStringLiteral("-->"),
                                 QStringLiteral("1. "), QStringLiteral("> "), QStringLiteral("ä"),
                                 QString::fromUtf8("\xF0\x9F\x98\x80"), QStringLiteral("Absatz eins\nAbsatz zwei\n"),
                                 QStringLiteral("^[Fußnote]"), QStringLiteral("**fett**")};
    for (int schritt = 0; schritt < 400; ++schritt) {
        const int laenge = int(feld.letzterText().size());
        auto stelle = [&] {
            int p = wahl(laenge + 1);
            if (p > 0 && p < laenge && feld.letzterText()[p].isLowSurrogate()) --p;
            return p;
        };
        QTextCursor c(&d);
        switch (wahl(7)) {
            case 0:
            case 1:
            case 2:
                c.setPosition(stelle());
                c.insertText(stuecke[wahl(int(stuecke.size()))]);
                break;
            case 3: {
                if (laenge == 0) break;
                const int von = stelle();
                int bis = std::min(laenge, von + 1 + wahl(12));
                if (bis < laenge && feld.letzterText()[bis].isLowSurrogate()) ++bis;
                c.setPosition(von);
                c.setPosition(bis, QTextCursor::KeepAnchor);
                c.removeSelectedText();
                break;
            }
            case 4: {
                const int p = stelle();
                feld.ersetze(p, p, QStringLiteral(" ") + objekt, {neueMarke(feld, "q" + std::to_string(schritt))});
                break;
            }
            case 5: feld.rueckgaengig(); break;
            default: feld.wiederholen(); break;
        }
        QCoreApplication::processEvents();
        pruefeStand(feld, d, "Schritt " + std::to_string(schritt));
    }
}

// The field hands the kernel a UTF-8 copy that it changes only where an edit
// fell; edits that split a surrogate pair, or join two halves into one, must
// leave that copy as converting the whole text would.
TEST(Schreibfeld, EditsThatSplitOrJoinSurrogatePairsKeepTheReading) {
    const QChar hoch(0xD83D), tief(0xDE00);
    const QString paar = QString(hoch) + tief;
    struct Fall {
        const char* name;
        QString anfang;
        int von, bis;
        QString einsatz;
    };
    const QString rest = QStringLiteral(" b *kursiv* [@a]\nzweite **Zeile**");
    const std::vector<Fall> faelle = {
        {"zwischen die Hälften", QStringLiteral("a") + paar + rest, 2, 2, QStringLiteral("x")},
        {"hohe Hälfte weg", QStringLiteral("a") + paar + rest, 1, 2, {}},
        {"tiefe Hälfte weg", QStringLiteral("a") + paar + rest, 2, 3, {}},
        {"Hälften zusammengeführt", QStringLiteral("a") + hoch + QStringLiteral("xy") + tief + rest, 2, 4, {}},
        {"tiefe Hälfte vor eine hohe gesetzt", QStringLiteral("a") + hoch + rest, 2, 2, QString(tief)},
        {"hohe Hälfte vor eine tiefe gesetzt", QStringLiteral("a") + tief + rest, 1, 1, QString(hoch)},
        {"am Ende des Textes", QStringLiteral("*ende* ") + paar, 8, 9, {}},
        {"am Anfang des Textes", paar + rest, 0, 1, {}},
    };
    for (const Fall& f : faelle) {
        QTextDocument d;
        Schreibfeld feld;
        feld.lade(&d, QStringLiteral("b1"), f.anfang);
        pruefeStand(feld, d, f.name);
        QTextCursor c(&d);
        c.setPosition(f.von);
        c.setPosition(f.bis, QTextCursor::KeepAnchor);
        c.insertText(f.einsatz);
        pruefeStand(feld, d, f.name);
        // Later edits before and after the halves left alone: a copy that
        // counted them wrongly would place these edits wrongly.
        for (const int stelle : {5, int(feld.letzterText().size()) - 2, int(feld.letzterText().size())}) {
            c.setPosition(std::clamp(stelle, 0, int(feld.letzterText().size())));
            c.insertText(QStringLiteral(" *x*"));
            pruefeStand(feld, d, f.name);
        }
    }
}

TEST(Schreibfeld, OwnUndoCoalescesTypingAndKeepsFormatsOut) {
    QTextDocument d;
    Schreibfeld feld;
    feld.lade(&d, QStringLiteral("b1"), QStringLiteral("Anfang"));
    EXPECT_FALSE(d.isUndoRedoEnabled());
    QTextCursor c(&d);
    c.movePosition(QTextCursor::End);
    for (const char* z : {" ", "n", "e", "u"}) c.insertText(QString::fromLatin1(z));
    c.insertText(QStringLiteral("\n# Kopf"));  // one paste, one step; the block becomes a heading
    EXPECT_EQ(feld.letzterText(), QStringLiteral("Anfang neu\n# Kopf"));
    feld.rueckgaengig();
    EXPECT_EQ(feld.letzterText(), QStringLiteral("Anfang neu"));
    feld.rueckgaengig();
    EXPECT_EQ(feld.letzterText(), QStringLiteral("Anfang"));
    EXPECT_FALSE(feld.kannRueckgaengig());
    feld.wiederholen();
    feld.wiederholen();
    EXPECT_EQ(feld.letzterText(), QStringLiteral("Anfang neu\n# Kopf"));
    // the heading's block format came with the reading, not as a step
    EXPECT_GT(d.lastBlock().blockFormat().topMargin(), 0);
    pruefeStand(feld, d, "nach Wiederholen");
}

TEST(Schreibfeld, DeletedMarksComeBackWithUndo) {
    QTextDocument d;
    Schreibfeld feld;
    feld.lade(&d, QStringLiteral("b1"), QStringLiteral("Satz [@a] und [@b]."), std::vector{werte("(A, 2020)"), werte("(B, 2021)")});
    ASSERT_EQ(feld.belege().size(), 2U);
    const std::shared_ptr<Marke> erste = feld.marke(5);
    ASSERT_TRUE(erste);
    EXPECT_EQ(Marke::sichtbar(erste->gesetzt()), QStringLiteral("(A, 2020)"));
    QTextCursor c(&d);
    c.setPosition(0);
    c.setPosition(int(feld.letzterText().size()), QTextCursor::KeepAnchor);
    c.removeSelectedText();
    EXPECT_TRUE(feld.belege().empty());
    feld.rueckgaengig();
    ASSERT_EQ(feld.belege().size(), 2U);
    EXPECT_EQ(feld.marke(5), erste);
    pruefeStand(feld, d, "nach Rückgängig");
}

TEST(Schreibfeld, MarksKeepTheLineHeightAndAreFoundByPosition) {
    QTextDocument d;
    d.setTextWidth(600);
    Schreibfeld feld;
    feld.lade(&d, QStringLiteral("b1"), QStringLiteral("Eine Zeile ohne Beleg.\nEine Zeile mit [@a, S. 4] Beleg.\nNoch eine Zeile."),
              std::vector{werte("(Müller et al., 2020, S. 4)")});
    const QTextBlock ohne = d.begin();
    const QTextBlock mit = ohne.next();
    const QTextBlock danach = mit.next();
    // the same pitch from line to line, the same baseline in each line
    const auto oben = [&](const QTextBlock& b) { return d.documentLayout()->blockBoundingRect(b).top(); };
    EXPECT_DOUBLE_EQ(oben(mit) - oben(ohne), oben(danach) - oben(mit));
    ASSERT_GE(mit.layout()->lineCount(), 1);
    const auto grundlinie = [](const QTextBlock& b) { return b.layout()->lineAt(0).y() + b.layout()->lineAt(0).ascent(); };
    EXPECT_NEAR(grundlinie(ohne), grundlinie(mit), 0.01);
    EXPECT_NEAR(ohne.layout()->lineAt(0).ascent(), mit.layout()->lineAt(0).ascent(), 0.01);
    const QRectF r0 = d.documentLayout()->blockBoundingRect(ohne);

    const int stelle = int(feld.letzterText().indexOf(objekt));
    const QRectF rahmen = feld.rahmen(stelle);
    ASSERT_FALSE(rahmen.isEmpty());
    EXPECT_NEAR(rahmen.width(), feld.marke(stelle)->breite(), 1.0);
    EXPECT_EQ(feld.markeUnter(rahmen.center()), stelle);
    EXPECT_EQ(feld.markeUnter(QPointF(rahmen.left() - 30, rahmen.center().y())), -1);
    EXPECT_EQ(feld.markeUnter(r0.center()), -1);
    EXPECT_EQ(feld.marke(stelle)->vorlesetext(), QStringLiteral("Beleg: Müller und andere, 2020, Seite 4."));
}

TEST(Schreibfeld, NewLookOfMarksReplacesOnlyChangedOnesAndIgnoresOtherCounts) {
    QTextDocument d;
    Schreibfeld feld;
    feld.lade(&d, QStringLiteral("b1"), QStringLiteral("[@a] [@b]"), std::vector{werte("(A)"), werte("(B)")});
    const auto a = feld.marke(0);
    const auto b = feld.marke(2);
    feld.setzeMarken({werte("(A)")});  // one entry for two citations: belongs to another text
    EXPECT_EQ(feld.marke(2), b);
    feld.setzeMarken({werte("(A)"), werte("(B neu)", Markenzeichen::geloescht)});
    EXPECT_EQ(feld.marke(0), a);
    ASSERT_NE(feld.marke(2), b);
    EXPECT_EQ(feld.marke(2)->breite(), std::ceil(feld.marke(2)->breite()));
    EXPECT_EQ(feld.marke(2)->zeichenbild(), QStringLiteral("trash"));
    pruefeStand(feld, d, "nach setzeMarken");
}

TEST(Schreibfeld, FacesOnlyInViewOthersStaleUntilScrolledIn) {
    QTextDocument d;
    d.setTextWidth(600);
    QString text;
    for (int i = 0; i < 400; ++i) text += QStringLiteral("Ein Absatz mit *Betonung* und <!-- Notiz -->.\n");
    Schreibfeld feld;
    feld.sichtbar(0, 300);
    feld.lade(&d, QStringLiteral("b1"), text);
    const int veraltet = feld.veralteteBloecke();
    EXPECT_GT(veraltet, 300);
    EXPECT_TRUE(d.begin().layout()->formats().size() > 0);
    feld.sichtbar(d.documentLayout()->blockBoundingRect(d.lastBlock()).top(), 300);
    EXPECT_LT(feld.veralteteBloecke(), veraltet);
    EXPECT_TRUE(d.lastBlock().previous().layout()->formats().size() > 0);
}

// A long sheet: its text with headings, citations and a comment over two
// lines, about 100,000 characters.
QString langesBlatt() {
    QString t;
    for (int i = 0; i < 900; ++i) {
        if (i % 30 == 0) t += QStringLiteral("## Abschnitt %1\n").arg(i / 30);
        if (i % 97 == 5) t += QStringLiteral("<!-- Notiz über\nzwei Zeilen -->\n");
        t += QStringLiteral("Absatz %1 über *Sturzprophylaxe* im Pflegeheim [@q%1, S. 3], mit etwas Text dazu.\n").arg(i);
    }
    return t;
}

// The document holds the first lines of the field's text; the reading is of
// the whole text; every block of the document has its line's style.
void pruefeTeil(const Schreibfeld& feld, const QTextDocument& d, const std::string& wo) {
    const QString text = dokumenttext(d);
    ASSERT_TRUE(feld.letzterText().startsWith(text)) << wo;
    ASSERT_TRUE(text.size() == feld.letzterText().size() || feld.letzterText()[text.size()] == QChar(0x0A)) << wo;
    ASSERT_EQ(feld.baum(), Rechenkern::liesBlatt(feld.letzterText().toStdString())) << wo;
    QTextBlock b = d.begin();
    for (const auto& z : feld.baum().zeilen) {
        if (!b.isValid()) break;
        ASSERT_EQ(b.position(), int(z.von)) << wo;
        ASSERT_EQ(b.blockFormat(), feld.stile().attribute(z).block) << wo << " Zeile bei " << z.von;
        b = b.next();
    }
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == objekt) {
            ASSERT_TRUE(feld.marke(i)) << wo << " Marke fehlt bei " << i;
        }
    }
}

// A long sheet goes into its document in parts; edits meanwhile land where
// they were made, the reading is always of the whole text, and the parts
// are neither undo steps nor reports.
TEST(Schreibfeld, LongSheetFillsInPartsAndEditsMeanwhileLandInPlace) {
    QTextDocument d;
    d.setTextWidth(600);
    Schreibfeld feld;
    int berichte = 0;
    feld.beiAenderung = [&](const QString&, const QString&, const Rechenkern::Blattbaum&,
                            const std::vector<Rechenkern::Beleg>&) { ++berichte; };
    QSignalSpy fertig(&feld, &Schreibfeld::gefuellt);
    feld.lade(&d, QStringLiteral("b1"), langesBlatt());
    ASSERT_TRUE(feld.fuellt());
    ASSERT_LT(d.characterCount(), feld.letzterText().size() / 2);
    pruefeTeil(feld, d, "geladen");
    QString erwartet = feld.letzterText();

    // typing inside, at the end of what is in the document, and a comment
    // opened there that reaches into the lines still to come
    QTextCursor c(&d);
    c.setPosition(30);
    c.insertText(QStringLiteral("x"));
    erwartet.insert(30, QStringLiteral("x"));
    pruefeTeil(feld, d, "getippt");
    const int ende = d.characterCount() - 1;
    c.setPosition(ende);
    c.insertText(QStringLiteral(" <!-- offen"));
    erwartet.insert(ende, QStringLiteral(" <!-- offen"));
    pruefeTeil(feld, d, "am Ende");
    c.setPosition(200);
    c.setPosition(260, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    erwartet.remove(200, 60);
    ASSERT_EQ(feld.letzterText(), erwartet);
    pruefeTeil(feld, d, "gelöscht");

    QCoreApplication::processEvents();  // a part more, perhaps; the report of the edits
    pruefeTeil(feld, d, "ein Teil mehr");
    EXPECT_EQ(berichte, 1);
    ASSERT_TRUE(fertig.wait(10000));
    EXPECT_FALSE(feld.fuellt());
    EXPECT_EQ(feld.letzterText(), erwartet);
    pruefeStand(feld, d, "gefüllt");
    pruefeTeil(feld, d, "gefüllt");
    EXPECT_EQ(berichte, 1);

    // the undo steps are the three edits, nothing of the filling
    for (int i = 0; i < 3; ++i) feld.rueckgaengig();
    EXPECT_FALSE(feld.kannRueckgaengig());
    EXPECT_EQ(feld.letzterText(), QString::fromStdString(Rechenkern::liesBelege(langesBlatt().toStdString()).text));
    pruefeStand(feld, d, "zurückgenommen");
}

// A change of the program past the lines in the document, and a new sheet
// loaded while parts of the former are pending.
TEST(Schreibfeld, ReplacingPastTheFilledLinesFillsFirst) {
    QTextDocument d;
    Schreibfeld feld;
    feld.lade(&d, QStringLiteral("b1"), langesBlatt());
    ASSERT_TRUE(feld.fuellt());
    const int n = int(feld.letzterText().size());
    ASSERT_TRUE(feld.ersetze(n - 5, n, QStringLiteral("Schluss.")));
    EXPECT_FALSE(feld.fuellt());
    EXPECT_TRUE(feld.letzterText().endsWith(QStringLiteral("Schluss.")));
    pruefeStand(feld, d, "ersetzt");

    feld.lade(&d, QStringLiteral("b2"), langesBlatt());
    ASSERT_TRUE(feld.fuellt());
    feld.lade(&d, QStringLiteral("b3"), QStringLiteral("Kurz [@a]."));
    EXPECT_FALSE(feld.fuellt());
    QTest::qWait(50);  // parts of the long sheet must not arrive
    pruefeStand(feld, d, "kurzes Blatt");
}

// The real text area: a composition reports once, after it is committed.
TEST(Schreibfeld, CompositionReportsOnceAfterCommit) {
    Probeansicht probe;
    auto& [ansicht, flaeche, feld, text, dokument] = probe;
    ASSERT_TRUE(feld && text);
    ansicht.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ansicht));
    feld->lade(dokument, QStringLiteral("b1"), QStringLiteral("Hallo"));
    int berichte = 0;
    feld->beiAenderung = [&](const QString&, const QString&, const Rechenkern::Blattbaum&,
                             const std::vector<Rechenkern::Beleg>&) { ++berichte; };
    text->forceActiveFocus();
    text->setProperty("cursorPosition", 5);

    QInputMethodEvent vorlaeufig(QStringLiteral("u"), {});
    QCoreApplication::sendEvent(text, &vorlaeufig);
    QInputMethodEvent weiter(QStringLiteral("ü"), {});
    QCoreApplication::sendEvent(text, &weiter);
    QTest::qWait(20);
    EXPECT_EQ(berichte, 0);
    EXPECT_TRUE(feld->setzt());
    QInputMethodEvent fertig;
    fertig.setCommitString(QStringLiteral("ü"));
    QCoreApplication::sendEvent(text, &fertig);
    QTest::qWait(20);
    EXPECT_EQ(berichte, 1);
    EXPECT_EQ(feld->letzterText(), QStringLiteral("Halloü"));
    EXPECT_EQ(feld->baum(), Rechenkern::liesBlatt("Hallo\xC3\xBC"));
}

QImage zeigeBlatt(bool dunkel, const QString& name) {
    Farbwahl::gemeinsam().setzeThema(dunkel ? Gestaltung::Thema::daemmerung : Gestaltung::Thema::hell);
    Bildschirmbild::warnungen().clear();
    const QtMessageHandler vorher = qInstallMessageHandler(Bildschirmbild::sammle);
    Probeansicht probe;
    auto& [ansicht, flaeche, feld, text, dokument] = probe;
    EXPECT_TRUE(feld);
    if (!feld) return {};
    const QString blatt = QStringLiteral(
        "# Sturzprophylaxe im Pflegeheim\n"
        "Stürze gehören zu den häufigsten Ereignissen im Pflegeheim [@mueller, S. 4]. Sie verletzen, sie machen "
        "Angst, und sie kosten *Selbstständigkeit* [@schmidt].\n"
        "## Methode\n"
        "Gesucht wurde in **drei Datenbanken**:\n"
        "- PubMed\n"
        "- CINAHL\n"
        "\t- mit Schlagwörtern\n"
        "1. Suche\n"
        "2. Auswahl [@weber]\n"
        "> Ein Sturz ist ein Ereignis, bei dem eine Person unbeabsichtigt auf dem Boden liegt.\n"
        "<!-- Hier fehlt noch die Zahl der Treffer -->\n"
        "Eine Fußnote^[Nach eigener Zählung.] schließt den Absatz.");
    feld->lade(dokument->textDocument(), QStringLiteral("b1"), blatt,
               std::vector{werte("(Müller et al., 2020, S. 4)"), werte("(Schmidt, 2019)", Markenzeichen::fehlt),
                           werte("(Weber, 2021)", Markenzeichen::zurueckgezogen)},
               Gestaltung::Schreibsatz::vorgabe());
    feld->setzeDunkel(Farbwahl::gemeinsam().dunkel());
    ansicht.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&ansicht));
    QTest::qWait(100);
    const QImage bild = ansicht.grabWindow();
    qInstallMessageHandler(vorher);
    EXPECT_TRUE(Bildschirmbild::warnungen().isEmpty()) << Bildschirmbild::warnungen().join(QLatin1Char('\n')).toStdString();
    QDir().mkpath(QStringLiteral(LESEWERFT_BILDER));
    bild.save(QStringLiteral(LESEWERFT_BILDER "/") + name);
    return bild;
}

// Qt builds only the lines in view of a long sheet: wherever the sheet is
// scrolled to, forwards or back, and after typing there, its text is drawn.
TEST(Schreibfeld, LongSheetIsDrawnWhereverItIsScrolled) {
    Farbwahl::gemeinsam().setzeThema(Gestaltung::Thema::hell);
    Probeansicht probe;
    auto& [ansicht, flaeche, feld, text, dokument] = probe;
    ASSERT_TRUE(feld);
    auto* rolle = flaeche->property("rolle").value<QQuickItem*>();
    QString blatt;
    for (int i = 0; i < 400; ++i) {
        if (i % 20 == 0) blatt += QStringLiteral("## Abschnitt %1\n").arg(i / 20);
        blatt += QStringLiteral("Absatz %1 über *Sturzprophylaxe* im Pflegeheim [@q%1], mit Text.\n").arg(i);
    }
    feld->lade(dokument->textDocument(), QStringLiteral("b1"), blatt);
    ansicht.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ansicht));
    // dark pixels in the writing column: drawn glyphs
    const auto tinte = [&] {
        const QImage bild = ansicht.grabWindow();
        int n = 0;
        for (int y = 60; y < bild.height() - 60; y += 2) {
            for (int x = 40; x < bild.width() - 100; x += 2) n += qGray(bild.pixel(x, y)) < 110 ? 1 : 0;
        }
        return n;
    };
    EXPECT_GT(tinte(), 200) << "oben";
    const double hoehe = rolle->property("contentHeight").toDouble();
    ASSERT_GT(hoehe, 10 * ansicht.height());
    for (const double anteil : {0.5, 0.95, 0.3, 0.0, 0.7}) {
        rolle->setProperty("contentY", anteil * (hoehe - ansicht.height()));
        QTest::qWait(30);
        EXPECT_GT(tinte(), 200) << "bei " << anteil;
    }
    // typing further down: the view follows the caret and draws the text there
    text->forceActiveFocus();
    text->setProperty("cursorPosition", int(feld->letzterText().size() * 0.7));
    QTest::keyClick(&ansicht, Qt::Key_E);
    QTest::qWait(30);
    EXPECT_GT(tinte(), 200) << "nach dem Tippen";
    Farbwahl::gemeinsam().setzeThema(Gestaltung::Thema::automatisch);
}

// In the view, while the rest goes in: a caret at the end of the lines in the
// document stays where it is, and selecting everything takes the whole sheet.
TEST(Schreibfeld, SelectingAllWhileFillingTakesTheWholeSheet) {
    Probeansicht probe;
    auto& [ansicht, flaeche, feld, text, dokument] = probe;
    ASSERT_TRUE(feld);
    ansicht.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ansicht));
    feld->lade(dokument->textDocument(), QStringLiteral("b1"), langesBlatt());
    ASSERT_TRUE(feld->fuellt());
    text->forceActiveFocus();
    // a caret at the end of what is in: it stays there as the next part goes in
    const int ende = text->property("length").toInt();
    text->setProperty("cursorPosition", ende);
    QCoreApplication::processEvents();
    ASSERT_TRUE(feld->fuellt());
    EXPECT_GT(text->property("length").toInt(), ende);
    EXPECT_EQ(text->property("cursorPosition").toInt(), ende);
    QTest::keyClick(&ansicht, Qt::Key_A, Qt::ControlModifier);
    EXPECT_FALSE(feld->fuellt());
    EXPECT_EQ(text->property("selectionStart").toInt(), 0);
    EXPECT_EQ(text->property("selectionEnd").toInt(), int(feld->letzterText().size()));
}

TEST(Schreibfeld, SheetInLightAndDark) {
    const QImage hell = zeigeBlatt(false, QStringLiteral("schreibfeld_hell.png"));
    const QImage dunkel = zeigeBlatt(true, QStringLiteral("schreibfeld_dunkel.png"));
    Farbwahl::gemeinsam().setzeThema(Gestaltung::Thema::automatisch);
    ASSERT_FALSE(hell.isNull());
    ASSERT_FALSE(dunkel.isNull());
    // the paper: light on the light sheet, dark on the dark one
    EXPECT_GT(qGray(hell.pixel(5, 5)), 180);
    EXPECT_LT(qGray(dunkel.pixel(5, 5)), 90);
}

}  // namespace
