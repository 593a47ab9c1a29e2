// Taking the hits of a run over into a project, and judging them first: the
// duplicate rule across services, deselection, the trash, versions, run
// rows, incomplete results, failures that leave nothing, and the ways into
// a project.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "LesewerftKern/Suchen/Suchlauf.hpp"
#include "LesewerftKern/Suchen/Wege.hpp"
#include "hilfen.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <thread>

#include "absturz.hpp"

using namespace LesewerftKern;
using hilfen::text;
using hilfen::zahl;

namespace {

QString eintrag(const QString& titel, std::optional<QString> doi, QJsonObject mehr = {}) {
    mehr[QStringLiteral("title")] = titel;
    mehr[QStringLiteral("type")] = QStringLiteral("article-journal");
    mehr[QStringLiteral("issued")] = QJsonObject{{"date-parts", QJsonArray{QJsonArray{2021}}}};
    if (doi) mehr[QStringLiteral("DOI")] = *doi;
    return QString::fromUtf8(QJsonDocument(mehr).toJson(QJsonDocument::Compact));
}

QString werk(int n) {
    return eintrag(QStringLiteral("Sturzprophylaxe in der stationären Altenpflege, Teil %1").arg(n),
                   QStringLiteral("10.1000/werk.%1").arg(n));
}

Rechenkern::Suchstrategie strategie(const char* begriff) { return hilfen::einWort("Thema", begriff); }

Dienstergebnis ergebnis(const Suchdienst& d, QStringList eintraege) {
    Dienstergebnis e;
    e.dienst = d;
    e.gesendet = QStringLiteral("sturz[tiab]");
    e.weggefallen = {QStringLiteral("Sprache"), QStringLiteral("Land")};
    e.zahl = eintraege.size();
    e.geholt = eintraege.size();
    e.eintraege = std::move(eintraege);
    return e;
}

template <class Fall>
bool ist(const Trefferbefund& b) {
    return std::holds_alternative<Fall>(b.stand.fall);
}

struct Uebernehmen : ::testing::Test {
    QTemporaryDir ordner;
    QString pfad = ordner.filePath(QStringLiteral("bibliothek.sqlite"));
    Bibliothek b{pfad, false};
    QString p = hilfen::projektRoh(b, QStringLiteral("P"));
    // The first two services in catalogue order.
    Suchdienst frueh = Suchdienst::allCases().at(0);
    Suchdienst spaet = Suchdienst::allCases().at(1);
    QDateTime jetzt = QDateTime::fromString(QStringLiteral("2026-11-19T09:30:00Z"), Qt::ISODate);

    void SetUp() override { legeSucheAn(QStringLiteral("S"), p); }

    void legeSucheAn(const QString& id, const QString& projekt) {
        b.schreibe([&](Verbindung& v) {
            v.fuehreAus("INSERT INTO suche (id, projekt_id, titel, entwurf, erstellt, geaendert, dienste) "
                        "VALUES (?, ?, 'Sturz im Heim', '{}', '2026-01-01 00:00:00.000', '2026-01-01 00:00:00.000', '')",
                        id, projekt);
        });
    }

    // The services are given latest first: the take-over sorts them.
    Trefferliste liste(QList<Dienstergebnis> dienste, const char* begriff = "Sturz") {
        std::reverse(dienste.begin(), dienste.end());
        return Trefferliste{QStringLiteral("S"), QStringLiteral("Sturz im Heim"), strategie(begriff), dienste, {}};
    }

    std::int64_t quellen() { return zahl(b, "SELECT count(*) FROM quelle"); }
    std::int64_t laeufe() { return zahl(b, "SELECT count(*) FROM suchlauf"); }

    // Judged first, then taken over: the take-over with nothing left out
    // finds what the judgement said.
    Uebernahme pruefeUndUebernimm(const Trefferliste& l, const Trefferkennungen& ohne = {}) {
        const Trefferbefunde vorher = b.trefferbefunde(l, p);
        Uebernahme u = b.inEinemZug([&] { return b.uebernimm(l, p, ohne, jetzt, *b.offen()); });
        if (ohne.isEmpty()) {
            EXPECT_EQ(u.befunde, vorher);
        }
        return u;
    }
};

}  // namespace

