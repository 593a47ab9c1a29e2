#include "LesewerftKern/Literatur/Literaturfilter.hpp"

#include "hilfen.hpp"

#include <unicode/coll.h>
#include <unicode/stsearch.h>
#include <unicode/unistr.h>

#include <random>

using namespace LesewerftKern;

namespace {

Eintragung eintrag(const QString& id, std::optional<Sichtung> s = Sichtung::offen, bool pdf = false,
                   bool zurueck = false) {
    Eintragung e;
    e.quelle.id = id;
    e.sichtung = s;
    if (pdf) e.quelle.pdfSeit = QDateTime::fromString(QStringLiteral("2030-01-01T00:00:00Z"), Qt::ISODate);
    e.quelle.zurueckgezogen = zurueck;
    return e;
}

QStringList ids(const std::vector<Eintragung>& es) {
    QStringList r;
    for (const auto& e : es) r << e.id();
    return r;
}

}  // namespace

TEST(Literaturfilter, LeererFilterLaesstAllesDurch) {
    const Literaturfilter f;
    EXPECT_TRUE(f.istLeer());
    EXPECT_EQ(f.facetten(), 0);
    EXPECT_EQ(f.sammlung(), QStringLiteral("Alle Quellen"));
    const std::vector<Eintragung> es = {eintrag("a"), eintrag("b", std::nullopt)};
    EXPECT_EQ(ids(gefiltert(es, f, Literaturlage())), QStringList({"a", "b"}));
    Literaturfilter nurLeerzeichen;
    nurLeerzeichen.suchtext = QStringLiteral("  \u00a0 \t");
    EXPECT_TRUE(nurLeerzeichen.istLeer());
    EXPECT_EQ(ids(gefiltert(es, nurLeerzeichen, Literaturlage())), QStringList({"a", "b"}));
}

TEST(Literaturfilter, Sammlung) {
    struct Fall { std::set<Sichtung> s; QString erwartet; };
    const std::vector<Fall> faelle = {
        {{Sichtung::eingeschlossen}, "Eingeschlossen"},
        {{Sichtung::eingeschlossen, Sichtung::offen}, "Zu sichten und Eingeschlossen"},
        {{Sichtung::ausgeschlossen, Sichtung::eingeschlossen, Sichtung::offen},
         "Zu sichten, Eingeschlossen und Ausgeschlossen"},
    };
    for (const auto& f : faelle) {
        Literaturfilter x;
        x.sichtungen = f.s;
        EXPECT_EQ(x.sammlung(), f.erwartet);
    }
}

