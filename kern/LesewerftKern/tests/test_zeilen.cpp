#include "LesewerftKern/Literatur/Zeilen.hpp"

#include "hilfen.hpp"

#include <gtest/gtest.h>

using namespace LesewerftKern;

namespace {

std::vector<QString> liste(std::initializer_list<const char*> w) {
    std::vector<QString> r;
    for (const char* s : w) r.push_back(QString::fromUtf8(s));
    return r;
}

}  // namespace

TEST(Haeufigste, OrdnetNachZahlDannDeutschOhneGross) {
    struct Fall {
        const char* name;
        std::map<QString, int> zahlen;
        int hoechstens;
        std::vector<QString> erwartet;
    };
    const std::vector<Fall> faelle = {
        {"gleichstand klein vor gross", {{"Birne", 2}, {"apfel", 2}}, 10, liste({"apfel", "Birne"})},
        {"zahl zuerst", {{"apfel", 1}, {"Zimt", 5}, {"Birne", 3}}, 10, liste({"Zimt", "Birne", "apfel"})},
        {"grenze schneidet", {{"a", 1}, {"b", 4}, {"c", 3}, {"d", 2}}, 2, liste({"b", "c"})},
        {"grenze groesser als karte", {{"x", 1}, {"y", 1}}, 12, liste({"x", "y"})},
        {"umlaut im deutschen platz", {{"Zucker", 1}, {"Übung", 1}, {"Ufer", 1}}, 10, liste({"Übung", "Ufer", "Zucker"})},
        {"grenze null", {{"a", 1}}, 0, {}},
        {"grenze negativ", {{"a", 1}}, -3, {}},
        {"leer", {}, 10, {}},
    };
    for (const auto& f : faelle) EXPECT_EQ(haeufigste(f.zahlen, f.hoechstens), f.erwartet) << f.name;
}

namespace {

Eintragung zeile(const QString& id, std::optional<Sichtung> s = Sichtung::offen) {
    Eintragung e;
    e.quelle.id = id;
    e.sichtung = s;
    return e;
}

QStringList kennungen(const std::vector<Eintragung>& es) {
    QStringList r;
    for (const auto& e : es) r << e.id();
    return r;
}

}  // namespace

TEST(Zeilenzeichen, TeileUndVorlesen) {
    Eintragung e = zeile("a", Sichtung::ausgeschlossen);
    e.quelle.zurueckgezogen = true;
    e.quelle.pdfSeit = QDateTime(QDate(2030, 1, 1), QTime(0, 0), Qt::UTC);
    e.grund = QStringLiteral("  Population passt nicht ");
    using Z = Zeichenteil;
    EXPECT_EQ(zeichenteile(e, Trefferart::studie, 0, false, 2, std::nullopt),
              (std::vector<Z>{{Z::RueckzugTeil{}}, {Z::ArtTeil{Trefferart::studie}}, {Z::PdfTeil{}}, {Z::BelegTeil{2}}}));
    const auto mit = zeichenteile(e, Trefferart::leitlinie, 1, true, 0, QStringLiteral("Müller 2020"));
    EXPECT_EQ(mit[1], (Z{Z::SichtungsTeil{Sichtung::ausgeschlossen, e.grund}}));
    QStringList woerter;
    for (const Z& z : mit) woerter << z.wort();
    EXPECT_EQ(woerter, QStringList({"zurückgezogen", "ausgeschlossen", "Leitlinie", "PDF", "1 Markierung",
                                    "Dublette von Müller 2020"}));
    EXPECT_EQ(Z{Z::MarkierungsTeil{3}}.wort(), QStringLiteral("3 Markierungen"));
    EXPECT_EQ(Z{Z::BelegTeil{3}}.wort(), QStringLiteral("belegt 3 ×"));
    EXPECT_EQ((Z{Z::SichtungsTeil{Sichtung::offen, {}}}.wort()), QStringLiteral("zu sichten"));

    Eintragung x = zeile("x", Sichtung::ausgeschlossen);
    x.grund = QStringLiteral("Setting");
    const auto teile = zeichenteile(x, Trefferart::studie, 0, true, 2, std::nullopt);
    EXPECT_EQ(zeichenzeileVorlesen(teile, {"Sturz", "Pflege"}),
              QStringLiteral("ausgeschlossen, Setting, Studie, 2-mal belegt, Sturz, Pflege"));
    // A reason of only spaces is no reason.
    x.grund = QStringLiteral("   ");
    EXPECT_FALSE(ausschlussgrund(x));
    EXPECT_EQ(zeichenteile(x, Trefferart::studie, 0, true, 0, std::nullopt)[0],
              (Z{Z::SichtungsTeil{Sichtung::ausgeschlossen, std::nullopt}}));
}

