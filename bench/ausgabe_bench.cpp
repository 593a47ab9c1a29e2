// The work written out, each measure beside an outside program doing the
// same in the same run:
// - wordDatei of a 120-page work (40 sheets, 60,000 words, 400 citations,
//   30 PNG figures, 10 tables) beside pandoc writing the same text as docx;
//   the citation run alone is reported apart (Zitierlauf_ms), and the peak
//   memory of the process (MaxRSS_MB);
// - the ZIP writer on 20 MB of XML parts: MB/s, and its size beside zip -6;
// - the ZIP reader unpacking every entry beside unzip -p;
// - the XML event reader on 20 MB beside python3's expat;
// - PDF/A through LibreOffice beside a plain soffice --convert-to pdf.
// Counters "Verhaeltnis" are ours / theirs (goal ≤ 1, for PDF/A ≤ 1.5).
// Without an outside program only our side runs.
#include "LesewerftKern/Ausgabe/PdfA.hpp"
#include "LesewerftKern/Ausgabe/Worddatei.hpp"
#include "LesewerftKern/Dateien/Sax.hpp"
#include "LesewerftKern/Dateien/Zip.hpp"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <random>

using namespace LesewerftKern;

namespace {

using Uhr = std::chrono::steady_clock;

double ms(Uhr::time_point seit) { return std::chrono::duration<double, std::milli>(Uhr::now() - seit).count(); }

void schreibe(const QString& pfad, const QByteArray& d) {
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile f(pfad);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(d);
}

// The best of three runs of a program, in ms; 0 when it cannot run.
double programmzeit(const QString& programm, const QStringList& argumente, QByteArray* aus = nullptr) {
    if (QStandardPaths::findExecutable(programm).isEmpty() && !QFile::exists(programm)) return 0;
    double best = 0;
    for (int i = 0; i < 3; ++i) {
        QProcess p;
        const auto anfang = Uhr::now();
        p.start(programm, argumente);
        if (!p.waitForFinished(600000) || p.exitCode() != 0) return 0;
        const double t = ms(anfang);
        if (aus) *aus = p.readAllStandardOutput();
        if (best == 0 || t < best) best = t;
    }
    return best;
}

QByteArray png(int w, int h, std::mt19937& z) {
    QProcess p;
    p.start(QStringLiteral("python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import zlib,struct,sys,random\nrandom.seed(%3)\nw,h=%1,%2\n"
                            "raw=b''.join(b'\\x00'+bytes(random.randrange(256) for _ in range(3*w)) for _ in range(h))\n"
                            "def c(t,d): return struct.pack('>I',len(d))+t+d+struct.pack('>I',zlib.crc32(t+d)&0xffffffff)\n"
                            "sys.stdout.buffer.write(b'\\x89PNG\\r\\n\\x1a\\n'+c(b'IHDR',struct.pack('>IIBBBBB',w,h,8,2,0,0,0))"
                            "+c(b'IDAT',zlib.compress(raw))+c(b'IEND',b''))\n")
                 .arg(w)
                 .arg(h)
                 .arg(z())});
    p.waitForFinished(60000);
    return p.readAllStandardOutput();
}

struct Werk {
    QTemporaryDir ordner;
    std::optional<Arbeitsausgabe> arbeit;
    QString markdown;  // the same text for pandoc
    double pandocMs = 0;
    double zitierMs = 0;

