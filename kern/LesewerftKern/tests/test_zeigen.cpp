// Style marks on the rule-based word-class layer, and the spoken text with
// its map back into the sheet.
#include "hilfen.hpp"

#include "LesewerftKern/Ansicht/Vorlesen.hpp"
#include "LesewerftKern/Ansicht/Zeigen.hpp"

#include <gtest/gtest.h>

using namespace LesewerftKern;

namespace {

QStringList woerter(const QString& text, const std::vector<Zeigbereich>& bereiche) {
    QStringList l;
    for (const Zeigbereich& b : bereiche) l << text.mid(b.stelle, b.laenge);
    return l;
}

QString saetzeMitWoertern(int anzahl, const char* ende) {
    QStringList w;
    for (int i = 0; i < anzahl; ++i) w << QStringLiteral("Wort");
    return w.join(QLatin1Char(' ')) + QString::fromLatin1(ende);
}

}  // namespace

TEST(Zeigen, LeererTextHatJedeMarkeLeer) {
    const auto m = zeigbar(QString());
    ASSERT_EQ(m.size(), 7u);
    for (Zeigen z : Zeigens::allCases) EXPECT_TRUE(m.at(z).empty()) << Zeigens::rawValue(z).toStdString();
}

TEST(Zeigen, NominalstilImDeutschen) {
    ASSERT_TRUE(Wortarten::geteilt().hatWoerterbuecher());
    const QString text = QStringLiteral("Die Pflegeplanung auf der Station ist eine schwierige Situation, "
                                        "und die Stationen wechseln oft. Verbesserungen sind nötig.");
    const auto m = zeigbar(text);
    EXPECT_EQ(woerter(text, m.at(Zeigen::nominalstil)),
              (QStringList{"Pflegeplanung", "Situation", "Verbesserungen"}));
    const QStringList substantive = woerter(text, m.at(Zeigen::substantive));
    for (const char* w : {"Pflegeplanung", "Station", "Situation", "Stationen", "Verbesserungen"})
        EXPECT_TRUE(substantive.contains(QString::fromUtf8(w))) << w;
    EXPECT_EQ(woerter(text, m.at(Zeigen::bindewoerter)), (QStringList{"und"}));
    EXPECT_TRUE(woerter(text, m.at(Zeigen::verben)).contains(QStringLiteral("wechseln")));
    EXPECT_TRUE(woerter(text, m.at(Zeigen::adjektive)).contains(QStringLiteral("schwierige")));
    EXPECT_TRUE(woerter(text, m.at(Zeigen::adverbien)).contains(QStringLiteral("oft")));
}

TEST(Zeigen, EnglischeEndungenImEnglischenText) {
    const QString text = QStringLiteral("The management of the ward is a difficult task, and the lung is an organ.");
    const auto m = zeigbar(text);
    EXPECT_EQ(woerter(text, m.at(Zeigen::nominalstil)), (QStringList{"management"}));
    EXPECT_TRUE(woerter(text, m.at(Zeigen::substantive)).contains(QStringLiteral("lung")));
}

TEST(Zeigen, LangeSaetze) {
    struct Fall {
        int woerter;
        bool lang;
    };
    for (const Fall& f : {Fall{30, false}, Fall{31, true}}) {
        const QString satz = saetzeMitWoertern(f.woerter, ".");
        const QString text = QStringLiteral("Kurz.\n") + satz + QStringLiteral("  \n\nNoch ein Satz.");
        const auto m = zeigbar(text);
        if (!f.lang) {
            EXPECT_TRUE(m.at(Zeigen::langeSaetze).empty());
            continue;
        }
        // Ends before the trailing spaces and line break.
        ASSERT_EQ(m.at(Zeigen::langeSaetze).size(), 1u);
        EXPECT_EQ(m.at(Zeigen::langeSaetze)[0], (Zeigbereich{6, satz.size()}));
    }
}

TEST(Vorlesetext, AuslassenMarkenUndRueckweg) {
    // "**Pflege** braucht ￼ Zeit<!-- nein -->."
    const QString text = QStringLiteral("**Pflege** braucht \uFFFC Zeit<!-- nein -->.");
    Rechenkern::Blattbaum baum;
    const auto bereich = [](Rechenkern::Bereichsart art, std::uint32_t von, std::uint32_t bis) {
        Rechenkern::Bereich b;
        b.art = art;
        b.von = von;
        b.bis = bis;
        return b;
    };
    baum.bereiche = {bereich(Rechenkern::Bereichsart::zeichen, 0, 2), bereich(Rechenkern::Bereichsart::fett, 0, 10),
                     bereich(Rechenkern::Bereichsart::zeichen, 8, 10),
                     bereich(Rechenkern::Bereichsart::kommentar, 25, 38)};
    const auto marke = [](std::int64_t stelle) -> std::optional<QString> {
        if (stelle == 19) return QStringLiteral("Müller zwanzig zwölf");
        return std::nullopt;
    };
    const Vorlesetext v = vorlesetext(text, baum, {0, text.size()}, marke);
    EXPECT_EQ(v.text, QStringLiteral("Pflege braucht Müller zwanzig zwölf Zeit."));
    ASSERT_EQ(v.herkunft.size(), std::size_t(v.text.size()));
    const qsizetype mueller = v.text.indexOf(QStringLiteral("Müller"));
    EXPECT_EQ(v.stelle({mueller, 20}), (Textspanne{19, 1}));  // the three words map to the marker
    EXPECT_EQ(v.stelle({0, 6}), (Textspanne{2, 6}));          // "Pflege"
    EXPECT_EQ(v.stelle({0, 0}), std::nullopt);
    EXPECT_EQ(v.stelle({-1, 2}), std::nullopt);
    EXPECT_EQ(v.stelle({v.text.size() - 1, 2}), std::nullopt);
    EXPECT_EQ(v.stelle({std::numeric_limits<std::int64_t>::max(), 1}), std::nullopt);

    // A marker without spoken form is left out; the part is limited to the text.
    const Vorlesetext ohne = vorlesetext(text, baum, {11, 1000}, {});
    EXPECT_EQ(ohne.text, QStringLiteral("braucht  Zeit."));
    EXPECT_EQ(ohne.herkunft.front(), 11);
    EXPECT_EQ(vorlesetext(text, baum, {500, 3}, marke), Vorlesetext{});
}
