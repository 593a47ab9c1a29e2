// Linking recognised citations in all sheets of a project: what is written,
// the undo record of the places touched, the numbered list from the
// set-aside sheets, the preview, and the rollback on failure.
#include "LesewerftKern/Blaetter/Bereiche.hpp"
#include "blatthilfen.hpp"

using namespace LesewerftKern;
using blatthilfen::ids;
using blatthilfen::zeit;

namespace {

const QDateTime kJetzt = zeit("2031-03-09T12:00:00.000Z");
const QString kMueller = QStringLiteral("aaaaaaaa-0000-4000-8000-000000000001");
const QString kMeier = QStringLiteral("bbbbbbbb-0000-4000-8000-000000000002");

QString u8(const char* s) { return QString::fromUtf8(s); }

QString csl(const char* familie, int jahr) {
    return u8(R"({"author":[{"family":"%1"}],"issued":{"date-parts":[[%2]]},"title":"Titel"})")
        .arg(u8(familie))
        .arg(jahr);
}

class Belegverknuepfen : public blatthilfen::Blattplaetze {
  protected:
    void quelle(const QString& id, const QString& cslJson, const QString& notiz = {}, bool imPapierkorb = false) {
        b->schreibe([&](Verbindung& v) {
            v.fuehreAus("INSERT INTO quelle (id, csl_json, hinzugefuegt, notiz, geloescht) "
                        "VALUES (?, ?, '2031-03-07 10:00:00.000', ?, ?)",
                        id, cslJson, notiz,
                        imPapierkorb ? std::optional<QString>(QStringLiteral("2031-03-08 10:00:00.000"))
                                     : std::optional<QString>());
            v.fuehreAus("INSERT INTO zuordnung (projekt_id, quelle_id) VALUES (?, ?)", p, id);
        });
    }
    QString markdown(const QString& blattId) {
        return text("SELECT markdown FROM textblatt WHERE id = ?", blattId).value_or(QString());
    }
};

TEST_F(Belegverknuepfen, OhneVerknuepfungWirdNichtsGeschrieben) {
    quelle(kMueller, csl("Müller", 2019));
    blatt(p, QStringLiteral("A"), w, "haupt", 0, u8("Wie (Huber 2017) zeigt."));
    blatt(p, QStringLiteral("B"), w, "haupt", 1, u8("Auch (Huber 2017) und (Jung 2001)."));

    const Belegvorschau vorschau = b->belegvorschau(p);
    EXPECT_EQ(vorschau.verknuepfbar, 0);
    EXPECT_EQ(vorschau.offen, (QStringList{u8("(Huber 2017)"), u8("(Jung 2001)")}));

    Belegverknuepfung ergebnis;
    const QStringList geschrieben =
        geschriebeneBlaetter([&](Verbindung&) { ergebnis = b->verknuepfeBelege(p, kJetzt); });
    EXPECT_TRUE(geschrieben.isEmpty());
    EXPECT_TRUE(ergebnis.wechsel.vorher.empty());
    EXPECT_TRUE(ergebnis.wechsel.nachher.empty());
    EXPECT_EQ(ergebnis.verknuepft, 0);
    EXPECT_EQ(ergebnis.offen, vorschau.offen);
}

TEST_F(Belegverknuepfen, SchreibtGeaenderteBlaetterUndMerktIhrePlaetze) {
    quelle(kMueller, csl("Müller", 2019));
    quelle(kMeier, csl("Meier", 2018));
    const QString andere = bereich(p, QStringLiteral("S2"), 1);
    blatt(p, QStringLiteral("A"), w, "haupt", 0, u8("Erst (Müller 2019).^[Meier 2018.]"));
    blatt(p, QStringLiteral("B"), w, "haupt", 1, u8("Nichts hier."));
    blatt(p, QStringLiteral("V"), w, "vorn", 0, u8("Vorwort (Huber 2017)."));
    blatt(p, QStringLiteral("C"), andere, "haupt", 0, u8("Auch (Huber 2017)."));
    // Another project's source is no pattern here.
    projekt(QStringLiteral("Q"));
    b->schreibe([&](Verbindung& v) {
        v.fuehreAus("INSERT INTO quelle (id, csl_json, hinzugefuegt) VALUES ('fremd', ?, '2031-03-07 10:00:00.000')",
                    csl("Huber", 2017));
        v.fuehreAus("INSERT INTO zuordnung (projekt_id, quelle_id) VALUES ('Q', 'fremd')");
    });

    const Belegvorschau vorschau = b->belegvorschau(p);
    EXPECT_EQ(vorschau.verknuepfbar, 2);
    EXPECT_EQ(vorschau.offen, QStringList{u8("(Huber 2017)")});
    EXPECT_EQ(markdown(QStringLiteral("A")), u8("Erst (Müller 2019).^[Meier 2018.]"));

    Belegverknuepfung ergebnis;
    const QStringList geschrieben =
        geschriebeneBlaetter([&](Verbindung&) { ergebnis = b->verknuepfeBelege(p, kJetzt); });
    EXPECT_EQ(geschrieben, QStringList{QStringLiteral("A")});
    const QString neu = u8("Erst [@") + kMueller + u8("]. [@") + kMeier + u8("]");
    EXPECT_EQ(markdown(QStringLiteral("A")), neu);
    EXPECT_EQ(ergebnis.verknuepft, 2);
    EXPECT_EQ(ergebnis.ausFussnoten, 1);
    EXPECT_EQ(ergebnis.ausNummern, 0);
    EXPECT_EQ(ergebnis.offen, QStringList{u8("(Huber 2017)")});

    // Every living sheet of the changed place, unchanged ones too; no other place.
    EXPECT_EQ(ids(ergebnis.wechsel.vorher), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(ids(ergebnis.wechsel.nachher), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(ergebnis.wechsel.vorher[0].markdown, u8("Erst (Müller 2019).^[Meier 2018.]"));
    EXPECT_EQ(ergebnis.wechsel.nachher[0].markdown, neu);
    EXPECT_EQ(ergebnis.wechsel.nachher[0].geaendert, kJetzt);
    EXPECT_EQ(ergebnis.wechsel.nachher[1], ergebnis.wechsel.vorher[1]);
    EXPECT_TRUE(ergebnis.wechsel.schlagwortwechsel.empty());
    EXPECT_TRUE(ergebnis.wechsel.notizen.empty());
}

TEST_F(Belegverknuepfen, NummernAusDemAbgelegtenVerzeichnis) {
    const QString eintrag = u8("Müller H. Pflege im Wandel. 2019.");
    // Two sources with the entry as their note: the one the query reads
    // first keeps it.
    quelle(kMueller, csl("Müller", 2019), eintrag);
    quelle(kMeier, csl("Meier", 2018), eintrag);
    const QString erste = *text("SELECT q.id FROM quelle q JOIN zuordnung z ON z.quelle_id = q.id "
                                "WHERE z.projekt_id = ? AND q.geloescht IS NULL",
                                p);
    const QString verzeichnis = u8("Literatur\n\n[3] ") + eintrag + u8("\n");
    blatt(p, QStringLiteral("L"), std::nullopt, "ablage", 0, verzeichnis);
    blatt(p, QStringLiteral("A"), w, "haupt", 0, u8("Wie gezeigt [3]. Nicht [5]."));

    const auto ergebnis = b->verknuepfeBelege(p, kJetzt);
    EXPECT_EQ(markdown(QStringLiteral("A")), u8("Wie gezeigt [@") + erste + u8("]. Nicht [5]."));
    EXPECT_EQ(markdown(QStringLiteral("L")), verzeichnis);
    EXPECT_EQ(ergebnis.verknuepft, 1);
    EXPECT_EQ(ergebnis.ausNummern, 1);
    EXPECT_EQ(ids(ergebnis.wechsel.vorher), QStringList{QStringLiteral("A")});
}

TEST_F(Belegverknuepfen, VerzeichnisEintragOhneNotizLiestDerKern) {
    quelle(kMueller, csl("Müller", 2019));
    quelle(kMeier, csl("Meier", 2018));
    blatt(p, QStringLiteral("L"), std::nullopt, "ablage", 0,
          u8("[1] Meier K. Versorgung im Quartier. Stuttgart: Kohlhammer; 2018.\n"
             "[2] Müller H. Pflege im Wandel. Pflegezeitschrift. 2019;72(3):12-5.\n"));
    blatt(p, QStringLiteral("A"), w, "haupt", 0, u8("Erst [2], dann [1, 2]."));
    const auto ergebnis = b->verknuepfeBelege(p, kJetzt);
    EXPECT_EQ(ergebnis.ausNummern, 2);
    EXPECT_EQ(ergebnis.verknuepft, 2);
    EXPECT_TRUE(ergebnis.offen.isEmpty()) << ergebnis.offen.join(u'|').toStdString();
    EXPECT_EQ(markdown(QStringLiteral("A")),
              u8("Erst [@") + kMueller + u8("], dann [@") + kMeier + u8("; @") + kMueller + u8("]."));
}

TEST_F(Belegverknuepfen, QuelleImPapierkorbZaehltNicht) {
    quelle(kMueller, csl("Müller", 2019), QString(), true);
    blatt(p, QStringLiteral("A"), w, "haupt", 0, u8("Wie (Müller 2019) zeigt."));
    const auto ergebnis = b->verknuepfeBelege(p, kJetzt);
    EXPECT_EQ(ergebnis.verknuepft, 0);
    EXPECT_EQ(ergebnis.offen, QStringList{u8("(Müller 2019)")});
    EXPECT_EQ(markdown(QStringLiteral("A")), u8("Wie (Müller 2019) zeigt."));
}

TEST_F(Belegverknuepfen, FehlerLaesstAlleBlaetterUnveraendert) {
    quelle(kMueller, csl("Müller", 2019));
    blatt(p, QStringLiteral("A"), w, "haupt", 0, u8("Eins (Müller 2019)."));
    blatt(p, QStringLiteral("B"), w, "haupt", 1, u8("Zwei (Müller 2019)."));
    b->schreibe([&](Verbindung& v) {
        v.skript("CREATE TRIGGER stopp BEFORE UPDATE OF markdown ON textblatt WHEN NEW.id = 'B' "
                 "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END;");
    });
    EXPECT_ANY_THROW(b->verknuepfeBelege(p, kJetzt));
    EXPECT_EQ(markdown(QStringLiteral("A")), u8("Eins (Müller 2019)."));
    EXPECT_EQ(text("SELECT geaendert FROM textblatt WHERE id = 'A'"),
              std::optional<QString>(QStringLiteral("2031-03-07 10:00:00.000")));
}

TEST(Belegverknuepfungen, OffeneStellenEinmalUndKanonischGleich) {
    auto mit = [](QStringList offen) {
        ErkanntesBlatt e;
        e.erkannt.offen = std::move(offen);
        return e;
    };
    const std::vector<ErkanntesBlatt> erkannt{mit({u8("(Müller 2019)"), u8("(Jung 2001)")}),
                                             mit({u8("(Mu\xcc\x88ller 2019)"), u8("(Alt 1999)"), u8("(Jung 2001)")})};
    EXPECT_EQ(Bibliothek::offeneStellen(erkannt),
              (QStringList{u8("(Müller 2019)"), u8("(Jung 2001)"), u8("(Alt 1999)")}));
}

}  // namespace
