// A process killed while it saves sheets leaves a whole database: every
// sheet holds one text that was saved whole, and its text state agrees.
#include "LesewerftKern/Grund/Kernbytes.hpp"
#include "blatthilfen.hpp"

#include "absturz.hpp"

using namespace LesewerftKern;

namespace {

constexpr int kBlaetter = 3;
constexpr int kGemeldet = 150;

QString textNummer(int blatt, int runde) {
    // Long enough that a torn write could not pass for a whole one.
    return QStringLiteral("Blatt %1, Runde %2: ").arg(blatt).arg(runde) + QString(400, QLatin1Char('a' + runde % 26));
}

[[noreturn]] void sichereBisZumEnde(const QString& pfad, int meldung) {
    try {
        Bibliothek b(pfad, false);
        QDateTime jetzt = QDateTime::fromString(QStringLiteral("2031-03-09T10:00:00.000Z"), Qt::ISODateWithMs);
        for (int runde = 1;; ++runde) {
            jetzt = jetzt.addSecs(1200);
            for (int i = 0; i < kBlaetter; ++i) b.sichere(BlattId(QStringLiteral("S%1").arg(i)), textNummer(i, runde), jetzt);
            const char gesichert = 1;
            if (write(meldung, &gesichert, 1) != 1) _exit(2);
        }
    } catch (...) {
        _exit(1);
    }
}

TEST(BlattAbsturz, NachSigkillHaeltJedesBlattEinenGanzenText) {
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("bibliothek.sqlite"));
    {
        Bibliothek b(pfad, false);
        b.schreibe([&](Verbindung& v) {
            v.fuehreAus("INSERT INTO projekt (id, titel, typ, frage, zitierstil, ki_regel, erstellt) "
                        "VALUES ('P', 'T', 'Hausarbeit', '', 'apa', 'erlaubt', '2031-03-07 10:00:00.000')");
            for (int i = 0; i < kBlaetter; ++i) {
                const QString text = textNummer(i, 0);
                v.fuehreAus("INSERT INTO textblatt (id, projekt_id, bereich_id, lage, rang, markdown, erstellt, "
                            "geaendert, stand) VALUES (?, 'P', 'arbeit-P', 'haupt', ?, ?, "
                            "'2031-03-07 10:00:00.000', '2031-03-07 10:00:00.000', ?)",
                            QStringLiteral("S%1").arg(i), i, text,
                            ausBytes(Rechenkern::textstandNachziehen({}, text.toStdString(), 7, "ANDERE")));
            }
        });
    }

    const Absturz a = toeteNachMeldungen(kGemeldet, [&](int meldung) { sichereBisZumEnde(pfad, meldung); });
    ASSERT_EQ(a.gemeldet, kGemeldet) << "the saving process ended early";
    ASSERT_TRUE(a.getoetet);

    Bibliothek b(pfad, false);
    EXPECT_EQ(b.lies([](Verbindung& v) {
        auto a = v.anweisung("PRAGMA integrity_check");
        a.schritt();
        return a.text(0);
    }),
              QStringLiteral("ok"));
    for (int i = 0; i < kBlaetter; ++i) {
        const auto [markdown, stand] = b.lies([&](Verbindung& v) {
            auto a = v.anweisung("SELECT markdown, stand FROM textblatt WHERE id = ?");
            a.mit(QStringLiteral("S%1").arg(i));
            a.schritt();
            return std::pair{a.text(0), a.bytes(1)};
        });
        const int runde = markdown.section(QLatin1Char(' '), 3, 3).chopped(1).toInt();
        EXPECT_GE(runde, kGemeldet);
        EXPECT_EQ(markdown, textNummer(i, runde));
        EXPECT_EQ(QString::fromStdString(Rechenkern::textstandText(alsBytes(stand))), markdown);
    }
}

}  // namespace