TEST(Literaturfilter, EinzelneEinschraenkungen) {
    Literaturlage lage;
    lage.setzeSuchtext("a", QStringLiteral("Stürze in der Pflege"));
    lage.setzeSuchtext("b", QStringLiteral("Eine Übersichtsarbeit zur Mobilität"));
    lage.schlagwoerter.insert("a", {QStringLiteral("pflege")});
    lage.schlagwoerter.insert("b", {QStringLiteral("Übung")});
    lage.arten.insert("a", Trefferart::studie);
    lage.jahre.insert("a", 2015);
    lage.jahre.insert("b", 2020);
    lage.belegt.insert("a", 2);
    lage.belegt.insert("c", 0);
    lage.zitate.insert("a", 3);
    lage.abstracts.insert("b");
    lage.grau.insert("c");
    lage.pruefen.insert("b");
    const std::vector<Eintragung> es = {eintrag("a", Sichtung::offen, true), eintrag("b", Sichtung::eingeschlossen),
                                        eintrag("c", std::nullopt, false, true)};
    struct Fall {
        const char* name;
        std::function<void(Literaturfilter&)> setze;
        QStringList erwartet;
    };
    const std::vector<Fall> faelle = {
        {"sichtung schliesst ungesichtete aus", [](auto& f) { f.sichtungen = {Sichtung::offen, Sichtung::eingeschlossen}; }, {"a", "b"}},
        {"art sonstiges ohne eintrag", [](auto& f) { f.arten = {Trefferart::sonstiges}; }, {"b", "c"}},
        {"art studie", [](auto& f) { f.arten = {Trefferart::studie}; }, {"a"}},
        {"schlagwort ohne gross", [](auto& f) { f.schlagwoerter = {QStringLiteral("Pflege")}; }, {"a"}},
        {"schlagwort umlaut zaehlt", [](auto& f) { f.schlagwoerter = {QStringLiteral("Ubung")}; }, {}},
        {"nur bisJahr braucht ein jahr", [](auto& f) { f.bisJahr = 2030; }, {"a", "b"}},
        {"jahre verdreht", [](auto& f) { f.abJahr = 2021; f.bisJahr = 2014; }, {}},
        {"jahr inklusive", [](auto& f) { f.abJahr = 2015; f.bisJahr = 2015; }, {"a"}},
        {"belegt ja", [](auto& f) { f.belegt = true; }, {"a"}},
        {"belegt nein ohne zaehlung", [](auto& f) { f.belegt = false; }, {"b", "c"}},
        {"pdf nein", [](auto& f) { f.pdf = false; }, {"b", "c"}},
        {"abstract ja", [](auto& f) { f.abstract = true; }, {"b"}},
        {"markierungen nein ohne eintrag", [](auto& f) { f.markierungen = false; }, {"b", "c"}},
        {"merkmale oder", [](auto& f) { f.merkmale = {Merkmal::graueLiteratur, Merkmal::angabenPruefen}; }, {"b", "c"}},
        {"merkmal zurueckgezogen", [](auto& f) { f.merkmale = {Merkmal::zurueckgezogen}; }, {"c"}},
        {"merkmal mitZitaten im satz", [](auto& f) { f.merkmale = {Merkmal::mitZitaten}; }, {"a"}},
        {"suche ohne umlaut", [](auto& f) { f.suchtext = QStringLiteral("ubersicht"); }, {"b"}},
        {"zwei woerter beliebige folge", [](auto& f) { f.suchtext = QStringLiteral("pflege stur"); }, {"a"}},
        {"zwei woerter beide noetig", [](auto& f) { f.suchtext = QStringLiteral("pflege mobil"); }, {}},
        {"ohne suchtext kein treffer", [](auto& f) { f.suchtext = QStringLiteral("e"); }, {"a", "b"}},
    };
    for (const auto& fall : faelle) {
        Literaturfilter f;
        fall.setze(f);
        EXPECT_EQ(ids(gefiltert(es, f, lage)), fall.erwartet) << fall.name;
    }
}

TEST(Literaturfilter, SetzeMerkmalUndFacetten) {
    Literaturfilter f;
    f.abstract = true;
    f.setze(Merkmal::mitZitaten);
    EXPECT_EQ(f.markierungen, std::optional<bool>(true));
    f.setze(Merkmal::ohnePdf);
    EXPECT_FALSE(f.markierungen.has_value());
    EXPECT_EQ(f.pdf, std::optional<bool>(false));
    f.setze(Merkmal::graueLiteratur);
    EXPECT_EQ(f.merkmale, std::set<Merkmal>{Merkmal::graueLiteratur});
    EXPECT_FALSE(f.pdf.has_value());
    f.setze(std::nullopt);
    EXPECT_TRUE(f.merkmale.empty());
    EXPECT_EQ(f.abstract, std::optional<bool>(true));

    Literaturfilter j;
    j.bisJahr = 2020;
    EXPECT_EQ(j.facetten(), 1);
    j.abJahr = 2010;
    EXPECT_EQ(j.facetten(), 1);
    j.sichtungen = {Sichtung::offen};
    j.suchtext = QStringLiteral("x");
    EXPECT_EQ(j.facetten(), 1);
    const Literaturfilter o = j.ohneFacetten();
    EXPECT_EQ(o.facetten(), 0);
    EXPECT_EQ(o.sichtungen, j.sichtungen);
    EXPECT_EQ(o.suchtext, j.suchtext);

    const Literaturfilter k(Sichtung::offen, Merkmal::mitPdf, QStringLiteral("Sturz"), QStringLiteral("x"),
                            Trefferart::studie, 2000, 2010, true);
    EXPECT_EQ(k.sichtung(), std::optional<Sichtung>(Sichtung::offen));
    EXPECT_EQ(k.schlagwort(), std::optional<QString>(QStringLiteral("Sturz")));
    EXPECT_EQ(k.pdf, std::optional<bool>(true));
    EXPECT_FALSE(k.abstract.has_value());
    EXPECT_EQ(k.facetten(), 5);
}

