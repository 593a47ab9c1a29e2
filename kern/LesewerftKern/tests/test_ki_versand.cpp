// One AI attempt end to end: the HTTP request of a kernel request over a
// released way, the client against the stand-in server and its failures, and
// the outcome every case becomes.
#include <gtest/gtest.h>

#include "kihilfen.hpp"

#include <chrono>

using namespace LesewerftKern;
using namespace kihilfen;

namespace {

const QString anthropicKey = QStringLiteral("sk-ant-api03-geheim");

Rechenkern::KiAnfrage frageAn(const Rechenkern::KiAnschluss& an) {
    const Rechenkern::Frageeingabe e{"Was heißt das?", "Ein Text.", "Blatt „A“", Rechenkern::KiKontextart::eigenerText,
                                     {}};
    return Rechenkern::kiAnfrageFrageAn(e, an, Rechenkern::kiOptionenVorgabe());
}

KIWeg offenerWeg(const QString& adresse, std::optional<QString> schluessel, KIAnbieter anbieter = KIAnbieter::eigene) {
    Zugangsbau b;
    b.anbieter = anbieter;
    b.adresse = adresse;
    b.modell = QStringLiteral("llama3");
    b.schluessel = std::move(schluessel);
    return b.baue().freigegebenerWeg();
}

Rechenkern::KiAnfrage mitAdresse(Rechenkern::KiAnfrage a, const std::string& adresse) {
    a.adresse = adresse;
    return a;
}

}  // namespace

TEST(KIAnfrage, CredentialOnlyForTheReleasedHostAndLast) {
    // Anthropic: only https to Anthropic's own host.
    Zugangsbau b;
    b.schluessel = anthropicKey;
    const KIWeg anthropic = b.baue().freigegebenerWeg();
    const auto a = frageAn(anthropic.anschluss());
    const KIHttpAnfrage h = anfrage(a, anthropic);
    EXPECT_EQ(h.methode, "POST");
    EXPECT_EQ(h.kopfzeilen.back().first, "x-api-key");
    EXPECT_EQ(h.kopfzeilen.back().second, anthropicKey.toUtf8());
    EXPECT_EQ(h.koerper, QByteArray::fromStdString(a.koerper));
    EXPECT_EQ(h.zeitlimit, std::chrono::milliseconds(120000));
    EXPECT_EQ(fehlerVon([&] { anfrage(mitAdresse(a, "http://api.anthropic.com/v1/messages"), anthropic); }), "Unlesbar");
    EXPECT_EQ(fehlerVon([&] { anfrage(mitAdresse(a, "https://evil.example/v1/messages"), anthropic); }), "Unlesbar");

    // Open way: only the released host, never Anthropic's; the kernel's own
    // Authorization header gives way to the Bearer value.
    const KIWeg offen = offenerWeg(QStringLiteral("https://ki.example/v1"), QStringLiteral("k-1"));
    auto o = frageAn(offen.anschluss());
    o.kopfzeilen.push_back({"Authorization", "Basic eingeschmuggelt"});
    const KIHttpAnfrage ho = anfrage(o, offen);
    int auth = 0;
    for (const auto& [n, w] : ho.kopfzeilen) {
        if (n.compare("authorization", Qt::CaseInsensitive) == 0) {
            ++auth;
            EXPECT_EQ(w, "Bearer k-1");
        }
    }
    EXPECT_EQ(auth, 1);
    EXPECT_EQ(ho.kopfzeilen.back().first, "Authorization");
    EXPECT_EQ(fehlerVon([&] { anfrage(mitAdresse(o, "https://anders.example/v1/chat/completions"), offen); }),
              "Unlesbar");
    EXPECT_EQ(fehlerVon([&] { anfrage(mitAdresse(o, "http://ki.example/v1/chat/completions"), offen); }), "Unlesbar");
    const KIWeg zuAnthropic = offenerWeg(QStringLiteral("https://api.anthropic.com/v1"), std::nullopt);
    EXPECT_EQ(fehlerVon([&] { anfrage(frageAn(zuAnthropic.anschluss()), zuAnthropic); }), "Unlesbar");

    // Without a key no credential at all; a local server waits ten minutes.
    const KIWeg lokal = offenerWeg(QStringLiteral("http://localhost:11434/v1"), QStringLiteral("x"), KIAnbieter::ollama);
    const KIHttpAnfrage hl = anfrage(frageAn(lokal.anschluss()), lokal);
    for (const auto& [n, w] : hl.kopfzeilen) EXPECT_NE(n.toLower(), "authorization");
    EXPECT_EQ(hl.zeitlimit, std::chrono::milliseconds(600000));

    // The model list goes out as GET without a body.
    const KIHttpAnfrage liste = anfrage(Rechenkern::kiAnfrageModelle(offen.anschluss()), offen);
    EXPECT_EQ(liste.methode, "GET");
    EXPECT_TRUE(liste.koerper.isEmpty());

    // The quota service: its address only when usable; the code in its header.
    Zugangsbau k;
    k.stellung = KIStellung::kontingent;
    k.code = QStringLiteral("CODE");
    k.dienst = QUrl(QStringLiteral("http://127.0.0.1:9/v1/messages"));
    const KIWeg kont = k.baue().freigegebenerWeg();
    const KIHttpAnfrage hk = anfrage(frageAn(kont.anschluss()), kont);
    EXPECT_EQ(hk.adresse, k.dienst);
    EXPECT_EQ(hk.kopfzeilen.back(), std::make_pair(QByteArray("x-werft-code"), QByteArray("CODE")));
    k.dienst = QUrl(QStringLiteral("http://dienst.example/v1/messages"));
    const KIWeg kontHttp = k.baue().freigegebenerWeg();
    EXPECT_EQ(fehlerVon([&] { anfrage(frageAn(kontHttp.anschluss()), kontHttp); }), "Unlesbar");
}

