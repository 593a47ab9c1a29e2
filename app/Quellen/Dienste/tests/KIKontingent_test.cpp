// The quota state of the application and the AI access built from the stored
// choice: the service is reached through the access's transport, which the
// tests replace with canned answers (no network at all).
#include "Dienste/KIKontingent.hpp"
#include "Dienste/Schluessel.hpp"
#include "Dienste/Vorgaben.hpp"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <gtest/gtest.h>

using namespace LesewerftKern;

namespace {

KIHttpAntwort kkAntwort(int status, const QByteArray& koerper) { return KIHttpAntwort{status, {}, koerper}; }

// An access of the quota service whose transport answers `a` and notes the
// requests.
KIZugang kkKontingentMit(std::function<KIHttpAntwort(const KIHttpAnfrage&)> a) {
    return KIZugang(KIStellung::kontingent, std::nullopt, QStringLiteral("CODE"),
                    QUrl(QStringLiteral("https://dienst.example/werft-api/v1/messages")), std::nullopt,
                    KIAnbieter::anthropic, std::nullopt, std::nullopt, Rechenkern::kiOptionenVorgabe(), nullptr,
                    std::move(a));
}

void kkHoleUndWarte(KIKontingent& k, KIZugang z) {
    bool fertig = false;
    k.hole(std::move(z), [&] { fertig = true; });
    QElapsedTimer uhr;
    uhr.start();
    while (!fertig && uhr.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(fertig);
}

void kkWarteKurz() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

}  // namespace

TEST(KIKontingent, RefusedCodeAndALaterSuccess) {
    KIKontingent& k = KIKontingent::geteilt();
    k.vergiss();
    QList<KIHttpAnfrage> gesehen;
    kkHoleUndWarte(k, kkKontingentMit([&](const KIHttpAnfrage& a) {
                     gesehen << a;
                     return kkAntwort(401, R"({"error":{"message":"Code unbekannt"}})");
                 }));
    EXPECT_TRUE(k.codeGiltNicht());
    EXPECT_FALSE(k.stand());
    EXPECT_EQ(k.zeile(), QStringLiteral("Dieser Einladungscode gilt nicht. Entfern ihn und trag ihn noch einmal ein."));
    ASSERT_EQ(gesehen.size(), 1);
    EXPECT_EQ(gesehen[0].adresse, QUrl(QStringLiteral("https://dienst.example/werft-api/v1/stand")));
    EXPECT_EQ(gesehen[0].kopf("x-werft-code"), QByteArray("CODE"));

    kkHoleUndWarte(k, kkKontingentMit([](const KIHttpAnfrage&) {
                     return kkAntwort(200, R"({"monat":"2026-05","gesamt":50,"verbleibend":37})");
                 }));
    EXPECT_FALSE(k.codeGiltNicht());
    EXPECT_EQ(k.zeile(), QStringLiteral("Noch 37 von 50 Fragen im Mai."));
    k.meldeVerbleibend(12);
    kkWarteKurz();
    EXPECT_EQ(k.zeile(), QStringLiteral("Noch 12 von 50 Fragen im Mai."));

    // Any other failure drops the state and leaves the code unmarked.
    kkHoleUndWarte(k, kkKontingentMit([](const KIHttpAnfrage&) -> KIHttpAntwort {
                     throw KIVersandfehler(KIVersandfehler::Art::nichtsHinaus);
                 }));
    EXPECT_FALSE(k.codeGiltNicht());
    EXPECT_FALSE(k.zeile());
    // A count reported while no state is known is dropped.
    k.meldeVerbleibend(3);
    kkWarteKurz();
    EXPECT_FALSE(k.stand());
}

TEST(KIKontingent, AccessFromTheStoredChoice) {
    const QString vorher = QGuiApplication::desktopFileName();
    QGuiApplication::setDesktopFileName(QStringLiteral("app.lesewerftProbe"));
    Schluessel::vergissKopien();
    Vorgaben::setze(QStringLiteral("kiStellung"), QStringLiteral("kontingent"));
    ASSERT_EQ(Schluessel::setzeCode(QStringLiteral("  WERFT-7 ")), std::nullopt);
    const QUrl dienst(QStringLiteral("http://127.0.0.1:9/v1/messages"));
    KIZugang z = Schluessel::zugang(dienst, {}, {});
    EXPECT_EQ(z.art, KIZugangsart::kontingent);
    EXPECT_EQ(z.code, QStringLiteral("WERFT-7"));
    EXPECT_EQ(z.dienst, dienst);
    EXPECT_TRUE(Schluessel::gesichert(KIStellung::kontingent));
    EXPECT_FALSE(Schluessel::gibtNichtHeraus(z));
    EXPECT_EQ(z.freigegebenerWeg().code, QStringLiteral("WERFT-7"));

    // An own account at OpenAI without a stored key.
    Vorgaben::setze(QStringLiteral("kiStellung"), QStringLiteral("eigenerZugang"));
    Vorgaben::setze(QStringLiteral("kiArt"), QStringLiteral("konto"));
    Vorgaben::setze(QStringLiteral("kiAnbieter"), QStringLiteral("openai"));
    z = Schluessel::zugang(dienst, {}, {});
    EXPECT_EQ(z.anbieter, KIAnbieter::openai);
    EXPECT_FALSE(z.schluessel);
    EXPECT_FALSE(Schluessel::gesichert(KIStellung::eigenerZugang));
    Vorgaben::setze(QStringLiteral("kiLokal"), QStringLiteral("lmstudio"));
    Vorgaben::setze(QStringLiteral("kiArt"), QStringLiteral("lokal"));
    EXPECT_TRUE(Schluessel::gesichert(KIStellung::eigenerZugang));
    EXPECT_EQ(Schluessel::zugang(dienst, {}, {}).anbieter, KIAnbieter::lmstudio);

    ASSERT_EQ(Schluessel::setzeCode(std::nullopt), std::nullopt);
    for (const char* k : {"kiStellung", "kiArt", "kiAnbieter", "kiLokal"}) Vorgaben::entferne(QString::fromUtf8(k));
    QGuiApplication::setDesktopFileName(vorher);
    Schluessel::vergissKopien();
}
