// Test articles of saved searches: which sources can become one, adding and
// removing them, and how they are listed per search.
#include "protokollhilfen.hpp"

using namespace LesewerftKern;
using protokollhilfen::Bib;
using protokollhilfen::eintrag;
using protokollhilfen::utc;

namespace {

const QDateTime kJetzt = utc("2031-04-01T10:00:00Z");

struct Pruefstuecke : Bib {
    QString s1, s2;
    void SetUp() override {
        Bib::SetUp();
        suche(QStringLiteral("S1"), QStringLiteral("Dekubitus"));
        suche(QStringLiteral("S2"), QStringLiteral("Sturz"));
        s1 = QStringLiteral("S1");
        s2 = QStringLiteral("S2");
    }
    QString eingeschlossen(const QString& json) {
        const QString q = quelle(json);
        b->sichte({q}, p, Sichtung::eingeschlossen, std::nullopt, kJetzt);
        return q;
    }
    std::vector<QString> quellenVon(const std::vector<Pruefstueck>& liste) {
        std::vector<QString> ids;
        for (const auto& s : liste) ids.push_back(s.quelle);
        return ids;
    }
    std::vector<QString> stueckeVon(const QString& suche) {
        const auto alle = b->pruefstuecke(p);
        return alle.contains(suche) ? quellenVon(alle.value(suche)) : std::vector<QString>{};
    }
    void merke(const QString& quelle, const QString& suche, const std::optional<QString>& pmid) {
        b->schreibe([&](Verbindung& v) {
            v.fuehreAus("UPDATE pruefstueck SET pmid = ? WHERE quelle_id = ? AND suche_id = ?", pmid, quelle, suche);
        });
    }
};

}  // namespace

TEST_F(Pruefstuecke, MoeglichSindEingeschlosseneNochNichtGewaehlteInNamensordnung) {
    const QString zeller = eingeschlossen(eintrag(QStringLiteral("Lagerung bei Dekubitus"), QStringLiteral("Zeller"), 2020));
    const QString abel = eingeschlossen(eintrag(QStringLiteral("Hautpflege im Heim"), QStringLiteral("abel"), 2019));
    const QString mueller = eingeschlossen(eintrag(QStringLiteral("Druckentlastung"), QStringLiteral("Müller"), 2021));
    const QString offen = quelle(eintrag(QStringLiteral("Offene Quelle zum Thema"), QStringLiteral("Offen"), 2018));
    const QString aus = eingeschlossen(eintrag(QStringLiteral("Ausgeschlossene Quelle"), QStringLiteral("Aus"), 2018));
    b->sichte({aus}, p, Sichtung::ausgeschlossen, QStringLiteral("Setting"), kJetzt);
    const QString papierkorb = eingeschlossen(eintrag(QStringLiteral("Quelle im Papierkorb"), QStringLiteral("Korb"), 2017));
    b->loesche(QuellenId(papierkorb));

    const auto moeglich = b->moeglichePruefstuecke(s1);
    EXPECT_EQ(quellenVon(moeglich), (std::vector<QString>{abel, mueller, zeller}));
    ASSERT_FALSE(moeglich.empty());
    EXPECT_EQ(moeglich[0].kurz, QStringLiteral("abel 2019"));
    EXPECT_EQ(moeglich[0].titel, QStringLiteral("Hautpflege im Heim"));

    b->fuegePruefstueckHinzu(mueller, s1, kJetzt);
    EXPECT_EQ(quellenVon(b->moeglichePruefstuecke(s1)), (std::vector<QString>{abel, zeller}));
    EXPECT_EQ(quellenVon(b->moeglichePruefstuecke(s2)), (std::vector<QString>{abel, mueller, zeller}));
    (void)offen;
}

TEST_F(Pruefstuecke, HinzufuegenNurFuerLebendeSucheUndQuelleDesProjekts) {
    const QString q = quelle(eintrag(QStringLiteral("Lagerung bei Dekubitus"), QStringLiteral("Zeller"), 2020));
    const QString fremd = quelle(eintrag(QStringLiteral("Fremde Arbeit im Projekt"), QStringLiteral("Fremd"), 2020),
                                 std::nullopt, hilfen::projektRoh(*b, "P2"));
    b->schreibe([&](Verbindung& v) { v.fuehreAus("UPDATE suche SET geloescht = ? WHERE id = ?", kJetzt, s2); });

    b->fuegePruefstueckHinzu(q, s1, kJetzt);  // screening state is not checked here
    b->fuegePruefstueckHinzu(q, s1, kJetzt.addDays(1));
    b->fuegePruefstueckHinzu(fremd, s1, kJetzt);
    b->fuegePruefstueckHinzu(q, s2, kJetzt);
    b->fuegePruefstueckHinzu(q, QStringLiteral("keine"), kJetzt);
    EXPECT_EQ(hilfen::zahl(*b, "SELECT count(*) FROM pruefstueck"), 1);
    EXPECT_EQ(hilfen::text(*b, "SELECT hinzugefuegt FROM pruefstueck"), zeitText(kJetzt));
}

TEST_F(Pruefstuecke, ZweimalHinzufuegenBehaeltDieGemerktePmid) {
    const QString q = quelle(eintrag(QStringLiteral("Lagerung bei Dekubitus"), QStringLiteral("Zeller"), 2020,
                                     QStringLiteral("10.1000/x9")));
    b->fuegePruefstueckHinzu(q, s1, kJetzt);
    merke(q, s1, QStringLiteral("123"));
    b->fuegePruefstueckHinzu(q, s1, kJetzt);
    EXPECT_EQ(b->pruefstuecke(p).value(s1).at(0).pmid, QStringLiteral("123"));
}

