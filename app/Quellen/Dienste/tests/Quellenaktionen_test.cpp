// The workspace's source actions on a real library: the notices and their
// undo, the trash, keywords, the export into files and the backup of the
// library into a chosen folder.
#include "Arbeitsplatz/tests/hilfen.hpp"

#include "LesewerftKern/Speicher/Verbindung.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace LesewerftKern;

namespace {

struct Quellen : hilfen::Ort {
    std::unique_ptr<Arbeitsplatz> ap;
    QStringList ids;

    void SetUp() override {
        hilfen::Ort::SetUp();
        {
            // The project and its sources are in the library before it opens.
            Bibliothek b(datei(), false);
            hilfen::projektRoh(b, QStringLiteral("p1"), QStringLiteral("2026-12-01 10:00:00.000"));
            for (const char* titel : {"Pflege im Alter", "Sturzprophylaxe", "Dekubitus"}) {
                const QString csl =
                    QStringLiteral(R"({"type":"article-journal","title":"%1","issued":{"date-parts":[[2020]]}})")
                        .arg(QString::fromUtf8(titel));
                ids << b.fuegeHinzu(csl, std::nullopt, ProjektId(QStringLiteral("p1")), std::nullopt).quelle().id;
            }
        }
        ap = oeffne();
        ASSERT_TRUE(ap);
        ap->setzeGewaehltesProjekt(QStringLiteral("p1"));
        hilfen::warte(*ap);
        ASSERT_EQ(ap->eintraege().size(), 3u);
    }
    std::optional<Sichtung> sichtung(const QString& id) {
        for (const Eintragung& e : ap->eintraege())
            if (e.id() == id) return e.sichtung;
        return std::nullopt;
    }
    QString hinweis() const { return ap->hinweis() ? ap->hinweis()->text : QString(); }
};

}  // namespace

TEST(Belegsatz, BleibtInBelegen) {
    EXPECT_EQ(Arbeitsplatz::bleibtInBelegen({0, 0}), std::nullopt);
    EXPECT_EQ(Arbeitsplatz::bleibtInBelegen({3}), QStringLiteral("Sie bleibt in 3 Belegen, mit Zeichen."));
    EXPECT_EQ(Arbeitsplatz::bleibtInBelegen({0, 1, 0}), QStringLiteral("Eine davon bleibt in 1 Beleg, mit Zeichen."));
    EXPECT_EQ(Arbeitsplatz::bleibtInBelegen({2, 1}), QStringLiteral("Sie bleiben in 3 Belegen, mit Zeichen."));
    EXPECT_EQ(Arbeitsplatz::bleibtInBelegen({1000, 234, 0}), QStringLiteral("2 davon bleiben in 1.234 Belegen, mit Zeichen."));
}

TEST_F(Quellen, SichtenMitHinweisUndWiderruf) {
    // One source: no notice, but an undo entry.
    ap->sichte(QStringList{ids[0]}, Sichtung::eingeschlossen, std::nullopt);
    hilfen::warte(*ap);
    EXPECT_EQ(sichtung(ids[0]), Sichtung::eingeschlossen);
    EXPECT_FALSE(ap->hinweis().has_value());
    EXPECT_EQ(ap->offeneWiderrufe(), 1u);

    // Two: the notice with "Widerrufen"; undoing puts the rows back.
    QStringList zurueck;
    ap->sichte(QStringList{ids[1], ids[2]}, Sichtung::ausgeschlossen, QStringLiteral("Population"),
               [&](const QStringList& q) { zurueck = q; });
    hilfen::warte(*ap);
    EXPECT_EQ(hinweis(), QStringLiteral("2 Quellen ausgeschlossen."));
    ASSERT_TRUE(ap->hinweis()->widerrufbar());
    EXPECT_EQ(sichtung(ids[1]), Sichtung::ausgeschlossen);
    ap->fuehreHinweisAus();
    hilfen::warte(*ap);
    EXPECT_NE(sichtung(ids[1]), Sichtung::ausgeschlossen);
    EXPECT_EQ(zurueck, (QStringList{ids[1], ids[2]}));
}

TEST_F(Quellen, EntfernenPapierkorbUndZurueck) {
    ap->entferne(QStringList{ids[0]});
    hilfen::warte(*ap);
    EXPECT_EQ(hinweis(), QStringLiteral("„Pflege im Alter“ aus dem Projekt entfernt."));
    EXPECT_EQ(ap->eintraege().size(), 2u);
    EXPECT_TRUE(ap->gibtEs(ids[0]));

    ap->loesche(QStringList{ids[1], ids[2]});
    hilfen::warte(*ap);
    EXPECT_EQ(hinweis(), QStringLiteral("2 Quellen liegen im Papierkorb."));
    EXPECT_FALSE(ap->gibtEs(ids[1]));
    ap->fuehreHinweisAus();
    hilfen::warte(*ap);
    EXPECT_TRUE(ap->gibtEs(ids[1]));
    EXPECT_TRUE(ap->gibtEs(ids[2]));

    ap->loesche(QStringList{ids[2]});
    hilfen::warte(*ap);
    EXPECT_EQ(hinweis(), QStringLiteral("„Dekubitus“ liegt im Papierkorb."));
    ap->loescheEndgueltig(QStringList{ids[2]});
    hilfen::warte(*ap);
    EXPECT_FALSE(ap->hinweis().has_value());
    EXPECT_FALSE(ap->gibtEs(ids[2]));
}

