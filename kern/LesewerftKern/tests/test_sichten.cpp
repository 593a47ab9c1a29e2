#include "LesewerftKern/Literatur/Sichten.hpp"

#include "hilfen.hpp"

using namespace LesewerftKern;

namespace {

QDateTime um(int minute) { return QDateTime(QDate(2031, 3, 7), QTime(10, minute), Qt::UTC); }

Eintragung offen(const QString& id, std::optional<int> zurueck = {}, std::optional<Sichtung> s = Sichtung::offen) {
    Eintragung e;
    e.quelle.id = id;
    e.sichtung = s;
    if (zurueck) e.zurueckgestellt = um(*zurueck);
    return e;
}

QStringList ids(const std::vector<Eintragung>& es) {
    QStringList r;
    for (const auto& e : es) r << e.id();
    return r;
}

Sichtungsschritt quelle(const char* id) { return {Sichtungsschritt::Quelle{QString::fromLatin1(id)}}; }

}  // namespace

TEST(Sichten, Reihe) {
    const std::vector<Eintragung> es = {offen("a"),      offen("z1", 30), offen("b", {}, Sichtung::eingeschlossen),
                                        offen("c", {}, std::nullopt),     offen("z2", 10), offen("d"),
                                        offen("z3", 10)};
    EXPECT_EQ(ids(sichtungsreihe(es)), QStringList({"a", "d", "z2", "z3", "z1"}));
    const std::vector<Eintragung> frei = {offen("x"), offen("y")};
    EXPECT_EQ(sichtungsreihe(frei), frei);
}

TEST(Sichten, NaechsteZuSichten) {
    const std::vector<Eintragung> abc = {offen("a"), offen("b"), offen("c")};
    struct Fall {
        const char* name;
        std::vector<Eintragung> vorher, nachher;
        std::optional<QString> gezeigt;
        std::optional<QDateTime> seit;
        Sichtungsschritt erwartet;
    };
    const std::vector<Fall> faelle = {
        {"nach entscheidung der folgende", abc, {offen("a"), offen("c")}, "b", {}, quelle("c")},
        {"am ende von vorn", abc, {offen("a"), offen("b")}, "c", {}, quelle("a")},
        {"neue erst nach den alten", {offen("a"), offen("b")}, {offen("n"), offen("b")}, "a", {}, quelle("b")},
        {"neue wenn sonst nichts", {offen("a")}, {offen("n")}, "a", {}, quelle("n")},
        {"nichts gezeigt", abc, abc, {}, {}, quelle("a")},
        {"leer", abc, {}, "a", um(50), {Sichtungsschritt::AllesGesichtet{}}},
        {"nur zurueckgestellte ohne seit", {offen("a", 1), offen("b", 2)}, {offen("a", 1), offen("b", 2)}, {}, {},
         {Sichtungsschritt::NochZurueckgestellt{2}}},
        {"seit nach allen", {offen("a", 1), offen("b", 2)}, {offen("a", 1), offen("b", 2)}, {}, um(5), quelle("a")},
        {"genau bei seit zaehlt als zurueckgestellt", {offen("a", 5), offen("b", 2)}, {offen("a", 5), offen("b", 2)},
         {}, um(5), quelle("b")},
        {"eben zurueckgestellt zaehlt", {offen("a"), offen("b")}, {offen("a"), offen("b", 40)}, "a", um(30),
         {Sichtungsschritt::NochZurueckgestellt{1}}},
        {"nur der gezeigte", {offen("a")}, {offen("a")}, "a", {}, {Sichtungsschritt::NochZurueckgestellt{0}}},
    };
    for (const auto& f : faelle) EXPECT_EQ(naechsteZuSichten(f.vorher, f.nachher, f.gezeigt, f.seit), f.erwartet) << f.name;
}

TEST(Sichten, ZaehlerUndSchlusssatz) {
    EXPECT_EQ(sichtungszaehler({}), (Sichtungszaehler{0, 0}));
    std::vector<Eintragung> alle;
    for (int i = 0; i < 10; ++i) alle.push_back(offen(QString::number(i), {}, i % 2 ? Sichtung::eingeschlossen : Sichtung::ausgeschlossen));
    EXPECT_EQ(sichtungszaehler(alle), (Sichtungszaehler{10, 10}));
    alle[3].sichtung = Sichtung::offen;
    EXPECT_EQ(sichtungszaehler(alle), (Sichtungszaehler{10, 10}));
    alle[4].sichtung = Sichtung::offen;
    EXPECT_EQ(sichtungszaehler(alle), (Sichtungszaehler{9, 10}));

    std::vector<Eintragung> auswahl;
    for (int i = 0; i < 12; ++i) auswahl.push_back(offen("e", {}, Sichtung::eingeschlossen));
    for (int i = 0; i < 30; ++i) auswahl.push_back(offen("x", {}, Sichtung::ausgeschlossen));
    auswahl.push_back(offen("o"));
    EXPECT_EQ(schlusssatz({Sichtungsschritt::AllesGesichtet{}}, auswahl),
              std::optional<QString>("Alles gesichtet. 12 eingeschlossen, 30 ausgeschlossen."));
    EXPECT_EQ(schlusssatz({Sichtungsschritt::NochZurueckgestellt{3}}, auswahl),
              std::optional<QString>("Noch 3 zurückgestellt."));
    EXPECT_FALSE(schlusssatz(quelle("a"), auswahl));
}

