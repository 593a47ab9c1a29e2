// Law texts: reading a law of several MB (the sample's provisions repeated
// to the size of the Fifth Book of the Social Code, about 6 MB of XML) from
// its ZIP file beside `xmllint --stream --noout` on the same XML, the anchor
// of one run; the directory of 6,900 laws; the directory search per
// keystroke; the word difference of two texts of 2,000 tokens; applying an
// amending article of 50 items to a provision of 20 paragraphs.
#include "LesewerftKern/Dateien/Zip.hpp"
#include "LesewerftKern/Gesetz/Fassung.hpp"
#include "LesewerftKern/Gesetz/Gesetzestext.hpp"
#include "LesewerftKern/Gesetz/Gesetzverzeichnis.hpp"
#include "LesewerftKern/Gesetz/Synopse.hpp"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace LesewerftKern;

namespace {

constexpr qsizetype kGesetzGroesse = 6 * 1024 * 1024;

// The sample law with its provisions (every `norm` after the first) repeated
// until the document reaches the size; the labels stay as they are, the
// reader does not care.
struct GrossesGesetz {
    QTemporaryDir ordner;
    QString xmlDatei;
    QByteArray xml;
    QByteArray zipDaten;
    GrossesGesetz() {
        QFile f(QStringLiteral(GESETZ_DATEN "/beispielgesetz.xml"));
        f.open(QIODevice::ReadOnly);
        const QByteArray probe = f.readAll();
        const qsizetype erstesEnde = probe.indexOf("</norm>") + 7;
        const qsizetype schluss = probe.lastIndexOf("</dokumente>");
        const QByteArray kopf = probe.left(erstesEnde);
        const QByteArray normen = probe.mid(erstesEnde, schluss - erstesEnde);
        xml = kopf;
        while (xml.size() < kGesetzGroesse) xml += normen;
        xml += "</dokumente>\n";
        xmlDatei = ordner.filePath(QStringLiteral("gesetz.xml"));
        QFile aus(xmlDatei);
        aus.open(QIODevice::WriteOnly);
        aus.write(xml);
        aus.close();
        zipDaten = zip({Zipeintrag{QStringLiteral("gesetz.xml"), xml}});
    }
};

GrossesGesetz& grossesGesetz() {
    static GrossesGesetz g;
    return g;
}

void BM_GesetzestextAusZip(benchmark::State& state) {
    const GrossesGesetz& g = grossesGesetz();
    std::size_t normen = 0;
    for (auto _ : state) {
        const Gesetzestext t = gesetzestext(g.zipDaten);
        normen = t.normen.size();
        benchmark::DoNotOptimize(normen);
    }
    state.counters["MB_xml"] = double(g.xml.size()) / (1024 * 1024);
    state.counters["normen"] = double(normen);
    state.SetBytesProcessed(state.iterations() * g.xml.size());
}
BENCHMARK(BM_GesetzestextAusZip)->Unit(benchmark::kMillisecond);

// The same without the ZIP container: what the reading of the XML costs.
void BM_GesetzestextAusXml(benchmark::State& state) {
    const GrossesGesetz& g = grossesGesetz();
    for (auto _ : state) benchmark::DoNotOptimize(gesetzestextAusXml(g.xml));
    state.SetBytesProcessed(state.iterations() * g.xml.size());
}
BENCHMARK(BM_GesetzestextAusXml)->Unit(benchmark::kMillisecond);

// The anchor: libxml2's streaming reader over the same XML, as a process
// (its start is part of the time; it is a few milliseconds).
void BM_Anker_xmllint_stream(benchmark::State& state) {
    const GrossesGesetz& g = grossesGesetz();
    for (auto _ : state) {
        QProcess p;
        p.start(QStringLiteral("xmllint"), {QStringLiteral("--stream"), QStringLiteral("--noout"),
                                           QStringLiteral("--nonet"), g.xmlDatei});
        if (!p.waitForFinished(600000) || p.exitCode() != 0) state.SkipWithError("xmllint failed");
    }
}
BENCHMARK(BM_Anker_xmllint_stream)->Unit(benchmark::kMillisecond);

// 6,900 items of titles of varying words, with the footnote marks and the
// http links of the portal.
QByteArray verzeichnisXml() {
    static const char* woerter[] = {"Gesetz", "über", "die", "Pflege", "Verordnung", "Sozialgesetzbuch", "Buch",
                                    "Ärzte", "Krankenversicherung", "Ausbildung", "Berufe", "Heilberufe",
                                    "zur", "Durchführung", "des", "Bundes", "Länder", "Straßenverkehr"};
    QRandomGenerator zufall(6900);
    QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<items builddate=\"20261201093000\">\n";
    for (int i = 0; i < 6900; ++i) {
        QString titel;
        const int n = 3 + int(zufall.bounded(8));
        for (int k = 0; k < n; ++k) {
            if (k) titel += QLatin1Char(' ');
            titel += QString::fromUtf8(woerter[zufall.bounded(int(std::size(woerter)))]);
        }
        if (i % 7 == 0) titel += QStringLiteral(" 1");
        x += "<item><title>" + titel.toUtf8() + "</title><link>http://www.gesetze-im-internet.de/g_" +
             QByteArray::number(i) + "/xml.zip</link></item>\n";
    }
    x += "<item><title>Sozialgesetzbuch (SGB) Fünftes Buch (V) - Gesetzliche Krankenversicherung</title>"
         "<link>http://www.gesetze-im-internet.de/sgb_5/xml.zip</link></item>\n</items>\n";
    return x;
}

void BM_Gesetzverzeichnis6900(benchmark::State& state) {
    const QByteArray x = verzeichnisXml();
    for (auto _ : state) {
        const auto v = gesetzverzeichnis(x);
        if (v.size() != 6901) state.SkipWithError("not 6,901 entries");
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_Gesetzverzeichnis6900)->Unit(benchmark::kMillisecond);

// One iteration is one keystroke: the search of the next prefix of a query
// typed letter by letter, over and over.
void BM_SucheJeTastendruck(benchmark::State& state) {
    const auto verzeichnis = gesetzverzeichnis(verzeichnisXml());
    const QString getippt = QStringLiteral("sozialgesetzbuch fünftes v");
    qsizetype i = 0;
    for (auto _ : state) {
        i = i % getippt.size() + 1;
        benchmark::DoNotOptimize(suche(getippt.left(i), verzeichnis));
    }
}
BENCHMARK(BM_SucheJeTastendruck)->Unit(benchmark::kMillisecond);

// 1,000 words with blanks between (2,000 tokens), and the same with one word
// in ten replaced.
void BM_Wortunterschied2000(benchmark::State& state) {
    QRandomGenerator zufall(2000);
    QString alt, neu;
    for (int i = 0; i < 1000; ++i) {
        const QString wort = QStringLiteral("wort") + QString::number(zufall.bounded(300));
        alt += wort + QLatin1Char(' ');
        neu += (zufall.bounded(10) == 0 ? QStringLiteral("neu") + QString::number(i) : wort) + QLatin1Char(' ');
    }
    if (worttokens(alt).size() != 2000) state.SkipWithError("not 2,000 tokens");
    for (auto _ : state) benchmark::DoNotOptimize(wortunterschied(alt, neu));
}
BENCHMARK(BM_Wortunterschied2000)->Unit(benchmark::kMillisecond);

// 20 numbered paragraphs of 40 words; 50 items replacing, striking and
// inserting words that occur once in their paragraph, addressed by number.
void BM_WendeAn50Auf20(benchmark::State& state) {
    std::vector<Normabsatz> absaetze;
    for (int a = 1; a <= 20; ++a) {
        QString t = QStringLiteral("(%1) Die Pflege").arg(a);
        for (int w = 0; w < 40; ++w) t += QStringLiteral(" w%1x%2").arg(a).arg(w);
        absaetze.push_back(Normabsatz{t + QLatin1Char('.'), std::nullopt, QString(), false});
    }
    QString text = QStringLiteral("§ 5 wird wie folgt geändert:\n");
    for (int i = 0; i < 50; ++i) {
        const int a = i % 20 + 1, w = i / 20 * 3;
        const QString wort = QStringLiteral("w%1x%2").arg(a).arg(w);
        text += QString::number(i + 1) + QStringLiteral(". ");
        if (i % 3 == 0)
            text += QStringLiteral("In Absatz %1 wird das Wort „%2“ durch die Wörter „neu %2“ ersetzt.\n").arg(a).arg(wort);
        else if (i % 3 == 1)
            text += QStringLiteral("In Absatz %1 wird das Wort „%2“ gestrichen.\n").arg(a).arg(wort);
        else
            text += QStringLiteral("In Absatz %1 wird nach dem Wort „%2“ das Wort „dazu“ eingefügt.\n").arg(a).arg(wort);
    }
    for (auto _ : state) {
        const Befehlslesung l = wendeAn(text, absaetze);
        if (l.verstanden != 50) state.SkipWithError("not all 50 items understood");
        benchmark::DoNotOptimize(l);
    }
}
BENCHMARK(BM_WendeAn50Auf20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