TEST_F(Quellen, SchlagwoerterUndNotiz) {
    std::optional<bool> gespeichert;
    ap->vergib(QStringLiteral("   "), QStringList{ids[0]}, [&](bool g) { gespeichert = g; });
    hilfen::warte(*ap);
    EXPECT_EQ(gespeichert, false);
    EXPECT_FALSE(ap->fehler().has_value()) << ap->fehler().value_or(QString()).toStdString();

    ap->nimm(QStringLiteral("Alter"), QStringList{ids[0]});
    hilfen::warte(*ap);
    EXPECT_FALSE(ap->hinweis().has_value());

    ap->vergib(QStringLiteral("Alter"), QStringList{ids[0], ids[1]}, [&](bool g) { gespeichert = g; });
    hilfen::warte(*ap);
    EXPECT_EQ(gespeichert, true);
    ap->nimm(QStringLiteral("Alter"), QStringList{ids[0], ids[1], ids[2]});
    hilfen::warte(*ap);
    EXPECT_EQ(hinweis(), QStringLiteral("Schlagwort „Alter“ von 2 Quellen entfernt."));
    ap->fuehreHinweisAus();
    hilfen::warte(*ap);
    EXPECT_EQ(ap->bibliothek().schlagwoerter(QStringList{ids[0], ids[1], ids[2]}).value(ids[1]),
              QStringList{QStringLiteral("Alter")});
    EXPECT_TRUE(ap->bibliothek().schlagwoerter(QStringList{ids[2]}).value(ids[2]).isEmpty());

    ap->notiere(QStringLiteral("Gut für Kapitel 2"), ids[0]);
    hilfen::warte(*ap);
    for (const Eintragung& e : ap->eintraege()) {
        if (e.id() == ids[0]) {
            EXPECT_EQ(e.quelle.notiz, QStringLiteral("Gut für Kapitel 2"));
        }
    }
}

TEST_F(Quellen, ExportGanzOderGarNicht) {
    std::vector<Quelle> quellen;
    for (const Eintragung& e : ap->eintraege()) quellen.push_back(e.quelle);
    const QString ris = ordner.filePath(QStringLiteral("quellen.ris"));
    ap->exportiere(quellen, QStringLiteral("ris"), ris);
    QFile f(ris);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_EQ(text.count("TY  - "), 3);
    EXPECT_TRUE(text.contains("Sturzprophylaxe"));
    EXPECT_FALSE(ap->fehler().has_value()) << ap->fehler().value_or(QString()).toStdString();

    const QString bib = ordner.filePath(QStringLiteral("quellen.bib"));
    ap->exportiere(quellen, QStringLiteral("bibtex"), bib);
    QFile b(bib);
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(b.readAll().count("@article"), 3);

    // A place that cannot take a file (its "folder" is a file): the
    // sentence, and the earlier file of that name stays as it was.
    const QString kein = ordner.filePath(QStringLiteral("keinordner"));
    hilfen::schreibeDatei(kein, "x");
    const QString ziel = kein + QStringLiteral("/liste.ris");
    ap->exportiere(quellen, QStringLiteral("ris"), ziel);
    EXPECT_EQ(ap->fehler(), QStringLiteral("„liste.ris“ ließ sich nicht schreiben."));
    EXPECT_FALSE(QFile::exists(ziel));
}

TEST_F(Quellen, SicherungInEinenOrdner) {
    QTemporaryDir ziel;
    bool fertig = false;
    ap->sichereBibliothek(ziel.path(), [&] { fertig = true; });
    EXPECT_EQ(hinweis(), QStringLiteral("Sichere die Bibliothek …"));
    ASSERT_TRUE(hilfen::warte(*ap) && fertig);
    const QStringList ordner = QDir(ziel.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(ordner.size(), 1);
    EXPECT_TRUE(ordner.first().startsWith(QStringLiteral("Lesewerft Sicherung ")));
    EXPECT_EQ(hinweis(), QStringLiteral("Gesichert nach „") + ordner.first() + QStringLiteral("“."));
    ASSERT_TRUE(ap->hinweis()->handlung.has_value());
    EXPECT_EQ(ap->hinweis()->handlung->titel, QStringLiteral("Im Dateimanager zeigen"));
    // The copy is a library with the three sources.
    Bibliothek kopie(QDir(ziel.path()).filePath(ordner.first() + QStringLiteral("/bibliothek.sqlite")), false);
    EXPECT_EQ(kopie.eintraege(std::nullopt).size(), 3u);

    // A folder that does not exist: the notice goes, the error line names it.
    fertig = false;
    ap->sichereBibliothek(ziel.filePath(QStringLiteral("fehlt/gibtsnicht")), [&] { fertig = true; });
    ASSERT_TRUE(hilfen::warte(*ap) && fertig);
    EXPECT_FALSE(ap->hinweis().has_value());
    ASSERT_TRUE(ap->fehler().has_value());
    EXPECT_TRUE(ap->fehler()->startsWith(QStringLiteral("Die Bibliothek ließ sich nicht nach „gibtsnicht“ sichern. ")))
        << ap->fehler()->toStdString();
}

TEST_F(Quellen, ZurueckholenNimmtDenOrdnerAlsAdresse) {
    const QString eigener = QUrl::fromLocalFile(ordner.path()).toString();
    EXPECT_EQ(ap->merkeZurueckholenText(eigener), QStringLiteral("Das ist der Ordner der Bibliothek selbst, keine Sicherung."));
    QTemporaryDir leer;
    EXPECT_EQ(ap->merkeZurueckholenText(QUrl::fromLocalFile(leer.path()).toString()),
              QStringLiteral("In diesem Ordner liegt keine Bibliothek von Lesewerft."));
}
