// Carrying out and undoing a manuscript import on a real library, and the
// margin notes made of Word comments.
#include "LesewerftKern/Einfuhr/Einfuhrplan.hpp"
#include "LesewerftKern/Einfuhr/Gliedern.hpp"
#include "LesewerftKern/Einfuhr/Textlesen.hpp"
#include "LesewerftKern/Blaetter/Kalender.hpp"
#include "blatthilfen.hpp"

#include "absturz.hpp"

#include <QDir>
#include <QFile>

using namespace LesewerftKern;
using blatthilfen::zeit;

namespace {

QString u(const char* t) { return QString::fromUtf8(t); }

const char* kArbeit =
    "Pflege im Wandel der Zeit\n\n"
    "# Zusammenfassung\n\nKurz gesagt.\n\n"
    "# Einleitung\n\nErster Satz[^1] mit **Nachdruck**.\n\n## Hintergrund\n\nMehr Text hier.\n\n"
    "# Methoden\n\nWir fragten zehn Menschen.\n\n"
    "# Literatur\n\nMuster, A. (2019). Titel. Verlag.\n\n"
    "# Anhang A\n\nFragebogen \uFFFC mit Platzhalter.\n\n"
    "[^1]: Eine Fußnote.\n";

class Einfuhrbibliothek : public blatthilfen::Blattplaetze {
  protected:
    std::vector<Einfuhrblatt> plan(const char* markdown = kArbeit) {
        const Arbeitsdokument d = liesMarkdown(u(markdown));
        Aufteilung a = gliedere(Arbeitsdokument{u("arbeit.md"), Arbeitsformat::markdown, std::nullopt, d.absaetze,
                                                d.quelle, {}});
        // One figure with image data, stored into a folder of its own.
        Rohabsatz bild;
        bild.art = Rohabsatz::Art::abbildung(1, u("Ablauf"));
        bild.bild = QByteArray("\x89PNG-Daten");
        a.teile.back().absaetze.push_back(bild);
        return einfuhrplan(a, [&](const QByteArray& daten, const QString& name) -> std::optional<QString> {
            const QString datei = name + u(".png");
            QFile f(bilder.filePath(datei));
            if (!f.open(QIODevice::WriteOnly) || f.write(daten) != daten.size()) return std::nullopt;
            return datei;
        });
    }

    // Every row of the tables an import writes, for comparing whole states.
    QStringList stand() {
        return b->lies([](Verbindung& v) {
            QStringList l;
            for (const char* sql :
                 {"SELECT id || '|' || ifnull(bereich_id,'') || '|' || lage || '|' || rang || '|' || markdown || '|' "
                  "|| ifnull(geloescht,'') FROM textblatt ORDER BY id",
                  "SELECT projekt_id || tag || '|' || anfang || '|' || stand || '|' || ifnull(ziel,'') FROM schreibtag "
                  "ORDER BY 1",
                  "SELECT bereich_id || tag || '|' || woerter FROM tagesanfang ORDER BY 1",
                  "SELECT id || '|' || ifnull(ziel_tag,'') || '|' || ifnull(ziel_tagesanfang,'') FROM bereich ORDER BY 1",
                  "SELECT blatt_id || datei || zeit FROM blatteinfuhr ORDER BY 1",
                  "SELECT id || textblatt_id FROM textblatt_notiz ORDER BY 1"}) {
                auto a = v.anweisung(sql);
                while (a.schritt()) l.push_back(a.text(0));
            }
            return l;
        });
    }

    void tageslog(const QString& heute) {
        b->schreibe([&](Verbindung& v) {
            v.fuehreAus("UPDATE projekt SET tagesziel = 500 WHERE id = ?", p);
            v.fuehreAus("INSERT INTO tagesanfang (bereich_id, tag, woerter) VALUES (?, ?, 100)", w, heute);
            v.fuehreAus("INSERT INTO schreibtag (projekt_id, tag, anfang, stand, ziel) VALUES (?, ?, 100, 130, 500)",
                        p, heute);
            v.fuehreAus("UPDATE bereich SET ziel_mass = 'zeichen', ziel_tag = ?, ziel_tagesanfang = 1000 WHERE id = ?",
                        heute, w);
        });
    }

