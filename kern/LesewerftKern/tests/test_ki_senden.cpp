// Sending with the AI log: rows and attempts against the stand-in server, the
// outcome columns, and the declaration and summary read from the rows.
#include <gtest/gtest.h>

#include "hilfen.hpp"
#include "kihilfen.hpp"

#include "LesewerftKern/Bibliothek/KISenden.hpp"

using namespace LesewerftKern;
using namespace kihilfen;

namespace {

using A = kiersatz::Ersatzdienst::Art;
using Plan = kiersatz::Ersatzdienst::Plan;

Projekt erlaubtesProjekt(const char* regel = "erlaubt") {
    Projekt p;
    p.id = QStringLiteral("P1");
    p.kiRegel = QString::fromUtf8(regel);
    p.frage = QStringLiteral("Wie wirkt Bewegung bei Sturzgefahr?");
    return p;
}

struct Lauf {
    Bibliothek bibliothek{std::nullopt, false};
    kiersatz::Ersatzdienst ersatz;
    std::shared_ptr<KISitzung> sitzung = KISitzung::neu({});
    std::shared_ptr<Mitschrift> mit = std::make_shared<Mitschrift>();
    std::optional<KIZugang> zugang;
    KIWeg weg;

    Lauf() {
        // An own address on this computer: the stand-in is the service.
        Zugangsbau b;
        b.anbieter = KIAnbieter::eigene;
        b.adresse = ersatz.adresse(QStringLiteral("/v1"));
        b.modell = QStringLiteral("mein-modell");
        zugang.emplace(b.baue(KISitzung::versand(sitzung), mit));
        weg = zugang->freigegebenerWeg();
    }

    Rechenkern::KiAnfrage frage() const {
        const Rechenkern::Frageeingabe e{"Was sagt die Studie?", "Ein Text ohne Namen.", "Blatt „Einleitung“",
                                         Rechenkern::KiKontextart::eigenerText, {}};
        return Rechenkern::kiAnfrageFrageAn(e, weg.anschluss(), Rechenkern::kiOptionenVorgabe());
    }
    Rechenkern::KiAnfrage begriffe(bool json) const {
        const Rechenkern::Begriffseingabe e{"Wie wirkt Bewegung bei Sturzgefahr?", false, "de", {"Population", "Ereignis"}};
        return Rechenkern::kiAnfrageBegriffeAn(e, weg.anschluss(), json);
    }

    std::vector<KIEintrag> zeilen() { return kiProtokoll(bibliothek, QStringLiteral("P1")); }
};

std::string fehlerVonSende(const std::function<void()>& f) { return fehlerVon(f); }

KILeser zaehlt(std::int64_t n) {
    return [n](const Rechenkern::KiAntwort&) { return n; };
}

}  // namespace

TEST(KISende, RowsAndOutcomeOfAnAnswer) {
    Lauf l;
    l.ersatz.plane(QStringLiteral("offen/openai_ok.txt"));
    const KIGesendet g = sende(l.bibliothek, l.frage(), std::nullopt, erlaubtesProjekt(), l.weg, *l.zugang, zaehlt(6));
    const auto z = l.zeilen();
    ASSERT_EQ(z.size(), 1u);
    EXPECT_EQ(z[0].id, g.protokoll);
    EXPECT_EQ(z[0].id.size(), 36);
    EXPECT_EQ(z[0].id, z[0].id.toUpper());
    EXPECT_EQ(z[0].hilfe, QStringLiteral("frage"));
    EXPECT_EQ(z[0].ausgang, KIAusgang::vorschlag);
    EXPECT_EQ(z[0].status, 200);
    EXPECT_EQ(z[0].modell, QStringLiteral("gpt-4o-2024-08-06"));
    EXPECT_EQ(z[0].vorschlaege, 6);
    EXPECT_EQ(z[0].woerterHinein, 12);
    EXPECT_EQ(z[0].woerterHeraus, 5);
    EXPECT_FALSE(z[0].kostenMikro);
    EXPECT_EQ(z[0].gesendet, QString::fromStdString(l.frage().gesendet) +
                                 QStringLiteral("\nWeg: Eigenes Konto bei Eigene Adresse · mein-modell"));
    EXPECT_EQ(l.ersatz.anfragen().size(), 1u);
}