TEST_F(Uebernehmen, EinWerkZweierDiensteWirdEineQuelle) {
    const Trefferliste l = liste({ergebnis(frueh, {werk(1)}), ergebnis(spaet, {werk(1), werk(2)})});
    const Trefferbefunde befunde = b.trefferbefunde(l, p);
    ASSERT_EQ(befunde.size(), 3);
    EXPECT_TRUE(ist<Trefferstand::Neu>(befunde.value({frueh, 0})));
    EXPECT_EQ(befunde.value({spaet, 0}).stand, Trefferstand::dublette({frueh, 0}));
    EXPECT_TRUE(ist<Trefferstand::Neu>(befunde.value({spaet, 1})));

    const std::vector<Dienstzahlen> zahlen = b.vorschau(l, p);
    ASSERT_EQ(zahlen.size(), 2u);
    EXPECT_EQ(zahlen[0].dienst, frueh);
    EXPECT_EQ(zahlen[0].neu, 1);
    EXPECT_EQ(zahlen[1].neu, 1);
    EXPECT_EQ(zahlen[1].dubletten, 1);
    EXPECT_EQ(zahlen[1].treffer, 2);
    const auto& a = zahlen[1].arten;
    EXPECT_EQ(a.uebersicht + a.leitlinie + a.studie + a.sonstiges, 1u);
    EXPECT_EQ(quellen(), 0) << "judging writes nothing";
    EXPECT_EQ(laeufe(), 0);

    const Uebernahme u = pruefeUndUebernimm(l);
    ASSERT_EQ(u.laeufe.size(), 2u);
    const Suchlauf& erster = u.laeufe[0];
    EXPECT_EQ(erster.dienst, frueh.rawValue);
    EXPECT_EQ(erster.art, QStringLiteral("suche"));
    EXPECT_EQ(erster.zeitpunkt, jetzt);
    EXPECT_EQ(erster.weggefallen, QStringLiteral("Sprache\nLand"));
    EXPECT_EQ(erster.treffer, 1);
    EXPECT_EQ(erster.neu, 1);
    EXPECT_EQ(u.laeufe[1].neu, 1);
    EXPECT_EQ(u.laeufe[1].dubletten, 1);
    EXPECT_EQ(u.laeufe[1].schonDa, 0);
    EXPECT_EQ(quellen(), 2);
    // The source came in through the run of the service that found it first.
    EXPECT_EQ(text(b, "SELECT weg_lauf FROM zuordnung JOIN quelle ON quelle.id = quelle_id WHERE doi = ?",
                   QStringLiteral("10.1000/werk.1")),
              erster.id);
    EXPECT_EQ(b.suchlaeufe(p), u.laeufe);
    EXPECT_EQ(text(b, "SELECT geaendert FROM suche WHERE id = 'S'"), zeitText(jetzt));
}

TEST_F(Uebernehmen, JedeTrefferzahlGehtAuf) {
    // new + already there + duplicates + deselected = the entries of each run.
    b.fuegeHinzu(werk(3), std::nullopt, ProjektId(p), std::nullopt);
    const Trefferliste l =
        liste({ergebnis(frueh, {werk(1), werk(1), werk(2), werk(3)}), ergebnis(spaet, {werk(2), werk(3), werk(4)})});
    const Uebernahme u = pruefeUndUebernimm(l, {Trefferkennung{frueh, 2}});
    ASSERT_EQ(u.laeufe.size(), 2u);
    for (const Suchlauf& r : u.laeufe) EXPECT_EQ(r.neu + r.schonDa + r.dubletten + r.abgewaehlt, r.treffer) << r.dienst.toStdString();
    EXPECT_EQ(u.laeufe[0].neu, 1);
    EXPECT_EQ(u.laeufe[0].dubletten, 1);
    EXPECT_EQ(u.laeufe[0].schonDa, 1);
    EXPECT_EQ(u.laeufe[0].abgewaehlt, 1);
    // Werk 2 was left out at the earlier service: its later hit is a duplicate, not added.
    // Werk 3 at the later service: an earlier hit of this take-over led to it.
    EXPECT_EQ(u.laeufe[1].dubletten, 2);
    EXPECT_EQ(u.laeufe[1].schonDa, 0);
    EXPECT_EQ(u.laeufe[1].neu, 1);
    EXPECT_EQ(zahl(b, "SELECT count(*) FROM quelle WHERE doi = '10.1000/werk.2'"), 0);
    EXPECT_FALSE(u.befunde.contains({frueh, 2}));
    EXPECT_FALSE(u.befunde.contains({spaet, 0}));
    EXPECT_EQ(u.befunde.value({frueh, 1}).stand, Trefferstand::dublette({frueh, 0}));
}

