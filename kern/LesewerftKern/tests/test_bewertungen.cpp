// Appraisals in the library: own forms as files, choosing, answering,
// deleting, restoring and purging appraisals with their invariants, the study
// profile with its places, the own columns of the evidence table, and the
// pure functions around them.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "LesewerftKern/Grund/Meldung.hpp"

#include "absturz.hpp"
#include "hilfen.hpp"

#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <random>

using namespace LesewerftKern;
using hilfen::text;
using hilfen::zahl;

namespace {

const QDateTime T0 = QDateTime(QDate(2031, 3, 7), QTime(10, 0), QTimeZone::utc());

std::string formtext(const char* kennung, const char* name, const char* fassung, const char* design = "intervention",
                     bool gesamt = true) {
    std::string s = std::string("{\"format\": 1, \"kennung\": \"") + kennung + "\", \"name\": \"" + name +
                    "\", \"fassung\": \"" + fassung + "\", \"herausgeber\": \"H\", \"design\": \"" + design + "\", " +
                    "\"antworten\": [{\"kennung\": \"ja\", \"titel\": \"Ja\"}, {\"kennung\": \"nein\", \"titel\": \"Nein\"}], ";
    if (gesamt)
        s += "\"gesamturteil\": {\"titel\": \"Vertrauen\", \"antworten\": [{\"kennung\": \"hoch\", \"titel\": \"hoch\"}, "
             "{\"kennung\": \"gering\", \"titel\": \"gering\"}]}, ";
    return s + "\"abschnitte\": [{\"fragen\": [{\"nummer\": \"1\"}, {\"nummer\": \"2\"}]}]}\n";
}

Rechenkern::Bogen form(const char* kennung, const char* fassung = "1", const char* design = "intervention") {
    return Rechenkern::liesBogen(formtext(kennung, kennung, fassung, design));
}

Rechenkern::Antwort antwort(const char* nummer, std::optional<std::string> urteil, const char* grund = "") {
    return Rechenkern::Antwort{nummer, std::move(urteil), grund};
}

struct Bewertungen : ::testing::Test {
    QTemporaryDir ordner;
    Bibliothek b{ordner.filePath(QStringLiteral("bibliothek.sqlite")), false};
    QString p = hilfen::projektRoh(b, QStringLiteral("P"));

    QString quelle(const char* id, const char* typ = "article-journal") {
        b.schreibe([&](Verbindung& v) {
            v.fuehreAus("INSERT INTO quelle (id, csl_json, zurueckgezogen, hinzugefuegt) VALUES (?, ?, 0, "
                        "'2031-01-01 00:00:00.000')",
                        id, QStringLiteral("{\"type\":\"%1\",\"title\":\"T\"}").arg(QString::fromLatin1(typ)));
        });
        b.fuegeHinzu(QuellenId(QString::fromLatin1(id)), ProjektId(p));
        return QString::fromLatin1(id);
    }
    QString datei(const QString& name, const QByteArray& inhalt) {
        const QString pfad = ordner.filePath(QStringLiteral("laden/") + name);
        hilfen::schreibeDatei(pfad, inhalt);
        return pfad;
    }
    QString ablage(const QString& name) { return QDir(b.boegenablage()).filePath(name); }
    int lebendeGewaehlte(const QString& q) {
        return static_cast<int>(zahl(b, "SELECT count(*) FROM bewertung WHERE quelle_id = ? AND gewaehlt = 1", q));
    }
};

template <class F>
QString satzVon(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return meldung(e);
    }
    return QStringLiteral("kein Fehler");
}

// ---- own forms

TEST_F(Bewertungen, EigeneBoegenNurRichtigBenannteLesbareUndEigene) {
    EXPECT_TRUE(b.eigeneBoegen().empty());  // no folder yet
    hilfen::schreibeDatei(ablage("zweiter.bogen.json"), QByteArray::fromStdString(formtext("zweiter", "Zweiter 10", "1")));
    hilfen::schreibeDatei(ablage("erster.bogen.json"), QByteArray::fromStdString(formtext("erster", "Zweiter 9", "1")));
    hilfen::schreibeDatei(ablage("anders.bogen.json"), QByteArray::fromStdString(formtext("umbenannt", "U", "1")));
    hilfen::schreibeDatei(ablage("casp-rct.bogen.json"), QByteArray::fromStdString(formtext("casp-rct", "Falsch", "1")));
    hilfen::schreibeDatei(ablage("kaputt.bogen.json"), "{\"format\": 1");
    hilfen::schreibeDatei(ablage("fremd.json"), QByteArray::fromStdString(formtext("fremd", "F", "1")));
    const auto eigene = b.eigeneBoegen();
    ASSERT_EQ(eigene.size(), 2u);
    // The file manager's order: numbers by value.
    EXPECT_EQ(eigene[0].name, "Zweiter 9");
    EXPECT_EQ(eigene[1].name, "Zweiter 10");
    const auto alle = b.boegen();
    ASSERT_EQ(alle.size(), 31u);
    EXPECT_EQ(alle[0].kennung, "leitfragen-intervention");
    EXPECT_EQ(alle[28].kennung, "amstar-2");
    EXPECT_EQ(alle[29].kennung, "erster");
    EXPECT_EQ(b.geladeneFassung(QStringLiteral("zweiter")), QStringLiteral("1"));
    EXPECT_EQ(b.geladeneFassung(QStringLiteral("casp-rct")), std::nullopt);
}

