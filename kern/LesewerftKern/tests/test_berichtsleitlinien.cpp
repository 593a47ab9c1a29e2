// The reporting-guideline checklists: the item tables, the stored keys, the
// count of items with a location, and the checklist as pandoc reads it.
#include "LesewerftKern/Einreichung/Berichtsleitlinien.hpp"

#include "einreichungshilfen.hpp"
#include "hilfen.hpp"

#include <QSet>

using namespace LesewerftKern;
namespace BL = LesewerftKern::Berichtsleitlinien;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

TEST(Berichtsleitlinien, TabellenSindVollstaendig) {
    struct Fall {
        Berichtsleitlinie l;
        const char* roh;
        int punkte;
        const char* erste;
        const char* letzte;
    };
    const Fall faelle[] = {{Berichtsleitlinie::prisma2020, "prisma2020", 42, "1", "27"},
                           {Berichtsleitlinie::coreq, "coreq", 32, "1", "32"},
                           {Berichtsleitlinie::srqr, "srqr", 21, "S1", "S21"},
                           {Berichtsleitlinie::strobe, "strobe", 34, "1a", "22"},
                           {Berichtsleitlinie::consort2025, "consort2025", 42, "1a", "30"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.roh);
        EXPECT_EQ(BL::rawValue(f.l), q(f.roh));
        EXPECT_EQ(BL::ausRawValue(q(f.roh)), f.l);
        const auto& p = BL::punkte(f.l);
        ASSERT_EQ(int(p.size()), f.punkte);
        EXPECT_EQ(p.front().nummer, q(f.erste));
        EXPECT_EQ(p.back().nummer, q(f.letzte));
        QSet<QString> nummern;
        for (const Leitlinienpunkt& punkt : p) {
            EXPECT_FALSE(punkt.inhalt.trimmed().isEmpty()) << punkt.nummer.toStdString();
            EXPECT_FALSE(punkt.thema.isEmpty() || punkt.topic.isEmpty() || punkt.abschnitt.isEmpty() ||
                         punkt.section.isEmpty());
            EXPECT_TRUE(punkt.inhalt.endsWith(QLatin1Char('.')) || punkt.inhalt.endsWith(QLatin1Char('?')))
                << punkt.inhalt.toStdString();
            nummern.insert(punkt.nummer);
        }
        EXPECT_EQ(int(nummern.size()), f.punkte);  // numbers unique
        EXPECT_TRUE(BL::adresse(f.l).toString().startsWith(q("https://www.equator-network.org/reporting-guidelines/")));
        EXPECT_TRUE(BL::adresse(f.l).toString().endsWith(QLatin1Char('/')));
    }
    EXPECT_FALSE(BL::ausRawValue(q("PRISMA2020")));
    const auto& prisma = BL::punkte(Berichtsleitlinie::prisma2020);
    EXPECT_EQ(BL::schluessel(Berichtsleitlinie::prisma2020, prisma[10]), q("prisma2020:10b"));
    EXPECT_EQ(prisma[10].section, q("Methods"));
    EXPECT_EQ(BL::nachweis(Berichtsleitlinie::consort2025), q("Hopewell et al. (2025), BMJ 389:e081123"));
    EXPECT_EQ(BL::adresse(Berichtsleitlinie::consort2025).toString(),
              q("https://www.equator-network.org/reporting-guidelines/consort/"));
    EXPECT_EQ(BL::punkte(Berichtsleitlinie::consort2025)[20].inhalt, q("Wer die Zuteilungsfolge erzeugt hat und wie."));
}

TEST(Berichtsleitlinien, ErledigtUndFundstellen) {
    const auto l = Berichtsleitlinie::strobe;
    EXPECT_EQ(BL::erledigt(l, {}), 0);
    const Fundstellen f{{q("strobe:1a"), q("S. 1")},
                        {q("strobe:1b"), q(" \n\t ")},
                        {q("strobe:2"), q("Einleitung | Absatz 2")},
                        {q("strobe:3"), q("  S. 3  ")},
                        {q("coreq:1"), q("S. 9")}};
    EXPECT_EQ(BL::erledigt(l, f), 3);

    const QString de = BL::checkliste(l, f, q("de"));
    const QStringList zeilen = de.split(QLatin1Char('\n'));
    EXPECT_EQ(zeilen[0], q("# Checkliste STROBE"));
    EXPECT_EQ(zeilen[2], q("Nach von Elm et al. (2007), Lancet 370(9596):1453–1457; "
                           "https://www.equator-network.org/reporting-guidelines/strobe/"));
    EXPECT_EQ(zeilen[4], q("| Abschnitt | Nr. | Thema | Fundstelle |"));
    EXPECT_EQ(zeilen[5], q("| --- | --- | --- | --- |"));
    EXPECT_EQ(zeilen[6], q("| Titel und Abstract | 1a | Titel und Abstract: Design | S. 1 |"));
    EXPECT_EQ(zeilen[7], q("|  | 1b | Titel und Abstract: Zusammenfassung |  |"));
    EXPECT_EQ(zeilen[8], q("| Einleitung | 2 | Hintergrund und Begründung | Einleitung / Absatz 2 |"));
    EXPECT_EQ(zeilen[9], q("|  | 3 | Ziele | S. 3 |"));
    EXPECT_TRUE(de.endsWith(q(" |\n")));
    EXPECT_FALSE(de.endsWith(q("\n\n")));

    const QString en = BL::checkliste(l, f, q("en"));
    EXPECT_TRUE(en.startsWith(q("# STROBE checklist\n\nAccording to von Elm et al. (2007)")));
    EXPECT_TRUE(en.contains(q("\n| Section | No. | Topic | Location |\n")));
    EXPECT_TRUE(en.contains(q("\n| Title and abstract | 1a | Title and abstract | S. 1 |\n")));
    for (const char* sprache : {"de", "", "en-GB", "EN"})
        EXPECT_TRUE(BL::checkliste(l, f, q(sprache)).startsWith(q("# Checkliste STROBE"))) << sprache;
}

TEST(Berichtsleitlinien, PandocLiestEineVierspaltigeTabelle) {
    for (Berichtsleitlinie l : BL::allCases)
        for (const char* sprache : {"de", "en"}) {
            SCOPED_TRACE(BL::rawValue(l).toStdString() + " " + sprache);
            const Fundstellen f{{BL::schluessel(l, BL::punkte(l).back()), q("Diskussion | S. 12")}};
            const auto g = einreichungshilfen::mitPandoc(BL::checkliste(l, f, q(sprache)));
            ASSERT_TRUE(g.gelesen) << "pandoc did not run";
            ASSERT_EQ(g.ueberschriften.size(), 1u);
            EXPECT_EQ(g.ueberschriften[0].first, 1);
            ASSERT_EQ(g.tabellen.size(), 1u);
            EXPECT_EQ(g.tabellen[0].spalten, 4);
            ASSERT_EQ(g.tabellen[0].zeilen.size(), BL::punkte(l).size());
            for (const QStringList& zellen : g.tabellen[0].zeilen) EXPECT_EQ(zellen.size(), 4);
            EXPECT_EQ(g.tabellen[0].zeilen.back()[3], q("Diskussion / S. 12"));
            EXPECT_EQ(g.tabellen[0].zeilen.front()[1], BL::punkte(l).front().nummer);
        }
}

}  // namespace
