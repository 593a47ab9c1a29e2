// The plain-text and Markdown readers of the manuscript import, and the text
// of files in the encodings users save them in.
#include "LesewerftKern/Einfuhr/Textlesen.hpp"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "hilfen.hpp"

using namespace LesewerftKern;

namespace {

QString u(const char* t) { return QString::fromUtf8(t); }
const QChar mk(fussnotenmarke);

// Writes a file with python3, so the bytes come from an encoder other than ours.
QString schreibeMitPython(const QTemporaryDir& ordner, const char* name, const char* ausdruck) {
    const QString pfad = ordner.filePath(u(name));
    QProcess p;
    p.start(u("/usr/bin/python3"), {u("-c"), u("import sys; open(sys.argv[1], 'wb').write(%1)").arg(u(ausdruck)), pfad});
    p.waitForFinished(20000);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return pfad;
}

std::vector<QString> texte(const Arbeitsdokument& d) {
    std::vector<QString> t;
    for (const Rohabsatz& a : d.absaetze) t.push_back(a.text());
    return t;
}

}  // namespace

TEST(TextAus, KodierungenVonDateien) {
    QTemporaryDir ordner;
    struct Fall {
        const char* name;
        const char* ausdruck;
        const char* text;
    } faelle[] = {
        {"utf8.txt", "'Größe\\r\\nzweite\\rdritte'.encode('utf-8')", "Größe\nzweite\ndritte"},
        {"bom.txt", "'\\ufeffGröße'.encode('utf-8')", "Größe"},
        {"le.txt", "'\\ufeffGröße 😀'.encode('utf-16-le')", "Größe 😀"},
        {"be.txt", "'\\ufeffGröße'.encode('utf-16-be')", "Größe"},
        {"cp1252.txt", "'Größe – „Zitat“ €'.encode('cp1252')", "Größe – „Zitat“ €"},
        // Even-length Windows-1252 text that UTF-16 without a mark would take.
        {"cp1252gerade.txt", "'Größe'.encode('cp1252')", "Größe"},
        // Å is 0x81 in Mac OS Roman, a byte Windows-1252 leaves undefined.
        {"mac.txt", "'Åpfel ç Größe'.encode('mac_roman')", "Åpfel ç Größe"},
        {"leer.txt", "b''", ""},
    };
    for (const Fall& f : faelle) {
        const QString pfad = schreibeMitPython(ordner, f.name, f.ausdruck);
        EXPECT_EQ(textAus(pfad), u(f.text)) << f.name;
    }
}

TEST(TextAus, BinaerUndFehlendeDatei) {
    QTemporaryDir ordner;
    const QString binaer = schreibeMitPython(ordner, "bild.png", "b'\\x89PNG\\r\\n\\x1a\\n\\x00\\x00\\x00\\rIHDR'");
    try {
        textAus(binaer);
        ADD_FAILURE() << "binary read as text";
    } catch (const Lesefehler& f) {
        EXPECT_EQ(f.satz, u("Die Datei ließ sich nicht als Text lesen. Speichere sie als UTF-8 und versuch es "
                            "noch einmal."));
    }
    EXPECT_THROW(textAus(ordner.filePath(u("fehlt.txt"))), Dateifehler);
}