TEST_F(Bewertungen, BogenLadenPruefenUndErsetzen) {
    const QString gut = datei(QStringLiteral("mein.bogen.json"), "\xEF\xBB\xBF" + QByteArray::fromStdString(formtext("mein", "Mein Bogen", "2")));
    const Rechenkern::Bogen geladen = b.ladeBogen(QUrl::fromLocalFile(gut));
    EXPECT_EQ(geladen.kennung, "mein");
    // The copy is the text without the byte-order mark.
    EXPECT_EQ(hilfen::liesDatei(ablage("mein.bogen.json")), QByteArray::fromStdString(formtext("mein", "Mein Bogen", "2")));
    b.ladeBogen(QUrl::fromLocalFile(datei(QStringLiteral("neu.json"), QByteArray::fromStdString(formtext("mein", "Mein Bogen", "3")))));
    EXPECT_EQ(b.geladeneFassung(QStringLiteral("mein")), QStringLiteral("3"));

    struct Fall {
        const char* name;
        QUrl url;
        QString satz;
    };
    const std::vector<Fall> faelle = {
        {"keine Datei-Adresse", QUrl(QStringLiteral("https://example.org/x.bogen.json")),
         Dateifehler(Dateifehler::fileReadUnsupportedScheme).meldung()},
        {"kein JSON", QUrl::fromLocalFile(datei(QStringLiteral("a.bogen.json"), "{\n\"format\": ")),
         QStringLiteral("Das ist keine Bogen-Datei: In Zeile 2, Spalte 11 ist das JSON nicht gültig.")},
        {"zu gross", QUrl::fromLocalFile(datei(QStringLiteral("b.bogen.json"), QByteArray(1048577, ' '))),
         QStringLiteral("Die Datei ist größer als 1 MB. Ein Bogen ist eine kleine Textdatei.")},
        {"mitgelieferte Kennung",
         QUrl::fromLocalFile(datei(QStringLiteral("c.bogen.json"), QByteArray::fromStdString(formtext("jbi-rct", "J", "1")))),
         QStringLiteral("Die Kennung \u201Ejbi-rct\u201C gehört zu einem mitgelieferten Bogen. Gib deinem Bogen eine eigene Kennung.")},
    };
    for (const Fall& f : faelle) EXPECT_EQ(satzVon([&] { b.ladeBogen(f.url); }), f.satz) << f.name;
    EXPECT_FALSE(QFileInfo::exists(ablage("jbi-rct.bogen.json")));

    // Removing: a slash is refused before the disk is touched; a missing file is an error.
    EXPECT_EQ(satzVon([&] { b.entferneBogen(QStringLiteral("../mein")); }),
              Dateifehler(Dateifehler::fileNoSuchFile).meldung());
    EXPECT_TRUE(QFileInfo::exists(ablage("mein.bogen.json")));
    b.entferneBogen(QStringLiteral("mein"));
    EXPECT_FALSE(QFileInfo::exists(ablage("mein.bogen.json")));
    EXPECT_NE(satzVon([&] { b.entferneBogen(QStringLiteral("mein")); }), QStringLiteral("kein Fehler"));
}

// A process killed while it loads forms over and over leaves the form file
// whole: the old version or the new one, never a mix or nothing.
TEST_F(Bewertungen, AbbruchBeimLadenLaesstAltenOderNeuenBogen) {
    // Large texts make a torn write likely if the file were written in place.
    auto gross = [](const char* fassung) {
        std::string t = formtext("gross", "Gross", fassung);
        t.insert(t.size() - 2, std::string(", \"hinweis\": \"") + std::string(400000, fassung[0]) + "\"");
        return QByteArray::fromStdString(t);
    };
    const QByteArray a = gross("A"), c = gross("C");
    const QString da = datei(QStringLiteral("a.json"), a), dc = datei(QStringLiteral("c.json"), c);
    b.ladeBogen(QUrl::fromLocalFile(da));
    for (int runde = 0; runde < 3; ++runde) {
        const Absturz absturz = toeteNachMeldungen(3 + runde, [&](int rohr) {
            for (int i = 0;; ++i) {
                b.ladeBogen(QUrl::fromLocalFile(i % 2 ? da : dc));
                (void)!write(rohr, "x", 1);
            }
        });
        EXPECT_TRUE(absturz.getoetet);
        const QByteArray jetzt = hilfen::liesDatei(ablage("gross.bogen.json"));
        EXPECT_TRUE(jetzt == a || jetzt == c) << "Runde " << runde << ": " << jetzt.size() << " Bytes";
    }
}

