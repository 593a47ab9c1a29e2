// A writer killed in the middle of its work leaves a whole database: every
// block it committed is there completely, nothing of the block it was in.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "absturz.hpp"

using namespace LesewerftKern;

namespace {

constexpr int kZeilenJeZug = 5;
constexpr int kGemeldeteZuege = 200;

[[noreturn]] void schreibeBisZumEnde(const QString& pfad, int meldung) {
    try {
        Bibliothek b(pfad, false);
        for (int zug = 0;; ++zug) {
            b.inEinemZug([&] {
                b.schreibe([&](Verbindung& v) {
                    const QString projekt = QStringLiteral("P%1").arg(zug);
                    v.fuehreAus("INSERT INTO projekt (id, titel, typ, frage, zitierstil, ki_regel, erstellt) "
                                "VALUES (?, 'T', 'Hausarbeit', '', 'apa', 'erlaubt', '2031-03-07 10:00:00.000')",
                                projekt);
                    for (int i = 0; i < kZeilenJeZug; ++i)
                        v.fuehreAus("INSERT INTO etappe (id, projekt_id, titel, tag, rang) "
                                    "VALUES (?, ?, 'Etappe', '2031-04-01', ?)",
                                    QStringLiteral("E%1-%2").arg(zug).arg(i), projekt, i);
                });
            });
            const char gesichert = 1;
            if (write(meldung, &gesichert, 1) != 1) _exit(2);
        }
    } catch (...) {
        _exit(1);
    }
}

}  // namespace

TEST(Absturz, NachSigkillIstJederGesicherteZugGanz) {
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("bibliothek.sqlite"));
    { Bibliothek anlegen(pfad, false); }

    const Absturz a = toeteNachMeldungen(kGemeldeteZuege, [&](int meldung) { schreibeBisZumEnde(pfad, meldung); });
    ASSERT_EQ(a.gemeldet, kGemeldeteZuege) << "the writer ended before it was killed";
    ASSERT_TRUE(a.getoetet);

    Bibliothek b(pfad, false);
    b.lies([&](Verbindung& v) {
        auto pruefung = v.einmalig("PRAGMA integrity_check");
        ASSERT_TRUE(pruefung.schritt());
        EXPECT_EQ(pruefung.text(0), QStringLiteral("ok"));
        EXPECT_FALSE(pruefung.schritt());

        EXPECT_GE(*v.ganzzahl("SELECT count(*) FROM projekt"), kGemeldeteZuege);
        // Every project came with its milestones and its work section, all in one block.
        EXPECT_EQ(*v.ganzzahl("SELECT count(*) FROM projekt p WHERE "
                              "(SELECT count(*) FROM etappe e WHERE e.projekt_id = p.id) != ?",
                              kZeilenJeZug),
                  0);
        EXPECT_EQ(*v.ganzzahl("SELECT count(*) FROM projekt p WHERE NOT EXISTS "
                              "(SELECT 1 FROM bereich WHERE id = 'arbeit-' || p.id)"),
                  0);
        EXPECT_EQ(*v.ganzzahl("SELECT count(*) FROM etappe WHERE projekt_id NOT IN (SELECT id FROM projekt)"), 0);
        // The blocks committed in order: no gap among the projects.
        EXPECT_EQ(*v.ganzzahl("SELECT count(*) FROM projekt"),
                  *v.ganzzahl("SELECT max(CAST(substr(id, 2) AS INTEGER)) + 1 FROM projekt"));
    });
}
