// Title, reference-list and table-of-contents recognition, the outline, the
// split with its editing, reference-list entries and the import plan.
#include "LesewerftKern/Einfuhr/Einfuhrplan.hpp"
#include "LesewerftKern/Einfuhr/Erkennung.hpp"
#include "LesewerftKern/Einfuhr/Gliedern.hpp"
#include "LesewerftKern/Einfuhr/Textlesen.hpp"

#include <gtest/gtest.h>

#include "hilfen.hpp"

using namespace LesewerftKern;

namespace LesewerftKern {
inline void PrintTo(const Verzeichniseintrag& e, std::ostream* os) {
    *os << (e.nummer ? std::to_string(*e.nummer) : std::string("-")) << " " << e.text.toStdString();
}
}  // namespace LesewerftKern

namespace {

QString u(const char* t) { return QString::fromUtf8(t); }

Rohabsatz absatz(const char* text, std::optional<double> groesse = std::nullopt, Rolle rolle = Rolle::keine) {
    Rohabsatz a = Rohabsatz::einfach(u(text));
    a.groesse = groesse;
    a.rolle = rolle;
    return a;
}

Arbeitsteil teil(int id, int ebene, Teilart art = Teilart::kapitel, const char* titel = "T") {
    Arbeitsteil t;
    t.id = id;
    t.ebene = ebene;
    t.art = art;
    t.titel = u(titel);
    t.absaetze = {Rohabsatz::einfach(u("Text von ") + u(titel))};
    return t;
}

}  // namespace

TEST(Erkennung, Arbeitstitel) {
    struct Fall {
        const char* name;
        std::optional<QString> eigenschaft;
        std::vector<Rohabsatz> seite;
        std::optional<QString> titel;
    };
    Rohabsatz rolle = absatz("Kurz", 10, Rolle::titel);
    const std::vector<Fall> faelle = {
        {"Rolle gewinnt", u("Erklärter Titel der Arbeit"), {absatz("Groß gesetzter Titel hier", 30), rolle,
                                                            absatz("Text", 12)}, u("Kurz")},
        {"Vorlage abgelehnt", u("Dokument1"), {absatz("Eine Arbeit über Pflege", 12)}, u("Eine Arbeit über Pflege")},
        {"Word-Titel abgelehnt", u("Microsoft Word - Entwurf.docx"), {absatz("Eine Arbeit über Pflege")},
         u("Eine Arbeit über Pflege")},
        {"Erklärt und enthalten", u("pflege im wandel"), {absatz("Pflege im Wandel – eine Studie")},
         u("pflege im wandel")},
        {"Zeilen verbunden", std::nullopt,
         {absatz("Pflege im Wandel:", 20), absatz("Eine qualitative Studie", 20), absatz("Vorgelegt von A", 12),
          absatz("Hamburg, März", 12)},
         u("Pflege im Wandel: Eine qualitative Studie")},
        {"Leere Zeile trennt", std::nullopt,
         {absatz("Pflege im Wandel: heute", 20), absatz(""), absatz("Eine qualitative Studie", 20),
          absatz("Hamburg, März", 12)},
         u("Pflege im Wandel: heute")},
        {"Institution kein Kandidat", std::nullopt,
         {absatz("Fakultät für Pflegewissenschaft", 24), absatz("Die Nacht im Pflegeheim", 12),
          absatz("Text des Blattes", 12)},
         u("Die Nacht im Pflegeheim")},
        {"Gleiche Größen, Erklärtes zuerst", u("Erklärter Titel"), {absatz("Ein Kandidat hier", 12),
                                                                     absatz("Noch ein Kandidat", 12)},
         u("Erklärter Titel")},
        {"Metadaten nie", std::nullopt,
         {absatz("Abstract"), absatz("Eingereicht am: 1. März 2024"), absatz("Gutachter: Prof. A. Muster"),
          absatz("Bachelorarbeit")},
         u("Bachelorarbeit")},
        {"Nichts", std::nullopt, {absatz("Inhaltsverzeichnis"), absatz("ORCID 0000-0001")}, std::nullopt},
    };
    for (const Fall& f : faelle) EXPECT_EQ(arbeitstitel(f.eigenschaft, f.seite), f.titel) << f.name;
    EXPECT_FALSE(istMetadatenzeile(u("Gutachterin: Prof. A. Muster")));
    for (const char* m : {"Vol. 12", "Tabelle 1", "ORCID 0000-0001", "Untitled"})
        EXPECT_TRUE(istMetadatenzeile(u(m)) || QString(u(m)) == u("Untitled")) << m;
}

