// Merging sheets: with the following sheet of the place, or any sheets of a
// project into the first in list order; the joined texts and notes, where
// the margin notes land, keywords, the trash and ranks, the undo record, and
// the merges that are refused.
#include "teilhilfen.hpp"

using namespace LesewerftKern;
using blatthilfen::ids;
using blatthilfen::zeit;

namespace {

const QDateTime kJetzt = zeit("2031-03-09T12:00:00.000Z");

class Blattzusammenfuehrung : public teilhilfen::Teilplaetze {};

// ------------------------------------------------- with the following one

TEST_F(Blattzusammenfuehrung, MitDemFolgendenBlatt) {
    blatt(p, QStringLiteral("A"), w, "haupt", 0, QStringLiteral("abc"));
    blatt(p, QStringLiteral("B"), w, "haupt", 1, QStringLiteral("def\n"));
    blatt(p, QStringLiteral("C"), w, "haupt", 2);
    blatt(p, QStringLiteral("V"), w, "vorn", 0);
    notiz(QStringLiteral("NA"), QStringLiteral("A"), 1);
    notiz(QStringLiteral("NB"), QStringLiteral("B"), 0);
    notiz(QStringLiteral("NB2"), QStringLiteral("B"), 2);
    const Randnotiz nb = notizRoh(QStringLiteral("NB"));
    const Randnotiz nb2 = notizRoh(QStringLiteral("NB2"));
    const auto vorher = b->blaetter(p);

    const auto wechsel = b->fuegeZusammen(QStringLiteral("A"), kJetzt);
    ASSERT_TRUE(wechsel);
    const Textblatt a = zeile(QStringLiteral("A"));
    EXPECT_EQ(a.markdown, "abc\ndef\n");
    EXPECT_EQ(a.geaendert, kJetzt);
    EXPECT_EQ(anker(QStringLiteral("NA")), std::pair(QStringLiteral("A"), std::int64_t{1}));
    EXPECT_EQ(anker(QStringLiteral("NB")), std::pair(QStringLiteral("A"), std::int64_t{4}));
    EXPECT_EQ(anker(QStringLiteral("NB2")), std::pair(QStringLiteral("A"), std::int64_t{6}));
    // The merged sheet goes to the trash where it stood.
    const Textblatt bb = zeile(QStringLiteral("B"));
    EXPECT_EQ(bb.geloescht, kJetzt);
    EXPECT_EQ(bb.rang, 1);
    EXPECT_EQ(bb.markdown, "def\n");
    EXPECT_EQ(platz(w, "haupt"), (QStringList{"A", "C"}));

    EXPECT_EQ(ids(wechsel->vorher), (QStringList{"A", "B", "C"}));
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(wechsel->vorher[i], vorher[i + 1]);
    EXPECT_EQ(ids(wechsel->nachher), (QStringList{"A", "B", "C"}));
    for (const Textblatt& t : wechsel->nachher) EXPECT_EQ(t, zeile(t.id));
    EXPECT_TRUE(wechsel->schlagwortwechsel.empty());
    auto notizen = wechsel->notizen;
    std::sort(notizen.begin(), notizen.end(), [](const Randnotiz& x, const Randnotiz& y) { return x.id < y.id; });
    EXPECT_EQ(notizen, (std::vector<Randnotiz>{nb, nb2}));
}

TEST_F(Blattzusammenfuehrung, BelegZaehltAlsEinZeichen) {
    blatt(p, QStringLiteral("A"), w, "haupt", 0, QStringLiteral("x [@a]"));
    blatt(p, QStringLiteral("B"), w, "haupt", 1, QStringLiteral("yz"));
    notiz(QStringLiteral("N"), QStringLiteral("B"), 1);
    ASSERT_TRUE(b->fuegeZusammen(QStringLiteral("A"), kJetzt));
    // Edit text "x", " ", the citation, line feed, "y", "z": the note stays on the z.
    EXPECT_EQ(anker(QStringLiteral("N")), std::pair(QStringLiteral("A"), std::int64_t{5}));
}

TEST_F(Blattzusammenfuehrung, NichtsZuVerbinden) {
    blatt(p, QStringLiteral("A"), w, "haupt", 0);
    blatt(p, QStringLiteral("M"), w, "haupt", 1, QStringLiteral("Material"), true);
    blatt(p, QStringLiteral("B"), w, "haupt", 2);
    blatt(p, QStringLiteral("L"), std::nullopt, "ablage", 0);
    blatt(p, QStringLiteral("X"), w, "anhang", 0);
    notiz(QStringLiteral("N"), QStringLiteral("B"), 0);
    const auto vorher = abbild();
    // The last of its place (another place follows in the list), a follower
    // of the other kind in both directions, and the last set-aside sheet.
    for (const char* id : {"B", "A", "M", "L", "X"}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(b->fuegeZusammen(QString::fromLatin1(id), kJetzt));
    }
    EXPECT_EQ(abbild(), vorher);
}

TEST_F(Blattzusammenfuehrung, FehlendesBlattAendertNichts) {
    blatt(p, QStringLiteral("A"), w, "haupt", 0);
    blatt(p, QStringLiteral("B"), w, "haupt", 1);
    blatt(p, QStringLiteral("C"), w, "haupt", 2);
    weg(QStringLiteral("B"));
    const auto vorher = abbild();
    EXPECT_THROW(b->fuegeZusammen(QStringLiteral("B"), kJetzt), BlattFehlt);
    EXPECT_THROW(b->fuegeZusammen(QStringLiteral("NIE"), kJetzt), BlattFehlt);
    EXPECT_EQ(abbild(), vorher);
}

// ---------------------------------------------------- any sheets of a project

TEST_F(Blattzusammenfuehrung, DreiBlaetterMitLeeremInDerMitte) {
    blatt(p, QStringLiteral("A"), w, "haupt", 0, QStringLiteral("abc\n"));
    blatt(p, QStringLiteral("B"), w, "haupt", 1, QString());
    blatt(p, QStringLiteral("C"), w, "haupt", 2, QStringLiteral("def"));
    notiz(QStringLiteral("NB"), QStringLiteral("B"), 0);
    notiz(QStringLiteral("NC"), QStringLiteral("C"), 0);
    notiz(QStringLiteral("NC2"), QStringLiteral("C"), 2);
    const auto wechsel = b->fuehreZusammen({"C", "A", "B"}, kJetzt);
    ASSERT_TRUE(wechsel);
    EXPECT_EQ(zeile(QStringLiteral("A")).markdown, "abc\n\ndef");
    EXPECT_EQ(anker(QStringLiteral("NB")), std::pair(QStringLiteral("A"), std::int64_t{5}));
    EXPECT_EQ(anker(QStringLiteral("NC")), std::pair(QStringLiteral("A"), std::int64_t{5}));
    EXPECT_EQ(anker(QStringLiteral("NC2")), std::pair(QStringLiteral("A"), std::int64_t{7}));
    EXPECT_EQ(wechsel->notizen.size(), 3u);
    EXPECT_EQ(platz(w, "haupt"), (QStringList{"A"}));
}

TEST_F(Blattzusammenfuehrung, VersatzJeBlattNachDemTextDavor) {
    const struct {
        const char* name;
        QStringList texte;
        QString verbunden;
        std::vector<std::int64_t> versatz;
    } faelle[] = {
        {"drei Texte", {"ab", "cd\n\n", "ef"}, "ab\n\ncd\n\nef", {0, 4, 8}},
        {"leerer Anfang", {"", "\n", "xy"}, "xy", {0, 0, 0}},
        {"Beleg davor", {"[@a] [@b]", "c"}, QStringLiteral("[@a] [@b]\n\nc"), {0, 5}},
        {"Zeilenenden am Schluss bleiben", {"a", "b\n\n"}, "a\n\nb\n\n", {0, 3}},
    };
    int k = 0;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString bereichId = bereich(p, QStringLiteral("K%1").arg(k), k + 1);
        QStringList genannt;
        for (qsizetype i = 0; i < f.texte.size(); ++i) {
            const QString id = QStringLiteral("K%1B%2").arg(k).arg(i);
            blatt(p, id, bereichId, "haupt", static_cast<int>(i), f.texte[i]);
            notiz(id + "N", id, 0);
            genannt.push_back(id);
        }
        ASSERT_TRUE(b->fuehreZusammen(genannt, kJetzt));
        EXPECT_EQ(zeile(genannt.front()).markdown, f.verbunden);
        for (qsizetype i = 0; i < genannt.size(); ++i)
            EXPECT_EQ(anker(genannt[i] + "N"), std::pair(genannt.front(), f.versatz[static_cast<std::size_t>(i)]))
                << i;
        ++k;
    }
}

