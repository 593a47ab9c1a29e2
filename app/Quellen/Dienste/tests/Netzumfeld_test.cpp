// The service layer as the application assembles it, in the probe build
// started with "-antworten": keys come from the probe's settings and reach the
// core's network at once when stored or removed, requests are answered from
// the recorded answers, and an unanswered one is logged next to the library
// with its key masked.
#include "Arbeitsplatz/Arbeitsplatz.hpp"
#include "Dienste/Netzumfeld.hpp"
#include "Dienste/Probehaken.hpp"
#include "Dienste/Schluessel.hpp"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

void schreibe(const QString& pfad, const QByteArray& inhalt) {
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

QByteArray lies(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(Netzumfeld, ProbeMitAufgezeichnetenAntwortenUndSchluesselnAusDenEinstellungen) {
    QTemporaryDir tmp;
    const QString ordner = tmp.filePath(QStringLiteral("antworten"));
    schreibe(ordner + QStringLiteral("/zuordnung.json"),
             R"({"https://eutils.ncbi.nlm.nih.gov/entrez/eutils/esearch.fcgi*": "suche.json"})");
    schreibe(ordner + QStringLiteral("/suche.json"), R"({"esearchresult":{"count":"0","idlist":[]}})");
    const QString vorher = QGuiApplication::desktopFileName();
    QGuiApplication::setDesktopFileName(QStringLiteral("app.lesewerftProbe"));
    Probehaken::setzeArgumente({QStringLiteral("-antworten"), ordner});
    Schluessel::vergissKopien();

    EXPECT_EQ(Netzumfeld::probenetz(), LesewerftKern::Probenetz::aufgezeichnet(ordner));

    ASSERT_TRUE(Schluessel::setze(QStringLiteral(" pm-geheim-123 \n"), QStringLiteral("pubmed")));
    const LesewerftKern::Netz netz = Netzumfeld::netz();
    EXPECT_EQ(netz.pubmedSchluessel, QStringLiteral("pm-geheim-123"));
    EXPECT_EQ(netz.openalexSchluessel, std::nullopt);
    EXPECT_EQ(netz.pubmedTakt->abstand(), LesewerftKern::Takt::Dauer(110ms));
    EXPECT_EQ(netz.abrufer.pubmedTakt, netz.pubmedTakt);  // record fetches queue with searches

    // Answered from the recorded answers, the key in the address or not.
    const QString suche = QStringLiteral(
        "https://eutils.ncbi.nlm.nih.gov/entrez/eutils/esearch.fcgi?db=pubmed&retmode=json&term=x&api_key=pm-geheim-123");
    EXPECT_EQ(LesewerftKern::pubmedText(suche, netz), QStringLiteral(R"({"esearchresult":{"count":"0","idlist":[]}})"));
    // Unanswered: fails as offline, and the address is logged with its key masked.
    const QString holen =
        QStringLiteral("https://eutils.ncbi.nlm.nih.gov/entrez/eutils/efetch.fcgi?db=pubmed&id=1&api_key=pm-geheim-123&retmode=xml");
    try {
        LesewerftKern::pubmedText(holen, netz);
        FAIL() << "answered";
    } catch (const LesewerftKern::Abruffehler& f) {
        EXPECT_EQ(f.meldung(), QStringLiteral("Kein Netz"));
        EXPECT_FALSE(f.meldung().contains(QStringLiteral("geheim")));
    }
    const QByteArray log = lies(LesewerftKern::Probeantworten::anfragenDateiBei(Arbeitsplatz::datenbankpfad()));
    EXPECT_EQ(log, QByteArray("https://eutils.ncbi.nlm.nih.gov/entrez/eutils/efetch.fcgi?db=pubmed&id=1&api_key=\xE2\x80\xA6&retmode=xml\n"));

    // A key removed in the settings is gone from the next service layer, and
    // the shared PubMed pacer is back at the keyless pace.
    ASSERT_TRUE(Schluessel::setze(std::nullopt, QStringLiteral("pubmed")));
    const LesewerftKern::Netz ohne = Netzumfeld::netz();
    EXPECT_EQ(ohne.pubmedSchluessel, std::nullopt);
    EXPECT_EQ(ohne.pubmedTakt->abstand(), LesewerftKern::Takt::Dauer(350ms));
    EXPECT_EQ(ohne.pubmedTakt, netz.pubmedTakt);
    // An OpenAlex key stored through the settings reaches the next one.
    ASSERT_TRUE(Schluessel::setze(QStringLiteral("oa-geheim"), QStringLiteral("openalex")));
    EXPECT_EQ(Netzumfeld::netz().openalexSchluessel, QStringLiteral("oa-geheim"));

    Probehaken::setzeArgumente({});
    QGuiApplication::setDesktopFileName(vorher);
    Schluessel::vergissKopien();
}