// ---- appraisals

TEST_F(Bewertungen, WaehlenNutztDieLebendeBewertungDesBogensWeiter) {
    const QString q = quelle("Q");
    const Bewertung erste = b.waehle(form("eins", "1"), q, T0);
    EXPECT_TRUE(erste.gewaehlt);
    EXPECT_EQ(erste.auszaehlung.fragen, 2u);
    b.beantworte(antwort("1", "ja", "weil"), erste.id, T0);
    const Bewertung zweite = b.waehle(form("zwei"), q, T0.addSecs(10));
    EXPECT_NE(zweite.id, erste.id);
    EXPECT_EQ(lebendeGewaehlte(q), 1);

    // Choosing the first form again in a newer version goes on with the old copy.
    const Bewertung wieder = b.waehle(form("eins", "2"), q, T0.addSecs(20));
    EXPECT_EQ(wieder.id, erste.id);
    EXPECT_EQ(wieder.bogen.fassung, "1");
    EXPECT_EQ(wieder.geaendert, T0.addSecs(20));
    ASSERT_EQ(wieder.inhalt.antworten.size(), 1u);
    EXPECT_EQ(wieder.inhalt.antworten[0].begruendung, "weil");
    EXPECT_EQ(wieder.kurz, QStringList({QStringLiteral("1 von 2 beantwortet"), QStringLiteral("eins")}));
    const auto alle = b.alleBewertungen(q);
    ASSERT_EQ(alle.size(), 2u);
    EXPECT_EQ(alle[0].id, erste.id);
    EXPECT_FALSE(alle[1].gewaehlt);

    // Its earlier appraisal in the trash: a new, empty one; the old stays restorable.
    ASSERT_TRUE(b.loescheBewertung(q, T0.addSecs(30)));
    const Bewertung neu = b.waehle(form("eins"), q, T0.addSecs(40));
    EXPECT_NE(neu.id, erste.id);
    EXPECT_TRUE(neu.inhalt.antworten.empty());
    ASSERT_EQ(b.geloeschteBewertungen(q).size(), 1u);
}

TEST_F(Bewertungen, WaehlenFuelltEinLeeresDesign) {
    struct Fall {
        const char* design;
        const char* vorher;
        const char* nachher;
    };
    int n = 0;
    for (const Fall& f : {Fall{"intervention", "", "Interventionsstudie"}, Fall{"intervention", "RCT", "RCT"},
                          Fall{"eigene-art", "", "eigene-art"}, Fall{"meinung", "", "Expertenmeinung"}}) {
        const QString q = quelle(("D" + std::to_string(n++)).c_str());
        b.schreibe([&](Verbindung& v) { v.fuehreAus("UPDATE quelle SET studie_design = ? WHERE id = ?", f.vorher, q); });
        b.waehle(form("d", "1", f.design), q, T0);
        EXPECT_EQ(text(b, "SELECT studie_design FROM quelle WHERE id = ?", q), QString::fromUtf8(f.nachher)) << f.design;
    }
}

TEST_F(Bewertungen, KaputteKopieVerstecktDieBewertungBisDerBogenWiederGewaehltWird) {
    const QString q = quelle("Q");
    const Bewertung x = b.waehle(form("eins"), q, T0);
    b.beantworte(antwort("2", "nein"), x.id, T0);
    b.schreibe([&](Verbindung& v) { v.fuehreAus("UPDATE bewertung SET bogen_json = '{' WHERE id = ?", x.id); });
    EXPECT_TRUE(b.alleBewertungen(q).empty());
    EXPECT_TRUE(b.gewaehlteBewertungen({q}).isEmpty());
    EXPECT_EQ(zahl(b, "SELECT count(*) FROM bewertung"), 1);
    const Bewertung repariert = b.waehle(form("eins", "5"), q, T0);
    EXPECT_EQ(repariert.id, x.id);
    EXPECT_EQ(repariert.bogen.fassung, "5");
    EXPECT_EQ(repariert.inhalt.antworten.size(), 1u);

    // A form whose own text does not read cannot be chosen.
    Rechenkern::Bogen falsch = form("drei");
    falsch.json = "kein JSON";
    EXPECT_EQ(satzVon([&] { b.waehle(falsch, q, T0); }), QStringLiteral("Das ist keine Bogen-Datei."));
}