    QTemporaryDir bilder;
};

TEST_F(Einfuhrbibliothek, EinfuhrErsetzenUndWiderrufen) {
    const QDateTime jetzt = zeit("2031-03-09T10:00:00.000Z");
    const QString heute = tag(jetzt, Kalender::aktuell());
    blatt(p, u("X"), w, "haupt", 0, u("Eigenes Blatt"));
    blatt(p, u("M"), std::nullopt, "ablage", 0, u("Material"));
    tageslog(heute);
    const QStringList leer = stand();

    const std::vector<Einfuhrblatt> erster = plan();
    ASSERT_EQ(erster.size(), 6u);  // title page, front matter, two chapters, appendix... see below
    for (const Einfuhrblatt& e : erster) EXPECT_FALSE(e.markdown.contains(QChar(0xFFFC))) << e.markdown.toStdString();
    EXPECT_TRUE(QFile::exists(bilder.filePath(u("Abbildung 1.png"))));
    EXPECT_EQ(b->fruehereEinfuhr(p, u("arbeit.md")), std::nullopt);

    const Einfuhrwechsel e1 = b->fuehreEinfuhrAus(p, u("arbeit.md"), erster, false, jetzt);
    EXPECT_EQ(e1.neue.size(), 6);
    EXPECT_TRUE(e1.ersetzt.isEmpty());
    EXPECT_EQ(b->fruehereEinfuhr(p, u("arbeit.md")), (FruehereEinfuhr{jetzt, 6}));
    EXPECT_EQ(platz(w, "haupt"), QStringList({u("X"), e1.neue[2], e1.neue[3], e1.neue[4]}));
    EXPECT_EQ(platz(std::nullopt, "ablage"), QStringList({u("M"), e1.neue[0]}));
    EXPECT_EQ(platz(w, "vorn"), QStringList({e1.neue[1]}));
    EXPECT_EQ(platz(w, "anhang"), QStringList({e1.neue[5]}));
    EXPECT_EQ(zahl("SELECT count(*) FROM textblatt WHERE markdown LIKE ?", u("%\uFFFC%")), 0);
    EXPECT_EQ(text("SELECT erstellt FROM textblatt WHERE id = ?", e1.neue[2]),
              text("SELECT ? ", u("2031-03-09 10:00:00.002")));

    // Only the main text counts: "Erster Satz mit Nachdruck." (4), "Mehr Text
    // hier." (3), "Wir fragten zehn Menschen." (4) and the three headings (3).
    const std::int64_t woerter = e1.verschoben.woerter;
    EXPECT_GT(woerter, 10);
    EXPECT_EQ(zahl("SELECT woerter FROM tagesanfang WHERE bereich_id = ? AND tag = ?", w, heute), 100 + woerter);
    EXPECT_EQ(zahl("SELECT anfang FROM schreibtag WHERE projekt_id = ? AND tag = ?", p, heute), 100 + woerter);
    EXPECT_EQ(zahl("SELECT stand FROM schreibtag WHERE projekt_id = ? AND tag = ?", p, heute), 130 + woerter);
    EXPECT_EQ(zahl("SELECT ziel_tagesanfang FROM bereich WHERE id = ?", w), 1000 + e1.verschoben.zeichen);

    // A second import of the same file, replacing the first.
    const QDateTime spaeter = jetzt.addSecs(60);
    const Einfuhrwechsel e2 = b->fuehreEinfuhrAus(p, u("arbeit.md"), erster, true, spaeter);
    EXPECT_EQ(e2.ersetzt.size(), 6);
    EXPECT_EQ(e2.verschoben, (Einfuhrwechsel::Verschiebung{}));
    EXPECT_EQ(platz(w, "haupt"), QStringList({u("X"), e2.neue[2], e2.neue[3], e2.neue[4]}));
    EXPECT_EQ(zahl("SELECT count(*) FROM textblatt WHERE geloescht = ?", u("2031-03-09 10:01:00.000")), 6);
    EXPECT_EQ(b->fruehereEinfuhr(p, u("arbeit.md")), (FruehereEinfuhr{spaeter, 6}));

    // Undo the second, then the first: every row as before.
    EXPECT_TRUE(b->widerrufe(e2, {}, spaeter));
    EXPECT_EQ(b->fruehereEinfuhr(p, u("arbeit.md")), (FruehereEinfuhr{jetzt, 6}));
    EXPECT_TRUE(b->widerrufe(e1, {}, spaeter));
    EXPECT_EQ(stand(), leer);
}

TEST_F(Einfuhrbibliothek, WiderrufNachAenderungUndVerschobenerTag) {
    const QDateTime jetzt = zeit("2031-03-09T10:00:00.000Z");
    const Einfuhrwechsel e = b->fuehreEinfuhrAus(p, u("a.md"), plan(), false, jetzt);
    const QStringList nachEinfuhr = stand();
    b->sichere(BlattId(e.neue[2]), u("# Geändert"), jetzt.addSecs(10));
    const QStringList geaendert = stand();
    EXPECT_FALSE(b->widerrufe(e, {}, jetzt.addSecs(20)));
    EXPECT_EQ(stand(), geaendert);
    Q_UNUSED(nachEinfuhr);

    // Undone on the next day: that day's writing row moves back; with no
    // row that day but one earlier, one is made from it.
    const Einfuhrwechsel f = b->fuehreEinfuhrAus(p, u("b.md"), plan(), false, jetzt);
    const QDateTime morgen = jetzt.addDays(1);
    const QString gestern = tag(jetzt, Kalender::aktuell());
    const QString heute = tag(morgen, Kalender::aktuell());
    b->schreibe([&](Verbindung& v) {
        v.fuehreAus("INSERT INTO schreibtag (projekt_id, tag, anfang, stand) VALUES (?, ?, 5, 7)", p, gestern);
        v.fuehreAus("UPDATE projekt SET tagesziel = 300 WHERE id = ?", p);
    });
    EXPECT_TRUE(b->widerrufe(f, {}, morgen));
    EXPECT_EQ(zahl("SELECT anfang FROM schreibtag WHERE projekt_id = ? AND tag = ?", p, heute), 0);
    EXPECT_EQ(zahl("SELECT ziel FROM schreibtag WHERE projekt_id = ? AND tag = ?", p, heute), 300);
}

TEST_F(Einfuhrbibliothek, SchlechterPlanSchreibtNichts) {
    const QStringList vorher = stand();
    Einfuhrblatt mitPlatzhalter{Lage::haupt, u("Text \uFFFC"), {1}, {}};
    try {
        b->fuehreEinfuhrAus(p, u("a.md"), {mitPlatzhalter}, false, zeit("2031-03-09T10:00:00.000Z"));
        ADD_FAILURE();
    } catch (const PlatzhalterImText& f) {
        EXPECT_EQ(f.meldung(), u("Darin steht ein Platzhalter ohne Beleg. Dein Text bleibt hier stehen. Setz den "
                                  "Beleg an dieser Stelle neu ein, dann wird wieder gesichert."));
    }
    b->schreibe([&](Verbindung& v) {
        v.fuehreAus("PRAGMA foreign_keys = OFF");
        v.fuehreAus("DELETE FROM bereich WHERE id = ?", w);
    });
    const QStringList ohneBereich = stand();
    EXPECT_THROW(b->fuehreEinfuhrAus(p, u("a.md"), plan(), false, zeit("2031-03-09T10:00:00.000Z")), BlattFehlt);
    EXPECT_EQ(stand(), ohneBereich);
    EXPECT_NE(vorher, ohneBereich);
}

// A process killed while it imports leaves either none or all of an import.
TEST(EinfuhrAbsturz, AllesOderNichts) {
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(u("bibliothek.sqlite"));
    std::vector<Einfuhrblatt> grosserPlan;
    for (int i = 0; i < 60; ++i)
        grosserPlan.push_back(Einfuhrblatt{Lage::haupt, u("# Kapitel %1\n").arg(i) + QString(2000, u'x'), {i}, {}});
    {
        Bibliothek b(pfad, false);
        b.schreibe([&](Verbindung& v) {
            v.fuehreAus("INSERT INTO projekt (id, titel, typ, frage, zitierstil, ki_regel, erstellt) "
                        "VALUES ('P', 'T', 'Hausarbeit', '', 'apa', 'erlaubt', '2031-03-07 10:00:00.000')");
        });
    }
    const Absturz a = toeteNachMeldungen(5, [&](int meldung) {
        try {
            Bibliothek b(pfad, false);
            QDateTime jetzt = zeit("2031-03-09T10:00:00.000Z");
            for (;;) {
                jetzt = jetzt.addSecs(1);
                b.fuehreEinfuhrAus(u("P"), u("a.md"), grosserPlan, true, jetzt);
                const char fertig = 1;
                if (write(meldung, &fertig, 1) != 1) _exit(2);
            }
        } catch (...) {
            _exit(1);
        }
    });
    ASSERT_EQ(a.gemeldet, 5);
    ASSERT_TRUE(a.getoetet);
    Bibliothek b(pfad, false);
    const auto [lebend, zeiten] = b.lies([](Verbindung& v) {
        return std::pair{v.ganzzahl("SELECT count(*) FROM textblatt WHERE geloescht IS NULL").value_or(-1),
                         v.ganzzahl("SELECT count(DISTINCT e.zeit) FROM blatteinfuhr e JOIN textblatt t ON "
                                    "t.id = e.blatt_id WHERE t.geloescht IS NULL")
                             .value_or(-1)};
    });
    EXPECT_EQ(lebend, 60);
    EXPECT_EQ(zeiten, 1);
    EXPECT_EQ(b.fruehereEinfuhr(u("P"), u("a.md"))->blaetter, 60);
}

}  // namespace