TEST_F(Uebernehmen, AbwahlNimmDieDublettenMit) {
    const Trefferliste l = liste({ergebnis(frueh, {werk(1)}), ergebnis(spaet, {werk(1)})});
    const Trefferbefunde befunde = b.trefferbefunde(l, p);
    const Trefferkennungen ohne = abgewaehlt(befunde, {});
    EXPECT_EQ(ohne, (Trefferkennungen{{frueh, 0}, {spaet, 0}}));
    const Uebernahme u = pruefeUndUebernimm(l, ohne);
    ASSERT_EQ(u.laeufe.size(), 2u);
    EXPECT_EQ(u.laeufe[0].abgewaehlt, 1);
    EXPECT_EQ(u.laeufe[1].abgewaehlt, 1);
    EXPECT_EQ(quellen(), 0);
    EXPECT_TRUE(u.befunde.isEmpty());
    EXPECT_EQ(uebernahmesatz(u.laeufe),
              QStringLiteral("Suchlauf ins Suchprotokoll eingetragen."));
}

TEST_F(Uebernehmen, AusDemPapierkorb) {
    // One source in the trash outside the project, one in the trash and in it.
    const auto draussen = b.fuegeHinzu(werk(1), std::nullopt, std::nullopt, std::nullopt).quelle().id;
    const auto drinnen = b.fuegeHinzu(werk(2), std::nullopt, ProjektId(p), std::nullopt).quelle().id;
    b.loesche(QuellenIds(QStringList{draussen, drinnen}));

    const Trefferliste l = liste({ergebnis(frueh, {werk(1), werk(2)}), ergebnis(spaet, {werk(2)})});
    const Trefferbefunde befunde = b.trefferbefunde(l, p);
    EXPECT_TRUE(ist<Trefferstand::WarImPapierkorb>(befunde.value({frueh, 0})));
    EXPECT_TRUE(ist<Trefferstand::WarImPapierkorb>(befunde.value({frueh, 1})));
    EXPECT_TRUE(befunde.value({frueh, 1}).vorgewaehlt());

    const Uebernahme u = pruefeUndUebernimm(l);
    EXPECT_EQ(u.laeufe[0].neu, 1);
    EXPECT_EQ(u.laeufe[0].schonDa, 1);
    EXPECT_EQ(u.laeufe[0].ausPapierkorb, 1);
    EXPECT_EQ(u.laeufe[1].dubletten, 1);
    EXPECT_EQ(u.laeufe[1].ausPapierkorb, 0) << "the source left the trash with the earlier hit";
    EXPECT_EQ(zahl(b, "SELECT count(*) FROM quelle WHERE geloescht IS NOT NULL"), 0);
}

TEST_F(Uebernehmen, KennungAusEinemTrefferFindetDenNaechsten) {
    // A stored source known only by its title gets the DOI of the first hit;
    // a later hit with that DOI and another title is then the same work.
    const QString titel = QStringLiteral("Pflegeprozess und Sturzrisiko in Langzeiteinrichtungen");
    b.fuegeHinzu(eintrag(titel, std::nullopt), std::nullopt, std::nullopt, std::nullopt);
    const Trefferliste l =
        liste({ergebnis(frueh, {eintrag(titel, QStringLiteral("10.1000/kette"), {{"_zurueckgezogen", true}})}),
               ergebnis(spaet, {eintrag(QStringLiteral("Ganz anderer Titel dieser Arbeit hier"),
                                        QStringLiteral("10.1000/kette"))})});
    const Uebernahme u = pruefeUndUebernimm(l);
    EXPECT_TRUE(ist<Trefferstand::Neu>(u.befunde.value({frueh, 0})));
    EXPECT_TRUE(u.befunde.value({frueh, 0}).zurueckgezogen);
    EXPECT_FALSE(u.befunde.value({frueh, 0}).vorgewaehlt());
    EXPECT_EQ(u.befunde.value({spaet, 0}).stand, Trefferstand::dublette({frueh, 0}));
    EXPECT_EQ(quellen(), 1);
}

