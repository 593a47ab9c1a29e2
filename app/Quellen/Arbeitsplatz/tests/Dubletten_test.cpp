// Merging two sources through the workspace with its undo and its failure,
// the duplicates and research state of a reload, and the look at a freshly
// attached PDF that names another source.
#include "Arbeitsplatz/tests/hilfen.hpp"

#include "Dienste/Ansage.hpp"
#include "LesewerftKern/Grund/Meldung.hpp"

#include <QElapsedTimer>

using namespace LesewerftKern;
using hilfen::Ort;

namespace {

QByteArray dubPdf(const QByteArray& text) {
    const QByteArray inhalt = "BT /F1 12 Tf 100 700 Td (" + text + ") Tj ET";
    QByteArray aus = "%PDF-1.4\n";
    std::vector<qsizetype> stellen;
    const std::vector<QByteArray> objekte = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R >> >> /Contents 4 0 R >>",
        "<< /Length " + QByteArray::number(inhalt.size()) + " >>\nstream\n" + inhalt + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    for (std::size_t i = 0; i < objekte.size(); ++i) {
        stellen.push_back(aus.size());
        aus += QByteArray::number(int(i + 1)) + " 0 obj\n" + objekte[i] + "\nendobj\n";
    }
    const qsizetype xref = aus.size();
    aus += "xref\n0 6\n0000000000 65535 f \n";
    for (qsizetype s : stellen) aus += QByteArray::number(s).rightJustified(10, '0') + " 00000 n \n";
    aus += "trailer\n<< /Size 6 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return aus;
}

// Waits until the workspace shows a notice (the PDF is read beside the
// library thread, which `warte` does not see).
bool warteAufHinweis(Arbeitsplatz& ap) {
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < 20000) {
        hilfen::warte(ap, 200);
        if (ap.hinweis()) return true;
    }
    return false;
}

}  // namespace

struct Dubletten : Ort {
    std::unique_ptr<Arbeitsplatz> ap;
    void TearDown() override {
        ap.reset();
        Ort::TearDown();
    }
    void SetUp() override {
        Ort::SetUp();
        {
            Bibliothek b(datei(), false);
            hilfen::projektRoh(b, QStringLiteral("p"), QStringLiteral("2030-01-01 10:00:00.000"));
            const auto quelle = [&](const char* id, const char* csl, std::optional<QString> titelSchluessel,
                                    std::optional<QString> doi) {
                b.schreibe([&](Verbindung& v) {
                    v.fuehreAus("INSERT INTO quelle (id, csl_json, hinzugefuegt, titel_schluessel, doi) VALUES (?, ?, "
                                "'2030-01-01 10:00:00.000', ?, ?)",
                                id, csl, titelSchluessel, doi);
                    v.fuehreAus("INSERT INTO zuordnung (projekt_id, quelle_id, sichtung) VALUES ('p', ?, 'eingeschlossen')", id);
                });
            };
            quelle("q1", R"({"id":"q1","type":"article-journal","title":"Sturzprävention im Heim","author":[{"family":"Alt","given":"A"}],"issued":{"date-parts":[[2020]]}})",
                   QStringLiteral("sturzpräventionimheim|2020"), std::nullopt);
            quelle("q2", R"({"id":"q2","type":"article-journal","title":"Sturzprävention im Heim","author":[{"family":"Berg","given":"B"}],"issued":{"date-parts":[[2020]]}})",
                   QStringLiteral("sturzpräventionimheim|2020"), std::nullopt);
            quelle("q3", R"({"id":"q3","type":"article-journal","title":"Mobilität im Alter","DOI":"10.1000/mobil","issued":{"date-parts":[[2019]]}})",
                   std::nullopt, QStringLiteral("10.1000/mobil"));
        }
        ap = oeffne();
        hilfen::warte(*ap);
    }
    QUrl aussen(const QString& name, const QByteArray& inhalt) {
        const QString pfad = ordner.filePath(QStringLiteral("aussen/") + name);
        hilfen::schreibeDatei(pfad, inhalt);
        return QUrl::fromLocalFile(pfad);
    }
};

TEST_F(Dubletten, NeuLadenFindetDublettenUndRecherchestand) {
    ASSERT_TRUE(ap);
    EXPECT_EQ(ap->dubletten(), (QHash<QString, QString>{{"q2", "q1"}}));
    ASSERT_TRUE(ap->recherchestand());
    EXPECT_EQ(ap->recherchestand()->eingeschlossen, 3u);
}

TEST_F(Dubletten, ZusammenfuehrenUndWiderrufen) {
    ASSERT_TRUE(ap);
    ap->fuehreZusammen("q1", "q2");
    hilfen::warte(*ap);
    ASSERT_TRUE(ap->hinweis());
    EXPECT_EQ(ap->hinweis()->text, QStringLiteral("„Alt 2020“ und „Berg 2020“ sind zusammengeführt."));
    ASSERT_TRUE(ap->hinweis()->handlung);
    EXPECT_EQ(ap->hinweis()->handlung->titel, QStringLiteral("Widerrufen"));
    EXPECT_TRUE(ap->dubletten().isEmpty());
    ASSERT_EQ(ap->papierkorb().size(), 1u);
    EXPECT_EQ(ap->papierkorb().front().id(), QStringLiteral("q2"));
    EXPECT_EQ(ap->recherchestand()->dublettenEntfernt, 1u);

    ap->fuehreHinweisAus();
    hilfen::warte(*ap);
    EXPECT_TRUE(ap->papierkorb().empty());
    EXPECT_EQ(ap->dubletten(), (QHash<QString, QString>{{"q2", "q1"}}));
    EXPECT_FALSE(ap->fehler());
}

TEST_F(Dubletten, ScheiternInDerFehlerzeileUndAngesagt) {
    ASSERT_TRUE(ap);
    ap->fuehreZusammen("q1", "q1");
    hilfen::warte(*ap);
    const QString satz = QStringLiteral("Diese zwei Quellen lassen sich nicht zusammenführen.");
    EXPECT_EQ(ap->fehler(), std::optional<QString>(satz));
    EXPECT_EQ(Ansage::gemeinsam().letzte(), satz);
}

TEST_F(Dubletten, AngehaengtesPdfNenntDieAndereQuelle) {
    ASSERT_TRUE(ap);
    // The DOI in the PDF belongs to q3.
    ap->haengePdfAn(aussen("a.pdf", dubPdf("Siehe doi:10.1000/mobil")), "q1", false);
    ASSERT_TRUE(warteAufHinweis(*ap));
    EXPECT_EQ(ap->hinweis()->text, QStringLiteral("Die DOI im PDF gehört zu „Mobilität im Alter“."));
    EXPECT_FALSE(ap->hinweis()->handlung);
    ap->schliesseHinweis();
    // The same file onto another source: found by the file first.
    ap->haengePdfAn(aussen("b.pdf", dubPdf("Siehe doi:10.1000/mobil")), "q2", false);
    ASSERT_TRUE(warteAufHinweis(*ap));
    EXPECT_EQ(ap->hinweis()->text, QStringLiteral("Dieses PDF hängt auch an „Sturzprävention im Heim“."));
}
