// The workspace's saved searches on a real library file: status lines,
// creating, editing in memory with ordered writes, removing a term and
// deleting a search with their undo, and the re-check map read for the
// selected project.
#include "Arbeitsplatz/tests/hilfen.hpp"

#include "LesewerftKern/Suchen/Bearbeitung.hpp"

#include <QTimeZone>

using namespace LesewerftKern;
using hilfen::Ort;

namespace {

QDateTime tischZeit(const char* text) { return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate); }

Rechenkern::Suchbegriff tischWort(const char* text) {
    Rechenkern::Suchbegriff b;
    b.text = text;
    b.art = Rechenkern::Begriffsart::wort;
    b.aktiv = true;
    return b;
}

}  // namespace

struct Tisch : Ort {
    std::unique_ptr<Arbeitsplatz> ap;
    void TearDown() override {
        ap.reset();
        Ort::TearDown();
    }
    Suchtisch& tisch() { return *ap->suchtisch(); }
    void oeffneMitProjekt() {
        {
            Bibliothek b(datei(), false);
            hilfen::projektRoh(b, QStringLiteral("p"), QStringLiteral("2030-01-01 10:00:00.000"));
        }
        ap = oeffne();
        ASSERT_TRUE(ap);
        ap->setzeGewaehltesProjekt(QStringLiteral("p"));
        hilfen::warte(*ap);
        tisch().lade();
        hilfen::warte(*ap);
    }
    QString neueSuche() {
        std::optional<QString> id;
        tisch().legeSucheAn([&](std::optional<QString> i) { id = i; });
        hilfen::warte(*ap);
        EXPECT_TRUE(id);
        return id.value_or(QString());
    }
};

TEST(Suchstand, Zeilen) {
    const QTimeZone zone("Europe/Berlin");
    struct Fall {
        const char* name;
        std::int64_t fassungen;
        std::optional<QDateTime> uebernommen;
        std::optional<QDateTime> nachgesehen;
        std::int64_t neue;
        QStringList dienste;
        QString zeile;
        QString hilfe;
    };
    const Fall faelle[] = {
        {"nie übernommen", 0, {}, {}, 0, {}, QStringLiteral("Noch nicht übernommen"), QString()},
        {"fünf neue", 3, tischZeit("2026-03-02T10:00:00Z"), tischZeit("2026-04-01T10:00:00Z"), 5, {},
         QStringLiteral("5 neue Treffer · Fassung 3 vom 02.03.2026"),
         QStringLiteral("Lässt Fassung 3 noch einmal laufen und zeigt, was seitdem neu ist.")},
        {"ein neuer", 1, tischZeit("2026-03-02T10:00:00Z"), {}, 1, {}, QStringLiteral("1 neuer Treffer · Fassung 1 vom 02.03.2026"),
         QStringLiteral("Lässt Fassung 1 noch einmal laufen und zeigt, was seitdem neu ist.")},
        {"tausender", 2, tischZeit("2026-03-02T10:00:00Z"), {}, 1234, {},
         QStringLiteral("1.234 neue Treffer · Fassung 2 vom 02.03.2026"),
         QStringLiteral("Lässt Fassung 2 noch einmal laufen und zeigt, was seitdem neu ist.")},
        {"später nachgesehen", 2, tischZeit("2026-03-02T10:00:00Z"), tischZeit("2026-03-05T10:00:00Z"), 0,
         {QStringLiteral("pubmed"), QStringLiteral("openalex")},
         QStringLiteral("Fassung 2 vom 02.03.2026 · nachgesehen am 05.03.2026"),
         QStringLiteral("Lässt Fassung 2 noch einmal in PubMed und OpenAlex laufen und zeigt, was seitdem neu ist.")},
        {"am selben Tag nachgesehen", 2, tischZeit("2026-03-02T08:00:00Z"), tischZeit("2026-03-02T15:00:00Z"), 0, {},
         QStringLiteral("Fassung 2 vom 02.03.2026"),
         QStringLiteral("Lässt Fassung 2 noch einmal laufen und zeigt, was seitdem neu ist.")},
        // Late in the evening in UTC is the next day in Berlin.
        {"Ortstag", 1, tischZeit("2026-03-02T23:30:00Z"), {}, 0, {}, QStringLiteral("Fassung 1 vom 03.03.2026"),
         QStringLiteral("Lässt Fassung 1 noch einmal laufen und zeigt, was seitdem neu ist.")},
    };
    for (const Fall& f : faelle) {
        Suche s;
        s.id = QStringLiteral("s");
        s.fassungen = f.fassungen;
        s.zuletztUebernommen = f.uebernommen;
        s.nachgesehen = f.nachgesehen;
        s.neueTreffer = f.neue;
        std::optional<Nachsehauftrag> auftrag;
        if (!f.dienste.isEmpty()) {
            auftrag = Nachsehauftrag{};
            auftrag->fassung.nummer = f.fassungen;
            for (const auto& d : f.dienste) auftrag->dienste << *Suchdienst::aus(d);
        }
        const Suchstand st = Suchstand::fuer(s, auftrag, zone);
        EXPECT_EQ(st.zeile, f.zeile) << f.name;
        EXPECT_EQ(st.hilfe, f.hilfe) << f.name;
    }
    EXPECT_EQ(Suchstand::neu(), (Suchstand{QStringLiteral("Noch nicht übernommen"), QString()}));
}