namespace {

struct Stand {
    kiersatz::Ersatzdienst ersatz;
    std::shared_ptr<KISitzung> sitzung;
    std::shared_ptr<Mitschrift> mit = std::make_shared<Mitschrift>();

    explicit Stand(KISitzung::Grenzen g = {}) : sitzung(KISitzung::neu(g)) {}

    // One attempt over the way that `bau` releases; the stand-in answers as
    // planned.
    Versuch versuch(const Zugangsbau& bau) {
        const KIZugang z = bau.baue(zumErsatz(sitzung, ersatz.port(), mit), mit);
        const KIWeg w = z.freigegebenerWeg();
        const auto a = frageAn(w.anschluss());
        return versuche(a, anfrage(a, w), w, z);
    }
};

Zugangsbau anthropicBau() {
    Zugangsbau b;
    b.schluessel = anthropicKey;
    return b;
}

}  // namespace

TEST(KIVersuch, StandInRecordsTheRequestByteForByte) {
    Stand s;
    s.ersatz.plane(QStringLiteral("anthropic/ok_eingebaut.txt"));
    const Versuch v = s.versuch(anthropicBau());
    ASSERT_TRUE(v.antwort);
    const auto anfragen = s.ersatz.anfragen();
    ASSERT_EQ(anfragen.size(), 1u);
    const auto& a = anfragen[0];
    EXPECT_EQ(a.methode, "POST");
    EXPECT_EQ(a.pfad, "/v1/messages");
    EXPECT_EQ(a.kopf("x-api-key"), QList<QByteArray>{anthropicKey.toUtf8()});
    EXPECT_EQ(a.kopf("User-Agent"), QList<QByteArray>{"Lesewerft/0.1 (Linux)"});
    EXPECT_TRUE(a.kopf("Cookie").isEmpty());
    EXPECT_EQ(a.koerper, s.mit->anfragen.at(0).koerper);
    EXPECT_EQ(a.koerper.toStdString(), frageAn(Zugangsbau{}.baue().anschluss()).koerper);
    EXPECT_EQ(s.ersatz.stroeme(), 0);
}