TEST_F(Pruefstuecke, ListeJeSucheMitPapierkorbUndProjektwechsel) {
    const QString a = eingeschlossen(eintrag(QStringLiteral("Lagerung bei Dekubitus"), QStringLiteral("Zeller"), 2020,
                                             QStringLiteral("10.1000/a1")));
    const QString c = eingeschlossen(eintrag(QStringLiteral("Hautpflege im Heim"), QStringLiteral("Abel"), 2019));
    b->fuegePruefstueckHinzu(a, s1, kJetzt);
    b->fuegePruefstueckHinzu(c, s1, kJetzt);
    b->fuegePruefstueckHinzu(c, s2, kJetzt);
    merke(a, s1, QStringLiteral("4711"));
    // A search in the trash keeps its list.
    b->schreibe([&](Verbindung& v) { v.fuehreAus("UPDATE suche SET geloescht = ? WHERE id = ?", kJetzt, s2); });
    EXPECT_EQ(stueckeVon(s1), (std::vector<QString>{c, a}));
    EXPECT_EQ(stueckeVon(s2), (std::vector<QString>{c}));

    b->loesche(QuellenId(a));
    EXPECT_EQ(stueckeVon(s1), (std::vector<QString>{c}));
    b->legeZurueck({a});
    const auto zurueck = b->pruefstuecke(p).value(s1);
    ASSERT_EQ(zurueck.size(), 2u);
    EXPECT_EQ(zurueck[1].pmid, QStringLiteral("4711"));
    EXPECT_EQ(zurueck[1].doi, QStringLiteral("10.1000/a1"));

    // A source taken out of the project drops out; its row stays.
    b->entferne(QStringList{c}, p);
    EXPECT_EQ(stueckeVon(s1), (std::vector<QString>{a}));
    EXPECT_FALSE(b->pruefstuecke(p).contains(s2));
    EXPECT_EQ(hilfen::zahl(*b, "SELECT count(*) FROM pruefstueck"), 3);
    // Another project sees none of them.
    EXPECT_TRUE(b->pruefstuecke(hilfen::projektRoh(*b, "P3")).isEmpty());
}

TEST_F(Pruefstuecke, EigenePmidSchlaegtGemerkteUndLeereGemerkteZaehltNicht) {
    const QString eigen = eingeschlossen(eintrag(QStringLiteral("Lagerung bei Dekubitus"), QStringLiteral("Zeller"),
                                                 2020, QStringLiteral("10.1000/a1"), QStringLiteral("111")));
    const QString leer = eingeschlossen(eintrag(QStringLiteral("Hautpflege im Heim"), QStringLiteral("Abel"), 2019,
                                                QStringLiteral("10.1000/b2")));
    b->fuegePruefstueckHinzu(eigen, s1, kJetzt);
    b->fuegePruefstueckHinzu(leer, s1, kJetzt);
    merke(eigen, s1, QStringLiteral("999"));
    merke(leer, s1, QString());
    const auto liste = b->pruefstuecke(p).value(s1);
    ASSERT_EQ(liste.size(), 2u);
    EXPECT_EQ(liste[0].quelle, leer);
    EXPECT_EQ(liste[0].pmid, std::nullopt);
    EXPECT_EQ(liste[1].pmid, QStringLiteral("111"));
}

TEST_F(Pruefstuecke, GleicheKurznamenNachQuellenId) {
    const QString x = eingeschlossen(eintrag(QStringLiteral("Erste Arbeit zur Lagerung"), QStringLiteral("Meier"), 2020));
    const QString y = eingeschlossen(eintrag(QStringLiteral("Zweite Arbeit zur Hautpflege"), QStringLiteral("Meier"), 2020));
    b->fuegePruefstueckHinzu(y, s1, kJetzt);
    b->fuegePruefstueckHinzu(x, s1, kJetzt);
    const auto liste = b->pruefstuecke(p).value(s1);
    ASSERT_EQ(liste.size(), 2u);
    EXPECT_EQ(liste[0].kurz, liste[1].kurz);
    EXPECT_LT(liste[0].quelle, liste[1].quelle);
}

TEST_F(Pruefstuecke, EntfernenNimmtDieGemerktePmidMitUndFehlendesPaarIstKeinFehler) {
    const QString q = eingeschlossen(eintrag(QStringLiteral("Lagerung bei Dekubitus"), QStringLiteral("Zeller"), 2020));
    b->fuegePruefstueckHinzu(q, s1, kJetzt);
    merke(q, s1, QStringLiteral("5"));
    b->entfernePruefstueck(q, s1);
    b->entfernePruefstueck(q, s1);
    EXPECT_EQ(hilfen::zahl(*b, "SELECT count(*) FROM pruefstueck"), 0);
    b->fuegePruefstueckHinzu(q, s1, kJetzt);  // the undo
    EXPECT_EQ(b->pruefstuecke(p).value(s1).at(0).pmid, std::nullopt);
}

TEST_F(Pruefstuecke, ImGescheitertenZugBleibtNichts) {
    const QString q = eingeschlossen(eintrag(QStringLiteral("Lagerung bei Dekubitus"), QStringLiteral("Zeller"), 2020));
    b->fuegePruefstueckHinzu(q, s2, kJetzt);
    EXPECT_THROW(b->inEinemZug([&] {
        b->fuegePruefstueckHinzu(q, s1, kJetzt);
        b->entfernePruefstueck(q, s2);
        throw std::runtime_error("danach");
    }),
                 std::runtime_error);
    EXPECT_EQ(stueckeVon(s1), std::vector<QString>{});
    EXPECT_EQ(stueckeVon(s2), (std::vector<QString>{q}));
}