TEST(Sichten, PruefbausteineUndVorlesen) {
    Rechenkern::Suchstrategie s;
    s.aufbau = "pico";
    const auto block = [](const char* titel, std::vector<std::pair<const char*, bool>> begriffe) {
        Rechenkern::Suchblock b;
        b.titel = titel;
        for (auto [t, an] : begriffe) b.begriffe.push_back({t, Rechenkern::Begriffsart::wort, an, std::nullopt, ""});
        return b;
    };
    s.bloecke = {block("Pflegende", {{"Pflege", true}, {"nurse", false}}), block("Aus", {{"x", false}}),
                 block("Sturz", {{"fall", true}})};
    const auto b = pruefbausteine(s);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0].begriffe, std::vector<std::string>({"Pflege"}));
    // The positions passed to the kernel still count the switched-off block.
    EXPECT_EQ(b[0].name, Rechenkern::bausteinName("pico", 0, "Pflegende"));
    EXPECT_EQ(b[1].name, Rechenkern::bausteinName("pico", 2, "Sturz"));

    EXPECT_EQ(pruefzeileVorlesen({{"Pflegende?", true}, {"Sturz", false}}),
              QStringLiteral("Pflegende: kommt vor. Sturz: kommt nicht vor."));
    EXPECT_EQ(pruefzeileVorlesen({{"Wer??", true}}), QStringLiteral("Wer?: kommt vor."));
    EXPECT_EQ(pruefzeileVorlesen({}), QString());
}

TEST(Absaetze, Etiketten) {
    const QString ziel40 = QString(40, QLatin1Char('a'));
    const QString ziel41 = QString(41, QLatin1Char('a'));
    struct Fall { const char* name; QString text; std::vector<Absatz> erwartet; };
    const std::vector<Fall> faelle = {
        {"leer", "", {}},
        {"nur leerraum", " \n\n \n", {}},
        {"ohne leerzeile ein absatz", "Eins\nzwei", {{std::nullopt, "Eins\nzwei"}}},
        {"etikett englisch", "Background: We studied ...", {{"Background", "We studied ..."}}},
        {"drei zeilenumbrueche", "Ziel: A\n\n\nMethoden: B", {{"Ziel", "A"}, {"Methoden", "B"}}},
        {"zeichen erlaubt", "Setting & Design/Ort-Teil: x", {{"Setting & Design/Ort-Teil", "x"}}},
        {"fuenf woerter", "Aim of this study here: x", {{std::nullopt, "Aim of this study here: x"}}},
        {"ziffer", "Ziel 1: x", {{std::nullopt, "Ziel 1: x"}}},
        {"klammer", "Design (RCT): x", {{std::nullopt, "Design (RCT): x"}}},
        {"40 zeichen", ziel40 + ": x", {{ziel40, "x"}}},
        {"41 zeichen", ziel41 + ": x", {{std::nullopt, ziel41 + ": x"}}},
        {"doppelpunkt ohne leerzeichen", "Ergebnis:Text um 10:30", {{std::nullopt, "Ergebnis:Text um 10:30"}}},
        {"leeres etikett", ": x", {{std::nullopt, ": x"}}},
        {"weitere leerzeichen bleiben", "Ziel:   Text", {{"Ziel", "  Text"}}},
        {"leerzeile mit leerzeichen trennt nicht", "A\n \nB", {{std::nullopt, "A\n \nB"}}},
        {"umlaute und zeichen", "Schlussfolgerung: gut", {{"Schlussfolgerung", "gut"}}},
        {"nur das erste", "Fragestellung 2: Ziel: x", {{std::nullopt, "Fragestellung 2: Ziel: x"}}},
    };
    for (const auto& f : faelle) EXPECT_EQ(absaetze(f.text), f.erwartet) << f.name;
}

TEST(Absaetze, SichtungsabstractMitFettenEtiketten) {
    const auto s = sichtungsabstract(QStringLiteral("Ziel: Sturz vermeiden.\n\nOhne Etikett"));
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(s[0].text, "Ziel.");
    EXPECT_TRUE(s[0].fett);
    EXPECT_EQ(s[1].text, " ");
    EXPECT_FALSE(s[1].fett);
    EXPECT_EQ(s[2].text, "Sturz vermeiden.");
    EXPECT_EQ(s[3].text, "\n");
    EXPECT_EQ(s[4].text, "Ohne Etikett");
    for (std::size_t i = 1; i < s.size(); ++i) EXPECT_FALSE(s[i].fett);
    EXPECT_TRUE(sichtungsabstract(QString()).empty());
    const auto ohne = sichtungsabstract(QStringLiteral("A\n\nB"));
    std::string ganz;
    for (const auto& t : ohne) ganz += t.text;
    EXPECT_EQ(ganz, "A\nB");
}
