#include "LesewerftKern/Netz/Probenetz.hpp"

#include "hilfen.hpp"

#include <QTemporaryDir>

using namespace LesewerftKern;

TEST(Probenetz, ArgumenteUndDatenbankpfad) {
    QTemporaryDir tmp;
    QDir(tmp.path()).mkpath(QStringLiteral("bau/sicht"));
    QDir(tmp.path()).mkpath(QStringLiteral("sicht/bau"));
    const QString inSicht = tmp.filePath(QStringLiteral("bau/sicht/bibliothek.sqlite"));
    const QString verkehrt = tmp.filePath(QStringLiteral("sicht/bau/bibliothek.sqlite"));
    struct Fall {
        const char* name;
        QStringList argumente;
        std::optional<QString> datenbank;
        Probenetz erwartet;
    };
    const std::vector<Fall> faelle = {
        {"-netz echt", {"prog", "-netz", "echt"}, std::nullopt, Probenetz::echt()},
        {"-netz am Ende", {"prog", "-netz"}, std::nullopt, Probenetz::aus()},
        {"-netz aus", {"prog", "-netz", "aus"}, std::nullopt, Probenetz::aus()},
        {"-antworten gewinnt über echt", {"prog", "-netz", "echt", "-antworten", "/a"}, std::nullopt,
         Probenetz::aufgezeichnet("/a")},
        {"späteres -antworten ersetzt", {"prog", "-antworten", "/a", "-antworten", "/b"}, std::nullopt,
         Probenetz::aufgezeichnet("/b")},
        {"-antworten -netz", {"prog", "-antworten", "-netz", "echt"}, std::nullopt, Probenetz::aus()},
        {"zusammengezogen", {"prog", "-netzecht"}, std::nullopt, Probenetz::aus()},
        {"bau/sicht", {"prog"}, inSicht, Probenetz::echt()},
        {"sicht/bau", {"prog"}, verkehrt, Probenetz::aus()},
        {"ohne Pfad", {"prog"}, std::nullopt, Probenetz::aus()},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(probenetz(f.argumente, f.datenbank), f.erwartet);
    }
}

TEST(Probenetz, DarfLaden) {
    struct Fall {
        const char* adresse;
        bool ohneNetz;
        bool erwartet;
    };
    const std::vector<Fall> faelle = {
        {"about:blank", true, true},
        {"data:text/plain,hallo", true, true},
        {"file:///tmp/a.pdf", true, true},
        {"http://127.0.0.1:8080/x", true, true},
        {"http://localhost:8080/x", true, false},
        {"https://example.org/", true, false},
        {"ftp://127.0.0.1/", true, false},
        {"https://example.org/", false, true},
    };
    for (const auto& f : faelle) EXPECT_EQ(darfLaden(QUrl(QString::fromLatin1(f.adresse)), f.ohneNetz), f.erwartet) << f.adresse;
}

TEST(Probenetz, OhneSchluesselMaskiertNurDenWert) {
    struct Fall {
        const char* ein;
        const char* aus;
    };
    const std::vector<Fall> faelle = {
        {"https://x.org/a?b=1", "https://x.org/a?b=1"},
        {"https://x.org/a?api_key=GEHEIM&b=1", "https://x.org/a?api_key=…&b=1"},
        {"https://x.org/a?b=1&api_key=GEHEIM", "https://x.org/a?b=1&api_key=…"},
        {"https://x.org/a?my_api_key=GEHEIM", "https://x.org/a?my_api_key=GEHEIM"},
    };
    for (const auto& f : faelle) EXPECT_EQ(ohneSchluessel(QString::fromUtf8(f.ein)), QString::fromUtf8(f.aus));
}

TEST(Probenetz, UeberBibliothek) {
    const QUrl ziel(QStringLiteral("https://verlag.de/artikel/1"));
    struct Fall {
        const char* vorsatz;
        std::optional<QString> erwartet;
    };
    const std::vector<Fall> faelle = {
        {"http://proxy.uni.de/login?url=", std::nullopt},
        {"https:///ohnehost", std::nullopt},
        {"  https://proxy.uni.de/login?url=  ", QStringLiteral("https://proxy.uni.de/login?url=https://verlag.de/artikel/1")},
        {"https://proxy.uni.de/x?qurl=", QStringLiteral("https://proxy.uni.de/x?qurl=https%3A%2F%2Fverlag.de%2Fartikel%2F1")},
        {"https://proxy.uni.de/{url}/ende",
         QStringLiteral("https://proxy.uni.de/https%3A%2F%2Fverlag.de%2Fartikel%2F1/ende")},
        {"https://go.openathens.net/redirector/uni.de?url=",
         QStringLiteral("https://go.openathens.net/redirector/uni.de?url=https%3A%2F%2Fverlag.de%2Fartikel%2F1")},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.vorsatz);
        const auto r = ueberBibliothek(ziel, QString::fromUtf8(f.vorsatz));
        ASSERT_EQ(r.has_value(), f.erwartet.has_value());
        if (r) {
            EXPECT_EQ(QString::fromLatin1(r->toEncoded()), *f.erwartet);
        }
    }
}
