// A citation run: the run state from documents and the kernel's results
// (signs, cross-references, counts, a failed document keeping its marks), the
// sentences derived from it, and whole runs on a real library with the
// styles Debian ships: per-document numbering, "2019a" disambiguation and a
// merged source's old key.
#include "LesewerftKern/Belege/Laufstand.hpp"
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "hilfen.hpp"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace LesewerftKern;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

Rechenkern::Beleg beleg(std::vector<const char*> keys, const char* fundstelle = "") {
    Rechenkern::Beleg b{Rechenkern::Belegform::inKlammern, "", {}, ""};
    for (const char* k : keys) b.teile.push_back({k, fundstelle});
    return b;
}

Stuecke text(const char* t) { return {Rechenkern::Textstueck{t, false, false}}; }

Belegquelle quelle(const char* key, const char* id, Belegzustand z, bool zurueck = false) {
    return Belegquelle{u8(key), id ? std::optional<QString>(u8(id)) : std::nullopt, u8("{}"), z, zurueck};
}

using Z = Belegzustand;

// One document of sheet "s" (section "A", the work) with the given citations,
// set by a "kernel" that gives citation i the text "Ki".
struct Lauf {
    std::vector<Belegdokument> dokumente;
    std::vector<std::optional<Rechenkern::Dokumentsatz>> saetze;
};
Lauf lauf(const std::vector<Rechenkern::Beleg>& belege, bool gelungen = true,
          std::vector<Rechenkern::Eintrag> verzeichnis = {{"a", text("Eintrag A")}}) {
    Lauf l;
    Belegdokument d{u8("A"), {}, belege};
    Rechenkern::Dokumentsatz satz;
    for (std::size_t i = 0; i < belege.size(); ++i) {
        d.stellen.push_back(Belegstelle{u8("s"), static_cast<int>(i)});
        satz.belege.push_back(Rechenkern::Gesetzt{text(("K" + std::to_string(i)).c_str()), {}});
    }
    satz.verzeichnis = std::move(verzeichnis);
    l.dokumente.push_back(d);
    l.saetze.push_back(gelungen ? std::optional(satz) : std::nullopt);
    return l;
}

const QHash<QString, Belegquelle> kQuellen = {
    {"ok", quelle("ok", "ok", Z::imProjektMit(Sichtung::eingeschlossen))},
    {"offen", quelle("offen", "offen", Z::imProjektMit(Sichtung::offen))},
    {"nie", quelle("nie", nullptr, Z::nur(Z::unbekannt))},
    {"rz", quelle("rz", "rz", Z::imProjektMit(Sichtung::eingeschlossen), true)},
    {"rzKorb", quelle("rzKorb", "rzKorb", Z::nur(Z::papierkorb), true)},
    {"frei", quelle("frei", "frei", Z::nur(Z::ausserhalb))},
    {"aus", quelle("aus", "aus", Z::imProjektMit(Sichtung::ausgeschlossen))},
    {"kopie", quelle("kopie", nullptr, Z::nur(Z::kopie))},
    {"alt", quelle("alt", "ok", Z::imProjektMit(Sichtung::eingeschlossen))},
};

std::optional<QString> kurzname(const QString& id) {
    if (id == QLatin1String("offen")) return std::nullopt;
    return u8("Kurz-") + id;
}

const std::vector<Einschubzeile> kZiele = {
    Einschubzeile{false, 1, u8("Ablauf"), u8("s"), 0, u8("abb:ablauf"), 0, std::nullopt},
};

}  // namespace