TEST_F(Uebernehmen, FassungNurBeiNeuemStrategietext) {
    pruefeUndUebernimm(liste({ergebnis(frueh, {werk(1)})}));
    const Uebernahme zweiter = pruefeUndUebernimm(liste({ergebnis(frueh, {werk(1)})}));
    EXPECT_EQ(zahl(b, "SELECT count(*) FROM suchfassung"), 1);
    EXPECT_EQ(zweiter.laeufe.at(0).schonDa, 1);
    EXPECT_TRUE(ist<Trefferstand::SchonDa>(zweiter.befunde.value({frueh, 0})));
    const Uebernahme dritter = pruefeUndUebernimm(liste({ergebnis(frueh, {werk(1)})}, "Sturzgefahr"));
    EXPECT_EQ(zahl(b, "SELECT count(*) FROM suchfassung"), 2);
    EXPECT_EQ(text(b, "SELECT nummer FROM suchfassung WHERE id = ?", *dritter.laeufe.at(0).fassung),
              QStringLiteral("2"));
    EXPECT_EQ(laeufe(), 3);
}

TEST_F(Uebernehmen, UnvollstaendigeErgebnisseBleibenDraussen) {
    Dienstergebnis zuViele = ergebnis(frueh, {werk(1)});
    zuViele.zahl = 2001;
    zuViele.geholt = 2001;
    Dienstergebnis nichtAlle = ergebnis(spaet, {werk(2)});
    nichtAlle.zahl = 2000;
    nichtAlle.geholt = 1999;
    Dienstergebnis fehler = ergebnis(Suchdienst::allCases().at(2), {werk(3)});
    fehler.fehler = QStringLiteral("Der Dienst antwortet nicht.");
    Dienstergebnis ohneZahl = ergebnis(Suchdienst::allCases().at(3), {werk(4)});
    ohneZahl.zahl.reset();
    const Dienstergebnis gut = ergebnis(Suchdienst::allCases().at(4), {werk(5)});

    const Trefferliste l = liste({zuViele, nichtAlle, fehler, ohneZahl, gut});
    const std::vector<Dienstzahlen> zahlen = b.vorschau(l, p);
    ASSERT_EQ(zahlen.size(), 1u);
    EXPECT_EQ(zahlen[0].dienst, gut.dienst);
    const Uebernahme u = pruefeUndUebernimm(l);
    ASSERT_EQ(u.laeufe.size(), 1u);
    EXPECT_EQ(u.laeufe[0].dienst, gut.dienst.rawValue);
    EXPECT_EQ(quellen(), 1);
}

TEST_F(Uebernehmen, GeloeschteOderFremdeSucheSchreibtNichts) {
    const Trefferliste l = liste({ergebnis(frueh, {werk(1)}), ergebnis(spaet, {werk(2)})});
    hilfen::projektRoh(b, QStringLiteral("Q"));
    EXPECT_TRUE(b.uebernimm(l, QStringLiteral("Q"), {}, jetzt).empty());
    b.schreibe([](Verbindung& v) { v.fuehreAus("UPDATE suche SET geloescht = '2026-11-19 09:00:00.000'"); });
    EXPECT_TRUE(b.uebernimm(l, p, {}, jetzt).empty());
    EXPECT_TRUE(b.trefferbefunde(l, p).isEmpty());
    EXPECT_TRUE(b.vorschau(l, p).empty());
    EXPECT_EQ(quellen(), 0);
    EXPECT_EQ(laeufe(), 0);
    EXPECT_EQ(zahl(b, "SELECT count(*) FROM suchfassung"), 0);
}

TEST_F(Uebernehmen, FehlerMittendrinLaesstNichtsZurueck) {
    const QString ohneTitel = eintrag(QString(), QStringLiteral("10.1000/leer"));
    const Trefferliste l = liste({ergebnis(frueh, {werk(1), werk(2)}), ergebnis(spaet, {werk(3), ohneTitel})});
    EXPECT_THROW(b.trefferbefunde(l, p), OhneTitel);
    EXPECT_THROW(b.uebernimm(l, p, {}, jetzt), OhneTitel);
    EXPECT_EQ(quellen(), 0);
    EXPECT_EQ(laeufe(), 0);
    EXPECT_EQ(zahl(b, "SELECT count(*) FROM suchfassung"), 0);
    EXPECT_EQ(zahl(b, "SELECT count(*) FROM zuordnung"), 0);
    EXPECT_EQ(text(b, "SELECT geaendert FROM suche"), QStringLiteral("2026-01-01 00:00:00.000"));
    // Left out, the hit without a title is never read further.
    EXPECT_EQ(b.uebernimm(l, p, {Trefferkennung{spaet, 1}}, jetzt).size(), 2u);
    EXPECT_EQ(quellen(), 3);
}

