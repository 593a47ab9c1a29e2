// The PDF reader on real PDFs of Debian packages: its lines against
// pdftotext's, on a page turned by qpdf too; a scanned page against the
// tesseract program on the same picture; deadlines, stops, passwords.
#include "LesewerftKern/Arbeitlesen/Arbeitlesen.hpp"
#include "LesewerftKern/Arbeitlesen/Pdfseiten.hpp"
#include "LesewerftKern/Einfuhr/Textregeln.hpp"
#include "LesewerftKern/Grund/Fehler.hpp"
#include "LesewerftKern/Pdf/Pdfdokument.hpp"
#include "LesewerftKern/Pdf/Texterkennung.hpp"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>

#include "arbeitlesenhilfen.hpp"
#include "hilfen.hpp"

using namespace LesewerftKern;
using namespace arbeitlesenhilfen;

namespace {

const QString econ = QStringLiteral("/usr/share/doc/texlive-doc/bibtex/econ-bst/econ-example.pdf");
const QString apa = QStringLiteral("/usr/share/doc/texlive-doc/latex/biblatex-apa/biblatex-apa-test.pdf");

struct Referenzzeile {
    int seite;
    QString text;  // without white space
    double x, oben, rechts;
};

QString ohneLeer(QString t) {
    t.remove(QRegularExpression(u("\\s")));
    return t;
}

std::vector<Referenzzeile> pdftotextZeilen(const QString& pdf, int bis) {
    const Lauf l = starte(u("pdftotext"), {u("-bbox-layout"), u("-l"), QString::number(bis), pdf, u("-")});
    EXPECT_EQ(l.code, 0);
    std::vector<Referenzzeile> aus;
    QXmlStreamReader x(l.aus);
    int seite = -1;
    Referenzzeile z{};
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"page") ++seite;
        if (x.isStartElement() && x.name() == u"line") {
            z = {seite, QString(), x.attributes().value(u("xMin")).toDouble(), x.attributes().value(u("yMin")).toDouble(),
                 x.attributes().value(u("xMax")).toDouble()};
        }
        if (x.isStartElement() && x.name() == u"word") z.text += x.readElementText();
        if (x.isEndElement() && x.name() == u"line") aus.push_back({z.seite, ohneLeer(z.text), z.x, z.oben, z.rechts});
    }
    return aus;
}

std::vector<Seitenzeile> unsereZeilen(const Pdfdokument& d, int seite) {
    std::vector<Seitenwort> w;
    for (const Pdfwort& p : d.gezeigteWoerter(seite)) w.push_back({p.text, p.box, p.schrift, p.groesse, p.leerDanach, p.drehung});
    return zeilenAusWoertern(w, seite);
}

// The share of pdftotext's lines that we have too, with the same text and
// the same place within `toleranz` points.
double deckung(const QString& pdf, int seiten, double toleranz) {
    const auto dok = Pdfdokument::ausDatei(pdf);
    EXPECT_TRUE(dok);
    if (!dok) return 0;
    const auto referenz = pdftotextZeilen(pdf, seiten);
    std::vector<std::vector<Seitenzeile>> unsere;
    for (int s = 0; s < seiten; ++s) unsere.push_back(unsereZeilen(*dok, s));
    int gefunden = 0;
    // pdftotext's lines are parts of ours: it parts the text layer into
    // blocks, where we keep every word on one baseline in one line.
    for (const Referenzzeile& r : referenz) {
        bool da = false;
        for (const Seitenzeile& z : unsere[std::size_t(r.seite)])
            if (ohneLeer(z.text()).contains(r.text) && z.x <= r.x + toleranz && z.rechts >= r.rechts - toleranz &&
                std::abs(z.oben - r.oben) <= toleranz) {
                da = true;
                break;
            }
        gefunden += da;
        if (!da && qEnvironmentVariableIsSet("ARBEITLESEN_ZEIGEN"))
            std::cerr << "missing p" << r.seite << " " << r.x << "," << r.oben << " " << r.text.toStdString() << "\n";
    }
    return referenz.empty() ? 0 : double(gefunden) / double(referenz.size());
}