TEST(Laufstand, ZeichenKurznamenUndZaehlung) {
    const Lauf l = lauf({beleg({"nie", "rz"}), beleg({"rzKorb"}), beleg({"frei"}), beleg({"aus"}), beleg({"kopie"}),
                         beleg({"fremd"}), beleg({"offen", "ok", "ok"}), beleg({"alt"}), beleg({"abb:ablauf"}),
                         beleg({"abb:fehlt"}), beleg({"abb:ablauf", "ok"})});
    const Laufstand s = laufstand(l.dokumente, l.saetze, kQuellen, u8("A"), Laufstand(), kurzname, kZiele, false);
    const auto& m = s.markensatz.value(u8("s"));
    ASSERT_EQ(m.size(), 11u);
    using B = Belegzeichen;
    struct Fall {
        const char* name;
        std::optional<Belegzeichen> zeichen;
        std::optional<QString> kurz;
        bool verweis;
        Stuecke gesetzt;
    };
    const std::vector<Fall> erwartet = {
        {"unbekannt und zurueckgezogen: fehlt", B::fehlt, u8("Kurz-rz"), false, text("K0")},
        {"zurueckgezogen im Papierkorb", B::zurueckgezogen, u8("Kurz-rzKorb"), false, text("K1")},
        {"ausserhalb wie ausgeschlossen", B::ausgeschlossen, u8("Kurz-frei"), false, text("K2")},
        {"ausgeschlossen", B::ausgeschlossen, u8("Kurz-aus"), false, text("K3")},
        {"Kopie gilt als geloescht", B::geloescht, std::nullopt, false, text("K4")},
        {"Schluessel nicht in den Quellen: kein Zeichen", std::nullopt, std::nullopt, false, text("K5")},
        {"erster Kurzname, der da ist", std::nullopt, u8("Kurz-ok"), false, text("K6")},
        {"alter Schluessel", std::nullopt, u8("Kurz-ok"), false, text("K7")},
        {"Verweis mit Ziel", std::nullopt, std::nullopt, true, text("Abbildung 1")},
        {"Verweis ohne Ziel", B::ohneZiel, std::nullopt, true, text("Abbildung ?")},
        {"zwei Teile sind kein Verweis", std::nullopt, u8("Kurz-ok"), false, text("K10")},
    };
    for (std::size_t i = 0; i < erwartet.size(); ++i) {
        EXPECT_EQ(m[i].zeichen, erwartet[i].zeichen) << erwartet[i].name;
        EXPECT_EQ(m[i].kurzname, erwartet[i].kurz) << erwartet[i].name;
        EXPECT_EQ(m[i].verweis, erwartet[i].verweis) << erwartet[i].name;
        EXPECT_EQ(m[i].gesetzt, erwartet[i].gesetzt) << erwartet[i].name;
    }
    EXPECT_EQ(s.markenfolge.value(u8("s")), l.dokumente.front().belege);
    // "ok" twice in one citation counts once; the old key "alt" counts for "ok".
    EXPECT_EQ(s.belegt.value(u8("ok")).value(u8("s")), 3);
    EXPECT_EQ(s.belegt.value(u8("rz")).value(u8("s")), 1);
    EXPECT_FALSE(s.belegt.contains(u8("nie")));
    EXPECT_EQ(s.aufgeloest.value(u8("alt")), u8("ok"));
    EXPECT_FALSE(s.aufgeloest.contains(u8("kopie")));
    ASSERT_TRUE(s.verzeichnis);
    EXPECT_EQ(s.verzeichnis->size(), 1u);

    // English words for cross-references.
    const Laufstand en = laufstand(l.dokumente, l.saetze, kQuellen, u8("A"), Laufstand(), kurzname, kZiele, true);
    EXPECT_EQ(en.markensatz.value(u8("s"))[8].gesetzt, text("Figure 1"));
}