TEST_F(Uebernehmen, DasUrteilHaeltDenSchreiberNicht) {
    const Trefferliste l = liste({ergebnis(frueh, {werk(1), werk(2)})});
    std::promise<void> gehalten, fertig;
    std::thread schreiber([&] {
        b.inEinemZug([&] {
            gehalten.set_value();
            fertig.get_future().wait();
        });
    });
    gehalten.get_future().wait();
    auto urteil = std::async(std::launch::async, [&] { return b.vorschau(l, p); });
    const bool rechtzeitig = urteil.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    fertig.set_value();
    schreiber.join();
    ASSERT_TRUE(rechtzeitig) << "the judgement waited for the writer";
    EXPECT_EQ(urteil.get().at(0).neu, 2);
}

TEST_F(Uebernehmen, WegeInsProjekt) {
    const Uebernahme u = pruefeUndUebernimm(liste({ergebnis(frueh, {werk(1)})}));
    const QString ueberSuche = *text(b, "SELECT id FROM quelle WHERE doi = '10.1000/werk.1'");
    b.schreibe([&](Verbindung& v) {
        v.fuehreAus("INSERT INTO suchlauf (id, projekt_id, art, dienst, zeitpunkt, gesendet, treffer, neu, schon_da, "
                    "dubletten) VALUES ('H', ?, 'handsuche', '', '2026-03-05 11:00:00.000', 'Pflege Zeitschrift 2025', "
                    "0, 0, 0, 0)",
                    p);
    });
    const auto hand = b.fuegeHinzu(werk(2), std::nullopt, ProjektId(p), Weg::handsuche(QStringLiteral("H"))).quelle().id;
    const auto vorschlag =
        b.fuegeHinzu(werk(3), std::nullopt, ProjektId(p),
                     Weg{QStringLiteral("vorschlag"), std::nullopt, QStringLiteral("Zitiert von 3 deiner Quellen.  ")})
            .quelle()
            .id;
    const auto vonHand = b.fuegeHinzu(werk(4), std::nullopt, ProjektId(p), std::nullopt).quelle().id;
    b.schreibe([](Verbindung& v) { v.fuehreAus("UPDATE suche SET geloescht = '2026-12-01 00:00:00.000'"); });

    const QHash<QString, QString> wege = b.wege(p);
    EXPECT_EQ(wege.value(ueberSuche), QStringLiteral("Deine Suche „Sturz im Heim“, 19.11.2026"));
    EXPECT_EQ(wege.value(hand), QStringLiteral("Handsuche „Pflege Zeitschrift 2025“, 05.03.2026"));
    EXPECT_EQ(wege.value(vorschlag), QStringLiteral("Vorschlag aus dem Zitationsnetz. Zitiert von 3 deiner Quellen."));
    EXPECT_FALSE(wege.contains(vonHand));
    EXPECT_EQ(wege.size(), 3);
    (void)u;
}

// A take-over decided on a snapshot and written as planned (new sources and
// links in blocks of rows) writes the same rows, in the same order, as one
// that decides and writes hit by hit: new works across services with
// duplicates, stored works that only get a link, stored works the hits
// complete (a PMID), works the same take-over created and then completes,
// and works back from the trash.
namespace {
struct Zwilling {
    QTemporaryDir ordner;
    Bibliothek b{ordner.filePath(QStringLiteral("bibliothek.sqlite")), false};
    QString p = hilfen::projektRoh(b, QStringLiteral("P"));

    Zwilling() {
        b.schreibe([&](Verbindung& v) {
            v.fuehreAus("INSERT INTO suche (id, projekt_id, titel, entwurf, erstellt, geaendert) VALUES "
                        "('S', 'P', 'Sturz', '{}', '2026-01-01 00:00:00.000', '2026-01-01 00:00:00.000')");
        });
        b.inEinemZug([&] {
            for (int n = 1000; n < 1120; ++n) {
                const auto projekt = n < 1060 ? std::optional<ProjektId>(ProjektId(p)) : std::nullopt;
                const QString id = b.fuegeHinzu(werk(n), std::nullopt, projekt, std::nullopt, *b.offen(), false,
                                                std::nullopt).first.quelle().id;
                if (n >= 1100 || (n >= 1040 && n < 1060))
                    b.offen()->fuehreAus("UPDATE quelle SET geloescht = '2026-01-01 00:00:00.000' WHERE id = ?", id);
            }
        });
    }

