// What a PDF says about itself, on PDFs the test writes (information
// dictionary, XMP plain and in a compressed stream, runs of font sizes,
// identifiers on pages 1 to 3) and on R package vignettes.
#include "LesewerftKern/Pdf/Pdfbefund.hpp"
#include "LesewerftKern/Pdf/Pdfdokument.hpp"

#include "hilfen.hpp"
#include "pdfhilfen.hpp"

#include <QCryptographicHash>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

using namespace LesewerftKern;
using pdfhilfen::Seite;

namespace {

QByteArray xmp(const QByteArray& inhalt) {
    return "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF><rdf:Description>" + inhalt +
           "</rdf:Description></rdf:RDF></x:xmpmeta>";
}

// A PDF with the XMP packet as the catalogue's metadata stream, plain or
// deflated; qpdf writes the file, keeping the stream data as given.
QByteArray mitXmp(const std::vector<Seite>& seiten, const QByteArray& info, const QByteArray& paket, bool gepackt) {
    QByteArray roh = pdfhilfen::pdf(seiten, {}, info);
    QByteArray daten = paket;
    QByteArray filter;
    if (gepackt) {
        daten = qCompress(paket).mid(4);  // a zlib stream without Qt's length prefix
        filter = " /Filter /FlateDecode";
    }
    // qpdf unpacks a packed metadata stream; a packed packet therefore sits
    // in a stream of its own, as some writers keep one.
    const QByteArray art = gepackt ? "" : "/Type /Metadata /Subtype /XML";
    const QByteArray objekt = "99 0 obj\n<< " + art + filter + " /Length " + QByteArray::number(daten.size()) +
                              " >>\nstream\n" + daten + "\nendstream\nendobj\n";
    roh.replace("<< /Type /Catalog /Pages 2 0 R",
                gepackt ? "<< /Type /Catalog /Pages 2 0 R /PieceInfo 99 0 R" : "<< /Type /Catalog /Pages 2 0 R /Metadata 99 0 R");
    roh.insert(roh.indexOf("xref\n"), objekt);
    QTemporaryDir tmp;
    hilfen::schreibeDatei(tmp.filePath("roh.pdf"), roh);
    QProcess qpdf;
    qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--stream-data=preserve"), tmp.filePath("roh.pdf"), tmp.filePath("aus.pdf")});
    qpdf.waitForFinished(30000);
    return hilfen::liesDatei(tmp.filePath("aus.pdf"));
}

nlohmann::json eintrag(const Pdfbefund& b) { return nlohmann::json::parse(b.cslJson.toStdString()); }

std::string titelVon(const Pdfbefund& b) {
    const auto j = eintrag(b);
    return j.contains("title") ? j.at("title").get<std::string>() : std::string();
}

}  // namespace

TEST(Pdfbefund, KeinPdfUndOhneSeiten) {
    EXPECT_FALSE(pdfBefund("kein pdf", "x.pdf"));
    EXPECT_FALSE(pdfBefund(pdfhilfen::pdf({}), "x.pdf"));
    EXPECT_FALSE(pdfBefund(QByteArray(), "x.pdf"));
}