TEST(Laufstand, FehlgeschlagenesDokumentBehaeltVorigeMarken) {
    const Lauf gut = lauf({beleg({"ok"})});
    const Laufstand vorher = laufstand(gut.dokumente, gut.saetze, kQuellen, u8("A"), Laufstand(), kurzname, {}, false);
    const Lauf schlecht = lauf({beleg({"ok"}), beleg({"ok"})}, false);
    const Laufstand nachher =
        laufstand(schlecht.dokumente, schlecht.saetze, kQuellen, u8("A"), vorher, kurzname, {}, false);
    EXPECT_EQ(nachher.markensatz, vorher.markensatz);
    EXPECT_EQ(nachher.markenfolge, vorher.markenfolge);
    EXPECT_EQ(nachher.verzeichnis, vorher.verzeichnis);
    EXPECT_TRUE(nachher.belegt.isEmpty()) << "its sources drop out until a run succeeds";
    // Without a previous state the bibliography stays absent.
    EXPECT_FALSE(laufstand(schlecht.dokumente, schlecht.saetze, kQuellen, u8("A"), Laufstand(), kurzname, {}, false)
                     .verzeichnis);
    // No work document: no bibliography.
    EXPECT_FALSE(laufstand(gut.dokumente, gut.saetze, kQuellen, std::nullopt, Laufstand(), kurzname, {}, false)
                     .verzeichnis);
    EXPECT_FALSE(laufstand(gut.dokumente, gut.saetze, kQuellen, u8("B"), Laufstand(), kurzname, {}, false).verzeichnis);
}

TEST(Laufstand, Anzuwenden) {
    const Lauf l = lauf({beleg({"ok"}), beleg({"offen"})});
    const Laufstand s = laufstand(l.dokumente, l.saetze, kQuellen, u8("A"), Laufstand(), kurzname, {}, false);
    EXPECT_EQ(anzuwenden(s, {{u8("s"), l.dokumente.front().belege}}).value(u8("s")), s.markensatz.value(u8("s")));
    EXPECT_TRUE(anzuwenden(s, {{u8("s"), {beleg({"ok"})}}}).isEmpty()) << "the field lost a citation";
    Rechenkern::Beleg anders = beleg({"offen"});
    anders.roh = "[@offen]";
    EXPECT_TRUE(anzuwenden(s, {{u8("s"), {beleg({"ok"}), anders}}}).isEmpty()) << "raw text differs";
    EXPECT_TRUE(anzuwenden(s, {{u8("anderes"), {}}}).isEmpty());
}

TEST(Laufstand, Saetze) {
    using B = Belegzeichen;
    EXPECT_EQ(belegsaetze({B::geloescht, B::geloescht, B::fehlt, B::ohneZiel}),
              QStringList({u8("2 Belege zeigen auf gelöschte Quellen."),
                           u8("1 Beleg zeigt auf eine Quelle, die es nicht mehr gibt.")}));
    std::vector<B> viele(1234, B::ausgeschlossen);
    viele.push_back(B::zurueckgezogen);
    const auto zeilen = belegzeilen(viele);
    ASSERT_EQ(zeilen.size(), 2u);
    EXPECT_EQ(zeilen[0], std::make_pair(B::ausgeschlossen, u8("1.234 Belege zeigen auf ausgeschlossene Quellen.")));
    EXPECT_EQ(zeilen[1].second, u8("1 Beleg zeigt auf eine zurückgezogene Quelle."));

    EXPECT_EQ(nichtBelegtSatz(0), std::nullopt);
    EXPECT_EQ(nichtBelegtSatz(1), u8("1 eingeschlossene Quelle ist nicht belegt."));
    EXPECT_EQ(nichtBelegtSatz(1234), u8("1.234 eingeschlossene Quellen sind nicht belegt."));

    struct Fall {
        std::vector<int> zahlen;
        std::optional<QString> satz;
    };
    const std::vector<Fall> faelle = {
        {{3}, u8("Sie bleibt in 3 Belegen, mit Zeichen.")},
        {{1}, u8("Sie bleibt in 1 Beleg, mit Zeichen.")},
        {{0, 5, 0, 0}, u8("Eine davon bleibt in 5 Belegen, mit Zeichen.")},
        {{2, 3, 0, 0}, u8("2 davon bleiben in 5 Belegen, mit Zeichen.")},
        {{2, 3}, u8("Sie bleiben in 5 Belegen, mit Zeichen.")},
        {{0, 0}, std::nullopt},
        {{}, std::nullopt},
        {std::vector<int>(1234, 1), u8("Sie bleiben in 1.234 Belegen, mit Zeichen.")},
    };
    for (const Fall& f : faelle) EXPECT_EQ(bleibtInBelegen(f.zahlen), f.satz);
    std::vector<int> mitNullen(1235, 1);
    mitNullen[0] = 0;
    EXPECT_EQ(bleibtInBelegen(mitNullen), u8("1234 davon bleiben in 1.234 Belegen, mit Zeichen."));
}

