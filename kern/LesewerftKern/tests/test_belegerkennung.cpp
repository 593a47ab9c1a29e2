// Recognition of plain-text citations: source patterns, comparison forms,
// matching, and the rewriting of parentheses, numbers, repeats, in-sentence
// names and footnotes into citation markers that the kernel reads back.
#include "LesewerftKern/Belege/Belegerkennung.hpp"
#include "LesewerftKern/Belege/Belegmuster.hpp"
#include "LesewerftKern/Belege/Belegvorbild.hpp"
#include "Rechenkern.hpp"
#include "hilfen.hpp"

#include <gtest/gtest.h>

using namespace LesewerftKern;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

const QString A = QStringLiteral("aaaaaaaa-0000-4000-8000-000000000001");  // Müller & Schmidt 2020
const QString B = QStringLiteral("bbbbbbbb-0000-4000-8000-000000000002");  // Müller 2019
const QString C = QStringLiteral("cccccccc-0000-4000-8000-000000000003");  // Schmidt 2020a
const QString D = QStringLiteral("dddddddd-0000-4000-8000-000000000004");  // Meier 2018
const QString E = QStringLiteral("eeeeeeee-0000-4000-8000-000000000005");  // Müller 2020
const QString F = QStringLiteral("ffffffff-0000-4000-8000-000000000006");  // Müller 2015, Pflegeethik
const QString G = QStringLiteral("99999999-0000-4000-8000-000000000007");  // Müller 2016, Pflegeethik
const QString W = QStringLiteral("77777777-0000-4000-8000-000000000008");  // WHO 2021

Belegvorbild vorbild(const QString& id, QStringList namen, const char* jahr, const char* titel,
                     const char* zusatz = "") {
    return Belegvorbild{id, std::move(namen), u8(jahr), u8(titel), u8(zusatz)};
}

std::vector<Belegvorbild> quellen() {
    return {vorbild(A, {u8("Müller"), u8("Schmidt")}, "2020", "Pflege im Wandel"),
            vorbild(B, {u8("Müller")}, "2019", "Ethik der Pflege"),
            vorbild(C, {u8("Schmidt")}, "2020", "Studie", "a"),
            vorbild(D, {u8("Meier")}, "2018", "Versorgung"),
            vorbild(E, {u8("Müller")}, "2020", "Pflegeforschung"),
            vorbild(W, {u8("Weltgesundheitsorganisation (WHO)")}, "2021", "Bericht")};
}

// The citations the kernel reads back from the markdown, one text per
// citation: its prefix and its parts "key|locator".
QStringList gelesen(const QString& markdown) {
    QStringList liste;
    for (const auto& beleg : Rechenkern::liesBelege(markdown.toStdString()).belege) {
        QStringList teile;
        for (const auto& t : beleg.teile)
            teile.push_back(QString::fromStdString(t.kennung) + QLatin1Char('|') + QString::fromStdString(t.fundstelle));
        QString text = teile.join(QStringLiteral("; "));
        if (!beleg.vorsatz.empty()) text = QString::fromStdString(beleg.vorsatz) + QLatin1Char(' ') + text;
        liste.push_back(text);
    }
    return liste;
}

struct Fall {
    const char* name;
    QString ein;
    QString aus;
    int verknuepft;
    QStringList offen;
    int ausFussnoten = 0;
};

void pruefe(const std::vector<Fall>& faelle, const std::vector<Belegvorbild>& q, const std::map<int, QString>& nummern,
            int ausNummern = -1) {
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Belegerkennung e = erkenneBelege(f.ein, q, nummern);
        EXPECT_EQ(e.markdown, f.aus);
        EXPECT_EQ(e.verknuepft, f.verknuepft);
        EXPECT_EQ(e.offen, f.offen);
        EXPECT_EQ(e.ausFussnoten, f.ausFussnoten);
        if (ausNummern >= 0) {
            EXPECT_EQ(e.ausNummern, f.verknuepft);
        }
        // Every marker written is one citation for the kernel: none of them
        // turned into a link or text.
        if (!f.ein.contains(QLatin1Char('@'))) {
            EXPECT_EQ(gelesen(e.markdown).size(), f.verknuepft) << e.markdown.toStdString();
        }
    }
}

// ------------------------------------------------------------- source patterns

