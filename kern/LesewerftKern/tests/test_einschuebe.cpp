// Numbering figures and tables across sheets, chapter targets and the words
// of cross-references.
#include "LesewerftKern/Belege/Einschuebe.hpp"
#include "hilfen.hpp"

#include <gtest/gtest.h>

using namespace LesewerftKern;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

struct Kurz {
    bool tabelle;
    int nummer;
    QString beschriftung;
    QString blatt;
    std::optional<QString> kennung;
    bool operator==(const Kurz&) const = default;
};
void PrintTo(const Kurz& k, std::ostream* os) {
    *os << (k.tabelle ? "Tabelle " : "Abbildung ") << k.nummer << " \"" << k.beschriftung.toStdString() << "\" "
        << k.blatt.toStdString() << " " << (k.kennung ? k.kennung->toStdString() : "-");
}
std::vector<Kurz> kurz(const std::vector<Einschubzeile>& ziele) {
    std::vector<Kurz> k;
    for (const auto& z : ziele) k.push_back({z.tabelle, z.nummer, z.beschriftung, z.blatt, z.kennung});
    return k;
}
std::vector<Einschubzeile> lies(const char* text) { return einschuebe({{QStringLiteral("b"), q(text)}}); }

}  // namespace

TEST(Einschuebe, ZaehlenUeberBlaetterHinweg) {
    const char* eins =
        "# Methode\n"
        "\n"
        "![Ablauf](ablauf.png){#abb:ablauf}\n"
        "Quelle: eigene\n"
        "\n"
        "Tabelle: Stichprobe {#tab:stichprobe}\n"
        "| a | b |\n"
        "\n"
        "![*Ergebnis*  im \uFFFC Jahr](e.png)\n";
    const char* ohne = "Nur Text, keine Abbildung.\n";
    const char* zwei =
        "![Beschriftung](x.png)\n"
        "| k | l |\n"
        "|---|---|\n"
        "| 1 | 2 |\n"
        "\n"
        "| neu |\n";
    const auto ziele = einschuebe({{QStringLiteral("s1"), q(eins)}, {QStringLiteral("s0"), q(ohne)}, {QStringLiteral("s2"), q(zwei)}});
    const std::vector<Kurz> erwartet{
        {false, 1, q("Ablauf"), q("s1"), q("abb:ablauf")},
        {true, 1, q("Stichprobe"), q("s1"), q("tab:stichprobe")},
        {false, 2, q("Ergebnis im Jahr"), q("s1"), std::nullopt},
        {false, 3, QString(), q("s2"), std::nullopt},
        {true, 2, QString(), q("s2"), std::nullopt},
        {true, 3, QString(), q("s2"), std::nullopt},
    };
    EXPECT_EQ(kurz(ziele), erwartet);
    // Offsets: the figure line's start, the table's first row, the caption line.
    const QString t = q(eins);
    EXPECT_EQ(ziele[0].von, t.indexOf(QStringLiteral("![Ablauf")));
    EXPECT_EQ(ziele[0].kennzeile, ziele[0].von);
    EXPECT_EQ(ziele[1].von, t.indexOf(QStringLiteral("| a |")));
    EXPECT_EQ(ziele[1].kennzeile, t.indexOf(QStringLiteral("Tabelle:")));
    EXPECT_EQ(ziele[4].kennzeile, std::nullopt);
}

TEST(Einschuebe, WasKeineAbbildungUndKeineTabelleIst) {
    struct Fall {
        const char* text;
        std::vector<Kurz> erwartet;
    };
    const Fall faelle[] = {
        // In a comment, a list item or a quotation: not numbered.
        {"<!-- ![a](a.png) -->\n- ![b](b.png)\n> ![c](c.png)\n![d](d.png)\n", {{false, 1, q("d"), q("b"), {}}}},
        // A header, a separator and two body rows are one table, without the separator as well.
        {"| h |\n|---|\n| 1 |\n| 2 |\n", {{true, 1, {}, q("b"), {}}}},
        {"| h |\n| 1 |\n| 2 |\n", {{true, 1, {}, q("b"), {}}}},
        // A line "|" alone is no table.
        {"|\n", {}},
        // An empty line ends a table.
        {"| a |\n\n| b |\n", {{true, 1, {}, q("b"), {}}, {true, 2, {}, q("b"), {}}}},
    };
    for (const Fall& f : faelle) EXPECT_EQ(kurz(lies(f.text)), f.erwartet) << f.text;
}

