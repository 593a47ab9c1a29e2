// The source trash: soft deletion, putting back, deleting for good with kept
// entries for cited sources, emptying; and a random run of adds, deletions
// and restores that must keep the library's invariants.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "LesewerftKern/Quellen/GehalteneQuellen.hpp"
#include "hilfen.hpp"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <random>

using namespace LesewerftKern;
using hilfen::text;
using hilfen::zahl;

namespace {

struct Korb : ::testing::Test {
    QTemporaryDir ordner;
    Bibliothek b{ordner.filePath(QStringLiteral("bibliothek.sqlite")), false};
    QString p = hilfen::projektRoh(b, QStringLiteral("P"));
    const QDateTime jetzt = QDateTime::currentDateTimeUtc();
    int blaetter = 0;

    QString quelle(const char* id, const char* geloescht = nullptr, const char* ziel = nullptr) {
        b.schreibe([&](Verbindung& v) {
            v.fuehreAus("INSERT INTO quelle (id, csl_json, zurueckgezogen, hinzugefuegt, geloescht, zusammengefuehrt_in) "
                        "VALUES (?, ?, 0, '2031-01-01 00:00:00.000', ?, ?)",
                        id, QStringLiteral("{\"id\":\"%1\"}").arg(QLatin1String(id)),
                        geloescht ? std::optional<QString>(QString::fromLatin1(geloescht)) : std::nullopt,
                        ziel ? std::optional<QString>(QString::fromLatin1(ziel)) : std::nullopt);
        });
        return QString::fromLatin1(id);
    }
    void blatt(const QString& markdown, bool imPapierkorb = false, std::optional<QString> bereich = QStringLiteral("arbeit-P")) {
        b.schreibe([&](Verbindung& v) {
            v.fuehreAus("INSERT INTO textblatt (id, projekt_id, bereich_id, lage, rang, markdown, erstellt, geaendert, "
                        "geloescht) VALUES (?, 'P', ?, 'haupt', 0, ?, '2031-01-01 00:00:00.000', "
                        "'2031-01-01 00:00:00.000', ?)",
                        QStringLiteral("S%1").arg(++blaetter), bereich, markdown,
                        imPapierkorb ? std::optional<QString>(QStringLiteral("2031-01-01 00:00:00.000")) : std::nullopt);
        });
    }
    std::optional<QString> ziel(const char* id) {
        return text(b, "SELECT zusammengefuehrt_in FROM quelle WHERE id = ?", QString::fromLatin1(id));
    }
    QString anhang(const QString& name) { return QDir(b.anhaenge()).filePath(name); }
};

}  // namespace

TEST(GehalteneQuellen, SchluesselNachDemAt) {
    const std::pair<const char*, QStringList> faelle[] = {
        {"<!-- [@a] --> x@b @{c d}", {"a", "b", "c d"}},
        {"[@x; @y, S. 3] und @x. Ende @z: @-q @", {"x", "y", "z"}},
        {"@a.b.c @a..b @a/ @Müller_2020 \\@esc", {"a.b.c", "a", "Müller_2020", "esc"}},
        {"@{offen ohne Ende", {}},
        {"keine", {}},
    };
    for (const auto& [md, keys] : faelle) {
        QStringList ist;
        for (const QString& k : gehalteneKennungen(QString::fromUtf8(md))) ist << k;
        EXPECT_EQ(ist, keys) << md;
    }
}

