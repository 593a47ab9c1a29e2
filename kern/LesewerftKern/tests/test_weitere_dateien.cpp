// Further files of a source in "Anhaenge/<id>".
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "LesewerftKern/Grund/Meldung.hpp"
#include "LesewerftKern/Quellen/WeitereDateien.hpp"
#include "hilfen.hpp"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace LesewerftKern;

namespace {

struct Dateien : ::testing::Test {
    QTemporaryDir ordner;
    Bibliothek b{ordner.filePath(QStringLiteral("bibliothek.sqlite")), false};
    QString aussen(const QString& name, const QByteArray& inhalt = "x") {
        const QString pfad = ordner.filePath(QStringLiteral("aussen/") + name);
        hilfen::schreibeDatei(pfad, inhalt);
        return pfad;
    }
    QStringList namen(const QString& quelle) {
        QStringList l;
        for (const QString& d : b.weitereDateien(quelle)) l << QFileInfo(d).fileName();
        return l;
    }
    QString meldungVon(const std::function<void()>& f) {
        try {
            f();
        } catch (const std::exception& e) {
            return meldung(e);
        }
        return QString();
    }
};

}  // namespace

TEST_F(Dateien, BeilegenMitFreienNamen) {
    EXPECT_TRUE(b.weitereDateien(QStringLiteral("Q")).isEmpty());
    const QUrl bericht = QUrl::fromLocalFile(aussen(QStringLiteral("Bericht.pdf"), "eins"));
    const QUrl notizen = QUrl::fromLocalFile(aussen(QStringLiteral("Notizen")));
    const QStringList erwartet = {"Bericht.pdf", "Bericht 2.pdf", "Bericht 3.pdf", "Notizen", "Notizen 2"};
    QStringList ist;
    for (const QUrl& u : {bericht, bericht, bericht, notizen, notizen})
        ist << QFileInfo(b.legeDateiBei(u, QStringLiteral("Q"))).fileName();
    EXPECT_EQ(ist, erwartet);
    EXPECT_EQ(hilfen::liesDatei(QDir(b.anhaenge()).filePath(QStringLiteral("Q/Bericht 3.pdf"))), QByteArray("eins"));
    EXPECT_TRUE(QFileInfo::exists(bericht.toLocalFile()));

    EXPECT_EQ(meldungVon([&] { b.legeDateiBei(QUrl(QStringLiteral("https://example.org/a.pdf")), QStringLiteral("R")); }),
              QStringLiteral("Eine Datei ließ sich nicht lesen oder schreiben."));
    EXPECT_FALSE(QFileInfo::exists(QDir(b.anhaenge()).filePath(QStringLiteral("R"))));
    EXPECT_EQ(meldungVon([&] { b.legeDateiBei(QUrl::fromLocalFile(ordner.filePath(QStringLiteral("fehlt"))), QStringLiteral("R")); }),
              QStringLiteral("Eine Datei oder ein Ordner fehlt."));
    // An id that is no plain name cannot reach outside the attachments.
    EXPECT_THROW(b.legeDateiBei(bericht, QStringLiteral("../ausbruch")), Dateifehler);
    EXPECT_FALSE(QFileInfo::exists(ordner.filePath(QStringLiteral("ausbruch"))));
    EXPECT_TRUE(b.weitereDateien(QStringLiteral("..")).isEmpty());
}

TEST_F(Dateien, ListeInDerOrdnungDesDateibrowsers) {
    for (const char* n : {"Bild 10.png", "bild 2.png", "Anhang.docx", ".versteckt"})
        hilfen::schreibeDatei(QDir(b.anhaenge()).filePath(QStringLiteral("Q/") + QString::fromLatin1(n)), "x");
    QDir().mkpath(QDir(b.anhaenge()).filePath(QStringLiteral("Q/Unterordner")));
    EXPECT_EQ(namen(QStringLiteral("Q")), QStringList({"Anhang.docx", "bild 2.png", "Bild 10.png", "Unterordner"}));
}

TEST_F(Dateien, EntfernenNurImEigenenOrdner) {
    const QString kopie = b.legeDateiBei(QUrl::fromLocalFile(aussen(QStringLiteral("a.txt"))), QStringLiteral("Q"));
    const QString pdf = QDir(b.anhaenge()).filePath(QStringLiteral("Q.pdf"));
    hilfen::schreibeDatei(pdf, "%PDF");
    EXPECT_EQ(meldungVon([&] { b.entferneDatei(pdf, QStringLiteral("Q")); }), QStringLiteral("Eine Datei oder ein Ordner fehlt."));
    EXPECT_EQ(meldungVon([&] { b.entferneDatei(QDir(b.anhaenge()).filePath(QStringLiteral("Q/../Q.pdf")), QStringLiteral("Q")); }),
              QStringLiteral("Eine Datei oder ein Ordner fehlt."));
    EXPECT_TRUE(QFileInfo::exists(pdf));
    b.entferneDatei(kopie, QStringLiteral("Q"));
    EXPECT_FALSE(QFileInfo::exists(kopie));
    b.entferneDatei(kopie, QStringLiteral("Q"));  // already gone: nothing to do
}

TEST_F(Dateien, UmziehenBeimZusammenfuehren) {
    const QDir anhaenge(b.anhaenge());
    hilfen::schreibeDatei(anhaenge.filePath(QStringLiteral("ALT/Daten.csv")), "alt");
    hilfen::schreibeDatei(anhaenge.filePath(QStringLiteral("ALT/Protokoll.pdf")), "p");
    hilfen::schreibeDatei(anhaenge.filePath(QStringLiteral("NEU/Daten.csv")), "neu");
    b.nimmDateien(QStringLiteral("ALT"), QStringLiteral("NEU"));
    EXPECT_EQ(namen(QStringLiteral("NEU")), QStringList({"Daten 2.csv", "Daten.csv", "Protokoll.pdf"}));
    EXPECT_EQ(hilfen::liesDatei(anhaenge.filePath(QStringLiteral("NEU/Daten 2.csv"))), QByteArray("alt"));
    EXPECT_FALSE(QFileInfo::exists(anhaenge.filePath(QStringLiteral("ALT"))));
    b.nimmDateien(QStringLiteral("LEER"), QStringLiteral("NEU"));
    EXPECT_FALSE(QFileInfo::exists(anhaenge.filePath(QStringLiteral("LEER"))));
}

TEST(FreierName, ZaehltHoch) {
    QTemporaryDir d;
    const QDir ordner(d.path());
    for (const char* n : {"Bericht.pdf", "Bericht 2.pdf", "Notizen", "archiv.tar.gz", ".profil"})
        hilfen::schreibeDatei(ordner.filePath(QString::fromLatin1(n)), "x");
    const std::pair<const char*, const char*> faelle[] = {
        {"Bericht.pdf", "Bericht 3.pdf"}, {"Notizen", "Notizen 2"}, {"archiv.tar.gz", "archiv.tar 2.gz"},
        {".profil", ".profil 2"},         {"frei.txt", "frei.txt"},
    };
    for (const auto& [name, frei] : faelle)
        EXPECT_EQ(freierName(QString::fromLatin1(name), d.path()), ordner.filePath(QString::fromLatin1(frei))) << name;
}
