// Ways and kinds of an AI access: which access is released, where to, with
// which key, and the sentences when none is.
#include <gtest/gtest.h>

#include "kihilfen.hpp"

using namespace LesewerftKern;
using namespace kihilfen;

namespace {

const QString anthropicKey = QStringLiteral("sk-ant-api03-abcdef");

QString satzVon(const KIZugang& z) {
    try {
        z.freigegebenerWeg();
    } catch (const Rechenkern::KiFehler& e) {
        if (const auto* a = std::get_if<Rechenkern::KiFehler::Anbieter>(&e.fall)) return QString::fromStdString(a->satz);
        return QString::fromStdString(fallname(e));
    }
    return {};
}

}  // namespace

TEST(KIZugang, KindIsDerivedFromStanceAndProvider) {
    struct Fall {
        KIStellung stellung;
        std::optional<KIZugangsart> art;
        KIAnbieter anbieter;
        KIZugangsart erwartet;
    };
    const std::vector<Fall> faelle{
        {KIStellung::aus, KIZugangsart::konto, KIAnbieter::openai, KIZugangsart::aus},
        {KIStellung::kontingent, KIZugangsart::lokal, KIAnbieter::openai, KIZugangsart::kontingent},
        {KIStellung::eigenerZugang, std::nullopt, KIAnbieter::ollama, KIZugangsart::lokal},
        {KIStellung::eigenerZugang, KIZugangsart::kontingent, KIAnbieter::mistral, KIZugangsart::konto},
        {KIStellung::eigenerZugang, KIZugangsart::apple, KIAnbieter::anthropic, KIZugangsart::apple},
    };
    for (const auto& f : faelle) {
        Zugangsbau b;
        b.stellung = f.stellung;
        b.art = f.art;
        b.anbieter = f.anbieter;
        EXPECT_EQ(b.baue().art, f.erwartet) << f.anbieter.rawValue().toStdString();
    }
    Zugangsbau b;
    EXPECT_EQ(b.baue().modell.toStdString(), Rechenkern::kiModellVorgabe());
    EXPECT_EQ(b.baue().adresse, QStringLiteral("https://api.anthropic.com/v1"));
    b.anbieter = KIAnbieter::eigene;
    EXPECT_EQ(b.baue().adresse, QString());
    EXPECT_EQ(b.baue().modell, QString());
}

TEST(KIZugang, WaysAndRefusals) {
    const QString cloud = QStringLiteral("Die Adresse stimmt nicht. Trag unter Einstellungen › KI eine mit https ein.");
    const QString lokal =
        QStringLiteral("Die Adresse stimmt nicht. Ein Programm auf diesem Rechner hat eine Adresse mit localhost.");
    struct Fall {
        const char* name;
        Zugangsbau bau;
        QString erwartet;  // the error's case or sentence; empty when released
    };
    auto mit = [](auto f) {
        Zugangsbau b;
        f(b);
        return b;
    };
    const std::vector<Fall> faelle{
        {"stance off with a key", mit([&](Zugangsbau& b) {
             b.stellung = KIStellung::aus;
             b.schluessel = anthropicKey;
         }),
         QStringLiteral("OhneKi")},
        {"quota: blank code", mit([](Zugangsbau& b) {
             b.stellung = KIStellung::kontingent;
             b.code = QStringLiteral("   ");
         }),
         QStringLiteral("KeinCode")},
        {"quota: control character", mit([](Zugangsbau& b) {
             b.stellung = KIStellung::kontingent;
             b.code = QStringLiteral("ab\tcd");
         }),
         QStringLiteral("KeinCode")},
        {"quota: pasted Anthropic key", mit([&](Zugangsbau& b) {
             b.stellung = KIStellung::kontingent;
             b.code = anthropicKey;
         }),
         QStringLiteral("KeinCode")},
        {"quota without a configured service", mit([](Zugangsbau& b) {
             b.stellung = KIStellung::kontingent;
             b.code = QStringLiteral("CODE");
             b.dienst = KIDienst::adresse();
         }),
         QStringLiteral("Das Kontingent der Stationswarte ist in dieser Fassung nicht eingerichtet. Wähl unter "
                        "Einstellungen › KI einen anderen Zugang.")},
        {"openai over http", mit([](Zugangsbau& b) {
             b.anbieter = KIAnbieter::openai;
             b.schluessel = QStringLiteral("sk-proj-1");
             b.adresse = QStringLiteral("http://api.openai.com/v1");
         }),
         cloud},
        {"openai to another host", mit([](Zugangsbau& b) {
             b.anbieter = KIAnbieter::openai;
             b.schluessel = QStringLiteral("sk-proj-1");
             b.adresse = QStringLiteral("https://api.openai.com.evil.example/v1");
         }),
         cloud},
        {"mistral with an Anthropic key", mit([&](Zugangsbau& b) {
             b.anbieter = KIAnbieter::mistral;
             b.schluessel = QStringLiteral("x") + anthropicKey;
         }),
         QStringLiteral("KeinSchluessel")},
        {"mistral with a line break inside", mit([](Zugangsbau& b) {
             b.anbieter = KIAnbieter::mistral;
             b.schluessel = QStringLiteral("ab\ncd");
         }),
         QStringLiteral("KeinSchluessel")},
        {"anthropic without a key", mit([](Zugangsbau&) {}), QStringLiteral("KeinSchluessel")},
        {"ollama over https elsewhere", mit([](Zugangsbau& b) {
             b.anbieter = KIAnbieter::ollama;
             b.adresse = QStringLiteral("https://ollama.example/v1");
         }),
         lokal},
        {"on-device model missing", mit([](Zugangsbau& b) { b.art = KIZugangsart::apple; }), appleNichtBereit},
        {"on-device model not ready", mit([](Zugangsbau& b) {
             b.art = KIZugangsart::apple;
             b.eingebaut = std::make_shared<AppleModell>();
         }),
         appleNichtBereit},
    };
    for (const auto& f : faelle) EXPECT_EQ(satzVon(f.bau.baue()), f.erwartet) << f.name;
    EXPECT_TRUE(appleNichtBereit.contains(QStringLiteral("auf diesem Rechner")));
}

