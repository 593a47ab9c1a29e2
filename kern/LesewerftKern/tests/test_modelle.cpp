// Project and source records on their rows, the stored forms of values, and
// a project's workshops.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "LesewerftKern/Projekte/Projekt.hpp"
#include "LesewerftKern/Quellen/Quelle.hpp"
#include "LesewerftKern/Speicher/Speicherform.hpp"
#include "hilfen.hpp"

#include <QRegularExpression>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace LesewerftKern;

namespace {

Projekt beispielprojekt() {
    Projekt p;
    p.id = neueKennung();
    p.titel = QStringLiteral("Sturzprophylaxe");
    p.typ = QStringLiteral("Bachelorarbeit");
    p.frage = QString();
    p.zitierstil = QStringLiteral("apa");
    p.kiRegel = QStringLiteral("lernziel");
    p.erstellt = QDateTime(QDate(2031, 3, 6), QTime(23, 30, 0, 125), QTimeZone::utc());
    return p;
}

template <class R>
R liesZurueck(Bibliothek& b, const char* sql, const QString& id) {
    return b.lies([&](Verbindung& v) {
        auto a = v.anweisung(sql);
        a.mit(id);
        EXPECT_TRUE(a.schritt());
        return R::ausZeile(a);
    });
}

}  // namespace

TEST(Speicherform, KennungenZeitenUndSpaltennamen) {
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"))
                    .match(neueKennung())
                    .hasMatch());
    // 23:30 in Berlin (UTC+1) is stored with the UTC date and time.
    const QDateTime berlin(QDate(2031, 3, 7), QTime(23, 30, 0, 7), QTimeZone("Europe/Berlin"));
    EXPECT_EQ(zeitText(berlin), QStringLiteral("2031-03-07 22:30:00.007"));
    EXPECT_EQ(zeitAusText(QStringLiteral("2031-03-07 22:30:00.007")), berlin);
    for (const char* falsch : {"", "2031-03-07", "2031-03-07T22:30:00.007", "2031-03-07 22:30:00"})
        EXPECT_EQ(zeitAusText(QString::fromLatin1(falsch)), std::nullopt) << falsch;

    const std::pair<const char*, const char*> namen[] = {
        {"kiRegel", "ki_regel"}, {"zusammengefuehrtIn", "zusammengefuehrt_in"}, {"id", "id"}, {"pdfSeit", "pdf_seit"}};
    for (const auto& [feld, spalte] : namen) {
        EXPECT_EQ(spaltenname(QString::fromLatin1(feld)), QString::fromLatin1(spalte));
        EXPECT_EQ(feldname(QString::fromLatin1(spalte)), QString::fromLatin1(feld));
    }
}

TEST(Projekt, ZeileHinUndZurueckUndAktualisierenLaesstFremdeSpalten) {
    Bibliothek b(std::nullopt, false);
    Projekt p = beispielprojekt();
    EXPECT_EQ(p.hinweise, QStringLiteral("anfrage"));
    EXPECT_EQ(p.sprache, QStringLiteral("de"));
    EXPECT_EQ(p.fach, QStringLiteral("pflege"));
    EXPECT_EQ(p.datenbanken, QStringLiteral("pubmed,openalex"));
    EXPECT_FALSE(p.unabhaengig);
    b.schreibe([&](Verbindung& v) { p.fuegeEin(v); });
    EXPECT_EQ(liesZurueck<Projekt>(b, "SELECT * FROM projekt WHERE id = ?", p.id), p);
    EXPECT_EQ(b.lies([](Verbindung& v) {
        auto a = v.anweisung("SELECT erstellt, typeof(unabhaengig) FROM projekt");
        a.schritt();
        return a.text(0) + QLatin1Char(' ') + a.text(1);
    }),
              QStringLiteral("2031-03-06 23:30:00.125 integer"));

    b.schreibe([&](Verbindung& v) {
        v.fuehreAus("UPDATE projekt SET vorschlaege_stand = 's', von_selbst_versucht = '2031-03-07T14:05'");
    });
    p.titel = QStringLiteral("Neu");
    p.tagesziel = 500;
    p.abgabe = QDateTime(QDate(2031, 9, 1), QTime(12, 0), QTimeZone::utc());
    b.schreibe([&](Verbindung& v) { p.aktualisiere(v); });
    EXPECT_EQ(liesZurueck<Projekt>(b, "SELECT * FROM projekt WHERE id = ?", p.id), p);
    EXPECT_EQ(b.lies([](Verbindung& v) {
        auto a = v.anweisung("SELECT vorschlaege_stand || von_selbst_versucht FROM projekt");
        a.schritt();
        return a.text(0);
    }),
              QStringLiteral("s2031-03-07T14:05"));

    Projekt fehlt = beispielprojekt();
    EXPECT_THROW(b.schreibe([&](Verbindung& v) { fehlt.aktualisiere(v); }), Datenbankfehler);
}

