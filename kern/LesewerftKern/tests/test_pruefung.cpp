// Claims, quotations and the request letter on small texts; the stored
// checks on a real library file.
#include "LesewerftKern/Bibliothek/Pruefungen.hpp"
#include "LesewerftKern/Pruefen/Pruefung.hpp"

#include "hilfen.hpp"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace LesewerftKern;

TEST(Behauptungen, WhichSentencesNeedAFactCheck) {
    struct Fall {
        QString text;
        QStringList erwartet;
    };
    const std::vector<Fall> faelle = {
        {QString(), {}},
        {u"Im Jahr 2020 stieg die Zahl."_qs, {u"Im Jahr 2020 stieg die Zahl."_qs}},
        {u"Das zeigt eine Studie. Das zeigt eine STUDIE."_qs, {u"Das zeigt eine Studie."_qs, u"Das zeigt eine STUDIE."_qs}},
        {u"So war es [@mueller2020]. Das ist schön."_qs, {u"So war es [@mueller2020]."_qs}},
        {u"Das ist schön."_qs, {}},
        {u"Er studierte lange."_qs, {}},
        {u"Laut Meier ist das so. Es ist so. Es ist so."_qs, {u"Laut Meier ist das so."_qs}},
        {u"Das zeigt z. B. eine Untersuchung mit 3 Gruppen. Danach kam nichts."_qs,
         {u"Das zeigt z. B. eine Untersuchung mit 3 Gruppen."_qs}},
        {u"Siehe S. 12. Dann folgt"_qs, {u"Siehe S. 12. Dann folgt"_qs}},
        {u"im Jahr 2020. Dann folgt"_qs, {u"im Jahr 2020."_qs}},
        {u"Es stieg um 3.5 Prozent."_qs, {u"Es stieg um 3.5 Prozent."_qs}},
        {u"Er sagte: „Nein, 2 Mal.“ Dann ging er."_qs, {u"Er sagte: „Nein, 2 Mal.“"_qs}},
        {u"Die Zahl (rund 5. Dann mehr) stieg. Gut."_qs, {u"Die Zahl (rund 5. Dann mehr) stieg."_qs}},
        {u"Es sind 5 Fälle. und dann"_qs, {u"Es sind 5 Fälle. und dann"_qs}},
        {u"Zwei Fälle! Drei? Vier… Ende"_qs, {u"Zwei Fälle!"_qs, u"Drei?"_qs, u"Vier…"_qs}},
        // Repeated sentences are repeated.
        {u"Es sind 5.\n\nEs sind 5."_qs, {u"Es sind 5."_qs, u"Es sind 5."_qs}},
    };
    for (const Fall& f : faelle) EXPECT_EQ(behauptungen(f.text), f.erwartet) << f.text.toStdString();
}

TEST(Behauptungen, MarkdownThatNeverYieldsClaims) {
    const QString text = u"# Studie 2020\n"
                         "| 1 | 2 |\n"
                         "![Bild 3](a.png)\n"
                         "[^1]: Studie 5\n"
                         "---\n"
                         "```\nStudie 7\n```\n"
                         "<!-- Studie 9\n über Zeilen -->\n"
                         "12. März 2020 war es.\n"
                         "- Eine Studie zeigt es.\n"
                         "> Laut Meier.\n"
                         "Siehe [Bericht 4](https://x.de/7) und https://example.org/8. Fertig.\n"
                         "Ohne^[Fußnote 3] Zahl.\n"_qs;
    EXPECT_EQ(behauptungen(text), (QStringList{u"März 2020 war es."_qs, u"Eine Studie zeigt es."_qs,
                                               u"Laut Meier."_qs, u"Siehe Bericht 4 und."_qs}));
}

TEST(Zitate, LiteralQuotationsOfMoreThanTwoWords) {
    struct Fall {
        QString text;
        QStringList erwartet;
    };
    const std::vector<Fall> faelle = {
        {QString(), {}},
        {u"Sie sagte „das ist gut“."_qs, {u"das ist gut"_qs}},
        {u"Sie sagte „ja gut“."_qs, {}},
        {u"Sie sagte „das ist\ngut“."_qs, {}},
        {u"A \"eins zwei drei\" B »vier fünf sechs« C “sieben acht neun” D"_qs,
         {u"eins zwei drei"_qs, u"vier fünf sechs"_qs, u"sieben acht neun"_qs}},
        {u"«eins zwei drei»"_qs, {}},
        {u"„  mit Rand drum  ”"_qs, {u"mit Rand drum"_qs}},
        {u"# „Titel mit drei Worten“\n```\n„im Code drei“\n```"_qs, {}},
    };
    for (const Fall& f : faelle) EXPECT_EQ(zitate(f.text), f.erwartet) << f.text.toStdString();
}

