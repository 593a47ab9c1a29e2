// The texts of a hit list and its take-over, and the deselection rule: built
// from counts and findings alone.
#include "LesewerftKern/Suchen/Wege.hpp"
#include "hilfen.hpp"

#include <gtest/gtest.h>

using namespace LesewerftKern;

namespace {

Kalender berlin() {
    Kalender k;
    k.zeitzone = QTimeZone("Europe/Berlin");
    return k;
}

QDateTime zeit(const char* iso) { return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate); }

Trefferbefund befund(Trefferstand stand, bool zurueckgezogen = false) { return {std::move(stand), zurueckgezogen, {}}; }

QList<Trefferbefund> viele(int n, const Trefferbefund& b) { return QList<Trefferbefund>(n, b); }

Trefferkennung k(const Suchdienst& d, int stelle) { return {d, stelle}; }

}  // namespace

TEST(Trefferleiste, TeileInFesterReihenfolge) {
    const QDateTime jetzt = zeit("2026-12-17T10:00:00Z");
    const Trefferkennung erster = k(Suchdienst::pubmed(), 0);
    struct Fall {
        const char* name;
        QList<Trefferbefund> befunde;
        std::optional<QDateTime> seit;
        QString erwartet;
    };
    const std::vector<Fall> faelle = {
        {"neu, Papierkorb, Dubletten",
         viele(3, befund(Trefferstand::neu())) + viele(1, befund(Trefferstand::warImPapierkorb())) +
             viele(2, befund(Trefferstand::dublette(erster))),
         std::nullopt, QStringLiteral("3 neu, 1 aus dem Papierkorb, 2 Dubletten")},
        {"eine Dublette", viele(1, befund(Trefferstand::dublette(erster))), std::nullopt, QStringLiteral("1 Dublette")},
        {"zurückgezogen zählt nur dort",
         viele(1, befund(Trefferstand::neu(), true)) + viele(2, befund(Trefferstand::neu())), std::nullopt,
         QStringLiteral("2 neu, 1 zurückgezogen")},
        {"nur schon da, seit gegeben", viele(4, befund(Trefferstand::schonDa())), zeit("2026-03-05T12:00:00Z"),
         QStringLiteral("Nichts Neues seit dem 05.03.")},
        {"nur schon da, ohne seit", viele(4, befund(Trefferstand::schonDa())), std::nullopt,
         QStringLiteral("4 schon da")},
        {"leer mit seit aus dem Vorjahr", {}, zeit("2025-11-30T23:30:00Z"),
         QStringLiteral("Nichts Neues seit dem 01.12.2025")},
        {"leer ohne seit", {}, std::nullopt, QStringLiteral("Keine Treffer.")},
        {"ein zurückgezogener neuer ist wählbar", viele(1, befund(Trefferstand::neu(), true)),
         zeit("2026-03-05T12:00:00Z"), QStringLiteral("1 zurückgezogen")},
        {"Tausender", viele(1200, befund(Trefferstand::schonDa())), std::nullopt, QStringLiteral("1.200 schon da")},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(trefferleiste(f.befunde, f.seit, jetzt, berlin()), f.erwartet) << f.name;
}

TEST(Trefferleiste, ZahlUndKnopf) {
    const QDateTime jetzt = zeit("2026-12-17T10:00:00Z");
    EXPECT_EQ(trefferzahl(12345, std::nullopt, jetzt, berlin()), QStringLiteral("12.345 Treffer"));
    EXPECT_EQ(trefferzahl(3, zeit("2025-06-01T08:00:00Z"), jetzt, berlin()),
              QStringLiteral("3 Treffer seit dem 01.06.2025"));

    const QList<Dienstzahlen> zahlen{Dienstzahlen{Suchdienst::pubmed(), 5, 2, 3, 0, 0, 0, {}}};
    struct Fall {
        std::int64_t gewaehlt, waehlbar;
        std::optional<QList<Dienstzahlen>> zahlen;
        Trefferknopf erwartet;
    };
    const std::vector<Fall> faelle = {
        {3, 3, std::nullopt, {QStringLiteral("Übernehmen"), false}},
        {3, 3, QList<Dienstzahlen>{}, {QStringLiteral("Übernehmen"), false}},
        {0, 0, zahlen, {QStringLiteral("Ins Suchprotokoll eintragen"), true}},
        {1500, 2000, zahlen, {QStringLiteral("1.500 übernehmen"), true}},
        {0, 2, zahlen, {QStringLiteral("Übernehmen"), false}},
    };
    for (const Fall& f : faelle) EXPECT_EQ(trefferknopf(f.gewaehlt, f.waehlbar, f.zahlen), f.erwartet);
}

TEST(Trefferleiste, Uebernahmesatz) {
    EXPECT_EQ(uebernahmesatz(std::vector<Laufsumme>{}), QStringLiteral("Suchlauf ins Suchprotokoll eingetragen."));
    EXPECT_EQ(uebernahmesatz(std::vector<Laufsumme>{{0, 7}, {0, 3}}), QStringLiteral("Suchlauf ins Suchprotokoll eingetragen."));
    EXPECT_EQ(uebernahmesatz(std::vector<Laufsumme>{{1000, 1}, {200, 0}}),
              QStringLiteral("1.200 Treffer in „Zu sichten“ übernommen. 1 war schon im Projekt."));
    EXPECT_EQ(uebernahmesatz(std::vector<Laufsumme>{{2, 0}}), QStringLiteral("2 Treffer in „Zu sichten“ übernommen."));
    EXPECT_EQ(uebernahmesatz(std::vector<Laufsumme>{{2, 1500}, {1, 2}}),
              QStringLiteral("3 Treffer in „Zu sichten“ übernommen. 1.502 waren schon im Projekt."));
}

TEST(Abgewaehlt, NichtGewaehlteUndIhreDubletten) {
    const Suchdienst pm = Suchdienst::pubmed(), oa = Suchdienst::openalex();
    Trefferbefunde befunde;
    befunde.insert(k(pm, 0), befund(Trefferstand::neu()));
    befunde.insert(k(pm, 1), befund(Trefferstand::warImPapierkorb()));
    befunde.insert(k(pm, 2), befund(Trefferstand::schonDa()));
    befunde.insert(k(oa, 0), befund(Trefferstand::dublette(k(pm, 0))));
    befunde.insert(k(oa, 1), befund(Trefferstand::dublette(k(pm, 2))));
    befunde.insert(k(oa, 2), befund(Trefferstand::neu(), true));

    EXPECT_EQ(abgewaehlt(befunde, {}), (Trefferkennungen{k(pm, 0), k(pm, 1), k(oa, 0), k(oa, 2)}));
    EXPECT_EQ(abgewaehlt(befunde, {k(pm, 0), k(oa, 2)}), (Trefferkennungen{k(pm, 1)}));
    EXPECT_EQ(abgewaehlt(befunde, {k(pm, 0), k(pm, 1), k(oa, 2)}), Trefferkennungen{});

    EXPECT_TRUE(befund(Trefferstand::neu(), true).waehlbar());
    EXPECT_FALSE(befund(Trefferstand::neu(), true).vorgewaehlt());
    EXPECT_TRUE(befund(Trefferstand::warImPapierkorb()).vorgewaehlt());
    EXPECT_FALSE(befund(Trefferstand::dublette(k(pm, 0))).waehlbar());
}