TEST_F(Korb, LoeschenUndZuruecklegen) {
    quelle("A");
    quelle("B", "2001-01-01 00:00:00.000");
    quelle("K");
    quelle("W", "2001-01-02 00:00:00.000", "K");
    b.schreibe([](Verbindung& v) {
        v.fuehreAus("INSERT INTO zusammenfuehrung (projekt_id, weggelegt_id, behalten_id, zeit) "
                    "VALUES ('P', 'W', 'K', '2001-01-02 00:00:00.000'), ('P', 'A', 'K', '2001-01-02 00:00:00.000')");
    });
    b.loesche(QuellenIds(QStringList{"A", "B", "fehlt"}));
    EXPECT_EQ(text(b, "SELECT geloescht FROM quelle WHERE id = 'B'"), QStringLiteral("2001-01-01 00:00:00.000"));
    EXPECT_TRUE(text(b, "SELECT geloescht FROM quelle WHERE id = 'A'"));
    // Most recently deleted first.
    QStringList korb;
    for (const Quelle& q : b.papierkorb()) korb << q.id;
    EXPECT_EQ(korb, QStringList({"A", "W", "B"}));

    b.legeZurueck({QStringLiteral("W")});
    EXPECT_EQ(ziel("W"), std::nullopt);
    EXPECT_EQ(zahl(b, "SELECT count(*) FROM zusammenfuehrung"), 1);
    EXPECT_EQ(zahl(b, "SELECT count(*) FROM quelle WHERE geloescht IS NULL"), 2);

    // Two with the same deletion time: the later inserted first.
    b.schreibe([](Verbindung& v) { v.fuehreAus("UPDATE quelle SET geloescht = '2031-05-05 00:00:00.000'"); });
    korb.clear();
    for (const Quelle& q : b.papierkorb()) korb << q.id;
    EXPECT_EQ(korb, QStringList({"W", "K", "B", "A"}));
}

TEST_F(Korb, EndgueltigBehaeltZitierteAlsTextquelle) {
    const char* t = "2031-01-01 00:00:00.000";
    quelle("C", t);
    quelle("B", t, "C");
    quelle("A", t, "B");
    quelle("LEBT");
    quelle("ALLEIN", t);
    blatt(QStringLiteral("Im Papierkorb zitiert [@B]"), true);
    b.schreibe([](Verbindung& v) {
        v.fuehreAus("INSERT INTO textquelle (quelle_id, csl_json, geloescht, behalten_in) VALUES ('ALT', '{}', 'x', 'B')");
    });
    QDir().mkpath(anhang(QStringLiteral("ALLEIN")));
    hilfen::schreibeDatei(anhang(QStringLiteral("ALLEIN.pdf")), "%PDF");
    hilfen::schreibeDatei(anhang(QStringLiteral("LEBT.pdf")), "%PDF");

    b.loescheEndgueltig({QStringLiteral("LEBT")}, jetzt);
    EXPECT_EQ(zahl(b, "SELECT count(*) FROM quelle WHERE id = 'LEBT'"), 1);
    EXPECT_TRUE(QFileInfo::exists(anhang(QStringLiteral("LEBT.pdf"))));

    b.loescheEndgueltig({QStringLiteral("B"), QStringLiteral("ALLEIN")}, jetzt);
    EXPECT_EQ(ziel("A"), QStringLiteral("C"));
    EXPECT_EQ(text(b, "SELECT behalten_in FROM textquelle WHERE quelle_id = 'ALT'"), QStringLiteral("C"));
    EXPECT_EQ(text(b, "SELECT behalten_in FROM textquelle WHERE quelle_id = 'B'"), QStringLiteral("C"));
    EXPECT_EQ(text(b, "SELECT csl_json FROM textquelle WHERE quelle_id = 'B'"), QStringLiteral("{\"id\":\"B\"}"));
    EXPECT_EQ(zahl(b, "SELECT count(*) FROM textquelle WHERE quelle_id = 'ALLEIN'"), 0);
    EXPECT_FALSE(QFileInfo::exists(anhang(QStringLiteral("ALLEIN"))));
    EXPECT_FALSE(QFileInfo::exists(anhang(QStringLiteral("ALLEIN.pdf"))));

    b.loescheEndgueltig({QStringLiteral("C")}, jetzt);
    EXPECT_EQ(ziel("A"), std::nullopt);
    EXPECT_EQ(text(b, "SELECT behalten_in FROM textquelle WHERE quelle_id = 'B'"), std::nullopt);
    EXPECT_TRUE(hilfen::fremdschluesselHeil(b));
}