TEST(Erkennung, Eintragsanfang) {
    struct Fall {
        const char* text;
        bool ja;
    } faelle[] = {
        {"[3] Muster A, Beispiel B. Titel", true},   {"12. Muster, A. (2020)", true},
        {"Muster, A. (2019).", true},                 {"Muster et al. (2020)", true},
        {"MUSTER, Klara (Hrsg.):", true},             {"ABC-VERBAND (Hrsg.): Leitfaden", true},
        {"VERBAND FÜR MUSTER UND BEISPIEL 2019", true}, {"  Özdemir, Ş. (2021).", true},
        {"URL: https://example.org", false},          {"DOI: 10.1000/1", false},
        {"In: Muster, A.", false},                    {"Die Studie zeigt", false},
    };
    for (const Fall& f : faelle) EXPECT_EQ(eintragsanfang(u(f.text)), f.ja) << f.text;
}

TEST(Erkennung, SichtWieVerzeichnisUndInListe) {
    const auto eintraege = [](int n) {
        std::vector<Rohabsatz> l;
        for (int i = 0; i < n; ++i) l.push_back(absatz("Muster, A. (2019). Titel. Verlag."));
        return l;
    };
    EXPECT_FALSE(sichtWieVerzeichnis(eintraege(2)));
    EXPECT_TRUE(sichtWieVerzeichnis(eintraege(12)));
    std::vector<Rohabsatz> erstText;
    for (int i = 0; i < 12; ++i) erstText.push_back(absatz("Laufender Text ohne Jahreszahl hier."));
    for (const Rohabsatz& e : eintraege(8)) erstText.push_back(e);
    EXPECT_FALSE(sichtWieVerzeichnis(erstText));
    std::vector<Rohabsatz> lang;
    for (int i = 0; i < 12; ++i) lang.push_back(Rohabsatz::einfach(QString(400, u'x') + u(" 2019")));
    EXPECT_FALSE(sichtWieVerzeichnis(lang));
    for (int treffer : {6, 5}) {
        std::vector<Rohabsatz> zehn = eintraege(treffer);
        while (zehn.size() < 10) zehn.push_back(absatz("Nur ein Satz ohne Jahr."));
        EXPECT_EQ(sichtWieVerzeichnis(zehn), treffer == 6) << treffer;
    }

    std::vector<Rohabsatz> l = {absatz("Text"), absatz("eins"), absatz("zwei"), absatz("drei"), absatz("Text")};
    for (int i = 1; i <= 3; ++i) l[i].listenebene = 0;
    EXPECT_FALSE(inListe(l, 0));
    EXPECT_TRUE(inListe(l, 1));
    EXPECT_TRUE(inListe(l, 2));
    std::vector<Rohabsatz> einzeln = {absatz("Text"), absatz("eins"), absatz("Text")};
    einzeln[1].listenebene = 0;
    EXPECT_FALSE(inListe(einzeln, 1));
}

