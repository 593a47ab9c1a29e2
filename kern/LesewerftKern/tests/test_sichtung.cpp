// A project's entries, screening decisions with their undo, and the sources
// due for a retraction check.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "LesewerftKern/Grund/Meldung.hpp"
#include "LesewerftKern/Quellen/Zuordnung.hpp"
#include "hilfen.hpp"

#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace LesewerftKern;
using hilfen::zahl;

namespace {

struct Sichten : ::testing::Test {
    QTemporaryDir ordner;
    Bibliothek b{ordner.filePath(QStringLiteral("bibliothek.sqlite")), false};
    QString p = hilfen::projektRoh(b, QStringLiteral("P"));
    QString anderes = hilfen::projektRoh(b, QStringLiteral("Q"));
    const QDateTime jetzt = QDateTime(QDate(2031, 3, 7), QTime(10, 0), QTimeZone::utc());

    // A source added at the given time (text order is time order).
    QString quelle(const char* id, const char* hinzugefuegt, const char* doi = nullptr) {
        b.schreibe([&](Verbindung& v) {
            v.fuehreAus("INSERT INTO quelle (id, csl_json, zurueckgezogen, hinzugefuegt, doi) VALUES (?, '{}', 0, ?, ?)",
                        id, hinzugefuegt, doi ? std::optional<QString>(QString::fromLatin1(doi)) : std::nullopt);
        });
        return QString::fromLatin1(id);
    }
    QStringList ids(const std::vector<Eintragung>& l) {
        QStringList r;
        for (const auto& e : l) r << e.quelle.id;
        return r;
    }
    QString fehlerBeim(const Sichtungsstand& s) {
        try {
            b.stelleWiederHer(s);
        } catch (const std::exception& e) {
            return meldung(e);
        }
        return QString();
    }
};

}  // namespace

TEST_F(Sichten, EintraegeInDerOrdnungDerBibliothek) {
    quelle("C", "2031-01-03 00:00:00.000");
    quelle("A", "2031-01-01 00:00:00.000");
    quelle("B", "2031-01-01 00:00:00.000");
    quelle("D", "2031-01-04 00:00:00.000");
    for (const char* q : {"D", "C", "B", "A"}) b.fuegeHinzu(QuellenId(QString::fromLatin1(q)), ProjektId(p));
    b.loesche(QuellenId(QStringLiteral("D")));
    EXPECT_EQ(ids(b.eintraege(p)), QStringList({"A", "B", "C"}));
    for (const auto& e : b.eintraege(p)) EXPECT_EQ(e.sichtung, Sichtung::offen);
    EXPECT_EQ(zahl(b, "SELECT count(*) FROM zuordnung"), 4);  // the row of D stays
    const auto alle = b.eintraege(std::nullopt);
    EXPECT_EQ(ids(alle), QStringList({"A", "B", "C"}));
    for (const auto& e : alle) EXPECT_FALSE(e.sichtung);

    b.sichte({QStringLiteral("B")}, p, Sichtung::eingeschlossen, std::nullopt, jetzt);
    QStringList ein;
    for (const Quelle& q : eingeschlossene(b.eintraege(p))) ein << q.id;
    EXPECT_EQ(ein, QStringList({"B"}));
}

