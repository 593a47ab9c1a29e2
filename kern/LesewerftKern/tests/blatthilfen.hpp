// A small library on a real file for the sheet tests: projects, sections and
// sheets written as rows, and single values read back.
#pragma once

#include "LesewerftKern/Blaetter/Bereiche.hpp"
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "hilfen.hpp"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <memory>

namespace blatthilfen {

inline QDateTime zeit(const char* text) {
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODateWithMs).toTimeZone(QTimeZone::utc());
}

class Blattbibliothek : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(ordner.isValid());
        b = std::make_unique<LesewerftKern::Bibliothek>(ordner.filePath(QStringLiteral("bibliothek.sqlite")), false);
    }

    QString projekt(const QString& id, const QString& typ = QStringLiteral("Hausarbeit"),
                    const QString& sprache = QStringLiteral("de")) {
        b->schreibe([&](LesewerftKern::Verbindung& v) {
            v.fuehreAus("INSERT INTO projekt (id, titel, typ, frage, zitierstil, ki_regel, erstellt, sprache) "
                        "VALUES (?, 'T', ?, '', 'apa', 'erlaubt', '2031-03-07 10:00:00.000', ?)",
                        id, typ, sprache);
        });
        return id;
    }

    QString bereich(const QString& projektId, const QString& id, int rang) {
        b->schreibe([&](LesewerftKern::Verbindung& v) {
            v.fuehreAus("INSERT INTO bereich (id, projekt_id, name, rang, erstellt) "
                        "VALUES (?, ?, ?, ?, '2031-03-07 10:00:00.000')",
                        id, projektId, id, rang);
        });
        return id;
    }

    // A sheet row as written by hand, for setting up places and ranks.
    QString blatt(const QString& projektId, const QString& id, const std::optional<QString>& bereichId,
                  const char* lage, int rang, const QString& markdown = QStringLiteral("Text"), bool material = false) {
        b->schreibe([&](LesewerftKern::Verbindung& v) {
            v.fuehreAus("INSERT INTO textblatt (id, projekt_id, bereich_id, lage, rang, markdown, material, "
                        "erstellt, geaendert) VALUES (?, ?, ?, ?, ?, ?, ?, '2031-03-07 10:00:00.000', "
                        "'2031-03-07 10:00:00.000')",
                        id, projektId, bereichId, lage, rang, markdown, material);
        });
        return id;
    }

    // The ids of the sheet rows that `schritt` updates, in order, seen by a
    // trigger of the writer alone; library calls inside share its block.
    template <class F>
    QStringList geschriebeneBlaetter(F&& schritt) {
        return b->inEinemZug([&] { return b->schreibe([&](LesewerftKern::Verbindung& v) {
            v.skript("CREATE TEMP TABLE geschrieben (id TEXT);"
                     "CREATE TEMP TRIGGER merke AFTER UPDATE ON main.textblatt BEGIN "
                     "INSERT INTO geschrieben VALUES (NEW.id); END;");
            schritt(v);
            QStringList liste;
            {
                auto a = v.einmalig("SELECT id FROM geschrieben ORDER BY rowid");
                while (a.schritt()) liste.push_back(a.text(0));
            }
            v.skript("DROP TRIGGER merke; DROP TABLE geschrieben;");
            return liste;
        }); });
    }

    template <class... A>
    std::int64_t zahl(const char* sql, const A&... werte) {
        return b->lies([&](LesewerftKern::Verbindung& v) { return v.ganzzahl(sql, werte...).value_or(-1); });
    }

    template <class... A>
    std::optional<QString> text(const char* sql, const A&... werte) {
        return b->lies([&](LesewerftKern::Verbindung& v) -> std::optional<QString> {
            auto a = v.anweisung(sql);
            a.mit(werte...);
            if (!a.schritt() || a.istNull(0)) return std::nullopt;
            return a.text(0);
        });
    }

    QTemporaryDir ordner;
    std::unique_ptr<LesewerftKern::Bibliothek> b;
};

// A library with one project "P" and its work section, and the living sheets
// of a place read back in rank order.
class Blattplaetze : public Blattbibliothek {
  protected:
    QString p, w;
    void SetUp() override {
        Blattbibliothek::SetUp();
        p = projekt(QStringLiteral("P"));
        w = LesewerftKern::arbeitsbereich(p);
    }
    // Sheets "A", "B", ... in the main group of the section, ranks 0, 1, ...
    void reihe(int anzahl, const QString& bereichId) {
        for (int i = 0; i < anzahl; ++i) blatt(p, QString(QChar(u'A' + i)), bereichId, "haupt", i);
    }
    // The living ids of a place in rank order, with their ranks checked to run 0, 1, 2, ...
    QStringList platz(const std::optional<QString>& bereichId, const char* lage) {
        return b->lies([&](LesewerftKern::Verbindung& v) {
            auto a = v.anweisung("SELECT id, rang FROM textblatt WHERE bereich_id IS ? AND lage = ? "
                                 "AND geloescht IS NULL ORDER BY rang");
            a.mit(bereichId, lage);
            QStringList liste;
            while (a.schritt()) {
                EXPECT_EQ(a.ganzzahl(1), liste.size()) << a.text(0).toStdString();
                liste.push_back(a.text(0));
            }
            return liste;
        });
    }
};

inline QStringList ids(const std::vector<LesewerftKern::Textblatt>& blaetter) {
    QStringList liste;
    for (const auto& t : blaetter) liste.push_back(t.id);
    return liste;
}

}  // namespace blatthilfen
