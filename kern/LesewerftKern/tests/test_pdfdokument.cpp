// The PDF facility and the reading functions on PDFs written by the test and
// on real PDFs, against qpdf's and pdftotext's reading of the same files.
#include "LesewerftKern/Pdf/Pdfdokument.hpp"
#include "LesewerftKern/Pdf/Pdflesen.hpp"

#include "hilfen.hpp"
#include "pdfhilfen.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

using namespace LesewerftKern;
using pdfhilfen::Seite;

namespace {

const QString kRIntro = QStringLiteral("/usr/share/R/doc/manual/R-intro.pdf");
const QString kRefman = QStringLiteral("/usr/share/R/doc/manual/fullrefman.pdf");
const QString kZoo = QStringLiteral("/usr/lib/R/site-library/zoo/doc/zoo-design.pdf");

std::unique_ptr<Pdfdokument> aus(const QByteArray& d) {
    auto dok = Pdfdokument::ausDaten(d);
    EXPECT_TRUE(dok);
    return dok;
}

QByteArray programm(const QString& name, const QStringList& args) {
    QProcess p;
    p.start(name, args);
    if (!p.waitForFinished(120000) || p.exitCode() != 0) return {};
    return p.readAllStandardOutput();
}

// The label qpdf reports for a page, as text.
QString labelText(const QJsonObject& l) {
    QString praefix = l.value("/P").toString();
    if (praefix.startsWith("u:")) praefix = praefix.mid(2);
    const int n = l.value("/St").toInt(1);
    const QString stil = l.value("/S").toString();
    QString zahl;
    if (stil == "/D") {
        zahl = QString::number(n);
    } else if (stil == "/r" || stil == "/R") {
        static const std::vector<std::pair<int, const char*>> roemisch = {
            {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
            {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
        int rest = n;
        for (auto [w, s] : roemisch)
            while (rest >= w) {
                zahl += s;
                rest -= w;
            }
        if (stil == "/R") zahl = zahl.toUpper();
    } else if (stil == "/a" || stil == "/A") {
        zahl = QString((n - 1) / 26 + 1, QChar('a' + (n - 1) % 26));
        if (stil == "/A") zahl = zahl.toUpper();
    }
    return praefix + zahl;
}

void vergleicheBox(const QRectF& ist, const QRectF& soll, double toleranz, const QString& was) {
    EXPECT_NEAR(ist.left(), soll.left(), toleranz) << was.toStdString();
    EXPECT_NEAR(ist.right(), soll.right(), toleranz) << was.toStdString();
    EXPECT_NEAR(ist.top(), soll.top(), toleranz) << was.toStdString();
    EXPECT_NEAR(ist.bottom(), soll.bottom(), toleranz) << was.toStdString();
}

}  // namespace

TEST(Pdfdokument, OeffnenUndAblehnen) {
    EXPECT_FALSE(Pdfdokument::ausDaten("kein pdf"));
    EXPECT_FALSE(Pdfdokument::ausDaten({}));
    EXPECT_FALSE(Pdfdokument::ausDatei("/gibt/es/nicht.pdf"));
    auto d = aus(pdfhilfen::pdf({pdfhilfen::textseite("Hallo")}, {}, "/Title (Sturzprophylaxe) /Author (Meier)"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->seiten(), 1);
    EXPECT_EQ(d->info().value("Title"), QStringLiteral("Sturzprophylaxe"));
    EXPECT_EQ(d->info().value("Author"), QStringLiteral("Meier"));
    EXPECT_EQ(d->seitentext(0).trimmed(), QStringLiteral("Hallo"));
    EXPECT_EQ(d->seitentext(5), QString());
    EXPECT_TRUE(d->woerter(-1).empty());
}

// The same text at the same place in user space, whatever the page's
// rotation and crop box.
TEST(Pdfdokument, WoerterImNutzerraum) {
    const QRectF hallo(QPointF(100, 697.516), QPointF(127.336, 708.616));
    struct Fall { int drehung; QByteArray schnitt; QRectF box; QSizeF gezeigt; };
    const std::vector<Fall> faelle = {
        {0, "", QRectF(0, 0, 612, 792), QSizeF(612, 792)},
        {90, "", QRectF(0, 0, 612, 792), QSizeF(792, 612)},
        {180, "", QRectF(0, 0, 612, 792), QSizeF(612, 792)},
        {270, "", QRectF(0, 0, 612, 792), QSizeF(792, 612)},
        {0, "50 100 562 742", QRectF(50, 100, 512, 642), QSizeF(512, 642)},
        {90, "50 100 562 742", QRectF(50, 100, 512, 642), QSizeF(642, 512)},
        {270, "50 100 562 742", QRectF(50, 100, 512, 642), QSizeF(642, 512)},
    };
    for (const Fall& f : faelle) {
        Seite s{{{100, 700, 12, "Hallo Welt"}, {100, 650, 12, "zweite Zeile"}}, f.schnitt, f.drehung};
        auto d = aus(pdfhilfen::pdf({s}));
        ASSERT_TRUE(d);
        const QString fall = QString::number(f.drehung) + " " + f.schnitt;
        EXPECT_EQ(d->drehung(0), f.drehung);
        EXPECT_EQ(d->schnittbox(0), f.box) << fall.toStdString();
        EXPECT_EQ(d->gezeigteGroesse(0), f.gezeigt) << fall.toStdString();
        const auto w = d->woerter(0);
        ASSERT_EQ(w.size(), 4u) << fall.toStdString();
        // On a turned page the order is the shown page's reading order.
        const auto hallo_ = std::find_if(w.begin(), w.end(), [](const Pdfwort& x) { return x.text == "Hallo"; });
        ASSERT_NE(hallo_, w.end());
        EXPECT_EQ(hallo_->schrift, QStringLiteral("Helvetica"));
        EXPECT_DOUBLE_EQ(hallo_->groesse, 12);
        vergleicheBox(hallo_->box, hallo, 0.01, fall);
        const auto z = d->zeilen(0);
        ASSERT_EQ(z.size(), 2u) << fall.toStdString();
        QStringList texte = {z[0].text, z[1].text};
        texte.sort();
        EXPECT_EQ(texte, QStringList({"Hallo Welt", "zweite Zeile"})) << fall.toStdString();
        // The picture is of the page as shown.
        const QImage bild = d->bild(0, 0.5);
        EXPECT_NEAR(bild.width(), f.gezeigt.width() / 2, 1);
        EXPECT_NEAR(bild.height(), f.gezeigt.height() / 2, 1);
    }
}

TEST(Pdfdokument, SeitenlabelsNurAusDemKatalog) {
    const std::vector<Seite> vier(4, pdfhilfen::textseite("x"));
    auto ohne = aus(pdfhilfen::pdf(vier));
    EXPECT_FALSE(ohne->hatSeitenlabels());
    EXPECT_FALSE(ohne->seitenlabel(0));
    auto mit = aus(pdfhilfen::pdf(vier, "0 << /S /r >> 2 << /S /D >>"));
    EXPECT_TRUE(mit->hatSeitenlabels());
    QStringList l;
    for (int i = 0; i < 4; ++i) l << mit->seitenlabel(i).value_or("-");
    EXPECT_EQ(l, QStringList({"i", "ii", "1", "2"}));

    Quelle q;
    EXPECT_EQ(gedruckteSeiten(*mit, q), QStringList({"i", "ii", "1", "2"}));
    EXPECT_EQ(sichereSeiten(*mit, q).size(), 4);
    // A label equal to the position counts as none; the range rule decides.
    auto drei = aus(pdfhilfen::pdf(vier, "0 << /S /r >> 2 << /S /D /St 3 >>"));
    q.cslJson = QStringLiteral(R"({"page":"637-40"})");
    EXPECT_EQ(gedruckteSeiten(*drei, q), QStringList({"i", "ii", "639", "640"}));
}

TEST(Pdfdokument, SeitenbereichDerQuelle) {
    Quelle q;
    q.cslJson = QStringLiteral(R"({"page":"637-41"})");
    auto fuenf = aus(pdfhilfen::pdf(std::vector<Seite>(5, pdfhilfen::textseite("x"))));
    auto sechs = aus(pdfhilfen::pdf(std::vector<Seite>(6, pdfhilfen::textseite("x"))));
    EXPECT_EQ(gedruckteSeiten(*fuenf, q), QStringList({"637", "638", "639", "640", "641"}));
    EXPECT_EQ(gedruckteSeiten(*sechs, q), QStringList({"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(sichereSeiten(*fuenf, q).value(0), QStringLiteral("637"));
    EXPECT_EQ(sichereSeiten(*fuenf, q).size(), 5);
    EXPECT_TRUE(sichereSeiten(*sechs, q).isEmpty());
    for (const char* json : {"[1]", "{\"page\": 5}", "kaputt", "{}"}) {
        q.cslJson = QString::fromLatin1(json);
        EXPECT_FALSE(seitenfeld(q)) << json;
        EXPECT_EQ(gedruckteSeiten(*fuenf, q).first(), QStringLiteral("1"));
    }
}

TEST(Pdfdokument, SeitenzaehlungTextebeneUndDoi) {
    EXPECT_EQ(seitenzaehlung("215", 4, 12), QStringLiteral("S. 215, Seite 5 von 12"));
    EXPECT_EQ(seitenzaehlung("5", 4, 12), QStringLiteral("Seite 5 von 12"));
    EXPECT_EQ(seitenzaehlung("", 4, 12), QStringLiteral("Seite 5 von 12"));

    using pdfhilfen::leerseite;
    using pdfhilfen::textseite;
    EXPECT_FALSE(hatTextebene(*aus(pdfhilfen::pdf({leerseite(), leerseite(), leerseite(), textseite("spaet")}))));
    EXPECT_TRUE(hatTextebene(*aus(pdfhilfen::pdf({leerseite(), leerseite(), textseite("da")}))));
    EXPECT_FALSE(hatTextebene(*aus(pdfhilfen::pdf({textseite("   ")}))));

    EXPECT_EQ(ersteDoi(*aus(pdfhilfen::pdf({leerseite(), textseite("doi: 10.1000/abc.1 und PMID 12345678")}))),
              std::optional<QString>("10.1000/abc.1"));
    EXPECT_FALSE(ersteDoi(*aus(pdfhilfen::pdf({leerseite(), textseite("PMID 12345678"), textseite("10.1000/abc.1")}))));
}

TEST(Pdfdokument, ErsteDoiInEchtemPdf) {
    if (!QFileInfo::exists(kZoo)) GTEST_SKIP() << "r-cran-zoo fehlt";
    auto d = Pdfdokument::ausDatei(kZoo);
    ASSERT_TRUE(d);
    EXPECT_EQ(ersteDoi(*d), std::optional<QString>("10.18637/jss.v014.i06"));
}

TEST(Pdfdokument, MarkierungAusAuswahl) {
    std::vector<Seite> seiten(5, pdfhilfen::textseite("x"));
    auto d = aus(pdfhilfen::pdf(seiten, "0 << /S /D /St 13 >>"));
    Quelle q;
    q.id = QStringLiteral("Q");
    Pdfauswahl a;
    a.stuecke = {{2, QRectF(72, 90, 400, 12), QStringLiteral("Ende von Sei-")},
                 {3, QRectF(72, 700, 400, 12), QStringLiteral("te vier")}};
    const auto m = markierungAusAuswahl(a, *d, q);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->seite, std::optional<int>(2));
    EXPECT_EQ(m->seitenzahl, QStringLiteral("15–16"));
    ASSERT_EQ(m->rechtecke.size(), 2u);
    EXPECT_EQ(m->rechtecke[0], (Rechteck{2, 72, 90, 400, 12}));
    EXPECT_EQ(m->rechtecke[1].seite, 3);
    EXPECT_EQ(m->quelleId, QStringLiteral("Q"));
    EXPECT_EQ(m->farbe, Schlagwortfarbe::grau);
    EXPECT_TRUE(m->notiz.isEmpty());
    EXPECT_FALSE(m->text.isEmpty());
    EXPECT_EQ(m->id.size(), 36);

    Pdfauswahl leer;
    EXPECT_FALSE(markierungAusAuswahl(leer, *d, q));
    Pdfauswahl weiss;
    weiss.stuecke = {{0, QRectF(1, 1, 5, 5), QStringLiteral("  \n ")}};
    EXPECT_FALSE(markierungAusAuswahl(weiss, *d, q));

    Markierung h = *m;
    h.rechtecke.push_back({9, 0, 0, 1, 1});
    const auto hv = hervorhebungen(h, *d, Schlagwortfarbe::rost);
    ASSERT_EQ(hv.size(), 2u);
    EXPECT_EQ(hv[0], (Hervorhebung{2, QRectF(72, 90, 400, 12), Schlagwortfarbe::rost, m->id}));
    h.rechtecke.clear();
    EXPECT_TRUE(hervorhebungen(h, *d, Schlagwortfarbe::rost).empty());
}

// Labels as qpdf reads the catalogue.
TEST(Pdfdokument, LabelsWieQpdf) {
    for (const QString& datei : {kRIntro, kRefman}) {
        if (!QFileInfo::exists(datei)) GTEST_SKIP() << "r-doc-pdf fehlt";
        const QByteArray json = programm("qpdf", {"--json", "--json-key=pages", datei});
        ASSERT_FALSE(json.isEmpty());
        const QJsonArray seiten = QJsonDocument::fromJson(json).object().value("pages").toArray();
        auto d = Pdfdokument::ausDatei(datei);
        ASSERT_TRUE(d);
        ASSERT_EQ(d->seiten(), seiten.size());
        EXPECT_TRUE(d->hatSeitenlabels());
        for (int i = 0; i < seiten.size(); ++i)
            ASSERT_EQ(d->seitenlabel(i).value_or("-"), labelText(seiten[i].toObject().value("label").toObject()))
                << datei.toStdString() << " " << i;
    }
}

// Words and their boxes as pdftotext gives them (its boxes have the origin at
// the top left of the media box).
TEST(Pdfdokument, WoerterWiePdftotext) {
    if (!QFileInfo::exists(kRIntro)) GTEST_SKIP() << "r-doc-pdf fehlt";
    auto d = Pdfdokument::ausDatei(kRIntro);
    ASSERT_TRUE(d);
    static const QRegularExpression wort(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*)</word>)re");
    for (int seite : {0, 3, 10, 41, 90}) {
        const QString html = QString::fromUtf8(programm(
            "pdftotext", {"-f", QString::number(seite + 1), "-l", QString::number(seite + 1), "-bbox", kRIntro, "-"}));
        const double hoehe = d->medienbox(seite).height();
        std::vector<std::pair<QString, QRectF>> soll;
        for (auto it = wort.globalMatch(html); it.hasNext();) {
            const auto m = it.next();
            QString t = m.captured(5);
            t.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&apos;", "'").replace("&amp;", "&");
            soll.push_back({t, QRectF(QPointF(m.captured(1).toDouble(), hoehe - m.captured(4).toDouble()),
                                      QPointF(m.captured(3).toDouble(), hoehe - m.captured(2).toDouble()))});
        }
        const auto ist = d->woerter(seite);
        ASSERT_FALSE(soll.empty());
        ASSERT_EQ(ist.size(), soll.size()) << seite;
        for (std::size_t i = 0; i < ist.size(); ++i) {
            ASSERT_EQ(ist[i].text, soll[i].first) << seite << " " << i;
            vergleicheBox(ist[i].box, soll[i].second, 1.0, soll[i].first);
            EXPECT_FALSE(ist[i].schrift.isEmpty());
            EXPECT_GT(ist[i].groesse, 4);
        }
    }
}