QString satzVon(const std::function<void()>& f) {
    try {
        f();
    } catch (const Lesefehler& e) {
        return e.satz;
    }
    return {};
}

// A scan of page `seite` of `pdf`: the page drawn at 180 dpi by pdftoppm
// and put into a PDF of the same size by img2pdf.
QString scanVon(const QString& pdf, int seite, const QTemporaryDir& ordner, QString* png = nullptr) {
    const QString stamm = ordner.filePath(u("scan%1").arg(seite));
    const Lauf r = starte(u("pdftoppm"), {u("-r"), u("180"), u("-f"), QString::number(seite + 1), u("-l"),
                                          QString::number(seite + 1), u("-png"), u("-singlefile"), pdf, stamm});
    EXPECT_EQ(r.code, 0);
    const Lauf i = starte(u("img2pdf"), {u("--imgsize"), u("180dpi"), u("-o"), stamm + u(".pdf"), stamm + u(".png")});
    EXPECT_EQ(i.code, 0) << i.fehler.toStdString();
    if (png) *png = stamm + u(".png");
    return stamm + u(".pdf");
}

}  // namespace

TEST(Pdf, ZeilenWiePdftotext) {
    if (!gibt("pdftotext") || !QFile::exists(econ) || !QFile::exists(apa)) GTEST_SKIP() << "pdftotext fehlt";
    EXPECT_GE(deckung(econ, 10, 1.0), 0.95);
    EXPECT_GE(deckung(apa, 10, 1.0), 0.95);
}

TEST(Pdf, GedrehteSeiteWiePdftotext) {
    if (!gibt("pdftotext") || !gibt("qpdf") || !QFile::exists(econ)) GTEST_SKIP() << "qpdf fehlt";
    QTemporaryDir ordner;
    const QString gedreht = ordner.filePath(u("gedreht.pdf"));
    ASSERT_EQ(starte(u("qpdf"), {u("--rotate=+90:1-2"), econ, gedreht}).code, 0);
    EXPECT_GE(deckung(gedreht, 2, 1.0), 0.95);
    // The turned page is as wide as the upright one is high.
    const auto d = Pdfdokument::ausDatei(gedreht);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->gezeigteGroesse(0), QSizeF(792, 612));
}

TEST(Pdf, LesezeichenGebenDieGliederung) {
    if (!QFile::exists(econ)) GTEST_SKIP();
    std::vector<Lesestand> staende;
    const Arbeitsdokument d = liesArbeit(econ, [&](const Lesestand& s) { staende.push_back(s); });
    EXPECT_EQ(d.format, Arbeitsformat::pdf);
    EXPECT_EQ(d.quelle, Gliederungsquelle::lesezeichen);
    EXPECT_TRUE(d.ungelesen.empty());
    std::vector<std::pair<int, QString>> kopf;
    for (const Rohabsatz& a : d.absaetze)
        if (a.ebene) kopf.push_back({*a.ebene, glatt(a.text())});
    ASSERT_GE(kopf.size(), 10u);
    // The headings follow the bookmarks in order and depth.
    const Lauf info = starte(u("qpdf"), {u("--json"), u("--json-key=outlines"), econ});
    if (info.code == 0) {
        std::vector<std::pair<int, QString>> marken;
        const std::function<void(const QJsonArray&, int)> lauf = [&](const QJsonArray& a, int tiefe) {
            for (const QJsonValue& v : a) {
                marken.push_back({tiefe, glatt(v.toObject().value(u("title")).toString())});
                lauf(v.toObject().value(u("kids")).toArray(), tiefe + 1);
            }
        };
        lauf(QJsonDocument::fromJson(info.aus).object().value(u("outlines")).toArray(), 1);
        int passend = 0;
        for (const auto& [e, t] : kopf) {
            bool da = false;
            for (const auto& [me, mt] : marken)
                if (me == e && normal(t).contains(normal(nummerUndTitel(mt).titel))) {
                    da = true;
                    break;
                }
            passend += da;
            if (!da && qEnvironmentVariableIsSet("ARBEITLESEN_ZEIGEN")) std::cerr << e << " " << t.toStdString() << "\n";
        }
        if (qEnvironmentVariableIsSet("ARBEITLESEN_ZEIGEN"))
            for (const auto& [me, mt] : marken) std::cerr << "mark " << me << " " << mt.toStdString() << "\n";
        EXPECT_GE(passend, int(kopf.size()) * 9 / 10);
    }
    ASSERT_GE(staende.size(), 5u);
    EXPECT_EQ(staende.front().schritt, u("„econ-example.pdf“ öffnen"));
    EXPECT_EQ(staende[1], Lesestand(0.03, u("Seite 1 von 22 lesen")));
    EXPECT_EQ(staende.back(), Lesestand(1, u("Gliederung erkennen")));
}

