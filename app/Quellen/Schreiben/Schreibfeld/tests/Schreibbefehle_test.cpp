// The writing field's keys and the editor controller: Tab, Umschalt+Tab and
// Return in pipe tables and through the kernel (each one undo step), the
// Escape chain, replacing a mark, the controller's cache and commands.
#include "Arbeitsplatz/Schreibsteuerung.hpp"
#include "Schreiben/Schreibfeld/Schreibfeld.hpp"
#include "Schreiben/Schreibfeld/tests/Probeansicht.hpp"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// A field made the way the desk makes it, cached by `steuerung`.
Schreibfeld* befehlsfeld(Schreibsteuerung& steuerung, const QString& blatt, const QString& markdown,
                         std::optional<std::vector<LesewerftKern::Markensatz>> saetze = std::nullopt) {
    Feldzugang::Anfang a;
    a.blatt = blatt;
    a.markdown = markdown;
    a.sprache = QStringLiteral("de");
    a.name = QStringLiteral("Blatt „") + blatt + QStringLiteral("“");
    a.markensatz = std::move(saetze);
    Feldzugang* f = steuerung.feld(a);
    return f ? qobject_cast<Schreibfeld*>(f->qobjekt()) : nullptr;
}

struct Tastenfall {
    const char* name;
    QString text;
    QString caretVor;  // the caret stands right after the first occurrence
    const char* befehl;
    bool genommen;
    QString danach;
    int auswahlVon;
    int auswahlLaenge;
};

int nach(const QString& text, const QString& vor) {
    return vor.isEmpty() ? 0 : int(text.indexOf(vor) + vor.size());
}

TEST(Tabellentasten, TabUmschaltTabUndEingabeInPipeTabellen) {
    const QString kopf = QStringLiteral("| A | B |\n|---|---|\n| x | y |");
    const QString ohneRumpf = QStringLiteral("| A | B |\n|---|---|");
    const QString drei = QStringLiteral("| a |\n| b |\n| c |");
    const std::vector<Tastenfall> faelle = {
        {"Tab in der letzten Kopfzelle springt über die Trennzeile in die erste Rumpfzelle", kopf, "| A | B", "tab",
         true, kopf, int(kopf.indexOf('x')), 1},
        {"Tab in der letzten Kopfzelle ohne Rumpf fügt unter der Trennzeile eine Zeile an", ohneRumpf, "| A | B",
         "tab", true, ohneRumpf + QStringLiteral("\n|  |  |"), int(ohneRumpf.size()) + 3, 0},
        {"Tab in der letzten Zelle der letzten Zeile fügt eine Zeile an", kopf, "| x | y", "tab", true,
         kopf + QStringLiteral("\n|  |  |"), int(kopf.size()) + 3, 0},
        {"Umschalt+Tab in der ersten Rumpfzelle springt in die letzte Kopfzelle", kopf, "| x", "rueckTab", true, kopf,
         int(kopf.indexOf('B')), 1},
        {"Umschalt+Tab in der ersten Kopfzelle ändert nichts", kopf, "| A", "rueckTab", true, kopf, 3, 0},
        {"Eingabe in der mittleren Zeile fügt darunter eine Zeile ein", drei, "| b", "zeilenwechsel", true,
         QStringLiteral("| a |\n| b |\n|  |\n| c |"), 14, 0},
        {"Eingabe in einer leeren letzten Zeile beendet die Tabelle", QStringLiteral("| a |\n|  |"), "| a |\n| ",
         "zeilenwechsel", true, QStringLiteral("| a |\n"), 6, 0},
        {"Eingabe in einer letzten Zeile mit Text fügt eine Zeile an", QStringLiteral("| a |\n| b |"), "| b",
         "zeilenwechsel", true, QStringLiteral("| a |\n| b |\n|  |"), 14, 0},
        {"Nach einem maskierten Strich steht die Marke noch in derselben Zelle",
         QStringLiteral("| a \\| b | c |"), "| a \\|", "tab", true, QStringLiteral("| a \\| b | c |"), 11, 1},
        {"Tab in eine leere Zelle stellt die Marke zwischen ihre Leerzeichen", QStringLiteral("| a |  |"), "| a",
         "tab", true, QStringLiteral("| a |  |"), 6, 0},
        {"Außerhalb einer Tabelle bleibt Tab beim Textfeld", QStringLiteral("Text"), "Te", "tab", false,
         QStringLiteral("Text"), 2, 0},
    };
    for (const Tastenfall& f : faelle) {
        SCOPED_TRACE(f.name);
        QTextDocument d;
        Schreibfeld feld;
        feld.lade(&d, QStringLiteral("b"), f.text);
        feld.markiere(nach(f.text, f.caretVor), 0);
        EXPECT_EQ(feld.tabellentaste(QString::fromLatin1(f.befehl)), f.genommen);
        QCoreApplication::processEvents();
        EXPECT_EQ(feld.letzterText().toStdString(), f.danach.toStdString());
        EXPECT_EQ(feld.auswahl(), std::make_pair(f.auswahlVon, f.auswahlLaenge));
        // an edit is one step of its own
        if (f.danach != f.text) {
            feld.rueckgaengig();
            EXPECT_EQ(feld.letzterText().toStdString(), f.text.toStdString());
            EXPECT_FALSE(feld.kannRueckgaengig());
        }
    }
}