TEST_F(Bewertungen, AntwortenUndGesamturteil) {
    const QString q = quelle("Q");
    const Bewertung x = b.waehle(form("eins"), q, T0);
    b.beantworte(antwort("2", "ja"), x.id, T0);
    b.beantworte(antwort("1", "nein", "erst"), x.id, T0);
    b.beantworte(antwort("2", std::nullopt, "doch nicht"), x.id, T0.addSecs(5));
    b.urteile(QStringLiteral("hoch"), QStringLiteral("gut"), x.id, T0.addSecs(6));
    Bewertung y = b.gewaehlteBewertungen({q}).value(q);
    ASSERT_EQ(y.inhalt.antworten.size(), 2u);
    // Order of first answering; a cleared verdict stays as a row without verdict.
    EXPECT_EQ(y.inhalt.antworten[0].nummer, "2");
    EXPECT_EQ(y.inhalt.antworten[0].urteil, std::nullopt);
    EXPECT_EQ(y.inhalt.antworten[0].begruendung, "doch nicht");
    EXPECT_EQ(y.auszaehlung.beantwortet, 1u);
    EXPECT_EQ(y.inhalt.gesamturteil, "hoch");
    EXPECT_EQ(y.geaendert, T0.addSecs(6));
    b.urteile(std::nullopt, QStringLiteral("nur Grund"), x.id, T0.addSecs(7));
    y = b.gewaehlteBewertungen({q}).value(q);
    EXPECT_EQ(y.inhalt.gesamturteil, std::nullopt);
    EXPECT_EQ(y.inhalt.gesamtBegruendung, "nur Grund");

    // On a deleted appraisal nothing is stored, and nothing fails.
    b.loescheBewertung(q, T0.addSecs(8));
    b.beantworte(antwort("1", "ja"), x.id, T0.addSecs(9));
    b.urteile(QStringLiteral("gering"), QStringLiteral("spaeter"), x.id, T0.addSecs(9));
    b.beantworte(antwort("1", "ja"), QStringLiteral("gibt-es-nicht"), T0);
    EXPECT_EQ(text(b, "SELECT urteil FROM bewertung_antwort WHERE nummer = '1'"), QStringLiteral("nein"));
    EXPECT_EQ(text(b, "SELECT gesamt_begruendung FROM bewertung"), QStringLiteral("nur Grund"));
    EXPECT_EQ(zahl(b, "SELECT count(*) FROM bewertung_antwort"), 2);
}

TEST_F(Bewertungen, LoeschenWiederherstellenUndAufraeumen) {
    const QString q = quelle("Q"), r = quelle("R");
    EXPECT_EQ(b.loescheBewertung(q, T0), std::nullopt);
    const Bewertung alt = b.waehle(form("eins"), q, T0);
    b.beantworte(antwort("1", "ja"), alt.id, T0);
    b.waehle(form("zwei"), q, T0);
    b.waehle(form("eins"), q, T0);
    const auto geloescht = b.loescheBewertung(q, T0.addDays(-29));
    ASSERT_TRUE(geloescht);
    EXPECT_EQ(geloescht->id, alt.id);
    EXPECT_TRUE(geloescht->gewaehlt);  // as it was
    // Without a chosen one even though another live appraisal exists.
    EXPECT_TRUE(b.gewaehlteBewertungen({q, r}).isEmpty());
    EXPECT_EQ(b.alleBewertungen(q).size(), 1u);

    // A live appraisal of the same form that holds something goes to the trash
    // on restore; one that holds only blanks is removed.
    const Bewertung neuVoll = b.waehle(form("eins"), q, T0);
    b.beantworte(antwort("2", std::nullopt, " \tx\n"), neuVoll.id, T0);
    b.stelleWiederHer(*geloescht, T0.addSecs(1));
    EXPECT_EQ(b.gewaehlteBewertungen({q}).value(q).id, alt.id);
    EXPECT_EQ(lebendeGewaehlte(q), 1);
    auto imPapierkorb = b.geloeschteBewertungen(QStringList{q, r});
    ASSERT_EQ(imPapierkorb.value(q).size(), 1u);
    EXPECT_EQ(imPapierkorb.value(q)[0].id, neuVoll.id);

    const auto wieder = b.loescheBewertung(q, T0.addSecs(2));
    const Bewertung neuLeer = b.waehle(form("eins"), q, T0.addSecs(3));
    b.beantworte(antwort("2", std::nullopt, " \t\r\n"), neuLeer.id, T0.addSecs(3));
    b.urteile(std::nullopt, QStringLiteral("  "), neuLeer.id, T0.addSecs(3));
    b.stelleWiederHer(*wieder, T0.addSecs(4));
    EXPECT_EQ(zahl(b, "SELECT count(*) FROM bewertung WHERE id = ?", neuLeer.id), 0);
    EXPECT_EQ(zahl(b, "SELECT count(*) FROM bewertung_antwort WHERE bewertung_id = ?", neuLeer.id), 0);
    Bewertung fehlt;
    fehlt.id = QStringLiteral("gibt-es-nicht");
    b.stelleWiederHer(fehlt, T0);

    // Purge: 29 days ago survives a purge with 30, not one with 0.
    b.schreibe([&](Verbindung& v) {
        v.fuehreAus("UPDATE bewertung SET geloescht = ? WHERE id = ?", QDateTime::currentDateTimeUtc().addDays(-29),
                    neuVoll.id);
    });
    b.raeumeGeloeschteBewertungen(30);
    EXPECT_EQ(b.geloeschteBewertungen(q).size(), 1u);
    b.raeumeGeloeschteBewertungen(0);
    EXPECT_TRUE(b.geloeschteBewertungen(q).empty());
    EXPECT_EQ(zahl(b, "SELECT count(*) FROM bewertung_antwort WHERE bewertung_id = ?", neuVoll.id), 0);
    EXPECT_TRUE(b.gewaehlteBewertungen({}).isEmpty());
}