TEST(Belegvorbild, AusCslJson) {
    struct {
        const char* name;
        const char* json;
        std::optional<Belegvorbild> erwartet;
    } faelle[] = {
        {"Autor mit Datumsteilen",
         R"({"author":[{"family":"Müller","given":"Hans"}],"issued":{"date-parts":[[2019,3]]},"title":"Pflege"})",
         vorbild({}, {u8("Müller")}, "2019", "Pflege")},
        {"Herausgeber als Wortlaut, Jahr aus dem Rohtext",
         R"({"author":[],"editor":[{"literal":"WHO"}],"issued":{"raw":"Stand: 2018"}})",
         vorbild({}, {u8("WHO")}, "2018", "")},
        {"Ohne Jahr", R"({"author":[],"editor":[{"literal":"WHO"}],"issued":{"literal":"o. J."}})", std::nullopt},
        {"Partikel und Familienname, Vorname allein fällt weg",
         R"({"author":[{"non-dropping-particle":"van","family":" Dijk "},{"given":"Anna"}],"issued":{"date-parts":[["2020"]]},"year-suffix":"b"})",
         vorbild({}, {u8("van Dijk")}, "2020", "", "b")},
        {"Nur ein Vorname", R"({"author":[{"given":"Anna"}],"issued":{"date-parts":[[2020]]}})", std::nullopt},
        {"Jahr außerhalb 1500 bis 2099", R"({"author":[{"family":"Alt"}],"issued":{"date-parts":[[1499]]}})",
         std::nullopt},
        {"Kein Objekt", R"([{"author":[{"family":"X"}]}])", std::nullopt},
        {"Kein JSON", "Müller 2019", std::nullopt},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        auto v = belegvorbild(QStringLiteral("id"), u8(f.json));
        if (!f.erwartet) {
            EXPECT_FALSE(v);
            continue;
        }
        ASSERT_TRUE(v);
        Belegvorbild erwartet = *f.erwartet;
        erwartet.id = QStringLiteral("id");
        EXPECT_EQ(*v, erwartet);
    }
}

TEST(Belegvorbild, GleichformKurzformUndNamen) {
    const std::pair<const char*, const char*> gleich[] = {
        {"", ""},
        {"12, 13", ""},
        {"Über-Müller", "uber muller"},
        {"Weiß-Straße 12, Haus-Nr. 3", "weiss strasse haus nr"},
        {"Mu\xcc\x88ller", "muller"},             // decomposed umlaut
        {"\xef\xbc\xad\xef\xbc\xb5ller", "muller"},  // full-width letters
    };
    for (const auto& [ein, aus] : gleich) EXPECT_EQ(gleichform(u8(ein)), u8(aus)) << ein;

    const std::pair<const char*, std::optional<const char*>> kurz[] = {
        {"Müller, Hans", "Müller"},
        {"Institut für Pflege und Gesundheit der Universität, Berlin", "IPGUB"},
        {"World Health Organization", "WHO"},
        {"Weltgesundheitsorganisation (WHO)", "WHO"},
        {"Landes-Pflege-Institut", "LPI"},
        {"Deutsche Gesellschaft für Pflegewissenschaft", "DGP"},
        {"Bundesministerium für Gesundheit", std::nullopt},
        {"Müller", std::nullopt},
        {", Berlin", std::nullopt},
    };
    for (const auto& [name, erwartet] : kurz) {
        const auto k = kurzform(u8(name));
        if (erwartet)
            EXPECT_EQ(k, std::optional<QString>(u8(*erwartet))) << name;
        else
            EXPECT_FALSE(k) << name;
    }

    const auto k = kandidaten({vorbild(W, {u8("Weltgesundheitsorganisation (WHO)"), u8("Müller, Hans")}, "2021",
                                       "Über Pflege")});
    EXPECT_EQ(k.front().namen, (QStringList{u8("weltgesundheitsorganisation"), u8("muller hans")}));
    EXPECT_EQ(k.front().kurz, (QStringList{u8("who"), u8("muller")}));
    EXPECT_EQ(k.front().titel, u8("uber pflege"));

    const std::pair<const char*, bool> namen[] = {
        {"", false},        {"Müller et al.", true}, {"u. a.", true},           {"müller", false},
        {"Müller & Meier", true}, {"van der Berg", true}, {"Müller, in: Handbuch", false},
    };
    for (const auto& [text, erwartet] : namen) EXPECT_EQ(istNamen(u8(text)), erwartet) << text;
}

