// The project store and a project's milestones on a real SQLite file.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "LesewerftKern/Grund/Meldung.hpp"
#include "hilfen.hpp"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace LesewerftKern;
using hilfen::zahl;

namespace {

struct Projekte : ::testing::Test {
    QTemporaryDir ordner;
    Bibliothek b{ordner.filePath(QStringLiteral("bibliothek.sqlite")), false};

    Projektentwurf entwurf(std::optional<QString> fach = std::nullopt) {
        return Projektentwurf{QStringLiteral("  Sturz "), QStringLiteral("Bachelorarbeit"), QStringLiteral("Warum?"),
                              std::nullopt, QStringLiteral("apa"), std::nullopt, QStringLiteral("lernziel"),
                              {Werkstatt::text, Werkstatt::literatur}, fach};
    }
    QString quelle(const char* id, const char* geloescht = nullptr) {
        b.schreibe([&](Verbindung& v) {
            v.fuehreAus("INSERT INTO quelle (id, csl_json, zurueckgezogen, hinzugefuegt, geloescht) "
                        "VALUES (?, '{}', 0, '2031-01-01 00:00:00.000', ?)",
                        id, geloescht ? std::optional<QString>(QString::fromLatin1(geloescht)) : std::nullopt);
        });
        return QString::fromLatin1(id);
    }
    void ordneZu(const QString& projekt, const QString& q) { b.fuegeHinzu(QuellenId(q), ProjektId(projekt)); }
};

Rechenkern::Fachgebiet fach(const char* kennung, std::vector<std::string> an) {
    return Rechenkern::Fachgebiet{kennung, "Name", std::move(an), "", {}};
}

}  // namespace

TEST_F(Projekte, AnlegenNimmtDenEntwurfUndDasFachAusDemKatalog) {
    const std::vector<Rechenkern::Fachgebiet> katalog = {fach("pflege", {"pubmed", "cinahl"}),
                                                         fach("medizin", {"pubmed", "openalex", "livivo"}),
                                                         fach("leer", {})};
    struct Fall {
        std::optional<QString> fach;
        const char* erwartetFach;
        const char* datenbanken;
    } faelle[] = {
        {std::nullopt, "pflege", "pubmed,cinahl"},
        {QStringLiteral("gibtsnicht"), "pflege", "pubmed,cinahl"},
        {QStringLiteral("Medizin"), "pflege", "pubmed,cinahl"},
        {QStringLiteral("medizin"), "medizin", "pubmed,openalex,livivo"},
        {QStringLiteral("leer"), "leer", ""},
    };
    for (const Fall& f : faelle) {
        const Projekt p = b.legeProjektAn(entwurf(f.fach), katalog);
        EXPECT_EQ(p.fach, QString::fromLatin1(f.erwartetFach));
        EXPECT_EQ(p.datenbanken, QString::fromLatin1(f.datenbanken));
        EXPECT_EQ(p.titel, QStringLiteral("  Sturz "));  // taken unchanged
        EXPECT_EQ(p.werkstaetten, QStringLiteral("literatur,text"));
        EXPECT_EQ(p.hinweise, QStringLiteral("anfrage"));
        EXPECT_FALSE(p.tagesziel);
        const auto liste = b.projekte();
        EXPECT_EQ(std::count(liste.begin(), liste.end(), p), 1);
    }
}

TEST_F(Projekte, OhneFachNimmtDerKernDasFachPflegeMitSeinenDatenbanken) {
    const Projekt p = b.legeProjektAn(entwurf(std::nullopt));
    EXPECT_EQ(p.fach, QStringLiteral("pflege"));
    EXPECT_EQ(p.datenbanken, QStringLiteral("pubmed,europepmc,openalex"));
    const Projekt m = b.legeProjektAn(entwurf(QStringLiteral("medizin")));
    EXPECT_EQ(m.datenbanken, QStringLiteral("pubmed,europepmc,openalex,clinicaltrials"));
}

TEST_F(Projekte, ListeNeuesteZuerstUndAendernBrauchtDieZeile) {
    Projekt erstes = b.legeProjektAn(entwurf(), {});
    Projekt zweites = b.legeProjektAn(entwurf(), {});
    // Both may fall on one stored millisecond; the first is set back a day.
    erstes.erstellt = erstes.erstellt.addDays(-1);
    b.aendere(erstes);
    auto liste = b.projekte();
    ASSERT_EQ(liste.size(), 2u);
    EXPECT_EQ(liste[0].id, zweites.id);
    EXPECT_EQ(liste[1].id, erstes.id);

    zweites.frage = QStringLiteral("Neu");
    b.aendere(zweites);
    EXPECT_EQ(b.projekte()[0].frage, QStringLiteral("Neu"));

    Projekt fehlt = zweites;
    fehlt.id = QStringLiteral("fehlt");
    EXPECT_THROW(b.aendere(fehlt), Datenbankfehler);
    // Inside a block an own access is refused instead of waiting forever.
    EXPECT_THROW(b.inEinemZug([&] { b.projekte(); }), Datenbankfehler);
}

