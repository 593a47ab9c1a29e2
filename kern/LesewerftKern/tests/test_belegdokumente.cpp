// Citation documents of a project's sheets, and what cited keys resolve to on
// a real library file: merges, trash, kept copies, screening, unknown keys;
// and the count of sheets holding sources.
#include "LesewerftKern/Belege/Belegdokumente.hpp"
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "hilfen.hpp"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace LesewerftKern;

namespace {

Textblatt blatt(const char* id, std::optional<QString> bereich, Lage lage, bool material = false, int rang = 0) {
    Textblatt t;
    t.id = QString::fromUtf8(id);
    t.projektId = QStringLiteral("P");
    t.bereichId = std::move(bereich);
    t.lage = lage;
    t.material = material;
    t.rang = rang;
    return t;
}

Rechenkern::Beleg beleg(const char* key) {
    return Rechenkern::Beleg{Rechenkern::Belegform::inKlammern, "", {{key, ""}}, ""};
}

// Each document as "section: sheet#n …", the side document as "-".
QStringList kurz(const std::vector<Belegdokument>& dokumente) {
    QStringList aus;
    for (const Belegdokument& d : dokumente) {
        QStringList stellen;
        for (std::size_t i = 0; i < d.stellen.size(); ++i) {
            stellen << d.stellen[i].blatt + QLatin1Char('#') + QString::number(d.stellen[i].nummer);
            EXPECT_EQ(d.belege[i].teile.front().kennung,
                      (d.stellen[i].blatt + QString::number(d.stellen[i].nummer)).toStdString());
        }
        aus << d.bereich.value_or(QStringLiteral("-")) + QStringLiteral(": ") + stellen.join(QLatin1Char(' '));
    }
    return aus;
}

// Citations named after their sheet and position, so that the test sees
// where each went.
QHash<QString, std::vector<Rechenkern::Beleg>> belege(std::initializer_list<std::pair<const char*, int>> anzahl) {
    QHash<QString, std::vector<Rechenkern::Beleg>> b;
    for (auto [id, n] : anzahl)
        for (int i = 0; i < n; ++i)
            b[QString::fromUtf8(id)].push_back(beleg((QString::fromUtf8(id) + QString::number(i)).toUtf8().constData()));
    return b;
}

}  // namespace

TEST(Belegdokumente, Aufteilung) {
    const QString A = QStringLiteral("A"), B = QStringLiteral("B");
    struct Fall {
        const char* name;
        std::vector<Textblatt> blaetter;
        QHash<QString, std::vector<Rechenkern::Beleg>> belege;
        QStringList erwartet;
    };
    const std::vector<Fall> faelle = {
        {"ohne Bereiche und Material kein Dokument", {blatt("x", std::nullopt, Lage::haupt)}, belege({{"x", 2}}), {}},
        {"Bereich ohne Belege kein Dokument",
         {blatt("a", A, Lage::haupt), blatt("b", B, Lage::haupt)},
         belege({{"b", 1}}),
         {"B: b#0"}},
        {"haupt vor vorn gelistet kommt danach; Nummern je Blatt ab 0",
         {blatt("h", A, Lage::haupt, false, 0), blatt("v", A, Lage::vorn, false, 0), blatt("n", A, Lage::anhang)},
         belege({{"h", 2}, {"v", 1}, {"n", 1}}),
         {"A: v#0 h#0 h#1 n#0"}},
        {"Material im Bereich und Ablage mit Bereich gehen ins Nebendokument",
         {blatt("a1", A, Lage::haupt), blatt("m", A, Lage::haupt, true), blatt("b1", B, Lage::haupt),
          blatt("ab", std::nullopt, Lage::ablage), blatt("abB", B, Lage::ablage)},
         belege({{"a1", 1}, {"m", 2}, {"b1", 1}, {"ab", 1}, {"abB", 1}}),
         {"A: a1#0", "B: b1#0", "-: ab#0 m#0 m#1 abB#0"}},
    };
    for (const Fall& f : faelle) EXPECT_EQ(kurz(belegdokumente(f.blaetter, f.belege)), f.erwartet) << f.name;
}

namespace {

struct Aufloesung : ::testing::Test {
    QTemporaryDir ordner;
    Bibliothek b{ordner.filePath(QStringLiteral("bibliothek.sqlite")), false};
    QString p = hilfen::projektRoh(b, QStringLiteral("P"));
    int blaetter = 0;

