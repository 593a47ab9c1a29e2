// The PRISMA 2020 counts computed from a project's rows: runs, merges and the
// sources with their way in and screening state.
#include "LesewerftKern/Grund/Fehler.hpp"
#include "LesewerftKern/Suchen/Prismazahlen.hpp"

#include <gtest/gtest.h>

#include <optional>

using namespace LesewerftKern;
using Posten = Prismazahlen::Posten;

namespace {

std::optional<QString> t(const char* s) { return s ? std::optional<QString>(QString::fromUtf8(s)) : std::nullopt; }

// One source row: way in, grey, deleted, screening state, reason.
struct Quellzeile {
    const char* weg;
    bool grau;
    bool geloescht;
    const char* sichtung;
    const char* grund;
};

void fuettere(Prismaerfassung& e, std::initializer_list<Quellzeile> zeilen) {
    for (const auto& z : zeilen) e.zuordnung(t(z.weg), z.grau, z.geloescht, QString::fromUtf8(z.sichtung), t(z.grund));
}

}  // namespace

TEST(Prismazahlen, OhneLaeufeUndQuellenIstAllesNullUndGehtAuf) {
    const Prismazahlen z = Prismaerfassung().ergebnis();
    EXPECT_EQ(z, Prismazahlen{});
    EXPECT_TRUE(z.datenbanken.isEmpty());
    EXPECT_TRUE(z.weitereWege.isEmpty());
    EXPECT_TRUE(z.gruende.isEmpty());
    EXPECT_EQ(z.gefunden(), 0);
    EXPECT_EQ(z.gesichtet(), 0);
    EXPECT_TRUE(z.gehtAuf());
}

TEST(Prismazahlen, LaeufeGleicherDatenbankFliessenInEinenPostenAmOrtDesErsten) {
    Prismaerfassung e;
    e.lauf(QStringLiteral("PubMed"), 120, 3, 2, 1, 4);
    e.lauf(QStringLiteral("CINAHL"), 80, 0, 5, 0, 0);
    e.lauf(QStringLiteral("Datenbank"), 7, 0, 0, 0, 0);
    e.lauf(QStringLiteral("PubMed"), 30, 10, 0, 2, 1);
    e.lauf(QStringLiteral("Datenbank"), 3, 0, 0, 0, 0);
    const Prismazahlen z = e.ergebnis();
    EXPECT_EQ(z.datenbanken, (QList<Posten>{{"PubMed", 150}, {"CINAHL", 80}, {"Datenbank", 10}}));
    EXPECT_EQ(z.dubletten, 3 + 2 + 5 + 10);
    EXPECT_EQ(z.ohneTitel, 3);
    EXPECT_EQ(z.abgewaehlt, 5);
    EXPECT_EQ(z.gefunden(), 240);
}

TEST(Prismazahlen, WegeHineinZaehlenAuchFuerGeloeschteQuellen) {
    Prismaerfassung e;
    fuettere(e, {
                    {"vorschlag", false, true, "eingeschlossen", nullptr},  // deleted: a removed source
                    {"vorschlag", false, false, "offen", nullptr},
                    {"handsuche", true, false, "eingeschlossen", nullptr},  // hand search wins over grey
                    {"suche", true, false, "offen", nullptr},               // came through a run: not grey
                    {"import", true, false, "offen", nullptr},
                    {nullptr, true, false, "offen", nullptr},
                    {nullptr, false, false, "offen", nullptr},  // by hand, not grey: no way counted
                });
    const Prismazahlen z = e.ergebnis();
    EXPECT_EQ(z.weitereWege, (QList<Posten>{{"Zitationsnetz", 2}, {"Handsuche", 1}, {"Graue Literatur", 2}}));
    EXPECT_EQ(z.entfernt, 1);
    EXPECT_EQ(z.eingeschlossen, 1);  // the deleted one is not screened
    EXPECT_EQ(z.offen, 5);
}

TEST(Prismazahlen, WeitereWegeNurMitZahlUndInFesterOrdnung) {
    Prismaerfassung e;
    fuettere(e, {{"import", true, false, "offen", nullptr}, {"handsuche", false, false, "offen", nullptr}});
    EXPECT_EQ(e.ergebnis().weitereWege, (QList<Posten>{{"Handsuche", 1}, {"Graue Literatur", 1}}));
}

TEST(Prismazahlen, ZusammenfuehrungenSindDublettenUndNichtVonHandEntfernt) {
    struct Fall {
        int zusammenfuehrungen;
        int geloescht;
        std::int64_t entfernt;
        std::int64_t dubletten;
    };
    for (const Fall& f : {Fall{3, 2, 0, 3}, Fall{0, 2, 2, 0}, Fall{2, 5, 3, 2}, Fall{4, 4, 0, 4}}) {
        SCOPED_TRACE(testing::Message() << f.zusammenfuehrungen << " merges, " << f.geloescht << " deleted");
        Prismaerfassung e;
        e.zusammenfuehrungen(f.zusammenfuehrungen);
        for (int i = 0; i < f.geloescht; ++i) e.zuordnung(std::nullopt, false, true, QStringLiteral("offen"), {});
        const Prismazahlen z = e.ergebnis();
        EXPECT_EQ(z.entfernt, f.entfernt);
        EXPECT_EQ(z.dubletten, f.dubletten);
        EXPECT_EQ(z.offen, 0);
    }
}

