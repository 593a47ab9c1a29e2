// Gathering the output record of a project's work from a real library.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "hilfen.hpp"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace LesewerftKern;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

struct Sammeln : ::testing::Test {
    QTemporaryDir ordner;
    Bibliothek b{ordner.filePath(QStringLiteral("bibliothek.sqlite")), false};
    int rang = 0;

    void SetUp() override { hilfen::projektRoh(b, u8("P")); }

    void quelle(const char* id, const char* csl, const char* ziel = nullptr) {
        b.schreibe([&](Verbindung& v) {
            v.fuehreAus("INSERT INTO quelle (id, csl_json, zurueckgezogen, hinzugefuegt, zusammengefuehrt_in) "
                        "VALUES (?, ?, 0, '2031-01-01 00:00:00.000', ?)",
                        u8(id), u8(csl), ziel ? std::optional<QString>(u8(ziel)) : std::nullopt);
            if (!ziel) v.fuehreAus("INSERT INTO zuordnung (projekt_id, quelle_id, sichtung) VALUES ('P', ?, 'eingeschlossen')", u8(id));
        });
    }
    void blatt(const char* id, std::optional<const char*> bereich, const char* lage, const char* markdown,
               bool material = false) {
        const int r = rang++;
        b.schreibe([&](Verbindung& v) {
            if (bereich && QString::fromUtf8(*bereich) != u8("arbeit-P"))
                v.fuehreAus("INSERT OR IGNORE INTO bereich (id, projekt_id, name, rang, erstellt) "
                            "VALUES (?, 'P', ?, 5, '2031-03-07 10:00:00.000')",
                            u8(*bereich), u8(*bereich));
            v.fuehreAus("INSERT INTO textblatt (id, projekt_id, bereich_id, lage, rang, markdown, material, erstellt, "
                        "geaendert) VALUES (?, 'P', ?, ?, ?, ?, ?, '2031-01-01 00:00:00.000', "
                        "'2031-01-01 00:00:00.000')",
                        u8(id), bereich ? std::optional<QString>(u8(*bereich)) : std::nullopt, u8(lage), r,
                        u8(markdown), material);
        });
    }
    Projekt projekt(const char* sprache = "de", const char* typ = "Hausarbeit") {
        Projekt p;
        for (const Projekt& x : b.projekte())
            if (x.id == u8("P")) p = x;
        p.sprache = u8(sprache);
        p.typ = u8(typ);
        return p;
    }
};

}  // namespace

TEST_F(Sammeln, BlaetterQuellenUndKennungen) {
    quelle("Q1", R"({"id":"Q1","title":"Eins"})");
    quelle("Q2", R"({"id":"Q2","title":"Zwei"})");
    quelle("alt", R"({"id":"alt","title":"Alt"})", "Q1");  // merged into Q1
    quelle("leer", "");
    blatt("w1", "arbeit-P", "haupt", "Erst [@Q2] dann [@alt] und [@Q1].");
    blatt("w2", "arbeit-P", "vorn", "Vorwort [@leer] [@unbekannt].");
    blatt("m", "arbeit-P", "haupt", "Material [@Q1].", true);
    blatt("b", "B", "haupt", "Anderer Bereich.");
    blatt("x", "arbeit-P", "ablage", "Abgelegt.");
    const auto alle = b.blaetter(u8("P"));
    const Arbeitsausgabe a = b.arbeitsausgabe(projekt(), alle, u8("arbeit-P"), u8("<style/>"), true, false);
    QStringList ids;
    for (const auto& t : a.blaetter) ids << t.id;
    EXPECT_EQ(ids, (QStringList{u8("w2"), u8("w1")}));  // as given: the list puts front matter first
    // Q2 first; "alt" and Q1 are one source, placed where "alt" was cited;
    // a source with an empty item adds none.
    EXPECT_EQ(a.quellenCslJson, u8(R"([{"id":"Q2","title":"Zwei"},{"id":"Q1","title":"Eins"}])"));
    EXPECT_EQ(a.kennungen.value(u8("alt")), u8("Q1"));
    EXPECT_TRUE(a.kennungen.contains(u8("leer")));
    EXPECT_FALSE(a.kennungen.contains(u8("unbekannt")));
    EXPECT_EQ(a.sprache, u8("de-DE"));
    EXPECT_TRUE(a.inFussnoten);
    EXPECT_TRUE(a.mitVerzeichnissen);
    EXPECT_TRUE(a.notizen.isEmpty());
    EXPECT_EQ(a.abbildungen, std::optional<QString>(b.abbildungen()));
}

TEST_F(Sammeln, OhneArbeitSpracheArtUndNotizen) {
    blatt("w1", "arbeit-P", "haupt", "Text.");
    const auto alle = b.blaetter(u8("P"));
    const Arbeitsausgabe ohne = b.arbeitsausgabe(projekt(), alle, std::nullopt, u8(""), false, true);
    EXPECT_TRUE(ohne.blaetter.empty());
    EXPECT_EQ(ohne.quellenCslJson, u8("[]"));
    EXPECT_TRUE(ohne.notizen.isEmpty());

    struct Fall {
        const char* sprache;
        const char* erwartet;
    };
    for (const Fall& f : {Fall{"en", "en-US"}, Fall{"EN", "de-DE"}, Fall{"en-GB", "de-DE"}, Fall{"de", "de-DE"}})
        EXPECT_EQ(b.arbeitsausgabe(projekt(f.sprache), alle, u8("arbeit-P"), u8(""), false, false).sprache,
                  u8(f.erwartet))
            << f.sprache;
    for (const char* typ : {"Fachartikel", "Artikel"})
        EXPECT_FALSE(b.arbeitsausgabe(projekt("de", typ), alle, u8("arbeit-P"), u8(""), false, false).mitVerzeichnissen);

    b.schreibe([&](Verbindung& v) {
        v.fuehreAus("INSERT INTO textblatt_notiz (id, textblatt_id, text, stelle, zitat, erstellt) "
                    "VALUES ('N1', 'w1', 'Notiz', 0, 'Text', '2031-01-01 00:00:00.000')");
    });
    blatt("w2", "arbeit-P", "haupt", "Ohne Notiz.");
    const Arbeitsausgabe mit = b.arbeitsausgabe(projekt(), b.blaetter(u8("P")), u8("arbeit-P"), u8(""), false, true);
    ASSERT_EQ(mit.notizen.size(), 2);
    EXPECT_EQ(mit.notizen.value(u8("w1")).size(), 1u);
    EXPECT_TRUE(mit.notizen.value(u8("w2")).empty());
}
