// The submission record, the submission documents and the journal-article
// continuation in a real library file.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include "absturz.hpp"
#include "hilfen.hpp"

#include <QTemporaryDir>
#include <QTimeZone>

using namespace LesewerftKern;
using D = Einreichungsdokument;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

const QDateTime einreichungsjetzt = QDateTime(QDate(2031, 3, 9), QTime(10, 0), QTimeZone::utc());

struct Einreichungsbibliothek {
    QTemporaryDir ordner;
    std::optional<Bibliothek> b;
    Einreichungsbibliothek() { b.emplace(ordner.filePath(q("bibliothek.sqlite")), false); }
    std::int64_t zeilen(const char* tabelle) {
        return hilfen::zahl(*b, (std::string("SELECT COUNT(*) FROM ") + tabelle).c_str());
    }
};

TEST(EinreichungBibliothek, AendernSchreibtNurEchteAenderungen) {
    Einreichungsbibliothek e;
    hilfen::projektRoh(*e.b, q("P"));
    EXPECT_EQ(e.b->einreichung(q("P")), Einreichung(q("P")));
    e.b->aendereEinreichung(q("P"), [](Einreichung&) {});
    e.b->aendereEinreichung(q("P"), [](Einreichung& r) { r.leitlinie.clear(); });
    EXPECT_EQ(e.zeilen("einreichung"), 0);
    const auto log = [&] { return e.zeilen("aenderung"); };
    const auto vorher = log();

    e.b->aendereEinreichung(q("P"), [](Einreichung& r) {
        r.leitlinie = q("coreq");
        r.fundstellen[q("coreq:1")] = q("S. 2");
        r.autoren.push_back(Autorin::neu(q("Anna")));
    });
    EXPECT_EQ(e.zeilen("einreichung"), 1);
    const auto nachEins = log();
    EXPECT_GT(nachEins, vorher);  // a shared table: the change is logged
    const Einreichung gelesen = e.b->einreichung(q("P"));
    EXPECT_EQ(gelesen.leitlinie, q("coreq"));
    EXPECT_EQ(gelesen.autoren.size(), 1u);
    EXPECT_EQ(hilfen::text(*e.b, "SELECT fundstellen FROM einreichung WHERE projekt_id = 'P'"), q(R"({"coreq:1":"S. 2"})"));

    // The same change once more writes nothing.
    e.b->aendereEinreichung(q("P"), [](Einreichung& r) { r.leitlinie = q("coreq"); });
    EXPECT_EQ(log(), nachEins);
    EXPECT_EQ(e.b->einreichung(q("P")), gelesen);

    // A row that cannot be decoded fails to read, and a change of it too.
    e.b->schreibe([](Verbindung& v) { v.fuehreAus("UPDATE einreichung SET autoren = '{' WHERE projekt_id = 'P'"); });
    EXPECT_THROW(e.b->einreichung(q("P")), Datenbankfehler);
    EXPECT_THROW(e.b->aendereEinreichung(q("P"), [](Einreichung& r) { r.leitlinie = q("srqr"); }), Datenbankfehler);

    // The row goes with its project.
    e.b->schreibe([](Verbindung& v) { v.fuehreAus("DELETE FROM projekt WHERE id = 'P'"); });
    EXPECT_EQ(e.zeilen("einreichung"), 0);
}