TEST(KIVersuch, OutcomeOfEveryAnswerAndFailure) {
    struct Fall {
        const char* name;
        kiersatz::Ersatzdienst::Plan plan;
        std::string fehler;  // empty: an answer
        KIAusgang ausgang;
        std::optional<int> status;
        bool kostenUnbekannt;
    };
    using A = kiersatz::Ersatzdienst::Art;
    const std::vector<Fall> faelle{
        {"answer", {A::datei, QStringLiteral("anthropic/ok_eingebaut.txt")}, "", KIAusgang::unterwegs, {}, false},
        {"401", {A::datei, QStringLiteral("anthropic/401.txt")}, "SchluesselFalsch", KIAusgang::dienst, 401, false},
        {"529", {A::datei, QStringLiteral("anthropic/529.txt")}, "Ueberlastet", KIAusgang::dienst, 529, false},
        {"unreadable 200", {A::datei, QStringLiteral("anthropic/kein_json.txt")}, "Unlesbar", KIAusgang::unlesbar, 200,
         false},
        {"redirect arrives as the answer", {A::umleitung, {}}, "AnfrageAbgelehnt", KIAusgang::dienst, 302, false},
        {"reset mid-body", {A::abbruch, {}}, "KeinNetz", KIAusgang::netz, {}, true},
        {"no HTTP", {A::keinHttp, {}}, "KeinNetz", KIAusgang::netz, {}, true},
        {"body past the limit", {A::riesig, {}}, "Unlesbar", KIAusgang::unlesbar, 200, false},
        {"invalid UTF-8 with 200", {A::kaputt200, {}}, "Unlesbar", KIAusgang::unlesbar, 200, false},
        {"invalid UTF-8 with 500", {A::kaputt500, {}}, "Gestoert", KIAusgang::dienst, 500, false},
    };
    for (const auto& f : faelle) {
        Stand s;
        s.ersatz.plane({f.plan});
        const Versuch v = s.versuch(anthropicBau());
        if (f.fehler.empty()) {
            ASSERT_TRUE(v.antwort) << f.name;
            EXPECT_FALSE(v.antwort->text.empty());
            continue;
        }
        ASSERT_TRUE(v.fehler) << f.name;
        EXPECT_EQ(fallname(*v.fehler), f.fehler) << f.name;
        EXPECT_EQ(v.ausgang, f.ausgang) << f.name;
        EXPECT_EQ(v.status, f.status) << f.name;
        EXPECT_EQ(v.kostenUnbekannt, f.kostenUnbekannt) << f.name;
        // The redirect target is never asked. Qt sends a request again, at
        // most three times, when the connection closed before any HTTP answer.
        if (f.plan.art == A::keinHttp) EXPECT_LE(s.ersatz.anfragen().size(), 4u);
        else EXPECT_EQ(s.ersatz.anfragen().size(), 1u) << f.name;
    }
}

TEST(KIVersuch, NothingLeftTheComputer) {
    auto sitzung = KISitzung::neu({});
    const quint16 zu = kiersatz::geschlossenerPort();
    auto mit = std::make_shared<Mitschrift>();
    struct Fall {
        KIAnbieter anbieter;
        QString adresse;
        std::string fehler;
    };
    const std::vector<Fall> faelle{
        {KIAnbieter::ollama, QStringLiteral("http://127.0.0.1:%1/v1").arg(zu), "LaeuftNicht"},
        {KIAnbieter::eigene, QStringLiteral("http://127.0.0.1:%1/v1").arg(zu), "Anbieter"},
        {KIAnbieter::anthropic, QStringLiteral("https://api.anthropic.com/v1"), "KeinNetz"},
    };
    for (const auto& f : faelle) {
        Zugangsbau b;
        b.anbieter = f.anbieter;
        b.adresse = f.adresse;
        b.modell = QStringLiteral("m");
        b.schluessel = anthropicKey;
        const KIZugang z = b.baue(zumErsatz(sitzung, zu, mit), mit);
        const KIWeg w = z.freigegebenerWeg();
        const auto a = frageAn(w.anschluss());
        const Versuch v = versuche(a, anfrage(a, w), w, z);
        ASSERT_TRUE(v.fehler);
        EXPECT_EQ(fallname(*v.fehler), f.fehler);
        EXPECT_EQ(v.ausgang, KIAusgang::netz);
        EXPECT_FALSE(v.kostenUnbekannt);
        EXPECT_FALSE(v.status);
    }
    const Versuch v = versandfehler(std::make_exception_ptr(KIVersandfehler(KIVersandfehler::Art::nichtsHinaus)),
                                    offenerWeg(QStringLiteral("http://localhost:11434/v1"), {}, KIAnbieter::ollama));
    EXPECT_EQ(*v.fehler, Rechenkern::KiFehler(Rechenkern::KiFehler::LaeuftNicht{"Ollama"}));
}