    void quelle(const char* id, bool zurueck = false, bool imKorb = false, const char* ziel = nullptr) {
        b.schreibe([&](Verbindung& v) {
            v.fuehreAus("INSERT INTO quelle (id, csl_json, zurueckgezogen, hinzugefuegt, geloescht, zusammengefuehrt_in) "
                        "VALUES (?, ?, ?, '2031-01-01 00:00:00.000', ?, ?)",
                        QString::fromUtf8(id), QStringLiteral("{\"id\":\"%1\"}").arg(QString::fromUtf8(id)), zurueck,
                        imKorb ? std::optional<QString>(QStringLiteral("2031-02-01 00:00:00.000")) : std::nullopt,
                        ziel ? std::optional<QString>(QString::fromUtf8(ziel)) : std::nullopt);
        });
    }
    void zuordnen(const char* id, const char* sichtung) {
        b.schreibe([&](Verbindung& v) {
            v.fuehreAus("INSERT INTO zuordnung (projekt_id, quelle_id, sichtung) VALUES ('P', ?, ?)",
                        QString::fromUtf8(id), QString::fromUtf8(sichtung));
        });
    }
    void kopie(const char* id, const char* csl, const char* behalten = nullptr) {
        b.schreibe([&](Verbindung& v) {
            v.fuehreAus("INSERT INTO textquelle (quelle_id, csl_json, geloescht, behalten_in) "
                        "VALUES (?, ?, '2031-03-01 00:00:00.000', ?)",
                        QString::fromUtf8(id), QString::fromUtf8(csl),
                        behalten ? std::optional<QString>(QString::fromUtf8(behalten)) : std::nullopt);
        });
    }
    void blatt(const QString& markdown, bool imKorb = false) {
        const int nummer = ++blaetter;
        b.schreibe([&](Verbindung& v) {
            v.fuehreAus("INSERT INTO textblatt (id, projekt_id, bereich_id, lage, rang, markdown, erstellt, geaendert, "
                        "geloescht) VALUES (?, 'P', 'arbeit-P', 'haupt', ?, ?, '2031-01-01 00:00:00.000', "
                        "'2031-01-01 00:00:00.000', ?)",
                        QStringLiteral("S%1").arg(nummer), nummer, markdown,
                        imKorb ? std::optional<QString>(QStringLiteral("2031-01-01 00:00:00.000")) : std::nullopt);
        });
    }
};

Belegquelle bq(const char* key, std::optional<const char*> quelle, std::optional<QString> csl, Belegzustand z,
               bool zurueck = false) {
    return Belegquelle{QString::fromUtf8(key), quelle ? std::optional<QString>(QString::fromUtf8(*quelle)) : std::nullopt,
                       std::move(csl), z, zurueck};
}
QString item(const char* id) { return QStringLiteral("{\"id\":\"%1\"}").arg(QString::fromUtf8(id)); }

}  // namespace