TEST_F(Sichten, EntscheidenZurueckstellenUndEntfernen) {
    const QString a = quelle("A", "2031-01-01 00:00:00.000");
    const QString c = quelle("C", "2031-01-01 00:00:00.000");
    b.fuegeHinzu(QuellenId(a), ProjektId(p));
    b.fuegeHinzu(QuellenId(c), ProjektId(p));
    b.stelleZurueck(a, p, jetzt);
    EXPECT_EQ(b.eintraege(p)[0].zurueckgestellt, jetzt);

    b.sichte({a, QStringLiteral("ohneZeile")}, p, Sichtung::ausgeschlossen, QStringLiteral("Setting"), jetzt);
    Eintragung e = b.eintraege(p)[0];
    EXPECT_EQ(e.sichtung, Sichtung::ausgeschlossen);
    EXPECT_EQ(e.grund, QStringLiteral("Setting"));
    EXPECT_EQ(e.gesichtet, jetzt);
    EXPECT_FALSE(e.zurueckgestellt);

    // A decided source is not put back.
    b.stelleZurueck(a, p, jetzt.addDays(1));
    EXPECT_FALSE(b.eintraege(p)[0].zurueckgestellt);

    b.sichte({a}, p, Sichtung::offen, std::nullopt, jetzt.addDays(1));
    e = b.eintraege(p)[0];
    EXPECT_EQ(e.sichtung, Sichtung::offen);
    EXPECT_FALSE(e.grund);
    EXPECT_FALSE(e.gesichtet);

    b.fuegeHinzu(QuellenId(a), ProjektId(anderes));
    b.entferne({a}, p);
    EXPECT_EQ(ids(b.eintraege(p)), QStringList({"C"}));
    EXPECT_EQ(ids(b.eintraege(anderes)), QStringList({"A"}));
}

TEST_F(Sichten, WiderrufenEinerEntfernung) {
    b.schreibe([](Verbindung& v) { v.fuehreAus("INSERT INTO suchlauf (id, projekt_id, art, dienst, zeitpunkt, gesendet, treffer, neu, "
                    "schon_da, dubletten) VALUES ('L', 'P', 'suche', 'pubmed', '2031-01-01 00:00:00.000', '', 0, 0, 0, 0)"); });
    QStringList drei;
    for (const char* q : {"A", "B", "C"}) {
        drei << quelle(q, "2031-01-01 00:00:00.000");
        b.inEinemZug([&] { verknuepfe(drei.back(), p, *b.offen(), Weg{QStringLiteral("suche"), QStringLiteral("L"), {}}); });
    }
    b.sichte({QStringLiteral("A")}, p, Sichtung::eingeschlossen, QStringLiteral("passt"), jetzt);
    b.stelleZurueck(QStringLiteral("B"), p, jetzt);
    const Sichtungsstand vorher = b.sichtungsstand(drei, p);
    const Sichtungsstand s = b.widerrufbar(drei, p, [&] { b.entferne(drei, p); });
    EXPECT_EQ(s.zeilen, vorher.zeilen);
    ASSERT_TRUE(s.danach);
    EXPECT_TRUE(s.danach->empty());
    b.stelleWiederHer(s);
    EXPECT_EQ(b.sichtungsstand(drei, p).zeilen, vorher.zeilen);
    EXPECT_EQ(vorher.zeilen[0].weg, QStringLiteral("suche"));
    EXPECT_EQ(vorher.zeilen[0].wegLauf, QStringLiteral("L"));

    // Sources deleted for good in between are skipped without failure.
    const Sichtungsstand weg = b.widerrufbar(drei, p, [&] { b.entferne(drei, p); });
    b.loesche(QuellenIds(QStringList{"A", "B"}));
    b.loescheEndgueltig({"A", "B"}, jetzt);
    b.stelleWiederHer(weg);
    EXPECT_EQ(ids(b.eintraege(p)), QStringList({"C"}));
    EXPECT_TRUE(hilfen::fremdschluesselHeil(b));
}