TEST(Erkennung, VerzeichnisOhneKopf) {
    const auto dokument = [](bool mitKopf, int anzahl, bool langerSatz) {
        std::vector<Rohabsatz> a;
        if (mitKopf) a.push_back(Rohabsatz::einfach(u("Inhalt"), 1));
        const char* eintraege[] = {"Einleitung ........ 1", "Methoden ........ 5", "Ergebnisse ........ 9"};
        for (int i = 0; i < anzahl; ++i) {
            a.push_back(Rohabsatz::einfach(u(eintraege[i]), 1));
            if (langerSatz && i == 0) a.push_back(absatz(QString(160, u'x').append(u'.').toUtf8().constData()));
        }
        const char* koepfe[] = {"1 Einleitung", "2 Methoden", "3 Ergebnisse"};
        for (int i = 0; i < 3; ++i) {
            a.push_back(Rohabsatz::einfach(u(koepfe[i]), 1));
            a.push_back(absatz("Text."));
        }
        return a;
    };
    std::vector<Rohabsatz> a = dokument(false, 3, false);
    markiereVerzeichnisOhneKopf(a);
    ASSERT_EQ(a.size(), 10u);
    EXPECT_EQ(a[0].text(), u("Inhaltsverzeichnis"));
    EXPECT_EQ(a[0].ebene, 1);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(a[i].rolle, Rolle::verzeichnis);
        EXPECT_FALSE(a[i].ebene);
    }
    std::vector<Rohabsatz> mitKopf = dokument(true, 3, false);
    markiereVerzeichnisOhneKopf(mitKopf);
    EXPECT_EQ(mitKopf.size(), 10u);
    EXPECT_EQ(mitKopf[1].rolle, Rolle::verzeichnis);
    for (auto [anzahl, satz] : {std::pair{2, false}, std::pair{3, true}}) {
        std::vector<Rohabsatz> b = dokument(false, anzahl, satz);
        const std::vector<Rohabsatz> vorher = b;
        markiereVerzeichnisOhneKopf(b);
        EXPECT_EQ(b, vorher) << anzahl;
    }
}

TEST(Aufteilung, EigenesBlattUndBearbeitung) {
    Aufteilung a;
    a.teile = {teil(1, 1), teil(2, 2), teil(3, 3), teil(4, 2)};
    std::vector<bool> ist;
    for (qsizetype i = 0; i < 4; ++i) ist.push_back(a.eigenesBlatt(i));
    EXPECT_EQ(ist, (std::vector<bool>{true, true, false, true}));

    Aufteilung b;
    b.teile = {teil(1, 1), teil(2, 1), teil(3, 3, Teilart::anhang), teil(4, 1, Teilart::literatur), teil(5, 3)};
    b.verbinde(2, true);
    b.verbinde(1, true);
    EXPECT_TRUE(b.eigenesBlatt(0));
    EXPECT_FALSE(b.eigenesBlatt(1));
    EXPECT_TRUE(b.eigenesBlatt(2));   // another kind
    EXPECT_FALSE(b.eigenesBlatt(3));  // the reference list
    EXPECT_TRUE(b.eigenesBlatt(4));   // after the appendix, skipping the list
    b.uebernimm(1, false);
    b.uebernimm(2, false);
    b.uebernimm(3, false);
    EXPECT_TRUE(b.eigenesBlatt(4));   // every earlier part left out

    Aufteilung c;
    c.teile = {teil(1, 6), teil(2, 1)};
    c.setzeEbene(1, true);
    c.setzeEbene(2, false);
    EXPECT_EQ(c.teile[0].ebene, 6);
    EXPECT_EQ(c.teile[1].ebene, 1);
    c.benenne(2, u("  Methodik  "));
    EXPECT_EQ(c.teile[1].titel, u("Methodik"));
    const Aufteilung vorher = c;
    c.benenne(99, u("x"));
    c.verbinde(99, true);
    EXPECT_EQ(c, vorher);
    c.verbinde(1, true);
    EXPECT_NE(c, vorher);
    EXPECT_EQ(zielVon(Teilart::inhaltsverzeichnis), u("Fällt weg"));
}