TEST(Laufstand, WerkUndNichtBelegt) {
    auto blatt = [](const char* id, std::optional<QString> bereich, Lage lage, bool material = false) {
        Textblatt t;
        t.id = u8(id);
        t.bereichId = bereich;
        t.lage = lage;
        t.material = material;
        return t;
    };
    const std::vector<Textblatt> blaetter = {blatt("w1", u8("A"), Lage::haupt), blatt("m", u8("A"), Lage::haupt, true),
                                             blatt("ab", u8("A"), Lage::ablage), blatt("b", u8("B"), Lage::haupt),
                                             blatt("w2", u8("A"), Lage::anhang)};
    using B = Belegzeichen;
    const QHash<QString, std::vector<Markensatz>> marken = {
        {"w1", {Markensatz{{}, B::fehlt, {}, false}, Markensatz{}, Markensatz{{}, B::fehlt, {}, false}}},
        {"m", {Markensatz{{}, B::geloescht, {}, false}}},
        {"b", {Markensatz{{}, B::geloescht, {}, false}}},
        {"w2", {Markensatz{{}, B::ohneZiel, {}, true}}},
    };
    EXPECT_EQ(zeichenDerArbeit(marken, blaetter, u8("A")), (std::vector<B>{B::fehlt, B::fehlt, B::ohneZiel}));
    EXPECT_TRUE(zeichenDerArbeit(marken, blaetter, std::nullopt).empty());

    const QHash<QString, QHash<QString, int>> belegt = {{"q1", {{"w2", 1}}}, {"q2", {{"m", 4}, {"b", 1}}}};
    EXPECT_EQ(nichtBelegtZahl({"q1", "q2", "q3"}, belegt, blaetter, u8("A")), 2);
    EXPECT_EQ(nichtBelegtZahl({"q1", "q2", "q3"}, belegt, blaetter, std::nullopt), 3);
}

TEST(Laufstand, MarkierungBelegtUndAblage) {
    PdfMarkierung m;
    m.quelleId = u8("q");
    m.seitenzahl = u8(" 12 ");
    const QHash<QString, QString> aufgeloest = {{"alt", "q"}};
    EXPECT_TRUE(markierungBelegt(m, {beleg({"q"}, " 12 ")}, aufgeloest));
    EXPECT_TRUE(markierungBelegt(m, {beleg({"x"}, "12"), beleg({"alt"}, "12")}, aufgeloest));
    EXPECT_FALSE(markierungBelegt(m, {beleg({"q"}, "12–13")}, aufgeloest));
    EXPECT_FALSE(markierungBelegt(m, {beleg({"x"}, "12")}, aufgeloest));
    m.seitenzahl = u8("  ");
    EXPECT_FALSE(markierungBelegt(m, {beleg({"q"}, "")}, aufgeloest));

    const Rechenkern::Beleg gelesen = Rechenkern::liesBelege("[@q, 12]").belege.front();
    EXPECT_EQ(ausDerAblage(gelesen), gelesen);
    Rechenkern::Beleg zwei = gelesen;
    zwei.roh = "[@q, 12] [@r]";
    EXPECT_EQ(ausDerAblage(zwei).roh, "");
    Rechenkern::Beleg andereTeile = gelesen;
    andereTeile.teile.front().kennung = "r";
    EXPECT_EQ(ausDerAblage(andereTeile).roh, "");
    EXPECT_EQ(ausDerAblage(andereTeile).teile, andereTeile.teile);
}

// ---- Whole runs on a library file with Debian's citation styles