TEST_F(Blattzusammenfuehrung, ErstesInListenreiheBleibt) {
    blatt(p, QStringLiteral("A"), w, "haupt", 0, QStringLiteral("Text A"));
    blatt(p, QStringLiteral("B"), w, "haupt", 1, QStringLiteral("Text B"));
    blatt(p, QStringLiteral("C"), w, "haupt", 2, QStringLiteral("Text C"));
    const auto wechsel = b->fuehreZusammen({"C", "A"}, kJetzt);
    ASSERT_TRUE(wechsel);
    EXPECT_EQ(zeile(QStringLiteral("A")).markdown, "Text A\n\nText C");
    EXPECT_EQ(zeile(QStringLiteral("C")).geloescht, kJetzt);
    EXPECT_EQ(zeile(QStringLiteral("B")).markdown, "Text B");
    EXPECT_EQ(platz(w, "haupt"), (QStringList{"A", "B"}));
    EXPECT_EQ(ids(wechsel->vorher), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(ids(wechsel->nachher), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(wechsel->nachher[2].rang, 2);
    EXPECT_EQ(wechsel->nachher[2].geloescht, kJetzt);
}

TEST_F(Blattzusammenfuehrung, UeberPlaetzeHinweg) {
    bereich(p, QStringLiteral("K"), 1);
    blatt(p, QStringLiteral("A"), w, "haupt", 0);
    blatt(p, QStringLiteral("B"), w, "haupt", 1, QStringLiteral("eins"));
    blatt(p, QStringLiteral("V"), w, "vorn", 0);
    blatt(p, QStringLiteral("X"), QStringLiteral("K"), "haupt", 0);
    blatt(p, QStringLiteral("Y"), QStringLiteral("K"), "haupt", 1, QStringLiteral("zwei"));
    blatt(p, QStringLiteral("Z"), QStringLiteral("K"), "haupt", 4);
    blatt(p, QStringLiteral("U"), QStringLiteral("K"), "anhang", 0);
    const auto alle = b->blaetter(p);
    const auto wechsel = b->fuehreZusammen({"Y", "B", "Y"}, kJetzt);
    ASSERT_TRUE(wechsel);
    EXPECT_EQ(zeile(QStringLiteral("B")).markdown, "eins\n\nzwei");
    EXPECT_EQ(platz(w, "haupt"), (QStringList{"A", "B"}));
    EXPECT_EQ(platz(QStringLiteral("K"), "haupt"), (QStringList{"X", "Z"}));
    // Every living sheet of both places with its old rank; none of the others.
    EXPECT_EQ(ids(wechsel->vorher), (QStringList{"A", "B", "X", "Y", "Z"}));
    for (const Textblatt& t : wechsel->vorher)
        EXPECT_EQ(t, *std::find_if(alle.begin(), alle.end(), [&](const Textblatt& x) { return x.id == t.id; }));
    EXPECT_EQ(ids(wechsel->nachher), ids(wechsel->vorher));
    for (const Textblatt& t : wechsel->nachher) EXPECT_EQ(t, zeile(t.id));
}

TEST_F(Blattzusammenfuehrung, AbgelegtesUndMaterialSindDieselbeArt) {
    blatt(p, QStringLiteral("M"), w, "haupt", 0, QStringLiteral("Material"), true);
    blatt(p, QStringLiteral("L"), std::nullopt, "ablage", 0, QStringLiteral("abgelegt"));
    blatt(p, QStringLiteral("L2"), std::nullopt, "ablage", 1, QStringLiteral("auch"));
    ASSERT_TRUE(b->fuehreZusammen({"L2", "L"}, kJetzt));
    EXPECT_EQ(zeile(QStringLiteral("L")).markdown, "abgelegt\n\nauch");
    // Sheets without a section come first in the order of a selection.
    ASSERT_TRUE(b->fuehreZusammen({"M", "L"}, kJetzt));
    EXPECT_EQ(zeile(QStringLiteral("L")).markdown, "abgelegt\n\nauch\n\nMaterial");
    EXPECT_EQ(zeile(QStringLiteral("M")).geloescht, kJetzt);
    EXPECT_EQ(platz(std::nullopt, "ablage"), (QStringList{"L"}));
}

TEST_F(Blattzusammenfuehrung, WeigertSichOhneEtwasZuAendern) {
    blatt(p, QStringLiteral("A"), w, "haupt", 0);
    blatt(p, QStringLiteral("B"), w, "haupt", 1);
    blatt(p, QStringLiteral("D"), w, "haupt", 2);
    blatt(p, QStringLiteral("M"), w, "haupt", 3, QStringLiteral("Material"), true);
    blatt(p, QStringLiteral("L"), std::nullopt, "ablage", 0);
    const QString q = projekt(QStringLiteral("Q"));
    blatt(q, QStringLiteral("F"), arbeitsbereich(q), "haupt", 0);
    notiz(QStringLiteral("N"), QStringLiteral("B"), 0);
    schlagwort(QStringLiteral("B"), QStringLiteral("Pflege"));
    weg(QStringLiteral("D"));
    const auto vorher = abbild();

    const QStringList nichts[] = {{}, {"A"}, {"A", "A"}, {"NIE"}, {"D", "D"}};
    for (const QStringList& genannt : nichts) {
        SCOPED_TRACE(genannt.join(QChar(u',')).toStdString());
        EXPECT_FALSE(b->fuehreZusammen(genannt, kJetzt));
    }
    const QStringList fehlend[] = {{"A", "NIE"}, {"A", "D"}, {"A", "F"}, {"D", "A", "B"}};
    for (const QStringList& genannt : fehlend) {
        SCOPED_TRACE(genannt.join(QChar(u',')).toStdString());
        EXPECT_THROW(b->fuehreZusammen(genannt, kJetzt), BlattFehlt);
    }
    const QStringList verschieden[] = {{"A", "L"}, {"B", "M"}, {"M", "L", "A"}};
    for (const QStringList& genannt : verschieden) {
        SCOPED_TRACE(genannt.join(QChar(u',')).toStdString());
        EXPECT_THROW(b->fuehreZusammen(genannt, kJetzt), VerschiedeneArten);
    }
    EXPECT_EQ(abbild(), vorher);
}

// ------------------------------------------------------ keywords and notes

TEST_F(Blattzusammenfuehrung, SchlagwoerterAllerBlaetter) {
    blatt(p, QStringLiteral("A"), w, "haupt", 0);
    blatt(p, QStringLiteral("B"), w, "haupt", 1);
    blatt(p, QStringLiteral("C"), w, "haupt", 2);
    blatt(p, QStringLiteral("D"), w, "haupt", 3);
    schlagwort(QStringLiteral("A"), QStringLiteral("Pflege"));
    schlagwort(QStringLiteral("B"), QStringLiteral("Pflege"));
    schlagwort(QStringLiteral("B"), QStringLiteral("zeta"));
    schlagwort(QStringLiteral("C"), QStringLiteral("Methode"));
    schlagwort(QStringLiteral("D"), QStringLiteral("Pflege"));

    const auto gewonnen = b->fuehreZusammen({"A", "B", "C"}, kJetzt);
    ASSERT_TRUE(gewonnen);
    const QStringList danach{"Methode", "Pflege", "zeta"};
    EXPECT_EQ(schlagwoerter(QStringLiteral("A")), danach);
    ASSERT_EQ(gewonnen->schlagwortwechsel.size(), 1u);
    EXPECT_EQ(gewonnen->schlagwortwechsel[0], (Schlagwortwechsel{"A", {"Pflege"}, danach}));
    // The merged sheets keep their own keywords in the trash.
    EXPECT_EQ(schlagwoerter(QStringLiteral("B")), (QStringList{"Pflege", "zeta"}));
    EXPECT_EQ(schlagwoerter(QStringLiteral("C")), (QStringList{"Methode"}));

    const auto nichtsNeues = b->fuegeZusammen(QStringLiteral("A"), kJetzt);
    ASSERT_TRUE(nichtsNeues);
    EXPECT_EQ(ids(nichtsNeues->vorher), (QStringList{"A", "D"}));
    EXPECT_TRUE(nichtsNeues->schlagwortwechsel.empty());
    EXPECT_EQ(schlagwoerter(QStringLiteral("A")), danach);
}

TEST_F(Blattzusammenfuehrung, AnmerkungenWerdenVerbunden) {
    const struct {
        QString bleibt;
        QString geht;
        QString ergebnis;
    } faelle[] = {
        {"", "Quelle fehlt", "Quelle fehlt"},
        {"", "", ""},
        {"erste", "zweite", "erste\n\nzweite"},
        {"erste\n", "", "erste\n"},
        {"", "\n", ""},
    };
    int k = 0;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.ergebnis.toStdString());
        const QString a = QStringLiteral("A%1").arg(k), z = QStringLiteral("Z%1").arg(k);
        const QString bereichId = bereich(p, QStringLiteral("K%1").arg(k), k + 1);
        blatt(p, a, bereichId, "haupt", 0);
        blatt(p, z, bereichId, "haupt", 1);
        b->setzeAnmerkung(a, f.bleibt);
        b->setzeAnmerkung(z, f.geht);
        const auto wechsel = b->fuegeZusammen(a, kJetzt);
        ASSERT_TRUE(wechsel);
        EXPECT_EQ(zeile(a).anmerkung, f.ergebnis);
        EXPECT_EQ(zeile(z).anmerkung, f.geht);
        EXPECT_EQ(wechsel->nachher.front().anmerkung, f.ergebnis);
        EXPECT_EQ(wechsel->vorher.front().anmerkung, f.bleibt);
        ++k;
    }
}

TEST_F(Blattzusammenfuehrung, FehlerImZugNimmtAllesZurueck) {
    blatt(p, QStringLiteral("A"), w, "haupt", 0);
    blatt(p, QStringLiteral("B"), w, "haupt", 1);
    blatt(p, QStringLiteral("L"), std::nullopt, "ablage", 0);
    notiz(QStringLiteral("N"), QStringLiteral("B"), 0);
    schlagwort(QStringLiteral("B"), QStringLiteral("Pflege"));
    const auto vorher = abbild();
    EXPECT_THROW(b->inEinemZug([&] {
        ASSERT_TRUE(b->fuegeZusammen(QStringLiteral("A"), kJetzt));
        b->fuehreZusammen({"A", "L"}, kJetzt);
    }), VerschiedeneArten);
    EXPECT_EQ(abbild(), vorher);
}

}  // namespace