TEST(Tabellentasten, KernelEditsForListsAreOneStepAndNeedAnEmptySelection) {
    QTextDocument d;
    Schreibfeld feld;
    feld.lade(&d, QStringLiteral("b"), QStringLiteral("Vorher\n- eins"));
    const int ende = int(feld.letzterText().size());
    feld.markiere(ende, 0);
    ASSERT_TRUE(feld.befehl(QStringLiteral("zeilenwechsel")));
    EXPECT_EQ(feld.letzterText(), QStringLiteral("Vorher\n- eins\n- "));
    EXPECT_EQ(feld.auswahl(), std::make_pair(int(feld.letzterText().size()), 0));
    feld.rueckgaengig();
    EXPECT_EQ(feld.letzterText(), QStringLiteral("Vorher\n- eins"));
    EXPECT_FALSE(feld.kannRueckgaengig());

    // Tab indents the list item, Umschalt+Tab takes it back
    feld.markiere(ende, 0);
    ASSERT_TRUE(feld.befehl(QStringLiteral("tab")));
    const QString eingerueckt = feld.letzterText();
    EXPECT_NE(eingerueckt, QStringLiteral("Vorher\n- eins"));
    EXPECT_EQ(feld.baum().zeilen.back().stufe, 1);
    feld.markiere(int(feld.letzterText().size()), 0);
    ASSERT_TRUE(feld.befehl(QStringLiteral("rueckTab")));
    EXPECT_EQ(feld.letzterText(), QStringLiteral("Vorher\n- eins"));

    // with a selection, or while an input method composes, Return is the
    // text area's plain line break
    feld.markiere(7, 3);
    EXPECT_FALSE(feld.befehl(QStringLiteral("zeilenwechsel")));
    feld.markiere(ende, 0);
    feld.setzeSetzt(true);
    EXPECT_FALSE(feld.befehl(QStringLiteral("zeilenwechsel")));
    feld.setzeSetzt(false);
    EXPECT_EQ(feld.letzterText(), QStringLiteral("Vorher\n- eins"));
    // Tab in body text is the kernel's no
    feld.markiere(2, 0);
    EXPECT_FALSE(feld.befehl(QStringLiteral("tab")));
}