TEST(KIZugang, ReleasedWaysCarryOnlyTheKeyTheyMay) {
    Zugangsbau b;
    b.stellung = KIStellung::kontingent;
    b.code = QStringLiteral("  CODE-1 \n");
    KIWeg w = b.baue().freigegebenerWeg();
    EXPECT_EQ(w.art, KIWeg::kontingent);
    EXPECT_EQ(w.code, QStringLiteral("CODE-1"));
    EXPECT_EQ(w.anschluss().modell, Rechenkern::kiModellVorgabe());

    b = Zugangsbau{};
    b.schluessel = QStringLiteral(" ") + anthropicKey + QStringLiteral("\n");
    w = b.baue().freigegebenerWeg();
    EXPECT_EQ(w.art, KIWeg::anthropic);
    EXPECT_EQ(w.schluessel, anthropicKey);

    // An own address: https to any host, the key optional, an Anthropic key dropped.
    b = Zugangsbau{};
    b.anbieter = KIAnbieter::eigene;
    b.adresse = QStringLiteral("https://ki.hochschule.example/v1");
    w = b.baue().freigegebenerWeg();
    EXPECT_EQ(w.art, KIWeg::offen);
    EXPECT_FALSE(w.schluessel);
    EXPECT_EQ(w.host, QStringLiteral("ki.hochschule.example"));
    b.schluessel = anthropicKey;
    EXPECT_FALSE(b.baue().freigegebenerWeg().schluessel);
    b.schluessel = QStringLiteral("hochschul-key");
    EXPECT_EQ(b.baue().freigegebenerWeg().schluessel, QStringLiteral("hochschul-key"));

    // A local server never receives a key.
    b = Zugangsbau{};
    b.anbieter = KIAnbieter::ollama;
    b.schluessel = QStringLiteral("geheim");
    w = b.baue().freigegebenerWeg();
    EXPECT_EQ(w.art, KIWeg::offen);
    EXPECT_FALSE(w.schluessel);
    EXPECT_TRUE(w.anschluss().lokal);
    EXPECT_EQ(w.host, QStringLiteral("localhost"));
}

TEST(KIZugang, DescriptionHidesSecrets) {
    Zugangsbau b;
    b.schluessel = anthropicKey;
    const QString text = b.baue().beschreibung();
    EXPECT_EQ(text, QStringLiteral("KIZugang(konto, Anthropic, Schlüssel verborgen, Code fehlt)"));
    EXPECT_FALSE(text.contains(QStringLiteral("sk-ant")));
    EXPECT_FALSE(text.contains(QStringLiteral("api.anthropic.com")));
}

TEST(KIDienst, ProbeAddressAndUsableEndpoints) {
    EXPECT_EQ(KIDienst::probe(QStringLiteral("http://127.0.0.1:8080/")),
              QUrl(QStringLiteral("http://127.0.0.1:8080/v1/messages")));
    EXPECT_EQ(KIDienst::probe(QStringLiteral("http://127.0.0.1:8080")),
              QUrl(QStringLiteral("http://127.0.0.1:8080/v1/messages")));
    for (const char* t : {"http://127.0.0.1/", "http://127.0.0.1:0/", "http://127.0.0.1:8080/?a=1",
                          "http://localhost:8080/", "https://127.0.0.1:8080/", "http://127.0.0.1:8080/x",
                          "http://u@127.0.0.1:8080/", "http://127.0.0.1:8080/#f"})
        EXPECT_FALSE(KIDienst::probe(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(KIDienst::probe(std::nullopt));

    EXPECT_TRUE(KIDienst::taugt(QUrl(QStringLiteral("https://dienst.example/werft-api/v1/stand"))));
    EXPECT_TRUE(KIDienst::taugt(QUrl(QStringLiteral("http://127.0.0.1:9/v1/messages"))));
    EXPECT_FALSE(KIDienst::taugt(QUrl(QStringLiteral("http://dienst.example/v1/messages"))));
    // Without the build setting the address is the root folder, never usable.
    EXPECT_TRUE(KIDienst::adresse().isLocalFile());
    EXPECT_FALSE(KIDienst::taugt(KIDienst::adresse()));
}

TEST(KISchluesselform, KeysAndCodes) {
    EXPECT_TRUE(taugtAlsKISchluessel(QStringLiteral("  abc  ")));
    EXPECT_FALSE(taugtAlsKISchluessel(QStringLiteral("a\u2028b")));
    EXPECT_FALSE(taugtAlsKISchluessel(QStringLiteral(" \n ")));
    EXPECT_FALSE(taugtAlsKISchluessel(std::nullopt));
    EXPECT_TRUE(taugtAlsCode(QStringLiteral("WERFT-1")));
    EXPECT_FALSE(taugtAlsCode(anthropicKey));
    EXPECT_TRUE(echterKISchluessel(QStringLiteral("xx") + anthropicKey));
    EXPECT_FALSE(echterKISchluessel(QStringLiteral("sk-proj")));
}
