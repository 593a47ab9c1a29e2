// Adding sources: matching by the duplicate rule, completing, taking back
// from the trash, links with their ways, changing an entry.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "LesewerftKern/Grund/Meldung.hpp"
#include "LesewerftKern/Quellen/Zuordnung.hpp"
#include "hilfen.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace LesewerftKern;
using hilfen::text;
using hilfen::zahl;

namespace {

const char* const kTitel = "Sturzprophylaxe in der stationären Altenpflege";

QString eintrag(QJsonObject felder, bool mitTitel = true) {
    if (mitTitel && !felder.contains(QStringLiteral("title"))) felder[QStringLiteral("title")] = QString::fromUtf8(kTitel);
    if (!felder.contains(QStringLiteral("issued")))
        felder[QStringLiteral("issued")] = QJsonObject{{"date-parts", QJsonArray{QJsonArray{2021}}}};
    return QString::fromUtf8(QJsonDocument(felder).toJson(QJsonDocument::Compact));
}

QJsonObject gespeichert(const Quelle& q) { return QJsonDocument::fromJson(q.cslJson.toUtf8()).object(); }

struct Hinzufuegen : ::testing::Test {
    QTemporaryDir ordner;
    Bibliothek b{ordner.filePath(QStringLiteral("bibliothek.sqlite")), false};
    QString p = hilfen::projektRoh(b, QStringLiteral("P"));

    Hinzufuegung neu(QJsonObject felder, std::optional<QString> herkunft = std::nullopt) {
        return b.fuegeHinzu(eintrag(std::move(felder)), herkunft, std::nullopt, std::nullopt);
    }
    std::pair<Hinzufuegung, bool> lang(const QString& json, std::optional<QString> projekt, std::optional<Weg> weg,
                                       bool abgleich, std::optional<QString> id = std::nullopt) {
        return b.inEinemZug([&] {
            return b.fuegeHinzu(json, std::nullopt, alsKennung<ProjektId>(projekt), weg, *b.offen(), abgleich, alsKennung<QuellenId>(id));
        });
    }
};

template <class Fall>
bool ist(const Hinzufuegung& h) {
    return std::holds_alternative<Fall>(h.fall);
}

}  // namespace

TEST_F(Hinzufuegen, EinNeuesWerkWirdEineQuelle) {
    const auto [h, neuImProjekt] = lang(eintrag({{"DOI", "10.1000/ABC"}, {"_zurueckgezogen", true}}), p, std::nullopt, true);
    ASSERT_TRUE(ist<Hinzufuegung::Neu>(h));
    EXPECT_TRUE(neuImProjekt);
    const Quelle& q = h.quelle();
    EXPECT_EQ(q.doi, QStringLiteral("10.1000/abc"));
    EXPECT_EQ(q.titelSchluessel, QStringLiteral("sturzprophylaxeinderstationärenaltenpflege|2021"));
    EXPECT_TRUE(q.zurueckgezogen);
    EXPECT_EQ(gespeichert(q)[QStringLiteral("id")].toString(), q.id);
    EXPECT_EQ(q.studieHerkunft, QStringLiteral("{}"));
    EXPECT_EQ(b.eintraege(p).front().quelle, q);
    EXPECT_EQ(zahl(b, "SELECT count(*) FROM zuordnung WHERE weg IS NULL AND sichtung = 'offen'"), 1);
    EXPECT_EQ(cslListe({}), QStringLiteral("[]"));
    EXPECT_EQ(cslListe({q, q}), QLatin1Char('[') + q.cslJson + QLatin1Char(',') + q.cslJson + QLatin1Char(']'));
}

