// The text layer of scanned PDFs: scans made from R's manual by pdftoppm and
// img2pdf, recognised, compared word by word with the original's text.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "LesewerftKern/Grund/Meldung.hpp"
#include "LesewerftKern/Pdf/Pdflesen.hpp"
#include "LesewerftKern/Pdf/Textebene.hpp"

#include "absturz.hpp"
#include "hilfen.hpp"
#include "pdfhilfen.hpp"

#include <QFont>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <map>

using namespace LesewerftKern;

namespace {

const QString kRIntro = QStringLiteral("/usr/share/R/doc/manual/R-intro.pdf");

bool laeuft(const QString& prog, const QStringList& args, QByteArray* aus = nullptr) {
    QProcess p;
    p.start(prog, args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return false;
    if (aus) *aus = p.readAllStandardOutput();
    return true;
}

// A scan of the manual's pages `von` to `bis` (from 1) at `dpi`.
QByteArray scan(const QTemporaryDir& ordner, int von, int bis, int dpi) {
    const QString kopf = ordner.filePath(QStringLiteral("s%1").arg(dpi));
    if (!laeuft("pdftoppm", {"-f", QString::number(von), "-l", QString::number(bis), "-r", QString::number(dpi),
                             "-png", kRIntro, kopf}))
        return {};
    QStringList bilder = QDir(ordner.path()).entryList({QStringLiteral("s%1-*.png").arg(dpi)}, QDir::Files, QDir::Name);
    for (QString& b : bilder) b = ordner.filePath(b);
    const QString ziel = kopf + QStringLiteral(".pdf");
    if (!laeuft("img2pdf", QStringList(bilder) << "-o" << ziel)) return {};
    return hilfen::liesDatei(ziel);
}

QString normal(const QString& w) {
    QString r;
    for (QChar c : w)
        if (c.isLetterOrNumber()) r += c;
    return r;
}

double iou(const QRectF& a, const QRectF& b) {
    const QRectF s = a.intersected(b);
    const double i = s.isValid() ? s.width() * s.height() : 0;
    const double u = a.width() * a.height() + b.width() * b.height() - i;
    return u > 0 ? i / u : 0;
}

struct Vergleich {
    double trefferquote = 0;  // original words found again
    double boxquote = 0;      // of these, boxes with IoU >= 0.5
};

// Each word of the original page against the recognised words of the same
// text, taken in order.
Vergleich vergleiche(const Pdfdokument& original, int seiteOriginal, const Pdfdokument& erkannt, int seiteErkannt) {
    std::map<QString, std::vector<QRectF>> gefunden;
    for (const Pdfwort& w : erkannt.woerter(seiteErkannt))
        if (!normal(w.text).isEmpty()) gefunden[normal(w.text)].push_back(w.box);
    int alle = 0, treffer = 0, boxen = 0;
    for (const Pdfwort& w : original.woerter(seiteOriginal)) {
        const QString n = normal(w.text);
        if (n.isEmpty()) continue;
        ++alle;
        auto it = gefunden.find(n);
        if (it == gefunden.end() || it->second.empty()) continue;
        ++treffer;
        auto beste = std::max_element(it->second.begin(), it->second.end(),
                                      [&](const QRectF& a, const QRectF& b) { return iou(a, w.box) < iou(b, w.box); });
        if (iou(*beste, w.box) >= 0.5) ++boxen;
        it->second.erase(beste);
    }
    return {alle ? double(treffer) / alle : 0, treffer ? double(boxen) / treffer : 0};
}

// The raw bytes of every picture stream of a file, as qpdf sees them.
std::multiset<QString> bildstroeme(const QString& datei) {
    QByteArray json;
    std::multiset<QString> s;
    if (!laeuft("qpdf", {"--json", "--json-key=qpdf", "--json-stream-data=inline", "--decode-level=none", datei}, &json))
        return s;
    const QJsonArray qpdf = QJsonDocument::fromJson(json).object().value("qpdf").toArray();
    const QJsonObject objekte = qpdf.size() > 1 ? qpdf[1].toObject() : QJsonObject();
    for (const QJsonValue& o : objekte) {
        const QJsonObject strom = o.toObject().value("stream").toObject();
        if (strom.value("dict").toObject().value("/Subtype").toString() == "/Image")
            s.insert(strom.value("data").toString());
    }
    return s;
}

struct Textebene : ::testing::Test {
    QTemporaryDir ordner;
    std::unique_ptr<Bibliothek> b =
        std::make_unique<Bibliothek>(ordner.filePath(QStringLiteral("bibliothek.sqlite")), false);
    void quelleMitPdf(const QString& id, const QByteArray& pdf) {
        b->schreibe([&](Verbindung& v) {
            v.fuehreAus("INSERT INTO quelle (id, csl_json, zurueckgezogen, hinzugefuegt) VALUES (?, '{}', 0, ?)", id,
                        QDateTime::currentDateTimeUtc());
        });
        if (!pdf.isEmpty()) b->haengePdfAn(pdf, id, false);
    }
    QString fehlerVon(const std::function<void()>& f) {
        try {
            f();
        } catch (const std::exception& e) {
            return meldung(e);
        }
        return {};
    }
};

// A picture of German words, drawn upright and turned by `drehung` degrees
// for a page with that /Rotate, as a one-page PDF.
QByteArray wortbild(const QTemporaryDir& ordner, const QString& text, int drehung) {
    QImage bild(1275, 1650, QImage::Format_RGB32);  // a letter page at 150 dpi
    bild.fill(Qt::white);
    {
        QPainter p(&bild);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(48);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(QRect(120, 200, 1100, 800), Qt::TextWordWrap, text);
    }
    if (drehung) bild = bild.transformed(QTransform().rotate(-drehung));
    const QString png = ordner.filePath(QStringLiteral("wort%1.png").arg(drehung));
    bild.save(png);
    const QString pdf = ordner.filePath(QStringLiteral("wort%1.pdf").arg(drehung));
    QStringList args = {png, "-o", pdf};
    if (drehung) args << "-r" << QString::number(drehung);
    if (!laeuft("img2pdf", args)) return {};
    return hilfen::liesDatei(pdf);
}

}  // namespace

TEST_F(Textebene, ScanDesHandbuchsWirdDurchsuchbar) {
    if (!QFileInfo::exists(kRIntro)) GTEST_SKIP() << "r-doc-pdf fehlt";
    const QByteArray roh = scan(ordner, 10, 11, 150);
    ASSERT_FALSE(roh.isEmpty());
    quelleMitPdf("Q", roh);
    Markierung m;
    m.id = "m";
    m.quelleId = "Q";
    m.seite = 0;
    m.rechtecke = {{0, 100, 500, 200, 12}};
    m.erstellt = QDateTime::currentDateTimeUtc();
    b->merke(m);
    const auto vorher = hilfen::text(*b, "SELECT pdf_seit FROM quelle WHERE id = 'Q'");
    std::vector<std::pair<int, int>> schritte;
    b->legeTextebeneAn("Q", [&](int a, int n) { schritte.push_back({a, n}); });
    EXPECT_EQ(schritte, (std::vector<std::pair<int, int>>{{0, 2}, {1, 2}, {2, 2}}));
    EXPECT_NE(hilfen::text(*b, "SELECT pdf_seit FROM quelle WHERE id = 'Q'"), vorher);
    // The highlight keeps its place: the pages are the same.
    EXPECT_EQ(b->markierungen(QStringLiteral("Q")).front().seite, std::optional<int>(0));
    EXPECT_EQ(hilfen::eintraege(b->anhaenge()), QStringList({"Q.pdf"}));

    const QString datei = *b->pdf("Q");
    auto neu = Pdfdokument::ausDatei(datei);
    auto original = Pdfdokument::ausDatei(kRIntro);
    ASSERT_TRUE(neu && original);
    EXPECT_TRUE(hatTextebene(*neu));
    for (int i = 0; i < 2; ++i) {
        const Vergleich v = vergleiche(*original, 9 + i, *neu, i);
        EXPECT_GE(v.trefferquote, 0.97) << "Seite " << i;
        EXPECT_GE(v.boxquote, 0.95) << "Seite " << i;
    }
    // The pictures are the scan's, byte for byte.
    const QString scanDatei = ordner.filePath("s150.pdf");
    EXPECT_EQ(bildstroeme(datei), bildstroeme(scanDatei));
    EXPECT_FALSE(bildstroeme(datei).empty());
    // A page that has text now is not recognised again.
    EXPECT_EQ(fehlerVon([&] { b->legeTextebeneAn("Q", {}); }), QStringLiteral("Dieses PDF hat schon eine Textebene."));
}

// The same at 300 dpi: the picture is drawn at the page's size either way.
TEST_F(Textebene, ScanMit300Dpi) {
    if (!QFileInfo::exists(kRIntro)) GTEST_SKIP() << "r-doc-pdf fehlt";
    const QByteArray roh = scan(ordner, 12, 12, 300);
    ASSERT_FALSE(roh.isEmpty());
    auto scanDok = Pdfdokument::ausDaten(roh);
    ASSERT_TRUE(scanDok);
    auto neu = Pdfdokument::ausDaten(mitTextebene(*scanDok, 60, {}));
    auto original = Pdfdokument::ausDatei(kRIntro);
    ASSERT_TRUE(neu && original);
    const Vergleich v = vergleiche(*original, 11, *neu, 0);
    EXPECT_GE(v.trefferquote, 0.97);
    EXPECT_GE(v.boxquote, 0.95);
}

TEST_F(Textebene, VerschlechterterScan) {
    if (!QFileInfo::exists(kRIntro)) GTEST_SKIP() << "r-doc-pdf fehlt";
    // 150 dpi, turned by half a degree, noise, then JPEG.
    const QString kopf = ordner.filePath("schief");
    ASSERT_TRUE(laeuft("pdftoppm", {"-f", "7", "-l", "7", "-r", "150", "-png", kRIntro, kopf}));
    const QString png = QDir(ordner.path()).entryList({"schief-*.png"}).value(0);
    const QString jpg = ordner.filePath("schief.jpg");
    if (!laeuft("convert", {ordner.filePath(png), "-background", "white", "-rotate", "0.5", "-attenuate", "0.4",
                            "+noise", "Gaussian", "-quality", "70", jpg}))
        GTEST_SKIP() << "ImageMagick fehlt";
    ASSERT_TRUE(laeuft("img2pdf", {jpg, "-o", ordner.filePath("schief.pdf")}));
    auto scanDok = Pdfdokument::ausDatei(ordner.filePath("schief.pdf"));
    ASSERT_TRUE(scanDok);
    auto neu = Pdfdokument::ausDaten(mitTextebene(*scanDok, 60, {}));
    auto original = Pdfdokument::ausDatei(kRIntro);
    ASSERT_TRUE(neu && original);
    // The turned picture is a little larger than the page; compare words only.
    EXPECT_GE(vergleiche(*original, 6, *neu, 0).trefferquote, 0.90);
}

TEST_F(Textebene, UmlauteUndSzUndGedrehteSeite) {
    const QString text = QStringLiteral("Die Straße ist groß.\nFußgänger übersehen nichts.");
    for (int drehung : {0, 90}) {
        const QByteArray pdf = wortbild(ordner, text, drehung);
        ASSERT_FALSE(pdf.isEmpty());
        auto d = Pdfdokument::ausDaten(pdf);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->drehung(0), drehung);
        const QByteArray neu = mitTextebene(*d, 60, {});
        const QString pfad = ordner.filePath(QStringLiteral("neu%1.pdf").arg(drehung));
        hilfen::schreibeDatei(pfad, neu);
        QByteArray aus;
        ASSERT_TRUE(laeuft("pdftotext", {pfad, "-"}, &aus));
        const QString gelesen = QString::fromUtf8(aus);
        for (const char* w : {"Straße", "groß", "Fußgänger", "übersehen"})
            EXPECT_TRUE(gelesen.contains(QString::fromUtf8(w))) << drehung << " " << w << " in " << gelesen.toStdString();
    }
}