TEST(KIVersuch, TimeOutsHitOnTime) {
    using namespace std::chrono;
    struct Fall {
        const char* name;
        KISitzung::Grenzen grenzen;
        kiersatz::Ersatzdienst::Art art;
        milliseconds soll;
    };
    const std::vector<Fall> faelle{
        {"silence", {milliseconds(200), milliseconds(600000), 1048577}, kiersatz::Ersatzdienst::Art::stille,
         milliseconds(200)},
        {"dribbling past the whole limit", {milliseconds(200), milliseconds(1000), 1048577},
         kiersatz::Ersatzdienst::Art::troepfeln, milliseconds(1000)},
    };
    for (const auto& f : faelle) {
        Stand s(f.grenzen);
        s.ersatz.plane(f.art);
        const Versuch v = s.versuch(anthropicBau());
        // From the moment the whole request was at the server: the silence
        // (or the whole transfer) that the limit measures.
        ASSERT_EQ(s.ersatz.anfragen().size(), 1u) << f.name;
        const auto dauer = duration_cast<milliseconds>(steady_clock::now() - s.ersatz.anfragen()[0].ankunft);
        ASSERT_TRUE(v.fehler) << f.name;
        EXPECT_EQ(fallname(*v.fehler), "ZeitUm") << f.name;
        EXPECT_EQ(v.ausgang, KIAusgang::zeit);
        EXPECT_FALSE(v.kostenUnbekannt);
        EXPECT_GE(dauer.count(), f.soll.count() * 9 / 10) << f.name;
        EXPECT_LE(dauer.count(), f.soll.count() * 11 / 10) << f.name;
    }
    // On an open way the sentence names the provider.
    Stand s({milliseconds(200), milliseconds(600000), 1048577});
    s.ersatz.plane(kiersatz::Ersatzdienst::Art::stille);
    Zugangsbau b;
    b.anbieter = KIAnbieter::mistral;
    b.schluessel = QStringLiteral("m-1");
    b.modell = QStringLiteral("mistral-large");
    const Versuch v = s.versuch(b);
    ASSERT_TRUE(v.fehler);
    EXPECT_EQ(*v.fehler, Rechenkern::KiFehler(Rechenkern::KiFehler::Anbieter{
                             "Mistral hat nicht rechtzeitig geantwortet. Versuch es noch einmal.", std::nullopt}));
}

TEST(KIVersuch, QuotaServiceReportsTheRemainingCount) {
    struct Fall {
        QByteArray kopf;
        std::vector<std::int64_t> gemeldet;
    };
    const std::vector<Fall> faelle{
        {"x-werft-verbleibend:  42 \t", {42}},
        {"x-werft-verbleibend: -1", {}},
        {"x-werft-verbleibend: viele", {}},
        {"", {}},
    };
    for (const auto& f : faelle) {
        Stand s;
        Zugangsbau b;
        b.stellung = KIStellung::kontingent;
        b.code = QStringLiteral("CODE");
        b.dienst = QUrl(s.ersatz.adresse(QStringLiteral("/v1/messages")));
        // A refusal for an empty quota still reports the count.
        QByteArray antwort = kiersatz::Ersatzdienst::ausDatei(QStringLiteral("kontingent/429_monat.txt"));
        antwort.replace("x-werft-verbleibend: 0\r\n", "");
        if (!f.kopf.isEmpty()) antwort.replace("Connection: close\r\n", "Connection: close\r\n" + f.kopf + "\r\n");
        s.ersatz.plane({kiersatz::Ersatzdienst::Plan{kiersatz::Ersatzdienst::Art::roh, {}, antwort}});
        const KIZugang z = b.baue(KISitzung::versand(s.sitzung), s.mit);
        const KIWeg w = z.freigegebenerWeg();
        const auto a = frageAn(w.anschluss());
        const Versuch v = versuche(a, anfrage(a, w), w, z);
        ASSERT_TRUE(v.fehler) << f.kopf.toStdString();
        EXPECT_EQ(fallname(*v.fehler), "KontingentLeer");
        EXPECT_EQ(s.mit->verbleibend, f.gemeldet) << f.kopf.toStdString();
        EXPECT_EQ(s.ersatz.anfragen().at(0).kopf("x-werft-code"), QList<QByteArray>{"CODE"});
    }
}

TEST(KIVersuch, OnDeviceModel) {
    Zugangsbau b;
    b.art = KIZugangsart::apple;
    b.eingebaut = std::make_shared<Probemodell>(true, QStringLiteral("  Antwort  "));
    KIZugang z = b.baue();
    KIWeg w = z.freigegebenerWeg();
    const Rechenkern::Frageeingabe e{"Was?", "Text.", "Blatt", Rechenkern::KiKontextart::eigenerText, {}};
    const auto a = Rechenkern::kiAnfrageFrageAn(e, w.anschluss(), Rechenkern::kiOptionenVorgabe());
    EXPECT_EQ(fehlerVon([&] { anfrage(a, w); }), "Unlesbar");
    Versuch v = versuche(a, std::nullopt, w, z);
    ASSERT_TRUE(v.antwort);
    EXPECT_EQ(v.antwort->text, "  Antwort  ");
    EXPECT_EQ(v.antwort->modell, appleModellname.toStdString());
    EXPECT_EQ(v.antwort->kostenMikro, std::optional<std::uint64_t>(0));

    b.eingebaut = std::make_shared<Probemodell>(true, QString(), Rechenkern::KiFehler(Rechenkern::KiFehler::Ablehnung{}));
    z = b.baue();
    w = z.freigegebenerWeg();
    v = versuche(a, std::nullopt, w, z);
    ASSERT_TRUE(v.fehler);
    EXPECT_EQ(v.ausgang, KIAusgang::ablehnung);
    EXPECT_FALSE(v.status);
}