TEST_F(Hinzufuegen, OhneBrauchbarenTitelWirdNichtsGeschrieben) {
    const QString faelle[] = {
        eintrag({{"title", " \n\t "}}),
        eintrag({{"DOI", "10.1000/x"}}, false),
        eintrag({{"title", QJsonArray{1, "Titel"}}}),
        eintrag({{"title", QJsonArray{}}}),
        eintrag({{"title", 42}}),
        QStringLiteral("[{\"title\":\"Liste statt Objekt\"}]"),
    };
    for (const QString& f : faelle) {
        try {
            b.fuegeHinzu(f, std::nullopt, ProjektId(p), std::nullopt);
            ADD_FAILURE() << f.toStdString();
        } catch (const OhneTitel& e) {
            EXPECT_EQ(meldung(e), QStringLiteral("Eintrag ohne Titel"));
        } catch (const Rechenkern::ZitierFehler&) {
            // The kernel may refuse an entry it cannot read at all.
        }
    }
    EXPECT_EQ(zahl(b, "SELECT count(*) FROM quelle"), 0);
    EXPECT_EQ(zahl(b, "SELECT count(*) FROM zuordnung"), 0);
    // A title list whose first element is a text is a title.
    EXPECT_TRUE(ist<Hinzufuegung::Neu>(neu({{"title", QJsonArray{"Erster Titel", 2}}})));
}

TEST_F(Hinzufuegen, AusDemPapierkorbZurueckUndDannSchonDa) {
    const Quelle alt = neu({{"DOI", "10.1000/abc"}}).quelle();
    b.loesche(QuellenId(alt.id));
    const auto [zurueck, neuImProjekt] = lang(eintrag({{"DOI", "10.1000/ABC"}}), p, std::nullopt, true);
    ASSERT_TRUE(ist<Hinzufuegung::Zurueckgelegt>(zurueck));
    EXPECT_TRUE(neuImProjekt);
    EXPECT_EQ(zurueck.quelle().id, alt.id);
    EXPECT_FALSE(zurueck.quelle().geloescht);
    const auto [nochmal, wiederNeu] = lang(eintrag({{"DOI", "10.1000/ABC"}}), p, std::nullopt, true);
    EXPECT_TRUE(ist<Hinzufuegung::SchonDa>(nochmal));
    EXPECT_FALSE(wiederNeu);
    EXPECT_EQ(zahl(b, "SELECT count(*) FROM quelle"), 1);
}

TEST_F(Hinzufuegen, ZusammengefuehrteFuehrenZumBehaltenen) {
    // Twelve sources, each merged into the next; the PMID sits on the first.
    QStringList ids;
    for (int i = 0; i < 12; ++i)
        ids << neu({{"title", QStringLiteral("Werk %1 über Pflege im Alter").arg(i)}}).quelle().id;
    b.schreibe([&](Verbindung& v) {
        for (int i = 0; i + 1 < ids.size(); ++i)
            v.fuehreAus("UPDATE quelle SET zusammengefuehrt_in = ? WHERE id = ?", ids[i + 1], ids[i]);
        v.fuehreAus("UPDATE quelle SET pmid = '777' WHERE id = ?", ids[0]);
        v.fuehreAus("UPDATE quelle SET pmid = '778', zusammengefuehrt_in = 'fehlt' WHERE id = ?", ids[11]);
    });
    // At most ten steps: the walk ends at the eleventh source.
    EXPECT_EQ(neu({{"PMID", "777"}}).quelle().id, ids[10]);
    // A link to a missing source ends the walk where it is.
    EXPECT_EQ(neu({{"PMID", "778"}}).quelle().id, ids[11]);
}

TEST_F(Hinzufuegen, TitelschluesselUndDieRegelDesKerns) {
    const Quelle mitDoi = neu({{"DOI", "10.1000/a"}}).quelle();
    // The same title key and year, but another DOI: another work.
    EXPECT_TRUE(ist<Hinzufuegung::Neu>(neu({{"DOI", "10.1000/b"}})));
    // Without a DOI the first source with that title key is the work.
    const Hinzufuegung h = neu({});
    EXPECT_TRUE(ist<Hinzufuegung::SchonDa>(h));
    EXPECT_EQ(h.quelle().id, mitDoi.id);
    // A source in the trash comes after the live ones.
    b.loesche(QuellenId(mitDoi.id));
    EXPECT_NE(neu({}).quelle().id, mitDoi.id);
    // Without matching the same work becomes a new source under the given id.
    const auto [ohne, _] = lang(eintrag({}), std::nullopt, std::nullopt, false, QStringLiteral("EIGEN"));
    ASSERT_TRUE(ist<Hinzufuegung::Neu>(ohne));
    EXPECT_EQ(ohne.quelle().id, QStringLiteral("EIGEN"));
}