TEST(KISende, NothingLeavesWithoutARow) {
    struct Fall {
        const char* name;
        std::function<std::string(Lauf&)> lauf;
        std::string fehler;
    };
    const std::vector<Fall> faelle{
        {"project forbids AI",
         [](Lauf& l) {
             return fehlerVonSende([&] {
                 sende(l.bibliothek, l.frage(), std::nullopt, erlaubtesProjekt("keine"), l.weg, *l.zugang, zaehlt(0));
             });
         },
         "Gesperrt"},
        {"read-only library",
         [](Lauf& l) {
             l.bibliothek.schreibe([](Verbindung& v) { v.fuehreAus("PRAGMA query_only = 1"); });
             return fehlerVonSende([&] {
                 sende(l.bibliothek, l.frage(), std::nullopt, erlaubtesProjekt(), l.weg, *l.zugang, zaehlt(0));
             });
         },
         "ProtokollFehlt"},
        {"a transaction open on the thread",
         [](Lauf& l) {
             return l.bibliothek.inEinemZug([&] {
                 return fehlerVonSende([&] {
                     sende(l.bibliothek, l.frage(), std::nullopt, erlaubtesProjekt(), l.weg, *l.zugang, zaehlt(0));
                 });
             });
         },
         "ProtokollFehlt"},
    };
    for (const auto& f : faelle) {
        Lauf l;
        l.ersatz.plane(QStringLiteral("offen/openai_ok.txt"));
        EXPECT_EQ(f.lauf(l), f.fehler) << f.name;
        l.bibliothek.lies([](Verbindung& v) { v.fuehreAus("PRAGMA query_only = 0"); });  // the one connection in memory
        EXPECT_TRUE(l.zeilen().empty()) << f.name;
        EXPECT_TRUE(l.ersatz.anfragen().empty()) << f.name;
    }
}

TEST(KISende, JsonModeMakesTheSecondRow) {
    Lauf l;
    l.ersatz.plane({Plan{A::datei, QStringLiteral("offen/mistral_422_detail.txt")},
                    Plan{A::datei, QStringLiteral("offen/openai_ok.txt")}});
    const auto json = l.begriffe(true);
    const KIGesendet g =
        sende(l.bibliothek, l.begriffe(false), json, erlaubtesProjekt(), l.weg, *l.zugang, zaehlt(3));
    const auto z = l.zeilen();
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[0].ausgang, KIAusgang::dienst);
    EXPECT_EQ(z[0].status, 422);
    EXPECT_EQ(z[0].kostenMikro, std::optional<std::uint64_t>(0));
    EXPECT_EQ(z[1].id, g.protokoll);
    EXPECT_EQ(z[1].ausgang, KIAusgang::vorschlag);
    EXPECT_EQ(z[1].hilfe, QString::fromStdString(json.auftrag));
    EXPECT_EQ(z[1].fassung, json.fassung);
    EXPECT_TRUE(z[1].gesendet.startsWith(QString::fromStdString(json.gesendet)));
    const auto anfragen = l.ersatz.anfragen();
    ASSERT_EQ(anfragen.size(), 2u);
    EXPECT_EQ(anfragen[1].koerper.toStdString(), json.koerper);
    EXPECT_TRUE(l.mit->wartezeiten.empty());
}