// Random sequences of choosing, deleting and restoring keep the invariants:
// at most one live appraisal per source and form, at most one chosen per
// source, none both chosen and deleted.
TEST_F(Bewertungen, ZufaelligeFolgenHaltenDieRegeln) {
    const QStringList quellen = {quelle("A"), quelle("B")};
    const std::vector<Rechenkern::Bogen> boegen = {form("eins"), form("zwei"), form("drei")};
    std::mt19937 zufall(47);
    for (int schritt = 0; schritt < 400; ++schritt) {
        const QString q = quellen[static_cast<int>(zufall() % 2)];
        switch (zufall() % 4) {
            case 0:
            case 1: {
                const Bewertung x = b.waehle(boegen[zufall() % 3], q, T0.addSecs(schritt));
                if (zufall() % 2) b.beantworte(antwort("1", "ja"), x.id, T0.addSecs(schritt));
                break;
            }
            case 2: b.loescheBewertung(q, T0.addSecs(schritt)); break;
            case 3: {
                const auto weg = b.geloeschteBewertungen(q);
                if (!weg.empty()) b.stelleWiederHer(weg[zufall() % weg.size()], T0.addSecs(schritt));
                break;
            }
        }
        ASSERT_EQ(zahl(b, "SELECT count(*) FROM (SELECT 1 FROM bewertung WHERE geloescht IS NULL "
                          "GROUP BY quelle_id, bogen_kennung HAVING count(*) > 1)"),
                  0)
            << schritt;
        ASSERT_EQ(zahl(b, "SELECT count(*) FROM (SELECT 1 FROM bewertung WHERE gewaehlt = 1 GROUP BY quelle_id "
                          "HAVING count(*) > 1)"),
                  0)
            << schritt;
        ASSERT_EQ(zahl(b, "SELECT count(*) FROM bewertung WHERE gewaehlt = 1 AND geloescht IS NOT NULL"), 0) << schritt;
    }
}

TEST_F(Bewertungen, QuelleEndgueltigGeloeschtNimmtBewertungenMit) {
    const QString q = quelle("Q");
    const Bewertung x = b.waehle(form("eins"), q, T0);
    b.beantworte(antwort("1", "ja"), x.id, T0);
    const auto spalte = b.legeSpalteAn(p, QStringLiteral("Dauer"));
    b.setzeWert(QStringLiteral("12 Monate"), spalte.id, q);
    b.loesche(QuellenId(q));
    b.loescheEndgueltig({q}, T0);
    EXPECT_EQ(zahl(b, "SELECT count(*) FROM bewertung"), 0);
    EXPECT_EQ(zahl(b, "SELECT count(*) FROM bewertung_antwort"), 0);
    EXPECT_EQ(zahl(b, "SELECT count(*) FROM extraktionswert"), 0);
    EXPECT_TRUE(hilfen::fremdschluesselHeil(b));
}

// ---- pure functions

TEST(BewertungFunktionen, AngeboteneUndVorbelegung) {
    std::vector<Bewertung> vorhanden(3);
    vorhanden[0].bogen = form("weg");
    vorhanden[1].bogen = form("eins");
    vorhanden[2].bogen = form("weg");
    const auto liste = angebotene({form("eins"), form("zwei")}, vorhanden);
    ASSERT_EQ(liste.size(), 3u);
    EXPECT_EQ(liste[2].kennung, "weg");

    std::vector<Rechenkern::Studienart> arten = Rechenkern::studienarten();
    arten.push_back(Rechenkern::Studienart{"lang", "", "", "Interventionsstudie mit Kontrolle"});
    struct Fall {
        const char* design;
        const char* kennung;  // "" for none
    };
    for (const Fall& f : {Fall{"  interventionsstudie, randomisiert", "intervention"},
                          Fall{"Interventionsstudie mit Kontrolle, cluster", "lang"},
                          Fall{"Eine Interventionsstudie", ""}, Fall{"Leitlinie\n", "leitlinie"},
                          Fall{"Übersicht", ""}, Fall{"", ""}}) {
        const auto art = vorbelegteStudienart(QString::fromUtf8(f.design), arten);
        EXPECT_EQ(art ? art->kennung : std::string(), f.kennung) << f.design;
    }
}