TEST(Pdf, GescannteSeiteWieTesseract) {
    if (!gibt("tesseract") || !gibt("pdftoppm") || !gibt("img2pdf") || !QFile::exists(econ)) GTEST_SKIP() << "tesseract fehlt";
    QTemporaryDir ordner;
    QString png;
    const QString scan = scanVon(econ, 1, ordner, &png);
    // tesseract on the same picture, its lines (level 4) with their boxes.
    const Lauf t = starte(u("tesseract"), {png, u("-"), u("-l"), u("deu+eng"), u("tsv")}, 300);
    ASSERT_EQ(t.code, 0) << t.fehler.toStdString();
    struct Tz {
        QStringList woerter;
        double oben;
    };
    std::map<QString, Tz> referenz;  // by block, paragraph, line
    for (const QByteArray& zeile : t.aus.split('\n')) {
        const QList<QByteArray> f = zeile.split('\t');
        if (f.size() < 12 || f[0] == "level") continue;
        const QString schluessel = QString::fromUtf8(f[2] + "." + f[3] + "." + f[4]);
        if (f[0] == "4") referenz[schluessel] = {{}, f[7].toDouble()};
        const QString wort = QString::fromUtf8(f[11]).trimmed();
        if (f[0] == "5" && wort.size() >= 4) referenz[schluessel].woerter.push_back(wort);
    }
    // Our recognition of our picture of the scanned page: nearly all of
    // tesseract's words (recognition of two renderings differs a little).
    const auto dok = Pdfdokument::ausDatei(scan);
    ASSERT_TRUE(dok);
    EXPECT_TRUE(dok->gezeigteWoerter(0).empty());
    const Arbeitsdokument d = liesPdf(scan, 120, {});
    EXPECT_TRUE(d.ungelesen.empty());
    QString unser;
    for (const Rohabsatz& a : d.absaetze) unser += a.text() + u(" ");
    const QStringList unsereWoerter = unser.split(QRegularExpression(u("\\s+")), Qt::SkipEmptyParts);
    int gefunden = 0, gesamt = 0;
    for (const auto& [k, r] : referenz)
        for (const QString& w : r.woerter) {
            ++gesamt;
            gefunden += unsereWoerter.contains(w);
        }
    ASSERT_GT(gesamt, 100);
    EXPECT_GE(gefunden, gesamt * 9 / 10);
    // The places, on the very picture tesseract read: its tops in pixels are
    // our tops in points × 2.5.
    std::optional<std::vector<ErkannteZeile>> roh = texterkennung(QImage(png), 120, 180);
    ASSERT_TRUE(roh);
    std::vector<Bildzeile> b;
    for (const ErkannteZeile& z : *roh) b.push_back({z.text, z.box});
    const auto zeilen = erkannteSeitenzeilen(b, 0, 612, 792, 2.5);
    int platz = 0, linien = 0;
    for (const auto& [k, r] : referenz) {
        if (r.woerter.size() < 2) continue;
        ++linien;
        for (const Seitenzeile& z : zeilen) {
            const QStringList w = z.text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            const auto gleich = std::count_if(r.woerter.begin(), r.woerter.end(), [&](const QString& x) { return w.contains(x); });
            if (2 * gleich >= r.woerter.size() && std::abs(z.oben * 2.5 - r.oben) <= 3) {
                ++platz;
                break;
            }
        }
    }
    ASSERT_GT(linien, 10);
    EXPECT_GE(platz, linien * 85 / 100);
}