namespace {

Wordkommentar kommentar(const QString& zitat, const QString& kontext, const QString& autor = QString()) {
    Wordkommentar k;
    k.autor = autor;
    k.text = u("Bitte prüfen");
    k.zitat = zitat;
    k.kontext = kontext;
    return k;
}

class Kommentarbibliothek : public Einfuhrbibliothek {
  protected:
    std::vector<Randnotiz> notizenVon(const QString& markdown, const std::vector<Wordkommentar>& kommentare) {
        const Einfuhrwechsel e = b->fuehreEinfuhrAus(p, u("k.docx"), {Einfuhrblatt{Lage::haupt, markdown, {1}, kommentare}},
                                                     false, zeit("2031-03-09T10:00:00.000Z"));
        return b->randnotizen(e.neue[0]);
    }
};

}  // namespace

TEST_F(Kommentarbibliothek, Anker) {
    const QString zerlegt = u("U\u0308bung");
    struct Fall {
        const char* name;
        QString markdown;
        Wordkommentar kommentar;
        qsizetype stelle;
        QString zitat;
    };
    const std::vector<Fall> faelle = {
        {"Stelle auch früher im Blatt", u("Die Pflege ist wichtig. Pflege braucht Zeit."),
         kommentar(u("Pflege"), u("Die Pflege ist wichtig. ")), 24, u("Pflege")},
        {"Leerzeichen vor der Stelle gehören zum Kontext", u("Erst Pflege, dann wieder   Pflege."),
         kommentar(u("Pflege"), u("Erst Pflege, dann wieder   ")), 27, u("Pflege")},
        {"Punktkommentar", u("Die Pflege ist wichtig, sehr wichtig."),
         kommentar(QString(), u("Die Pflege ist wichtig, sehr wichtig")), 29, u("wichtig")},
        {"Beleg davor", u("Laut [@muster2019] ist Pflege wichtig."),
         kommentar(u("Pflege"), u("Laut Muster (2019) ist ")), 11, u("Pflege")},
        {"Zeichen außerhalb der BMP", u("😀 Pflege und 😀 Pflege"), kommentar(u("Pflege"), u("😀 Pflege und 😀 ")), 17,
         u("Pflege")},
        {"zerlegter Umlaut", u("Schön ist die ") + zerlegt + u(". Die ") + zerlegt + u(" hilft."),
         kommentar(u("Übung"), u("Schön ist die Übung. Die ")), 26, u("Übung")},
        {"nicht gefunden", u("Ganz anderer Text."), kommentar(u("Pflege"), u("Vorher ")), 0, u("Pflege")},
    };
    for (const Fall& f : faelle) {
        const std::vector<Randnotiz> n = notizenVon(f.markdown, {f.kommentar});
        ASSERT_EQ(n.size(), 1u) << f.name;
        EXPECT_EQ(n[0].stelle, f.stelle) << f.name;
        EXPECT_EQ(n[0].zitat, f.zitat) << f.name;
    }
    // No passage and no word: no note.
    EXPECT_TRUE(notizenVon(u("Text"), {kommentar(QString(), u("   "))}).empty());
}