TEST(Projekt, PflichtspalteNullOderFehlendLiestNicht) {
    Bibliothek b(std::nullopt, false);
    Projekt p = beispielprojekt();
    b.schreibe([&](Verbindung& v) { p.fuegeEin(v); });
    const char* faelle[] = {
        "SELECT id, titel, typ, frage, hochschule, zitierstil, abgabe, ki_regel, erstellt, werkstaetten, "
        "NULL AS hinweise, sprache, tagesziel, fach, datenbanken, unabhaengig FROM projekt WHERE id = ?",
        "SELECT id, titel, typ, frage, zitierstil, ki_regel, erstellt, sprache, fach, datenbanken, unabhaengig "
        "FROM projekt WHERE id = ?",
    };
    EXPECT_THROW(liesZurueck<Projekt>(b, faelle[0], p.id), Datenbankfehler);
    EXPECT_THROW(liesZurueck<Projekt>(b, faelle[1], p.id), Datenbankfehler);
    // Optional columns may be missing altogether.
    const char* ohneOptionale =
        "SELECT id, titel, typ, frage, zitierstil, ki_regel, erstellt, hinweise, sprache, fach, datenbanken, "
        "unabhaengig FROM projekt WHERE id = ?";
    EXPECT_EQ(liesZurueck<Projekt>(b, ohneOptionale, p.id), p);
}

TEST(Projekt, TypnamenGenau) {
    Projekt p = beispielprojekt();
    p.typ = QStringLiteral("themenfeld");
    EXPECT_FALSE(p.istThemenfeld());
    EXPECT_FALSE(p.istStellungnahme());
    p.typ = QStringLiteral("Themenfeld");
    EXPECT_TRUE(p.istThemenfeld());
    EXPECT_EQ(Sprachen::ausRawValue(QStringLiteral("DE")), std::nullopt);
    EXPECT_EQ(Sprachen::ausRawValue(QStringLiteral("en")), Sprache::en);
    EXPECT_EQ(Sprachen::titel(Sprache::en), QStringLiteral("Englisch"));
}

TEST(Quelle, ZeileHinUndZurueckUndKeineStillenVorgaben) {
    Bibliothek b(std::nullopt, false);
    Quelle q;
    q.id = neueKennung();
    q.cslJson = QStringLiteral("{\"title\":\"A\"}");
    q.hinzugefuegt = QDateTime::currentDateTimeUtc();
    q.hinzugefuegt = *zeitAusText(zeitText(q.hinzugefuegt));
    EXPECT_EQ(q.notiz, QString());
    EXPECT_EQ(q.studieHerkunft, QStringLiteral("{}"));
    EXPECT_FALSE(q.pdfSeit || q.lesestandSeite || q.geloescht || q.doi);
    b.schreibe([&](Verbindung& v) { q.fuegeEin(v); });
    EXPECT_EQ(liesZurueck<Quelle>(b, "SELECT * FROM quelle WHERE id = ?", q.id), q);

    q.doi = QStringLiteral("10.1000/x");
    q.lesestandSeite = 3;
    q.pdfSeit = q.hinzugefuegt;
    b.schreibe([&](Verbindung& v) { q.aktualisiere(v); });
    EXPECT_EQ(liesZurueck<Quelle>(b, "SELECT * FROM quelle WHERE id = ?", q.id), q);

    // A NULL note does not read: no default is filled in.
    EXPECT_THROW(liesZurueck<Quelle>(b, "SELECT *, NULL AS notiz FROM (SELECT id, csl_json, zurueckgezogen, "
                                        "hinzugefuegt, studie_design, studie_teilnehmende, studie_ergebnis, "
                                        "studie_setting, studie_massnahme, studie_herkunft FROM quelle) WHERE id = ?",
                                     q.id),
                 Datenbankfehler);
}