TEST_F(Korb, KetteHoechstensZehnSchritte) {
    const char* t = "2031-01-01 00:00:00.000";
    for (int i = 0; i < 12; ++i) {
        const QByteArray id = "K" + QByteArray::number(i);
        const QByteArray weiter = "K" + QByteArray::number(i + 1);
        quelle(id.constData(), t, i < 11 ? weiter.constData() : nullptr);
    }
    quelle("VOR", t, "K0");
    b.loescheEndgueltig({QStringLiteral("K0")}, jetzt);
    EXPECT_EQ(ziel("VOR"), QStringLiteral("K10"));
}

TEST_F(Korb, LeerenLaesstGehalteneUndIhreKetten) {
    const char* alt = "2031-01-01 00:00:00.000";
    quelle("ZIEL", alt);
    quelle("ZITIERT", alt, "ZIEL");
    quelle("WEG", alt);
    quelle("UEBER_KOPIE", alt);
    quelle("NEU", "2031-06-01 00:00:00.000");
    quelle("LEBT");
    blatt(QStringLiteral("[@ZITIERT] und @GELOESCHT"));
    b.schreibe([](Verbindung& v) {
        v.fuehreAus("INSERT INTO textquelle (quelle_id, csl_json, geloescht, behalten_in) "
                    "VALUES ('GELOESCHT', '{}', 'x', 'UEBER_KOPIE')");
        v.fuehreAus("INSERT INTO bereich (id, projekt_id, name, erstellt, geloescht) VALUES "
                    "('B1', 'P', 'Leer', 'x', '2031-01-01 00:00:00.000'), "
                    "('B2', 'P', 'Benannt', 'x', '2031-01-01 00:00:00.000')");
    });
    blatt(QStringLiteral("im Korb"), true, QStringLiteral("B2"));
    hilfen::schreibeDatei(anhang(QStringLiteral("WEG.pdf")), "%PDF");
    hilfen::schreibeDatei(anhang(QStringLiteral("ZITIERT.pdf")), "%PDF");

    EXPECT_EQ(b.leerePapierkorb(QDateTime(QDate(2030, 1, 1), QTime(0, 0), QTimeZone::utc())), 0);
    EXPECT_TRUE(QFileInfo::exists(anhang(QStringLiteral("WEG.pdf"))));
    EXPECT_EQ(b.leerePapierkorb(QDateTime(QDate(2031, 3, 1), QTime(0, 0), QTimeZone::utc())), 1);
    QStringList uebrig;
    for (const Quelle& q : b.papierkorb()) uebrig << q.id;
    uebrig.sort();
    EXPECT_EQ(uebrig, QStringList({"NEU", "UEBER_KOPIE", "ZIEL", "ZITIERT"}));
    EXPECT_FALSE(QFileInfo::exists(anhang(QStringLiteral("WEG.pdf"))));
    EXPECT_TRUE(QFileInfo::exists(anhang(QStringLiteral("ZITIERT.pdf"))));
    EXPECT_EQ(zahl(b, "SELECT count(*) FROM bereich WHERE id IN ('B1', 'B2')"), 1);
    EXPECT_EQ(zahl(b, "SELECT count(*) FROM quelle WHERE id = 'LEBT'"), 1);
}

TEST_F(Korb, DateienErstNachDemCommitDesZugs) {
    quelle("A", "2031-01-01 00:00:00.000");
    hilfen::schreibeDatei(anhang(QStringLiteral("A.pdf")), "%PDF");
    EXPECT_THROW(b.inEinemZug([&] {
        b.loescheEndgueltig({QStringLiteral("A")}, jetzt);
        throw OhneTitel();
    }),
                 OhneTitel);
    EXPECT_TRUE(QFileInfo::exists(anhang(QStringLiteral("A.pdf"))));
    EXPECT_EQ(zahl(b, "SELECT count(*) FROM quelle"), 1);
    b.inEinemZug([&] {
        b.loescheEndgueltig({QStringLiteral("A")}, jetzt);
        EXPECT_TRUE(QFileInfo::exists(anhang(QStringLiteral("A.pdf"))));
    });
    EXPECT_FALSE(QFileInfo::exists(anhang(QStringLiteral("A.pdf"))));
}