    // Every row but ids and the set-up's own times, in insertion order.
    QStringList zeilen() {
        return b.lies([](Verbindung& v) {
            QStringList z;
            const auto lies = [&](const char* sql) {
                auto a = v.anweisung(sql);
                while (a.schritt()) {
                    QStringList feld;
                    for (int i = 0; i < a.spalten(); ++i) feld << (a.istNull(i) ? QStringLiteral("∅") : a.text(i));
                    z << feld.join(QLatin1Char('|'));
                }
            };
            // The item's id inside its data is the source's own.
            lies("SELECT json_remove(csl_json, '$.id'), doi, pmid, openalex, titel_schluessel, herkunft, zurueckgezogen, geloescht, "
                 "iif(hinzugefuegt LIKE '2026-11-19%', hinzugefuegt, 'vorher'), notiz, studie_herkunft, "
                 "zusammengefuehrt_in FROM quelle ORDER BY rowid");
            lies("SELECT json_remove(q.csl_json, '$.id'), z.sichtung, z.weg, l.dienst, l.neu, l.schon_da, l.dubletten, l.aus_papierkorb "
                 "FROM zuordnung z JOIN quelle q ON q.id = z.quelle_id LEFT JOIN suchlauf l ON l.id = z.weg_lauf "
                 "ORDER BY z.rowid");
            lies("SELECT tabelle, count(*) FROM aenderung GROUP BY tabelle ORDER BY tabelle");
            return z;
        });
    }
};
}  // namespace

TEST_F(Uebernehmen, GeplantGeschriebenWieTrefferFuerTreffer) {
    const auto mitPmid = [](int n) {
        return eintrag(QStringLiteral("Sturzprophylaxe in der stationären Altenpflege, Teil %1").arg(n),
                       QStringLiteral("10.1000/werk.%1").arg(n), QJsonObject{{"PMID", QString::number(30000000 + n)}});
    };
    QStringList erste, zweite, dritte;
    for (int n = 0; n < 400; ++n) erste << werk(n);
    for (int n = 200; n < 600; ++n) zweite << werk(n);
    for (int n = 1000; n < 1120; ++n) dritte << mitPmid(n);
    for (int n = 0; n < 300; ++n) dritte << mitPmid(n);
    const Trefferliste l = liste({ergebnis(Suchdienst::allCases().at(0), erste),
                                  ergebnis(Suchdienst::allCases().at(1), zweite),
                                  ergebnis(Suchdienst::allCases().at(2), dritte)});

    Zwilling geplant, einzeln;
    const std::vector<Suchlauf> a = geplant.b.uebernimm(l, geplant.p, {}, jetzt);
    const Uebernahme e = einzeln.b.inEinemZug(
        [&] { return einzeln.b.uebernimm(l, einzeln.p, {}, jetzt, *einzeln.b.offen()); });

    ASSERT_EQ(a.size(), 3u);
    ASSERT_EQ(e.laeufe.size(), 3u);
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].neu, e.laeufe[i].neu);
        EXPECT_EQ(a[i].schonDa, e.laeufe[i].schonDa);
        EXPECT_EQ(a[i].dubletten, e.laeufe[i].dubletten);
        EXPECT_EQ(a[i].ausPapierkorb, e.laeufe[i].ausPapierkorb);
    }
    EXPECT_EQ(a[0].neu, 400);
    EXPECT_EQ(a[1].neu, 200);
    EXPECT_EQ(a[1].dubletten, 200);
    EXPECT_EQ(a[2].neu, 60) << "stored works outside the project come in";
    EXPECT_EQ(a[2].ausPapierkorb, 20);

    const QStringList zeilen = geplant.zeilen();
    EXPECT_EQ(zeilen, einzeln.zeilen());
    EXPECT_EQ(zeilen.size(), 720 + 720 + 7);
    EXPECT_EQ(zahl(geplant.b, "SELECT count(*) FROM quelle WHERE pmid IS NOT NULL"), 420);
    EXPECT_EQ(zahl(geplant.b, "SELECT count(*) FROM quelle WHERE geloescht IS NOT NULL"), 0);
    EXPECT_TRUE(hilfen::fremdschluesselHeil(geplant.b));
}