TEST(Quelle, NieAnKiUndSichtung) {
    const std::pair<std::optional<QString>, bool> herkuenfte[] = {
        {QStringLiteral("cinahl"), true}, {QStringLiteral("ebsco"), true}, {QStringLiteral("CINAHL"), false},
        {QStringLiteral("pubmed"), false}, {std::nullopt, false}};
    for (const auto& [herkunft, nie] : herkuenfte) {
        Quelle q;
        q.herkunft = herkunft;
        EXPECT_EQ(q.nieAnKI(), nie) << herkunft.value_or(QStringLiteral("none")).toStdString();
    }
    EXPECT_EQ(Sichtungen::ausRawValue(QStringLiteral("Offen")), std::nullopt);
    EXPECT_EQ(Sichtungen::ausRawValue(QString()), std::nullopt);
    EXPECT_EQ(Sichtungen::ausRawValue(QStringLiteral("ausgeschlossen")), Sichtung::ausgeschlossen);
    EXPECT_EQ(Sichtungen::titel(Sichtung::offen), QStringLiteral("Zu sichten"));

    Eintragung a;
    a.sichtung = Sichtung::offen;
    a.quelle.id = QStringLiteral("Q");
    Eintragung b = a;
    b.sichtung = Sichtung::eingeschlossen;
    EXPECT_EQ(a.id(), b.id());
    EXPECT_NE(a, b);
}

TEST(Werkstatt, GespeicherteListeLesenUndSetzen) {
    using W = Werkstatt;
    struct Fall {
        std::optional<QString> roh;
        std::vector<W> aktiv;
    };
    const Fall faelle[] = {
        {std::nullopt, {W::uebersicht, W::literatur, W::text, W::abgabe}},
        {QStringLiteral("text,literatur"), {W::uebersicht, W::literatur, W::text}},
        {QString(), {W::uebersicht}},
        {QStringLiteral("fremd, text"), {W::uebersicht}},
        {QStringLiteral(",,daten,"), {W::uebersicht, W::daten}},
    };
    for (const Fall& f : faelle) EXPECT_EQ(Werkstaetten::aktive(f.roh), f.aktiv) << f.roh.value_or("none").toStdString();

    const std::optional<QString> mitFremdem = QStringLiteral("literatur,spaeter");
    EXPECT_EQ(Werkstaetten::gesetzt(mitFremdem, W::plan, true), QStringLiteral("uebersicht,plan,literatur,spaeter"));
    EXPECT_EQ(Werkstaetten::gesetzt(std::nullopt, W::daten, true),
              QStringLiteral("uebersicht,literatur,daten,text,abgabe"));
    EXPECT_EQ(Werkstaetten::gesetzt(QStringLiteral("text"), W::uebersicht, false), QStringLiteral("uebersicht,text"));
    EXPECT_EQ(Werkstaetten::gesetzt(QStringLiteral("text,uebersicht"), W::daten, false),
              QStringLiteral("uebersicht,text"));
    EXPECT_EQ(Werkstaetten::landet(QStringLiteral("text"), W::daten), W::uebersicht);
    EXPECT_EQ(Werkstaetten::landet(QStringLiteral("text"), W::text), W::text);
    EXPECT_EQ(Werkstaetten::roh({W::text, W::literatur}), QStringLiteral("literatur,text"));
    EXPECT_EQ(Werkstaetten::aktive(Werkstaetten::roh({W::text})).front(), W::uebersicht);
    EXPECT_EQ(Werkstaetten::vorbelegung(QStringLiteral("themenfeld")), Werkstaetten::vorbelegung(QStringLiteral("Bachelorarbeit")));
    EXPECT_EQ(Werkstaetten::vorbelegung(QStringLiteral("Themenfeld")), (std::set<W>{W::uebersicht, W::literatur, W::leinwand}));
    EXPECT_EQ(Werkstaetten::titel(W::leinwand), QStringLiteral("Atlas"));
    EXPECT_EQ(Werkstaetten::ausRawValue(QStringLiteral("Text")), std::nullopt);
}
