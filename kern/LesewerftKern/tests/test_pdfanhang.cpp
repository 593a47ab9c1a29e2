// A source's PDF file, its highlights and the reading position, on real
// files; a killed replacement leaves the file wholly old or wholly new.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "LesewerftKern/Grund/Meldung.hpp"
#include "absturz.hpp"
#include "hilfen.hpp"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace LesewerftKern;

namespace {

const QDateTime kPdfZeit = QDateTime::fromString(QStringLiteral("2031-03-07T10:00:00Z"), Qt::ISODate);

struct Anhang : ::testing::Test {
    QTemporaryDir ordner;
    std::unique_ptr<Bibliothek> b = oeffne();

    std::unique_ptr<Bibliothek> oeffne() {
        return std::make_unique<Bibliothek>(ordner.filePath(QStringLiteral("bibliothek.sqlite")), false);
    }
    void quelle(const QString& id) {
        b->schreibe([&](Verbindung& v) {
            v.fuehreAus("INSERT INTO quelle (id, csl_json, zurueckgezogen, hinzugefuegt) VALUES (?, '{}', 0, ?)", id,
                        kPdfZeit);
        });
    }
    QString datei(const QString& id) { return QDir(b->anhaenge()).filePath(id + QStringLiteral(".pdf")); }
    Markierung markierung(const QString& id, const QString& quelle, std::optional<int> seite, double y,
                          const QString& erstellt = QStringLiteral("2031-03-07T10:00:00Z")) {
        Markierung m;
        m.id = id;
        m.quelleId = quelle;
        m.seite = seite;
        m.seitenzahl = QStringLiteral("12");
        if (seite) m.rechtecke = {{*seite, 10, y, 100, 12}};
        m.text = QStringLiteral("Zitat ") + id;
        m.notiz = QStringLiteral("Notiz");
        m.erstellt = QDateTime::fromString(erstellt, Qt::ISODate);
        m.farbe = Schlagwortfarbe::moos;
        return m;
    }
    std::optional<QString> pdfSeit(const QString& id) {
        return hilfen::text(*b, "SELECT pdf_seit FROM quelle WHERE id = ?", id);
    }
    QStringList anhaenge() { return hilfen::eintraege(b->anhaenge()); }
};

QByteArray pdfDaten(const char* inhalt) { return QByteArray("%PDF-1.4\n") + inhalt; }

}  // namespace

TEST_F(Anhang, PdfKennungInDenErstenBytes) {
    quelle("Q");
    struct Fall { const char* name; QByteArray daten; bool angenommen; };
    const std::vector<Fall> faelle = {
        {"am anfang", pdfDaten("a"), true},
        {"mit vorspann", QByteArray("xx\r\n") + pdfDaten("b"), true},
        {"bei 1020", QByteArray(1020, ' ') + "%PDF-1.7", true},
        {"bei 1021", QByteArray(1021, ' ') + "%PDF-1.7", false},
        {"kein pdf", QByteArray("Hallo"), false},
        {"leer", QByteArray(), false},
    };
    for (const auto& f : faelle) {
        if (f.angenommen) {
            EXPECT_NO_THROW(b->haengePdfAn(f.daten, "Q", true)) << f.name;
            EXPECT_EQ(hilfen::liesDatei(datei("Q")), f.daten) << f.name;
        } else {
            const QByteArray vorher = hilfen::liesDatei(datei("Q"));
            EXPECT_THROW(b->haengePdfAn(f.daten, "Q", true), KeinPdf) << f.name;
            EXPECT_EQ(hilfen::liesDatei(datei("Q")), vorher) << f.name;
        }
    }
    EXPECT_EQ(anhaenge(), QStringList({"Q.pdf"}));
    EXPECT_THROW(b->haengePdfAn(QUrl(QStringLiteral("https://example.org/a.pdf")), "Q", true), KeinPdf);
    EXPECT_THROW(b->haengePdfAn(pdfDaten("x"), "fehlt", false), Dateifehler);
    EXPECT_FALSE(QFileInfo::exists(datei("fehlt")));
    // An id that is no plain name never names a file outside the folder.
    b->schreibe([&](Verbindung& v) {
        v.fuehreAus("INSERT INTO quelle (id, csl_json, zurueckgezogen, hinzugefuegt) VALUES ('../aus', '{}', 0, ?)",
                    kPdfZeit);
    });
    EXPECT_THROW(b->haengePdfAn(pdfDaten("x"), "../aus", false), Dateifehler);
    EXPECT_FALSE(QFileInfo::exists(ordner.filePath("aus.pdf")));
    EXPECT_FALSE(pdfSeit("../aus"));
}

