// Interviews, recordings, whole transcripts, and editing paragraphs so that
// codings keep covering the same text.
#include "studienhilfen.hpp"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace LesewerftKern;
using studienhilfen::Studie;

namespace {

using Interviews = Studie;

TEST_F(Interviews, KuerzelUndRang) {
    auto i1 = b.legeInterviewAn(QStringLiteral("P"), std::nullopt, jetzt());
    EXPECT_EQ(i1.kuerzel, QStringLiteral("I1"));
    EXPECT_EQ(i1.rang, 1);
    auto i2 = b.legeInterviewAn(QStringLiteral("P"), std::nullopt, jetzt());
    auto i7 = b.legeInterviewAn(QStringLiteral("P"), std::nullopt, jetzt());
    b.aendereInterview(i7.id, [](Interview& i) { i.kuerzel = QStringLiteral("X7"); });
    b.aendereInterview(i2.id, [](Interview& i) { i.rang = 9; });
    const auto i8 = b.legeInterviewAn(QStringLiteral("P"), std::nullopt, jetzt());
    EXPECT_EQ(i8.kuerzel, QStringLiteral("I8")) << "Lücken bleiben, die Nummer nach dem ersten Zeichen zählt";
    EXPECT_EQ(i8.rang, 10);

    hilfen::projektRoh(b, "Q");
    for (const char* k : {"Pilot", "I", "B+3x"}) {
        auto i = b.legeInterviewAn(QStringLiteral("Q"), std::nullopt, jetzt());
        b.aendereInterview(i.id, [&](Interview& x) { x.kuerzel = QString::fromUtf8(k); });
    }
    EXPECT_EQ(b.legeInterviewAn(QStringLiteral("Q"), std::nullopt, jetzt()).kuerzel, QStringLiteral("I1"));
    hilfen::projektRoh(b, "R");
    auto r = b.legeInterviewAn(QStringLiteral("R"), std::nullopt, jetzt());
    b.aendereInterview(r.id, [](Interview& x) { x.kuerzel = QStringLiteral("B+4"); });
    EXPECT_EQ(b.legeInterviewAn(QStringLiteral("R"), std::nullopt, jetzt()).kuerzel, QStringLiteral("I5"))
        << "ein Vorzeichen ist erlaubt";

    // Equal ranks: order of creation.
    b.aendereInterview(i1.id, [](Interview& i) { i.rang = 10; });
    QStringList reihe;
    for (const auto& i : b.interviews(QStringLiteral("P"))) reihe << i.kuerzel;
    EXPECT_EQ(reihe, (QStringList{QStringLiteral("X7"), QStringLiteral("I2"), QStringLiteral("I1"), QStringLiteral("I8")}));
    b.aendereInterview(QStringLiteral("fehlt"), [](Interview& i) { i.kuerzel = QStringLiteral("nie"); });
}

TEST_F(Interviews, Aufnahmen) {
    auto i = b.legeInterviewAn(QStringLiteral("P"), std::nullopt, jetzt());
    const QString quelle = ordner.filePath(QStringLiteral("gespraech.M4A"));
    hilfen::schreibeDatei(quelle, "eins");
    b.setzeAufnahme(i.id, quelle, 1234);
    ASSERT_TRUE(b.aufnahme(i.id));
    EXPECT_EQ(QFileInfo(*b.aufnahme(i.id)).fileName(), i.id + QStringLiteral(".m4a"));
    EXPECT_TRUE(QFile::exists(quelle)) << "die gewählte Datei bleibt liegen";
    EXPECT_EQ(b.interviews(QStringLiteral("P")).at(0).dauerMs, 1234);

    // The same name again replaces the file; no duration keeps the old one.
    hilfen::schreibeDatei(quelle, "zwei");
    b.setzeAufnahme(i.id, quelle, std::nullopt);
    EXPECT_EQ(hilfen::liesDatei(*b.aufnahme(i.id)), QByteArray("zwei"));
    EXPECT_EQ(b.interviews(QStringLiteral("P")).at(0).dauerMs, 1234);

    // Choosing the current recording itself leaves it in place.
    b.setzeAufnahme(i.id, *b.aufnahme(i.id), 99);
    EXPECT_EQ(hilfen::liesDatei(*b.aufnahme(i.id)), QByteArray("zwei"));

    // Without extension: the bare id, and the old file gives way.
    const QString ohne = ordner.filePath(QStringLiteral("roh"));
    hilfen::schreibeDatei(ohne, "drei");
    const QString alt = *b.aufnahme(i.id);
    b.setzeAufnahme(i.id, ohne, 5);
    EXPECT_EQ(QFileInfo(*b.aufnahme(i.id)).fileName(), i.id);
    EXPECT_FALSE(QFile::exists(alt));

    // A copy that fails keeps the recording and the row.
    EXPECT_THROW(b.setzeAufnahme(i.id, ordner.filePath(QStringLiteral("gibtsnicht.wav")), 7), Kernfehler);
    EXPECT_EQ(QFileInfo(*b.aufnahme(i.id)).fileName(), i.id);
    EXPECT_EQ(b.interviews(QStringLiteral("P")).at(0).dauerMs, 5);

    // A stranger's file at the target is never overwritten.
    hilfen::schreibeDatei(QDir(b.aufnahmen()).filePath(i.id + QStringLiteral(".wav")), "fremd");
    hilfen::schreibeDatei(ordner.filePath(QStringLiteral("neu.wav")), "vier");
    EXPECT_THROW(b.setzeAufnahme(i.id, ordner.filePath(QStringLiteral("neu.wav")), 7), Kernfehler);
    EXPECT_EQ(hilfen::liesDatei(QDir(b.aufnahmen()).filePath(i.id + QStringLiteral(".wav"))), QByteArray("fremd"));

    // A row naming a file that is gone: no location, and deleting works.
    const QString jetzige = *b.aufnahme(i.id);
    b.loescheInterview(i.id);
    EXPECT_FALSE(QFile::exists(jetzige));
    auto j = b.legeInterviewAn(QStringLiteral("P"), std::nullopt, jetzt());
    b.aendereInterview(j.id, [](Interview& x) { x.aufnahme = QStringLiteral("weg.wav"); });
    EXPECT_FALSE(b.aufnahme(j.id));
    EXPECT_NO_THROW(b.loescheInterview(j.id));
    EXPECT_TRUE(b.interviews(QStringLiteral("P")).empty());
}

TEST_F(Interviews, TranskriptErsetzenUndLoeschen) {
    auto i = interview({"a", "b"});
    const auto alt = b.absaetze(i.id);
    b.setzeTranskript(i.id, {{QStringLiteral("I"), QStringLiteral(" x "), 5}, {QStringLiteral(""), QString(), {}},
                             {QStringLiteral("B"), QStringLiteral("z"), {}}});
    const auto neu = b.absaetze(i.id);
    ASSERT_EQ(neu.size(), 3u);
    EXPECT_EQ(neu[0].rang, 1.0);
    EXPECT_EQ(neu[2].rang, 3.0);
    EXPECT_EQ(neu[0].text, QStringLiteral(" x ")) << "nichts wird getrimmt";
    EXPECT_EQ(neu[0].vonMs, 5);
    EXPECT_NE(neu[0].id, alt[0].id);

    // Replacing a coded transcript takes its codings: the store asks first.
    const auto k = b.legeKategorieAn(QStringLiteral("P"), QStringLiteral("K"), std::nullopt, true, jetzt());
    kodiere(i, 1, 2, k.id);
    kodiere(i, 3, 3, k.id);
    EXPECT_EQ(b.kodierzahl(i.id), 2);
    b.setzeTranskript(i.id, {});
    EXPECT_TRUE(b.absaetze(i.id).empty());
    EXPECT_EQ(b.kodierzahl(i.id), 0);

    // Deleting an interview takes its values and summaries with it.
    auto j = interview({"x"});
    const auto m = b.legeFallmerkmalAn(QStringLiteral("P"), QStringLiteral("Station"), jetzt());
    b.setzeFallwert(QStringLiteral("Intensiv"), m.id, j.id);
    b.setzeZusammenfassung(QStringLiteral("Fall"), QStringLiteral("P"), j.id, std::nullopt);
    b.setzeZusammenfassung(QStringLiteral("Code"), QStringLiteral("P"), std::nullopt, k.id);
    kodiere(j, 1, 1, k.id);
    b.loescheInterview(j.id);
    EXPECT_EQ(hilfen::zahl(b, "SELECT count(*) FROM fallwert"), 0);
    EXPECT_EQ(hilfen::zahl(b, "SELECT count(*) FROM zusammenfassung"), 1) << "die Zusammenfassung des Codes bleibt";
    EXPECT_EQ(hilfen::zahl(b, "SELECT count(*) FROM kodierung"), 0);
    EXPECT_EQ(hilfen::zahl(b, "SELECT count(*) FROM interview_absatz WHERE interview_id = ?", j.id), 0);
}

struct Teilen : Studie {
    Interview i;
    Kategorie k;
    void SetUp() override {
        Studie::SetUp();
        i = b.legeInterviewAn(QStringLiteral("P"), std::nullopt, jetzt());
        b.setzeTranskript(i.id, {{QStringLiteral("I"), QStringLiteral("eins"), 1000},
                                 {QStringLiteral("B"), QStringLiteral("zwei"), {}},
                                 {QStringLiteral("B"), QStringLiteral("drei"), 10000},
                                 {QStringLiteral("I"), QStringLiteral("vier"), 20000}});
        k = b.legeKategorieAn(QStringLiteral("P"), QStringLiteral("K"), std::nullopt, true, jetzt());
    }
    std::vector<Absatzentwurf> teile(std::initializer_list<int> laengen) {
        std::vector<Absatzentwurf> l;
        int n = 0;
        for (int len : laengen) l.push_back({n++ % 2 ? QStringLiteral("I") : QStringLiteral("B"), QString(len, QLatin1Char('x')), 1});
        return l;
    }
};

TEST_F(Teilen, RaengeZeitenUndKodierungen) {
    const QString p = absatz(i, 3);
    const auto davor = kodiere(i, 1, 3, k.id);
    const auto danach = kodiere(i, 3, 4, k.id);
    b.teile(p, teile({10, 30, 60}));
    const auto a = b.absaetze(i.id);
    ASSERT_EQ(a.size(), 6u);
    EXPECT_EQ(a[2].id, p);
    EXPECT_EQ(a[2].rang, 3.0);
    EXPECT_EQ(a[2].vonMs, 10000);
    EXPECT_EQ(a[2].text.size(), 10);
    EXPECT_EQ(a[3].rang, 3.0 + 1.0 / 3);
    EXPECT_EQ(a[3].vonMs, 11000);
    EXPECT_EQ(a[4].rang, (2.0 * (4.0 - 3.0)) / 3.0 + 3.0);
    EXPECT_EQ(a[4].vonMs, 14000);
    EXPECT_EQ(a[4].sprecher, QStringLiteral("B"));
    const auto stellen = b.kodierstellen(k.id);
    ASSERT_EQ(stellen.size(), 2u);
    EXPECT_EQ(std::pair(stellen[0].von, stellen[0].bis), studienhilfen::Zeilen(1, 5))
        << "die Kodierung, die in P endete, reicht bis zum letzten Teil";
    EXPECT_EQ(stellen[0].id, davor.id);
    EXPECT_EQ(std::pair(stellen[1].von, stellen[1].bis), studienhilfen::Zeilen(3, 6))
        << "die Kodierung, die in P begann, beginnt im ersten Teil";
    EXPECT_EQ(stellen[1].id, danach.id);
}

TEST_F(Teilen, OhneZeitenAmEndeUndLeer) {
    // The last paragraph: ranks up to P + 1, no times.
    b.teile(absatz(i, 4), teile({3, 3}));
    auto a = b.absaetze(i.id);
    EXPECT_EQ(a[4].rang, 4.5);
    EXPECT_FALSE(a[4].vonMs);
    // A successor without time: only P keeps its time.
    b.teile(absatz(i, 1), teile({3, 3}));
    a = b.absaetze(i.id);
    EXPECT_EQ(a[0].vonMs, 1000);
    EXPECT_FALSE(a[1].vonMs);
    // All parts empty: T is 1 and every new part gets P's time.
    b.teile(absatz(i, 4), {{QStringLiteral("B"), QString(), {}}, {QStringLiteral("I"), QString(), {}},
                           {QStringLiteral("B"), QString(), {}}});
    a = b.absaetze(i.id);
    EXPECT_EQ(a[3].vonMs, 10000);
    EXPECT_EQ(a[4].vonMs, 10000);
    EXPECT_EQ(a[5].vonMs, 10000);
    EXPECT_EQ(a[6].vonMs, 20000);
    // One part: speaker and text only.
    const auto vorher = b.absaetze(i.id)[0];
    b.teile(vorher.id, {{QStringLiteral("X"), QStringLiteral("neu"), 42}});
    const auto nachher = b.absaetze(i.id)[0];
    EXPECT_EQ(nachher.id, vorher.id);
    EXPECT_EQ(nachher.rang, vorher.rang);
    EXPECT_EQ(nachher.vonMs, vorher.vonMs);
    EXPECT_EQ(nachher.text, QStringLiteral("neu"));
    EXPECT_EQ(nachher.sprecher, QStringLiteral("X"));
    // No parts and unknown ids change nothing.
    b.teile(vorher.id, {});
    b.teile(QStringLiteral("fehlt"), teile({1, 2}));
    b.fuehreZusammen(QStringLiteral("fehlt"));
    EXPECT_EQ(b.absaetze(i.id).size(), 8u);
}

TEST_F(Teilen, WiederholtesTeilenNummeriertNeu) {
    // Splitting at one place again and again narrows the gap until double
    // ranks can no longer be told apart; the transcript is then numbered
    // afresh and the order stays.
    QString p = absatz(i, 1);
    for (int n = 0; n < 80; ++n) {
        b.teile(p, {{QStringLiteral("B"), QStringLiteral("a"), {}}, {QStringLiteral("B"), QString::number(n), {}}});
        p = b.absaetze(i.id).at(0).id;
    }
    const auto a = b.absaetze(i.id);
    ASSERT_EQ(a.size(), 84u);
    for (std::size_t n = 1; n < a.size(); ++n) ASSERT_LT(a[n - 1].rang, a[n].rang);
    EXPECT_EQ(a[1].text, QStringLiteral("79")) << "die jüngste Teilung liegt gleich hinter P";
    EXPECT_EQ(a[80].text, QStringLiteral("0"));
    EXPECT_EQ(a[81].text, QStringLiteral("zwei"));
}

TEST_F(Teilen, Zusammenfuehren) {
    b.aendereAbsatz(absatz(i, 2), QString(), std::nullopt);
    const auto nurA = kodiere(i, 2, 2, k.id);
    const auto vonVbisA = kodiere(i, 1, 2, k.id);
    const auto abA = kodiere(i, 2, 3, k.id);
    b.fuehreZusammen(absatz(i, 2));
    auto a = b.absaetze(i.id);
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0].text, QStringLiteral("eins")) << "ein leerer Absatz ändert den Text nicht";
    EXPECT_EQ(a[0].vonMs, 1000);
    const auto stellen = b.kodierstellen(k.id);
    ASSERT_EQ(stellen.size(), 3u);
    for (const auto& s : stellen) {
        if (s.id == abA.id) EXPECT_EQ(std::pair(s.von, s.bis), studienhilfen::Zeilen(1, 2));
        else EXPECT_EQ(std::pair(s.von, s.bis), studienhilfen::Zeilen(1, 1)) << s.id.toStdString();
    }
    (void)nurA;
    (void)vonVbisA;

    // Into an empty paragraph: exactly A's text; speaker and time of V stay.
    b.aendereAbsatz(absatz(i, 2), QString(), QStringLiteral("X"));
    b.fuehreZusammen(absatz(i, 3));
    a = b.absaetze(i.id);
    EXPECT_EQ(a[1].text, QStringLiteral("vier"));
    EXPECT_EQ(a[1].sprecher, QStringLiteral("X"));
    EXPECT_EQ(a[1].vonMs, 10000);
    // The first paragraph merges into nothing.
    b.fuehreZusammen(absatz(i, 1));
    EXPECT_EQ(b.absaetze(i.id).size(), 2u);
    // Plain join with one space.
    b.fuehreZusammen(absatz(i, 2));
    EXPECT_EQ(b.absaetze(i.id)[0].text, QStringLiteral("eins vier"));
}