TEST_F(Kommentarbibliothek, PersonenAntwortenUndZeiten) {
    b->setzeIch(u("Maria Müller"));
    const QString ich = *text("SELECT id FROM person WHERE ich = 1");
    const QString md = u("Die Pflege ist wichtig.");
    const auto personVon = [&](const char* autor) {
        const std::vector<Randnotiz> n = notizenVon(md, {kommentar(u("Pflege"), u("Die "), u(autor))});
        return n.at(0).person;
    };
    struct Fall {
        const char* autor;
        bool ichSelbst;
    } faelle[] = {{"Randnotiz", true}, {"maria MÜLLER", true}, {"  ", true}, {"Hans Meier", false}};
    for (const Fall& f : faelle) EXPECT_EQ(personVon(f.autor) == ich, f.ichSelbst) << f.autor;
    EXPECT_EQ(personVon("hans MEIER"), personVon("Hans Meier"));
    EXPECT_NE(personVon("Ärztin Team"), personVon("ärztin Team"));
    EXPECT_EQ(zahl("SELECT count(*) FROM person WHERE ich = 0 AND (name = 'Randnotiz' OR name LIKE 'maria%')"), 0);

    const QDateTime jetzt = zeit("2031-03-09T10:00:00.000Z");
    Wordkommentar k = kommentar(u("Pflege"), u("Die "), u("Hans Meier"));
    k.erledigt = true;
    k.antworten = {{u("Eva"), zeit("2031-01-02T08:00:00.000Z"), u("  mit Leerzeichen  ")},
                   {u("Eva"), std::nullopt, u(" \n ")},
                   {u(""), std::nullopt, u("ohne Datum")}};
    Wordkommentar datiert = kommentar(u("wichtig"), u("Die Pflege ist "));
    datiert.datum = zeit("2030-12-24T18:00:00.000Z");
    const Einfuhrwechsel e =
        b->fuehreEinfuhrAus(p, u("z.docx"), {Einfuhrblatt{Lage::haupt, md, {1}, {k, datiert}}}, false, jetzt);
    const std::vector<Randnotiz> n = b->randnotizen(e.neue[0]);
    ASSERT_EQ(n.size(), 2u);
    const Randnotiz& erste = n[0].zitat == u("Pflege") ? n[0] : n[1];
    const Randnotiz& zweite = n[0].zitat == u("Pflege") ? n[1] : n[0];
    EXPECT_EQ(erste.erledigt, jetzt);
    EXPECT_EQ(erste.erstellt, jetzt);
    EXPECT_EQ(zweite.erstellt, zeit("2030-12-24T18:00:00.000Z"));
    EXPECT_FALSE(zweite.erledigt);
    const auto antworten = b->antworten(e.neue[0]).value(erste.id);
    ASSERT_EQ(antworten.size(), 2u);
    EXPECT_EQ(antworten[0].text, u("  mit Leerzeichen  "));
    EXPECT_EQ(antworten[0].erstellt, zeit("2031-01-02T08:00:00.000Z"));
    EXPECT_EQ(antworten[1].text, u("ohne Datum"));
    EXPECT_EQ(antworten[1].erstellt, jetzt);
    EXPECT_EQ(antworten[1].person, ich);
}
