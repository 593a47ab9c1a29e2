// The manuscript readers beside outside readers of the same files, in one
// run: a Word and an OpenDocument file of 100,000 words beside pandoc, an
// RTF file of 2 MB beside pandoc, a PDF of 100 pages beside pdftotext
// -bbox-layout, one page's recognition beside the tesseract program, and how
// far a recognition deadline is overrun. The files are made into a
// temporary folder at the start. The PDF of 100 pages is the econ BibTeX
// style's documentation taken five times (a text layer throughout, no page
// that goes to recognition); one of its pages drawn at 180 dpi is the
// picture for recognition.
#include "LesewerftKern/Arbeitlesen/Arbeitlesen.hpp"
#include "LesewerftKern/Dateien/Zip.hpp"
#include "LesewerftKern/Pdf/Texterkennung.hpp"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <unistd.h>

using namespace LesewerftKern;

namespace {

const QString kEcon = QStringLiteral("/usr/share/doc/texlive-doc/bibtex/econ-bst/econ-example.pdf");

QTemporaryDir& ordner() {
    static QTemporaryDir o;
    return o;
}

void schreibe(const QString& pfad, const QByteArray& daten) {
    QFile f(pfad);
    if (f.open(QIODevice::WriteOnly)) f.write(daten);
}

bool laufe(const QString& programm, const QStringList& args) {
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(programm, args);
    return p.waitForFinished(600000) && p.exitCode() == 0;
}

const char* const kWoerter[] = {"Pflege", "Studie", "Ergebnis", "Patientinnen", "zeigte", "eine", "deutliche",
                                "Verbesserung", "der", "Lebensqualität", "nach", "sechs", "Monaten", "im",
                                "Vergleich", "zur", "Kontrollgruppe", "und", "den", "Angehörigen"};

// 5,000 paragraphs of 20 words (every 50th a heading, every 10th with a
// footnote, every 5th with a bold run).
QString satzNummer(int i) {
    QString s;
    for (int w = 0; w < 20; ++w) s += QString::fromUtf8(kWoerter[(i + w) % 20]) + QLatin1Char(w < 19 ? ' ' : '.');
    return s;
}

const QString& docxDatei() {
    static const QString pfad = [] {
        const QString p = ordner().filePath(QStringLiteral("gross.docx"));
        QByteArray koerper, noten;
        const QByteArray ns = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";
        for (int i = 0; i < 5000; ++i) {
            const QByteArray t = satzNummer(i).toUtf8();
            if (i % 50 == 0) {
                koerper += "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr><w:r><w:t>" + t + "</w:t></w:r></w:p>";
                continue;
            }
            koerper += "<w:p><w:r>" + QByteArray(i % 5 == 0 ? "<w:rPr><w:b/></w:rPr>" : "") + "<w:t xml:space=\"preserve\">" +
                       t + "</w:t></w:r>";
            if (i % 10 == 0) {
                koerper += "<w:r><w:footnoteReference w:id=\"" + QByteArray::number(i) + "\"/></w:r>";
                noten += "<w:footnote w:id=\"" + QByteArray::number(i) + "\"><w:p><w:r><w:t>Note " + QByteArray::number(i) +
                         "</w:t></w:r></w:p></w:footnote>";
            }
            koerper += "</w:p>";
        }
        schreibe(p, zip({{QStringLiteral("[Content_Types].xml"),
                          "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                          "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                          "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                          "<Override PartName=\"/word/document.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
                          "<Override PartName=\"/word/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
                          "<Override PartName=\"/word/footnotes.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.footnotes+xml\"/>"
                          "</Types>"},
                         {QStringLiteral("_rels/.rels"),
                          "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                          "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"word/document.xml\"/></Relationships>"},
                         {QStringLiteral("word/_rels/document.xml.rels"),
                          "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                          "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
                          "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/footnotes\" Target=\"footnotes.xml\"/></Relationships>"},
                         {QStringLiteral("word/document.xml"), "<w:document " + ns + "><w:body>" + koerper + "</w:body></w:document>"},
                         {QStringLiteral("word/styles.xml"), "<w:styles " + ns + "><w:style w:type=\"paragraph\" w:styleId=\"Heading1\">"
                                                              "<w:name w:val=\"heading 1\"/></w:style></w:styles>"},
                         {QStringLiteral("word/footnotes.xml"), "<w:footnotes " + ns + ">" + noten + "</w:footnotes>"}}));
        return p;
    }();
    return pfad;
}

const QString& odtDatei() {
    static const QString pfad = [] {
        const QString p = ordner().filePath(QStringLiteral("gross.odt"));
        QByteArray koerper;
        for (int i = 0; i < 5000; ++i) {
            const QByteArray t = satzNummer(i).toUtf8();
            if (i % 50 == 0) koerper += "<text:h text:outline-level=\"1\">" + t + "</text:h>";
            else
                koerper += "<text:p text:style-name=\"Standard\">" + t +
                           (i % 10 == 0 ? "<text:note text:id=\"n" + QByteArray::number(i) +
                                              "\"><text:note-citation>1</text:note-citation><text:note-body><text:p>Note</text:p>"
                                              "</text:note-body></text:note>"
                                        : QByteArray()) +
                           "</text:p>";
        }
        const QByteArray ns = "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                              "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                              "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" office:version=\"1.2\"";
        schreibe(p, zip({{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text"},
                         {QStringLiteral("META-INF/manifest.xml"),
                          "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\">"
                          "<manifest:file-entry manifest:full-path=\"/\" manifest:media-type=\"application/vnd.oasis.opendocument.text\"/>"
                          "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/></manifest:manifest>"},
                         {QStringLiteral("styles.xml"), "<office:document-styles " + ns + "><office:styles/></office:document-styles>"},
                         {QStringLiteral("content.xml"), "<office:document-content " + ns + "><office:body><office:text>" + koerper +
                                                             "</office:text></office:body></office:document-content>"}}));
        return p;
    }();
    return pfad;
}

const QString& rtfDatei() {
    static const QString pfad = [] {
        const QString p = ordner().filePath(QStringLiteral("gross.rtf"));
        QByteArray r = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Times;}}\\fs24 ";
        for (int i = 0; r.size() < 2 * 1024 * 1024; ++i) {
            QByteArray t = satzNummer(i).toUtf8();
            t.replace("ä", "\\'e4").replace("ö", "\\'f6").replace("ü", "\\'fc");
            r += "\\pard " + QByteArray(i % 5 == 0 ? "{\\b Fett} " : "") + t +
                 (i % 10 == 0 ? "{\\super\\chftn}{\\footnote\\pard Note.}" : "") + "\\par\n";
        }
        schreibe(p, r + "}");
        return p;
    }();
    return pfad;
}