TEST(EinreichungBibliothek, LegeAnFindetOderMacht) {
    Einreichungsbibliothek e;
    hilfen::projektRoh(*e.b, q("P"));
    const Textblatt brief = e.b->legeAn(D::anschreiben, q("P"), q("# Anschreiben\n\nText"), einreichungsjetzt);
    EXPECT_EQ(brief.bereichId, q("einreichung-P"));
    EXPECT_EQ(brief.lage, Lage::haupt);
    EXPECT_FALSE(brief.material);
    EXPECT_EQ(hilfen::text(*e.b, "SELECT name FROM bereich WHERE id = 'einreichung-P'"), q("Einreichung"));

    // An existing one comes back unchanged, whatever text is passed.
    const Textblatt wieder = e.b->legeAn(D::anschreiben, q("P"), q("# Cover letter\n\nanders"), einreichungsjetzt);
    EXPECT_EQ(wieder.id, brief.id);
    EXPECT_EQ(wieder.markdown, q("# Anschreiben\n\nText"));
    EXPECT_EQ(e.zeilen("textblatt"), 1);

    // Another kind is a new sheet in the same section.
    const Textblatt antwort = e.b->legeAn(D::antwort, q("P"), q("# Response to reviewers\n"), einreichungsjetzt);
    EXPECT_NE(antwort.id, brief.id);
    EXPECT_EQ(antwort.bereichId, q("einreichung-P"));

    // In the trash it is forgotten: a new sheet, and the section taken back.
    e.b->loesche(BlattId(brief.id), einreichungsjetzt);
    e.b->schreibe([](Verbindung& v) {
        v.fuehreAus("UPDATE bereich SET geloescht = '2031-03-09 10:00:00.000' WHERE id = 'einreichung-P'");
    });
    const Textblatt neu = e.b->legeAn(D::anschreiben, q("P"), q("# Anschreiben\n\nneu"), einreichungsjetzt);
    EXPECT_NE(neu.id, brief.id);
    EXPECT_EQ(neu.markdown, q("# Anschreiben\n\nneu"));
    EXPECT_FALSE(hilfen::text(*e.b, "SELECT geloescht FROM bereich WHERE id = 'einreichung-P'"));
    EXPECT_EQ(hilfen::zahl(*e.b, "SELECT COUNT(*) FROM bereich WHERE id = 'einreichung-P'"), 1);
}

TEST(EinreichungBibliothek, LegeAnHinterlaesstOhneBlattKeinenBereich) {
    Einreichungsbibliothek e;
    hilfen::projektRoh(*e.b, q("P"));
    // A text the sheet store refuses: the section made for it must go too.
    EXPECT_ANY_THROW(e.b->legeAn(D::anschreiben, q("P"), q("# Anschreiben\n\n\uFFFC"), einreichungsjetzt));
    EXPECT_EQ(hilfen::zahl(*e.b, "SELECT COUNT(*) FROM bereich WHERE id = 'einreichung-P'"), 0);
    EXPECT_EQ(e.zeilen("textblatt"), 0);
}

// A thesis with five live sheets in its work section (one material, one set
// aside), one in another section, one in the trash, and two sources.
void fuelleArbeit(Bibliothek& b) {
    b.schreibe([](Verbindung& v) {
        v.fuehreAus("INSERT INTO projekt (id, titel, typ, frage, hochschule, zitierstil, abgabe, ki_regel, erstellt, "
                    "sprache, tagesziel, unabhaengig) VALUES ('P', 'Sturz', 'Bachelorarbeit', 'Frage?', 'HS', 'apa', "
                    "'2031-06-01 00:00:00.000', 'keine', '2031-01-01 10:00:00.000', 'de', 500, 1)");
        v.fuehreAus("INSERT INTO bereich (id, projekt_id, name, rang, arbeit, abgeschlossen, erstellt) "
                    "VALUES ('B2', 'P', 'Notizen', 1, 0, 0, '2031-01-01 10:00:00.000')");
        struct Z {
            const char *id, *bereich, *lage;
            int rang, material, ohneNummer;
            const char* md;
            const char* geloescht;
        };
        const Z zeilen[] = {{"S1", "arbeit-P", "haupt", 1, 0, 0, "# Methode", nullptr},
                            {"S0", "arbeit-P", "vorn", 0, 0, 1, "# Vorwort", nullptr},
                            {"S2", "arbeit-P", "haupt", 2, 1, 0, "Material", nullptr},
                            {"S3", "arbeit-P", "ablage", 0, 0, 0, "Abgelegt", nullptr},
                            {"S4", "arbeit-P", "anhang", 0, 0, 0, "# Anhang", nullptr},
                            {"S5", "B2", "haupt", 0, 0, 0, "Notiz", nullptr},
                            {"S6", "arbeit-P", "haupt", 3, 0, 0, "Weg", "2031-02-01 10:00:00.000"}};
        for (const Z& z : zeilen)
            v.fuehreAus("INSERT INTO textblatt (id, projekt_id, bereich_id, lage, rang, markdown, material, ohne_nummer, "
                        "erstellt, geaendert, geloescht) VALUES (?, 'P', ?, ?, ?, ?, ?, ?, '2031-01-01 10:00:00.000', "
                        "'2031-01-01 10:00:00.000', ?)",
                        q(z.id), z.bereich ? std::optional<QString>(q(z.bereich)) : std::nullopt, q(z.lage), z.rang,
                        q(z.md), z.material, z.ohneNummer,
                        z.geloescht ? std::optional<QString>(q(z.geloescht)) : std::nullopt);
        for (const char* quelle : {"Q1", "Q2"})
            v.fuehreAus("INSERT INTO quelle (id, csl_json, hinzugefuegt) VALUES (?, '{}', '2031-01-01 10:00:00.000')",
                        q(quelle));
        v.fuehreAus("INSERT INTO zuordnung (projekt_id, quelle_id, sichtung, grund, gesichtet, weg, weg_grund) VALUES "
                    "('P', 'Q1', 'eingeschlossen', 'passt', '2031-01-02 10:00:00.000', 'suche', 'PubMed')");
        v.fuehreAus("INSERT INTO zuordnung (projekt_id, quelle_id) VALUES ('P', 'Q2')");
    });
}