TEST_F(Aufloesung, JederZustand) {
    quelle("ein");
    zuordnen("ein", "eingeschlossen");
    quelle("aus");
    zuordnen("aus", "ausgeschlossen");
    quelle("frei");  // in the library, not in the project
    quelle("korb", false, true);
    zuordnen("korb", "eingeschlossen");
    quelle("ziel", true);  // retracted survivor
    zuordnen("ziel", "offen");
    quelle("alt", false, false, "ziel");
    quelle("uralt", false, false, "alt");
    kopie("weg", "{\"id\":\"weg\",\"title\":\"Kopie\"}");
    kopie("wegZiel", "{\"id\":\"wegZiel\"}", "ziel");
    quelle("schief");
    b.schreibe([&](Verbindung& v) {
        v.fuehreAus("INSERT INTO zuordnung (projekt_id, quelle_id, sichtung) VALUES ('P', 'schief', 'vielleicht')");
    });

    const auto r = b.belegquellen({"ein", "aus", "frei", "korb", "alt", "uralt", "weg", "wegZiel", "nie", "schief",
                                   "ein"},
                                  QStringLiteral("P"));
    using Z = Belegzustand;
    const std::vector<std::pair<const char*, Belegquelle>> erwartet = {
        {"eingeschlossen", bq("ein", "ein", item("ein"), Z::imProjektMit(Sichtung::eingeschlossen))},
        {"ausgeschlossen", bq("aus", "aus", item("aus"), Z::imProjektMit(Sichtung::ausgeschlossen))},
        {"nicht im Projekt", bq("frei", "frei", item("frei"), Z::nur(Z::ausserhalb))},
        {"Papierkorb schlaegt Zuordnung", bq("korb", "korb", item("korb"), Z::nur(Z::papierkorb))},
        {"zusammengefuehrt: Stand des Ueberlebenden",
         bq("alt", "ziel", item("ziel"), Z::imProjektMit(Sichtung::offen), true)},
        {"Kette ueber zwei Schritte", bq("uralt", "ziel", item("ziel"), Z::imProjektMit(Sichtung::offen), true)},
        {"Kopie", bq("weg", std::nullopt, QStringLiteral("{\"id\":\"weg\",\"title\":\"Kopie\"}"), Z::nur(Z::kopie))},
        {"Kopie mit behalten_in wie der Ueberlebende",
         bq("wegZiel", "ziel", item("ziel"), Z::imProjektMit(Sichtung::offen), true)},
        {"unbekannt", bq("nie", std::nullopt, std::nullopt, Z::nur(Z::unbekannt))},
        {"fremder Sichtungswert", bq("schief", "schief", item("schief"), Z::nur(Z::ausserhalb))},
    };
    EXPECT_EQ(r.size(), erwartet.size());
    for (const auto& [name, e] : erwartet) EXPECT_EQ(r.value(e.kennung), e) << name;

    // Without a project every found source outside the trash is outside.
    const auto ohne = b.belegquellen({"ein", "korb"}, std::nullopt);
    EXPECT_EQ(ohne.value(QStringLiteral("ein")).zustand, Z::nur(Z::ausserhalb));
    EXPECT_EQ(ohne.value(QStringLiteral("korb")).zustand, Z::nur(Z::papierkorb));
}

TEST_F(Aufloesung, SchleifeEndetNachZehnSchritten) {
    quelle("x", false, false, "y");
    quelle("y", false, false, "x");
    const auto r = b.belegquellen({"x"}, QStringLiteral("P"));
    // Ten steps from x along x→y→x… end at x again.
    EXPECT_EQ(r.value(QStringLiteral("x")).quelle, QStringLiteral("x"));
}

TEST_F(Aufloesung, InEinemZugDieselbeVerbindung) {
    quelle("a");
    b.inEinemZug([&] {
        b.schreibe([&](Verbindung& v) {
            v.fuehreAus("INSERT INTO zuordnung (projekt_id, quelle_id, sichtung) VALUES ('P', 'a', 'eingeschlossen')");
        });
        // The uncommitted row is seen: the call joins the open transaction.
        EXPECT_EQ(b.belegquellen({"a"}, QStringLiteral("P")).value(QStringLiteral("a")).zustand,
                  Belegzustand::imProjektMit(Sichtung::eingeschlossen));
    });
}

TEST_F(Aufloesung, BelegteKennungenUndGehalteneBlaetter) {
    quelle("a");
    quelle("b");
    quelle("alt", false, false, "b");
    kopie("weg", "{}", "a");
    blatt(QStringLiteral("Eins [@a] und [@a, S. 2] und [@a]."));
    blatt(QStringLiteral("Zwei [@alt] <!-- [@c] -->"), true);
    blatt(QStringLiteral("Drei [@weg; @a]"));
    const std::set<QString> belegt = b.belegteQuellen();
    EXPECT_TRUE(belegt.count(QStringLiteral("a")));
    EXPECT_TRUE(belegt.count(QStringLiteral("alt")));
    EXPECT_TRUE(belegt.count(QStringLiteral("weg")));
    EXPECT_FALSE(belegt.count(QStringLiteral("c"))) << "a commented-out key is held, not cited";

    const QHash<QString, int> zahl = b.gehalteneBlaetter({"a", "b", "c", "fehlt"});
    EXPECT_EQ(zahl.value(QStringLiteral("a")), 2) << "sheet rows, not citations; the kept copy names a as well";
    EXPECT_EQ(zahl.value(QStringLiteral("b")), 1) << "held through the merged key, in a trashed sheet";
    EXPECT_EQ(zahl.value(QStringLiteral("c")), 1) << "a commented-out key still holds";
    EXPECT_FALSE(zahl.contains(QStringLiteral("fehlt")));
}