TEST_F(Tisch, AnlegenAendernUndReihenfolge) {
    oeffneMitProjekt();
    const QString a = neueSuche();
    const QString b = neueSuche();
    ASSERT_EQ(tisch().suchen().size(), 2u);
    EXPECT_EQ(tisch().suchen().front().id, b);
    EXPECT_EQ(tisch().suchen().front().titel, QStringLiteral("Neue Suche"));
    EXPECT_EQ(tisch().suchen().front().strategie.aufbau, "pico");
    EXPECT_EQ(tisch().stand(a).zeile, QStringLiteral("Noch nicht übernommen"));

    // An edit shows at once, moves the search to the front and is stored.
    EXPECT_TRUE(tisch().aendere(a, [](Suche& s) { s.titel = QStringLiteral("Sturzprävention"); }));
    EXPECT_EQ(tisch().suchen().front().id, a);
    EXPECT_EQ(tisch().suchen().front().titel, QStringLiteral("Sturzprävention"));
    // Nothing changed, a blank title, no such search: nothing happens.
    EXPECT_FALSE(tisch().aendere(a, [](Suche& s) { s.titel = QStringLiteral("Sturzprävention"); }));
    EXPECT_FALSE(tisch().aendere(a, [](Suche& s) { s.titel = QStringLiteral(" \n "); }));
    EXPECT_FALSE(tisch().aendere(QStringLiteral("gibtsnicht"), [](Suche& s) { s.titel = QStringLiteral("x"); }));
    hilfen::warte(*ap);
    const auto gespeichert = ap->bibliothek().suchen(QStringLiteral("p"));
    ASSERT_EQ(gespeichert.size(), 2u);
    EXPECT_EQ(gespeichert.front().id, a);
    EXPECT_EQ(gespeichert.front().titel, QStringLiteral("Sturzprävention"));

    // A reload read before a burst of edits must not take them back: its
    // answer arrives after the term was added in memory, and the keystrokes
    // after it must still store the term.
    tisch().lade();
    tisch().aendere(b, [](Suche& s) { fuegeEin(s.strategie, tischWort("Sturz"), 0); });
    QString titel;
    for (const QChar c : QStringLiteral("Stürze im Heim")) {
        titel += c;
        tisch().aendere(b, [&](Suche& s) { s.titel = titel; });
        QCoreApplication::processEvents();
        QThread::msleep(2);
    }
    hilfen::warte(*ap);
    ASSERT_TRUE(tisch().suche(b));
    EXPECT_EQ(tisch().suche(b)->titel, QStringLiteral("Stürze im Heim"));
    EXPECT_EQ(tisch().suche(b)->strategie.bloecke[0].begriffe.size(), 1u);
    const auto b2 = ap->bibliothek().suchen(QStringLiteral("p"));
    ASSERT_EQ(b2.front().id, b);
    EXPECT_EQ(b2.front().strategie.bloecke[0].begriffe.size(), 1u);
    tisch().lade();
    hilfen::warte(*ap);
    EXPECT_EQ(tisch().suche(b)->titel, QStringLiteral("Stürze im Heim"));
    EXPECT_EQ(tisch().suche(b)->strategie.bloecke[0].begriffe.size(), 1u);
}