// A random run over a small pool of identifiers, so that entries keep
// meeting each other's DOI, PMID and OpenAlex id.
TEST_F(Korb, ZufallslaufHaeltDieInvarianten) {
    std::mt19937 zufall(20310307);
    auto wuerfel = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(zufall); };
    hilfen::projektRoh(b, QStringLiteral("Q"));
    const QStringList projekte = {QStringLiteral("P"), QStringLiteral("Q")};

    for (int schritt = 0; schritt < 400; ++schritt) {
        const int was = wuerfel(10);
        if (was < 6) {
            QJsonObject e{{"title", QStringLiteral("Pflegewerk Nummer %1 im Vergleich").arg(wuerfel(5))},
                          {"issued", QJsonObject{{"date-parts", QJsonArray{QJsonArray{2020}}}}}};
            if (wuerfel(2)) e[QStringLiteral("DOI")] = QStringLiteral("10.1000/w%1").arg(wuerfel(6));
            if (wuerfel(2)) e[QStringLiteral("PMID")] = QString::number(100 + wuerfel(6));
            if (wuerfel(3) == 0) e[QStringLiteral("_openalex")] = QStringLiteral("W%1").arg(wuerfel(6));
            const QString json = QString::fromUtf8(QJsonDocument(e).toJson(QJsonDocument::Compact));
            if (wuerfel(4) == 0)
                b.inEinemZug([&] { b.fuegeHinzu(json, std::nullopt, ProjektId(projekte[wuerfel(2)]), std::nullopt, *b.offen(), false, std::nullopt); });
            else
                b.fuegeHinzu(json, std::nullopt, ProjektId(projekte[wuerfel(2)]), std::nullopt);
        } else {
            QStringList alle;
            for (const auto& e : b.eintraege(std::nullopt)) alle << e.quelle.id;
            for (const auto& q : b.papierkorb()) alle << q.id;
            if (alle.isEmpty()) continue;
            const QString id = alle[wuerfel(alle.size())];
            switch (was) {
            case 6: b.loesche(QuellenId(id)); break;
            case 7: b.legeZurueck({id}); break;
            case 8:
                if (wuerfel(2)) blatt(QStringLiteral("Zitat [@%1]").arg(id), wuerfel(2));
                b.loescheEndgueltig({id}, jetzt);
                break;
            case 9: b.leerePapierkorb(QDateTime::currentDateTimeUtc().addSecs(1)); break;
            }
        }
        for (const char* spalte : {"doi", "pmid", "openalex"}) {
            const std::string sql = std::string("SELECT count(*) FROM (SELECT ") + spalte + " FROM quelle WHERE " +
                                    spalte + " IS NOT NULL GROUP BY " + spalte + " HAVING count(*) > 1)";
            ASSERT_EQ(zahl(b, sql.c_str()), 0) << spalte << " after step " << schritt;
        }
        ASSERT_TRUE(hilfen::fremdschluesselHeil(b)) << schritt;
        // Every source a sheet cites is still there or kept as an entry.
        ASSERT_EQ(b.lies([](Verbindung& v) {
            int fehlen = 0;
            for (const QString& k : gehalteneKennungen(v))
                if (v.ganzzahl("SELECT (SELECT count(*) FROM quelle WHERE id = ?1) + "
                               "(SELECT count(*) FROM textquelle WHERE quelle_id = ?1)",
                               k).value_or(0) == 0)
                    ++fehlen;
            return fehlen;
        }),
                  0)
            << schritt;
    }
}