TEST(Belegvorbild, TeilKlammernUndKlammerende) {
    EXPECT_FALSE(teil(u8("Müller")));
    {
        const auto t = teil(u8("2019"));
        ASSERT_TRUE(t);
        EXPECT_TRUE(t->namen.isEmpty());
        EXPECT_FALSE(t->vorsatz);
    }
    {
        const auto t = teil(u8("Siehe auch Müller 2019"));
        ASSERT_TRUE(t);
        EXPECT_EQ(t->vorsatz, std::optional<QString>(u8("Siehe auch")));
        EXPECT_FALSE(t->frei);
        EXPECT_EQ(t->namen, u8("Müller"));
    }
    {
        const auto t = teil(u8("so auch vgl. Müller 2019"));
        ASSERT_TRUE(t);
        EXPECT_EQ(t->vorsatz, std::optional<QString>(u8("so auch vgl.")));
        EXPECT_TRUE(t->frei);
    }
    {
        const auto t = teil(u8("vgl. Müller & Meier 2019, S. 5"));
        ASSERT_TRUE(t);
        EXPECT_EQ(t->namen, u8("Müller & Meier"));
        EXPECT_EQ(t->jahr, u8("2019"));
        EXPECT_EQ(t->fundstelle, std::optional<QString>(u8("S. 5")));
    }
    {
        const auto t = teil(u8("2019a: 12"));
        ASSERT_TRUE(t);
        EXPECT_EQ(t->jahr, u8("2019a"));
        EXPECT_EQ(t->fundstelle, std::optional<QString>(u8("12")));
    }
    EXPECT_EQ(teil(u8("Müller, 2019"))->namen, u8("Müller"));
    EXPECT_EQ(teil(u8("Müller 2019, 2020"))->fundstelle, std::optional<QString>(u8("2020")));

    EXPECT_EQ(klammerlos(u8("Müller (2019: 12)")), u8("Müller 2019, 12"));
    EXPECT_EQ(klammerlos(u8("Müller / Meier (2019)")), u8("Müller, Meier 2019"));

    EXPECT_EQ(klammerende(u8("a] b")), std::optional<qsizetype>(1));
    EXPECT_EQ(klammerende(u8("a [b] c] d")), std::optional<qsizetype>(7));
    EXPECT_FALSE(klammerende(u8("a\nb] c")));
    EXPECT_FALSE(klammerende(u8("a [b] c")));
}

TEST(Belegvorbild, FindeUnterscheidetJahreszusatzUndPersonenzahl) {
    const QString X = QStringLiteral("x"), Y = QStringLiteral("y"), Z = QStringLiteral("z");
    const auto zwei = kandidaten({vorbild(X, {u8("Müller")}, "2019", "Zweiter Titel"),
                                  vorbild(Y, {u8("Müller")}, "2019", "Anderer Titel")});
    const QStringList muller{QStringLiteral("muller")};
    EXPECT_FALSE(finde(muller, u8("2019"), zwei, std::nullopt));
    EXPECT_EQ(finde(muller, u8("2019a"), zwei, std::nullopt)->id, Y);  // "anderer" sorts first
    EXPECT_EQ(finde(muller, u8("2019b"), zwei, std::nullopt)->id, X);
    EXPECT_FALSE(finde(muller, u8("2019c"), zwei, std::nullopt));
    EXPECT_FALSE(finde(muller, u8("2019B"), zwei, std::nullopt));
    EXPECT_FALSE(finde({}, u8("2019"), zwei, std::nullopt));

    const auto gruppen = kandidaten({vorbild(X, {u8("Müller"), u8("Meier")}, "2019", "Eins"),
                                     vorbild(Y, {u8("Müller"), u8("Meier"), u8("Huber")}, "2019", "Zwei"),
                                     vorbild(Z, {u8("Müller"), u8("Schulz")}, "2019", "Drei")});
    EXPECT_EQ(finde(muller, u8("2019"), gruppen, true)->id, Y);
    EXPECT_EQ(finde(QStringList{u8("muller"), u8("schulz")}, u8("2019"), gruppen, std::nullopt)->id, Z);
    EXPECT_EQ(finde(QStringList{u8("muller"), u8("meier")}, u8("2019"), gruppen, false)->id, X);
    // No candidate with three persons: the count test is skipped.
    const auto paare = kandidaten({vorbild(X, {u8("Müller"), u8("Meier")}, "2019", "Eins")});
    EXPECT_EQ(finde(muller, u8("2019"), paare, true)->id, X);
    // The same work entered twice is one answer.
    const auto doppelt = kandidaten({vorbild(X, {u8("Müller")}, "2019", "Eins"), vorbild(Y, {u8("Müller")}, "2019", "Eins")});
    EXPECT_EQ(finde(muller, u8("2019"), doppelt, std::nullopt)->id, X);
    // A short form stands for the body.
    EXPECT_EQ(finde(QStringList{u8("who")}, u8("2021"), kandidaten(quellen()), std::nullopt)->id, W);

    const auto titel = kandidaten({vorbild(X, {u8("Müller")}, "2019", "Pflege im Wandel der Zeit"),
                                   vorbild(Y, {u8("Meier")}, "2019", "Pflege heute")});
    EXPECT_EQ(findeTitel(u8("Wandel und Pflege"), u8("2019"), titel)->id, X);
    EXPECT_FALSE(findeTitel(u8("Pflege"), u8("2019"), titel));
    EXPECT_FALSE(findeTitel(u8("Pflege Wandel"), u8("2020"), titel));
    EXPECT_FALSE(findeTitel(u8("Pflege im Wandel der Zeit eins zwei drei vier fuenf"), u8("2019"), titel));
}