TEST(BewertungFunktionen, SuchtexteUndEvidenzstand) {
    Quelle q;
    q.id = QStringLiteral("Q");
    q.studieDesign = QStringLiteral("RCT");
    q.studieErgebnis = QStringLiteral(" besser ");
    Bewertung x;
    x.bogen = form("eins");
    x.setzeInhalt({{antwort("1", "ja", "weil"), antwort("2", "nein", "")}, "hoch", "insgesamt"});
    EXPECT_EQ(bewertungstexte(q, x), QStringList({"RCT", " besser ", "weil", "insgesamt"}));
    EXPECT_EQ(bewertungstexte(q, std::nullopt), QStringList({"RCT", " besser "}));

    auto eintrag = [](const char* id, Sichtung s, const char* typ = "article-journal") {
        Eintragung e;
        e.quelle.id = QString::fromLatin1(id);
        e.quelle.cslJson = QStringLiteral("{\"type\":\"%1\"}").arg(QString::fromLatin1(typ));
        e.sichtung = s;
        return e;
    };
    Bewertung fertig = x;
    Bewertung ohneUrteil = x;
    ohneUrteil.setzeInhalt({{antwort("1", "ja"), antwort("2", "ja")}, std::nullopt, ""});
    ASSERT_TRUE(fertig.auszaehlung.fertig);
    ASSERT_FALSE(ohneUrteil.auszaehlung.fertig);
    const std::vector<Eintragung> eintraege = {eintrag("A", Sichtung::eingeschlossen), eintrag("B", Sichtung::eingeschlossen),
                                               eintrag("C", Sichtung::offen), eintrag("G", Sichtung::eingeschlossen, "legislation"),
                                               eintrag("H", Sichtung::eingeschlossen, "bill")};
    const QHash<QString, Bewertung> bew = {{"A", fertig}, {"B", ohneUrteil}, {"C", fertig}, {"G", fertig}};
    EXPECT_EQ(evidenzstand(eintraege, bew), (Evidenzstand{1, 2}));
}

// ---- study profile

TEST_F(Bewertungen, SteckbriefFelderUndStellen) {
    const QString q = quelle("Q");
    const Profilstelle s3{2, QStringLiteral("117")}, s9{8, QString()};
    auto q1 = b.setze(Steckbrieffeld::setting, QStringLiteral("Pflegeheim"), s3, q, QString());
    ASSERT_TRUE(q1);
    EXPECT_EQ(fundstellen(*q1).at(Steckbrieffeld::setting).kurz(), QStringLiteral("S. 117"));
    EXPECT_EQ(s9.kurz(), QStringLiteral("S. 9"));
    // Without a place the earlier one stays; with a place it is replaced.
    q1 = b.setze(Steckbrieffeld::setting, QStringLiteral("Pflegeheime"), std::nullopt, q, QStringLiteral("Pflegeheim"));
    EXPECT_EQ(fundstellen(*q1).at(Steckbrieffeld::setting), s3);
    q1 = b.setze(Steckbrieffeld::setting, QStringLiteral("Heime"), s9, q, std::nullopt);
    EXPECT_EQ(fundstellen(*q1).at(Steckbrieffeld::setting), s9);
    // A blank text removes the place, the spaces are stored as they are.
    q1 = b.setze(Steckbrieffeld::setting, QStringLiteral("   "), s3, q, std::nullopt);
    EXPECT_EQ(q1->studieSetting, QStringLiteral("   "));
    EXPECT_TRUE(fundstellen(*q1).empty());
    EXPECT_TRUE(steckbriefLeer(*q1));

    // A key that names no field travels along untouched.
    b.schreibe([&](Verbindung& v) {
        v.fuehreAus("UPDATE quelle SET studie_herkunft = ? WHERE id = ?",
                    "{\"alt\":{\"seite\":4,\"seitenzahl\":\"v\"},\"design\":{\"seite\":1,\"seitenzahl\":\"\"}}", q);
    });
    q1 = b.setze(Steckbrieffeld::ergebnis, QStringLiteral("besser"), Profilstelle{5, QStringLiteral("ix")}, q, std::nullopt);
    EXPECT_EQ(q1->studieHerkunft, QStringLiteral("{\"alt\":{\"seite\":4,\"seitenzahl\":\"v\"},\"design\":{\"seite\":1,"
                                                 "\"seitenzahl\":\"\"},\"ergebnis\":{\"seite\":5,\"seitenzahl\":\"ix\"}}"));
    EXPECT_EQ(fundstellen(*q1).size(), 2u);
    // A text that does not decode counts as no places and is replaced.
    b.schreibe([&](Verbindung& v) { v.fuehreAus("UPDATE quelle SET studie_herkunft = 'kaputt' WHERE id = ?", q); });
    q1 = b.setze(Steckbrieffeld::design, QStringLiteral("RCT"), std::nullopt, q, std::nullopt);
    EXPECT_EQ(q1->studieHerkunft, QStringLiteral("{}"));
    EXPECT_EQ(fehlendeFelder(*q1), (std::vector<Steckbrieffeld>{Steckbrieffeld::setting, Steckbrieffeld::teilnehmende,
                                                                Steckbrieffeld::massnahme}));
}