TEST(Literaturfilter, GleichheitUndNamen) {
    Literaturfilter a, b;
    a.schlagwoerter.insert("x");
    a.schlagwoerter.insert("y");
    b.schlagwoerter.insert("y");
    b.schlagwoerter.insert("x");
    EXPECT_EQ(a, b);
    b.pdf = false;
    EXPECT_NE(a, b);
    EXPECT_EQ(Merkmale::ausRawValue("mitPdf"), std::optional<Merkmal>(Merkmal::mitPdf));
    for (const char* falsch : {"MitPdf", "mit_pdf", "mitpdf", ""}) EXPECT_FALSE(Merkmale::ausRawValue(falsch)) << falsch;
    for (Trefferart t : Trefferarten::allCases) EXPECT_EQ(Trefferarten::ausRawValue(Trefferarten::rawValue(t)), t);
    EXPECT_FALSE(Trefferarten::ausRawValue("Studie"));
    EXPECT_EQ(Tabellenspalten::ausRawValue("belegt"), std::optional<Tabellenspalte>(Tabellenspalte::belegt));
    EXPECT_FALSE(Tabellenspalten::ausRawValue("belegt_"));
}

TEST(Literaturfilter, Texte) {
    struct J { std::optional<int> ab, bis; std::optional<QString> erwartet; };
    for (const J& j : std::vector<J>{{{}, {}, {}},
                                     {{}, 2020, QStringLiteral("bis 2020")},
                                     {2015, {}, QStringLiteral("ab 2015")},
                                     {2015, 2015, QStringLiteral("2015")},
                                     {2015, 12020, QStringLiteral("2015–12020")},
                                     {2021, 2014, QStringLiteral("2021–2014")}})
        EXPECT_EQ(jahresangabe(j.ab, j.bis), j.erwartet);

    Literaturfilter f;
    f.arten = {Trefferart::studie, Trefferart::uebersicht};
    f.pdf = true;
    f.abstract = false;
    f.markierungen = false;
    f.merkmale = {Merkmal::graueLiteratur, Merkmal::zurueckgezogen};
    f.belegt = false;
    f.abJahr = 2015;
    f.schlagwoerter = {"Teil 10", "teil 2", "Apfel"};
    f.sichtungen = {Sichtung::offen};
    f.suchtext = "nie";
    EXPECT_EQ(filterteile(f), QStringList({"Übersichtsarbeit oder Studie", "Mit PDF", "Ohne Abstract",
                                          "Ohne Markierungen", "Zurückgezogen oder Graue Literatur",
                                          "Nicht belegt", "ab 2015", "Apfel oder teil 2 oder Teil 10"}));
    EXPECT_EQ(filterzeile({"Mit PDF", "ab 2015"}, 12, 80), std::optional<QString>("Mit PDF · ab 2015 — 12 von 80"));
    EXPECT_EQ(filterzeile({"Mit PDF"}, 0, 80), std::optional<QString>("Mit PDF — 0 von 80"));
    EXPECT_FALSE(filterzeile({}, 3, 80));
}