    Werk() {
        std::mt19937 z(20261218);
        const QString abbildungen = ordner.filePath(QStringLiteral("Abbildungen"));
        for (int i = 1; i <= 30; ++i)
            schreibe(abbildungen + QStringLiteral("/bild%1.png").arg(i), png(400, 300, z));
        static const char* const woerter[] = {"Pflege", "und", "die", "Studie", "zeigt", "dass", "Patientinnen",
                                              "im", "Alltag", "Unterstützung", "brauchen", "wobei", "Evidenz",
                                              "aus", "der", "Praxis", "wichtig", "ist"};
        QStringList csl;
        for (int q = 0; q < 80; ++q)
            csl << QStringLiteral(R"({"id":"Q%1","type":"article-journal","title":"Titel %1","container-title":"Pflege",)"
                                  R"("author":[{"family":"Autorin%1","given":"Anna"}],"issued":{"date-parts":[[%2]]}})")
                       .arg(q)
                       .arg(2000 + q % 24);
        std::vector<Textblatt> blaetter;
        int bild = 0, tabelle = 0, beleg = 0;
        for (int s = 0; s < 40; ++s) {
            QString text = QStringLiteral("# Kapitel %1\n\n").arg(s + 1);
            for (int a = 0; a < 10; ++a) {
                if (a % 3 == 1) text += QStringLiteral("## Abschnitt %1.%2\n\n").arg(s + 1).arg(a);
                QString absatz;
                for (int w = 0; w < 150; ++w) {
                    absatz += QString::fromUtf8(woerter[z() % 18]);
                    absatz += w % 15 == 14 ? QStringLiteral(". ") : QStringLiteral(" ");
                }
                text += absatz.trimmed();
                text += QStringLiteral(" [@Q%1].\n\n").arg(beleg++ % 80);
            }
            if (bild < 30 && s % 4 != 3)
                text += QStringLiteral("![Abbildung %1](bild%1.png){width=60%}\n\n").arg(++bild);
            if (tabelle < 10 && s % 4 == 3) {
                text += QStringLiteral("Tabelle: Werte %1\n| A | B | C |\n|---|---|---|\n").arg(++tabelle);
                for (int r = 0; r < 8; ++r) text += QStringLiteral("| %1 | %2 | %3 |\n").arg(r).arg(r * 2).arg(r * 3);
                text += QLatin1Char('\n');
            }
            Textblatt t;
            t.id = QStringLiteral("S%1").arg(s);
            t.bereichId = QStringLiteral("arbeit-P");
            t.markdown = text;
            blaetter.push_back(t);
            markdown += text + QStringLiteral("\n\n");
        }
        QFile stil(QStringLiteral("/usr/share/citation-style-language/styles/apa.csl"));
        stil.open(QIODevice::ReadOnly);
        arbeit.emplace(QStringLiteral("Werk"), blaetter, QLatin1Char('[') + csl.join(QLatin1Char(',')) + QLatin1Char(']'),
                       QString::fromUtf8(stil.readAll()), QStringLiteral("de-DE"), false, QHash<QString, QString>{});
        arbeit->abbildungen = abbildungen;

        // The citation run alone, to tell it from the writer's own time.
        std::vector<Rechenkern::Beleg> belege;
        for (const Textblatt& t : blaetter)
            for (auto& b : Rechenkern::liesBelege(t.markdown.toStdString()).belege) belege.push_back(b);
        const auto anfang = Uhr::now();
        Rechenkern::setzeDokument(arbeit->quellenCslJson.toStdString(), belege, arbeit->stilCsl.toStdString(), "de-DE");
        zitierMs = ms(anfang);

        const QString md = ordner.filePath(QStringLiteral("werk.md"));
        schreibe(md, markdown.toUtf8());
        pandocMs = programmzeit(QStringLiteral("pandoc"),
                                {QStringLiteral("-f"), QStringLiteral("markdown"), QStringLiteral("-t"),
                                 QStringLiteral("docx"), QStringLiteral("--resource-path"), abbildungen,
                                 QStringLiteral("-o"), ordner.filePath(QStringLiteral("pandoc.docx")), md});
    }
};

Werk& werk() {
    static Werk w;
    return w;
}

double maxRssMb() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss / 1024.0;
}

void BM_WordDatei(benchmark::State& state) {
    Werk& w = werk();
    QByteArray docx;
    const auto anfang = Uhr::now();
    for (auto _ : state) docx = wordDatei(*w.arbeit);
    const double unser = ms(anfang) / double(state.iterations());
    state.counters["Zitierlauf_ms"] = w.zitierMs;
    state.counters["ohneZitierlauf_ms"] = unser - w.zitierMs;
    state.counters["MaxRSS_MB"] = maxRssMb();
    state.counters["MB"] = docx.size() / 1e6;
    if (w.pandocMs > 0) {
        state.counters["pandoc_ms"] = w.pandocMs;
        state.counters["Verhaeltnis"] = unser / w.pandocMs;
    }
}

// 20 MB of XML parts as a Word package has them.
std::vector<Zipeintrag> xmlTeile() {
    std::vector<Zipeintrag> teile;
    std::mt19937 z(7);
    for (int i = 0; i < 20; ++i) {
        QByteArray d = "<?xml version=\"1.0\"?><w:document xmlns:w=\"urn:w\"><w:body>";
        while (d.size() < 1000000)
            d += "<w:p><w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">Absatz " + QByteArray::number(z() % 100000) +
                 " über Pflege &amp; Evidenz</w:t></w:r></w:p>";
        d += "</w:body></w:document>";
        teile.push_back({QStringLiteral("word/teil%1.xml").arg(i), d});
    }
    return teile;
}