TEST_F(Bewertungen, SteckbriefMitStandPrueftImSelbenZug) {
    const QString q = quelle("Q");
    b.setze(Rechenkern::Steckbrief{"RCT", "Klinik", "", "", ""}, q);
    const QString veraendert = SteckbriefVeraendert().meldung();
    EXPECT_EQ(veraendert, QStringLiteral("Das Feld hat sich inzwischen geändert oder seine Quelle ist nicht mehr da. "
                                         "Nichts ist überschrieben; trag deinen Text noch einmal ein."));
    EXPECT_EQ(satzVon([&] { b.setze(Steckbrieffeld::design, QStringLiteral("X"), std::nullopt, q, QStringLiteral("rct")); }),
              veraendert);
    EXPECT_EQ(satzVon([&] { b.setze(Steckbrieffeld::design, QStringLiteral("X"), std::nullopt, QStringLiteral("weg"), QString()); }),
              veraendert);
    EXPECT_EQ(b.setze(Steckbrieffeld::design, QStringLiteral("X"), std::nullopt, QStringLiteral("weg"), std::nullopt), std::nullopt);
    b.loesche(QuellenId(q));
    EXPECT_EQ(satzVon([&] { b.setze(Steckbrieffeld::design, QStringLiteral("X"), std::nullopt, q, QStringLiteral("RCT")); }),
              veraendert);
    EXPECT_EQ(text(b, "SELECT studie_design FROM quelle WHERE id = ?", q), QStringLiteral("RCT"));
    b.legeZurueck({q});
    EXPECT_EQ(b.setze(Steckbrieffeld::design, QStringLiteral("X"), std::nullopt, q, QStringLiteral("RCT"))->studieDesign,
              QStringLiteral("X"));
}

TEST(SteckbriefFunktionen, FehlendeFelderUndSatz) {
    Quelle q;
    EXPECT_TRUE(fehlendeFelder(q).empty());
    EXPECT_TRUE(steckbriefLeer(q));
    q.studieDesign = QStringLiteral("RCT");
    EXPECT_EQ(fehlendeFelder(q).size(), 4u);
    q.studieSetting = q.studieTeilnehmende = q.studieMassnahme = q.studieErgebnis = QStringLiteral("x");
    EXPECT_TRUE(fehlendeFelder(q).empty());
    EXPECT_EQ(herkunftRoh(QStringLiteral("[]")).size(), 0u);
    EXPECT_EQ(herkunftRoh(QStringLiteral("{\"design\":{\"seite\":\"1\",\"seitenzahl\":\"\"}}")).size(), 0u);

    struct Fall {
        int anzahl, gezeigt;
        std::optional<QString> satz;
    };
    for (const Fall& f : {
             Fall{0, 0, std::nullopt},
             Fall{1, 0, QStringLiteral("Hier steht der Steckbrief deiner eingeschlossenen Quelle, sobald du ihn beim Lesen "
                                       "im Reiter \u201EBewertung\u201C füllst.")},
             Fall{3, 0, QStringLiteral("Hier stehen die Steckbriefe deiner drei eingeschlossenen Quellen, sobald du sie "
                                       "beim Lesen im Reiter \u201EBewertung\u201C füllst.")},
             Fall{1, 4, QStringLiteral("Eine weitere Quelle ist noch leer. Ziehst du beim Lesen eine Stelle aus dem PDF "
                                       "auf ein Feld im Reiter \u201EBewertung\u201C, merkt es sich die Seite.")},
             Fall{13, 5, QStringLiteral("13 weitere Quellen sind noch leer. Ziehst du beim Lesen eine Stelle aus dem PDF "
                                        "auf ein Feld im Reiter \u201EBewertung\u201C, merkt es sich die Seite.")},
             Fall{12, 0, QStringLiteral("Hier stehen die Steckbriefe deiner zwölf eingeschlossenen Quellen, sobald du sie "
                                        "beim Lesen im Reiter \u201EBewertung\u201C füllst.")},
         })
        EXPECT_EQ(leereQuellenSatz(f.anzahl, f.gezeigt), f.satz) << f.anzahl;
}

// ---- own columns and the evidence table's rows