// ------------------------------------------------------------- parentheses

TEST(Belegerkennung, KlammernMitAutorUndJahr) {
    pruefe({
               {"Zwei Autoren mit Fundstelle", u8("Wie gezeigt (Müller & Schmidt, 2020, S. 12)."),
                u8("Wie gezeigt [@") + A + u8(", S. 12]."), 1, {}},
               {"Vorsatz und zwei Teile", u8("(vgl. Müller 2019; Schmidt 2020a)"),
                u8("[vgl. @") + B + u8("; @") + C + u8("]"), 1, {}},
               {"Vorsatz im zweiten Teil", u8("(vgl. Müller 2019; vgl. Schmidt 2020a)"),
                u8("(vgl. Müller 2019; vgl. Schmidt 2020a)"), 0, {u8("(vgl. Müller 2019; vgl. Schmidt 2020a)")}},
               {"Kommaliste", u8("(Müller 2019, Meier 2018)"), u8("[@") + B + u8("; @") + D + u8("]"), 1, {}},
               {"Datum statt Beleg", u8("(Januar 2020)"), u8("(Januar 2020)"), 0, {}},
               {"Unbekannter Autor", u8("(Huber 2017)"), u8("(Huber 2017)"), 0, {u8("(Huber 2017)")}},
               {"Ohne Jahr", u8("(siehe oben)"), u8("(siehe oben)"), 0, {}},
               {"Linkziel", u8("[Text](Müller 2019)"), u8("[Text](Müller 2019)"), 0, {}},
               {"Klammer danach", u8("(Meier 2018)(x)"), u8("[@") + D + u8("]{}(x)"), 1, {}},
               {"Kurzform einer Körperschaft", u8("(WHO 2021)"), u8("[@") + W + u8("]"), 1, {}},
               {"Kommentar bleibt", u8("<!-- (Müller 2019) --> (Müller 2019) <!-- offen"),
                u8("<!-- (Müller 2019) --> [@") + B + u8("] <!-- offen"), 1, {}},
               {"Ohne Beleg", u8("Ein Satz ohne Belege.\n\nZweiter Absatz (mit Klammer)."),
                u8("Ein Satz ohne Belege.\n\nZweiter Absatz (mit Klammer)."), 0, {}},
               {"Gleicher offener Text einmal", u8("(Huber 2017). Und (Huber 2017). Dann^[Ebd.] und^[ Ebd. ]"),
                u8("(Huber 2017). Und (Huber 2017). Dann^[Ebd.] und^[ Ebd. ]"), 0,
                {u8("(Huber 2017)"), u8("Ebd.")}},
           },
           quellen(), {});
}

TEST(Belegerkennung, EinAutorMitZweiJahren) {
    const std::vector<Belegvorbild> q{vorbild(B, {u8("Müller")}, "2019", "Ethik"),
                                      vorbild(E, {u8("Müller")}, "2020", "Forschung")};
    pruefe({
               {"Zwei Jahre", u8("(Müller 2019, 2020)"), u8("[@") + B + u8("; @") + E + u8("]"), 1, {}},
               {"Nur Jahr im zweiten Teil", u8("(Müller 2019, S. 3; 2020)"),
                u8("[@") + B + u8(", S. 3; @") + E + u8("]"), 1, {}},
           },
           q, {});
}