TEST(Literaturfilter, ZahlenMitDoppeltemSchlagwort) {
    Literaturlage lage;
    lage.schlagwoerter.insert("a", {"x", "x", "y"});
    lage.schlagwoerter.insert("b", {"y"});
    Literaturfilter f;
    f.schlagwoerter = {"y"};
    f.sichtungen = {Sichtung::offen};
    const std::vector<Eintragung> es = {eintrag("a"), eintrag("b", Sichtung::eingeschlossen), eintrag("c")};
    const Literaturzahlen z = literaturzahlen(es, f, lage);
    EXPECT_EQ(z.schlagwort, (std::map<QString, int>{{"x", 2}, {"y", 1}}));
    EXPECT_EQ(z.alle, 2);
    EXPECT_EQ(z.sichtung.at(Sichtung::offen), 1);
    EXPECT_EQ(z.sichtung.at(Sichtung::eingeschlossen), 1);
    EXPECT_EQ(z.sichtung.at(Sichtung::ausgeschlossen), 0);
    EXPECT_EQ(z.art.size(), 4u);
    EXPECT_EQ(z.merkmal.size(), 6u);
}

// Each count is what the list would show with that one choice made.
TEST(Literaturfilter, ZahlenGleichenGefiltertBeiZufaelligenFiltern) {
    std::mt19937 zufall(4711);
    const auto wuerfel = [&](int n) { return int(zufall() % unsigned(n)); };
    const QStringList woerter = {"Pflege", "pflege", "Sturz", "Demenz", "Übung"};
    const QStringList texte = {"Stürze in der Pflege", "Demenz und Übung", "Pflegeheim", "Mobilität", ""};
    std::vector<Eintragung> es;
    Literaturlage lage;
    for (int i = 0; i < 200; ++i) {
        const QString id = QString::number(i);
        const int s = wuerfel(4);
        es.push_back(eintrag(id, s == 3 ? std::nullopt : std::optional<Sichtung>(Sichtungen::allCases[s]),
                             wuerfel(2) == 0, wuerfel(5) == 0));
        if (wuerfel(6)) lage.setzeSuchtext(id, texte[wuerfel(texte.size())]);
        QStringList sw;
        for (int k = wuerfel(3); k > 0; --k) sw << woerter[wuerfel(woerter.size())];
        if (!sw.isEmpty()) lage.schlagwoerter.insert(id, sw);
        if (wuerfel(3)) lage.arten.insert(id, Trefferarten::allCases[wuerfel(4)]);
        if (wuerfel(4)) lage.jahre.insert(id, 2000 + wuerfel(25));
        if (wuerfel(2)) lage.belegt.insert(id, wuerfel(3) - 1);
        if (wuerfel(2)) lage.zitate.insert(id, wuerfel(3));
        if (wuerfel(2)) lage.abstracts.insert(id);
        if (!wuerfel(4)) lage.grau.insert(id);
        if (!wuerfel(4)) lage.pruefen.insert(id);
    }
    const auto optionalFlag = [&]() -> std::optional<bool> {
        const int w = wuerfel(3);
        return w == 2 ? std::nullopt : std::optional<bool>(w == 1);
    };
    for (int runde = 0; runde < 300; ++runde) {
        Literaturfilter f;
        for (Sichtung s : Sichtungen::allCases)
            if (!wuerfel(3)) f.sichtungen.insert(s);
        for (Trefferart a : Trefferarten::allCases)
            if (!wuerfel(4)) f.arten.insert(a);
        f.pdf = optionalFlag();
        f.markierungen = optionalFlag();
        f.abstract = optionalFlag();
        f.belegt = optionalFlag();
        for (Merkmal m : Merkmale::allCases)
            if (!wuerfel(6)) f.merkmale.insert(m);
        if (!wuerfel(3)) f.schlagwoerter.insert(woerter[wuerfel(woerter.size())]);
        if (!wuerfel(3)) f.suchtext = QStringList({"pfl", "STÜR", "demenz ubung", "  ", "x"})[wuerfel(5)];
        if (!wuerfel(3)) f.abJahr = 2000 + wuerfel(25);
        if (!wuerfel(3)) f.bisJahr = 2000 + wuerfel(25);

        const Literaturzahlen z = literaturzahlen(es, f, lage);
        const auto anzahl = [&](const Literaturfilter& g) { return int(gefiltert(es, g, lage).size()); };
        Literaturfilter g = f;
        g.sichtungen.clear();
        ASSERT_EQ(z.alle, anzahl(g));
        for (Sichtung s : Sichtungen::allCases) {
            g = f;
            g.setzeSichtung(s);
            ASSERT_EQ(z.sichtung.at(s), anzahl(g));
        }
        for (Merkmal m : Merkmale::allCases) {
            g = f;
            g.setze(m);
            ASSERT_EQ(z.merkmal.at(m), anzahl(g));
        }
        for (Trefferart a : Trefferarten::allCases) {
            g = f;
            g.arten = {a};
            ASSERT_EQ(z.art.at(a), anzahl(g));
        }
        g = f;
        g.schlagwoerter.clear();
        std::map<QString, int> sw;
        for (const Eintragung& e : gefiltert(es, g, lage))
            for (const QString& w : lage.schlagwoerter.value(e.id())) ++sw[w];
        ASSERT_EQ(z.schlagwort, sw);
    }
}