namespace {

QString stil(const char* name) {
    QFile f(QStringLiteral("/usr/share/citation-style-language/styles/%1.csl").arg(QLatin1String(name)));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

struct Ganzlauf : ::testing::Test {
    QTemporaryDir ordner;
    Bibliothek b{ordner.filePath(QStringLiteral("bibliothek.sqlite")), false};
    QString p = hilfen::projektRoh(b, QStringLiteral("P"));
    int rang = 0;

    void quelle(const char* id, const char* familie, int jahr, const char* titel, const char* ziel = nullptr,
                const char* sichtung = "eingeschlossen") {
        const QString csl = QStringLiteral(R"({"id":"%1","type":"article-journal","title":"%2",)"
                                           R"("author":[{"family":"%3","given":"Anna"}],"issued":{"date-parts":[[%4]]}})")
                                .arg(u8(id), u8(titel), u8(familie))
                                .arg(jahr);
        b.schreibe([&](Verbindung& v) {
            v.fuehreAus("INSERT INTO quelle (id, csl_json, zurueckgezogen, hinzugefuegt, zusammengefuehrt_in) "
                        "VALUES (?, ?, 0, '2031-01-01 00:00:00.000', ?)",
                        u8(id), csl, ziel ? std::optional<QString>(u8(ziel)) : std::nullopt);
            if (!ziel)
                v.fuehreAus("INSERT INTO zuordnung (projekt_id, quelle_id, sichtung) VALUES ('P', ?, ?)", u8(id),
                            u8(sichtung));
        });
    }
    void bereich(const char* id) {
        b.schreibe([&](Verbindung& v) {
            v.fuehreAus("INSERT INTO bereich (id, projekt_id, name, rang, erstellt) "
                        "VALUES (?, 'P', ?, 5, '2031-03-07 10:00:00.000')",
                        u8(id), u8(id));
        });
    }
    void blatt(const char* id, std::optional<const char*> bereich, const char* lage, const char* markdown,
               bool material = false) {
        const int r = rang++;
        b.schreibe([&](Verbindung& v) {
            v.fuehreAus("INSERT INTO textblatt (id, projekt_id, bereich_id, lage, rang, markdown, material, erstellt, "
                        "geaendert) VALUES (?, 'P', ?, ?, ?, ?, ?, '2031-01-01 00:00:00.000', "
                        "'2031-01-01 00:00:00.000')",
                        u8(id), bereich ? std::optional<QString>(u8(*bereich)) : std::nullopt, u8(lage), r,
                        u8(markdown), material);
        });
    }
    // The set text of each mark of a sheet.
    QStringList gesetzt(const Laufstand& s, const char* blatt) {
        QStringList aus;
        for (const Markensatz& m : s.markensatz.value(u8(blatt))) {
            QString t;
            for (const auto& st : m.gesetzt) t += QString::fromStdString(st.text);
            aus << t;
        }
        return aus;
    }

    // A project of a work section, a second section and material.
    void projektMitTeilen() {
        quelle("m1", "Meier", 2019, "Pflege im Wandel");
        quelle("m2", "Meier", 2019, "Beziehung in der Pflege");
        quelle("s1", "Schmidt", 2020, "Qualität");
        quelle("alt", "Altmann", 2010, "Vorher", "s1");  // merged into s1
        bereich("B");
        blatt("w1", "arbeit-P", "haupt", "Erst [@m1] dann [@m2, S. 4].");
        blatt("w2", "arbeit-P", "haupt", "Und [@alt] und [@s1].");
        blatt("v", "arbeit-P", "vorn", "Vorwort [@s1].");
        blatt("b1", "B", "haupt", "Im Anhang [@m2] und [@s1].");
        blatt("mat", std::nullopt, "ablage", "Notiz [@m1].");
    }
};

}  // namespace

TEST_F(Ganzlauf, AutorJahrJeDokumentMitBuchstaben) {
    const QString apa = stil("apa");
    if (apa.isEmpty()) GTEST_SKIP() << "Debians Zitierstil apa.csl fehlt (citation-style-language-styles)";
    projektMitTeilen();
    const Laufstand s = b.belegelauf(u8("P"), apa, Laufstand(), kurzname, {});
    // In the work both Meier 2019 are cited: APA gives the letters in title
    // order, "Beziehung …" 2019a and "Pflege …" 2019b.
    const QStringList w1 = gesetzt(s, "w1");
    ASSERT_EQ(w1.size(), 2);
    EXPECT_EQ(w1[0], u8("(Meier, 2019b)"));
    EXPECT_EQ(w1[1], u8("(Meier, 2019a, S. 4)"));
    // Section B cites only one of them: no letter there.
    const QStringList b1 = gesetzt(s, "b1");
    ASSERT_EQ(b1.size(), 2);
    EXPECT_TRUE(b1[0].contains(u8("2019"))) << b1[0].toStdString();
    EXPECT_FALSE(b1[0].contains(u8("2019a")) || b1[0].contains(u8("2019b"))) << b1[0].toStdString();
    // The material document too.
    const QStringList mat = gesetzt(s, "mat");
    ASSERT_EQ(mat.size(), 1);
    EXPECT_FALSE(mat[0].contains(u8("2019a"))) << mat[0].toStdString();
    // The merged source's old key is set as its survivor, without a sign.
    const QStringList w2 = gesetzt(s, "w2");
    ASSERT_EQ(w2.size(), 2);
    EXPECT_TRUE(w2[0].contains(u8("Schmidt"))) << w2[0].toStdString();
    EXPECT_EQ(w2[0], w2[1]);
    EXPECT_EQ(s.markensatz.value(u8("w2"))[0].zeichen, std::nullopt);
    EXPECT_EQ(s.aufgeloest.value(u8("alt")), u8("s1"));
    // Counts per source and sheet; the work's bibliography holds three entries.
    EXPECT_EQ(s.belegt.value(u8("s1")).value(u8("w2")), 2);
    EXPECT_EQ(s.belegt.value(u8("s1")).value(u8("v")), 1);
    ASSERT_TRUE(s.verzeichnis);
    EXPECT_EQ(s.verzeichnis->size(), 3u);
}

TEST_F(Ganzlauf, NummernJeDokument) {
    const QString vancouver = stil("vancouver");
    if (vancouver.isEmpty()) GTEST_SKIP() << "Debians Zitierstil vancouver.csl fehlt (citation-style-language-styles)";
    projektMitTeilen();
    const Laufstand s = b.belegelauf(u8("P"), vancouver, Laufstand(), kurzname, {});
    // Work order: v (front matter) first, then w1, w2.
    const QStringList v = gesetzt(s, "v"), w1 = gesetzt(s, "w1"), w2 = gesetzt(s, "w2"), b1 = gesetzt(s, "b1");
    ASSERT_EQ(v.size(), 1);
    ASSERT_EQ(w1.size(), 2);
    ASSERT_EQ(b1.size(), 2);
    EXPECT_TRUE(v[0].contains(QLatin1Char('1'))) << v[0].toStdString();
    EXPECT_TRUE(w1[0].contains(QLatin1Char('2'))) << w1[0].toStdString();
    EXPECT_TRUE(w1[1].contains(QLatin1Char('3'))) << w1[1].toStdString();
    EXPECT_EQ(w2[0], v[0]) << "the merged key is the same source as s1";
    // Section B numbers from 1 again: m2 is its first source.
    EXPECT_TRUE(b1[0].contains(QLatin1Char('1')) && !b1[0].contains(QLatin1Char('3'))) << b1[0].toStdString();
    EXPECT_TRUE(b1[1].contains(QLatin1Char('2'))) << b1[1].toStdString();
}

TEST_F(Ganzlauf, UngueltigerStilBehaeltVorigenStand) {
    const QString apa = stil("apa");
    if (apa.isEmpty()) GTEST_SKIP() << "Debians Zitierstil apa.csl fehlt (citation-style-language-styles)";
    projektMitTeilen();
    const Laufstand vorher = b.belegelauf(u8("P"), apa, Laufstand(), kurzname, {});
    const Laufstand nachher = b.belegelauf(u8("P"), u8("<kein stil/>"), vorher, kurzname, {});
    EXPECT_EQ(nachher.markensatz, vorher.markensatz);
    EXPECT_EQ(nachher.verzeichnis, vorher.verzeichnis);
    EXPECT_TRUE(nachher.belegt.isEmpty());
}
