// Feedback: the draft's checks, the post as JSON, the judging of answers,
// and the delivery with its waiting queue against a local HTTP server.
#include "Huelle/Feedback.hpp"
#include "Dienste/Spur.hpp"
#include "Dienste/Vorgaben.hpp"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <deque>

namespace {

bool warteBis(const std::function<bool()>& fertig, int ms = 10000) {
    QElapsedTimer uhr;
    uhr.start();
    while (!fertig() && uhr.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return fertig();
}

// A small HTTP server on 127.0.0.1: answers each POST with the next of its
// answers (the last one again when they run out) and keeps the bodies.
class Dienst : public QObject {
  public:
    struct Antwort {
        int status;
        QByteArray koerper;
    };
    std::deque<Antwort> antworten;
    QList<QByteArray> erhalten;

    Dienst() {
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                auto puffer = std::make_shared<QByteArray>();
                connect(s, &QTcpSocket::readyRead, s, [this, s, puffer] {
                    puffer->append(s->readAll());
                    const qsizetype ende = puffer->indexOf("\r\n\r\n");
                    if (ende < 0) return;
                    qsizetype laenge = 0;
                    for (const QByteArray& zeile : puffer->left(ende).split('\n'))
                        if (zeile.toLower().startsWith("content-length:")) laenge = zeile.mid(15).trimmed().toLongLong();
                    if (puffer->size() < ende + 4 + laenge) return;
                    erhalten << puffer->mid(ende + 4, laenge);
                    const Antwort a = antworten.size() > 1 ? antworten.front() : antworten.empty() ? Antwort{200, {}} : antworten.front();
                    if (antworten.size() > 1) antworten.pop_front();
                    s->write("HTTP/1.1 " + QByteArray::number(a.status) + " X\r\nContent-Length: " +
                             QByteArray::number(a.koerper.size()) + "\r\nConnection: close\r\n\r\n" + a.koerper);
                    s->disconnectFromHost();
                });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
        Feedbackversand::setzeAdresse(
            QUrl(QStringLiteral("http://127.0.0.1:%1/redaktion/api/lesewerft/rueckmeldung").arg(server_.serverPort())));
    }
    quint16 port() const { return server_.serverPort(); }

  private:
    QTcpServer server_;
};

Feedbackergebnis schicke(const Feedbackpost& p) {
    std::optional<Feedbackergebnis> e;
    Feedbackversand::sende(p, [&](Feedbackergebnis r) { e = r; });
    EXPECT_TRUE(warteBis([&] { return e.has_value(); }));
    return e.value_or(Feedbackergebnis{});
}

Feedbackpost post(const QString& kennung) {
    Feedbackpost p;
    p.kennung = kennung;
    p.art = QStringLiteral("wunsch");
    p.text = QStringLiteral("Text ") + kennung;
    p.kontext = Feedbackkontext::jetzt(QStringLiteral("Projekt › Übersicht"), {}, std::nullopt);
    return p;
}

QString kennungVon(const QByteArray& json) { return QJsonDocument::fromJson(json).object().value("kennung").toString(); }

struct Versand : ::testing::Test {
    void SetUp() override { Vorgaben::entferne(Feedbackversand::wartendSchluessel); }
    void TearDown() override { Vorgaben::entferne(Feedbackversand::wartendSchluessel); }
};

}  // namespace

TEST(Feedbackentwurf, LeerUndMail) {
    Feedbackentwurf e(QStringLiteral("Bibliothek › Literatur › Liste › Beiblatt Angaben"));
    e.setzeText(QStringLiteral(" \t\n "));
    EXPECT_TRUE(e.leer());
    e.setzeText(QStringLiteral(" x "));
    EXPECT_FALSE(e.leer());
    struct Fall {
        const char* mail;
        bool falsch;
    };
    for (const Fall& f : {Fall{"", false}, Fall{"   ", false}, Fall{"  a@b.de  ", false}, Fall{"a@b.c.de", false},
                          Fall{"ab.de", true}, Fall{"a@@b.de", true}, Fall{"a@b@c.de", true}, Fall{"@b.de", true},
                          Fall{"a@bde", true}, Fall{"a@.de", true}, Fall{"a@bde.", true}, Fall{"a b@c.de", true}})
        EXPECT_EQ(Feedbackentwurf::mailFalsch(QString::fromUtf8(f.mail)), f.falsch) << f.mail;
}

TEST(Feedbackentwurf, PostUndKontext) {
    ::Spur::leere();
    Feedbackentwurf ohne(QStringLiteral("Projekt › Übersicht"));
    ohne.setzeText(QStringLiteral("  Bitte mehr Stile.\n"));
    ohne.setzeMail(QStringLiteral("   "));
    const QJsonObject o = QJsonDocument::fromJson(ohne.post().json()).object();
    EXPECT_EQ(o.value("text").toString(), "Bitte mehr Stile.");
    EXPECT_EQ(o.value("art").toString(), "wunsch");
    EXPECT_FALSE(o.contains("mail"));
    EXPECT_TRUE(o.value("kontext").toObject().value("spur").isArray());
    EXPECT_TRUE(o.value("kontext").toObject().value("spur").toArray().isEmpty());
    EXPECT_FALSE(o.value("kontext").toObject().contains("fehlermeldung"));
    EXPECT_EQ(ohne.kennung().size(), 36);
    EXPECT_EQ(ohne.kennung(), ohne.kennung().toUpper());
    // The text is sent trimmed; the draft itself keeps it as typed.
    EXPECT_EQ(ohne.text(), "  Bitte mehr Stile.\n");

    ::Spur::merke(QStringLiteral("Ort: Projekt › Übersicht"));
    ::Spur::fehlerGezeigt(QStringLiteral("Die Datei fehlt."));
    Feedbackentwurf mit(QStringLiteral("Projekt › Schreiben › kein Blatt › Beiblatt Fundstücke"));
    mit.setzeMail(QStringLiteral(" a@b.de "));
    ::Spur::merke(QStringLiteral("später"));  // the draft keeps its own copy
    auto k = QJsonDocument::fromJson(mit.post().json()).object();
    EXPECT_EQ(k.value("mail").toString(), "a@b.de");
    EXPECT_EQ(k.value("kontext").toObject().value("fehlermeldung").toString(), "Die Datei fehlt.");
    EXPECT_EQ(k.value("kontext").toObject().value("spur").toArray().size(), 2);
    mit.setzeMitFehler(false);
    k = QJsonDocument::fromJson(mit.post().json()).object();
    EXPECT_FALSE(k.value("kontext").toObject().contains("fehlermeldung"));
    // Read back, member by member.
    EXPECT_EQ(Feedbackpost::ausJson(mit.post().json()), mit.post());
    EXPECT_EQ(Feedbackkontext::systemname("Linux", 6, 1, 0), "Linux 6.1");
    EXPECT_EQ(Feedbackkontext::systemname("Linux", 6, 1, 12), "Linux 6.1.12");
    const QStringList z = mit.post().kontext.zeilen();
    ASSERT_EQ(z.size(), 2);
    EXPECT_TRUE(z[0].startsWith("Lesewerft ")) << z[0].toStdString();
    EXPECT_TRUE(z[0].contains(", Sprache ")) << z[0].toStdString();
    EXPECT_EQ(z[1], "Gerade: Projekt › Schreiben › kein Blatt › Beiblatt Fundstücke");
    const QStringList m = mit.mitgehendes();
    EXPECT_EQ(m.value(2), "Letzte Schritte:");
    EXPECT_EQ(m.size(), 5);
}

TEST(Feedbackversand, UrteilUeberAntworten) {
    using F = Feedbackergebnis::Fall;
    EXPECT_EQ(Feedbackversand::urteil(false, 201, {}).fall, F::angekommen);
    EXPECT_EQ(Feedbackversand::urteil(false, 204, {}).fall, F::angekommen);
    EXPECT_EQ(Feedbackversand::urteil(false, 422, R"({"error":"Der Text ist zu lang."})"),
              (Feedbackergebnis{F::abgelehnt, "Der Text ist zu lang."}));
    EXPECT_EQ(Feedbackversand::urteil(false, 404, "<html>nicht da</html>"),
              (Feedbackergebnis{F::abgelehnt, "Das Board hat es nicht angenommen (404)."}));
    EXPECT_EQ(Feedbackversand::urteil(false, 400, R"({"error":7})").satz, "Das Board hat es nicht angenommen (400).");
    EXPECT_EQ(Feedbackversand::urteil(false, 500, {}).fall, F::wartet);
    EXPECT_EQ(Feedbackversand::urteil(false, 503, {}).fall, F::wartet);
    EXPECT_EQ(Feedbackversand::urteil(false, 302, {}).fall, F::wartet);
    EXPECT_EQ(Feedbackversand::urteil(true, 0, {}).fall, F::wartet);
}

TEST_F(Versand, AbgelehntVerliertNichtsUndWartendeKommenInDieSchlange) {
    Dienst dienst;
    dienst.antworten = {{422, R"({"error":"Zu kurz."})"}};
    EXPECT_EQ(schicke(post("A")), (Feedbackergebnis{Feedbackergebnis::Fall::abgelehnt, "Zu kurz."}));
    EXPECT_TRUE(Feedbackversand::wartende().isEmpty());
    EXPECT_FALSE(Vorgaben::roh(Feedbackversand::wartendSchluessel).has_value());

    dienst.antworten = {{503, {}}};
    EXPECT_EQ(schicke(post("B")).fall, Feedbackergebnis::Fall::wartet);
    ASSERT_EQ(Feedbackversand::wartende().size(), 1);
    EXPECT_EQ(kennungVon(Feedbackversand::wartende().first()), "B");
    // The request was a JSON POST with the post's bytes.
    ASSERT_EQ(dienst.erhalten.size(), 2);
    EXPECT_EQ(kennungVon(dienst.erhalten[1]), "B");
}

TEST_F(Versand, OhneServerWartetEs) {
    quint16 frei = 0;
    {
        QTcpServer s;
        s.listen(QHostAddress::LocalHost, 0);
        frei = s.serverPort();
    }
    Feedbackversand::setzeAdresse(QUrl(QStringLiteral("http://127.0.0.1:%1/redaktion/api/lesewerft/rueckmeldung").arg(frei)));
    EXPECT_EQ(schicke(post("C")).fall, Feedbackergebnis::Fall::wartet);
    EXPECT_EQ(Feedbackversand::wartende().size(), 1);
}

TEST_F(Versand, SchlangeBehaeltNurWasNochWartet) {
    Dienst dienst;
    Vorgaben::setze(Feedbackversand::wartendSchluessel,
                    QVariantList{post("1").json(), post("2").json(), post("3").json()});
    dienst.antworten = {{404, "<html/>"}, {500, {}}, {201, {}}};
    bool fertig = false;
    Feedbackversand::sendeWartende([&] { fertig = true; });
    ASSERT_TRUE(warteBis([&] { return fertig; }));
    const auto rest = Feedbackversand::wartende();
    ASSERT_EQ(rest.size(), 1);
    EXPECT_EQ(kennungVon(rest.first()), "2");
    // Sent again byte for byte.
    EXPECT_EQ(dienst.erhalten.value(1), rest.first());
}

TEST_F(Versand, LeereSchlangeSchreibtNichts) {
    bool fertig = false;
    Feedbackversand::sendeWartende([&] { fertig = true; });
    ASSERT_TRUE(warteBis([&] { return fertig; }));
    EXPECT_FALSE(Vorgaben::roh(Feedbackversand::wartendSchluessel).has_value());
    // Anything but a list of data values counts as empty.
    Vorgaben::setze(Feedbackversand::wartendSchluessel, QStringLiteral("kaputt"));
    EXPECT_TRUE(Feedbackversand::wartende().isEmpty());
}

TEST_F(Versand, AngekommenSchicktWartendeGleichMit) {
    Dienst dienst;
    Vorgaben::setze(Feedbackversand::wartendSchluessel, QVariantList{post("alt").json()});
    dienst.antworten = {{200, {}}};
    EXPECT_EQ(schicke(post("neu")).fall, Feedbackergebnis::Fall::angekommen);
    ASSERT_TRUE(warteBis([&] { return Feedbackversand::wartende().isEmpty() && dienst.erhalten.size() == 2; }));
    EXPECT_EQ(kennungVon(dienst.erhalten[1]), "alt");
}

TEST_F(Versand, WasWaehrendEinesDurchgangsDazukommtBleibt) {
    Dienst dienst;
    Vorgaben::setze(Feedbackversand::wartendSchluessel, QVariantList{post("1").json()});
    dienst.antworten = {{500, {}}};
    bool fertig = false;
    Feedbackversand::sendeWartende([&] { fertig = true; });
    // While the pass waits for its answer, a new post is queued.
    std::optional<Feedbackergebnis> e;
    Feedbackversand::sende(post("2"), [&](Feedbackergebnis r) { e = r; });
    ASSERT_TRUE(warteBis([&] { return fertig && e.has_value(); }));
    QStringList kennungen;
    for (const QByteArray& b : Feedbackversand::wartende()) kennungen << kennungVon(b);
    EXPECT_EQ(kennungen, (QStringList{"1", "2"}));
}

TEST_F(Versand, EntwurfFolgtDemErgebnisUndBehaeltSeineKennung) {
    Dienst dienst;
    Feedbackentwurf e(QStringLiteral("Projekt › Übersicht"));
    e.sende();  // blank: nothing happens
    EXPECT_EQ(e.stand(), "offen");
    e.setzeText(QStringLiteral("Hallo"));
    e.setzeMail(QStringLiteral("kaputt"));
    e.sende();
    EXPECT_EQ(e.stand(), "offen");
    e.setzeMail(QString());
    dienst.antworten = {{400, R"({"error":"Nein."})"}, {200, {}}};
    e.sende();
    EXPECT_EQ(e.stand(), "sendet");
    e.sende();  // a second send while one runs does nothing
    ASSERT_TRUE(warteBis([&] { return e.stand() != "sendet"; }));
    EXPECT_EQ(e.stand(), "abgelehnt");
    EXPECT_EQ(e.ablehnung(), "Nein.");
    e.sende();
    ASSERT_TRUE(warteBis([&] { return e.stand() == "angekommen"; }));
    ASSERT_EQ(dienst.erhalten.size(), 2);
    EXPECT_EQ(kennungVon(dienst.erhalten[0]), kennungVon(dienst.erhalten[1]));
}

TEST_F(Versand, ProbeLegtDieDateiNebenDieBibliothek) {
    QTemporaryDir ordner;
    Vorgaben::setze(QStringLiteral("datenbank"), ordner.filePath(QStringLiteral("bibliothek.sqlite")));
    const QString vorher = QGuiApplication::desktopFileName();
    QGuiApplication::setDesktopFileName(QStringLiteral("app.lesewerftProbe"));
    EXPECT_EQ(schicke(post("P1")).fall, Feedbackergebnis::Fall::angekommen);
    EXPECT_EQ(schicke(post("P2")).fall, Feedbackergebnis::Fall::angekommen);
    QFile f(ordner.filePath(QStringLiteral("feedback.json")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(kennungVon(f.readAll()), "P2");
    EXPECT_FALSE(Vorgaben::roh(Feedbackversand::wartendSchluessel).has_value());
    QGuiApplication::setDesktopFileName(vorher);
    Vorgaben::entferne(QStringLiteral("datenbank"));
}
