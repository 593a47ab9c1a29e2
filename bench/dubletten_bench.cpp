// The duplicate search of one new entry against a library of 50,000
// sources (by DOI, by PMID, by title and year, and not found), and of one new
// PDF against 5,000 attached PDFs, beside one SHA-256 of the same PDF: the
// file comparison reads the file system's sizes and hashes only files of the
// same size, so it should cost little more than that one checksum.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "LesewerftKern/Pdf/Pdfbefund.hpp"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

using namespace LesewerftKern;

namespace {

constexpr int kQuellen = 50000;
constexpr int kPdfs = 5000;
constexpr qsizetype kPdfGroesse = 1 << 20;

QString dbEintrag(int i) {
    return QStringLiteral("{\"type\":\"article-journal\",\"title\":\"Pflege im Alter: Studie %1 zur Sturzprophylaxe\","
                          "\"issued\":{\"date-parts\":[[2021]]},\"DOI\":\"10.1000/a%1\",\"PMID\":\"%2\"}")
        .arg(i)
        .arg(1000000 + i);
}

QByteArray dbPdf(qsizetype groesse, std::uint32_t saat) {
    QByteArray d = "%PDF-1.4\n";
    std::mt19937 z(saat);
    d.reserve(groesse);
    while (d.size() < groesse) d.append(char('a' + z() % 26));
    return d;
}

struct DbVorrat {
    QTemporaryDir ordner;
    std::unique_ptr<Bibliothek> b;
    QByteArray neuesPdf;

    DbVorrat() {
        b = std::make_unique<Bibliothek>(ordner.filePath(QStringLiteral("bibliothek.sqlite")), false);
        QDir().mkpath(b->anhaenge());
        b->inEinemZug([&] {
            b->schreibe([&](Verbindung& v) {
                for (int i = 0; i < kQuellen; ++i) {
                    const QString csl = dbEintrag(i);
                    const auto k = Rechenkern::dublettenschluessel(csl.toStdString());
                    v.fuehreAus("INSERT INTO quelle (id, csl_json, doi, pmid, titel_schluessel, zurueckgezogen, hinzugefuegt, pdf_seit) "
                                "VALUES (?, ?, ?, ?, ?, 0, '2031-03-07 10:00:00.000', ?)",
                                QStringLiteral("Q%1").arg(i), csl, *k.doi, *k.pmid, *k.titel,
                                i < kPdfs ? std::optional<QString>(QStringLiteral("2031-03-07 10:00:00.000")) : std::nullopt);
                }
            });
        });
        // Attached PDFs of many sizes around the new one's; the last one is a
        // copy of it, so the search reads and hashes exactly one file.
        std::mt19937 z(7);
        for (int i = 0; i < kPdfs - 1; ++i) {
            QFile f(QDir(b->anhaenge()).filePath(QStringLiteral("Q%1.pdf").arg(i)));
            f.open(QIODevice::WriteOnly);
            f.write(dbPdf(4096 + qsizetype(z() % 16384), std::uint32_t(i)));
        }
        neuesPdf = dbPdf(kPdfGroesse, 4711);
        QFile f(QDir(b->anhaenge()).filePath(QStringLiteral("Q%1.pdf").arg(kPdfs - 1)));
        f.open(QIODevice::WriteOnly);
        f.write(neuesPdf);
    }
};

DbVorrat& dbVorrat() {
    static DbVorrat v;
    return v;
}

void BM_DubletteEintragIn50000(benchmark::State& state) {
    DbVorrat& v = dbVorrat();
    const int art = static_cast<int>(state.range(0));
    const int n = 31337;
    QString frage;
    switch (art) {
        case 0: frage = QStringLiteral("{\"title\":\"x\",\"DOI\":\"10.1000/a%1\"}").arg(n); break;
        case 1: frage = QStringLiteral("{\"title\":\"x\",\"PMID\":\"%1\"}").arg(1000000 + n); break;
        case 2:
            frage = QStringLiteral("{\"title\":\"PFLEGE IM ALTER: Studie %1 zur Sturzprophylaxe.\",\"issued\":{\"date-parts\":[[2021]]}}")
                        .arg(n);
            break;
        default:
            frage = QStringLiteral("{\"title\":\"Ein neues Werk über Pflege\",\"DOI\":\"10.1000/neu\",\"issued\":{\"date-parts\":[[2021]]}}");
    }
    for (auto _ : state) benchmark::DoNotOptimize(v.b->dublette(frage, std::nullopt, std::nullopt, std::nullopt));
    state.SetLabel(art == 0 ? "DOI" : art == 1 ? "PMID" : art == 2 ? "Titel und Jahr" : "keine");
}
BENCHMARK(BM_DubletteEintragIn50000)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_DublettePdfUnter5000(benchmark::State& state) {
    DbVorrat& v = dbVorrat();
    for (auto _ : state) benchmark::DoNotOptimize(v.b->dublette(std::nullopt, v.neuesPdf, std::nullopt, std::nullopt));
}
BENCHMARK(BM_DublettePdfUnter5000)->Unit(benchmark::kMillisecond);

// The anchor: one checksum of the same 1 MiB PDF.
void BM_EinePruefsumme(benchmark::State& state) {
    DbVorrat& v = dbVorrat();
    for (auto _ : state) benchmark::DoNotOptimize(pruefsumme(v.neuesPdf));
}
BENCHMARK(BM_EinePruefsumme)->Unit(benchmark::kMillisecond);

}  // namespace