TEST_F(Sichten, WiderrufenNurSolangeNichtsGeaendertIst) {
    const QString a = quelle("A", "2031-01-01 00:00:00.000");
    const QString c = quelle("C", "2031-01-01 00:00:00.000");
    b.fuegeHinzu(QuellenId(a), ProjektId(p));
    b.fuegeHinzu(QuellenId(c), ProjektId(p));

    const Sichtungsstand eins =
        b.widerrufbar({a}, p, [&] { b.sichte({a}, p, Sichtung::ausgeschlossen, std::nullopt, jetzt); });
    b.sichte({a}, p, Sichtung::eingeschlossen, std::nullopt, jetzt);
    EXPECT_EQ(fehlerBeim(eins),
              QStringLiteral("Das lässt sich nicht mehr widerrufen. Die Sichtung dieser Quelle hat sich seitdem geändert."));
    EXPECT_EQ(b.eintraege(p)[0].sichtung, Sichtung::eingeschlossen);

    const Sichtungsstand zwei =
        b.widerrufbar({a, c}, p, [&] { b.sichte({a, c}, p, Sichtung::ausgeschlossen, std::nullopt, jetzt); });
    b.stelleZurueck(c, p, jetzt);  // nothing changes: c is decided
    b.sichte({c}, p, Sichtung::offen, std::nullopt, jetzt);
    EXPECT_EQ(fehlerBeim(zwei), QStringLiteral("Das lässt sich nicht mehr widerrufen. Die Sichtung einer dieser "
                                               "Quellen hat sich seitdem geändert."));

    // Without `danach` there is no check.
    const Sichtungsstand frei = b.sichtungsstand({a}, p);
    b.sichte({a}, p, Sichtung::ausgeschlossen, QStringLiteral("x"), jetzt);
    EXPECT_EQ(fehlerBeim(frei), QString());
    EXPECT_EQ(b.eintraege(p)[0].sichtung, Sichtung::ausgeschlossen);
    EXPECT_EQ(b.eintraege(p)[0].grund, std::nullopt);

    // A change that fails leaves nothing and returns no record.
    EXPECT_THROW(b.widerrufbar({a}, p, [] { throw OhneTitel(); }), OhneTitel);
}

TEST_F(Sichten, Rueckzugspruefung) {
    b.schreibe([](Verbindung& v) { v.fuehreAus("INSERT INTO suchlauf (id, projekt_id, art, dienst, zeitpunkt, gesendet, treffer, neu, "
                    "schon_da, dubletten) VALUES ('L', 'P', 'suche', 'pubmed', '2031-01-01 00:00:00.000', '', 0, 0, 0, 0)"); });
    const Weg suche{QStringLiteral("suche"), QStringLiteral("L"), {}};
    const auto mit = [&](const QString& q, const QString& projekt, std::optional<Weg> w) {
        b.inEinemZug([&] { verknuepfe(q, projekt, *b.offen(), w); });
    };
    quelle("OHNE_DOI", "2031-01-01 00:00:00.000");
    quelle("KORB", "2031-01-01 00:00:00.000", "10.1000/korb");
    b.loesche(QuellenId(QStringLiteral("KORB")));
    quelle("FREI", "2031-01-01 00:00:00.000", "10.1000/frei");
    mit(quelle("TREFFER", "2031-01-01 00:00:00.000", "10.1000/t"), p, suche);
    mit(quelle("EIN", "2031-01-01 00:00:00.000", "10.1000/e"), p, suche);
    b.sichte({QStringLiteral("EIN")}, p, Sichtung::eingeschlossen, std::nullopt, jetzt);
    mit(quelle("HAND", "2031-01-01 00:00:00.000", "10.1000/h"), p, suche);
    mit(QStringLiteral("HAND"), anderes, std::nullopt);
    mit(quelle("GEPRUEFT", "2031-01-01 00:00:00.000", "10.1000/g"), p, std::nullopt);
    b.setzeRueckzug(QStringLiteral("GEPRUEFT"), true, jetzt);
    b.setzeRueckzug(QStringLiteral("GEPRUEFT"), false, jetzt);
    b.setzeRueckzug(QStringLiteral("gibtsnicht"), true, jetzt);

    const auto faellig = [&](const QDateTime& vor) {
        QStringList r;
        for (const Quelle& q : b.zurRueckzugspruefung(vor)) r << q.id;
        r.sort();
        return r;
    };
    EXPECT_EQ(faellig(jetzt), QStringList({"EIN", "FREI", "HAND"}));
    EXPECT_EQ(faellig(jetzt.addMSecs(1)), QStringList({"EIN", "FREI", "GEPRUEFT", "HAND"}));
    EXPECT_EQ(zahl(b, "SELECT zurueckgezogen FROM quelle WHERE id = 'GEPRUEFT'"), 1);
    b.entferne({QStringLiteral("TREFFER")}, p);
    EXPECT_TRUE(faellig(jetzt).contains(QStringLiteral("TREFFER")));
}