TEST(LiesText, Absaetze) {
    struct Fall {
        const char* text;
        std::vector<const char*> absaetze;
    } faelle[] = {
        {"Einleitung\n\nDies ist ein Satz,\nder weitergeht.", {"Einleitung", "Dies ist ein Satz, der weitergeht."}},
        {"Satz eins.\nSatz zwei.\n3 Methoden", {"Satz eins.", "Satz zwei.", "3 Methoden"}},
        {"Satz eins.\nSatz zwei.\n3 Methoden\n", {"Satz eins. Satz zwei.", "3 Methoden"}},
        {"Text davor\n2.1 Stand der Forschung\nText danach\n\nEnde",
         {"Text davor", "2.1 Stand der Forschung", "Text danach", "Ende"}},
        {"Text davor\n2.1 Stand der Forschung.\nText danach\n\nEnde",
         {"Text davor 2.1 Stand der Forschung. Text danach", "Ende"}},
        {"  \t\n\u00A0Wort\u2003\n\n", {"Wort"}},
        {"", {}},
        {"Ein\uE000 Zeichen\n", {"Ein Zeichen"}},
    };
    for (const Fall& f : faelle) {
        const Arbeitsdokument d = liesText(u(f.text));
        std::vector<QString> erwartet;
        for (const char* a : f.absaetze) erwartet.push_back(u(a));
        EXPECT_EQ(texte(d), erwartet) << f.text;
        EXPECT_EQ(d.quelle, Gliederungsquelle::muster);
        for (const Rohabsatz& a : d.absaetze) {
            EXPECT_FALSE(a.ebene);
            EXPECT_TRUE(a.fussnoten.isEmpty());
            EXPECT_EQ(a.stuecke.size(), 1u);
        }
    }
    // A numbered line of 100 characters joins its neighbours.
    const QString lang = u("2 ") + QString(98, QLatin1Char('x'));
    EXPECT_EQ(liesText(u("a\n") + lang + u("\nb\n\nc")).absaetze.size(), 2u);
    EXPECT_EQ(liesText(u("a\n") + lang.left(99) + u("\nb\n\nc")).absaetze.size(), 4u);
}

TEST(LiesMarkdown, Bloecke) {
    const Arbeitsdokument d = liesMarkdown(u(
        "## Methoden ##\n"        // 0 heading 2
        "# C#\n"                  // 1 heading 1 "C"
        "#Titel\n"                // 2 text (joined with the next line)
        "####### sieben\n"
        "\n"
        "> a\n"                   // 3
        "> b\n"                   // 4
        ">> c\n"                  // 5
        ">\n"                     // 6
        "- Punkt\n"               // 7
        "    - tiefer\n"          // 8
        "\t- Tab\n"               // 9
        "          - zehn\n"      // 10
        "1. Einleitung\n"         // 11
        "3) Ergebnisse\n"         // 12
        "1.5 Ergebnisse\n"        // 13 text
        "* * *\n"                 // 14 bullet "* *"
        "---\n"                   // joined with 13? no: closed by list before; gathered
        "\n"
        "Text vor Tabelle\n"      // 15/16
        "| Kopf | B |\n"
        "|---|:---:|\n"
        "| 1 | *2* |\n"
        "| 3 | 4[^x] |\n"
        "Text nach Tabelle\n"
        "\n"
        "![Aufbau der Studie](bild.png)\n"
        "![](bild.png)\n"
        "Ein ![Bild](b.png) im Satz\n"));
    std::vector<std::pair<Rohabsatz::Art::Fall, QString>> ist;
    for (const Rohabsatz& a : d.absaetze) ist.emplace_back(a.art.fall, a.text());
    using F = Rohabsatz::Art::Fall;
    const std::vector<std::pair<F, QString>> erwartet = {
        {F::text, u("Methoden")},
        {F::text, u("C")},
        {F::text, u("#Titel ####### sieben")},
        {F::zitat, u("a")},
        {F::zitat, u("b")},
        {F::zitat, u("c")},
        {F::zitat, u("")},
        {F::aufzaehlung, u("Punkt")},
        {F::aufzaehlung, u("tiefer")},
        {F::aufzaehlung, u("Tab")},
        {F::aufzaehlung, u("zehn")},
        {F::nummeriert, u("Einleitung")},
        {F::nummeriert, u("Ergebnisse")},
        {F::text, u("1.5 Ergebnisse")},
        {F::aufzaehlung, u("*")},
    };
    ASSERT_GE(ist.size(), erwartet.size());
    for (std::size_t i = 0; i < erwartet.size(); ++i) {
        EXPECT_EQ(ist[i], erwartet[i]) << i;
    }
    EXPECT_EQ(d.absaetze[0].ebene, 2);
    EXPECT_EQ(d.absaetze[1].ebene, 1);
    EXPECT_FALSE(d.absaetze[2].ebene);
    EXPECT_TRUE(d.absaetze[6].stuecke.empty());
    EXPECT_EQ(d.absaetze[7].art.ebene, 0);
    EXPECT_EQ(d.absaetze[8].art.ebene, 2);
    EXPECT_EQ(d.absaetze[9].art.ebene, 1);
    EXPECT_EQ(d.absaetze[10].art.ebene, 3);
    EXPECT_EQ(d.quelle, Gliederungsquelle::vorlagen);

    // After the numbered items: "1.5 Ergebnisse" is text, "* * *" an item,
    // "---" text; then the table closes the text before it and is closed by
    // the text after it.
    std::vector<std::pair<F, QString>> rest(ist.begin() + 13, ist.end());
    const std::vector<std::pair<F, QString>> restErwartet = {
        {F::text, u("1.5 Ergebnisse")}, {F::aufzaehlung, u("*")}, {F::text, u("---")},
        {F::text, u("Text vor Tabelle")}, {F::tabelle, u("")},      {F::text, u("Text nach Tabelle")},
        {F::abbildung, u("")},          {F::abbildung, u("")},     {F::text, u("Ein ![Bild](b.png) im Satz")},
    };
    EXPECT_EQ(rest, restErwartet);
    const Rohabsatz& tabelle = d.absaetze[17];
    ASSERT_EQ(tabelle.art.fall, F::tabelle);
    const std::vector<QStringList> reihen = {{u("Kopf"), u("B")}, {u("1"), u("*2*")}, {u("3"), u("4[^x]")}};
    EXPECT_EQ(tabelle.art.zeilen, reihen);
    EXPECT_EQ(d.absaetze[19].art.titel, u("Aufbau der Studie"));
    EXPECT_EQ(d.absaetze[20].art.titel, std::nullopt);
}