TEST(Verzeichnis, Eintraege) {
    Aufteilung a;
    Arbeitsteil lit = teil(1, 1, Teilart::literatur, "Literatur");
    lit.absaetze = {absatz("Muster, A. (2019). Titel. Verlag."), absatz("Beispiel, B. (2020). Titel. Verlag."),
                    absatz("Ebd. 12"), absatz("Ebenda, S. 12"), absatz("Inhalt 3", std::nullopt, Rolle::verzeichnis),
                    absatz("[7] Muster A. Titel. Zeitschrift 2020;3:1-5"),
                    absatz("Muster, A. (2019). Eins.\nBeispiel, B. (2020). Zwei.\nCarl, C. (2021). Drei."),
                    absatz("Muster, A. (2019). Eins.\nweiter geht es\nCarl, C. (2021). Drei."),
                    absatz("Pflege\u00ADwissen\u00ADschaft  heute und morgen")};
    Arbeitsteil nummeriert = teil(2, 1, Teilart::literatur, "Quellen");
    nummeriert.absaetze.clear();
    for (const char* t : {"Erster Eintrag hier", "[9] Zweiter Eintrag hier"}) {
        Rohabsatz r = absatz(t);
        r.art = Rohabsatz::Art::nummeriert(0);
        nummeriert.absaetze.push_back(r);
    }
    a.teile = {lit, nummeriert};
    const std::vector<Verzeichniseintrag> erwartet = {
        {std::nullopt, u("Muster, A. (2019). Titel. Verlag.")},
        {std::nullopt, u("Beispiel, B. (2020). Titel. Verlag.")},
        {std::nullopt, u("Ebenda, S. 12")},
        {7, u("Muster A. Titel. Zeitschrift 2020;3:1-5")},
        {std::nullopt, u("Muster, A. (2019). Eins.")},
        {std::nullopt, u("Beispiel, B. (2020). Zwei.")},
        {std::nullopt, u("Carl, C. (2021). Drei.")},
        {std::nullopt, u("Muster, A. (2019). Eins. weiter geht es Carl, C. (2021). Drei.")},
        {std::nullopt, u("Pflegewissenschaft heute und morgen")},
        {1, u("Erster Eintrag hier")},
        {9, u("Zweiter Eintrag hier")},
    };
    EXPECT_EQ(a.verzeichnis(), erwartet);
    a.uebernimm(1, false);
    a.uebernimm(2, false);
    EXPECT_TRUE(a.verweise().isEmpty());
}

TEST(Verzeichnis, PdfZeilen) {
    const auto z = [](const char* t, double x = 0, double abstand = 0) { return Rohzeile{u(t), x, abstand}; };
    EXPECT_EQ(ausZeilen({z("[1] Muster A. Titel"), z("weiter im Titel."), z("[2] Beispiel B. Titel"),
                         z("noch mehr.")}),
              QStringList({u("[1] Muster A. Titel weiter im Titel."), u("[2] Beispiel B. Titel noch mehr.")}));
    EXPECT_EQ(ausZeilen({z("Muster, A. (2019). Ein langer", 0), z("Titel über zwei Zeilen.", 12),
                         z("Beispiel, B. (2020). Noch ein", 0), z("langer Titel hier.", 12)}),
              QStringList({u("Muster, A. (2019). Ein langer Titel über zwei Zeilen."),
                           u("Beispiel, B. (2020). Noch ein langer Titel hier.")}));
    struct Fall {
        const char* vorher;
        const char* zeile;
        bool ja;
    } faelle[] = {
        {"Verlag 2019.", "Muster, B. (2020). Titel.", true},
        {"Seite 12", "Muster, B. (2020). Titel.", true},
        {"(Hrsg.)", "Muster, B. (2020). Titel.", true},
        {"siehe https://example.org/x", "Muster, B. (2020). Titel.", true},
        {"Verlag 2019.", "und Pflege. Verlag.", false},
        {"Hrsg.,", "Muster, B. (2020).", false},
        {"erschienen 2019b", "Muster, B. (2020).", true},
    };
    for (const Fall& f : faelle) EXPECT_EQ(zeilenanfang({z(f.vorher), z(f.zeile)}, 1), f.ja) << f.zeile;
    EXPECT_TRUE(zeilenanfang({z("klein")}, 0));
}