TEST_F(Hinzufuegen, OhneAbgleichBleibtJedeKennungEinmalig) {
    neu({{"DOI", "10.1000/a"}, {"PMID", "5"}});
    const auto [h, _] = lang(eintrag({{"DOI", "10.1000/a"}, {"PMID", "6"}, {"title", "Anderes Werk mit Titel"}}),
                             std::nullopt, std::nullopt, false);
    EXPECT_FALSE(h.quelle().doi);
    EXPECT_EQ(h.quelle().pmid, QStringLiteral("6"));
    EXPECT_EQ(zahl(b, "SELECT count(*) FROM quelle WHERE doi = '10.1000/a'"), 1);
}

TEST_F(Hinzufuegen, ErgaenzenNimmtNurWasFehlt) {
    const Quelle q = neu({{"DOI", "10.1000/a"}, {"abstract", ""}, {"_publikationstypen", QJsonArray{"Review"}}},
                         QStringLiteral("pubmed"))
                         .quelle();
    neu({{"PMID", "42"}, {"title", "Ein anderer Titel genügt hier"}});  // holds PMID 42
    const Quelle ergaenzt = neu({{"DOI", "10.1000/a"},
                                 {"PMID", "42"},
                                 {"_openalex", "https://openalex.org/W9"},
                                 {"abstract", "<jats:p>Kurz <b>gefasst</b></jats:p>"},
                                 {"_openalexTyp", "article"},
                                 {"_publikationstypen", QJsonArray{"Review", "RCT"}},
                                 {"title", "Ganz anderer Titel"},
                                 {"_zurueckgezogen", true}},
                                QStringLiteral("cinahl"))
                                .quelle();
    EXPECT_EQ(ergaenzt.id, q.id);
    EXPECT_FALSE(ergaenzt.pmid);  // another source holds it
    EXPECT_EQ(ergaenzt.openalex, QStringLiteral("W9"));
    EXPECT_EQ(ergaenzt.herkunft, QStringLiteral("cinahl"));
    EXPECT_TRUE(ergaenzt.zurueckgezogen);
    const QJsonObject j = gespeichert(ergaenzt);
    EXPECT_EQ(j[QStringLiteral("_openalex")].toString(), QStringLiteral("W9"));
    EXPECT_FALSE(j.contains(QStringLiteral("PMID")));
    EXPECT_EQ(j[QStringLiteral("abstract")].toString(), QStringLiteral("Kurz gefasst"));
    EXPECT_EQ(j[QStringLiteral("_openalexTyp")].toString(), QStringLiteral("article"));
    EXPECT_EQ(j[QStringLiteral("_publikationstypen")].toArray(), (QJsonArray{"Review", "RCT"}));
    EXPECT_EQ(j[QStringLiteral("_herkunft")].toString(), QStringLiteral("cinahl"));
    EXPECT_EQ(j[QStringLiteral("title")].toString(), QString::fromUtf8(kTitel));

    // A stored abstract stays; nothing added keeps the origin.
    const Quelle danach =
        neu({{"DOI", "10.1000/a"}, {"abstract", "Eine viel längere Zusammenfassung"}}, QStringLiteral("ebsco")).quelle();
    EXPECT_EQ(gespeichert(danach)[QStringLiteral("abstract")].toString(), QStringLiteral("Kurz gefasst"));
    EXPECT_EQ(danach.herkunft, QStringLiteral("cinahl"));
    EXPECT_EQ(danach.cslJson, ergaenzt.cslJson);
}