TEST(Zeilenzeichen, Sichtungssatz) {
    Kalender k;
    k.zeitzone = QTimeZone("Europe/Berlin");
    const QDateTime jetzt(QDate(2025, 6, 1), QTime(12, 0), Qt::UTC);
    Eintragung e = zeile("a", std::nullopt);
    EXPECT_EQ(sichtungssatz(e, jetzt, k), QString());
    e.sichtung = Sichtung::offen;
    e.gesichtet = jetzt;
    EXPECT_EQ(sichtungssatz(e, jetzt, k), QStringLiteral("Zu sichten"));
    e.sichtung = Sichtung::eingeschlossen;
    e.gesichtet = QDateTime(QDate(2025, 2, 4), QTime(9, 0), Qt::UTC);
    EXPECT_EQ(sichtungssatz(e, jetzt, k), QStringLiteral("Eingeschlossen am 04.02."));
    e.sichtung = Sichtung::ausgeschlossen;
    e.gesichtet = QDateTime(QDate(2024, 11, 17), QTime(9, 0), Qt::UTC);
    e.grund = QStringLiteral("Population passt nicht");
    EXPECT_EQ(sichtungssatz(e, jetzt, k), QStringLiteral("Ausgeschlossen am 17.11.2024 · Population passt nicht"));
    e.gesichtet.reset();
    e.grund.reset();
    EXPECT_EQ(sichtungssatz(e, jetzt, k), QStringLiteral("Ausgeschlossen"));
}

TEST(Zeilenzeichen, Tabellenreihe) {
    const std::vector<Eintragung> es = {zeile("a"), zeile("b", Sichtung::ausgeschlossen), zeile("c", std::nullopt),
                                        zeile("d", Sichtung::eingeschlossen), zeile("e")};
    const QHash<QString, int> belegt = {{"a", 2}, {"b", 5}, {"d", 2}};
    const QHash<QString, Trefferart> arten = {{"a", Trefferart::sonstiges}, {"b", Trefferart::uebersicht},
                                              {"e", Trefferart::studie}};
    EXPECT_EQ(kennungen(tabellenreihe(es, Tabellenspalte::belegt, false, arten, belegt)),
              QStringList({"b", "a", "d", "c", "e"}));
    EXPECT_EQ(kennungen(tabellenreihe(es, Tabellenspalte::belegt, true, arten, belegt)),
              QStringList({"c", "e", "a", "d", "b"}));
    EXPECT_EQ(kennungen(tabellenreihe(es, Tabellenspalte::sichtung, false, arten, belegt)),
              QStringList({"a", "e", "d", "b", "c"}));
    EXPECT_EQ(kennungen(tabellenreihe(es, Tabellenspalte::art, false, arten, belegt)),
              QStringList({"b", "e", "a", "c", "d"}));
    EXPECT_EQ(kennungen(tabellenreihe(es, Tabellenspalte::art, true, arten, belegt)),
              QStringList({"a", "c", "d", "e", "b"}));
}

TEST(Zeilenzeichen, SuchtextUndVolltext) {
    Markierung m;
    m.text = QStringLiteral("Zitat");
    Markierung leer;
    leer.notiz = QStringLiteral("Notiz");
    EXPECT_EQ(suchtext("Angaben", "", {"Sturz", ""}, {m, leer}, {"gut"}),
              QStringLiteral("Angaben Sturz Zitat Notiz gut"));

    std::vector<Eintragung> es;
    for (int i = 0; i < 27; ++i) {
        Eintragung e = zeile(QString::number(i));
        if (i != 3) e.quelle.doi = QStringLiteral("10.1/x");
        if (i == 5) e.quelle.pdfSeit = QDateTime::currentDateTimeUtc();
        es.push_back(e);
    }
    const auto r20 = volltextreihe(es, 20);
    EXPECT_EQ(r20.dran.size(), 20u);
    EXPECT_EQ(r20.uebrig, 5);
    for (const auto& e : r20.dran) EXPECT_TRUE(e.id() != "3" && e.id() != "5");
    const auto r30 = volltextreihe(es, 30);
    EXPECT_EQ(r30.dran.size(), 25u);
    EXPECT_EQ(r30.uebrig, 0);

    struct H { int geholt, brauchen; bool ab; std::optional<QString> erwartet; };
    for (const H& h : std::vector<H>{{0, 0, false, {}},
                                     {1, 0, false, QStringLiteral("1 Volltext geholt.")},
                                     {4, 2, true, QStringLiteral("4 Volltexte geholt.")},
                                     {0, 1, false, QStringLiteral("Kein Volltext geholt. 1 braucht die Verlagsseite.")},
                                     {3, 2, false, QStringLiteral("3 von 5 Volltexten geholt. 2 brauchen die Verlagsseite.")},
                                     {0, 3, true, {}}})
        EXPECT_EQ(volltexthinweis(h.geholt, h.brauchen, h.ab), h.erwartet) << h.geholt << h.brauchen;
}

TEST(Zeilenzeichen, NaechsteAuswahl) {
    const std::vector<Eintragung> abcd = {zeile("a"), zeile("b"), zeile("c"), zeile("d")};
    struct Fall { const char* name; std::vector<Eintragung> nachher; QSet<QString> auswahl, erwartet; };
    const std::vector<Fall> faelle = {
        {"bleibt", abcd, {"b", "c"}, {"b", "c"}},
        {"letzte geloescht: darueber", {zeile("a"), zeile("b"), zeile("c")}, {"d"}, {"c"}},
        {"mitte geloescht: folgende", {zeile("a"), zeile("c"), zeile("d")}, {"b"}, {"c"}},
        {"fremde auswahl: erste", {zeile("a"), zeile("c")}, {"zz"}, {"a"}},
        {"nichts mehr", {}, {"a"}, {}},
        {"teil bleibt", {zeile("a"), zeile("c")}, {"b", "c"}, {"c"}},
    };
    for (const auto& f : faelle) EXPECT_EQ(naechsteAuswahl(abcd, f.nachher, f.auswahl), f.erwartet) << f.name;
}