TEST(KISende, OneWaitAndOneFurtherAttempt) {
    struct Fall {
        const char* name;
        std::vector<Plan> plaene;
        std::string fehler;
        std::size_t zeilen;
    };
    const std::vector<Fall> faelle{
        {"second attempt answers",
         {Plan{A::datei, QStringLiteral("offen/429_warte_7.txt")}, Plan{A::datei, QStringLiteral("offen/openai_ok.txt")}},
         "",
         2},
        {"second refusal raised without a third attempt", {Plan{A::datei, QStringLiteral("offen/429_warte_7.txt")}},
         "Anbieter", 2},
    };
    for (const auto& f : faelle) {
        Lauf l;
        l.ersatz.plane(f.plaene);
        EXPECT_EQ(fehlerVonSende([&] {
                      sende(l.bibliothek, l.frage(), std::nullopt, erlaubtesProjekt(), l.weg, *l.zugang, zaehlt(0));
                  }),
                  f.fehler)
            << f.name;
        EXPECT_EQ(l.zeilen().size(), f.zeilen) << f.name;
        EXPECT_EQ(l.mit->wartezeiten, std::vector<std::chrono::milliseconds>{std::chrono::seconds(7)}) << f.name;
        EXPECT_EQ(l.ersatz.anfragen().size(), f.zeilen);
    }

    // Cancelled during the wait: the first error, no second row.
    Lauf l;
    l.ersatz.plane(QStringLiteral("offen/429_warte_7.txt"));
    std::stop_source halt;
    l.zugang->warte = [&](std::chrono::milliseconds d, std::stop_token t) {
        halt.request_stop();
        KIZugang::schlafe(d, t);
    };
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(fehlerVonSende([&] {
                  sende(l.bibliothek, l.frage(), std::nullopt, erlaubtesProjekt(), l.weg, *l.zugang, zaehlt(0),
                        halt.get_token());
              }),
              "Anbieter");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(l.zeilen().size(), 1u);
    EXPECT_EQ(l.ersatz.anfragen().size(), 1u);
}

TEST(KISende, ReaderFailuresAndAnOutcomeThatCannotBeWritten) {
    Lauf l;
    l.ersatz.plane(QStringLiteral("offen/openai_ok.txt"));
    EXPECT_EQ(fehlerVonSende([&] {
                  sende(l.bibliothek, l.frage(), std::nullopt, erlaubtesProjekt(), l.weg, *l.zugang,
                        [](const Rechenkern::KiAntwort&) -> std::int64_t {
                            throw Rechenkern::KiFehler(Rechenkern::KiFehler::Ablehnung{});
                        });
              }),
              "Ablehnung");
    EXPECT_EQ(fehlerVonSende([&] {
                  sende(l.bibliothek, l.frage(), std::nullopt, erlaubtesProjekt(), l.weg, *l.zugang,
                        [](const Rechenkern::KiAntwort&) -> std::int64_t { throw std::runtime_error("x"); });
              }),
              "Unlesbar");
    // The outcome write fails: no answer is handed on, the row stays open.
    EXPECT_EQ(fehlerVonSende([&] {
                  sende(l.bibliothek, l.frage(), std::nullopt, erlaubtesProjekt(), l.weg, *l.zugang,
                        [&](const Rechenkern::KiAntwort&) -> std::int64_t {
                            l.bibliothek.schreibe([](Verbindung& v) { v.fuehreAus("PRAGMA query_only = 1"); });
                            return 1;
                        });
              }),
              "ProtokollOffen");
    l.bibliothek.lies([](Verbindung& v) { v.fuehreAus("PRAGMA query_only = 0"); });  // the one connection in memory
    const auto z = l.zeilen();
    ASSERT_EQ(z.size(), 3u);
    EXPECT_EQ(z[0].ausgang, KIAusgang::ablehnung);
    EXPECT_EQ(z[0].modell, QStringLiteral("gpt-4o-2024-08-06"));
    EXPECT_EQ(z[0].woerterHinein, 12);
    EXPECT_EQ(z[1].ausgang, KIAusgang::unlesbar);
    EXPECT_EQ(z[2].ausgang, KIAusgang::unterwegs);
}

