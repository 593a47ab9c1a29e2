// Sections: the name rule, listing, creating with ranks that are never
// reused, the special sections made on demand, naming, closing, deleting and
// restoring; every refusal leaves the table as it was.
#include "LesewerftKern/Blaetter/Bereiche.hpp"
#include "LesewerftKern/Grund/Meldung.hpp"
#include "blatthilfen.hpp"

#include <sqlite3.h>

#include <functional>
#include <variant>

using namespace LesewerftKern;
using blatthilfen::zeit;

namespace {

const QDateTime kJetzt = zeit("2031-03-09T12:00:00.000Z");
const QDateTime kSpaeter = zeit("2031-03-10T08:30:00.000Z");

class Bereichsverwaltung : public blatthilfen::Blattplaetze {
  protected:
    // Every row of the table, whatever its project or state, in row order.
    std::vector<Bereich> alle() {
        return b->lies([](Verbindung& v) {
            auto a = v.anweisung("SELECT * FROM bereich ORDER BY rowid");
            std::vector<Bereich> liste;
            while (a.schritt()) liste.push_back(Bereich::ausZeile(a));
            return liste;
        });
    }
    Bereich zeile(const QString& id) {
        for (const Bereich& r : alle())
            if (r.id == id) return r;
        ADD_FAILURE() << "no section " << id.toStdString();
        return {};
    }
    QString neu(const QString& name) { return b->legeBereichAn(p, name, kJetzt).id; }
    QStringList namen(const std::vector<Bereich>& liste) {
        QStringList n;
        for (const Bereich& r : liste) n.push_back(r.name);
        return n;
    }
    // Runs a step that must fail with `F` and checks that the table is unchanged.
    template <class F>
    void scheitertMit(const std::function<void()>& schritt) {
        const auto davor = alle();
        EXPECT_THROW(schritt(), F);
        EXPECT_EQ(alle(), davor);
    }
};

// ------------------------------------------------------------ name rule

TEST_F(Bereichsverwaltung, Namensregel) {
    struct Fall {
        const char* was;
        QString name;
        QStringList lebend;   // live sections of the project, made first
        QStringList geloescht;  // sections of the project in the trash
        std::variant<QString, LeererName, BereichGibtEs> ergebnis;
    };
    const QString siebzig = QString(QLatin1Char('x')).repeated(70);
    const std::vector<Fall> faelle = {
        {"Leerzeichen werden eins", QStringLiteral("  Methoden   und\u00a0 Ergebnisse "), {}, {},
         QStringLiteral("Methoden und Ergebnisse")},
        {"Tab und Zeilenumbruch", QStringLiteral("\tTeil\neins\r\n"), {}, {}, QStringLiteral("Teil eins")},
        {"Sechzig Zeichen", siebzig, {}, {}, siebzig.left(60)},
        {"Nur Leerzeichen", QStringLiteral("   \t "), {}, {}, LeererName()},
        {"Leer", QString(), {}, {}, LeererName()},
        {"Vorbehalten klein", QStringLiteral("material"), {}, {}, BereichGibtEs()},
        {"Vorbehalten gross", QStringLiteral(" MATERIAL "), {}, {}, BereichGibtEs()},
        {"Vergeben in anderer Schreibung", QStringLiteral("einleitung"), {QStringLiteral("Einleitung")}, {},
         BereichGibtEs()},
        {"Umlaut gross und klein", QStringLiteral("ÜBERBLICK"), {QStringLiteral("Überblick")}, {}, BereichGibtEs()},
        {"Akzente zaehlen", QStringLiteral("Uberblick"), {QStringLiteral("Überblick")}, {},
         QStringLiteral("Uberblick")},
        {"Name der Arbeit", QStringLiteral("arbeit"), {}, {}, BereichGibtEs()},
        {"Frei im Papierkorb", QStringLiteral("Einleitung"), {}, {QStringLiteral("Einleitung")},
         QStringLiteral("Einleitung")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const QString q = projekt(QStringLiteral("Q-") + QString::fromLatin1(f.was));
        for (const QString& n : f.lebend) b->legeBereichAn(q, n, kJetzt);
        for (const QString& n : f.geloescht) b->loescheBereich(b->legeBereichAn(q, n, kJetzt).id, kJetzt);
        const QString* name = std::get_if<QString>(&f.ergebnis);
        // The same name in another project never counts.
        if (name) b->legeBereichAn(p, *name, kJetzt);
        const auto davor = alle();
        if (name) {
            const Bereich r = b->legeBereichAn(q, f.name, kJetzt);
            EXPECT_EQ(r.name, *name);
            EXPECT_EQ(zeile(r.id), r);
        } else if (std::holds_alternative<LeererName>(f.ergebnis)) {
            EXPECT_THROW(b->legeBereichAn(q, f.name, kJetzt), LeererName);
            EXPECT_EQ(alle(), davor);
        } else {
            EXPECT_THROW(b->legeBereichAn(q, f.name, kJetzt), BereichGibtEs);
            EXPECT_EQ(alle(), davor);
        }
    }
}

TEST_F(Bereichsverwaltung, DieFehlerSprechenDeutsch) {
    try {
        neu(QStringLiteral("  "));
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_EQ(meldung(e), QStringLiteral("Gib dem Bereich einen Namen."));
    }
    try {
        b->loescheBereich(w, kJetzt);
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_EQ(meldung(e), QStringLiteral("\u201EArbeit\u201C gehört zu jedem Projekt und bleibt offen."));
    }
}

// ------------------------------------------------------ creating, listing

TEST_F(Bereichsverwaltung, NeuerBereichWieEingefuegt) {
    const Bereich r = b->legeBereichAn(p, QStringLiteral("Einleitung"), kJetzt);
    EXPECT_EQ(r.id.size(), 36);
    EXPECT_EQ(r.id, r.id.toUpper());
    EXPECT_EQ(r.projektId, p);
    EXPECT_EQ(r.rang, 1);  // the work section has rank 0
    EXPECT_FALSE(r.arbeit);
    EXPECT_FALSE(r.abgeschlossen);
    EXPECT_EQ(r.erstellt, kJetzt);
    EXPECT_FALSE(r.geloescht);
    EXPECT_FALSE(r.ziel);
    EXPECT_EQ(r.zielMass, QStringLiteral("woerter"));
    EXPECT_EQ(r.zielArt, QStringLiteral("mindestens"));
    EXPECT_FALSE(r.zielBis || r.zielTag || r.zielTagesanfang);
    EXPECT_EQ(zeile(r.id), r);
}

TEST_F(Bereichsverwaltung, RaengeWerdenNieWiederVergeben) {
    // A project whose table holds no row at all starts at rank 0.
    b->schreibe([&](Verbindung& v) { v.fuehreAus("DELETE FROM bereich WHERE id = ?", w); });
    const Bereich erster = b->legeBereichAn(p, QStringLiteral("Eins"), kJetzt);
    EXPECT_EQ(erster.rang, 0);
    const Bereich zweiter = b->legeBereichAn(p, QStringLiteral("Zwei"), kJetzt);
    EXPECT_EQ(zweiter.rang, 1);
    b->loescheBereich(zweiter.id, kJetzt);
    EXPECT_EQ(b->legeBereichAn(p, QStringLiteral("Drei"), kJetzt).rang, 2);
    // Another project's ranks do not count.
    const QString q = projekt(QStringLiteral("Q"));
    EXPECT_EQ(b->legeBereichAn(q, QStringLiteral("Eins"), kJetzt).rang, 1);
}

TEST_F(Bereichsverwaltung, ArbeitZuerstDannNachRangOhneGeloeschte) {
    bereich(p, QStringLiteral("B"), 4);
    bereich(p, QStringLiteral("A"), 2);
    bereich(p, QStringLiteral("WEG"), 3);
    b->loescheBereich(QStringLiteral("WEG"), kJetzt);
    bereich(projekt(QStringLiteral("Q")), QStringLiteral("FREMD"), 1);
    b->schreibe([&](Verbindung& v) { v.fuehreAus("UPDATE bereich SET rang = 9 WHERE id = ?", w); });
    std::vector<QString> liste;
    for (const Bereich& r : b->bereiche(p)) liste.push_back(r.id);
    EXPECT_EQ(liste, (std::vector<QString>{w, QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_TRUE(b->bereiche(QStringLiteral("NIE")).empty());
}

TEST_F(Bereichsverwaltung, DerArbeitsbereich) {
    const Bereich a = b->arbeit(p);
    EXPECT_EQ(a.id, QStringLiteral("arbeit-P"));
    EXPECT_TRUE(a.arbeit);
    EXPECT_EQ(a.projektId, p);
    try {
        b->arbeit(QStringLiteral("NIE"));
        FAIL();
    } catch (const Datenbankfehler& e) {
        EXPECT_EQ(e.code(), SQLITE_NOTFOUND);
    }
}

// ------------------------------------------------------- special sections

TEST_F(Bereichsverwaltung, StudienplanWeichtAufDenErsatznamenAus) {
    neu(QStringLiteral("studienplan"));
    neu(QStringLiteral("Plan der Studie"));
    const QString id = b->studienplan(p, kJetzt);
    EXPECT_EQ(id, QStringLiteral("studienplan-P"));
    const Bereich r = zeile(id);
    // The fallback is written without the rule, even when it is taken too.
    EXPECT_EQ(r.name, QStringLiteral("Plan der Studie"));
    EXPECT_EQ(r.rang, 3);
    EXPECT_FALSE(r.arbeit);
    EXPECT_EQ(r.erstellt, kJetzt);
    const auto davor = alle();
    EXPECT_EQ(b->studienplan(p, kSpaeter), id);
    EXPECT_EQ(alle(), davor);
}

TEST_F(Bereichsverwaltung, SonderbereichMitEigenemNamen) {
    const QString id = b->sonderbereich(p, einreichungsbereich(p), QStringLiteral("  Einreichung "),
                                        QStringLiteral("Zur Einreichung"), kJetzt);
    EXPECT_EQ(id, QStringLiteral("einreichung-P"));
    EXPECT_EQ(zeile(id).name, QStringLiteral("Einreichung"));
    EXPECT_EQ(zeile(id).rang, 1);
}

TEST_F(Bereichsverwaltung, SonderbereichNimmtDenErsatznamenUnveraendert) {
    // Any refusal of the name leads to the fallback, which is stored exactly
    // as given, blanks and all.
    const struct {
        const char* was;
        QString name, sonst, gespeichert;
    } faelle[] = {
        {"Leerer Name", QStringLiteral(" \t "), QStringLiteral(" Zur  Einreichung "), QStringLiteral(" Zur  Einreichung ")},
        {"Vorbehaltener Name", QStringLiteral("material"), QStringLiteral("Zur Einreichung"),
         QStringLiteral("Zur Einreichung")},
        {"Guter Name wird bereinigt", QStringLiteral(" Ein   reichung "), QStringLiteral(" x "),
         QStringLiteral("Ein reichung")},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        const QString q = projekt(QStringLiteral("Q-") + QString::fromLatin1(f.was));
        const QString id = b->sonderbereich(q, einreichungsbereich(q), f.name, f.sonst, kJetzt);
        EXPECT_EQ(zeile(id).name, f.gespeichert);
    }
}

TEST_F(Bereichsverwaltung, SonderbereichKommtAusDemPapierkorbMitAltemNamen) {
    const QString id = b->studienplan(p, kJetzt);
    b->loescheBereich(id, kJetzt);
    // Meanwhile a live section took its name: the special section keeps it.
    neu(QStringLiteral("Studienplan"));
    EXPECT_EQ(b->studienplan(p, kSpaeter), id);
    const Bereich r = zeile(id);
    EXPECT_FALSE(r.geloescht);
    EXPECT_EQ(r.name, QStringLiteral("Studienplan"));
    EXPECT_EQ(r.erstellt, kJetzt);
    EXPECT_EQ(r.rang, 1);
}

// -------------------------------------------------------------- renaming

TEST_F(Bereichsverwaltung, Umbenennen) {
    const QString einleitung = neu(QStringLiteral("Einleitung"));
    const QString schluss = neu(QStringLiteral("Schluss"));
    b->benenne(einleitung, QStringLiteral("einleitung"));
    EXPECT_EQ(zeile(einleitung).name, QStringLiteral("einleitung"));
    b->benenne(w, QStringLiteral("  Meine   Arbeit "));
    EXPECT_EQ(zeile(w).name, QStringLiteral("Meine Arbeit"));
    scheitertMit<BereichGibtEs>([&] { b->benenne(schluss, QStringLiteral("EINLEITUNG")); });
    scheitertMit<BereichGibtEs>([&] { b->benenne(schluss, QStringLiteral("Material")); });
    scheitertMit<LeererName>([&] { b->benenne(schluss, QStringLiteral(" ")); });
    // A section in the trash is named like any other.
    b->loescheBereich(schluss, kJetzt);
    b->benenne(schluss, QStringLiteral("Fazit"));
    EXPECT_EQ(zeile(schluss).name, QStringLiteral("Fazit"));
    const auto davor = alle();
    b->benenne(QStringLiteral("NIE"), QStringLiteral("Fazit"));
    EXPECT_EQ(alle(), davor);
}

// ------------------------------------------------------ closing, deleting

TEST_F(Bereichsverwaltung, SchliessenUndWiederOeffnen) {
    const QString k = neu(QStringLiteral("Kapitel"));
    b->schliesseAb(k, true);
    EXPECT_TRUE(zeile(k).abgeschlossen);
    b->schliesseAb(k, false);
    EXPECT_FALSE(zeile(k).abgeschlossen);
    scheitertMit<ArbeitBleibt>([&] { b->schliesseAb(w, true); });
    const auto davor = alle();
    b->schliesseAb(QStringLiteral("NIE"), true);
    EXPECT_EQ(alle(), davor);
}

TEST_F(Bereichsverwaltung, LoeschenNurOhneLebendeBlaetter) {
    const QString k = neu(QStringLiteral("Kapitel"));
    blatt(p, QStringLiteral("S"), k, "haupt", 0);
    scheitertMit<BereichNichtLeer>([&] { b->loescheBereich(k, kJetzt); });
    EXPECT_FALSE(zeile(k).geloescht);
    scheitertMit<ArbeitBleibt>([&] { b->loescheBereich(w, kJetzt); });

    b->loesche(BlattId(QStringLiteral("S")), kJetzt);
    b->loescheBereich(k, kJetzt);
    EXPECT_EQ(zeile(k).geloescht, kJetzt);
    // Its sheet in the trash still points at it.
    EXPECT_EQ(text("SELECT bereich_id FROM textblatt WHERE id = 'S'"), k);
    // The second deletion keeps the time of the first.
    b->loescheBereich(k, kSpaeter);
    EXPECT_EQ(zeile(k).geloescht, kJetzt);
    EXPECT_TRUE(b->bereiche(p).size() == 1);
    const auto davor = alle();
    b->loescheBereich(QStringLiteral("NIE"), kJetzt);
    EXPECT_EQ(alle(), davor);
}

// -------------------------------------------------------------- restoring

TEST_F(Bereichsverwaltung, WiederherstellenPrueftDenNamen) {
    const QString alt = neu(QStringLiteral("Einleitung"));
    b->loescheBereich(alt, kJetzt);
    const QString neuer = neu(QStringLiteral("EINLEITUNG"));
    scheitertMit<BereichGibtEs>([&] { b->stelleBereichWiederHer(alt); });
    EXPECT_EQ(zeile(alt).geloescht, kJetzt);

    b->benenne(neuer, QStringLiteral("Hinführung"));
    b->stelleBereichWiederHer(alt);
    const Bereich r = zeile(alt);
    EXPECT_FALSE(r.geloescht);
    EXPECT_EQ(r.name, QStringLiteral("Einleitung"));
    EXPECT_EQ(r.rang, 1);

    // A live section and an unknown id: nothing to do.
    const auto davor = alle();
    b->stelleBereichWiederHer(alt);
    b->stelleBereichWiederHer(QStringLiteral("NIE"));
    EXPECT_EQ(alle(), davor);
}

TEST_F(Bereichsverwaltung, WiederherstellenSchreibtDenBereinigtenNamenNichtZurueck) {
    b->schreibe([&](Verbindung& v) {
        v.fuehreAus("INSERT INTO bereich (id, projekt_id, name, rang, erstellt, geloescht) "
                    "VALUES ('ALT', ?, '  Alter   Name ', 1, '2031-03-07 10:00:00.000', "
                    "'2031-03-08 10:00:00.000')", p);
    });
    b->stelleBereichWiederHer(QStringLiteral("ALT"));
    const Bereich r = zeile(QStringLiteral("ALT"));
    EXPECT_FALSE(r.geloescht);
    EXPECT_EQ(r.name, QStringLiteral("  Alter   Name "));
}

// ----------------------------------------------------- one transaction

TEST_F(Bereichsverwaltung, ImZugDesAufrufersGehtAllesZurueck) {
    const auto davor = alle();
    EXPECT_THROW(b->inEinemZug([&] {
        neu(QStringLiteral("Eins"));
        b->studienplan(p, kJetzt);
        // Reads inside the block see its own writes.
        EXPECT_EQ(namen(b->bereiche(p)), (QStringList{"Arbeit", "Eins", "Studienplan"}));
        neu(QStringLiteral("eins"));
    }), BereichGibtEs);
    EXPECT_EQ(alle(), davor);
}

}  // namespace
