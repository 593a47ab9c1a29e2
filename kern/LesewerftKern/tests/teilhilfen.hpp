// For the tests of splitting and merging sheets: margin notes and keywords
// written as rows, where a note stands now, and everything a sheet operation
// may write, read back at once to show that a refused operation wrote nothing.
#pragma once

#include "blatthilfen.hpp"

#include <utility>
#include <vector>

namespace teilhilfen {

using blatthilfen::zeit;

struct Abbild {
    std::vector<LesewerftKern::Textblatt> blaetter;
    QStringList schlagwoerter;
    std::vector<LesewerftKern::Randnotiz> notizen;
    QStringList staende;
    bool operator==(const Abbild&) const = default;
};

class Teilplaetze : public blatthilfen::Blattplaetze {
  protected:
    void notiz(const QString& id, const QString& blattId, std::int64_t stelle) {
        b->schreibe([&](LesewerftKern::Verbindung& v) {
            LesewerftKern::Randnotiz{.id = id,
                                     .blatt = blattId,
                                     .text = QStringLiteral("Notiz ") + id,
                                     .stelle = stelle,
                                     .zitat = QStringLiteral("zitiert"),
                                     .erstellt = zeit("2031-03-08T09:00:00.000Z"),
                                     .person = QStringLiteral("PERSON"),
                                     .erledigt = std::nullopt,
                                     .fuer = std::nullopt,
                                     .ersatz = QStringLiteral("neu")}
                .fuegeEin(v);
        });
    }
    // The sheet and position of a note.
    std::pair<QString, std::int64_t> anker(const QString& notizId) {
        return b->lies([&](LesewerftKern::Verbindung& v) {
            auto a = v.anweisung("SELECT textblatt_id, stelle FROM textblatt_notiz WHERE id = ?");
            a.mit(notizId);
            EXPECT_TRUE(a.schritt()) << notizId.toStdString();
            return std::pair{a.text(0), a.ganzzahl(1)};
        });
    }
    LesewerftKern::Randnotiz notizRoh(const QString& notizId) {
        return b->lies([&](LesewerftKern::Verbindung& v) {
            auto a = v.anweisung("SELECT * FROM textblatt_notiz WHERE id = ?");
            a.mit(notizId);
            EXPECT_TRUE(a.schritt()) << notizId.toStdString();
            return LesewerftKern::Randnotiz::ausZeile(a);
        });
    }
    void schlagwort(const QString& blattId, const QString& name) {
        b->schreibe([&](LesewerftKern::Verbindung& v) {
            v.fuehreAus("INSERT INTO blattschlagwort (blatt_id, name) VALUES (?, ?)", blattId, name);
        });
    }
    QStringList schlagwoerter(const QString& blattId) {
        return b->lies([&](LesewerftKern::Verbindung& v) { return LesewerftKern::schlagwoerterVon(v, blattId); });
    }
    LesewerftKern::Textblatt zeile(const QString& id) {
        return b->lies([&](LesewerftKern::Verbindung& v) {
            const auto gelesen = LesewerftKern::zeilen(v, QStringList{id});
            EXPECT_EQ(gelesen.size(), 1u) << id.toStdString();
            return gelesen.empty() ? LesewerftKern::Textblatt{} : gelesen.front();
        });
    }
    void weg(const QString& blattId) {
        b->schreibe([&](LesewerftKern::Verbindung& v) {
            v.fuehreAus("UPDATE textblatt SET geloescht = '2031-03-08 10:00:00.000' WHERE id = ?", blattId);
        });
    }
    // Every row of the tables that splitting and merging write.
    Abbild abbild() {
        return b->lies([&](LesewerftKern::Verbindung& v) {
            Abbild a;
            {
                auto s = v.anweisung("SELECT * FROM textblatt ORDER BY rowid");
                while (s.schritt()) a.blaetter.push_back(LesewerftKern::Textblatt::ausZeile(s));
            }
            {
                auto s = v.anweisung("SELECT blatt_id || '/' || name FROM blattschlagwort ORDER BY rowid");
                while (s.schritt()) a.schlagwoerter.push_back(s.text(0));
            }
            {
                auto s = v.anweisung("SELECT * FROM textblatt_notiz ORDER BY id");
                while (s.schritt()) a.notizen.push_back(LesewerftKern::Randnotiz::ausZeile(s));
            }
            {
                auto s = v.anweisung("SELECT id || '/' || ifnull(hex(stand), '-') FROM textblatt ORDER BY rowid");
                while (s.schritt()) a.staende.push_back(s.text(0));
            }
            return a;
        });
    }
};

}  // namespace teilhilfen