TEST(KIProtokollzeile, OutcomeColumns) {
    Bibliothek b(std::nullopt, false);
    const Rechenkern::KiAnfrage a{"frage", 3, "https://x", {}, "{}", "Frage: x"};
    Rechenkern::KiAntwort teuer{"m", Rechenkern::KiStop::ende, "t", ~std::uint64_t{0}, 5, ~std::uint64_t{0}, false};
    struct Fall {
        const char* name;
        KIAusgang ausgang;
        std::optional<int> status;
        std::optional<Rechenkern::KiAntwort> antwort;
        std::int64_t n;
        bool unbekannt;
        std::optional<std::int64_t> kosten;
    };
    const std::vector<Fall> faelle{
        {"nothing left the device", KIAusgang::netz, std::nullopt, std::nullopt, 0, false, 0},
        {"connection broke", KIAusgang::netz, std::nullopt, std::nullopt, 0, true, std::nullopt},
        {"time-out", KIAusgang::zeit, std::nullopt, std::nullopt, 0, false, std::nullopt},
        {"refused", KIAusgang::dienst, 429, std::nullopt, 0, false, 0},
        {"cost too large, tokens clamped", KIAusgang::vorschlag, 200, teuer, -4, false, std::nullopt},
    };
    for (const auto& f : faelle) {
        const QString id = legeKIEintragAn(b, QStringLiteral("P"), a, QStringLiteral("Weg: Kontingent der Stationswarte"));
        EXPECT_TRUE(trageAntwortEin(b, id, f.ausgang, f.status, f.antwort, f.n, f.unbekannt)) << f.name;
        EXPECT_EQ(hilfen::zahl(b, "SELECT count(*) FROM ki_protokoll WHERE id = ? AND kosten_mikro IS ?", id, f.kosten), 1)
            << f.name;
        // An outcome is final.
        EXPECT_FALSE(trageAntwortEin(b, id, KIAusgang::unlesbar, std::nullopt, std::nullopt, 0, false)) << f.name;
    }
    EXPECT_EQ(hilfen::zahl(b, "SELECT max(woerter_hinein) FROM ki_protokoll"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(hilfen::zahl(b, "SELECT min(vorschlaege) FROM ki_protokoll"), 0);
    const QString offen = legeKIEintragAn(b, QStringLiteral("P"), a, QString());
    EXPECT_FALSE(trageAntwortEin(b, offen, KIAusgang::unterwegs, std::nullopt, std::nullopt, 0, false));
}

namespace {

KIEintrag eintrag(const char* hilfe, KIAusgang ausgang, const char* weg) {
    KIEintrag e;
    e.id = QStringLiteral("E");
    e.projekt = QStringLiteral("P");
    e.hilfe = QString::fromUtf8(hilfe);
    e.fassung = 2;
    e.zeitpunkt = QDateTime(QDate(2026, 5, 4), QTime(7, 5), QTimeZone::utc());
    e.gesendet = QStringLiteral("Frage: x\n") + QString::fromUtf8(weg);
    e.ausgang = ausgang;
    return e;
}

}  // namespace

TEST(KIErklaerung, DeclarationOfARow) {
    const QTimeZone berlin("Europe/Berlin");
    const char* anthropic = "Weg: Eigenes Konto bei Anthropic · Claude";
    const char* lokal = "Weg: Lokales Modell in Ollama · llama3";
    struct Fall {
        const char* name;
        KIEintrag e;
        QString ergebnis;
        QString verbrauch;
    };
    auto mit = [](KIEintrag e, auto f) {
        f(e);
        return e;
    };
    const std::vector<Fall> faelle{
        {"question shown, nothing taken", mit(eintrag("frage", KIAusgang::vorschlag, anthropic), [](KIEintrag&) {}),
         QStringLiteral("Antwort gezeigt. Übernommen: nichts."), QStringLiteral("Verbrauch unbekannt.")},
        {"terms, two take-overs",
         mit(eintrag("begriffeVorschlagen", KIAusgang::vorschlag, anthropic),
             [](KIEintrag& e) {
                 e.vorschlaege = 1500;
                 e.uebernommen = {QStringLiteral("a"), QStringLiteral("b")};
                 e.woerterHinein = 12345;
                 e.woerterHeraus = 7;
                 e.kostenMikro = 123400;
             }),
         QStringLiteral("1.500 Begriffe vorgeschlagen. Übernommen: a, b."),
         QStringLiteral("12.345 Wörterstücke hinein, 7 heraus · ") + QString::fromStdString(Rechenkern::kostenText(123400))},
        {"one term", mit(eintrag("begriffeVorschlagen", KIAusgang::vorschlag, lokal), [](KIEintrag& e) {
             e.vorschlaege = 1;
             e.woerterHinein = 3;
         }),
         QStringLiteral("1 Begriff vorgeschlagen. Übernommen: nichts."),
         QStringLiteral("3 Wörterstücke hinein, 0 heraus · auf diesem Rechner")},
        {"refused without status", mit(eintrag("frage", KIAusgang::dienst, "Weg: Kontingent der Stationswarte"),
                                      [](KIEintrag& e) { e.kostenMikro = 0; }),
         QStringLiteral("Der Dienst der Stationswarte hat die Anfrage abgewiesen (ohne Status)."),
         QStringLiteral("Nichts berechnet.")},
        {"connection broke", mit(eintrag("frage", KIAusgang::netz, "Weg: Eingebautes Modell von Apple"), [](KIEintrag&) {}),
         QStringLiteral("Die Verbindung brach ab. Ob die Anfrage bei dem eingebauten Modell ankam, ist unbekannt."),
         QStringLiteral("Verbrauch unbekannt.")},
        {"no connection", mit(eintrag("frage", KIAusgang::netz, "Weg: Eigenes Konto bei Mistral · m"),
                              [](KIEintrag& e) { e.kostenMikro = 0; }),
         QStringLiteral("Keine Verbindung zu Mistral."), QStringLiteral("Nichts berechnet.")},
        {"time-out local", mit(eintrag("frage", KIAusgang::zeit, lokal), [](KIEintrag&) {}),
         QStringLiteral("Keine Antwort nach 10 Minuten."), QStringLiteral("Verbrauch unbekannt.")},
        {"time-out cloud", mit(eintrag("frage", KIAusgang::zeit, "Weg: Eigenes Konto bei Mistral · m"), [](KIEintrag&) {}),
         QStringLiteral("Keine Antwort nach 2 Minuten."), QStringLiteral("Verbrauch unbekannt.")},
        {"still under way", mit(eintrag("frage", KIAusgang::unterwegs, anthropic), [](KIEintrag&) {}),
         QStringLiteral("Ohne Antwort: Die App wurde vorher beendet."), QStringLiteral("Verbrauch unbekannt.")},
        {"other provider", mit(eintrag("frage", KIAusgang::ablehnung, "Weg: Eigenes Konto bei OpenAI · gpt"),
                               [](KIEintrag& e) { e.woerterHeraus = 4; }),
         QStringLiteral("Die KI hat abgelehnt."), QStringLiteral("0 Wörterstücke hinein, 4 heraus · ohne Preis")},
    };
    for (const auto& f : faelle) {
        const KIErklaerung k = kiErklaerung(f.e, berlin);
        EXPECT_EQ(k.ergebnis, f.ergebnis) << f.name;
        EXPECT_EQ(k.verbrauch, f.verbrauch) << f.name;
    }
    const KIErklaerung k = kiErklaerung(eintrag("frage", KIAusgang::unterwegs, anthropic), berlin);
    EXPECT_EQ(k.kopf, QStringLiteral("04.05.2026, 09:05 · Frage an die KI"));
    EXPECT_EQ(k.modell, QStringLiteral("Modell: keine Antwort · Anweisung Fassung 2"));
    EXPECT_EQ(k.hinaus, (QStringList{QStringLiteral("Frage: x"), QString::fromUtf8(anthropic)}));
}

TEST(KIErklaerung, SummaryOfAProject) {
    const char* anthropic = "Weg: Eigenes Konto bei Anthropic · Claude";
    EXPECT_EQ(kiSumme({}), QStringLiteral("In diesem Projekt hat die App noch keine KI gefragt."));
    std::vector<KIEintrag> drei(3, eintrag("frage", KIAusgang::vorschlag, anthropic));
    drei[0].kostenMikro = 100000;
    drei[1].kostenMikro = 23400;
    EXPECT_EQ(kiSumme(drei), QStringLiteral("3 Anfragen an eine KI in diesem Projekt, zusammen mindestens ") +
                                 QString::fromStdString(Rechenkern::kostenText(123400)) + QLatin1Char('.'));
    // A row without a way line went to Anthropic.
    KIEintrag alt = eintrag("frage", KIAusgang::vorschlag, "");
    alt.gesendet = QStringLiteral("Frage: x");
    alt.kostenMikro = ~std::uint64_t{0};
    std::vector<KIEintrag> zwei{alt, alt};
    EXPECT_EQ(kiSumme(zwei), QStringLiteral("2 Anfragen an eine KI in diesem Projekt, zusammen ") +
                                 QString::fromStdString(Rechenkern::kostenText(~std::uint64_t{0})) + QLatin1Char('.'));
    EXPECT_EQ(kiSumme({eintrag("frage", KIAusgang::vorschlag, "Weg: Kontingent der Stationswarte")}),
              QStringLiteral("1 Anfrage an eine KI in diesem Projekt."));
}

TEST(KIProtokollLesen, OrderUnknownOutcomeAndTakeOvers) {
    Bibliothek b(std::nullopt, false);
    b.schreibe([](Verbindung& v) {
        for (const char* id : {"B", "A"})
            v.fuehreAus("INSERT INTO ki_protokoll (id, projekt_id, hilfe, fassung, zeitpunkt, gesendet, ausgang) "
                        "VALUES (?, 'P', 'frage', 1, '2026-01-01 10:00:00.000', 'x', 'kuenftig')",
                        id);
    });
    vermerkeUebernahme(b, QStringLiteral("a\n\nb"), QStringLiteral("B"));
    vermerkeUebernahme(b, QStringLiteral("  "), QStringLiteral("B"));
    vermerkeUebernahme(b, QStringLiteral("c"), QStringLiteral("B"));
    const auto z = kiProtokoll(b, QStringLiteral("P"));
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[0].id, QStringLiteral("B"));
    EXPECT_EQ(z[0].ausgang, KIAusgang::unlesbar);
    EXPECT_EQ(z[0].uebernommen, (QStringList{QStringLiteral("a b"), QStringLiteral("c")}));
    EXPECT_TRUE(z[1].uebernommen.isEmpty());
    EXPECT_EQ(kiErklaerung(z[0], QTimeZone::utc()).ergebnis, QStringLiteral("Antwort nicht lesbar, nichts gezeigt."));

    // Taking a strategy over: both or neither.
    const Suche s = b.legeSucheAn(QStringLiteral("Suche"), QStringLiteral("frei"), hilfen::projektRoh(b, QStringLiteral("P")));
    const auto strategie = hilfen::einWort("Ereignis", "Sturz");
    EXPECT_THROW(nimmVorschlagAn(b, strategie, QString(), std::nullopt, s.id, QStringLiteral(" "), QStringLiteral("A")),
                 Datenbankfehler);
    EXPECT_THROW(nimmVorschlagAn(b, strategie, QString(), std::nullopt, QStringLiteral("fehlt"), QStringLiteral("x"),
                                 QStringLiteral("A")),
                 Datenbankfehler);
    EXPECT_EQ(kiProtokoll(b, QStringLiteral("P"))[1].uebernommen, QStringList{});
    nimmVorschlagAn(b, strategie, QStringLiteral("Neu"), std::nullopt, s.id, QStringLiteral("Sturz (Wort) in Ereignis"),
                    QStringLiteral("A"));
    EXPECT_EQ(kiProtokoll(b, QStringLiteral("P"))[1].uebernommen, QStringList{QStringLiteral("Sturz (Wort) in Ereignis")});
    EXPECT_EQ(hilfen::text(b, "SELECT titel FROM suche WHERE id = ?", s.id), QStringLiteral("Neu"));
}

TEST(KIFrage, RoundTripAndRefusals) {
    Lauf l;
    l.ersatz.plane(QStringLiteral("offen/openai_ok.txt"));
    const Projekt p = erlaubtesProjekt();
    KIKontext k{QStringLiteral("P1"), QStringLiteral("Blatt „A“ (ganzes Blatt)"), QStringLiteral("Ein Text."),
                Rechenkern::KiKontextart::eigenerText, KIGegenstand::ueberBlatt(QStringLiteral("B"))};
    KIAuskunft frueher;
    frueher.frage = QStringLiteral("Erste?");
    frueher.text = QStringLiteral("Erste Antwort.");
    const KIAuskunft a = frageKI(l.bibliothek, p, k, QStringLiteral("  Was heißt das? \n"), {frueher}, *l.zugang);
    EXPECT_EQ(a.frage, QStringLiteral("Was heißt das?"));
    EXPECT_EQ(a.text, QStringLiteral("Das passt."));
    EXPECT_EQ(a.sieht, k.sieht);
    EXPECT_EQ(a.herkunft, KIHerkunft::ueberKonto(QStringLiteral("Eigene Adresse")));
    EXPECT_EQ(a.woerterHinein, 12);
    const auto z = l.zeilen();
    ASSERT_EQ(z.size(), 1u);
    EXPECT_EQ(z[0].id, a.protokoll);
    EXPECT_EQ(z[0].vorschlaege, 0);
    // The earlier exchange went along.
    EXPECT_TRUE(l.ersatz.anfragen().at(0).koerper.contains("Erste Antwort."));

    // A context built in another project: nothing built, sent or logged.
    k.projekt = QStringLiteral("P2");
    EXPECT_EQ(fehlerVon([&] { frageKI(l.bibliothek, p, k, QStringLiteral("Was?"), {}, *l.zugang); }), "Gesperrt");
    // Patient data in the question: the kernel refuses before anything leaves.
    k.projekt = QStringLiteral("P1");
    EXPECT_EQ(fehlerVon([&] {
                  frageKI(l.bibliothek, p, k, QStringLiteral("Meine Bewohnerin Frau Maier verweigert die Tabletten"), {},
                          *l.zugang);
              }),
              "Patientensperre");
    EXPECT_EQ(l.zeilen().size(), 1u);
    EXPECT_EQ(l.ersatz.anfragen().size(), 1u);
}

TEST(KIBegriffeVorschlagen, JsonModeOnlyForAnOpenWay) {
    Lauf l;
    l.ersatz.plane({Plan{A::datei, QStringLiteral("offen/gemini_400_schema.txt")},
                    Plan{A::datei, QStringLiteral("offen/openai_ok.txt")}});
    Projekt p = erlaubtesProjekt();
    const auto s = hilfen::einWort("Ereignis", "Sturz");
    // The stand-in's answer is no proposal: the reader refuses it, logged.
    EXPECT_EQ(fehlerVon([&] { schlageBegriffeVor(l.bibliothek, p, s, *l.zugang, QStringLiteral(MESH_ORDNER)); }),
              "Unlesbar");
    const auto z = l.zeilen();
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[0].hilfe, QStringLiteral("begriffeVorschlagen"));
    EXPECT_EQ(z[0].ausgang, KIAusgang::dienst);
    EXPECT_EQ(z[1].ausgang, KIAusgang::unlesbar);
    // Only the question and the block titles went out.
    const auto anfragen = l.ersatz.anfragen();
    ASSERT_EQ(anfragen.size(), 2u);
    EXPECT_TRUE(anfragen[0].koerper.contains("Ereignis"));
    EXPECT_FALSE(anfragen[0].koerper.contains("Sturz\""));
}

