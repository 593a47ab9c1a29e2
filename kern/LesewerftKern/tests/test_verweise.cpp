// Finding targets by typed words, new labels and the review of references.
#include "LesewerftKern/Belege/Verweise.hpp"
#include "hilfen.hpp"

#include <gtest/gtest.h>

using namespace LesewerftKern;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

Einschubzeile figur(int n, const char* beschriftung, std::optional<QString> kennung = std::nullopt) {
    return {false, n, q(beschriftung), q("b"), 0, kennung, 0, std::nullopt};
}
Einschubzeile tabelle(int n, const char* beschriftung, std::optional<QString> kennung = std::nullopt) {
    return {true, n, q(beschriftung), q("b"), 0, kennung, 0, std::nullopt};
}
Einschubzeile kapitel(const char* nummer, const char* titel, std::optional<QString> kennung = std::nullopt) {
    return {false, 0, q(titel), q("b"), 0, kennung, 0, q(nummer)};
}

// The targets found, each as "A3", "T1" or "K2.1".
QStringList namen(const std::vector<Einschubzeile>& ziele) {
    QStringList n;
    for (const auto& z : ziele)
        n << (z.kapitel ? QStringLiteral("K") + *z.kapitel : (z.tabelle ? QStringLiteral("T") : QStringLiteral("A")) + QString::number(z.nummer));
    return n;
}

}  // namespace

TEST(Verweise, SucheNachArtwortNummerUndWort) {
    const std::vector<Einschubzeile> ziele{
        figur(1, "Ablauf der Methode"), figur(3, "Stichprobe 3"), figur(123, "Ergebnis"),
        tabelle(1, "Werte"),            tabelle(2, "Methode im Vergleich"),
        kapitel("2", "Methode"),        kapitel("2.1", "Design"), kapitel("2.4", "Analyse"),
        kapitel("12", "Anhang"),        kapitel("4", "Kapitel 2 im Rückblick"), kapitel("123.1", "Tief"),
    };
    struct Fall {
        const char* eingabe;
        bool alle;
        QStringList erwartet;
    };
    const Fall faelle[] = {
        {"", true, namen(ziele)},
        {"  \t", true, namen(ziele)},
        {"", false, {}},
        {"a", false, {}},
        {"12", false, {}},
        {"ta", false, {}},
        {"123", false, {"A123", "K123.1"}},
        {"abb", false, {"A1", "A3", "A123"}},
        {"Abb. 3", false, {"A3"}},
        {"tab", false, {"T1", "T2"}},
        {"abs", false, {"K2", "K2.1", "K2.4", "K12", "K4", "K123.1"}},
        {"kap.2", false, {"K2", "K2.1", "K2.4", "K4"}},
        {"methode", false, {"A1", "T2", "K2"}},
        {"kap methode", false, {"K2"}},
        {"Figure: erg", false, {"A123"}},
        {"abbildungsverzeichnis", false, {}},
    };
    for (const Fall& f : faelle) EXPECT_EQ(namen(verweistreffer(q(f.eingabe), ziele, f.alle)), f.erwartet) << f.eingabe;
}

TEST(Verweise, NeueKennungAusDerBeschriftung) {
    struct Fall {
        Einschubzeile ziel;
        QSet<QString> vergeben;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {figur(1, "Überblick über die Studien"), {}, "abb:ueberblick-studien"},
        {figur(1, "Ein Bild"), {}, "abb:bild"},
        {figur(1, "Ein Bild"), {q("abb:bild")}, "abb:bild-2"},
        {figur(1, "Ein Bild"), {q("abb:bild"), q("abb:bild-2")}, "abb:bild-3"},
        {figur(1, "Ohne"), {}, "abb:abbildung"},
        {figur(1, ""), {}, "abb:abbildung"},
        {kapitel("3", "Diskussion"), {}, "kap:diskussion"},
        {tabelle(1, ""), {}, "tab:tabelle"},
        {tabelle(1, "Größe, Café-Besuche und Maße 2024"), {}, "tab:groesse-cafe"},
        {figur(1, "Data from 2024 between groups"), {}, "abb:data-2024"},
    };
    for (const Fall& f : faelle) EXPECT_EQ(neueKennung(f.ziel, f.vergeben), q(f.erwartet)) << f.erwartet;
}

TEST(Verweise, DurchsichtDerVerweise) {
    const std::vector<Einschubzeile> drei{figur(1, "a", q("abb:a")), figur(2, "b"), figur(3, "c")};
    struct Fall {
        const char* name;
        std::vector<Einschubzeile> ziele;
        QStringList texte;
        QStringList verweise;
        QStringList saetze;
    };
    const Fall faelle[] = {
        {"ins Leere", {figur(1, "a", q("abb:a"))}, {}, {"abb:weg", "abb:weg", "abb:a"},
         {q("2 Verweise zeigen ins Leere: Ihr Ziel gibt es nicht mehr.")}},
        {"ein Verweis ins Leere ohne Ziele", {}, {q("Abb. 4")}, {"kap:weg"},
         {q("1 Verweis zeigt ins Leere: Sein Ziel gibt es nicht mehr.")}},
        {"Spanne und Zahl danach", drei, {q("siehe Abb. 1–2 und Abbildung 5")}, {},
         {q("Im Text nicht erwähnt: Abbildung 3"), q("Im Text steht „Abbildung 5“, die Arbeit hat 3 Abbildungen.")}},
        {"Verweis zählt als Erwähnung", drei, {q("Fig. 2 and Figures 3")}, {"abb:a"}, {}},
        {"Liste, keine Spannen", {tabelle(1, ""), tabelle(2, ""), tabelle(3, ""), tabelle(4, ""), tabelle(5, ""), tabelle(6, "")},
         {q("Tabellen 2, 4 und 6")}, {}, {q("Im Text nicht erwähnt: Tabelle 1, 3, 5")}},
        {"Spanne mit Bindestrich", {tabelle(1, ""), tabelle(2, ""), tabelle(3, ""), tabelle(4, "")}, {q("Tabellen 2-4")}, {},
         {q("Im Text nicht erwähnt: Tabelle 1")}},
        {"Lücke über 99", {figur(1, "")}, {q("Abb. 1–200")}, {}, {}},
        {"eine Abbildung", {figur(1, "")}, {q("Abbildung 2")}, {},
         {q("Im Text nicht erwähnt: Abbildung 1"), q("Im Text steht „Abbildung 2“, die Arbeit hat eine Abbildung.")}},
        {"klein geschrieben zählt nicht", {figur(1, ""), tabelle(1, "")}, {q("abb. 1 und tabelle 1")}, {},
         {q("Im Text nicht erwähnt: Abbildung 1 und Tabelle 1")}},
        {"erst die erste Zahl zählt fürs Ende", {tabelle(1, ""), tabelle(2, "")}, {q("Table 1 to 2"), q("Tab. 3")}, {},
         {q("Im Text steht „Tabelle 3“, die Arbeit hat 2 Tabellen.")}},
    };
    for (const Fall& f : faelle) EXPECT_EQ(verweisluecken(f.ziele, f.texte, f.verweise), f.saetze) << f.name;
}