// The list search ignores case and diacritics as a collator at primary
// strength does.
TEST(Literaturfilter, EnthaltenWieKollatorPrimaer) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(icu::Locale("de", "DE"), status));
    ASSERT_TRUE(U_SUCCESS(status));
    c->setStrength(icu::Collator::PRIMARY);
    const auto enthaelt = [&](const QString& text, const QString& wort) {
        UErrorCode st = U_ZERO_ERROR;
        const icu::UnicodeString t(reinterpret_cast<const char16_t*>(text.utf16()), int32_t(text.size()));
        const icu::UnicodeString w(reinterpret_cast<const char16_t*>(wort.utf16()), int32_t(wort.size()));
        icu::StringSearch suche(w, t, static_cast<icu::RuleBasedCollator*>(c.get()), nullptr, st);
        EXPECT_TRUE(U_SUCCESS(st));
        return suche.first(st) != USEARCH_DONE;
    };
    const QStringList texte = {"Übersichtsarbeit", "Stürze in der Pflege", "Straße", "Café crème", "naïve",
                               "São Paulo", "Ärztinnen", "Ökonomie", "FUSSBALL", "Señora", "Zürich", "Mädchen",
                               "Résumé", "Schließung", "coördination", "Ångström"};
    const QStringList woerter = {"ubersicht", "STURZ", "sturze", "strasse", "strase", "cafe", "creme", "naive",
                                 "sao", "arzt", "oko", "fußball", "senora", "zurich", "madchen", "resume",
                                 "schliessung", "coordination", "angstrom", "x", "Pflege", "ssung"};
    for (const QString& t : texte)
        for (const QString& w : woerter)
            EXPECT_EQ(passtZumSuchtext(t, {w}), enthaelt(t, w)) << t.toStdString() << " / " << w.toStdString();
}

TEST(Literaturfilter, SuchtextOhneVorgefaltetenText) {
    Literaturlage lage;
    lage.suchtexte.insert("a", QStringLiteral("Übersicht"));
    lage.setzeSuchtext("b", QStringLiteral("alt"));
    lage.suchtexte.insert("b", QStringLiteral("Übung"));
    const std::vector<Eintragung> es = {eintrag("a"), eintrag("b")};
    EXPECT_EQ(suchtreffer(es, "ub", lage), std::optional<QSet<QString>>(QSet<QString>({"a", "b"})));
    EXPECT_FALSE(suchtreffer(es, " \n", lage));
    EXPECT_TRUE(passtZumSuchtext("irgendwas", {}));
}