TEST(Belegerkennung, WeitereAutorenEntscheiden) {
    const QString H = QStringLiteral("12121212-0000-4000-8000-000000000009");
    const std::vector<Belegvorbild> q{vorbild(A, {u8("Müller"), u8("Schmidt")}, "2020", "Pflege im Wandel"),
                                      vorbild(E, {u8("Müller")}, "2020", "Pflegeforschung"),
                                      vorbild(H, {u8("Müller"), u8("Meier"), u8("Huber")}, "2020", "Drei")};
    pruefe({
               {"Allein", u8("(Müller 2020)"), u8("[@") + E + u8("]"), 1, {}},
               {"Et al.", u8("(Müller et al. 2020)"), u8("[@") + H + u8("]"), 1, {}},
               {"U. a.", u8("(Müller u. a., 2020)"), u8("[@") + H + u8("]"), 1, {}},
               {"Zweiter Name", u8("(Müller & Schmidt 2020)"), u8("[@") + A + u8("]"), 1, {}},
               {"Initialen", u8("(Müller H. & Schmidt K.-P. 2020)"), u8("[@") + A + u8("]"), 1, {}},
           },
           q, {});
}

TEST(Belegerkennung, AlleMusterSindGueltig) {
    const Belegmuster& m = belegmuster();
    for (const QRegularExpression* rx : {&m.teilmuster, &m.ebendamuster, &m.kommaliste, &m.mitarbeiter,
                                         &m.namenzeichen, &m.jahrreihe, &m.weitereNamen, &m.kennungsmuster,
                                         &m.ohneKlammer, &m.namentrenner})
        EXPECT_TRUE(rx->isValid()) << rx->pattern().toStdString() << ": " << rx->errorString().toStdString();
}

TEST(Belegerkennung, Wiederholungen) {
    pruefe({
               {"Ebd. nach einem Beleg", u8("Erst (Müller 2019). Dann (ebd., S. 14)."),
                u8("Erst [@") + B + u8("]. Dann [@") + B + u8(", S. 14]."), 2, {}},
               {"Ebd. am Anfang", u8("(ebd., S. 14) steht vorn."), u8("(ebd., S. 14) steht vorn."), 0,
                {u8("(ebd., S. 14)")}},
               {"Falsches Jahr", u8("(Müller 2019) und (ebd. 2018)"),
                u8("[@") + B + u8("] und (ebd. 2018)"), 1, {u8("(ebd. 2018)")}},
               {"Vorhandene Marke zählt", u8("Wie @") + B + u8(" sagt (ebd., S. 2)."),
                u8("Wie @") + B + u8(" sagt [@") + B + u8(", S. 2]."), 1, {}},
           },
           quellen(), {});
}