TEST(Eingang, ZeilenwechselEinheitlichUndGetipptesOhneMarkenformat) {
    struct Fall {
        const char* name;
        QString einsatz;
        QString danach;
    };
    const Fall faelle[] = {
        {"CR LF", QStringLiteral("eins\r\nzwei"), QStringLiteral("Aeins\nzweiB")},
        {"CR allein", QStringLiteral("eins\rzwei"), QStringLiteral("Aeins\nzweiB")},
        {"Zeilentrenner", QStringLiteral("eins") + QChar(0x2028) + QStringLiteral("zwei"), QStringLiteral("Aeins\nzweiB")},
        {"nacktes Objektzeichen", QStringLiteral("ei") + QChar(0xFFFC) + QStringLiteral("ns"), QStringLiteral("AeinsB")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QTextDocument d;
        Schreibfeld feld;
        feld.lade(&d, QStringLiteral("b"), QStringLiteral("AB"));
        QTextCursor c(&d);
        c.setPosition(1);
        c.insertText(f.einsatz);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(feld.letzterText().toStdString(), f.danach.toStdString());
        // one step with what brought it in
        feld.rueckgaengig();
        EXPECT_EQ(feld.letzterText(), QStringLiteral("AB"));
    }
    // a letter typed right after a mark is text, not part of the mark
    QTextDocument d;
    Schreibfeld feld;
    feld.lade(&d, QStringLiteral("b"), QStringLiteral("Satz [@q1]"));
    const int nachMarke = int(feld.letzterText().size());
    QTextCursor c(&d);
    c.setPosition(nachMarke);
    c.insertText(QStringLiteral("x"));
    QCoreApplication::processEvents();
    EXPECT_EQ(feld.letzterText().right(2), QString(QChar(0xFFFC)) + QStringLiteral("x"));
    EXPECT_EQ(feld.belege().size(), 1U);
    QTextCursor x(&d);
    x.setPosition(nachMarke + 1);
    EXPECT_FALSE(x.charFormat().isImageFormat());
}

TEST(Escapekette, SchnellansichtDannKarteDannRueckruf) {
    Schreibsteuerung steuerung;
    Schreibfeld* feld = befehlsfeld(steuerung, QStringLiteral("a"), QStringLiteral("Satz [@q1] hier."));
    ASSERT_NE(feld, nullptr);
    steuerung.zeige(feld, false);
    int gerufen = 0;
    feld->beiEscape = [&gerufen] { ++gerufen; };
    steuerung.oeffneKarte(5);
    steuerung.oeffneKurzblick(5, false);
    ASSERT_TRUE(steuerung.karteOffen());
    ASSERT_TRUE(steuerung.kurzblickOffen());
    EXPECT_TRUE(feld->befehl(QStringLiteral("escape")));
    EXPECT_FALSE(steuerung.kurzblickOffen());
    EXPECT_TRUE(steuerung.karteOffen());
    EXPECT_TRUE(feld->befehl(QStringLiteral("escape")));
    EXPECT_FALSE(steuerung.karteOffen());
    EXPECT_EQ(steuerung.belegaufrufe().back().was, QStringLiteral("schliesseKarte zumText"));
    EXPECT_EQ(gerufen, 0);
    // during a composition the Escape is swallowed without the callback
    feld->setzeSetzt(true);
    EXPECT_TRUE(feld->befehl(QStringLiteral("escape")));
    EXPECT_EQ(gerufen, 0);
    feld->setzeSetzt(false);
    EXPECT_TRUE(feld->befehl(QStringLiteral("escape")));
    EXPECT_EQ(gerufen, 1);
    feld->beiEscape = nullptr;
    EXPECT_FALSE(feld->befehl(QStringLiteral("escape")));
}

TEST(Marken, ErsetzenBehaeltDasAlteAussehenEntfernenIstEinSchritt) {
    Schreibsteuerung steuerung;
    LesewerftKern::Markensatz satz;
    satz.gesetzt = {Rechenkern::Textstueck{"(Alt, 2020)", false, false}};
    Schreibfeld* feld =
        befehlsfeld(steuerung, QStringLiteral("a"), QStringLiteral("Satz [@q1] hier."), std::vector{satz});
    ASSERT_NE(feld, nullptr);
    const int stelle = int(feld->letzterText().indexOf(QChar(0xFFFC)));
    const Rechenkern::Beleg alt = feld->marke(stelle)->beleg();
    Rechenkern::Beleg neu = alt;
    neu.teile = {Rechenkern::Belegteil{"q2", "4"}};
    neu.roh.clear();
    // another expected citation: refused, nothing changes
    EXPECT_FALSE(feld->ersetzeMarke(stelle, std::nullopt, neu));
    EXPECT_FALSE(feld->ersetzeMarke(stelle + 1, std::nullopt, alt));
    ASSERT_TRUE(feld->ersetzeMarke(stelle, neu, alt));
    ASSERT_TRUE(feld->marke(stelle));
    EXPECT_EQ(feld->marke(stelle)->beleg().teile, neu.teile);
    EXPECT_EQ(Marke::sichtbar(feld->marke(stelle)->gesetzt()), QStringLiteral("(Alt, 2020)"));
    EXPECT_EQ(feld->belege().front().teile, neu.teile);
    // removal is one undo step, undo brings the citation back
    ASSERT_TRUE(feld->ersetzeMarke(stelle, std::nullopt, neu));
    EXPECT_EQ(feld->letzterText(), QStringLiteral("Satz  hier."));
    EXPECT_TRUE(feld->belege().empty());
    feld->rueckgaengig();
    ASSERT_TRUE(feld->marke(stelle));
    EXPECT_EQ(feld->marke(stelle)->beleg().teile, neu.teile);

    // the mark at the caret: selected, after, before; none for two characters
    const struct {
        int von, laenge, erwartet;
    } lagen[] = {{stelle, 1, stelle}, {stelle, 0, stelle}, {stelle + 1, 0, stelle}, {stelle, 2, -1}, {0, 0, -1}};
    steuerung.zeige(feld, false);
    for (const auto& l : lagen) {
        feld->markiere(l.von, l.laenge);
        const auto m = feld->markeAnDerSchreibmarke();
        EXPECT_EQ(m ? m->first : -1, l.erwartet) << l.von << "+" << l.laenge;
        // "Beleg bearbeiten" only where a mark is at the caret
        steuerung.schliesseKarte(false, false);
        EXPECT_EQ(feld->belegBearbeiten(), l.erwartet >= 0) << l.von << "+" << l.laenge;
        if (l.erwartet >= 0) EXPECT_EQ(steuerung.kartenstand()->stelle, l.erwartet);
    }
}

TEST(Schreibsteuerung, ZwischenspeicherUndZeigen) {
    Schreibsteuerung steuerung;
    Schreibfeld* a = befehlsfeld(steuerung, QStringLiteral("a"), QStringLiteral("Alpha\n\nzweiter Absatz\n# Kopf"));
    ASSERT_NE(a, nullptr);
    // a second call with another text gives the same field with its text
    Feldzugang::Anfang wieder;
    wieder.blatt = QStringLiteral("a");
    wieder.markdown = QStringLiteral("ganz anders");
    wieder.sprache = QStringLiteral("en");
    wieder.name = QStringLiteral("Blatt „Neu“");
    EXPECT_EQ(steuerung.feld(wieder), a);
    EXPECT_EQ(a->letzterText(), QStringLiteral("Alpha\n\nzweiter Absatz\n# Kopf"));
    EXPECT_EQ(a->sprache(), QStringLiteral("en"));
    EXPECT_EQ(a->name(), QStringLiteral("Blatt „Neu“"));

    // a field that is not the cached one of its sheet is not shown
    Schreibfeld fremd;
    QTextDocument d;
    fremd.lade(&d, QStringLiteral("a"), QStringLiteral("x"));
    steuerung.zeige(&fremd, true);
    EXPECT_EQ(steuerung.gezeigt(), nullptr);

    steuerung.zeige(a, true);
    EXPECT_TRUE(steuerung.imFenster());
    steuerung.zeige(a, false);
    EXPECT_TRUE(steuerung.imFenster());  // the same field again keeps the flag

    // the caret moving between body paragraphs is no news; into a heading it is
    QSignalSpy zeile(&steuerung, &Schreibsteuerung::zeileGeaendert);
    a->markiere(1, 0);
    a->meldeAuswahl(1, 1);
    zeile.clear();
    a->meldeAuswahl(10, 10);
    EXPECT_EQ(zeile.count(), 0);
    a->meldeAuswahl(int(a->letzterText().size()), int(a->letzterText().size()));
    EXPECT_EQ(zeile.count(), 1);
    EXPECT_EQ(steuerung.absatzart(), int(Rechenkern::Absatzart::ueberschrift));

    // showing sheet b closes a's "@" field and applies a's card
    Schreibfeld* b = befehlsfeld(steuerung, QStringLiteral("b"), QStringLiteral("Beta"));
    steuerung.setzeBelegfeld(Belegfeld{QStringLiteral("a"), 0});
    steuerung.oeffneKarte(0);
    ASSERT_TRUE(steuerung.karteOffen());
    steuerung.setzeBelegfeld(Belegfeld{QStringLiteral("a"), 0});
    steuerung.zeige(b, false);
    EXPECT_FALSE(steuerung.belegfeldOffen());
    EXPECT_FALSE(steuerung.karteOffen());
    EXPECT_EQ(steuerung.belegaufrufe().back().was, QStringLiteral("schliesseKarte bestaetigen"));
    EXPECT_FALSE(steuerung.imFenster());  // another field without the report

    // forgetting: an unknown sheet changes nothing, even with its "@" field open
    steuerung.setzeBelegfeld(Belegfeld{QStringLiteral("c"), 0});
    steuerung.vergiss(QStringLiteral("c"));
    EXPECT_TRUE(steuerung.belegfeldOffen());
    steuerung.setzeBelegfeld(std::nullopt);
    b->meldeAuswahl(1, 3);
    EXPECT_EQ(steuerung.auswahlLaenge(), 2);
    steuerung.vergiss(QStringLiteral("b"));
    EXPECT_EQ(steuerung.gezeigt(), nullptr);
    EXPECT_EQ(steuerung.stelle(), 0);
    EXPECT_EQ(steuerung.absatzart(), -1);
    EXPECT_EQ(steuerung.auswahlLaenge(), 2);

    // after forgetting all, a field still held reports nothing and has no undo
    steuerung.zeige(a, false);
    int berichte = 0;
    a->beiAenderung = [&berichte](auto&&...) { ++berichte; };
    a->ersetzeText(0, 0, QStringLiteral("x"));
    steuerung.vergissAlle();
    EXPECT_FALSE(a->kannRueckgaengig());
    EXPECT_EQ(steuerung.gezeigt(), nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(berichte, 0);
}

TEST(Schreibsteuerung, BefehleAmGezeigtenFeld) {
    Schreibsteuerung steuerung;
    // nothing shown: nothing happens
    steuerung.fuehreAus(Rechenkern::Auszeichnung::kursiv);
    EXPECT_EQ(steuerung.gewaehlterText(), std::nullopt);

    Schreibfeld* f = befehlsfeld(steuerung, QStringLiteral("a"), QStringLiteral("Wort und Satz"));
    steuerung.zeige(f, false);
    f->markiere(0, 0);
    EXPECT_EQ(steuerung.gewaehlterText(), std::nullopt);
    f->markiere(0, 4);
    EXPECT_EQ(steuerung.gewaehlterText(), QStringLiteral("Wort"));
    steuerung.fuehreAus(Rechenkern::Auszeichnung::kursiv);
    EXPECT_EQ(f->letzterText(), QStringLiteral("*Wort* und Satz"));
    steuerung.setze(Rechenkern::Absatzart::ueberschrift, 2);
    EXPECT_EQ(f->letzterText(), QStringLiteral("## *Wort* und Satz"));
    f->rueckgaengig();
    EXPECT_EQ(f->letzterText(), QStringLiteral("*Wort* und Satz"));
    f->rueckgaengig();
    EXPECT_EQ(f->letzterText(), QStringLiteral("Wort und Satz"));
    // no list here: indenting changes neither text nor steps
    f->markiere(2, 0);
    steuerung.ruecke(true);
    EXPECT_EQ(f->letzterText(), QStringLiteral("Wort und Satz"));
    EXPECT_TRUE(f->kannWiederholen());
    EXPECT_EQ(steuerung.text(QStringLiteral("a")), QStringLiteral("Wort und Satz"));
    EXPECT_EQ(steuerung.text(QStringLiteral("x")), std::nullopt);

    // splitting reports first, then asks for the split at the caret
    std::vector<QString> ablauf;
    f->beiAenderung = [&ablauf](const QString&, const QString& t, auto&&...) { ablauf.push_back(QStringLiteral("bericht ") + t); };
    f->beiTeilen = [&ablauf](const QString& b, int stelle) {
        ablauf.push_back(QStringLiteral("teile ") + b + QStringLiteral(" ") + QString::number(stelle));
    };
    f->ersetzeText(0, 0, QStringLiteral("Neu "));
    f->markiere(4, 0);
    steuerung.teileHier();
    ASSERT_EQ(ablauf.size(), 2U);
    EXPECT_EQ(ablauf[0], QStringLiteral("bericht Neu Wort und Satz"));
    EXPECT_EQ(ablauf[1], QStringLiteral("teile a 4"));

    // a typography equal to the present one restyles nothing
    steuerung.wende(steuerung.satz());
    EXPECT_FALSE(steuerung.wendezeit().has_value());
    Schreibfeld* g = befehlsfeld(steuerung, QStringLiteral("b"), QStringLiteral("[@q] x"));
    LesewerftKern::Schriftwahl wahl = LesewerftKern::Schriftwahl::vorgabe();
    wahl.groesse = 21;
    const Gestaltung::Schreibsatz neu(wahl);
    steuerung.wende(neu);
    // the shown field at once, the other one when it is shown
    EXPECT_TRUE(f->stile().satz() == neu);
    EXPECT_FALSE(g->stile().satz() == neu);
    ASSERT_TRUE(steuerung.wendezeit().has_value());
    EXPECT_EQ(steuerung.wendezeit()->felder, 2);
    steuerung.zeige(g, false);
    EXPECT_TRUE(g->stile().satz() == neu);
    EXPECT_EQ(g->marke(0)->schrift(), neu.inhalt);
}

}  // namespace