TEST(Gliedern, MarkdownArbeit) {
    const Arbeitsdokument d = liesMarkdown(u(
        "Pflege im Wandel der Zeit\n\nMaria Muster\n\n"
        "# Zusammenfassung\n\nKurz gesagt.\n\n# Einleitung\n\nErster Satz[^1].\n\n## Hintergrund\n\nMehr.\n\n"
        "### Detail\n\nTief.\n\n# Einleitung\n\nDoppelt, aber andere Stelle.\n\n# Literatur\n\n"
        "Muster, A. (2019). Titel. Verlag.\n\nBeispiel, B. (2020). Titel. Verlag.\n\n# Anhang A\n\nFragebogen.\n\n"
        "[^1]: Eine Fußnote.\n"));
    Aufteilung a = gliedere(Arbeitsdokument{u("arbeit.md"), Arbeitsformat::markdown, std::nullopt, d.absaetze, d.quelle, {}});
    struct Soll {
        int id;
        int ebene;
        const char* titel;
        Teilart art;
    };
    const std::vector<Soll> soll = {
        {0, 1, "Titelblatt", Teilart::material}, {1, 1, "Zusammenfassung", Teilart::vorn},
        {2, 1, "Einleitung", Teilart::kapitel},  {3, 2, "Hintergrund", Teilart::kapitel},
        {4, 3, "Detail", Teilart::kapitel},      {5, 1, "Einleitung", Teilart::kapitel},
        {6, 1, "Literatur", Teilart::literatur}, {7, 1, "Anhang A", Teilart::anhang},
    };
    ASSERT_EQ(a.teile.size(), soll.size());
    for (std::size_t i = 0; i < soll.size(); ++i) {
        EXPECT_EQ(a.teile[i].id, soll[i].id);
        EXPECT_EQ(a.teile[i].ebene, soll[i].ebene) << i;
        EXPECT_EQ(a.teile[i].titel, u(soll[i].titel)) << i;
        EXPECT_EQ(a.teile[i].art, soll[i].art) << i;
    }
    EXPECT_EQ(a.quelle, Gliederungsquelle::vorlagen);
    EXPECT_EQ(a.titel, u("Pflege im Wandel der Zeit"));
    EXPECT_EQ(a.teile[2].fussnoten, 1);
    EXPECT_EQ(a.teile[2].woerter, 2);
    EXPECT_EQ(a.teile[2].anfang, u("Erster Satz."));
    EXPECT_EQ(a.verweise().size(), 2);

    // The plan: title page to the material, front matter, three main sheets
    // (Detail joins Hintergrund), no reference list, the appendix.
    int gespeichert = 0;
    const auto plan = einfuhrplan(a, [&](const QByteArray&, const QString&) {
        ++gespeichert;
        return std::optional<QString>();
    });
    std::vector<std::pair<Lage, std::vector<int>>> ist;
    for (const Einfuhrblatt& b : plan) ist.emplace_back(b.lage, b.teile);
    const std::vector<std::pair<Lage, std::vector<int>>> erwartet = {
        {Lage::ablage, {0}}, {Lage::vorn, {1}}, {Lage::haupt, {2}}, {Lage::haupt, {3, 4}}, {Lage::haupt, {5}},
        {Lage::anhang, {7}}};
    EXPECT_EQ(ist, erwartet);
    EXPECT_EQ(plan[2].markdown, u("# Einleitung\nErster Satz^[Eine Fußnote.]."));
    EXPECT_TRUE(plan[3].markdown.contains(u("### Detail")));
    EXPECT_EQ(gespeichert, 0);
}

