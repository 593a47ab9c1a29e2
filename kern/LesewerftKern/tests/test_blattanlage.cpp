// Creating sheets (one, or a project's first ones from its outline) and
// saving their text with the automatic version and the text state.
#include "LesewerftKern/Blaetter/Bereiche.hpp"
#include "LesewerftKern/Grund/Kernbytes.hpp"
#include "LesewerftKern/Grund/Meldung.hpp"
#include "blatthilfen.hpp"

using namespace LesewerftKern;
using blatthilfen::ids;
using blatthilfen::zeit;

namespace {

const QDateTime kJetzt = zeit("2031-03-09T12:00:00.000Z");

class Blattanlage : public blatthilfen::Blattbibliothek {};

TEST_F(Blattanlage, NachDemZweitenVonDreienRueckenNurDieFolgendenAuf) {
    const QString p = projekt(QStringLiteral("P"));
    const QString w = arbeitsbereich(p);
    blatt(p, QStringLiteral("A"), w, "haupt", 0);
    blatt(p, QStringLiteral("B"), w, "haupt", 1);
    blatt(p, QStringLiteral("C"), w, "haupt", 2);
    std::optional<Textblatt> neu;
    const QStringList geschrieben = geschriebeneBlaetter([&](Verbindung&) {
        neu = b->legeBlattAn(p, QStringLiteral("B"), QStringLiteral("unbenutzt"), Lage::anhang, false,
                             QStringLiteral("neu"), kJetzt);
    });
    EXPECT_EQ(neu->rang, 2);
    EXPECT_EQ(neu->bereichId, w);
    EXPECT_EQ(neu->lage, Lage::haupt);
    EXPECT_EQ(neu->erstellt, kJetzt);
    EXPECT_EQ(neu->geaendert, kJetzt);
    EXPECT_EQ(geschrieben, (QStringList{neu->id, "C"}));
    EXPECT_EQ(ids(b->blaetter(p)), (QStringList{"A", "B", neu->id, "C"}));
    EXPECT_EQ(zahl("SELECT rang FROM textblatt WHERE id = 'C'"), 3);
    EXPECT_EQ(zahl("SELECT stand IS NULL FROM textblatt WHERE id = ?", neu->id), 1);
}

TEST_F(Blattanlage, NachEinemAbgelegtenBlattWirdAuchDasNeueAbgelegt) {
    const QString p = projekt(QStringLiteral("P"));
    bereich(p, QStringLiteral("K"), 1);
    blatt(p, QStringLiteral("M"), std::nullopt, "ablage", 0);
    const Textblatt neu = b->legeBlattAn(p, QStringLiteral("M"), QStringLiteral("K"), Lage::haupt, true,
                                         QStringLiteral(""), kJetzt);
    EXPECT_EQ(neu.lage, Lage::ablage);
    EXPECT_FALSE(neu.bereichId);
    EXPECT_FALSE(neu.material);
    EXPECT_EQ(neu.rang, 1);
}

TEST_F(Blattanlage, PlatzregelFuerNeueBlaetter) {
    const QString p = projekt(QStringLiteral("P"));
    bereich(p, QStringLiteral("K"), 1);
    blatt(p, QStringLiteral("M"), std::nullopt, "ablage", 0);

    const Textblatt abgelegt = b->legeBlattAn(p, std::nullopt, QStringLiteral("K"), Lage::ablage, true,
                                              QStringLiteral("x"), kJetzt);
    EXPECT_FALSE(abgelegt.bereichId);
    EXPECT_FALSE(abgelegt.material);
    EXPECT_EQ(abgelegt.rang, 1);

    const Textblatt ohneBereich = b->legeBlattAn(p, std::nullopt, std::nullopt, Lage::vorn, true,
                                                 QStringLiteral("y"), kJetzt);
    EXPECT_EQ(ohneBereich.bereichId, arbeitsbereich(p));
    EXPECT_TRUE(ohneBereich.material);

    const Textblatt imBereich = b->legeBlattAn(p, std::nullopt, QStringLiteral("K"), Lage::anhang, false,
                                               QStringLiteral("z"), kJetzt);
    EXPECT_EQ(imBereich.bereichId, QStringLiteral("K"));
    EXPECT_EQ(imBereich.rang, 0);
}

TEST_F(Blattanlage, UngueltigerOrtOderPlatzhalterAendertNichts) {
    const QString p = projekt(QStringLiteral("P"));
    const QString q = projekt(QStringLiteral("Q"));
    bereich(q, QStringLiteral("FREMD"), 1);
    bereich(p, QStringLiteral("WEG"), 2);
    blatt(p, QStringLiteral("GELOESCHT"), arbeitsbereich(p), "haupt", 0);
    b->schreibe([](Verbindung& v) {
        v.fuehreAus("UPDATE bereich SET geloescht = '2031-03-08 10:00:00.000' WHERE id = 'WEG'");
        v.fuehreAus("UPDATE textblatt SET geloescht = '2031-03-08 10:00:00.000' WHERE id = 'GELOESCHT'");
    });
    const auto vorher = zahl("SELECT count(*) FROM textblatt");

    struct Fall {
        std::optional<QString> nach;
        std::optional<QString> bereich;
    };
    for (const Fall& f : std::vector<Fall>{{QStringLiteral("GELOESCHT"), std::nullopt},
                                           {QStringLiteral("NIE"), std::nullopt},
                                           {std::nullopt, QStringLiteral("FREMD")},
                                           {std::nullopt, QStringLiteral("WEG")},
                                           {std::nullopt, QStringLiteral("NIE")}})
        EXPECT_THROW(b->legeBlattAn(p, f.nach, f.bereich, Lage::haupt, false, QStringLiteral("x"), kJetzt), BlattFehlt);

    try {
        b->legeBlattAn(p, std::nullopt, std::nullopt, Lage::haupt, false, QStringLiteral("vor \uFFFC nach"), kJetzt);
        ADD_FAILURE() << "placeholder accepted";
    } catch (const PlatzhalterImText& f) {
        EXPECT_EQ(meldung(f), QStringLiteral("Darin steht ein Platzhalter ohne Beleg. Dein Text bleibt hier stehen. "
                                             "Setz den Beleg an dieser Stelle neu ein, dann wird wieder gesichert."));
    }
    EXPECT_EQ(zahl("SELECT count(*) FROM textblatt"), vorher);
}

TEST_F(Blattanlage, OhneArbeitsbereichKeinBlatt) {
    const QString p = projekt(QStringLiteral("P"));
    b->schreibe([&](Verbindung& v) { v.fuehreAus("DELETE FROM bereich WHERE id = ?", arbeitsbereich(p)); });
    EXPECT_THROW(b->legeBlattAn(p, std::nullopt, std::nullopt, Lage::haupt, false, QStringLiteral("x"), kJetzt),
                 BlattFehlt);
}

TEST_F(Blattanlage, GliederungNachProjektartUndSprache) {
    struct Fall {
        const char* typ;
        const char* sprache;
        QStringList koepfe;
        bool ohneNummer;
    };
    const std::vector<Fall> faelle = {
        {"Fachartikel", "en", {"Abstract", "Introduction", "Methods", "Results", "Discussion", "Conclusion"}, true},
        {"Fachartikel", "de", {"Abstract", "Einleitung", "Methode", "Ergebnisse", "Diskussion", "Schlussfolgerung"}, true},
        {"Artikel", "en", {"Standfirst", "Body"}, true},
        {"Artikel", "de", {"Vorspann", "Text"}, true},
        {"Stellungnahme", "de",
         {"Vorbemerkung", "Zu den Regelungen im Einzelnen", "Weiterer Änderungsbedarf", "Fazit"}, false},
        {"", "de", {"Einleitung", "Hintergrund", "Methode", "Ergebnisse", "Diskussion", "Fazit"}, false},
    };
    int n = 0;
    for (const Fall& f : faelle) {
        const QString p = projekt(QStringLiteral("P%1").arg(++n), QString::fromUtf8(f.typ), QString::fromLatin1(f.sprache));
        const auto blaetter = b->beginneMitGliederung(p, kJetzt);
        ASSERT_EQ(blaetter.size(), static_cast<std::size_t>(f.koepfe.size())) << f.typ;
        for (std::size_t i = 0; i < blaetter.size(); ++i) {
            EXPECT_EQ(blaetter[i].markdown, QStringLiteral("# ") + f.koepfe[static_cast<qsizetype>(i)]);
            EXPECT_EQ(blaetter[i].rang, static_cast<std::int64_t>(i));
            EXPECT_EQ(blaetter[i].bereichId, arbeitsbereich(p));
            EXPECT_EQ(blaetter[i].lage, Lage::haupt);
            EXPECT_EQ(blaetter[i].ohneNummer, f.ohneNummer) << f.typ;
        }
    }
}

TEST_F(Blattanlage, GliederungNurFuerEinProjektOhneJedesBlatt) {
    const QString p = projekt(QStringLiteral("P"));
    blatt(p, QStringLiteral("ALT"), arbeitsbereich(p), "haupt", 0);
    b->schreibe([](Verbindung& v) { v.fuehreAus("UPDATE textblatt SET geloescht = '2031-03-08 10:00:00.000'"); });
    EXPECT_THROW(b->beginneMitGliederung(p, kJetzt), TextNichtLeer);
    EXPECT_EQ(zahl("SELECT count(*) FROM textblatt"), 1);
}

class Sichern : public blatthilfen::Blattbibliothek {
  protected:
    QString p, s;
    void SetUp() override {
        Blattbibliothek::SetUp();
        p = projekt(QStringLiteral("P"));
        s = b->legeBlattAn(p, std::nullopt, std::nullopt, Lage::haupt, false, QStringLiteral("Anfang"),
                           zeit("2031-03-09T10:00:00.000Z"))
                .id;
    }
    QByteArray stand() {
        return b->lies([&](Verbindung& v) {
            auto a = v.anweisung("SELECT stand FROM textblatt WHERE id = ?");
            a.mit(s);
            a.schritt();
            return a.istNull(0) ? QByteArray() : a.bytes(0);
        });
    }
    void setzeStand(const QByteArray& bytes) {
        b->schreibe([&](Verbindung& v) { v.fuehreAus("UPDATE textblatt SET stand = ? WHERE id = ?", bytes, s); });
    }
    // A state of the stored text as written by someone on another device.
    void teileMitAnderen() {
        setzeStand(ausBytes(Rechenkern::textstandNachziehen({}, "Anfang", 99, "ANDERE")));
    }
};

TEST_F(Sichern, UnveraenderterTextSchreibtNichts) {
    teileMitAnderen();
    const QByteArray vorher = stand();
    b->sichere(BlattId(s), QStringLiteral("Anfang"), kJetzt);
    EXPECT_EQ(text("SELECT geaendert FROM textblatt WHERE id = ?", s), QStringLiteral("2031-03-09 10:00:00.000"));
    EXPECT_EQ(zahl("SELECT count(*) FROM textblatt_fassung"), 0);
    EXPECT_EQ(stand(), vorher);
}

TEST_F(Sichern, OhneStandNurTextUndZeit) {
    b->sichere(BlattId(s), QStringLiteral("Anfang und mehr"), kJetzt);
    EXPECT_EQ(text("SELECT markdown FROM textblatt WHERE id = ?", s), QStringLiteral("Anfang und mehr"));
    EXPECT_EQ(text("SELECT geaendert FROM textblatt WHERE id = ?", s), QStringLiteral("2031-03-09 12:00:00.000"));
    EXPECT_EQ(zahl("SELECT stand IS NULL FROM textblatt WHERE id = ?", s), 1);
    // Two hours after the sheet was made: the replaced text is kept.
    EXPECT_EQ(text("SELECT markdown FROM textblatt_fassung WHERE von_selbst = 1"), QStringLiteral("Anfang"));
}

TEST_F(Sichern, StandZiehtNachFuerGeraetEinsUndLeerePerson) {
    teileMitAnderen();
    b->schreibe([](Verbindung& v) { v.fuehreAus("DELETE FROM geraet"); });
    b->sichere(BlattId(s), QStringLiteral("Anfang neu"), kJetzt);
    const auto st = alsBytes(stand());
    EXPECT_EQ(Rechenkern::textstandText(st), "Anfang neu");
    const auto laeufe = Rechenkern::textstandUrheber(st, "Anfang neu", 1, "");
    ASSERT_EQ(laeufe.size(), 2u);
    EXPECT_EQ(laeufe[0].person, "ANDERE");
    EXPECT_EQ(laeufe[0].laenge, 6u);
    EXPECT_EQ(laeufe[1].person, "");
    EXPECT_EQ(laeufe[1].laenge, 4u);
}

TEST_F(Sichern, EigeneFruehereAenderungenBleibenImStand) {
    teileMitAnderen();
    const Teammitglied ich = b->setzeIch(QStringLiteral("Ich Selbst"));
    b->sichere(BlattId(s), QStringLiteral("Anfang eins"), kJetzt);
    b->sichere(BlattId(s), QStringLiteral("Anfang eins zwei"), kJetzt.addSecs(5));
    const auto laeufe = b->urheber(s, QStringLiteral("Anfang eins zwei"));
    ASSERT_EQ(laeufe.size(), 2u);
    EXPECT_EQ(laeufe[1].person, ich.id.toStdString());
    EXPECT_EQ(laeufe[1].laenge, 10u);
    EXPECT_EQ(Rechenkern::textstandText(alsBytes(stand())), "Anfang eins zwei");
}

TEST_F(Sichern, UnlesbarerStandLaesstDenTextGesichert) {
    setzeStand(QByteArray("kein Stand", 10));
    b->sichere(BlattId(s), QStringLiteral("Anfang trotzdem"), kJetzt);
    EXPECT_EQ(text("SELECT markdown FROM textblatt WHERE id = ?", s), QStringLiteral("Anfang trotzdem"));
    EXPECT_EQ(stand(), QByteArray("kein Stand", 10));
}

TEST_F(Sichern, BlattImPapierkorbWirdGesichertFehlendesNicht) {
    b->schreibe([](Verbindung& v) { v.fuehreAus("UPDATE textblatt SET geloescht = '2031-03-09 11:00:00.000'"); });
    b->sichere(BlattId(s), QStringLiteral("im Papierkorb"), kJetzt);
    EXPECT_EQ(text("SELECT markdown FROM textblatt WHERE id = ?", s), QStringLiteral("im Papierkorb"));
    EXPECT_THROW(b->sichere(BlattId(QStringLiteral("NIE")), QStringLiteral("x"), kJetzt), BlattFehlt);
}

TEST_F(Sichern, PlatzhalterWirdAbgewiesenBevorEtwasGeschieht) {
    EXPECT_THROW(b->sichere(BlattId(s), QStringLiteral("a\uFFFCb"), kJetzt), PlatzhalterImText);
    EXPECT_EQ(text("SELECT markdown FROM textblatt WHERE id = ?", s), QStringLiteral("Anfang"));
    EXPECT_EQ(zahl("SELECT count(*) FROM textblatt_fassung"), 0);
}

TEST_F(Sichern, ImZugMitDemFehlerDesZugsZurueckgerollt) {
    EXPECT_THROW(b->inEinemZug([&] {
        b->sichere(BlattId(s), QStringLiteral("nie gesichert"), kJetzt);
        b->legeBlattAn(p, QStringLiteral("NIE"), std::nullopt, Lage::haupt, false, QStringLiteral("x"), kJetzt);
    }),
                 BlattFehlt);
    EXPECT_EQ(text("SELECT markdown FROM textblatt WHERE id = ?", s), QStringLiteral("Anfang"));
    EXPECT_EQ(zahl("SELECT count(*) FROM textblatt_fassung"), 0);
}

}  // namespace
