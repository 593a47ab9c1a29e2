// Highlights, attaching PDFs with the question before a replacement, and
// starting text recognition, through the workspace.
#include "Arbeitsplatz/tests/hilfen.hpp"

#include "LesewerftKern/Grund/Meldung.hpp"

using namespace LesewerftKern;
using hilfen::Ort;

namespace {

QByteArray einfachesPdf() {
    // One page with one word: enough for the library, which keeps bytes as
    // they come, and for a text check.
    const QByteArray inhalt = "BT /F1 12 Tf 100 700 Td (Hallo) Tj ET";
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

}  // namespace

struct Markierungen : Ort {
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
            b.schreibe([&](Verbindung& v) {
                v.fuehreAus("INSERT INTO quelle (id, csl_json, hinzugefuegt) VALUES ('q1', "
                            "'{\"id\":\"q1\",\"type\":\"article-journal\",\"title\":\"Sturz\"}', "
                            "'2030-01-01 10:00:00.000')");
                v.fuehreAus("INSERT INTO zuordnung (projekt_id, quelle_id, sichtung) VALUES ('p', 'q1', 'offen')");
            });
        }
        ap = oeffne();
    }
    LesewerftKern::Markierung markierung(const QString& id, std::optional<int> seite) {
        LesewerftKern::Markierung m;
        m.id = id;
        m.quelleId = QStringLiteral("q1");
        m.seite = seite;
        if (seite) m.rechtecke = {{*seite, 10, 700, 100, 12}};
        m.text = QStringLiteral("Zitat ") + id;
        m.erstellt = QDateTime(QDate(2030, 1, 2), QTime(10, 0), Qt::UTC);
        return m;
    }
    QUrl datei(const QString& name, const QByteArray& inhalt) {
        const QString pfad = ordner.filePath(QStringLiteral("aussen/") + name);
        hilfen::schreibeDatei(pfad, inhalt);
        return QUrl::fromLocalFile(pfad);
    }
    using Ort::datei;
};

TEST_F(Markierungen, MerkenFaerbenLoeschen) {
    ASSERT_TRUE(ap);
    std::optional<bool> gemerkt;
    ap->merke(markierung("a", 2), [&](bool ok) { gemerkt = ok; });
    ap->merke(markierung("b", 1));
    hilfen::warte(*ap);
    EXPECT_EQ(gemerkt, std::optional<bool>(true));
    ASSERT_EQ(ap->markierungen().value("q1").size(), 2u);
    EXPECT_EQ(ap->markierungen().value("q1").front().id, QStringLiteral("b"));
    EXPECT_EQ(ap->lage().zitate.value("q1"), 2);
    EXPECT_TRUE(ap->lage().suchtexte.value("q1").contains(QStringLiteral("Zitat a")));
    // A reload counts them from the library.
    ap->neuLaden();
    hilfen::warte(*ap);
    EXPECT_EQ(ap->lage().zitate.value("q1"), 2);
    EXPECT_TRUE(ap->lage().suchtexte.value("q1").contains(QStringLiteral("Zitat b")));

    ap->faerbe(markierung("a", 2), Schlagwortfarbe::petrol);
    hilfen::warte(*ap);
    EXPECT_EQ(ap->markierungen().value("q1").back().farbe, Schlagwortfarbe::petrol);

    ap->loesche(markierung("b", 1));
    hilfen::warte(*ap);
    ASSERT_EQ(ap->markierungen().value("q1").size(), 1u);
    EXPECT_EQ(ap->markierungen().value("q1").front().id, QStringLiteral("a"));
    EXPECT_EQ(ap->lage().zitate.value("q1"), 1);
    EXPECT_FALSE(ap->fehler());

    // A highlight of an unknown source fails in the library: the error line
    // says so, the list stays.
    LesewerftKern::Markierung fremd = markierung("x", 0);
    fremd.quelleId = QStringLiteral("gibtsnicht");
    std::optional<bool> ok;
    ap->merke(fremd, [&](bool r) { ok = r; });
    hilfen::warte(*ap);
    EXPECT_EQ(ok, std::optional<bool>(false));
    EXPECT_TRUE(ap->fehler());
    EXPECT_FALSE(ap->markierungen().contains("gibtsnicht"));
}

TEST_F(Markierungen, AnhaengenMitRueckfrage) {
    ASSERT_TRUE(ap);
    // A text file and a link are refused with their sentences.
    ap->haengePdfAn(datei("notes.txt", "nur Text"), "q1", false);
    hilfen::warte(*ap);
    EXPECT_EQ(ap->fehler(), std::optional<QString>(QStringLiteral("„notes.txt“ ist kein PDF.")));
    ap->haengePdfAn(QUrl(QStringLiteral("https://example.org/a.pdf")), "q1", false);
    hilfen::warte(*ap);
    EXPECT_EQ(ap->fehler(), std::optional<QString>(QStringLiteral(
                                "Das ist ein Link, keine Datei. Lade das PDF und zieh die Datei auf die Quelle.")));
    EXPECT_FALSE(ap->bibliothek().pdf("q1"));

    const QUrl pdf = datei("a.pdf", einfachesPdf());
    ap->haengePdfAn(pdf, "q1", false);
    hilfen::warte(*ap);
    ASSERT_TRUE(ap->bibliothek().pdf("q1"));
    for (int i = 0; i < 3; ++i) ap->merke(markierung(QString::number(i), i));
    hilfen::warte(*ap);

    const QUrl neu = datei("b.pdf", einfachesPdf() + "% neu\n");
    ap->haengePdfAn(neu, "q1", false);
    hilfen::warte(*ap);
    ASSERT_TRUE(ap->pdfRueckfrage());
    EXPECT_EQ(*ap->pdfRueckfrage(), (Arbeitsplatz::PdfRueckfrage{"q1", neu, 3}));
    ap->setzePdfRueckfrage(std::nullopt);
    ap->haengePdfAn(neu, "q1", true);
    hilfen::warte(*ap);
    EXPECT_FALSE(ap->pdfRueckfrage());
    QFile angehaengt(*ap->bibliothek().pdf("q1"));
    ASSERT_TRUE(angehaengt.open(QIODevice::ReadOnly));
    EXPECT_EQ(angehaengt.readAll(), einfachesPdf() + "% neu\n");
    const auto liste = ap->markierungen().value("q1");
    ASSERT_EQ(liste.size(), 3u);
    for (const auto& m : liste) {
        EXPECT_FALSE(m.seite);
        EXPECT_TRUE(m.text.startsWith(QStringLiteral("Zitat")));
    }
}

TEST_F(Markierungen, TexterkennungLaeuftEinmal) {
    ASSERT_TRUE(ap);
    ap->haengePdfAn(datei("a.pdf", einfachesPdf()), "q1", false);
    hilfen::warte(*ap);
    int meldungen = 0;
    QObject::connect(ap.get(), &Arbeitsplatz::texterkennungGeaendert, [&] { ++meldungen; });
    ap->erkenneText("q1");
    ASSERT_TRUE(ap->texterkennung());
    EXPECT_EQ(*ap->texterkennung(), (Arbeitsplatz::Texterkennung{"q1", 0, 0}));
    ap->erkenneText("q1");  // runs already: nothing
    QElapsedTimer uhr;
    uhr.start();
    while (ap->texterkennung() && uhr.elapsed() < 60000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(ap->texterkennung());
    // The PDF has text: the library's sentence reaches the error line.
    EXPECT_EQ(ap->fehler(), std::optional<QString>(QStringLiteral("Dieses PDF hat schon eine Textebene.")));
    EXPECT_GE(meldungen, 2);
}