TEST(Prismazahlen, SichtungsstaendeUndUnbekannteWerteZaehlenAlsOffen) {
    Prismaerfassung e;
    fuettere(e, {{"suche", false, false, "eingeschlossen", nullptr},
                 {"suche", false, false, "ausgeschlossen", "Setting"},
                 {"suche", false, false, "offen", nullptr},
                 {"suche", false, false, "zurueckgestellt", nullptr},
                 {"suche", false, false, "Eingeschlossen", nullptr}});
    const Prismazahlen z = e.ergebnis();
    EXPECT_EQ(z.eingeschlossen, 1);
    EXPECT_EQ(z.ausgeschlossen, 1);
    EXPECT_EQ(z.offen, 3);
}

TEST(Prismazahlen, GruendeGetrimmtGezaehltUndGeordnet) {
    Prismaerfassung e;
    fuettere(e, {
                    {"suche", false, false, "ausgeschlossen", "Setting"},
                    {"suche", false, false, "ausgeschlossen", "  Setting \n"},
                    {"suche", false, false, "ausgeschlossen", "Zielgruppe"},
                    {"suche", false, false, "ausgeschlossen", "Zielgruppe"},
                    {"suche", false, false, "ausgeschlossen", "Zielgruppe"},  // higher count first
                    {"suche", false, false, "ausgeschlossen", "Design"},
                    {"suche", false, false, "ausgeschlossen", "Alter"},  // equal counts: by name
                    {"suche", false, false, "ausgeschlossen", "   "},    // blanks only: no reason
                    {"suche", false, false, "ausgeschlossen", nullptr},
                    {"suche", false, false, "ausgeschlossen", ""},
                    {"suche", false, false, "ausgeschlossen", "\t"},
                    {"suche", true, true, "ausgeschlossen", "Setting"},  // deleted: no reason counted
                });
    const Prismazahlen z = e.ergebnis();
    EXPECT_EQ(z.gruende,
              (QList<Posten>{{"Zielgruppe", 3}, {"Setting", 2}, {"Alter", 1}, {"Design", 1}, {"", 4}}));
    EXPECT_EQ(z.ausgeschlossen, 11);
}

TEST(Prismazahlen, GruendeGleicherZahlNachCodepunktenNichtNachUtf16) {
    Prismaerfassung e;
    // U+1D49C lies beyond the basic plane; in UTF-16 its first unit (D835)
    // sorts before U+FB00, by code point it sorts after it.
    const char* gruende[] = {"\xF0\x9D\x92\x9C", "\xEF\xAC\x80", "B"};
    for (const char* g : gruende) e.zuordnung(t("suche"), false, false, QStringLiteral("ausgeschlossen"), t(g));
    const Prismazahlen z = e.ergebnis();
    ASSERT_EQ(z.gruende.size(), 3);
    EXPECT_EQ(z.gruende[0].name, QStringLiteral("B"));
    EXPECT_EQ(z.gruende[1].name, QString::fromUtf8("\xEF\xAC\x80"));
    EXPECT_EQ(z.gruende[2].name, QString::fromUtf8("\xF0\x9D\x92\x9C"));
}

TEST(Prismazahlen, LeereSichtungIstEinLesefehlerDerDatenbank) {
    Prismaerfassung e;
    EXPECT_THROW(e.zuordnung(t("suche"), false, false, QString(), {}), Datenbankfehler);
}

TEST(Prismazahlen, GehtAufNurWennDerFlussVollstaendigIst) {
    // 200 found; 15 duplicates, 3 without title, 1 removed by hand; 5
    // deselected at take-over; the rest screened or open.
    Prismaerfassung e;
    e.lauf(QStringLiteral("PubMed"), 150, 10, 2, 3, 5);
    e.lauf(QStringLiteral("CINAHL"), 48, 3, 0, 0, 0);
    e.zusammenfuehrungen(0);
    for (int i = 0; i < 100; ++i) e.zuordnung(t("suche"), false, false, QStringLiteral("eingeschlossen"), {});
    for (int i = 0; i < 50; ++i) e.zuordnung(t("suche"), false, false, QStringLiteral("ausgeschlossen"), t("Design"));
    for (int i = 0; i < 24; ++i) e.zuordnung(t("suche"), false, false, QStringLiteral("offen"), {});
    e.zuordnung(t("handsuche"), false, false, QStringLiteral("eingeschlossen"), {});
    e.zuordnung(t("vorschlag"), false, false, QStringLiteral("offen"), {});
    e.zuordnung(t("suche"), false, true, QStringLiteral("offen"), {});
    Prismazahlen z = e.ergebnis();
    EXPECT_EQ(z.gefunden(), 200);
    EXPECT_EQ(z.gesichtet(), 101 + 50 + 5);
    EXPECT_EQ(z.offen, 25);
    EXPECT_EQ(z.entfernt, 1);
    EXPECT_EQ(200 - 15 - 3 - 1, 156 + 25);
    EXPECT_TRUE(z.gehtAuf());

    // A source added by hand without a protocol entry: the flow no longer adds up.
    e.zuordnung(std::nullopt, false, false, QStringLiteral("eingeschlossen"), {});
    z = e.ergebnis();
    EXPECT_FALSE(z.gehtAuf());
}
