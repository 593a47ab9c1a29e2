// Material sheets: a new set-aside sheet at the end of its group with its
// undo record, the take-over noted in the AI log in the same transaction,
// and the flag that leaves a sheet's headings out of the numbering.
#include "LesewerftKern/Projekte/KIProtokoll.hpp"
#include "LesewerftKern/Grund/Meldung.hpp"
#include "blatthilfen.hpp"

#include <sqlite3.h>

using namespace LesewerftKern;
using blatthilfen::ids;
using blatthilfen::zeit;

namespace {

const QDateTime kJetzt = zeit("2031-03-09T12:00:00.000Z");

class Materialblaetter : public blatthilfen::Blattplaetze {
  protected:
    void protokoll(const QString& id, const QString& uebernommen = QString()) {
        b->schreibe([&](Verbindung& v) {
            v.fuehreAus("INSERT INTO ki_protokoll (id, projekt_id, hilfe, fassung, zeitpunkt, gesendet, uebernommen) "
                        "VALUES (?, ?, 'frage', 1, '2031-03-09 11:00:00.000', 'Frage', ?)",
                        id, p, uebernommen);
        });
    }
    std::optional<QString> uebernommen(const QString& id) {
        return text("SELECT uebernommen FROM ki_protokoll WHERE id = ?", id);
    }
    // Everything the failing calls could touch, as one text.
    QString stand() {
        return b->lies([](Verbindung& v) {
            QString s;
            auto a = v.anweisung("SELECT id || ':' || ifnull(bereich_id, '-') || ':' || lage || ':' || rang || ':' || "
                                 "material FROM textblatt ORDER BY id");
            while (a.schritt()) s += a.text(0) + QLatin1Char(' ');
            auto k = v.anweisung("SELECT id || ':' || uebernommen FROM ki_protokoll ORDER BY id");
            while (k.schritt()) s += k.text(0) + QLatin1Char(' ');
            return s;
        });
    }
};

// ------------------------------------------------------ the new sheet

TEST_F(Materialblaetter, ErstesMaterialBlatt) {
    blatt(p, QStringLiteral("H"), w, "haupt", 0);
    const Materialanlage m = b->legeMaterialAn(p, QStringLiteral("> Zitat"), kJetzt, std::nullopt);
    const Textblatt& t = m.neu;
    EXPECT_EQ(t.id.size(), 36);
    EXPECT_EQ(t.id, t.id.toUpper());
    EXPECT_EQ(t.projektId, p);
    EXPECT_FALSE(t.bereichId);
    EXPECT_EQ(t.lage, Lage::ablage);
    EXPECT_EQ(t.rang, 0);
    EXPECT_EQ(t.markdown, QStringLiteral("> Zitat"));
    EXPECT_FALSE(t.ohneNummer);
    EXPECT_FALSE(t.material);
    EXPECT_FALSE(t.ziel);
    EXPECT_EQ(t.zielMass, QStringLiteral("woerter"));
    EXPECT_EQ(t.zielArt, QStringLiteral("mindestens"));
    EXPECT_FALSE(t.zielBis || t.zielTag || t.zielTagesanfang || t.zustaendig || t.geloescht);
    EXPECT_EQ(t.anmerkung, QString());
    EXPECT_EQ(t.erstellt, kJetzt);
    EXPECT_EQ(t.geaendert, kJetzt);
    // No text state until the first save.
    EXPECT_EQ(zahl("SELECT stand IS NULL FROM textblatt WHERE id = ?", t.id), 1);
    EXPECT_TRUE(m.wechsel.vorher.empty());
    EXPECT_EQ(m.wechsel.nachher, std::vector<Textblatt>{t});
    EXPECT_TRUE(m.wechsel.schlagwortwechsel.empty());
    EXPECT_TRUE(m.wechsel.notizen.empty());
    EXPECT_EQ(b->blaetter(p).back(), t);
}

TEST_F(Materialblaetter, AmEndeDerAblageMitLueckenlosenRaengen) {
    blatt(p, QStringLiteral("A"), std::nullopt, "ablage", 0);
    blatt(p, QStringLiteral("B"), std::nullopt, "ablage", 5);
    blatt(p, QStringLiteral("C"), std::nullopt, "ablage", 9, QStringLiteral("Text"), true);
    blatt(p, QStringLiteral("H"), w, "haupt", 7);
    const QString q = projekt(QStringLiteral("Q"));
    blatt(q, QStringLiteral("F"), std::nullopt, "ablage", 4);
    Materialanlage m;
    const QStringList geschrieben = geschriebeneBlaetter([&](Verbindung&) {
        m = b->legeMaterialAn(p, QStringLiteral("neu"), kJetzt, std::nullopt);
    });
    // Only the sheets whose rank or flag changes are written.
    EXPECT_EQ(geschrieben, (QStringList{"B", "C"}));
    EXPECT_EQ(m.neu.rang, 3);
    QStringList abgelegt;
    for (const Textblatt& t : b->blaetter(p))
        if (t.lage == Lage::ablage) abgelegt << t.id + QLatin1Char(':') + QString::number(t.rang);
    EXPECT_EQ(abgelegt, (QStringList{"A:0", "B:1", "C:2", m.neu.id + ":3"}));
    EXPECT_EQ(zahl("SELECT rang FROM textblatt WHERE id = 'F'"), 4);
    EXPECT_EQ(zahl("SELECT rang FROM textblatt WHERE id = 'H'"), 7);
    // The set-aside group never keeps the material flag.
    EXPECT_EQ(zahl("SELECT material FROM textblatt WHERE id = 'C'"), 0);

    EXPECT_EQ(ids(m.wechsel.vorher), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(m.wechsel.vorher[1].rang, 5);
    EXPECT_EQ(m.wechsel.vorher[2].rang, 9);
    EXPECT_TRUE(m.wechsel.vorher[2].material);
    EXPECT_EQ(ids(m.wechsel.nachher), (QStringList{"A", "B", "C", m.neu.id}));
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(m.wechsel.nachher[i].rang, static_cast<std::int64_t>(i));
    EXPECT_FALSE(m.wechsel.nachher[2].material);
    EXPECT_EQ(m.wechsel.nachher[3], m.neu);
}

// ------------------------------------------------------ the AI log note

TEST_F(Materialblaetter, UebernahmeImKIProtokoll) {
    protokoll(QStringLiteral("K1"));
    b->legeMaterialAn(p, QStringLiteral("Antwort"), kJetzt,
                      KIVermerk{QStringLiteral("  Als Material\r\n übernommen \u2028"), QStringLiteral("K1")});
    EXPECT_EQ(uebernommen(QStringLiteral("K1")), QStringLiteral("Als Material übernommen"));
    b->legeMaterialAn(p, QStringLiteral("Gespräch"), kJetzt,
                      KIVermerk{QStringLiteral("Gespräch gesichert"), QStringLiteral("K1")});
    EXPECT_EQ(uebernommen(QStringLiteral("K1")), QStringLiteral("Als Material übernommen\nGespräch gesichert"));
    EXPECT_EQ(platz(std::nullopt, "ablage").size(), 2);
}

TEST_F(Materialblaetter, OhneKIEintragEntstehtNichts) {
    protokoll(QStringLiteral("K1"), QStringLiteral("früher"));
    blatt(p, QStringLiteral("A"), std::nullopt, "ablage", 5, QStringLiteral("Text"), true);
    const QString davor = stand();
    const struct {
        const char* was;
        KIVermerk vermerk;
    } faelle[] = {
        {"Zeile nur Leerzeichen und Umbrueche", {QStringLiteral(" \t\n \u2029 "), QStringLiteral("K1")}},
        {"Leere Zeile", {QString(), QStringLiteral("K1")}},
        {"Eintrag fehlt", {QStringLiteral("übernommen"), QStringLiteral("K2")}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        try {
            b->legeMaterialAn(p, QStringLiteral("Antwort"), kJetzt, f.vermerk);
            ADD_FAILURE() << "no failure";
        } catch (const Datenbankfehler& e) {
            EXPECT_EQ(e.code(), SQLITE_ERROR);
            EXPECT_EQ(e.nachricht(), std::optional<std::string>("KI-Eintrag fehlt"));
            EXPECT_EQ(meldung(e), QStringLiteral("Die Bibliothek ließ sich nicht lesen oder speichern."));
        }
        EXPECT_EQ(stand(), davor);
    }
}

TEST_F(Materialblaetter, PlatzhalterImMaterial) {
    blatt(p, QStringLiteral("A"), std::nullopt, "ablage", 5);
    const QString davor = stand();
    EXPECT_THROW(b->legeMaterialAn(p, QStringLiteral("Beleg \uFFFC hier"), kJetzt, std::nullopt),
                 PlatzhalterImText);
    EXPECT_EQ(stand(), davor);
}

TEST_F(Materialblaetter, ImZugDesAufrufersGehtAllesZurueck) {
    protokoll(QStringLiteral("K1"));
    const QString davor = stand();
    EXPECT_THROW(b->inEinemZug([&] {
        b->legeMaterialAn(p, QStringLiteral("eins"), kJetzt, KIVermerk{QStringLiteral("ok"), QStringLiteral("K1")});
        b->legeMaterialAn(p, QStringLiteral("zwei"), kJetzt, KIVermerk{QStringLiteral("ok"), QStringLiteral("K9")});
    }), Datenbankfehler);
    EXPECT_EQ(stand(), davor);
}

TEST(Vermerkzeile, EineZeileAusDenStuecken) {
    const struct {
        QString text, zeile;
    } faelle[] = {
        {QStringLiteral("eins"), QStringLiteral("eins")},
        {QStringLiteral("\teins  \n  zwei\r\ndrei\u2028vier\u2029"), QStringLiteral("eins zwei drei vier")},
        {QStringLiteral("a\n\n\nb"), QStringLiteral("a b")},
        {QStringLiteral("innen  bleibt\u00a0doppelt"), QStringLiteral("innen  bleibt\u00a0doppelt")},
        {QStringLiteral("\u2003rand\u3000"), QStringLiteral("rand")},
        {QStringLiteral(" \n\t\r "), QString()},
    };
    for (const auto& f : faelle) EXPECT_EQ(vermerkzeile(f.text), f.zeile) << f.text.toStdString();
}

// ------------------------------------------------------ unnumbered headings

TEST_F(Materialblaetter, OhneNummer) {
    blatt(p, QStringLiteral("A"), w, "haupt", 0);
    blatt(p, QStringLiteral("T"), w, "haupt", 1);
    b->loesche(BlattId(QStringLiteral("T")), kJetzt);
    const auto geaendert = text("SELECT geaendert FROM textblatt WHERE id = 'A'");
    b->setzeOhneNummer(QStringLiteral("A"), true);
    EXPECT_EQ(zahl("SELECT ohne_nummer FROM textblatt WHERE id = 'A'"), 1);
    EXPECT_EQ(text("SELECT geaendert FROM textblatt WHERE id = 'A'"), geaendert);
    // The current value again still counts as a change.
    EXPECT_NO_THROW(b->setzeOhneNummer(QStringLiteral("A"), true));
    b->setzeOhneNummer(QStringLiteral("A"), false);
    EXPECT_EQ(zahl("SELECT ohne_nummer FROM textblatt WHERE id = 'A'"), 0);
    // A sheet in the trash gets the flag too.
    b->setzeOhneNummer(QStringLiteral("T"), true);
    EXPECT_EQ(zahl("SELECT ohne_nummer FROM textblatt WHERE id = 'T'"), 1);
    EXPECT_THROW(b->setzeOhneNummer(QStringLiteral("NIE"), true), BlattFehlt);
}

}  // namespace