TEST_F(Bewertungen, SpaltenRangUndWerte) {
    const QString q = quelle("Q"), r = quelle("R");
    const auto eins = b.legeSpalteAn(p, QStringLiteral("Eins"));
    const auto zwei = b.legeSpalteAn(p, QStringLiteral("Zwei"));
    const auto drei = b.legeSpalteAn(p, QStringLiteral("Drei"));
    EXPECT_EQ(eins.rang, 1);
    b.loescheSpalte(drei.id);
    EXPECT_EQ(b.legeSpalteAn(p, QStringLiteral("Neu")).rang, 3);
    b.loescheSpalte(zwei.id);
    EXPECT_EQ(b.legeSpalteAn(p, QStringLiteral("Neuer")).rang, 4);
    b.benenneSpalte(eins.id, QStringLiteral("Erste"));
    b.benenneSpalte(QStringLiteral("gibt-es-nicht"), QStringLiteral("x"));
    // Equal ranks are listed by id.
    b.schreibe([&](Verbindung& v) {
        v.fuehreAus("INSERT INTO extraktionsspalte (id, projekt_id, name, rang) VALUES ('zz', ?, 'Z', 1), ('aa', ?, 'A', 1)",
                    p, p);
    });
    QStringList namen;
    for (const auto& s : b.extraktionsspalten(p)) namen << s.name;
    ASSERT_EQ(namen.size(), 5);
    EXPECT_LT(namen.indexOf(QStringLiteral("A")), namen.indexOf(QStringLiteral("Z")));
    EXPECT_EQ(namen.mid(3), QStringList({"Neu", "Neuer"}));

    b.setzeWert(QStringLiteral(" 12 Monate "), eins.id, q);
    b.setzeWert(QStringLiteral("6"), eins.id, q);
    b.setzeWert(QStringLiteral("x"), QStringLiteral("aa"), r);
    b.setzeWert(QStringLiteral("x"), QStringLiteral("aa"), q);
    b.setzeWert(QStringLiteral(" \n "), QStringLiteral("aa"), q);
    b.setzeWert(QStringLiteral(" "), QStringLiteral("aa"), QStringLiteral("nie-da"));
    EXPECT_EQ(zahl(b, "SELECT count(*) FROM extraktionswert"), 2);
    const Extraktionswerte werte = b.extraktionswerte(p);
    EXPECT_EQ(werte.value(q).value(eins.id), QStringLiteral("6"));
    EXPECT_EQ(werte.value(r).value(QStringLiteral("aa")), QStringLiteral("x"));
    EXPECT_FALSE(werte.value(q).contains(QStringLiteral("aa")));

    // Another project's columns never show; a column goes with its values.
    const QString anderes = hilfen::projektRoh(b, QStringLiteral("P2"));
    const auto fremd = b.legeSpalteAn(anderes, QStringLiteral("Fremd"));
    b.setzeWert(QStringLiteral("y"), fremd.id, q);
    EXPECT_EQ(b.extraktionswerte(p).value(q).size(), 1);
    EXPECT_TRUE(b.extraktionswerte(QStringLiteral("leer")).isEmpty());
    b.loescheSpalte(eins.id);
    EXPECT_EQ(zahl(b, "SELECT count(*) FROM extraktionswert WHERE spalte_id = ?", eins.id), 0);
}

TEST(Evidenzzeilen, EingeschlosseneOhneRechtMitEigenenSpalten) {
    auto eintrag = [](const char* id, Sichtung s, const char* typ = "article-journal") {
        Eintragung e;
        e.quelle.id = QString::fromLatin1(id);
        e.quelle.cslJson = QStringLiteral("{\"type\":\"%1\"}").arg(QString::fromLatin1(typ));
        e.quelle.studieDesign = QStringLiteral("Design ") + e.quelle.id;
        e.sichtung = s;
        return e;
    };
    Bewertung x;
    x.kurz = QStringList({"Vertrauen: hoch", "2 Ja", "Bogen"});
    const std::vector<Extraktionsspalte> spalten = {{"s1", "P", "Eins", 1}, {"s2", "P", "Zwei", 2}, {"s3", "P", "Drei", 3}};
    const Extraktionswerte werte = {{"A", {{"s2", "zwei"}, {"fremd", "nie"}}}};
    const QHash<QString, std::vector<Rechenkern::Textstueck>> belege = {{"A", {{"A 2020", true, false}}}};
    const auto zeilen = evidenzzeilen({eintrag("A", Sichtung::eingeschlossen), eintrag("B", Sichtung::ausgeschlossen),
                                       eintrag("C", Sichtung::offen), eintrag("G", Sichtung::eingeschlossen, "legislation"),
                                       eintrag("D", Sichtung::eingeschlossen)},
                                      {{"A", x}}, belege, spalten, werte);
    ASSERT_EQ(zeilen.size(), 2u);
    EXPECT_EQ(zeilen[0].beleg[0].text, "A 2020");
    EXPECT_EQ(zeilen[0].steckbrief.design, "Design A");
    EXPECT_EQ(zeilen[0].bewertung, (std::vector<std::string>{"Vertrauen: hoch", "2 Ja", "Bogen"}));
    EXPECT_EQ(zeilen[0].eigene, (std::vector<std::string>{"", "zwei", ""}));
    EXPECT_TRUE(zeilen[1].beleg.empty());
    EXPECT_TRUE(zeilen[1].bewertung.empty());
    EXPECT_EQ(zeilen[1].eigene.size(), 3u);
}

}  // namespace