// A take-over killed while it writes leaves all of it or nothing of it.
TEST(UebernahmeAbsturz, NachSigkillGanzOderGarNicht) {
    constexpr int kTreffer = 1500;
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("bibliothek.sqlite"));
    {
        Bibliothek b(pfad, false);
        hilfen::projektRoh(b, QStringLiteral("P"));
        b.schreibe([](Verbindung& v) {
            v.fuehreAus("INSERT INTO suche (id, projekt_id, titel, entwurf, erstellt, geaendert) VALUES "
                        "('S', 'P', 'Sturz', '{}', '2026-01-01 00:00:00.000', '2026-01-01 00:00:00.000')");
        });
    }
    QStringList eintraege;
    for (int i = 0; i < kTreffer; ++i) eintraege << werk(i);

    // The child reports each insert of links it makes (a block of rows each,
    // the last ones row by row); the parent kills it after the third, with
    // about half of the links written.
    constexpr int kMeldungen = 3;
    const Absturz a = toeteNachMeldungen(kMeldungen, [&](int meldung) {
        try {
            // After the last report the child stands still inside the write
            // transaction until the kill arrives.
            Bibliothek::abfrageuhr = [meldung, gemeldet = 0](const QString& sql, double) mutable {
                if (!sql.startsWith(QLatin1String("INSERT INTO zuordnung"))) return;
                const char zeichen = 1;
                if (write(meldung, &zeichen, 1) != 1) _exit(2);
                if (++gemeldet == kMeldungen)
                    for (;;) pause();
            };
            Bibliothek b(pfad, false);
            Trefferliste l{QStringLiteral("S"), QStringLiteral("Sturz"), strategie("Sturz"),
                           {ergebnis(Suchdienst::allCases().at(0), eintraege)}, {}};
            b.uebernimm(l, QStringLiteral("P"), {}, QDateTime::currentDateTimeUtc());
            _exit(0);
        } catch (...) {
            _exit(1);
        }
    });
    ASSERT_EQ(a.gemeldet, kMeldungen) << "the take-over ended before it was killed";
    ASSERT_TRUE(a.getoetet);

    Bibliothek b(pfad, false);
    b.lies([&](Verbindung& v) {
        auto pruefung = v.einmalig("PRAGMA integrity_check");
        ASSERT_TRUE(pruefung.schritt());
        EXPECT_EQ(pruefung.text(0), QStringLiteral("ok"));
        EXPECT_EQ(*v.ganzzahl("SELECT count(*) FROM quelle"), 0);
        EXPECT_EQ(*v.ganzzahl("SELECT count(*) FROM zuordnung"), 0);
        EXPECT_EQ(*v.ganzzahl("SELECT count(*) FROM suchlauf"), 0);
        EXPECT_EQ(*v.ganzzahl("SELECT count(*) FROM suchfassung"), 0);
    });
    // The same take-over, run to its end, writes all of it.
    Trefferliste l{QStringLiteral("S"), QStringLiteral("Sturz"), strategie("Sturz"),
                   {ergebnis(Suchdienst::allCases().at(0), eintraege)}, {}};
    const std::vector<Suchlauf> r = b.uebernimm(l, QStringLiteral("P"), {}, QDateTime::currentDateTimeUtc());
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].neu, kTreffer);
    EXPECT_EQ(zahl(b, "SELECT count(*) FROM zuordnung WHERE weg_lauf = ?", r[0].id), kTreffer);
}

namespace {

// A library on a file whose query clock runs `beimLesen` once, on the thread
// that takes over, at the take-over's first read of the sources, and notes
// on that thread when the take-over starts to write.
struct Nebenher : ::testing::Test {
    QTemporaryDir ordner;
    QString pfad = ordner.filePath(QStringLiteral("bibliothek.sqlite"));
    std::thread::id uebernehmer = std::this_thread::get_id();
    std::function<void()> beimLesen;
    // Armed right before the take-over, so that the set-up's writes do not count.
    std::atomic<bool> scharf{false}, gelesen{false}, schreibt{false};
    std::unique_ptr<Bibliothek> b;
    QString p;
    Suchdienst dienst = Suchdienst::allCases().at(0);

