// The output record's measures, the text functions, the style sheet's worked
// values, sheet marks, abbreviations, and the paragraphs built from sheets.
#include "LesewerftKern/Ausgabe/Arbeitsausgabe.hpp"
#include "LesewerftKern/Ausgabe/Worddatei.hpp"
#include "LesewerftKern/Pruefen/Stilpruefung.hpp"
#include "ausgabehilfen.hpp"
#include "hilfen.hpp"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace LesewerftKern;
using ausgabehilfen::blatt;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

Arbeitsausgabe ausgabe(std::vector<Textblatt> blaetter, const char* stilname = "apa",
                       QString quellen = QStringLiteral("[]"), QHash<QString, QString> kennungen = {},
                       bool inFussnoten = false, const char* sprache = "de-DE") {
    return Arbeitsausgabe(QStringLiteral("Titel"), std::move(blaetter), std::move(quellen),
                          ausgabehilfen::stil(stilname), q(sprache), inFussnoten, std::move(kennungen));
}

// The paragraphs as short lines: art/stufe, number, plain text, and marks.
QStringList kurz(const Ausgabeabsaetze& a) {
    QStringList z;
    for (const Ausgabeabsatz& p : a.absaetze) {
        QString s = QString::number(int(p.art)) + QLatin1Char('/') + QString::number(p.stufe);
        if (!p.nummer.isEmpty()) s += QLatin1String(" #") + p.nummer;
        s += QLatin1String(" ") + schlicht(p.stuecke);
        if (p.einschub) s += p.einschub->art == Einschub::Art::tabelle ? QLatin1String(" [Tabelle]") : QLatin1String(" [Bild]");
        if (p.darunter) s += QLatin1String(" [darunter]");
        if (p.marke) s += QLatin1String(" @") + *p.marke;
        if (p.blatt) s += QLatin1String(" ^") + *p.blatt;
        z << s;
    }
    return z;
}

}  // namespace

TEST(Seitenbild, Textbreite) {
    struct Fall {
        int links, rechts, breite;
    };
    for (const Fall& f : {Fall{25, 25, 9072}, Fall{100, 100, 2880}, Fall{1, 25, 11906 - 57 - 1417}, Fall{0, 0, 11906}}) {
        Seitenbild s;
        s.links = f.links;
        s.rechts = f.rechts;
        EXPECT_EQ(s.textbreite(), f.breite) << f.links << "/" << f.rechts;
    }
}

TEST(Deckblatt, LeerTrotzLeerraum) {
    Deckblatt d;
    EXPECT_TRUE(d.leer());
    d.verfasser = QStringLiteral(" \t\n ");
    d.datum = QStringLiteral("\r\n");
    EXPECT_TRUE(d.leer());
    d.matrikel = QStringLiteral(" 1 ");
    EXPECT_FALSE(d.leer());
    EXPECT_EQ(Erklaerung::vorgabe().text.toUtf8().size(), 357);
}

TEST(Wordtext, XmlUndLauf) {
    struct Fall {
        QString ein;
        const char* aus;
    };
    const Fall faelle[] = {
        {q("a<b&\""), "a&lt;b&amp;&quot;"},
        {q("zwei\nZeilen\r"), "zweiZeilen"},
        {q("it's > \u2010 \t"), "it's &gt; - \t"},
        {q("x\uFFFCy\uFFFE\uFFFF\u0001"), "xy"},
        {QString(QChar(0xD800)) + q("a") + QChar(0xDC00) + q("\U0001F600"), "a\xF0\x9F\x98\x80"},
        {q("\uFFFD"), "\xEF\xBF\xBD"},
    };
    for (const Fall& f : faelle) EXPECT_EQ(xml(f.ein).toUtf8(), QByteArray(f.aus));

    EXPECT_EQ(lauf(q("a\tb"), true, true),
              q("<w:r><w:rPr><w:b/><w:i/></w:rPr><w:t xml:space=\"preserve\">a</w:t><w:tab/>"
                "<w:t xml:space=\"preserve\">b</w:t></w:r>"));
    EXPECT_EQ(lauf(QString(), false, false), q("<w:r><w:t xml:space=\"preserve\"></w:t></w:r>"));
}