TEST(Belegerkennung, AutorImSatz) {
    pruefe({
               {"Am Satzende", u8("So sieht es Müller (2019)."), u8("So sieht es @") + B + u8("."), 1, {}},
               {"Buchstabe danach", u8("Müller (2019)x"), u8("@{") + B + u8("}x"), 1, {}},
               {"Mit Fundstelle", u8("Laut Müller (2019, S. 5) gilt"),
                u8("Laut @") + B + u8(" [S. 5] gilt"), 1, {}},
               {"Zwei Autoren mit und", u8("Müller und Schmidt (2020) zeigen"), u8("@") + A + u8(" zeigen"), 1, {}},
               // Müller 2020 and Müller & Schmidt 2020 both start at the name.
               {"Zweideutig", u8("Müller (2020) betont"), u8("Müller (2020) betont"), 0, {u8("Müller (2020)")}},
               {"Verb dazwischen", u8("Müller zeigt (2019)"), u8("Müller zeigt (2019)"), 0, {}},
               {"Unbekannter Name", u8("Wie Huber (2017) zeigt"), u8("Wie Huber (2017) zeigt"), 0,
                {u8("Huber (2017)")}},
               {"Kein Name vor dem Jahr", u8("Im Heft (2019)"), u8("Im Heft (2019)"), 0, {}},
               {"Teil eines Wortes", u8("Obermüller (2019)"), u8("Obermüller (2019)"), 0, {u8("Obermüller (2019)")}},
               {"Ohne Akzent geschrieben", u8("Mueller ist anders, aber Muller (2019)."),
                u8("Mueller ist anders, aber @") + B + u8("."), 1, {}},
               // The following bracket must not become the marker's locator.
               {"Klammer danach", u8("Müller (2019) [Anm.]"), u8("@") + B + u8(" [] [Anm.]"), 1, {}},
               {"Nach einer Ziffer", u8("2Müller (2019)"), u8("2@{") + B + u8("}"), 1, {}},
               {"Zwei Jahre sind keine Fundstelle", u8("Wie Müller (2019, 2020) zeigt"),
                u8("Wie Müller (2019, 2020) zeigt"), 0, {u8("Müller (2019, 2020)")}},
               {"Name auf der Zeile davor", u8("Müller\n(2019)"), u8("Müller\n(2019)"), 0, {}},
               {"Name vor einem schon erkannten Beleg", u8("Müller sagt (Meier 2018) (2019)"),
                u8("Müller sagt [@") + D + u8("] (2019)"), 1, {}},
           },
           quellen(), {});
    // Two works of Müller 2020 both start at the name: the year suffix
    // decides, by the order of the titles.
    const QString X = QStringLiteral("12121212-0000-4000-8000-00000000000a");
    const QString Y = QStringLiteral("12121212-0000-4000-8000-00000000000b");
    pruefe({{"Zweideutig, Zusatz entscheidet", u8("Laut Müller (2020b) gilt"), u8("Laut @") + Y + u8(" gilt"), 1, {}},
            {"Zweideutig ohne Zusatz", u8("Laut Müller (2020) gilt"), u8("Laut Müller (2020) gilt"), 0,
             {u8("Müller (2020)")}}},
           {vorbild(X, {u8("Müller")}, "2020", "Alpha"), vorbild(Y, {u8("Müller")}, "2020", "Beta")}, {});
}

// ------------------------------------------------------------- numbers

TEST(Belegerkennung, NummernAusDemVerzeichnis) {
    std::map<int, QString> nummern;
    for (int n = 1; n <= 40; ++n) nummern[n] = D;
    nummern[2] = B;
    nummern[3] = B;
    nummern[4] = C;
    nummern[6] = E;
    nummern[7] = QString();
    nummern.erase(8);
    pruefe({
               {"Eine Nummer", u8("wie gezeigt [3]."), u8("wie gezeigt [@") + B + u8("]."), 1, {}},
               {"Liste und Spanne", u8("[2, 4–6]"),
                u8("[@") + B + u8("; @") + C + u8("; @") + D + u8("; @") + E + u8("]"), 1, {}},
               {"Über der höchsten Nummer", u8("[41]"), u8("[41]"), 0, {}},
               {"Jahr in Klammern", u8("[2019]"), u8("[2019]"), 0, {}},
               {"Ohne Quelle", u8("[7] und [8]"), u8("[7] und [8]"), 0, {u8("[7]"), u8("[8]")}},
               {"Link", u8("[3](http://x)"), u8("[3](http://x)"), 0, {}},
               {"Kommentar", u8("<!-- [3] -->[3]"), u8("<!-- [3] -->[@") + B + u8("]"), 1, {}},
               {"Zwei Nummern hintereinander", u8("[3][4]"), u8("[@") + B + u8("]{}[@") + C + u8("]"), 2, {}},
               {"Hochgestellt", u8("Pflege³ wirkt"), u8("Pflege[@") + B + u8("] wirkt"), 1, {}},
               {"Hochgestellt nach Satzzeichen", u8("Pflege.²,⁴"), u8("Pflege.[@") + B + u8("; @") + C + u8("]"),
                1, {}},
               {"Einheiten, Variablen, Potenzen", u8("5 cm² und x² und 10³ und 2 µm³"),
                u8("5 cm² und x² und 10³ und 2 µm³"), 0, {}},
           },
           quellen(), nummern, 0);
    // Without a reference list no numbered form changes.
    pruefe({{"Ohne Verzeichnis", u8("[3] und Pflege³"), u8("[3] und Pflege³"), 0, {}}}, quellen(), {});
}