TEST(Zitatanfrage, GermanAndEnglishLetters) {
    const QString de = zitatanfrage({u"eins zwei drei"_qs, u"vier fünf sechs"_qs}, u"Frau Meier"_qs,
                                    u"Pflege im Wandel"_qs, u"de"_qs);
    EXPECT_EQ(de, u"Guten Tag Frau Meier,\n\nfür meinen Artikel „Pflege im Wandel“ möchte ich Sie so zitieren:\n\n"
                  "„eins zwei drei“\n\n„vier fünf sechs“\n\nSind Sie damit einverstanden? Wenn Sie etwas ändern "
                  "möchten, schreiben Sie mir bitte bis [Datum].\n\nVielen Dank und freundliche Grüße\n"_qs);
    const QString en = zitatanfrage({u"a b c"_qs}, QString(), u"T"_qs, u"en"_qs);
    EXPECT_TRUE(en.startsWith(u"Hello,\n\nfor my article “T” I would like to quote you as follows:\n\n“a b c”\n\n"_qs));
    EXPECT_TRUE(en.endsWith(u"Kind regards\n"_qs));
    EXPECT_TRUE(zitatanfrage({}, QString(), u"T"_qs, u"en-GB"_qs).startsWith(u"Guten Tag,"_qs));
    EXPECT_TRUE(zitatanfrage({}, QString(), u"T"_qs, u"de"_qs).contains(u"zitieren:\n\n\n\nSind Sie"_qs));
}

TEST(Pruefung, ValuesAndKeys) {
    const Pruefung p(u"p1"_qs, Pruefart::zitat, u"das ist gut"_qs);
    EXPECT_EQ(p.stand, u"offen"_qs);
    EXPECT_EQ(p.schluessel(), u"zitat\u001Fdas ist gut"_qs);
    EXPECT_TRUE(p.istUnberuehrt());
    EXPECT_EQ(faktenstandAus(u"geprueft"_qs), Faktenstand::geprueft);
    EXPECT_EQ(titel(Faktenstand::geprueft), u"Geprüft"_qs);
    EXPECT_EQ(titel(Zitatstand::offen), u"Nicht angefragt"_qs);
    EXPECT_EQ(zitatstandAus(u"geprueft"_qs), std::nullopt);
    EXPECT_EQ(pruefartAus(u"Fakt"_qs), std::nullopt);
}

TEST(Pruefung, StoredChecksOfAProject) {
    QTemporaryDir ordner;
    Bibliothek b(ordner.filePath(u"b.sqlite"_qs), false);
    hilfen::projektRoh(b, u"p1"_qs);
    hilfen::projektRoh(b, u"p2"_qs);

    Pruefung fakt(u"p1"_qs, Pruefart::fakt, u"Im Jahr 2020 stieg die Zahl."_qs);
    fakt.stand = u"geprueft"_qs;
    fakt.notiz = u"Destatis 2021, S. 4"_qs;
    Pruefung zitat(u"p1"_qs, Pruefart::zitat, u"das ist gut"_qs);
    zitat.person = u"Frau Meier"_qs;  // open, but with a person: stored
    Pruefung anderes(u"p2"_qs, Pruefart::fakt, fakt.text);
    anderes.stand = u"falsch"_qs;
    setze(b, fakt);
    setze(b, zitat);
    setze(b, anderes);
    setze(b, Pruefung(u"p1"_qs, Pruefart::fakt, u"Unberührt 5."_qs));  // default: no row

    auto alle = pruefungen(b, u"p1"_qs);
    ASSERT_EQ(alle.size(), 2u);
    EXPECT_EQ(alle.at(fakt.schluessel()), fakt);
    EXPECT_EQ(alle.at(zitat.schluessel()), zitat);
    EXPECT_EQ(pruefungen(b, u"p2"_qs).at(anderes.schluessel()), anderes);

    // An unchanged check writes nothing; a changed one updates its row.
    const std::int64_t vorher = b.schreibe([](Verbindung& v) { return v.ganzzahl("SELECT total_changes()").value_or(0); });
    setze(b, fakt);
    EXPECT_EQ(b.schreibe([](Verbindung& v) { return v.ganzzahl("SELECT total_changes()").value_or(0); }), vorher);
    fakt.notiz = u"Gespräch mit Frau Meier"_qs;
    setze(b, fakt);
    EXPECT_EQ(pruefungen(b, u"p1"_qs).at(fakt.schluessel()).notiz, fakt.notiz);

    // Back to its default: the row goes.
    fakt.stand = u"offen"_qs;
    fakt.notiz.clear();
    setze(b, fakt);
    EXPECT_EQ(pruefungen(b, u"p1"_qs).count(fakt.schluessel()), 0u);
    EXPECT_EQ(hilfen::zahl(b, "SELECT count(*) FROM pruefung WHERE projekt_id = 'p1'"), 1);

    // Inside an outer write transaction that fails, nothing stays.
    Pruefung neu(u"p1"_qs, Pruefart::fakt, u"Neu 3."_qs);
    neu.stand = u"unklar"_qs;
    EXPECT_THROW(b.inEinemZug([&] {
        setze(b, neu);
        EXPECT_EQ(pruefungen(b, u"p1"_qs).count(neu.schluessel()), 1u);
        throw std::runtime_error("abbrechen");
    }),
                 std::runtime_error);
    EXPECT_EQ(pruefungen(b, u"p1"_qs).count(neu.schluessel()), 0u);

    // A project's checks go with it.
    b.schreibe([](Verbindung& v) { v.fuehreAus("DELETE FROM projekt WHERE id = 'p2'"); });
    EXPECT_EQ(hilfen::zahl(b, "SELECT count(*) FROM pruefung WHERE projekt_id = 'p2'"), 0);
}
