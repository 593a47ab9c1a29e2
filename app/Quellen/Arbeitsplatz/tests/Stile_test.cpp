// The project's style, the CSL text of a style with its cache, own styles,
// formatting and copying out.
#include "Arbeitsplatz/tests/hilfen.hpp"

#include <QSignalSpy>

using namespace LesewerftKern;
using hilfen::Ort;

namespace {

const char* const kNurBelege = R"(<?xml version="1.0" encoding="utf-8"?>
<style xmlns="http://purl.org/net/xbiblio/csl" class="in-text" version="1.0">
  <info><title>Nur Nummern</title><id>nur-nummern</id><updated>2030-01-01T00:00:00+00:00</updated></info>
  <citation><layout><text variable="citation-number"/></layout></citation>
</style>)";

struct Stile : Ort {
    std::unique_ptr<Arbeitsplatz> ap;
    void TearDown() override {
        ap.reset();
        Ort::TearDown();
    }
    void projekt(const char* stil, const char* sprache = "de") {
        Bibliothek b(datei(), false);
        hilfen::projektRoh(b, QStringLiteral("p"), QStringLiteral("2030-01-01 10:00:00.000"));
        b.schreibe([&](Verbindung& v) {
            v.fuehreAus("UPDATE projekt SET zitierstil = ?, sprache = ?", QString::fromLatin1(stil), QString::fromLatin1(sprache));
        });
    }
};

TEST_F(Stile, UnbekannterStilWirdApa) {
    projekt("gibt-es-nicht");
    ap = oeffne();
    EXPECT_EQ(ap->stil().kennung, QStringLiteral("apa"));
    EXPECT_EQ(ap->stil().titel, QStringLiteral("APA 7"));
    EXPECT_EQ(ap->stile(), Stil::mitgeliefert());
}

TEST_F(Stile, EingebauterStilWirdEinmalGelesenEinUnbekannterNie) {
    ap = oeffne();
    const QString apa = ap->stilCsl(Stil::apa());
    EXPECT_TRUE(apa.contains(QStringLiteral("<style")));
    for (const Stil& s : Stil::mitgeliefert()) EXPECT_NO_THROW(ap->stilCsl(s)) << s.kennung.toStdString();
    EXPECT_THROW(ap->stilCsl(Stil{QStringLiteral("elsevier-harvard"), QStringLiteral("X"), false, true}), Dateifehler);
    EXPECT_THROW(ap->stilCsl(Stil{QStringLiteral("eigen:fehlt"), QStringLiteral("X"), false, true}), StilFehlt);
}

TEST_F(Stile, EigenerStilOhneVerzeichnisMeldetSichUndWirdDesProjektsStil) {
    projekt("apa");
    const QString datei = ordner.filePath(QStringLiteral("Nur Nummern.csl"));
    hilfen::schreibeDatei(datei, kNurBelege);
    ap = oeffne();
    QSignalSpy fassung(ap.get(), &Arbeitsplatz::stilfassungGeaendert);
    ap->ladeStil(datei);
    hilfen::warte(*ap);
    ASSERT_EQ(ap->stile().size(), Stil::mitgeliefert().size() + 1);
    EXPECT_EQ(ap->stile().back().kennung, QStringLiteral("eigen:Nur Nummern"));
    EXPECT_EQ(ap->stil().kennung, QStringLiteral("eigen:Nur Nummern"));
    EXPECT_EQ(ap->stilfassung(), 1);
    EXPECT_EQ(fassung.count(), 1);
    ASSERT_TRUE(ap->hinweis());
    EXPECT_EQ(ap->hinweis()->text,
              QStringLiteral("Der Stil „Nur Nummern“ setzt nur Belege im Text, kein Literaturverzeichnis."));
    // An own style is read from the library each time.
    EXPECT_TRUE(ap->stilCsl(ap->stil()).contains(QStringLiteral("citation-number")));
    QFile::remove(QDir(ap->bibliothek().stile()).filePath(QStringLiteral("Nur Nummern.csl")));
    EXPECT_THROW(ap->stilCsl(ap->stil()), StilFehlt);

    // The same style again: the counter rises again, the project is unchanged.
    ap->ladeStil(datei);
    hilfen::warte(*ap);
    EXPECT_EQ(ap->stilfassung(), 2);
}