void BM_ZipSchreiben(benchmark::State& state) {
    const auto teile = xmlTeile();
    qint64 roh = 0;
    for (const auto& t : teile) roh += t.daten.size();
    QByteArray a;
    for (auto _ : state) a = zip(teile);
    state.SetBytesProcessed(state.iterations() * roh);
    state.counters["MB"] = a.size() / 1e6;
    // zip -6 of the same files.
    QTemporaryDir ordner;
    QStringList namen;
    for (const auto& t : teile) {
        schreibe(ordner.filePath(t.name), t.daten);
        namen << t.name;
    }
    QProcess p;
    p.setWorkingDirectory(ordner.path());
    p.start(QStringLiteral("zip"), QStringList{QStringLiteral("-q6X"), QStringLiteral("ref.zip")} + namen);
    if (p.waitForFinished(60000) && p.exitCode() == 0) {
        const qint64 ref = QFileInfo(ordner.filePath(QStringLiteral("ref.zip"))).size();
        state.counters["zip6_MB"] = ref / 1e6;
        state.counters["Groessenverhaeltnis"] = double(a.size()) / double(ref);
    }
}

void BM_ZipLesen(benchmark::State& state) {
    const auto teile = xmlTeile();
    const QByteArray a = zip(teile);
    const auto anfang = Uhr::now();
    for (auto _ : state) {
        const Zip z(a);
        for (const auto& t : teile) benchmark::DoNotOptimize(z.lies(t.name));
    }
    const double unser = ms(anfang) / double(state.iterations());
    QTemporaryDir ordner;
    schreibe(ordner.filePath(QStringLiteral("a.zip")), a);
    const double ref = programmzeit(QStringLiteral("unzip"), {QStringLiteral("-p"), ordner.filePath(QStringLiteral("a.zip"))});
    if (ref > 0) {
        state.counters["unzip_ms"] = ref;
        state.counters["Verhaeltnis"] = unser / ref;
    }
}

void BM_Sax(benchmark::State& state) {
    QByteArray d = "<?xml version=\"1.0\"?><w:document xmlns:w=\"urn:w\"><w:body>";
    int i = 0;
    while (d.size() < 20000000)
        d += "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr><w:r><w:rPr><w:b w:val=\"1\"/></w:rPr><w:t>Text " +
             QByteArray::number(i++) + " &amp; mehr</w:t></w:r></w:p>";
    d += "</w:body></w:document>";
    std::size_t n = 0;
    const auto anfang = Uhr::now();
    for (auto _ : state) {
        Sax s;
        s.anfang = [&](QStringView, const QXmlStreamAttributes& a) { n += a.size(); };
        s.zeichen = [&](QStringView t) { n += t.size(); };
        s.lies(d);
    }
    const double unser = ms(anfang) / double(state.iterations());
    benchmark::DoNotOptimize(n);
    state.SetBytesProcessed(state.iterations() * d.size());
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("t.xml"));
    schreibe(pfad, d);
    QByteArray aus;
    programmzeit(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys,time,xml.parsers.expat as e\nd=open(sys.argv[1],'rb').read()\n"
                                 "n=[0]\nt=time.perf_counter()\np=e.ParserCreate()\n"
                                 "p.StartElementHandler=lambda a,b:n.__setitem__(0,n[0]+len(b))\n"
                                 "p.CharacterDataHandler=lambda x:n.__setitem__(0,n[0]+len(x))\n"
                                 "p.Parse(d,True)\nprint((time.perf_counter()-t)*1000)"),
                  pfad},
                 &aus);
    const double ref = aus.trimmed().toDouble();
    if (ref > 0) {
        state.counters["expat_ms"] = ref;
        state.counters["Verhaeltnis"] = unser / ref;
    }
}

void BM_PdfA(benchmark::State& state) {
    const std::optional<QString> soffice = PdfA::libreoffice();
    if (!soffice) {
        state.SkipWithError("LibreOffice fehlt");
        return;
    }
    Arbeitsausgabe a(QStringLiteral("Werk"), {werk().arbeit->blaetter.begin(), werk().arbeit->blaetter.begin() + 8},
                     QStringLiteral("[]"), werk().arbeit->stilCsl, QStringLiteral("de-DE"), false, {});
    const QByteArray docx = wordDatei(a);
    QTemporaryDir ordner;
    const auto anfang = Uhr::now();
    for (auto _ : state)
        PdfA::sichere(docx, ordner.filePath(QStringLiteral("a.pdf")), std::chrono::seconds(300), *soffice,
                      ordner.filePath(QStringLiteral("cache")));
    const double unser = ms(anfang) / double(state.iterations());
    const QString pfad = ordner.filePath(QStringLiteral("plain.docx"));
    schreibe(pfad, docx);
    const double ref = programmzeit(*soffice, {QStringLiteral("-env:UserInstallation=file://") + ordner.filePath(QStringLiteral("p")),
                                               QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                                               QStringLiteral("pdf"), QStringLiteral("--outdir"), ordner.path(), pfad});
    if (ref > 0) {
        state.counters["soffice_ms"] = ref;
        state.counters["Verhaeltnis"] = unser / ref;
    }
}

BENCHMARK(BM_WordDatei)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ZipSchreiben)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ZipLesen)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Sax)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PdfA)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