TEST_F(Hinzufuegen, HerkunftWirdNurMitEinerErgaenzungStrenger) {
    neu({{"DOI", "10.1000/a"}}, QStringLiteral("pubmed"));
    EXPECT_EQ(neu({{"DOI", "10.1000/a"}}, QStringLiteral("cinahl")).quelle().herkunft, QStringLiteral("pubmed"));
    EXPECT_EQ(neu({{"DOI", "10.1000/a"}, {"abstract", "Neu"}}, QStringLiteral("cinahl")).quelle().herkunft,
              QStringLiteral("cinahl"));
}

TEST_F(Hinzufuegen, WegeUndVerknuepfen) {
    b.schreibe([](Verbindung& v) { v.fuehreAus("INSERT INTO suchlauf (id, projekt_id, art, dienst, zeitpunkt, gesendet, treffer, neu, "
                    "schon_da, dubletten) VALUES ('LAUF', 'P', 'suche', 'pubmed', '2031-01-01 00:00:00.000', '', 0, 0, 0, 0)"); });
    struct Fall {
        Weg weg;
        std::optional<QString> art, lauf, grund;
    } faelle[] = {
        {Weg{QStringLiteral("suche"), QStringLiteral("LAUF"), std::nullopt}, QStringLiteral("suche"),
         QStringLiteral("LAUF"), std::nullopt},
        {Weg{QStringLiteral("suche"), QStringLiteral("FEHLT"), std::nullopt}, std::nullopt, std::nullopt, std::nullopt},
        {Weg::handsuche(QStringLiteral("LAUF")), QStringLiteral("handsuche"), QStringLiteral("LAUF"), std::nullopt},
        {Weg{QStringLiteral("vorschlag"), std::nullopt, QStringLiteral("oft zitiert")}, QStringLiteral("vorschlag"),
         std::nullopt, QStringLiteral("oft zitiert")},
    };
    int n = 0;
    for (const Fall& f : faelle) {
        const QString titel = QStringLiteral("Werk Nummer %1 über Wege").arg(++n);
        const Quelle q = b.fuegeHinzu(eintrag({{"title", titel}}), std::nullopt, ProjektId(p), f.weg).quelle();
        const auto zeile = [&](const char* spalte) {
            return text(b, (std::string("SELECT ") + spalte + " FROM zuordnung WHERE quelle_id = ?").c_str(), q.id);
        };
        EXPECT_EQ(zeile("weg"), f.art) << n;
        EXPECT_EQ(zeile("weg_lauf"), f.lauf) << n;
        EXPECT_EQ(zeile("weg_grund"), f.grund) << n;
    }

    // An existing link keeps its decision, dates and way.
    const QString q = b.eintraege(p).front().quelle.id;
    b.sichte({q}, p, Sichtung::ausgeschlossen, QStringLiteral("Setting"), QDateTime::currentDateTimeUtc());
    const auto vorher = b.sichtungsstand({q}, p);
    b.inEinemZug([&] { EXPECT_FALSE(verknuepfe(q, p, *b.offen(), Weg::handsuche(QStringLiteral("LAUF")))); });
    b.fuegeHinzu(QuellenId(q), ProjektId(p));
    EXPECT_EQ(b.sichtungsstand({q}, p).zeilen, vorher.zeilen);
}

TEST_F(Hinzufuegen, VorhandeneNachKennung) {
    const Quelle q = neu({{"DOI", "10.1000/a"}, {"PMID", "9"}}).quelle();
    b.loesche(QuellenId(q.id));
    using K = Rechenkern::Kennung;
    EXPECT_FALSE(b.verknuepfeVorhandene(K{K::isbn{"9783161484100"}}, p, std::nullopt));
    EXPECT_FALSE(b.verknuepfeVorhandene(K{K::doi{"10.1000/zzz"}}, p, std::nullopt));
    EXPECT_TRUE(b.verknuepfeVorhandene(K{K::pmid{"9"}}, p, std::nullopt));
    EXPECT_EQ(b.papierkorb().size(), 0u);
    EXPECT_EQ(b.eintraege(p).size(), 1u);
    EXPECT_TRUE(b.verknuepfeVorhandene(K{K::doi{"10.1000/a"}}, p, std::nullopt));
}