TEST(EinreichungBibliothek, FuehreAlsFachartikelWeiter) {
    Einreichungsbibliothek e;
    fuelleArbeit(*e.b);
    const auto altBlaetter = e.zeilen("textblatt");
    const Projekt neu = e.b->fuehreAlsFachartikelWeiter(q("P"), einreichungsjetzt);
    EXPECT_EQ(neu.typ, q("Fachartikel"));
    EXPECT_EQ(neu.titel, q("Sturz"));
    EXPECT_EQ(neu.frage, q("Frage?"));
    EXPECT_FALSE(neu.hochschule);
    EXPECT_FALSE(neu.abgabe);
    EXPECT_FALSE(neu.tagesziel);
    EXPECT_FALSE(neu.unabhaengig);
    EXPECT_EQ(neu.erstellt, einreichungsjetzt);
    EXPECT_EQ(neu.werkstaetten, Projekt::roh(Werkstaetten::vorbelegung(q("Fachartikel"))));
    const auto gespeichert = [&] {
        for (const Projekt& p : e.b->projekte())
            if (p.id == neu.id) return std::optional<Projekt>(p);
        return std::optional<Projekt>();
    }();
    ASSERT_TRUE(gespeichert);
    EXPECT_EQ(*gespeichert, neu);

    const auto blaetter = e.b->blaetter(neu.id);
    QStringList gliederung, aus;
    for (const Textblatt& t : blaetter) {
        if (t.bereichId == arbeitsbereich(neu.id)) {
            gliederung << QString::number(t.rang) + u' ' + t.markdown;
            EXPECT_TRUE(t.ohneNummer);
            EXPECT_EQ(t.lage, Lage::haupt);
        } else {
            aus << QString::number(t.rang) + u' ' + Lagen::rawValue(t.lage) + u' ' + t.markdown + u' ' +
                       QString::number(t.ohneNummer);
        }
        EXPECT_FALSE(t.material);
        EXPECT_EQ(t.erstellt, einreichungsjetzt);
    }
    EXPECT_EQ(gliederung, (QStringList{q("0 # Abstract"), q("1 # Einleitung"), q("2 # Methode"), q("3 # Ergebnisse"),
                                       q("4 # Diskussion"), q("5 # Schlussfolgerung")}));
    EXPECT_EQ(aus, (QStringList{q("0 vorn # Vorwort 1"), q("1 haupt # Methode 0"), q("2 anhang # Anhang 0")}));
    EXPECT_EQ(hilfen::text(*e.b, "SELECT name FROM bereich WHERE projekt_id = ? AND rang = 1 AND arbeit = 0", neu.id),
              q("Aus der Arbeit"));
    EXPECT_EQ(hilfen::zahl(*e.b, "SELECT COUNT(*) FROM zuordnung WHERE projekt_id = ?", neu.id), 2);
    EXPECT_EQ(hilfen::text(*e.b, "SELECT sichtung || '|' || grund || '|' || gesichtet || '|' || weg || '|' || weg_grund "
                                 "FROM zuordnung WHERE projekt_id = ? AND quelle_id = 'Q1'",
                           neu.id),
              q("eingeschlossen|passt|2031-01-02 10:00:00.000|suche|PubMed"));
    // The old project is untouched.
    EXPECT_EQ(hilfen::zahl(*e.b, "SELECT COUNT(*) FROM textblatt WHERE projekt_id = 'P'"), altBlaetter);
    EXPECT_TRUE(hilfen::fremdschluesselHeil(*e.b));

    EXPECT_THROW(e.b->fuehreAlsFachartikelWeiter(q("fehlt"), einreichungsjetzt), BlattFehlt);
}