TEST(LiesMarkdown, FussnotenCodeUndAuszeichnung) {
    const Arbeitsdokument d = liesMarkdown(u(
        "Text[^1] und mehr[^x].\n"
        "\n"
        "```python\n"
        "  eingerückt\n"
        "\n"
        "[^y]: im Code\n"
        "```\n"
        "Ein **fetter** und *kursiver* Satz\n"
        "\n"
        "Ohne[^fehlt] Definition, fremdes \uE000 Zeichen\n"
        "[^1]: Erste.\n"
        "[^x]: Zweite\n"
        "    Fortsetzung\n"));
    ASSERT_EQ(d.absaetze.size(), 5u);
    const Rohabsatz& a = d.absaetze[0];
    ASSERT_EQ(a.stuecke.size(), 1u);
    EXPECT_EQ(a.stuecke[0].text, u("Text") + mk + u(" und mehr") + mk + u("."));
    EXPECT_EQ(a.fussnoten, QStringList({u("Erste."), u("Zweite Fortsetzung")}));
    EXPECT_EQ(d.absaetze[1].stuecke[0].text, u("  eingerückt"));
    EXPECT_EQ(d.absaetze[2].stuecke[0].text, u(""));
    const std::vector<Stueck> laeufe = {{u("Ein "), false, false}, {u("fetter"), false, true},
                                        {u(" und "), false, false}, {u("kursiver"), true, false},
                                        {u(" Satz"), false, false}};
    EXPECT_EQ(d.absaetze[3].stuecke, laeufe);
    // The file's own U+E000 is gone: one mark, one (empty) footnote text.
    const QString letzter = d.absaetze[4].stuecke.empty() ? QString() : d.absaetze[4].stuecke[0].text;
    EXPECT_EQ(letzter.count(mk), 1);
    EXPECT_EQ(d.absaetze[4].fussnoten, QStringList({QString()}));
    EXPECT_EQ(liesMarkdown(u("Nur Text")).quelle, Gliederungsquelle::muster);
}