TEST(KISende, NoKeyReachesTheLog) {
    // Anthropic's way: the host is checked by `anfrage`, the transport below
    // carries the request to the stand-in.
    kiersatz::Ersatzdienst ersatz;
    ersatz.plane(QStringLiteral("anthropic/ok_eingebaut.txt"));
    auto mit = std::make_shared<Mitschrift>();
    Zugangsbau bau;
    bau.schluessel = QStringLiteral("sk-ant-api03-geheimnis");
    const KIZugang z = bau.baue(zumErsatz(KISitzung::neu({}), ersatz.port(), mit), mit);
    const KIWeg w = z.freigegebenerWeg();
    Bibliothek b(std::nullopt, false);
    const Rechenkern::Frageeingabe e{"Was?", "Text.", "Blatt", Rechenkern::KiKontextart::eigenerText, {}};
    const auto a = Rechenkern::kiAnfrageFrageAn(e, w.anschluss(), z.optionen);
    sende(b, a, std::nullopt, erlaubtesProjekt(), w, z, zaehlt(0));
    EXPECT_EQ(mit->anfragen.at(0).adresse.host(), QStringLiteral("api.anthropic.com"));
    EXPECT_EQ(ersatz.anfragen().at(0).kopf("x-api-key"), QList<QByteArray>{"sk-ant-api03-geheimnis"});
    EXPECT_EQ(hilfen::zahl(b, "SELECT count(*) FROM ki_protokoll WHERE gesendet LIKE '%geheimnis%' OR modell LIKE "
                              "'%geheimnis%'"),
              0);
    EXPECT_EQ(hilfen::zahl(b, "SELECT count(*) FROM ki_protokoll WHERE ausgang = 'vorschlag'"), 1);
    EXPECT_FALSE(z.beschreibung().contains(QStringLiteral("geheimnis")));
}