TEST(EinreichungBibliothek, NurMaterialGibtKeinenBereichUndEnglischeGliederung) {
    Einreichungsbibliothek e;
    hilfen::projektRoh(*e.b, q("P"));
    e.b->schreibe([](Verbindung& v) {
        v.fuehreAus("UPDATE projekt SET sprache = 'en' WHERE id = 'P'");
        v.fuehreAus("INSERT INTO textblatt (id, projekt_id, bereich_id, lage, rang, markdown, material, erstellt, "
                    "geaendert) VALUES ('M', 'P', 'arbeit-P', 'haupt', 0, 'x', 1, '2031-01-01 10:00:00.000', "
                    "'2031-01-01 10:00:00.000')");
    });
    const Projekt neu = e.b->fuehreAlsFachartikelWeiter(q("P"), einreichungsjetzt);
    EXPECT_EQ(hilfen::zahl(*e.b, "SELECT COUNT(*) FROM bereich WHERE projekt_id = ?", neu.id), 1);  // the work section
    QStringList koepfe;
    for (const Textblatt& t : e.b->blaetter(neu.id)) koepfe << t.markdown;
    EXPECT_EQ(koepfe, (QStringList{q("# Abstract"), q("# Introduction"), q("# Methods"), q("# Results"),
                                   q("# Discussion"), q("# Conclusion")}));
}

[[noreturn]] void fuehreImmerWeiter(const QString& pfad, int meldung) {
    try {
        Bibliothek b(pfad, false);
        for (;;) {
            b.fuehreAlsFachartikelWeiter(q("P"), einreichungsjetzt);
            const char fertig = 1;
            if (write(meldung, &fertig, 1) != 1) _exit(2);
        }
    } catch (...) {
        _exit(1);
    }
}

TEST(EinreichungBibliothek, SigkillLaesstGanzeProjekteOderKeine) {
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(q("bibliothek.sqlite"));
    {
        Bibliothek b(pfad, false);
        fuelleArbeit(b);
    }
    const Absturz a = toeteNachMeldungen(25, [&](int meldung) { fuehreImmerWeiter(pfad, meldung); });
    ASSERT_EQ(a.gemeldet, 25) << "the continuing process ended early";
    ASSERT_TRUE(a.getoetet);

    Bibliothek b(pfad, false);
    const auto neue = b.lies([](Verbindung& v) {
        QStringList ids;
        auto s = v.anweisung("SELECT id FROM projekt WHERE typ = 'Fachartikel'");
        while (s.schritt()) ids << s.text(0);
        return ids;
    });
    EXPECT_GE(neue.size(), 25);
    for (const QString& id : neue) {
        SCOPED_TRACE(id.toStdString());
        EXPECT_EQ(hilfen::zahl(b, "SELECT COUNT(*) FROM textblatt WHERE projekt_id = ?", id), 9);
        EXPECT_EQ(hilfen::zahl(b, "SELECT COUNT(*) FROM bereich WHERE projekt_id = ?", id), 2);
        EXPECT_EQ(hilfen::zahl(b, "SELECT COUNT(*) FROM zuordnung WHERE projekt_id = ?", id), 2);
    }
    EXPECT_TRUE(hilfen::fremdschluesselHeil(b));
}

}  // namespace