// The same fixtures, read by pandoc's CommonMark reader: heading levels, list
// kinds, footnote texts and table rows agree.
TEST(LiesMarkdown, StimmtMitPandocUeberein) {
    const QString quelle = u(
        "# Einleitung\n\nDer Text[^a] beginnt.\n\n## Stand der Forschung\n\n- erster Punkt\n- zweiter Punkt\n\n"
        "1. eins\n2. zwei\n\n| Alter | n |\n|---|---|\n| 20 | 4 |\n| 30 | 5 |\n\n### Tiefer\n\n> Zitat\n\n"
        "[^a]: Vgl. Muster (2019), S. 4.\n");
    QProcess p;
    p.start(u("pandoc"), {u("-f"), u("commonmark_x"), u("-t"), u("json")});
    if (!p.waitForStarted(10000)) GTEST_SKIP() << "pandoc fehlt";
    p.write(quelle.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(30000);
    const QJsonArray bloecke = QJsonDocument::fromJson(p.readAllStandardOutput()).object()[u("blocks")].toArray();

    std::vector<int> pandocEbenen;
    QStringList pandocListen;
    std::vector<QStringList> pandocReihen;
    int pandocNoten = 0;
    std::function<QString(const QJsonArray&)> klartext = [&](const QJsonArray& inhalte) {
        QString t;
        for (const auto& i : inhalte) {
            const QJsonObject o = i.toObject();
            const QString art = o[u("t")].toString();
            if (art == u("Str")) t += o[u("c")].toString();
            else if (art == u("Space")) t += u(" ");
            else if (art == u("Note")) ++pandocNoten;
        }
        return t;
    };
    for (const auto& b : bloecke) {
        const QJsonObject o = b.toObject();
        const QString art = o[u("t")].toString();
        if (art == u("Header")) pandocEbenen.push_back(o[u("c")].toArray()[0].toInt());
        if (art == u("BulletList")) pandocListen.push_back(u("aufzaehlung"));
        if (art == u("OrderedList")) pandocListen.push_back(u("nummeriert"));
        if (art == u("Para")) klartext(o[u("c")].toArray());
        if (art == u("Table")) {
            const QJsonArray c = o[u("c")].toArray();
            auto zeileAus = [&](const QJsonArray& reihe) {
                QStringList z;
                for (const auto& zelle : reihe[1].toArray())
                    z.push_back(klartext(zelle.toArray()[4].toArray()[0].toObject()[u("c")].toArray()));
                return z;
            };
            for (const auto& r : c[3].toObject().isEmpty() ? c[3].toArray()[1].toArray() : QJsonArray())
                pandocReihen.push_back(zeileAus(r.toArray()));
            for (const auto& r : c[4].toArray()[0].toArray()[3].toArray()) pandocReihen.push_back(zeileAus(r.toArray()));
        }
    }

    const Arbeitsdokument d = liesMarkdown(quelle);
    std::vector<int> ebenen;
    QStringList listen;
    std::vector<QStringList> reihen;
    QStringList noten;
    Rohabsatz::Art::Fall vorige = Rohabsatz::Art::Fall::text;
    for (const Rohabsatz& a : d.absaetze) {
        if (a.ebene) ebenen.push_back(*a.ebene);
        const auto f = a.art.fall;
        if ((f == Rohabsatz::Art::Fall::aufzaehlung || f == Rohabsatz::Art::Fall::nummeriert) && f != vorige)
            listen.push_back(f == Rohabsatz::Art::Fall::aufzaehlung ? u("aufzaehlung") : u("nummeriert"));
        if (f == Rohabsatz::Art::Fall::tabelle) reihen = a.art.zeilen;
        noten += a.fussnoten;
        vorige = f;
    }
    EXPECT_EQ(ebenen, pandocEbenen);
    EXPECT_EQ(listen, pandocListen);
    EXPECT_EQ(reihen, pandocReihen);
    EXPECT_EQ(noten, QStringList({u("Vgl. Muster (2019), S. 4.")}));
    EXPECT_EQ(int(noten.size()), pandocNoten);
}