TEST_F(Hinzufuegen, AendernPrueftStandUndKennungen) {
    const Quelle a = neu({{"DOI", "10.1000/a"}, {"PMID", "1"}}).quelle();
    const Quelle imKorb = neu({{"DOI", "10.1000/korb"}, {"title", "Eine Quelle im Papierkorb"}}).quelle();
    neu({{"_openalex", "W5"}, {"title", "Eine Quelle mit OpenAlex"}});
    b.loesche(QuellenId(imKorb.id));
    b.setzeRueckzug(a.id, false, QDateTime::currentDateTimeUtc());
    b.schreibe([&](Verbindung& v) {
        v.fuehreAus("INSERT INTO suche (id, projekt_id, titel, entwurf, erstellt, geaendert) "
                    "VALUES ('S', ?, 'Suche', '{}', '2031-01-01 00:00:00.000', '2031-01-01 00:00:00.000')",
                    p);
        v.fuehreAus("INSERT INTO pruefstueck (suche_id, quelle_id, hinzugefuegt, pmid) "
                    "VALUES ('S', ?, '2031-01-01 00:00:00.000', '1')",
                    a.id);
    });

    auto fehler = [&](const QString& json, std::optional<QString> stand) {
        try {
            b.aendere(QuellenId(a.id), json, stand);
        } catch (const std::exception& e) {
            return meldung(e);
        }
        return QString();
    };
    EXPECT_EQ(fehler(eintrag({{"DOI", "10.1000/a"}}), a.cslJson + QLatin1Char(' ')),
              QStringLiteral("Die Angaben haben sich inzwischen geändert. Hol sie noch einmal."));
    EXPECT_EQ(fehler(eintrag({{"DOI", "10.1000/KORB"}}), a.cslJson),
              QStringLiteral("Diese DOI trägt schon eine Quelle im Papierkorb."));
    EXPECT_EQ(fehler(eintrag({{"_openalex", "https://openalex.org/W5"}}), std::nullopt),
              QStringLiteral("Diese OpenAlex-Kennung trägt schon eine andere Quelle."));
    EXPECT_EQ(fehler(eintrag({{"title", "  "}}), std::nullopt), QStringLiteral("Eintrag ohne Titel"));
    EXPECT_EQ(text(b, "SELECT csl_json FROM quelle WHERE id = ?", a.id), a.cslJson);

    try {
        b.aendere(QuellenId(QStringLiteral("fehlt")), eintrag({}), std::nullopt);
        ADD_FAILURE();
    } catch (const Datenbankfehler& e) {
        EXPECT_EQ(e.code(), 1);
        EXPECT_EQ(e.nachricht(), std::string("Quelle fehlt"));
    }

    // The same DOI keeps the check time; a new one clears it and the PMID
    // remembered for the test articles.
    Quelle gleich = b.aendere(QuellenId(a.id), eintrag({{"DOI", "10.1000/A"}, {"PMID", "1"}, {"note", "x"}}), a.cslJson);
    EXPECT_TRUE(gleich.rueckzugGeprueft);
    EXPECT_EQ(text(b, "SELECT pmid FROM pruefstueck"), QStringLiteral("1"));
    const Quelle neueDoi = b.aendere(QuellenId(a.id), eintrag({{"DOI", "10.1000/b"}}), std::nullopt);
    EXPECT_FALSE(neueDoi.rueckzugGeprueft);
    EXPECT_FALSE(neueDoi.pmid);
    EXPECT_EQ(neueDoi.doi, QStringLiteral("10.1000/b"));
    EXPECT_EQ(text(b, "SELECT pmid FROM pruefstueck"), std::nullopt);
    EXPECT_EQ(gespeichert(neueDoi)[QStringLiteral("id")].toString(), a.id);
}
