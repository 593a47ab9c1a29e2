#include "LesewerftKern/Netz/Schluessel.hpp"

#include "hilfen.hpp"

#include <QSettings>
#include <QTemporaryDir>

using namespace LesewerftKern;

TEST(Schluessel, Schluesselwert) {
    EXPECT_EQ(schluesselwert(std::nullopt), std::nullopt);
    EXPECT_EQ(schluesselwert(QStringLiteral("  \n")), std::nullopt);
    EXPECT_EQ(schluesselwert(QStringLiteral("  abc123\n")), QStringLiteral("abc123"));
}

TEST(Schluessel, SichernInSchritten) {
    struct Fall {
        const char* name;
        std::optional<QString> wert;
        std::vector<int> status;  // the answers of the steps, in order
        std::vector<Schluesselschritt> erwarteteSchritte;
        bool erfolg;
    };
    using S = Schluesselschritt;
    const std::vector<Fall> faelle = {
        {"entfernen", std::nullopt, {0}, {S::entfernen}, true},
        {"nie gespeichert entfernen", std::nullopt, {schluesselFehlt}, {S::entfernen}, true},
        {"entfernen verweigert", std::nullopt, {-1}, {S::entfernen}, false},
        {"ändern", QStringLiteral("k"), {0}, {S::aendern}, true},
        {"neu anlegen", QStringLiteral("k"), {schluesselFehlt, 0}, {S::aendern, S::anlegen}, true},
        {"anlegen scheitert", QStringLiteral("k"), {schluesselFehlt, -5}, {S::aendern, S::anlegen}, false},
        {"ändern scheitert anders: kein Anlegen", QStringLiteral("k"), {-25293}, {S::aendern}, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        std::vector<Schluesselschritt> schritte;
        const bool ok = sichereSchluessel(f.wert, [&](Schluesselschritt s) {
            schritte.push_back(s);
            return f.status.at(schritte.size() - 1);
        });
        EXPECT_EQ(ok, f.erfolg);
        EXPECT_EQ(schritte, f.erwarteteSchritte);
    }
    EXPECT_EQ(schluessellesung(0), Schluessellesung::gelesen);
    EXPECT_EQ(schluessellesung(schluesselFehlt), Schluessellesung::keiner);
    EXPECT_EQ(schluessellesung(-1), Schluessellesung::verweigert);
}

TEST(Schluessel, KopieLiestJedenDienstEinmal) {
    Schluesselkopie kopie;
    int gelesen = 0;
    const Schluesselleser leser = [&](const QString& d) -> std::optional<QString> {
        ++gelesen;
        return d == QLatin1String("pubmed") ? std::optional<QString>(QStringLiteral(" k1 ")) : std::nullopt;
    };
    EXPECT_EQ(kopie.wert("pubmed", leser), QStringLiteral("k1"));
    EXPECT_EQ(kopie.wert("pubmed", leser), QStringLiteral("k1"));
    EXPECT_EQ(kopie.wert("openalex", leser), std::nullopt);
    EXPECT_EQ(kopie.wert("openalex", leser), std::nullopt);
    EXPECT_EQ(gelesen, 2);
    kopie.merke(std::nullopt, "pubmed");
    EXPECT_EQ(kopie.wert("pubmed", leser), std::nullopt);
    EXPECT_EQ(gelesen, 2);
}

TEST(Schluessel, ProbebauLiestAusDenEinstellungen) {
    QTemporaryDir tmp;
    QSettings ablage(tmp.filePath("e.ini"), QSettings::IniFormat);
    ablage.setValue("schluessel-pubmed", " abc \n");
    ablage.setValue("schluessel-openalex", "   ");
    const Schluesselleser leser = schluesselAusEinstellungen(ablage);
    EXPECT_EQ(leser("pubmed"), QStringLiteral("abc"));
    EXPECT_EQ(leser("openalex"), std::nullopt);
    EXPECT_EQ(leser("eric"), std::nullopt);
}