TEST_F(Anhang, ErsetzenLoestMarkierungenUndLesestand) {
    quelle("Q");
    b->haengePdfAn(pdfDaten("alt"), "Q", false);
    b->merkeLesestand("Q", 2, 10, kPdfZeit);
    b->merke(markierung("m1", "Q", 1, 300));
    b->merke(markierung("m2", "Q", 3, 300));
    b->merke(markierung("m3", "Q", std::nullopt, 0));
    const auto seitVorher = pdfSeit("Q");
    try {
        b->haengePdfAn(pdfDaten("neu"), "Q", false);
        FAIL() << "kein PdfSchonDa";
    } catch (const PdfSchonDa& e) {
        EXPECT_EQ(e.markierungen, 2);
    }
    EXPECT_EQ(hilfen::liesDatei(datei("Q")), pdfDaten("alt"));
    EXPECT_EQ(pdfSeit("Q"), seitVorher);
    EXPECT_EQ(b->markierungen(QStringLiteral("Q")).front().seite, std::optional<int>(1));

    b->haengePdfAn(pdfDaten("neu"), "Q", true);
    EXPECT_EQ(hilfen::liesDatei(datei("Q")), pdfDaten("neu"));
    EXPECT_NE(pdfSeit("Q"), seitVorher);
    EXPECT_EQ(hilfen::zahl(*b, "SELECT count(*) FROM quelle WHERE id = 'Q' AND lesestand_seite IS NULL "
                               "AND lesestand_seiten IS NULL AND lesestand_zeit IS NULL"),
              1);
    const auto ms = b->markierungen(QStringLiteral("Q"));
    ASSERT_EQ(ms.size(), 3u);
    for (const Markierung& m : ms) {
        EXPECT_FALSE(m.seite);
        EXPECT_TRUE(m.rechtecke.empty());
        EXPECT_EQ(m.notiz, QStringLiteral("Notiz"));
        EXPECT_EQ(m.seitenzahl, QStringLiteral("12"));
    }
    EXPECT_EQ(hilfen::text(*b, "SELECT rechtecke FROM markierung WHERE id = 'm1'"), QStringLiteral("[]"));
    // No temporary or second name is left.
    EXPECT_EQ(anhaenge(), QStringList({"Q.pdf"}));
}

TEST_F(Anhang, PdfNurMitZeitUndDatei) {
    quelle("Q");
    quelle("R");
    EXPECT_FALSE(b->pdf("Q"));
    hilfen::schreibeDatei(datei("R"), pdfDaten("von Hand"));
    EXPECT_FALSE(b->pdf("R"));  // a file without `pdf_seit` does not count
    b->haengePdfAn(pdfDaten("a"), "Q", false);
    EXPECT_EQ(b->pdf("Q"), std::optional<QString>(datei("Q")));
    QFile::remove(datei("Q"));
    EXPECT_FALSE(b->pdf("Q"));
    // Attached but missing still refuses without the replace flag.
    EXPECT_THROW(b->haengePdfAn(pdfDaten("b"), "Q", false), PdfSchonDa);
}