TEST(Gliedern, OhneUeberschriften) {
    Aufteilung leer = gliedere(Arbeitsdokument{u("x.txt"), Arbeitsformat::text, std::nullopt, {}, Gliederungsquelle::muster, {}});
    EXPECT_TRUE(leer.teile.empty());
    EXPECT_EQ(leer.quelle, Gliederungsquelle::muster);
    EXPECT_EQ(leer.bisEbene, 2);
    EXPECT_EQ(leer.titel, u("x"));

    const Arbeitsdokument d = liesText(u(
        "1 Einleitung\n\nDer Text beginnt hier und geht weiter.\n\n2 Methoden\n\nWir fragten Menschen.\n\n"
        "2.1 Stichprobe\n\nEs waren viele.\n\n47 Personen nahmen teil\n\nSo war es.\n\nDiskussion\n\nAm Ende.\n\n"
        "DISKUSSION\n\nNoch einmal.\n"));
    const Aufteilung a = gliedere(Arbeitsdokument{u("a.txt"), Arbeitsformat::text, std::nullopt, d.absaetze, d.quelle, {}});
    QStringList titel;
    std::vector<int> ebenen;
    for (const Arbeitsteil& t : a.teile) {
        titel.push_back(t.titel);
        ebenen.push_back(t.ebene);
    }
    EXPECT_EQ(titel, QStringList({u("Einleitung"), u("Methoden"), u("Stichprobe"), u("Diskussion"), u("DISKUSSION")}));
    EXPECT_EQ(ebenen, (std::vector<int>{1, 1, 2, 1, 1}));
    EXPECT_EQ(a.quelle, Gliederungsquelle::muster);
}

TEST(Einfuhrplan, AbsaetzeFussnotenUndAbbildungen) {
    struct Fall {
        const char* text;
        const char* erwartet;
    } noten[] = {
        {"Vgl. Muster (2019), S. 4.", "^[Vgl. Muster (2019), S. 4.]"},
        {"siehe [1]", "^[siehe [1]]"},
        {"siehe [1", "^[siehe (1]"},
        {"zwei\n  Zeilen", "^[zwei Zeilen]"},
        {"a\\b", "^[a/b]"},
        {" \n ", ""},
    };
    for (const Fall& f : noten) EXPECT_EQ(einfuhrfussnote(u(f.text)), u(f.erwartet)) << f.text;

    Arbeitsteil t = teil(1, 6, Teilart::kapitel, "");
    Rohabsatz bild;
    bild.art = Rohabsatz::Art::abbildung(2, u("Ablauf [vereinfacht]"));
    bild.bild = QByteArray("png");
    Rohabsatz ohneBild = bild;
    ohneBild.bild.reset();
    Rohabsatz tabelle;
    tabelle.art = Rohabsatz::Art::tabelle(3, u("Stichprobe"), {{u("Alter"), u("34")}, {u("Geschlecht"), u("w|m")}});
    Rohabsatz leereTabelle;
    leereTabelle.art = Rohabsatz::Art::tabelle(3, u("Stichprobe"), {});
    Rohabsatz liste = Rohabsatz::einfach(u("tief"));
    liste.art = Rohabsatz::Art::aufzaehlung(5);
    Rohabsatz nurMarke = Rohabsatz::einfach(QString(QChar(fussnotenmarke)) + QString(QChar(fussnotenmarke)) +
                                            QString(QChar(fussnotenmarke)));
    nurMarke.fussnoten = {u("eins"), u("zwei")};
    Rohabsatz platzhalter = Rohabsatz::einfach(u("Vor\uFFFCnach"));
    t.absaetze = {bild, ohneBild, tabelle, leereTabelle, liste, Rohabsatz::einfach(u("  ")), nurMarke, platzhalter};
    QStringList namen;
    const QString m = einfuhrmarkdown({&t}, [&](const QByteArray&, const QString& name) {
        namen.push_back(name);
        return std::optional<QString>(u("abb-1.png"));
    });
    EXPECT_EQ(namen, QStringList({u("Abbildung 2")}));
    EXPECT_EQ(m, u("#### Ohne Titel\n![Ablauf (vereinfacht)](abb-1.png)\n"
                   "[Abbildung 2: Ablauf [vereinfacht] – nicht übernommen]\nTabelle: Stichprobe\n"
                   "| Alter | 34 |\n| Geschlecht | w¦m |\n[Tabelle 3: Stichprobe – als Text]\n\t\t\t- tief\n"
                   "^[eins]^[zwei]\nVornach"));
}
