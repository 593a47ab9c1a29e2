// What the card offers for the entry terms of real MeSH 2024 descriptors:
// the terms are read from the NLM sample with xmlstarlet, the reference for
// the heading each finds and for the name it was found as.
#include "Arbeitsplatz/Arbeitsplatz.hpp"

#include "LesewerftKern/Suchen/Nachschlagen.hpp"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

const QString kMeshProbe = QStringLiteral("../shared/data/mesh/konvertiert/desc2024-pflege-auswahl.xml");

QString meshProbeDatei() {
    for (const QString& wurzel : {QStringLiteral(LESEWERFT_QUELLE "/"), QStringLiteral(LESEWERFT_QUELLE "/../")}) {
        const QString p = wurzel + kMeshProbe;
        if (QFile::exists(p)) return p;
    }
    return {};
}

}  // namespace

TEST(Meshkarte, EintrittsbegriffeFindenIhrenDeskriptor) {
    const auto ordner = Arbeitsplatz::meshOrdner();
    if (!ordner) GTEST_SKIP() << "no MeSH tables";
    const QString xml = meshProbeDatei();
    if (xml.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("xmlstarlet")).isEmpty())
        GTEST_SKIP() << "no MeSH sample or no xmlstarlet";
    // Every 50th descriptor: its id, heading and entry terms, one line each
    // as "id<TAB>heading<TAB>term".
    QProcess x;
    x.start(QStringLiteral("xmlstarlet"),
            {QStringLiteral("sel"), QStringLiteral("-t"), QStringLiteral("-m"),
             QStringLiteral("//DescriptorRecord[position() mod 50 = 1]//Term"), QStringLiteral("-v"),
             QStringLiteral("ancestor::DescriptorRecord/DescriptorUI"), QStringLiteral("-o"), QStringLiteral("\t"),
             QStringLiteral("-v"), QStringLiteral("ancestor::DescriptorRecord/DescriptorName/String"), QStringLiteral("-o"),
             QStringLiteral("\t"), QStringLiteral("-v"), QStringLiteral("String"), QStringLiteral("-n"), xml});
    ASSERT_TRUE(x.waitForFinished(60000));
    const QStringList zeilen = QString::fromUtf8(x.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GT(zeilen.size(), 40);
    int gefunden = 0;
    int geprueft = 0;
    for (const QString& z : zeilen) {
        const QStringList t = z.split(QLatin1Char('\t'));
        ASSERT_EQ(t.size(), 3) << z.toStdString();
        const QString& kennung = t[0];
        const QString& kopf = t[1];
        const QString& begriff = t[2];
        ++geprueft;
        const auto e = LesewerftKern::schlageNach(begriff, *ordner);
        EXPECT_FALSE(e.fehler) << e.fehler.value_or(QString()).toStdString();
        for (const auto& h : e.treffer) {
            if (QString::fromStdString(h.kennung) != kennung) continue;
            ++gefunden;
            EXPECT_EQ(QString::fromStdString(h.englisch), kopf) << begriff.toStdString();
            // Found as the term typed, or as the heading itself.
            const QString als = QString::fromStdString(h.gefundenAls);
            EXPECT_TRUE(als.compare(begriff, Qt::CaseInsensitive) == 0 || als == kopf)
                << begriff.toStdString() << " als " << als.toStdString();
            break;
        }
    }
    // An entry term shared by many headings may rank its own below the
    // eight shown; nearly every term must still find it.
    EXPECT_GE(gefunden * 100, geprueft * 95) << gefunden << " of " << geprueft;
}