TEST_F(Anhang, EntfernenBehaeltMarkierungen) {
    quelle("Q");
    b->haengePdfAn(pdfDaten("a"), "Q", false);
    b->merke(markierung("m1", "Q", 0, 100));
    b->merkeLesestand("Q", 0, 3, kPdfZeit);
    b->entfernePdf("Q");
    EXPECT_FALSE(pdfSeit("Q"));
    EXPECT_FALSE(QFileInfo::exists(datei("Q")));
    const auto ms = b->markierungen(QStringLiteral("Q"));
    ASSERT_EQ(ms.size(), 1u);
    EXPECT_FALSE(ms[0].seite);
    EXPECT_EQ(hilfen::zahl(*b, "SELECT count(*) FROM quelle WHERE lesestand_seite IS NOT NULL"), 0);
}

TEST_F(Anhang, LesestandNurImBereichUndMitPdf) {
    quelle("Q");
    quelle("ohne");
    b->haengePdfAn(pdfDaten("a"), "Q", false);
    struct Fall { std::int64_t seite, seiten; bool gespeichert; };
    for (const Fall& f : std::vector<Fall>{{10, 10, false}, {-1, 10, false}, {0, 0, false}, {9, 10, true}}) {
        b->schreibe([](Verbindung& v) { v.fuehreAus("UPDATE quelle SET lesestand_seite = NULL"); });
        b->merkeLesestand("Q", f.seite, f.seiten, kPdfZeit);
        EXPECT_EQ(hilfen::zahl(*b, "SELECT count(*) FROM quelle WHERE id = 'Q' AND lesestand_seite IS NOT NULL"),
                  f.gespeichert ? 1 : 0)
            << f.seite << "/" << f.seiten;
    }
    b->merkeLesestand("ohne", 0, 3, kPdfZeit);
    EXPECT_EQ(hilfen::zahl(*b, "SELECT count(*) FROM quelle WHERE id = 'ohne' AND lesestand_seite IS NOT NULL"), 0);
}

TEST_F(Anhang, Lesestandsatz) {
    Quelle q;
    EXPECT_FALSE(lesestandsatz(q));
    q.pdfSeit = kPdfZeit;
    EXPECT_EQ(lesestandsatz(q), std::optional<QString>(QStringLiteral("Noch nicht gelesen")));
    q.lesestandSeite = 2;
    q.lesestandSeiten = 10;
    EXPECT_EQ(lesestandsatz(q), std::optional<QString>(QStringLiteral("Zuletzt auf S. 3 von 10")));
}

TEST_F(Anhang, MarkierungenInLesereihenfolge) {
    quelle("Q");
    quelle("R");
    EXPECT_TRUE(b->markierungen(QStringList()).isEmpty());
    EXPECT_TRUE(b->markierungen(QStringLiteral("Q")).empty());
    b->merke(markierung("d2", "Q", std::nullopt, 0, "2031-03-07T12:00:00Z"));
    b->merke(markierung("s4", "Q", 4, 500));
    b->merke(markierung("s2tief", "Q", 2, 300));
    b->merke(markierung("d1", "Q", std::nullopt, 0, "2031-03-07T11:00:00Z"));
    b->merke(markierung("s2hoch", "Q", 2, 700));
    b->merke(markierung("r", "R", 0, 1));
    QStringList ids;
    for (const Markierung& m : b->markierungen(QStringLiteral("Q"))) ids << m.id;
    EXPECT_EQ(ids, QStringList({"s2hoch", "s2tief", "s4", "d1", "d2"}));
    const auto beide = b->markierungen(QStringList({"Q", "R", "leer"}));
    EXPECT_EQ(beide.size(), 2);
    EXPECT_FALSE(beide.contains("leer"));

    // Saving an existing id overwrites every column; colour and delete.
    Markierung m = markierung("s4", "Q", 5, 50);
    m.text = QStringLiteral("neu");
    m.rechtecke = {{5, 1.5, 2.25, 3, 4}, {6, 0, 0, 1, 1}};
    b->merke(m);
    b->faerbe("s4", Schlagwortfarbe::petrol);
    m.farbe = Schlagwortfarbe::petrol;
    const auto gelesen = b->markierungen(QStringLiteral("Q"));
    EXPECT_EQ(*std::find_if(gelesen.begin(), gelesen.end(), [](auto& x) { return x.id == "s4"; }), m);
    EXPECT_EQ(hilfen::text(*b, "SELECT rechtecke FROM markierung WHERE id = 's4'"),
              QStringLiteral("[{\"breite\":3,\"hoehe\":4,\"seite\":5,\"x\":1.5,\"y\":2.25},"
                             "{\"breite\":1,\"hoehe\":1,\"seite\":6,\"x\":0,\"y\":0}]"));
    b->loescheMarkierung(QStringLiteral("s4"));
    b->loescheMarkierung(QStringLiteral("gibtsnicht"));
    EXPECT_EQ(b->markierungen(QStringLiteral("Q")).size(), 4u);
}