// What the scan learns from the passes before it, and what clears the
// source that a repeat refers to.
TEST(Belegerkennung, ReihenfolgeUndLetzteQuelle) {
    std::map<int, QString> nummern{{3, B}, {4, C}, {5, D}, {7, QString()}};
    pruefe({
               {"Nummern zuerst in offen", u8("(Huber 2017) und [7]"), u8("(Huber 2017) und [7]"), 0,
                {u8("[7]"), u8("(Huber 2017)")}},
               {"Nummern zuerst auch über Kommentare hinweg", u8("(Huber 2017) <!-- x --> [7]"),
                u8("(Huber 2017) <!-- x --> [7]"), 0, {u8("[7]"), u8("(Huber 2017)")}},
               {"Klammernummern vor Hochzahlen", u8("Pflege⁷ <!-- x --> [7]"), u8("Pflege⁷ <!-- x --> [7]"), 0,
                {u8("[7]"), u8("⁷")}},
               {"Hochgestellt vor Klammer", u8("Pflege³(x)"), u8("Pflege[@") + B + u8("]{}(x)"), 1, {}},
               {"Hochgestellte Spanne", u8("Pflege³⁻⁵"),
                u8("Pflege[@") + B + u8("; @") + C + u8("; @") + D + u8("]"), 1, {}},
               {"Eine Nummer ohne Quelle macht die ganze Klammer offen", u8("[3, 7]"), u8("[3, 7]"), 0,
                {u8("[3, 7]")}},
               {"Null ist keine Nummer", u8("[0]"), u8("[0]"), 0, {}},
           },
           quellen(), nummern, 0);
    // A marker of the numbered passes is the source a repeat refers to.
    pruefe({{"Nummer vor ebd.", u8("Wie gezeigt [3] und (ebd., S. 4)."),
             u8("Wie gezeigt [@") + B + u8("] und [@") + B + u8(", S. 4]."), 2, {}}},
           quellen(), nummern);
    pruefe({
               {"Unbekannter Beleg löscht die letzte Quelle", u8("(Müller 2019) (Huber 2017) (ebd.)"),
                u8("[@") + B + u8("] (Huber 2017) (ebd.)"), 1, {u8("(Huber 2017)"), u8("(ebd.)")}},
               {"Ein Datum löscht sie nicht", u8("(Müller 2019) (Januar 2020) (ebd.)"),
                u8("[@") + B + u8("] (Januar 2020) [@") + B + u8("]"), 2, {}},
               {"Ungelöstes ebd. lässt sie stehen", u8("(Müller 2019) (ebd. 2018) (ebd.)"),
                u8("[@") + B + u8("] (ebd. 2018) [@") + B + u8("]"), 2, {u8("(ebd. 2018)")}},
               {"Unbekannter Name im Satz löscht sie", u8("(Müller 2019). Huber (2017) sagt (ebd.)"),
                u8("[@") + B + u8("]. Huber (2017) sagt (ebd.)"), 1, {u8("Huber (2017)"), u8("(ebd.)")}},
               {"Offene Fußnote löscht sie", u8("(Müller 2019)^[Ebd. 2018] (ebd.)"),
                u8("[@") + B + u8("]^[Ebd. 2018] (ebd.)"), 1, {u8("Ebd. 2018"), u8("(ebd.)")}},
               {"Fundstelle ist keine Kommaliste", u8("(Müller 2019, S. 5)"), u8("[@") + B + u8(", S. 5]"), 1, {}},
               {"Fußnote vor Klammer", u8("Satz^[Müller 2019](x)"), u8("Satz [@") + B + u8("]{}(x)"), 1, {}, 1},
           },
           quellen(), {});
}

// ------------------------------------------------------------- footnotes