TEST(Pdf, FristUndHalt) {
    if (!gibt("pdftoppm") || !gibt("img2pdf") || !gibt("qpdf") || !QFile::exists(econ)) GTEST_SKIP();
    QTemporaryDir ordner;
    const QString scan = scanVon(econ, 1, ordner);
    // A 1 ms deadline: nothing recognised, the sentence.
    const auto beginn = std::chrono::steady_clock::now();
    EXPECT_EQ(satzVon([&] { liesPdf(scan, 0.001, {}); }),
              u("Die Texterkennung antwortet gerade nicht. Versuch es in ein paar Minuten noch einmal."));
    EXPECT_LT(std::chrono::steady_clock::now() - beginn, std::chrono::seconds(5));
    // A text page and two scans: the first scan runs out, the second waits for nothing.
    const QString gemischt = ordner.filePath(u("gemischt.pdf"));
    ASSERT_EQ(starte(u("qpdf"), {u("--empty"), u("--pages"), econ, u("1"), scan, scan, u("--"), gemischt}).code, 0);
    const Arbeitsdokument d = liesPdf(gemischt, 0.001, {});
    EXPECT_EQ(d.ungelesen, (std::vector<int>{2, 3}));
    EXPECT_FALSE(d.absaetze.empty());
    // A stop asked for while page 1 is read ends before page 2.
    std::stop_source halt;
    std::vector<QString> schritte;
    EXPECT_THROW(liesPdf(econ, 60,
                         [&](const Lesestand& s) {
                             schritte.push_back(s.schritt);
                             halt.request_stop();
                         },
                         halt.get_token()),
                 Abgebrochen);
    EXPECT_EQ(schritte, (std::vector<QString>{u("Seite 1 von 22 lesen")}));
}

TEST(Pdf, FehlerSaetze) {
    QTemporaryDir ordner;
    const QString kein = ordner.filePath(u("kein.pdf"));
    hilfen::schreibeDatei(kein, "kein PDF");
    EXPECT_EQ(satzVon([&] { liesPdf(kein, 60, {}); }),
              u("Das PDF ließ sich nicht öffnen. Öffne es in einem PDF-Programm, sichere es neu und versuch es noch einmal."));
    if (gibt("qpdf") && QFile::exists(econ)) {
        const QString geschuetzt = ordner.filePath(u("geschuetzt.pdf"));
        ASSERT_EQ(starte(u("qpdf"), {u("--encrypt"), u("geheim"), u("geheim"), u("256"), u("--"), econ, geschuetzt}).code, 0);
        EXPECT_EQ(satzVon([&] { liesPdf(geschuetzt, 60, {}); }),
                  u("Das PDF ist mit einem Kennwort geschützt. Öffne es in einem PDF-Programm, sichere es ohne Kennwort und "
                    "versuch es noch einmal."));
    }
    // Pages without any text and nothing to recognise.
    const QString leer = ordner.filePath(u("leer.pdf"));
    hilfen::schreibeDatei(leer, "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
                                "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 200 200]>>endobj\ntrailer<</Root 1 0 R>>\n%%EOF\n");
    EXPECT_EQ(satzVon([&] { liesPdf(leer, 60, {}); }),
              u("In diesem PDF steht kein lesbarer Text, auch die Texterkennung fand keinen. Nimm die Word-Datei oder einen "
                "schärferen Scan."));
}
