// Helpers of the study data tests: a library with a project, interviews with
// transcripts, persons.
#pragma once

#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "hilfen.hpp"

#include <QTemporaryDir>

namespace studienhilfen {

using Zeilen = std::pair<std::int64_t, std::int64_t>;

inline QDateTime zeit(int minute) { return QDateTime(QDate(2031, 3, 7), QTime(10, 0), Qt::UTC).addSecs(60 * minute); }

inline std::vector<LesewerftKern::Absatzentwurf> entwuerfe(std::initializer_list<const char*> texte) {
    std::vector<LesewerftKern::Absatzentwurf> l;
    for (const char* t : texte) l.push_back({QStringLiteral("B"), QString::fromUtf8(t), std::nullopt});
    return l;
}

inline void person(LesewerftKern::Bibliothek& b, const char* id, bool ich = false) {
    b.schreibe([&](LesewerftKern::Verbindung& v) {
        v.fuehreAus("INSERT INTO person (id, name, farbe, ich, erstellt) VALUES (?, ?, 'moos', ?, ?)", id, id, ich,
                    zeit(0));
    });
}

struct Studie : ::testing::Test {
    QTemporaryDir ordner;
    LesewerftKern::Bibliothek b{ordner.filePath(QStringLiteral("bibliothek.sqlite")), false};
    int uhr = 0;

    void SetUp() override { hilfen::projektRoh(b, "P"); }
    QDateTime jetzt() { return zeit(++uhr); }

    // An interview whose transcript holds the texts, one paragraph each.
    LesewerftKern::Interview interview(std::initializer_list<const char*> texte) {
        auto i = b.legeInterviewAn(QStringLiteral("P"), std::nullopt, jetzt());
        b.setzeTranskript(i.id, entwuerfe(texte));
        return i;
    }
    // The id of line `zeile` (from 1).
    QString absatz(const LesewerftKern::Interview& i, int zeile) { return b.absaetze(i.id).at(zeile - 1).id; }
    QStringList texte(const LesewerftKern::Interview& i) {
        QStringList l;
        for (const auto& a : b.absaetze(i.id)) l << a.text;
        return l;
    }
    LesewerftKern::Kodierung kodiere(const LesewerftKern::Interview& i, int von, int bis, const QString& kategorie,
                                     std::optional<QString> person = std::nullopt) {
        return b.kodiere(absatz(i, von), absatz(i, bis), kategorie, person, jetzt());
    }
};

}  // namespace studienhilfen