TEST(Belegerkennung, Fussnoten) {
    std::vector<Belegvorbild> q = quellen();
    q.push_back(vorbild(F, {u8("Müller")}, "2015", "Pflegeethik im Alltag"));
    const QString volleAngabe =
        u8("Müller, Hans: Pflegeethik im Alltag. In: Meier, Karl (Hrsg.): Handbuch Pflege. Bern 2015, S. 3–20");
    pruefe({
               {"Ganz ein Beleg am Satzende", u8("Ein Satz.^[Müller 2019.] Weiter."),
                u8("Ein Satz [@") + B + u8("]. Weiter."), 1, {}, 1},
               {"Leerzeichen vor der Fußnote", u8("Ein Satz. ^[Müller 2019.]"),
                u8("Ein Satz. [@") + B + u8("]"), 1, {}, 1},
               {"Mit Vorsatz", u8("Text^[Vgl. Müller 2019.]"), u8("Text [Vgl. @") + B + u8("]"), 1, {}, 1},
               {"Zwei Werke", u8("Satz.^[Müller 2019; Meier 2018.]"),
                u8("Satz [@") + B + u8("; @") + D + u8("]."), 1, {}, 1},
               {"Autor und Kurztitel", u8("Satz^[Müller, Pflegeethik, S. 12.]"),
                u8("Satz [@") + F + u8(", S. 12]"), 1, {}, 1},
               {"Volle Angabe mit In:", u8("Satz^[") + volleAngabe + u8(".]"), u8("Satz [@") + F + u8("]"), 1, {}, 1},
               {"Volle Angabe mit hier", u8("Satz^[") + volleAngabe + u8(", hier S. 7.]"),
                u8("Satz [@") + F + u8(", S. 7]"), 1, {}, 1},
               {"Ebd. nach Beleg", u8("Erst (Müller 2019). Dann^[Ebd., S. 7.]"),
                u8("Erst [@") + B + u8("]. Dann [@") + B + u8(", S. 7]"), 2, {}, 1},
               {"Ebd. vorn", u8("Dann^[Ebd.]"), u8("Dann^[Ebd.]"), 0, {u8("Ebd.")}},
               {"Fließtext mit Beleg", u8("Satz^[Wie bei Müller 2019, S. 5 gezeigt.]"),
                u8("Satz^[Wie bei @") + B + u8(" [S. 5] gezeigt.]"), 1, {}},
               {"Fließtext mit unbekanntem Beleg", u8("Satz^[Wie bei Huber 2017 gezeigt.]"),
                u8("Satz^[Wie bei Huber 2017 gezeigt.]"), 0, {}},
               {"Belegteile, einer unbekannt", u8("Satz^[Huber 2017; Müller 2019.]"),
                u8("Satz^[Huber 2017; @") + B + u8(".]"), 1, {u8("Huber 2017")}},
               {"Klammer in der Fußnote", u8("Satz^[So sieht es Meier (2018) auch.]"),
                u8("Satz^[So sieht es @") + D + u8(" auch.]"), 1, {}},
               // Running words before the prefix: no whole citation, but the
               // run of name and year inside becomes a marker.
               {"Freie Worte vor dem Vorsatz", u8("Satz^[So auch vgl. Müller 2019.]"),
                u8("Satz^[So auch vgl. @") + B + u8(".]"), 1, {}},
               {"Fußnote direkt nach einer Marke", u8("(Müller 2019)^[Meier 2018]"),
                u8("[@") + B + u8("] [@") + D + u8("]"), 2, {}, 1},
           },
           q, {});

    // Two equally good works for a short title: the footnote stays text.
    q.push_back(vorbild(G, {u8("Müller")}, "2016", "Pflegeethik heute"));
    pruefe({{"Kurztitel zweideutig", u8("Satz^[Müller, Pflegeethik, S. 12.]"),
             u8("Satz^[Müller, Pflegeethik, S. 12.]"), 0, {}}},
           q, {});
}

TEST(Belegerkennung, FussnoteMitMarkeWirdNurDurchsucht) {
    const QString ein = u8("Satz^[Siehe @") + B + u8(" und Meier 2018.]");
    const Belegerkennung e = erkenneBelege(ein, quellen(), {});
    EXPECT_EQ(e.markdown, u8("Satz^[Siehe @") + B + u8(" und @") + D + u8(".]"));
    EXPECT_EQ(e.verknuepft, 1);
    EXPECT_EQ(e.ausFussnoten, 0);
    EXPECT_EQ(gelesen(e.markdown), (QStringList{B + u8("|"), D + u8("|")}));
}

TEST(Belegerkennung, DerKernLiestDieMarkenMitVorsatzUndFundstelle) {
    const Belegerkennung e = erkenneBelege(
        u8("Erst (vgl. Müller 2019, S. 3; Schmidt 2020a). Dann Meier (2018, S. 9). Zuletzt.^[Ebd., S. 1.]"),
        quellen(), {});
    EXPECT_EQ(gelesen(e.markdown), (QStringList{u8("vgl. ") + B + u8("|3; ") + C + u8("|"), D + u8("|9"),
                                                D + u8("|1")}));
    EXPECT_EQ(e.verknuepft, 3);
    EXPECT_EQ(e.ausFussnoten, 1);
}

}  // namespace