TEST_F(Textebene, Fehlersaetze) {
    quelleMitPdf("ohne", {});
    EXPECT_EQ(fehlerVon([&] { b->legeTextebeneAn("ohne", {}); }), QStringLiteral("Die Quelle hat kein lesbares PDF."));
    EXPECT_TRUE(hilfen::eintraege(b->anhaenge()).isEmpty());

    const QByteArray mitText = pdfhilfen::pdf({pdfhilfen::textseite("Hallo")});
    quelleMitPdf("text", mitText);
    std::vector<std::pair<int, int>> schritte;
    EXPECT_EQ(fehlerVon([&] { b->legeTextebeneAn("text", [&](int a, int n) { schritte.push_back({a, n}); }); }),
              QStringLiteral("Dieses PDF hat schon eine Textebene."));
    EXPECT_EQ(schritte, (std::vector<std::pair<int, int>>{{0, 0}}));
    EXPECT_EQ(hilfen::liesDatei(*b->pdf("text")), mitText);

    // A page of only white space counts as without text; nothing is found.
    quelleMitPdf("leer", pdfhilfen::pdf({pdfhilfen::textseite("   ")}));
    EXPECT_EQ(fehlerVon([&] { b->legeTextebeneAn("leer", {}); }),
              QStringLiteral("Die Texterkennung fand in diesem PDF keinen Text."));

    const QByteArray bild = wortbild(ordner, QStringLiteral("Abbruch"), 0);
    quelleMitPdf("halt", bild);
    std::atomic<bool> abbruch{true};
    EXPECT_EQ(fehlerVon([&] { b->legeTextebeneAn("halt", {}, &abbruch); }),
              QStringLiteral("Die Texterkennung dieses Rechners antwortet gerade nicht. Versuch es in ein paar "
                             "Minuten noch einmal."));
    EXPECT_EQ(hilfen::liesDatei(*b->pdf("halt")), bild);
}

