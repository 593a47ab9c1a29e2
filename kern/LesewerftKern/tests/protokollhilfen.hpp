// A library in a temporary folder with one project, and rows of runs,
// searches and sources written directly, for the tests of the search
// protocol, hand searches and test articles.
#pragma once

#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include "hilfen.hpp"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace protokollhilfen {

using namespace LesewerftKern;

inline QDateTime utc(const char* text) { return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODateWithMs); }

// A CSL-JSON entry of an article by `name` in `jahr`.
inline QString eintrag(const QString& titel, const QString& name, int jahr, const QString& doi = {},
                       const QString& pmid = {}) {
    QString json = QStringLiteral(R"({"type":"article-journal","title":"%1","author":[{"family":"%2","given":"A."}],)"
                                  R"("issued":{"date-parts":[[%3]]})")
                       .arg(titel, name)
                       .arg(jahr);
    if (!doi.isEmpty()) json += QStringLiteral(R"(,"DOI":"%1")").arg(doi);
    if (!pmid.isEmpty()) json += QStringLiteral(R"(,"PMID":"%1")").arg(pmid);
    return json + QLatin1Char('}');
}

struct Bib : ::testing::Test {
    QTemporaryDir tmp;
    std::unique_ptr<Bibliothek> b;
    QString p = QStringLiteral("P1");

    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        b = std::make_unique<Bibliothek>(tmp.filePath(QStringLiteral("b.sqlite")), false);
        hilfen::projektRoh(*b, p);
    }

    // A run row with the table's defaults for what is not named.
    void lauf(const QString& id, const QString& art, const char* zeitpunkt, std::int64_t treffer = 0,
              const std::optional<QString>& fassung = std::nullopt, const QString& weggefallen = {},
              const QString& projekt = {}) {
        b->schreibe([&](Verbindung& v) {
            v.fuehreAus("INSERT INTO suchlauf (id, projekt_id, suchfassung_id, art, dienst, zeitpunkt, gesendet, "
                        "weggefallen, treffer, neu, schon_da, dubletten) VALUES (?, ?, ?, ?, 'pubmed', ?, 'q', ?, ?, 0, 0, 0)",
                        id, projekt.isEmpty() ? p : projekt, fassung, art, QString::fromLatin1(zeitpunkt), weggefallen,
                        treffer);
        });
    }

    // A saved search with one version numbered `nummer`; returns the version id.
    QString suche(const QString& id, const QString& titel, std::int64_t nummer = 1, const QString& projekt = {}) {
        const QString fassung = id + QStringLiteral("-f");
        b->schreibe([&](Verbindung& v) {
            v.fuehreAus("INSERT INTO suche (id, projekt_id, titel, entwurf, erstellt, geaendert, dienste) "
                        "VALUES (?, ?, ?, '{}', '2031-01-01 10:00:00.000', '2031-01-01 10:00:00.000', 'pubmed')",
                        id, projekt.isEmpty() ? p : projekt, titel);
            v.fuehreAus("INSERT INTO suchfassung (id, suche_id, nummer, strategie, erstellt) "
                        "VALUES (?, ?, ?, '{}', '2031-01-01 10:00:00.000')",
                        fassung, id, nummer);
        });
        return fassung;
    }

    // A source added to the project, optionally with a way in; its id.
    QString quelle(const QString& json, const std::optional<Weg>& weg = std::nullopt, const QString& projekt = {}) {
        return b->fuegeHinzu(json, std::nullopt, ProjektId(projekt.isEmpty() ? p : projekt), weg).quelle().id;
    }

    std::int64_t laeufe() { return hilfen::zahl(*b, "SELECT count(*) FROM suchlauf"); }
};

}  // namespace protokollhilfen