const QString& hundertSeiten() {
    static const QString pfad = [] {
        const QString p = ordner().filePath(QStringLiteral("hundert.pdf"));
        laufe(QStringLiteral("qpdf"), {QStringLiteral("--empty"), QStringLiteral("--pages"), kEcon, QStringLiteral("1-22"), kEcon,
                                       QStringLiteral("1-22"), kEcon, QStringLiteral("1-22"), kEcon, QStringLiteral("1-22"), kEcon,
                                       QStringLiteral("1-12"), QStringLiteral("--"), p});
        return p;
    }();
    return pfad;
}

const QString& seitenbild() {
    static const QString pfad = [] {
        const QString stamm = ordner().filePath(QStringLiteral("seite"));
        laufe(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("180"), QStringLiteral("-f"), QStringLiteral("2"),
                                           QStringLiteral("-l"), QStringLiteral("2"), QStringLiteral("-png"),
                                           QStringLiteral("-singlefile"), kEcon, stamm});
        return stamm + QStringLiteral(".png");
    }();
    return pfad;
}

// An outside program's run as the anchor; a failed run is no measure.
void anker(benchmark::State& state, const QString& programm, const QStringList& args) {
    for (auto _ : state)
        if (!laufe(programm, args)) state.SkipWithError("the outside program failed");
}

void BM_liesDocx_100000Woerter(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(liesDocx(docxDatei(), {}));
}
BENCHMARK(BM_liesDocx_100000Woerter)->Unit(benchmark::kMillisecond);

void BM_Anker_pandoc_docx(benchmark::State& state) {
    anker(state, QStringLiteral("pandoc"), {QStringLiteral("-f"), QStringLiteral("docx"), QStringLiteral("-t"),
                                         QStringLiteral("json"), docxDatei()});
}
BENCHMARK(BM_Anker_pandoc_docx)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_liesOdt_100000Woerter(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(liesOdt(odtDatei(), {}));
}
BENCHMARK(BM_liesOdt_100000Woerter)->Unit(benchmark::kMillisecond);

void BM_Anker_pandoc_odt(benchmark::State& state) {
    anker(state, QStringLiteral("pandoc"), {QStringLiteral("-f"), QStringLiteral("odt"), QStringLiteral("-t"),
                                              QStringLiteral("json"), odtDatei()});
}
BENCHMARK(BM_Anker_pandoc_odt)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_liesRtf_2MB(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(liesRtf(rtfDatei()));
}
BENCHMARK(BM_liesRtf_2MB)->Unit(benchmark::kMillisecond);

void BM_Anker_pandoc_rtf(benchmark::State& state) {
    anker(state, QStringLiteral("pandoc"), {QStringLiteral("-f"), QStringLiteral("rtf"), QStringLiteral("-t"),
                                         QStringLiteral("json"), rtfDatei()});
}
BENCHMARK(BM_Anker_pandoc_rtf)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_liesPdf_100Seiten(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(liesPdf(hundertSeiten(), kPdfFrist, {}));
}
BENCHMARK(BM_liesPdf_100Seiten)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Anker_pdftotext_bbox(benchmark::State& state) {
    anker(state, QStringLiteral("pdftotext"), {QStringLiteral("-bbox-layout"), hundertSeiten(), QStringLiteral("/dev/null")});
}
BENCHMARK(BM_Anker_pdftotext_bbox)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Texterkennung_Seite(benchmark::State& state) {
    const QImage bild(seitenbild());
    texterkennung(bild, 120, 180);  // the recogniser of this thread is made once
    for (auto _ : state) benchmark::DoNotOptimize(texterkennung(bild, 120, 180));
}
BENCHMARK(BM_Texterkennung_Seite)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Anker_tesseract_Seite(benchmark::State& state) {
    anker(state, QStringLiteral("tesseract"), {seitenbild(), QStringLiteral("-"), QStringLiteral("-l"), QStringLiteral("deu+eng")});
}
BENCHMARK(BM_Anker_tesseract_Seite)->Unit(benchmark::kMillisecond)->Iterations(3);

// How long past a deadline of 0.3 s a recognition returns.
void BM_Frist_Ueberschreitung(benchmark::State& state) {
    const QImage bild(seitenbild());
    texterkennung(bild, 120, 180);
    double schlimmste = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        benchmark::DoNotOptimize(texterkennung(bild, 0.3, 180));
        schlimmste = std::max(schlimmste, t.nsecsElapsed() / 1e9 - 0.3);
    }
    state.counters["ueber_s"] = schlimmste;
}
BENCHMARK(BM_Frist_Ueberschreitung)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    // As the program does: Tesseract with one OpenMP thread.
    begrenzeOpenMp(argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