TEST_F(Stile, UngueltigerStilLaesstNichtsZurueck) {
    const QString datei = ordner.filePath(QStringLiteral("kaputt.csl"));
    hilfen::schreibeDatei(datei, "<style>kein CSL</style>");
    ap = oeffne();
    QSignalSpy genommen(ap.get(), &Arbeitsplatz::stilGenommen);
    ap->nimmStil(QUrl::fromLocalFile(datei));
    hilfen::warte(*ap);
    ASSERT_EQ(genommen.count(), 1);
    EXPECT_TRUE(genommen.front().front().toMap().isEmpty());
    EXPECT_TRUE(ap->fehler());
    EXPECT_EQ(ap->stile(), Stil::mitgeliefert());
    EXPECT_FALSE(QFileInfo::exists(QDir(ap->bibliothek().stile()).filePath(QStringLiteral("kaputt.csl"))));
}

TEST_F(Stile, VorschauFormatiertAuchEinLeeresObjekt) {
    ap = oeffne();
    std::optional<Arbeitsplatz::Stueckergebnis> ergebnis;
    ap->vorschau(QStringLiteral(R"({"type":"book","title":"Pflege heute","author":[{"family":"Schmidt","given":"Eva"}],"issued":{"date-parts":[[2020]]}})"),
                 [&](Arbeitsplatz::Stueckergebnis e) { ergebnis = std::move(e); });
    QElapsedTimer uhr;
    uhr.start();
    while (!ergebnis && uhr.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(ergebnis);
    ASSERT_TRUE(std::holds_alternative<std::vector<Rechenkern::Textstueck>>(*ergebnis));
    QString text;
    for (const auto& s : std::get<0>(*ergebnis)) text += QString::fromStdString(s.text);
    EXPECT_TRUE(text.contains(QStringLiteral("Schmidt"))) << text.toStdString();

    ergebnis.reset();
    ap->vorschau(QStringLiteral("[1,2]"), [&](Arbeitsplatz::Stueckergebnis e) { ergebnis = std::move(e); });
    uhr.restart();
    while (!ergebnis && uhr.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(ergebnis);
    EXPECT_TRUE(std::holds_alternative<std::vector<Rechenkern::Textstueck>>(*ergebnis));

    ergebnis.reset();
    ap->vorschau(QStringLiteral("kein json"), [&](Arbeitsplatz::Stueckergebnis e) { ergebnis = std::move(e); });
    uhr.restart();
    while (!ergebnis && uhr.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(ergebnis);
    EXPECT_TRUE(std::holds_alternative<std::exception_ptr>(*ergebnis));
}

TEST_F(Stile, InhaltsverzeichnisKopieren) {
    ap = oeffne();
    ap->kopiereInhaltsverzeichnis(std::vector<std::pair<QString, QString>>{});
    EXPECT_FALSE(ap->hinweis());
    ap->kopiereInhaltsverzeichnis(
        std::vector<std::pair<QString, QString>>{{QStringLiteral("1"), QStringLiteral("Einleitung")}, {QString(), QStringLiteral("Anhang")}});
    EXPECT_EQ(ap->letzteWeitergabe(), QStringLiteral("1\tEinleitung\nAnhang"));
    ASSERT_TRUE(ap->hinweis());
    EXPECT_EQ(ap->hinweis()->text, QStringLiteral("Inhaltsverzeichnis kopiert (2 Zeilen)."));
    ap->kopiereInhaltsverzeichnis(std::vector<std::pair<QString, QString>>{{QString(), QStringLiteral("Nur")}});
    EXPECT_EQ(ap->hinweis()->text, QStringLiteral("Inhaltsverzeichnis kopiert (1 Zeile)."));
}

TEST_F(Stile, LiteraturverzeichnisUebernehmenLegtEinMaterialblattAn) {
    projekt("apa");
    ap = oeffne();
    std::optional<std::optional<Blattwechsel>> antwort;
    ap->uebernimmLiteraturverzeichnis({QStringLiteral("Müller, A. (2020). Titel.")}, QStringLiteral("Arbeit.docx"),
                                      [&](std::optional<Blattwechsel> w) { antwort = std::move(w); });
    hilfen::warte(*ap);
    ASSERT_TRUE(antwort);
    EXPECT_TRUE(*antwort);
    const auto blaetter = ap->bibliothek().blaetter(QStringLiteral("p"));
    ASSERT_EQ(blaetter.size(), 1u);
    EXPECT_TRUE(blaetter.front().markdown.contains(QStringLiteral("Literaturverzeichnis (importiert)")));
    EXPECT_TRUE(blaetter.front().markdown.contains(QStringLiteral("Aus „Arbeit.docx“, 1 Eintrag.")));
}

}  // namespace