TEST(Einschuebe, BeschriftungDerTabelle) {
    struct Fall {
        const char* text;
        QString beschriftung;
        std::optional<QString> kennung;
        bool mitZeile;
    };
    const Fall faelle[] = {
        {"Tabelle: Oben\n| a |\nTabelle: Unten\n", q("Oben"), std::nullopt, true},
        {"Tabelle: Oben {#tab:o}\n\n\n| a |\n", q("Oben"), q("tab:o"), true},
        {"Tabelle: Oben\nEin Absatz.\n| a |\nTable: Unten\n", q("Unten"), std::nullopt, true},
        {"Ein Absatz.\n| a |\nNoch einer.\n", QString(), std::nullopt, false},
        {"Tabelle: Beschriftung\n| a |\n", QString(), std::nullopt, true},
        {"Tabelle: *Werte*  im Jahr\n| a |\n", q("Werte im Jahr"), std::nullopt, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        const auto z = lies(f.text);
        ASSERT_EQ(z.size(), 1u);
        EXPECT_EQ(z[0].beschriftung, f.beschriftung);
        EXPECT_EQ(z[0].kennung, f.kennung);
        EXPECT_EQ(z[0].kennzeile.has_value(), f.mitZeile);
    }
}

TEST(Einschuebe, KapitelzieleAusDerGliederung) {
    auto eintrag = [](const char* blatt, const char* nummer, const char* titel, bool ueberschrift, bool material,
                      const char* kennung, uint32_t von) {
        Rechenkern::Wegeintrag w{};
        w.blatt = blatt;
        w.nummer = nummer;
        w.titel = titel;
        w.ueberschrift = ueberschrift;
        w.material = material;
        w.kennung = kennung;
        w.von = von;
        return w;
    };
    const std::vector<Rechenkern::Wegeintrag> weg{
        eintrag("a", "1", "Einleitung", true, false, "kap:einleitung", 0),
        eintrag("a", "", "Blatt ohne Überschrift", false, false, "", 0),
        eintrag("m", "", "Notizen", true, true, "kap:notizen", 0),
        eintrag("b", "2.1", "Methode", true, false, "", 12),
    };
    const auto alle = kapitelziele(weg);
    ASSERT_EQ(alle.size(), 2u);
    EXPECT_EQ(alle[0].kapitel, q("1"));
    EXPECT_EQ(alle[0].kennung, q("kap:einleitung"));
    EXPECT_EQ(alle[1].kennung, std::nullopt);
    EXPECT_EQ(alle[1].von, 12);
    EXPECT_EQ(alle[1].kennzeile, 12);
    EXPECT_EQ(alle[1].nummer, 0);
    EXPECT_TRUE(kapitelziele(weg, QSet<QString>{}).empty());
    EXPECT_EQ(kapitelziele(weg, QSet<QString>{q("b")}).size(), 1u);
}

TEST(Einschuebe, VerweiseUndIhreWoerter) {
    auto beleg = [](std::vector<const char*> schluessel) {
        Rechenkern::Beleg b{};
        for (const char* s : schluessel) b.teile.push_back({s, ""});
        return b;
    };
    EXPECT_EQ(verweisziel(beleg({"abb:ablauf"})), q("abb:ablauf"));
    EXPECT_EQ(verweisziel(beleg({"3f2a-quelle"})), std::nullopt);
    EXPECT_EQ(verweisziel(beleg({"tab:x", "quelle"})), std::nullopt);
    EXPECT_FALSE(istVerweis(q("Abb:x")));

    Einschubzeile figur{false, 2, q("Ablauf"), q("a"), 0, q("abb:x"), 0, std::nullopt};
    Einschubzeile tabelle{true, 4, q("Werte"), q("a"), 5, q("tab:w"), 5, std::nullopt};
    Einschubzeile kapitel{false, 0, q("Methode"), q("a"), 9, q("kap:m"), 9, q("3")};
    Einschubzeile anhang{false, 0, q("Anhang"), q("a"), 20, q("kap:anhang"), 20, QString()};
    const std::vector<Einschubzeile> ziele{figur, tabelle, kapitel, anhang};
    struct Fall {
        const char* kennung;
        bool englisch;
        Verweiswort wort;
    };
    const Fall faelle[] = {
        {"abb:x", false, {q("Abbildung 2"), true}},  {"abb:x", true, {q("Figure 2"), true}},
        {"tab:w", false, {q("Tabelle 4"), true}},    {"tab:w", true, {q("Table 4"), true}},
        {"kap:m", false, {q("Kapitel 3"), true}},    {"kap:m", true, {q("Section 3"), true}},
        {"kap:anhang", false, {q("Kapitel „Anhang“"), true}}, {"kap:anhang", true, {q("Section “Anhang”"), true}},
        {"abb:weg", false, {q("Abbildung ?"), false}}, {"abb:weg", true, {q("Figure ?"), false}},
        {"tab:x", false, {q("Tabelle ?"), false}},   // only a figure carries it
        {"tab:weg", true, {q("Table ?"), false}},
        {"kap:weg", false, {q("Kapitel ?"), false}}, {"kap:weg", true, {q("Section ?"), false}},
    };
    for (const Fall& f : faelle) EXPECT_EQ(verweiswort(q(f.kennung), ziele, f.englisch), f.wort) << f.kennung;
}