TEST_F(Teilen, AbsatzAendern) {
    const auto vorher = b.absaetze(i.id)[1];
    b.aendereAbsatz(vorher.id, std::nullopt, QStringLiteral("B2"));
    auto nachher = b.absaetze(i.id)[1];
    EXPECT_EQ(nachher.text, vorher.text);
    EXPECT_EQ(nachher.sprecher, QStringLiteral("B2"));
    b.aendereAbsatz(vorher.id, QStringLiteral("  neu "), std::nullopt);
    nachher = b.absaetze(i.id)[1];
    EXPECT_EQ(nachher.text, QStringLiteral("  neu "));
    EXPECT_EQ(nachher.rang, vorher.rang);
}

TEST_F(Interviews, TranskriptAlsText) {
    auto i = b.legeInterviewAn(QStringLiteral("P"), QDateTime(QDate(2024, 3, 3), QTime(12, 0), Qt::LocalTime), jetzt());
    b.aendereInterview(i.id, [](Interview& x) {
        x.kuerzel = QStringLiteral("I2");
        x.dauerMs = 45 * 60000;
    });
    b.setzeTranskript(i.id, {{QStringLiteral("I"), QStringLiteral("Wie kam es dazu?"), 83400},
                             {QString(), QStringLiteral("ohne Sprecher"), {}}});
    EXPECT_EQ(b.transkript(i.id),
              QStringLiteral("# Transkript I2\n\nInterview am 3. März 2024, 45 Minuten.\n\n"
                             "**1**\u2003I: Wie kam es dazu? *(00:01:23)*\n\n**2**\u2003ohne Sprecher\n"));
    const struct {
        std::optional<std::int64_t> dauer;
        const char* kopf;
    } dauern[] = {{59999, "# Transkript I2\n"}, {119999, "# Transkript I2\n\nInterview 1 Minuten.\n"},
                  {120000, "# Transkript I2\n\nInterview 2 Minuten.\n"}, {{}, "# Transkript I2\n"}};
    auto j = b.legeInterviewAn(QStringLiteral("P"), std::nullopt, jetzt());
    for (const auto& d : dauern) {
        b.aendereInterview(j.id, [&](Interview& x) {
            x.kuerzel = QStringLiteral("I2");
            x.dauerMs = d.dauer;
        });
        EXPECT_EQ(b.transkript(j.id), QString::fromUtf8(d.kopf));
    }
    EXPECT_EQ(b.transkript(QStringLiteral("fehlt")), QString());

    const auto aus = b.transkriptausgabe(QStringLiteral("P"), {j.id, QStringLiteral("fehlt"), i.id},
                                         QStringLiteral("<style/>"), studienhilfen::zeit(99));
    EXPECT_EQ(aus.titel, QStringLiteral("Transkripte: T"));
    ASSERT_EQ(aus.blaetter.size(), 1u) << "ohne Absätze kein Blatt";
    EXPECT_EQ(aus.blaetter[0].id, i.id);
    EXPECT_EQ(aus.blaetter[0].rang, 0);
    EXPECT_TRUE(aus.blaetter[0].ohneNummer);
    EXPECT_EQ(aus.sprache, QStringLiteral("de-DE"));
    EXPECT_EQ(aus.quellenCslJson, QStringLiteral("[]"));
    EXPECT_FALSE(aus.mitVerzeichnissen);
    EXPECT_EQ(aus.seitenbild, (Seitenbild{QStringLiteral("Times New Roman"), 12, 1.5, 25, 25, 25, 25, false}));
    EXPECT_EQ(b.transkriptausgabe(QStringLiteral("weg"), {}, {}, studienhilfen::zeit(1)).titel, QStringLiteral("Transkripte: "));
}

}  // namespace