TEST(Wordtext, Blattmarken) {
    struct Fall {
        QString id;
        std::optional<QString> marke;
    };
    const QString achtunddreissig(38, QLatin1Char('a'));
    const Fall faelle[] = {
        {q("1B4E28BA-2FA1-11D2-883F-0016D3CCA427"), q("_s1B4E28BA2FA111D2883F0016D3CCA427")},
        {achtunddreissig, q("_s") + achtunddreissig},
        {QString(39, QLatin1Char('a')), std::nullopt},
        {q("äöü-ß"), std::nullopt},
        {q("Ab-ä9"), q("_sAb9")},
        {QString(), std::nullopt},
    };
    for (const Fall& f : faelle) EXPECT_EQ(blattmarke(f.id), f.marke) << f.id.toStdString();
    EXPECT_EQ(blattmarke(achtunddreissig)->size(), 40);
}

// The style sheet's values for the default layout and the edges of size,
// line spacing, justification and font names.
TEST(Vorlagen, WerteJeSeitenbild) {
    const QString s = vorlagen(q("de-DE"), Seitenbild());
    for (const char* teil : {
             "w:ascii=\"Times New Roman\"", "<w:sz w:val=\"24\"/><w:szCs w:val=\"24\"/><w:lang w:val=\"de-DE\"/>",
             "<w:spacing w:before=\"0\" w:after=\"160\" w:line=\"360\" w:lineRule=\"auto\"/></w:pPr></w:pPrDefault>",
             "w:styleId=\"Title\"><w:name w:val=\"Title\"/><w:basedOn w:val=\"Normal\"/><w:next w:val=\"Normal\"/>"
             "<w:qFormat/><w:pPr><w:spacing w:before=\"0\" w:after=\"480\" w:line=\"276\" w:lineRule=\"auto\"/></w:pPr>"
             "<w:rPr><w:b/><w:sz w:val=\"40\"/>",
             "w:styleId=\"Heading1\"", "<w:outlineLvl w:val=\"0\"/></w:pPr><w:rPr><w:b/><w:sz w:val=\"32\"/>",
             "<w:outlineLvl w:val=\"1\"/></w:pPr><w:rPr><w:b/><w:sz w:val=\"28\"/>",
             "<w:outlineLvl w:val=\"3\"/></w:pPr><w:rPr><w:b/><w:i/><w:sz w:val=\"24\"/>",
             "w:styleId=\"FootnoteText\"><w:name w:val=\"footnote text\"/><w:basedOn w:val=\"Normal\"/><w:next "
             "w:val=\"Normal\"/><w:pPr><w:spacing w:before=\"0\" w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/>"
             "</w:pPr><w:rPr><w:sz w:val=\"20\"/>",
             "w:styleId=\"Tabellentext\"><w:name w:val=\"Tabellentext\"/>", "w:pos=\"9062\"",
             "<w:jc w:val=\"center\"/>"}) {
        EXPECT_TRUE(s.contains(q(teil))) << teil;
    }
    EXPECT_EQ(s.count(q("<w:jc ")), 1);

    struct Fall {
        int groesse;
        double zeile;
        const char* erwartet;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Fall faelle[] = {
        {5, 1.5, "<w:sz w:val=\"16\"/><w:szCs w:val=\"16\"/><w:lang"},
        {20, 1.5, "<w:sz w:val=\"32\"/><w:szCs w:val=\"32\"/><w:lang"},
        {20, 1.5, "<w:b/><w:sz w:val=\"48\"/>"},
        {9, 1.5, "w:styleId=\"Quellenangabe\"><w:name w:val=\"Quellenangabe\"/><w:basedOn w:val=\"Normal\"/><w:next "
                 "w:val=\"Normal\"/><w:pPr><w:spacing w:before=\"80\" w:after=\"240\" w:line=\"240\" "
                 "w:lineRule=\"auto\"/></w:pPr><w:rPr><w:sz w:val=\"16\"/>"},
        {11, 1.5, "<w:rPr><w:sz w:val=\"18\"/><w:szCs w:val=\"18\"/></w:rPr></w:style><w:style w:type=\"character\""},
        {20, 1.5, "<w:rPr><w:sz w:val=\"28\"/><w:szCs w:val=\"28\"/></w:rPr></w:style><w:style w:type=\"character\""},
        {12, 1.0, "w:line=\"240\" w:lineRule=\"auto\"/></w:pPr></w:pPrDefault>"},
        {12, 0.5, "w:line=\"240\" w:lineRule=\"auto\"/></w:pPr></w:pPrDefault>"},
        {12, 1.15, "w:line=\"276\" w:lineRule=\"auto\"/></w:pPr></w:pPrDefault>"},
        {12, 2.0, "w:line=\"480\" w:lineRule=\"auto\"/></w:pPr></w:pPrDefault>"},
        {12, 4.0, "w:line=\"720\" w:lineRule=\"auto\"/></w:pPr></w:pPrDefault>"},
        {12, nan, "w:line=\"240\" w:lineRule=\"auto\"/></w:pPr></w:pPrDefault>"},
    };
    for (const Fall& f : faelle) {
        Seitenbild sb;
        sb.groesse = f.groesse;
        sb.zeilenabstand = f.zeile;
        EXPECT_TRUE(vorlagen(q("de-DE"), sb).contains(q(f.erwartet))) << f.groesse << " " << f.zeile << " " << f.erwartet;
    }

    Seitenbild block;
    block.blocksatz = true;
    block.schrift = q("\"Libertine\" & <Co>");
    block.links = block.rechts = 100;
    const QString b = vorlagen(q("en-US"), block);
    EXPECT_TRUE(b.contains(q("w:line=\"360\" w:lineRule=\"auto\"/><w:jc w:val=\"both\"/></w:pPr></w:pPrDefault>")));
    // Title, four headings, Bibliography, TOCHeading, three TOC levels,
    // Caption, the table text, Quellenangabe and TableofFigures.
    EXPECT_EQ(b.count(q("<w:jc w:val=\"left\"/>")), 14);
    EXPECT_TRUE(b.contains(q("w:ascii=\"Libertine &amp; &lt;Co&gt;\"")));
    EXPECT_TRUE(b.contains(q("w:pos=\"2870\"")));
    EXPECT_TRUE(b.contains(q("<w:lang w:val=\"en-US\"/>")));
}

TEST(Abkuerzungen, KurzUndLang) {
    for (const char* ja : {"WHO", "COVID-19", "MeSH", "ICN"}) EXPECT_TRUE(istKuerzel(q(ja))) << ja;
    for (const char* nein : {"W", "Who", "ABCDEFGHIJK", "K.O.", "19-COVID", ""}) EXPECT_FALSE(istKuerzel(q(nein))) << nein;

    EXPECT_EQ(abkuerzungen({q("Die Weltgesundheitsorganisation (WHO) empfiehlt es.")}),
              (std::vector<Abkuerzung>{{q("WHO"), q("Weltgesundheitsorganisation")}}));
    EXPECT_EQ(abkuerzungen({q("Die WHO (World Health Organization) sagt."), q("Die WHO (Welt Gesundheit Orga)")}),
              (std::vector<Abkuerzung>{{q("WHO"), q("World Health Organization")}}));
    EXPECT_TRUE(abkuerzungen({q("gezeigt (siehe oben)"), q("gezeigt (vgl. Kapitel 3)")}).empty());
    // Sorted by the short form, case ignored.
    const auto zwei = abkuerzungen({q("International Council of Nurses (ICN) und Deutsche Gesellschaft für "
                                      "Pflegewissenschaft (DGP), auch Evidence-based Nursing (EbN).")});
    ASSERT_EQ(zwei.size(), 3u);
    EXPECT_EQ(zwei[0].kurz, q("DGP"));
    EXPECT_EQ(zwei[1].kurz, q("EbN"));
    EXPECT_EQ(zwei[1].lang, q("Evidence-based Nursing"));
    EXPECT_EQ(zwei[2].lang, q("International Council of Nurses"));
}

// Sheets given as main, front, appendix come out front, main, appendix;
// the sheets' first paragraphs carry their ids.
TEST(Ausgabeabsaetze, ReihenfolgeUndGrenzen) {
    Textblatt geloescht = blatt("weg", Lage::haupt, q("Gelöscht."));
    geloescht.geloescht = QDateTime::currentDateTimeUtc();
    Textblatt material = blatt("mat", Lage::haupt, q("Material."));
    material.material = true;
    const auto a = ausgabeabsaetze(ausgabe({blatt("h", Lage::haupt, q("# Methode\n\nText.")), geloescht, material,
                                            blatt("v", Lage::vorn, q("Vorwort.")),
                                            blatt("x", Lage::ablage, q("Abgelegt.")),
                                            blatt("a", Lage::anhang, q("Anhang."))}));
    EXPECT_EQ(kurz(a), (QStringList{q("1/0 Vorwort. ^v"), q("2/1 #1 Methode ^h"), q("1/0 Text."), q("1/0 Anhang. ^a")}));
    EXPECT_EQ(a.hauptAb, 1);
    EXPECT_EQ(a.anhangAb, 3);

    const auto vorn = ausgabeabsaetze(ausgabe({blatt("v", Lage::vorn, q("A.\n\nB."))}));
    EXPECT_EQ(vorn.hauptAb, 2);
    EXPECT_EQ(vorn.anhangAb, 2);
    const auto nichts = ausgabeabsaetze(ausgabe({}));
    EXPECT_EQ(nichts.hauptAb, 0);
    EXPECT_EQ(nichts.anhangAb, 0);
}

TEST(Ausgabeabsaetze, TabellenAbbildungenUndQuellenzeilen) {
    struct Fall {
        const char* name;
        const char* text;
        QStringList erwartet;
    };
    const Fall faelle[] = {
        {"Beschriftung über der Tabelle", "Tabelle: Stichprobe {#tab:s}\n| a | b |\n|---|---|\n| 1 | 2 |\n",
         {q("1/0 #1 Stichprobe [Tabelle] @_Ref100000001 ^b")}},
        {"Beschriftung vor einem Absatz bleibt Absatz", "Tabelle: Stichprobe {#tab:s}\nEin Absatz.\n",
         {q("1/0 Tabelle: Stichprobe ^b"), q("1/0 Ein Absatz.")}},
        {"Beschriftung unter der Tabelle", "| a |\n| 1 |\nTable: Unten\n", {q("1/0 #1 Unten [Tabelle] ^b")}},
        {"Platzhalter-Beschriftung ist leer", "| a |\nTabelle: Beschriftung\n", {q("1/0 #1  [Tabelle] ^b")}},
        {"Quelle unter der Abbildung", "![Ablauf](a.png){#abb:a}\nQuelle: eigene Darstellung\n",
         {q("1/0 #1 Ablauf [Bild] @_Ref100000001 ^b"), q("1/0 Quelle: eigene Darstellung [darunter]")}},
        {"Quelle nach einem Absatz", "Text.\nQuelle: eigene\n", {q("1/0 Text. ^b"), q("1/0 Quelle: eigene")}},
        {"leere Quelle unter der Tabelle", "| a |\nQuelle:\n", {q("1/0 #1  [Tabelle] ^b")}},
        {"zwei Abbildungen, eine Kennung doppelt",
         "![Eins](1.png){#abb:x}\n\n![Zwei](2.png){#abb:y}\n\n![Drei](3.png){#abb:x}\n",
         {q("1/0 #1 Eins [Bild] @_Ref100000001 ^b"), q("1/0 #2 Zwei [Bild] @_Ref100000002"), q("1/0 #3 Drei [Bild]")}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(kurz(ausgabeabsaetze(ausgabe({blatt("b", Lage::haupt, q(f.text))}))), f.erwartet);
    }
    // The separator row is skipped only as the second line.
    const auto t = ausgabeabsaetze(ausgabe({blatt("b", Lage::haupt, q("| a |\n|---|\n| 1 |\n|---|\n"))}));
    ASSERT_EQ(t.absaetze.size(), 1u);
    EXPECT_EQ(t.absaetze[0].einschub->zeilen.size(), 3u);
}

TEST(Ausgabeabsaetze, BelegeUndFussnoten) {
    const QString quellen = QLatin1Char('[') + ausgabehilfen::quelleCsl("Q1", "Meyer", 2020, "Pflege") + QLatin1Char(']');
    const QHash<QString, QString> kennungen{{q("meyer2020"), q("Q1")}};
    struct Fall {
        const char* name;
        const char* stil;
        bool inFussnoten;
        const char* text;
        const char* schlicht;  // the paragraph's plain text
        int fussnoten;
    };
    const Fall faelle[] = {
        {"im Text", "apa", false, "Wie gezeigt [@meyer2020].", "Wie gezeigt (Meyer, 2020).", 0},
        {"als Fußnote, Punkt davor", "apa", true, "Wie gezeigt [@meyer2020].", "Wie gezeigt.", 1},
        {"als Fußnote, Punkt doppelt", "apa", true, "Wie gezeigt. [@meyer2020].", "Wie gezeigt.", 1},
        {"als Fußnote, Komma davor", "chicago-note-bibliography", false, "Erst [@meyer2020], dann.", "Erst, dann.", 1},
        {"unbekannte Quelle", "apa", false, "Siehe [@fehlt].", "Siehe (Quelle fehlt).", 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto a = ausgabeabsaetze(ausgabe({blatt("b", Lage::haupt, q(f.text))}, f.stil, quellen, kennungen, f.inFussnoten));
        ASSERT_EQ(a.absaetze.size(), 1u);
        EXPECT_EQ(schlicht(a.absaetze[0].stuecke), q(f.schlicht));
        const auto n = std::count_if(a.absaetze[0].stuecke.begin(), a.absaetze[0].stuecke.end(),
                                     [](const Ausgabestueck& s) { return s.art == Ausgabestueck::Art::fussnote; });
        EXPECT_EQ(n, f.fussnoten);
    }
    // The bibliography comes from the same run.
    const auto a = ausgabeabsaetze(ausgabe({blatt("b", Lage::haupt, q("[@meyer2020]"))}, "apa", quellen, kennungen));
    ASSERT_EQ(a.verzeichnis.size(), 1u);
    EXPECT_EQ(a.verzeichnis[0].id, "Q1");
}

TEST(Ausgabeabsaetze, RandnotizenAlsKommentare) {
    auto notiz = [](const char* zitat, qint64 stelle, const char* text, bool ersatz = false) {
        Randnotiz r;
        r.id = QString::fromUtf8(text);
        r.zitat = QString::fromUtf8(zitat);
        r.stelle = stelle;
        r.text = QString::fromUtf8(text);
        r.erstellt = QDateTime(QDate(2024, 5, 1), QTime(14, 3, 7), Qt::UTC);
        if (ersatz) r.ersatz = QStringLiteral("neu");
        return r;
    };
    Arbeitsausgabe a = ausgabe({blatt("b", Lage::haupt, q("Erster Satz hier.\n\nZweiter Satz."))});
    a.notizen.insert(q("b"), {notiz("Satz", 20, "nah am zweiten"), notiz("fehlt", 0, "weg"),
                              notiz("Erster", 0, "mit Ersatz", true), notiz("hier.\n\nZweiter", 12, "über zwei")});
    const auto e = ausgabeabsaetze(a);
    ASSERT_EQ(e.absaetze.size(), 2u);
    // "Satz" nearest to 20 is the one in the second paragraph (at 27) rather
    // than the first (at 7); the note whose quote runs on is cut at its
    // paragraph's end.
    std::vector<int> erstes, zweites;
    for (const auto& s : e.absaetze[0].stuecke)
        if (s.art == Ausgabestueck::Art::kommentarAnfang) erstes.push_back(s.id);
    for (const auto& s : e.absaetze[1].stuecke)
        if (s.art == Ausgabestueck::Art::kommentarAnfang) zweites.push_back(s.id);
    EXPECT_EQ(erstes, std::vector<int>{1});
    EXPECT_EQ(zweites, std::vector<int>{0});
}

// Images as they go into the package: kept or turned into PNG, sized at their
// own resolution (96 dpi when they record none or less than 50).
TEST(Wordbild, ArtUndGroesse) {
    QTemporaryDir ordner;
    struct Fall {
        const char* name;
        QByteArray daten;
        const char* endung;
        qint64 breite, hoehe;
    };
    const Fall faelle[] = {
        {"ohne pHYs.png", ausgabehilfen::png(1200, 800), "png", 5760000, 3840000},
        // 11,811 dots per metre is 299.9994 dpi, the closest a PNG comes to 300.
        {"300 dpi.png", ausgabehilfen::png(600, 600, 11811), "png", 1828804, 1828804},
        {"30 dpi.png", ausgabehilfen::png(600, 600, 1181), "png", 5040000, 5040000},
        {"bild.bmp", ausgabehilfen::bmp(96, 48), "png", 914400, 457200},
        {"punkt.gif", ausgabehilfen::gif(), "gif", 9525, 9525},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString pfad = ordner.filePath(QString::fromUtf8(f.name));
        hilfen::schreibeDatei(pfad, f.daten);
        const auto b = wordbild(pfad);
        ASSERT_TRUE(b.has_value());
        EXPECT_EQ(b->endung, QString::fromUtf8(f.endung));
        EXPECT_EQ(b->breite, f.breite);
        EXPECT_EQ(b->hoehe, f.hoehe);
        if (QString::fromUtf8(f.endung) == QLatin1String("gif")) EXPECT_EQ(b->daten, f.daten);
        else EXPECT_TRUE(b->daten.startsWith("\x89PNG"));
    }
    hilfen::schreibeDatei(ordner.filePath(QStringLiteral("kaputt.png")), "\x89PNG kein Bild");
    EXPECT_FALSE(wordbild(ordner.filePath(QStringLiteral("kaputt.png"))).has_value());
    EXPECT_FALSE(wordbild(ordner.filePath(QStringLiteral("fehlt.png"))).has_value());
}