    void SetUp() override {
        Bibliothek::abfrageuhr = [this](const QString& sql, double) {
            if (!scharf || std::this_thread::get_id() != uebernehmer) return;
            if (sql.startsWith(QLatin1String("INSERT"))) schreibt = true;
            if (!gelesen && !schreibt && sql.contains(QLatin1String("FROM quelle"))) {
                gelesen = true;
                if (beimLesen) beimLesen();
            }
        };
        b = std::make_unique<Bibliothek>(pfad, false);
        Bibliothek::abfrageuhr = nullptr;
        p = hilfen::projektRoh(*b, QStringLiteral("P"));
        b->schreibe([](Verbindung& v) {
            v.fuehreAus("INSERT INTO suche (id, projekt_id, titel, entwurf, erstellt, geaendert) VALUES "
                        "('S', 'P', 'Sturz', '{}', '2026-01-01 00:00:00.000', '2026-01-01 00:00:00.000')");
        });
    }

    Trefferliste liste(QStringList eintraege) {
        return Trefferliste{QStringLiteral("S"), QStringLiteral("Sturz"), strategie("Sturz"),
                            {ergebnis(dienst, std::move(eintraege))}, {}};
    }

    // Runs `schritt` on another thread and waits for it; the wait is bounded
    // only so that a take-over holding the writer fails the test instead of
    // hanging it.
    bool aufAnderemFaden(const std::function<void()>& schritt) {
        auto fertig = std::async(std::launch::async, schritt);
        const bool rechtzeitig = fertig.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
        if (rechtzeitig) fertig.get();
        return rechtzeitig;
    }
};

}  // namespace

TEST_F(Nebenher, EinBlattWirdGesichertWaehrendDieUebernahmeEntscheidet) {
    const Textblatt blatt = b->legeBlattAn(p, std::nullopt, std::nullopt, Lage::haupt, false, QStringLiteral("Erst"),
                                           QDateTime::currentDateTimeUtc());
    bool gesichert = false, vorDemSchreiben = false;
    beimLesen = [&] {
        gesichert = aufAnderemFaden(
            [&] { b->sichere(BlattId(blatt.id), QStringLiteral("Zweit"), QDateTime::currentDateTimeUtc()); });
        vorDemSchreiben = !schreibt;
    };
    scharf = true;
    const std::vector<Suchlauf> r = b->uebernimm(liste({werk(1), werk(2)}), p, {}, QDateTime::currentDateTimeUtc());
    ASSERT_TRUE(gelesen);
    EXPECT_TRUE(gesichert) << "the save waited for the take-over";
    EXPECT_TRUE(vorDemSchreiben);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].neu, 2);
    EXPECT_EQ(text(*b, "SELECT markdown FROM textblatt WHERE id = ?", blatt.id), QStringLiteral("Zweit"));
}

// What changes between the take-over's deciding and its writing is not
// overwritten: the take-over decides again on what the library holds then.
TEST_F(Nebenher, EineAenderungNachDemEntscheidenGiltBeimSchreiben) {
    const Trefferliste l = liste({werk(1), werk(2)});
    beimLesen = [&] {
        ASSERT_TRUE(aufAnderemFaden([&] { b->fuegeHinzu(werk(1), std::nullopt, ProjektId(p), std::nullopt); }));
    };
    scharf = true;
    const std::vector<Suchlauf> r = b->uebernimm(l, p, {}, QDateTime::currentDateTimeUtc());
    ASSERT_TRUE(gelesen);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].neu, 1);
    EXPECT_EQ(r[0].schonDa, 1);
    EXPECT_EQ(zahl(*b, "SELECT count(*) FROM quelle"), 2);
    EXPECT_EQ(zahl(*b, "SELECT count(*) FROM zuordnung WHERE weg_lauf = ?", r[0].id), 1);
    EXPECT_TRUE(hilfen::fremdschluesselHeil(*b));
}

// The same for a change that another connection to the file commits (as
// another process would).
TEST_F(Nebenher, AuchDieAenderungEinerAnderenVerbindungGilt) {
    Bibliothek anderer(pfad, false);
    beimLesen = [&] {
        ASSERT_TRUE(aufAnderemFaden([&] { anderer.fuegeHinzu(werk(2), std::nullopt, ProjektId(p), std::nullopt); }));
    };
    scharf = true;
    const std::vector<Suchlauf> r = b->uebernimm(liste({werk(1), werk(2)}), p, {}, QDateTime::currentDateTimeUtc());
    ASSERT_TRUE(gelesen);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].neu, 1);
    EXPECT_EQ(r[0].schonDa, 1);
    EXPECT_EQ(zahl(*b, "SELECT count(*) FROM quelle"), 2);
}