TEST_F(Projekte, LoeschenMitQuellenNimmtNurDieEigenen) {
    const QString p = hilfen::projektRoh(b, QStringLiteral("P"));
    const QString anderes = hilfen::projektRoh(b, QStringLiteral("Q"));
    ordneZu(p, quelle("A"));
    ordneZu(p, quelle("B"));
    ordneZu(anderes, QStringLiteral("B"));
    ordneZu(p, quelle("C", "2031-01-02 00:00:00.000"));
    ordneZu(p, quelle("D"));
    b.legeEtappeAn(p, QStringLiteral("Suche"), QStringLiteral("2031-04-01"));

    EXPECT_EQ(b.loesche(ProjektId(p), true), QStringList({"A", "D"}));
    EXPECT_EQ(zahl(b, "SELECT count(*) FROM projekt WHERE id = 'P'"), 0);
    EXPECT_EQ(zahl(b, "SELECT count(*) FROM quelle WHERE geloescht IS NULL"), 1);  // B
    EXPECT_EQ(hilfen::text(b, "SELECT geloescht FROM quelle WHERE id = 'C'"), QStringLiteral("2031-01-02 00:00:00.000"));
    EXPECT_EQ(zahl(b, "SELECT count(*) FROM zuordnung"), 1);
    EXPECT_EQ(zahl(b, "SELECT count(*) FROM etappe"), 0);
    EXPECT_EQ(zahl(b, "SELECT count(*) FROM bereich"), 1);  // the other project's work section
    EXPECT_TRUE(hilfen::fremdschluesselHeil(b));

    EXPECT_EQ(b.loesche(ProjektId(anderes), false), QStringList());
    EXPECT_EQ(zahl(b, "SELECT count(*) FROM quelle WHERE geloescht IS NULL"), 1);
    EXPECT_EQ(b.loesche(ProjektId(QStringLiteral("gibtsnicht")), true), QStringList());
}

TEST_F(Projekte, LoeschenHebtDieSperreNurUmDasLoeschen) {
    const QString p = hilfen::projektRoh(b, QStringLiteral("P"));
    hilfen::projektRoh(b, QStringLiteral("Q"));
    // The lock as the project sharing installs it on the writer connection.
    b.schreibe([](Verbindung& v) {
        v.skript("CREATE TEMP TABLE gesperrt (id TEXT PRIMARY KEY);"
                 "CREATE TEMP TRIGGER sperre_projekt BEFORE DELETE ON main.projekt "
                 "WHEN OLD.id IN (SELECT id FROM temp.gesperrt) BEGIN SELECT RAISE(ABORT, 'betreut'); END;"
                 "INSERT INTO temp.gesperrt VALUES ('P'), ('Q');");
    });
    const auto gesperrt = [&] {
        return b.schreibe([](Verbindung& v) {
            QStringList ids;
            auto a = v.anweisung("SELECT id FROM temp.gesperrt ORDER BY id");
            while (a.schritt()) ids << a.text(0);
            return ids;
        });
    };
    try {
        b.schreibe([](Verbindung& v) { v.fuehreAus("DELETE FROM projekt WHERE id = 'Q'"); });
        FAIL() << "the lock let the delete through";
    } catch (const Datenbankfehler& f) {
        EXPECT_EQ(meldung(f), QStringLiteral("Du betreust dieses Projekt. Ändern können alle, die mitschreiben; "
                                             "Randnotizen gehen."));
    }
    b.loesche(ProjektId(p), false);
    EXPECT_EQ(zahl(b, "SELECT count(*) FROM projekt"), 1);
    EXPECT_EQ(gesperrt(), QStringList({"P", "Q"}));
}

TEST_F(Projekte, Etappen) {
    const QString p = hilfen::projektRoh(b, QStringLiteral("P"));
    EXPECT_TRUE(b.etappen(p).empty());
    EXPECT_TRUE(b.etappen(QStringLiteral("unbekannt")).empty());

    const Etappe a = b.legeEtappeAn(p, QStringLiteral("  Suche fertig\n"), QStringLiteral("2031-05-01"));
    const Etappe c = b.legeEtappeAn(p, QStringLiteral("Treffen"), QStringLiteral("2031-05-01"));
    const Etappe d = b.legeEtappeAn(p, QStringLiteral("Abgabe"), QStringLiteral("2031-09-30"));
    EXPECT_EQ(a.titel, QStringLiteral("Suche fertig"));
    EXPECT_EQ(std::vector<std::int64_t>({a.rang, c.rang, d.rang}), std::vector<std::int64_t>({0, 1, 2}));

    // Deleting the highest rank frees it; a gap lower down stays.
    b.loescheEtappe(d.id);
    const Etappe frueh = b.legeEtappeAn(p, QStringLiteral("Exposé"), QStringLiteral("2031-04-01"));
    EXPECT_EQ(frueh.rang, 2);
    b.loescheEtappe(c.id);
    const Etappe e = b.legeEtappeAn(p, QStringLiteral("Gliederung"), QStringLiteral("2031-05-01"));
    EXPECT_EQ(e.rang, 3);
    b.loescheEtappe(QStringLiteral("gibtsnicht"));

    // Later created but earlier day comes first; one day keeps creation order.
    auto liste = b.etappen(p);
    QStringList titel;
    for (const auto& x : liste) titel << x.titel;
    EXPECT_EQ(titel, QStringList({QStringLiteral("Exposé"), "Suche fertig", "Gliederung"}));

    Etappe geaendert = liste[1];
    geaendert.titel = QStringLiteral("\tSuche beendet ");
    geaendert.tag = QStringLiteral("2031-06-01");
    geaendert.rang = 99;
    geaendert.projektId = QStringLiteral("anderes");
    b.aendere(geaendert);
    const Etappe gelesen = b.etappen(p).back();
    EXPECT_EQ(gelesen, (Etappe{a.id, p, QStringLiteral("Suche beendet"), QStringLiteral("2031-06-01"), 0}));

    geaendert.id = QStringLiteral("weg");
    EXPECT_THROW(b.aendere(geaendert), Datenbankfehler);
}