// Killed at each step of putting the file with its text layer in place: the
// library opened again shows the old scan or the new file, never a mix.
TEST_F(Textebene, AbsturzBeiJedemSchritt) {
    const QByteArray bild = wortbild(ordner, QStringLiteral("Pflege"), 0);
    ASSERT_FALSE(bild.isEmpty());
    const QString pfad = ordner.filePath(QStringLiteral("absturz.sqlite"));
    {
        Bibliothek vorab(pfad, false);
        vorab.schreibe([&](Verbindung& v) {
            v.fuehreAus("INSERT INTO quelle (id, csl_json, zurueckgezogen, hinzugefuegt) VALUES ('Q', '{}', 0, ?)",
                        QDateTime::currentDateTimeUtc());
        });
        vorab.haengePdfAn(bild, "Q", false);
    }
    QString seitVorher;
    {
        Bibliothek b2(pfad, false);
        seitVorher = *hilfen::text(b2, "SELECT pdf_seit FROM quelle");
    }
    for (int schritt = 1; schritt <= 5; ++schritt) {
        SCOPED_TRACE(schritt);
        const Absturz a = toeteNachMeldungen(1, [&](int rohr) {
            Bibliothek kind(pfad, false);
            Bibliothek::pdfSchritt = [&](int s) {
                if (s != schritt) return;
                char c = 'x';
                (void)!write(rohr, &c, 1);
                for (;;) pause();
            };
            kind.legeTextebeneAn("Q", {});
        });
        ASSERT_TRUE(a.getoetet);
        ASSERT_EQ(a.gemeldet, 1);
        Bibliothek danach(pfad, false);
        const QByteArray inhalt = hilfen::liesDatei(QDir(danach.anhaenge()).filePath("Q.pdf"));
        const QString seit = *hilfen::text(danach, "SELECT pdf_seit FROM quelle");
        EXPECT_EQ(hilfen::eintraege(danach.anhaenge()), QStringList({"Q.pdf"}));
        if (schritt <= 3) {
            EXPECT_EQ(inhalt, bild);
            EXPECT_EQ(seit, seitVorher);
        } else {
            EXPECT_NE(inhalt, bild);
            EXPECT_NE(seit, seitVorher);
            auto d = Pdfdokument::ausDaten(inhalt);
            ASSERT_TRUE(d);
            EXPECT_TRUE(hatTextebene(*d));
            // Back to the scan for the next round.
            danach.haengePdfAn(bild, "Q", true);
            seitVorher = *hilfen::text(danach, "SELECT pdf_seit FROM quelle");
        }
    }
}

TEST(Frist, ErfolgFehlerUndAblauf) {
    EXPECT_EQ(mitFrist([] { return true; }, 5), Fristausgang::erfolg);
    EXPECT_EQ(mitFrist([] { return false; }, 5), Fristausgang::fehler);
    EXPECT_EQ(mitFrist([]() -> bool { throw std::runtime_error("x"); }, 5), Fristausgang::fehler);
    // The work outlives the wait; what it finds later is dropped.
    auto fertig = std::make_shared<std::atomic<bool>>(false);
    EXPECT_EQ(mitFrist(
                  [fertig] {
                      QThread::msleep(300);
                      fertig->store(true);
                      return true;
                  },
                  0.02),
              Fristausgang::abgelaufen);
    EXPECT_FALSE(fertig->load());
}

int main(int argc, char** argv) {
    begrenzeOpenMp(argv);
    // The pictures of the words are drawn with QtGui's fonts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