TEST(Pdfbefund, TitelAutorenDatumAusInfoUndXmp) {
    const QByteArray paket = xmp(
        "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">XMP Titel &amp;amp; &amp;lt;mehr&gt;</rdf:li></rdf:Alt></dc:title>"
        "<dc:creator><rdf:Seq><rdf:li>Anna Alt</rdf:li><rdf:li>Bert Berg</rdf:li></rdf:Seq></dc:creator>"
        "<prism:publicationDate>2017-05-01</prism:publicationDate><prism:coverDate>2018-03-12</prism:coverDate>");
    const std::vector<Seite> seite = {pdfhilfen::textseite("Ein Text")};
    struct Fall {
        const char* name;
        QByteArray info;
        QByteArray paket;
        std::string titel;
        std::string datumTeil;
    };
    const Fall faelle[] = {
        {"Info vor XMP", "/Title (Info Titel) /Author (Carla Cramer)", paket, "Info Titel", "2018"},
        {"leerer Info-Titel", "/Title () /CreationDate (D:20190315120000Z)", paket, "XMP Titel &amp; <mehr>", "2018"},
        {"nur Erstellungsdatum", "/Title (Info Titel) /CreationDate (D:20190315120000+01'00')", QByteArray(), "Info Titel",
         "2019"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto b = pdfBefund(mitXmp(seite, f.info, f.paket.isEmpty() ? xmp("") : f.paket, false), "datei.pdf");
        ASSERT_TRUE(b);
        EXPECT_EQ(titelVon(*b), f.titel);
        EXPECT_NE(eintrag(*b).dump().find(f.datumTeil), std::string::npos) << eintrag(*b).dump();
    }
    EXPECT_EQ(xmpListe(QString::fromUtf8(paket), "dc:creator"), QStringList({"Anna Alt", "Bert Berg"}));
    EXPECT_EQ(xmpListe(QString::fromUtf8(paket), "prism:coverDate"), QStringList{"2018-03-12"});
    EXPECT_EQ(xmpListe(QString::fromUtf8(paket), "dc:title"), QStringList{"XMP Titel &amp; <mehr>"});
    // An item whose closing tag comes before its opening tag ends: dropped.
    EXPECT_EQ(xmpListe("<dc:subject><rdf:Bag><rdf:li</rdf:li>x><rdf:li>gut</rdf:li></rdf:Bag></dc:subject>", "dc:subject"),
              QStringList{"gut"});
    EXPECT_EQ(xmpListe("<dc:rights>  frei  </dc:rights>", "dc:rights"), QStringList{"frei"});
    EXPECT_TRUE(xmpListe("<dc:rights>offen", "dc:rights").isEmpty());
}

TEST(Pdfbefund, GepacktesXmpWirdNichtGefunden) {
    const QByteArray paket = xmp("<dc:title><rdf:Alt><rdf:li>Versteckter Titel einer Studie zur Pflege</rdf:li></rdf:Alt></dc:title>");
    const auto offen = pdfBefund(mitXmp({pdfhilfen::textseite("Text")}, {}, paket, false), "offen.pdf");
    const QByteArray gepacktDaten = mitXmp({pdfhilfen::textseite("Text")}, {}, paket, true);
    EXPECT_FALSE(gepacktDaten.contains("<x:xmpmeta"));
    EXPECT_TRUE(gepacktDaten.contains("/FlateDecode"));
    const auto gepackt = pdfBefund(gepacktDaten, "gepackt.pdf");
    ASSERT_TRUE(offen && gepackt);
    EXPECT_EQ(titelVon(*offen), "Versteckter Titel einer Studie zur Pflege");
    EXPECT_NE(titelVon(*gepackt), "Versteckter Titel einer Studie zur Pflege");
}

TEST(Pdfbefund, KennungenAusMetadatenVorSeiten) {
    const std::vector<Seite> seiten = {pdfhilfen::textseite("Seite eins"), pdfhilfen::textseite("doi:10.1000/seitezwei"),
                                       pdfhilfen::textseite("doi:10.1000/seitedrei")};
    const auto zwei = pdfBefund(pdfhilfen::pdf(seiten), "a.pdf");
    ASSERT_TRUE(zwei);
    EXPECT_EQ(zwei->doi, std::optional<QString>("10.1000/seitezwei"));
    EXPECT_TRUE(zwei->seitentext.contains("Seite eins\n") || zwei->seitentext.contains("Seite eins"));
    EXPECT_FALSE(zwei->seitentext.contains("seitedrei"));
    const std::vector<Seite> nurDritte = {pdfhilfen::textseite("Seite eins"), pdfhilfen::textseite("zwei"),
                                          pdfhilfen::textseite("doi:10.1000/seitedrei")};
    EXPECT_EQ(pdfBefund(pdfhilfen::pdf(nurDritte), "a.pdf")->doi, std::nullopt);
    const std::vector<Seite> mitPmid = {pdfhilfen::textseite("doi:10.1000/seite PMID: 12345678")};
    const auto k = pdfBefund(pdfhilfen::pdf(mitPmid, {}, "/Keywords (doi:10.1000/stichwort)"), "a.pdf");
    ASSERT_TRUE(k);
    EXPECT_EQ(k->doi, std::optional<QString>("10.1000/stichwort"));
    EXPECT_EQ(k->pmid, std::optional<QString>("12345678"));
}

TEST(Pdfbefund, GroessteSchrift) {
    Seite s;
    s.zeilen = {{72, 700, 18.0, "Pflege"}, {72, 680, 17.6, "im"}, {72, 660, 17.4, "Klein"}, {72, 640, 18.0, "Quartier"},
                {72, 600, 10, "Fliesstext der Seite"}, {72, 580, 30, " "}};
    const QByteArray roh = pdfhilfen::pdf({s});
    const auto dok = Pdfdokument::ausDaten(roh);
    ASSERT_TRUE(dok);
    EXPECT_EQ(groessteSchrift(*dok, 0), QStringLiteral("Pflege im Quartier"));
    const auto b = pdfBefund(roh, "ohne.pdf");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->stufe, QStringLiteral("pdf"));
    EXPECT_NE(titelVon(*b).find("Pflege"), std::string::npos) << b->cslJson.toStdString();
}

TEST(Pdfbefund, Pruefsumme) {
    const QByteArray a = pdfhilfen::pdf({pdfhilfen::textseite("a")});
    QByteArray b = a;
    b[b.size() - 2] = 'x';
    EXPECT_EQ(pruefsumme(a).size(), 64);
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{64}$").match(pruefsumme(a)).hasMatch());
    EXPECT_EQ(pruefsumme(a), pruefsumme(QByteArray(a)));
    EXPECT_NE(pruefsumme(a), pruefsumme(b));
    EXPECT_EQ(pruefsumme(""), QStringLiteral("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
}

// Vignettes of R packages: real PDFs from LaTeX with info dictionary and XMP.
TEST(Pdfbefund, Vignetten) {
    const QString zoo = QStringLiteral("/usr/lib/R/site-library/zoo/doc/zoo-design.pdf");
    const QString rcpp = QStringLiteral("/usr/lib/R/site-library/Rcpp/doc/Rcpp-jss-2011.pdf");
    for (const QString& pfad : {zoo, rcpp})
        if (!QFileInfo::exists(pfad)) GTEST_SKIP() << "R vignettes missing: run tools/install-deps";
    const QByteArray zDaten = hilfen::liesDatei(zoo);
    const auto z = pdfBefund(zDaten, "zoo-design.pdf");
    ASSERT_TRUE(z);
    EXPECT_EQ(titelVon(*z), "zoo Design");
    EXPECT_EQ(z->pruefsumme, QString::fromLatin1(QCryptographicHash::hash(zDaten, QCryptographicHash::Sha256).toHex()));
    const auto r = pdfBefund(hilfen::liesDatei(rcpp), "Rcpp-jss-2011.pdf");
    ASSERT_TRUE(r);
    EXPECT_NE(titelVon(*r).find("Seamless R and C++ Integration"), std::string::npos) << r->cslJson.toStdString();
    EXPECT_TRUE(r->seitentext.contains(QStringLiteral("The Rcpp package simplifies")));
}