TEST(Markierung, KodierteFormOhneSeite) {
    Markierung m;
    m.id = "A";
    m.quelleId = "Q";
    m.erstellt = QDateTime::fromString(QStringLiteral("2031-03-07T10:00:00.250Z"), Qt::ISODateWithMs);
    m.farbe = Schlagwortfarbe::ocker;
    const QByteArray json = markierungJson(m);
    EXPECT_FALSE(json.contains("\"seite\""));
    EXPECT_EQ(markierungAusJson(json), std::optional<Markierung>(m));
    m.seite = 0;
    m.rechtecke = {{0, 1, 2, 3, 4}};
    EXPECT_EQ(markierungAusJson(markierungJson(m)), std::optional<Markierung>(m));
    EXPECT_FALSE(markierungAusJson("{\"id\":\"A\"}"));
}

// The process dies at each step of replacing a PDF; afterwards (and after
// opening the library again) the file is wholly old or wholly new,
// the rows describe that file, and no temporary name is left.
TEST_F(Anhang, AbsturzBeiJedemSchrittDesErsetzens) {
    for (int schritt = 1; schritt <= 5; ++schritt) {
        SCOPED_TRACE(schritt);
        QTemporaryDir eigener;
        const QString pfad = eigener.filePath(QStringLiteral("bibliothek.sqlite"));
        {
            Bibliothek vorab(pfad, false);
            vorab.schreibe([&](Verbindung& v) {
                v.fuehreAus("INSERT INTO quelle (id, csl_json, zurueckgezogen, hinzugefuegt) VALUES ('Q', '{}', 0, ?)",
                            kPdfZeit);
            });
            vorab.haengePdfAn(pdfDaten("alt"), "Q", false);
            Markierung m = markierung("m", "Q", 1, 100);
            vorab.merke(m);
        }
        const Absturz a = toeteNachMeldungen(1, [&](int rohr) {
            Bibliothek kind(pfad, false);
            Bibliothek::pdfSchritt = [&](int s) {
                if (s != schritt) return;
                char c = 'x';
                (void)!write(rohr, &c, 1);
                for (;;) pause();
            };
            kind.haengePdfAn(pdfDaten("neu"), "Q", true);
        });
        ASSERT_TRUE(a.getoetet);
        ASSERT_EQ(a.gemeldet, 1);
        // Opening the library again finishes or undoes the interrupted change.
        Bibliothek danach(pfad, false);
        const QString pdf = QDir(danach.anhaenge()).filePath("Q.pdf");
        const bool platziert = hilfen::zahl(danach, "SELECT count(*) FROM markierung WHERE seite IS NOT NULL") == 1;
        EXPECT_EQ(hilfen::liesDatei(pdf), schritt <= 3 ? pdfDaten("alt") : pdfDaten("neu"));
        EXPECT_EQ(platziert, schritt <= 3);
        EXPECT_EQ(hilfen::eintraege(danach.anhaenge()), QStringList({"Q.pdf"}));
        EXPECT_TRUE(danach.pdf("Q"));
    }
}