TEST_F(Tisch, BegriffEntfernenUndWiderrufen) {
    oeffneMitProjekt();
    const QString id = neueSuche();
    tisch().aendere(id, [](Suche& s) {
        fuegeEin(s.strategie, tischWort("Sturz"), 0);
        fuegeEin(s.strategie, tischWort("Fall"), 0);
    });
    int widerrufen = 0;
    tisch().entferne(Begriffsort{0, 0, QStringLiteral("Sturz")}, id, [&] { ++widerrufen; });
    ASSERT_TRUE(ap->hinweis());
    EXPECT_EQ(ap->hinweis()->text, QStringLiteral("„Sturz“ entfernt."));
    EXPECT_EQ(tisch().suche(id)->strategie.bloecke[0].begriffe.size(), 1u);
    // A place that no longer fits removes nothing and shows nothing new.
    tisch().entferne(Begriffsort{0, 0, QStringLiteral("Sturz")}, id);
    EXPECT_EQ(tisch().suche(id)->strategie.bloecke[0].begriffe.size(), 1u);
    ap->fuehreHinweisAus();
    EXPECT_EQ(widerrufen, 1);
    ASSERT_EQ(tisch().suche(id)->strategie.bloecke[0].begriffe.size(), 2u);
    EXPECT_EQ(tisch().suche(id)->strategie.bloecke[0].begriffe[0].text, "Sturz");

    // Undo after the block is gone: the term stays removed.
    tisch().entferne(Begriffsort{0, 1, QStringLiteral("Fall")}, id);
    tisch().aendere(id, [](Suche& s) { s.strategie = Rechenkern::mitAufbau(s.strategie, "frei"); });
    tisch().aendere(id, [](Suche& s) { s.strategie.bloecke[0].titel = "Anders"; });
    ap->fuehreHinweisAus();
    ASSERT_TRUE(ap->hinweis());
    EXPECT_EQ(ap->hinweis()->text, QStringLiteral("Der Block ist nicht mehr da. „Fall“ bleibt entfernt."));
    hilfen::warte(*ap);
}

TEST_F(Tisch, LoeschenUndWiederherstellen) {
    oeffneMitProjekt();
    const QString id = neueSuche();
    tisch().aendere(id, [](Suche& s) { s.titel = QStringLiteral("Mobilität"); });
    tisch().loesche(id);
    hilfen::warte(*ap);
    EXPECT_TRUE(tisch().suchen().empty());
    ASSERT_TRUE(ap->hinweis());
    EXPECT_EQ(ap->hinweis()->text, QStringLiteral("Suche „Mobilität“ gelöscht."));
    EXPECT_TRUE(ap->bibliothek().suchen(QStringLiteral("p")).empty());
    ap->fuehreHinweisAus();
    hilfen::warte(*ap);
    ASSERT_EQ(tisch().suchen().size(), 1u);
    EXPECT_EQ(tisch().suchen().front().titel, QStringLiteral("Mobilität"));
}

TEST_F(Tisch, HandsuchenUndEntfernen) {
    oeffneMitProjekt();
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const Handsuche h = ap->bibliothek().trageHandsucheEin(QStringLiteral("Pflegezeitschrift 2020–2024"),
                                                           tischZeit("2026-11-20T12:00:00Z"), QStringLiteral("p"), zone);
    tisch().lade();
    hilfen::warte(*ap);
    ASSERT_EQ(tisch().handsuchen().size(), 1u);
    EXPECT_EQ(tisch().handsuchsaetze().value(h.id), QStringLiteral("Handsuche am 20.11.2026 · keine Quelle"));
    tisch().entferneEintrag(h.id, QStringLiteral("Handsuche"), h.wo);
    hilfen::warte(*ap);
    EXPECT_TRUE(tisch().handsuchen().empty());
    ASSERT_TRUE(ap->hinweis());
    EXPECT_EQ(ap->hinweis()->text, QStringLiteral("Handsuche „Pflegezeitschrift 2020–2024“ entfernt."));
    ap->fuehreHinweisAus();
    hilfen::warte(*ap);
    EXPECT_EQ(tisch().handsuchen().size(), 1u);
}

TEST_F(Tisch, VonSelbstNachProjektGelesen) {
    oeffneMitProjekt();
    const QString id = neueSuche();
    EXPECT_FALSE(tisch().prueftVonSelbst(id));
    // The map is keyed by project, its value the search being checked.
    tisch().setzeVonSelbstPrueft(QStringLiteral("p"), id);
    EXPECT_TRUE(tisch().prueftVonSelbst(id));
    EXPECT_FALSE(tisch().prueftVonSelbst(QStringLiteral("p")));
    // Another project's re-check does not touch this project's button.
    tisch().setzeVonSelbstPrueft(QStringLiteral("p"), std::nullopt);
    tisch().setzeVonSelbstPrueft(QStringLiteral("q"), id);
    EXPECT_FALSE(tisch().prueftVonSelbst(id));
}
