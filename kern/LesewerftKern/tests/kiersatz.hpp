// A stand-in for the AI services on 127.0.0.1, on a thread of its own so that
// a test may block on a request to it. It reads a whole request (the body by
// its Content-Length), records method, path, every header and the body byte
// for byte, refuses a request that asks for a stream, and answers as planned:
// from a recorded answer file of the kernel's tests (status, headers, empty
// line, body), or with one of the failures a real service or network shows.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QHostAddress>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

namespace kiersatz {

// The folder of recorded answers (set by the build).
inline QString antwortordner() { return QStringLiteral(KI_ANTWORTEN); }

struct Aufzeichnung {
    QByteArray methode;
    QByteArray pfad;
    std::vector<std::pair<QByteArray, QByteArray>> kopfzeilen;  // as sent, in order
    QByteArray koerper;
    std::chrono::steady_clock::time_point ankunft;  // when the whole request was in

    QList<QByteArray> kopf(const QByteArray& name) const {
        QList<QByteArray> werte;
        for (const auto& [n, w] : kopfzeilen)
            if (n.compare(name, Qt::CaseInsensitive) == 0) werte.push_back(w);
        return werte;
    }
};

class Ersatzdienst {
  public:
    enum class Art {
        datei,          // the recorded answer `datei`
        umleitung,      // 302 to another host
        abbruch,        // headers and part of the body, then a reset
        stille,         // reads the request and says nothing
        troepfeln,      // headers, then one byte of body every 20 ms, never done
        keinHttp,       // bytes that are no HTTP
        riesig,         // 200 with a body of 1,048,577 bytes
        kaputt200,      // 200 with a body that is not UTF-8
        kaputt500,      // 500 with a body that is not UTF-8
        roh,            // the bytes `roh` as they are
    };
    struct Plan {
        Plan(Art a = Art::datei, QString d = {}, QByteArray r = {})
            : art(a), datei(std::move(d)), roh(std::move(r)) {}
        Art art;
        QString datei;  // relative to the answer folder
        QByteArray roh;
    };

    Ersatzdienst() {
        faden_.start();
        traeger_ = new QObject;
        traeger_->moveToThread(&faden_);
        QMetaObject::invokeMethod(
            traeger_,
            [this] {
                server_ = new QTcpServer(traeger_);
                server_->listen(QHostAddress::LocalHost, 0);
                port_ = server_->serverPort();
                QObject::connect(server_, &QTcpServer::newConnection, traeger_, [this] {
                    while (QTcpSocket* s = server_->nextPendingConnection()) nimmAn(s);
                });
            },
            Qt::BlockingQueuedConnection);
    }
    ~Ersatzdienst() {
        QMetaObject::invokeMethod(traeger_, [this] { delete traeger_; }, Qt::BlockingQueuedConnection);
        faden_.quit();
        faden_.wait();
    }

    quint16 port() const { return port_; }
    QString adresse(const QString& pfad) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(pfad); }

    // The plans are used in order; the last one stays for every further
    // request.
    void plane(std::vector<Plan> plaene) {
        std::lock_guard<std::mutex> g(schloss_);
        plaene_.assign(plaene.begin(), plaene.end());
    }
    void plane(const QString& datei) { plane({Plan{Art::datei, datei}}); }
    void plane(Art art) { plane({Plan{art, {}}}); }

    std::vector<Aufzeichnung> anfragen() const {
        std::lock_guard<std::mutex> g(schloss_);
        return anfragen_;
    }
    // Requests refused for asking for a stream.
    int stroeme() const {
        std::lock_guard<std::mutex> g(schloss_);
        return stroeme_;
    }

    // A recorded answer file as an HTTP answer.
    static QByteArray ausDatei(const QString& datei) {
        QFile f(antwortordner() + QLatin1Char('/') + datei);
        if (!f.open(QIODevice::ReadOnly)) return antwort(599, "fehlende Datei " + datei.toUtf8());
        const QByteArray alles = f.readAll();
        const qsizetype leer = alles.indexOf("\n\n");
        const QByteArray kopf = leer < 0 ? alles : alles.left(leer);
        const QByteArray koerper = leer < 0 ? QByteArray() : alles.mid(leer + 2);
        QList<QByteArray> zeilen = kopf.split('\n');
        const int status = zeilen.takeFirst().trimmed().toInt();
        QByteArray koepfe;
        for (const QByteArray& z : zeilen)
            if (!z.trimmed().isEmpty()) koepfe += z.trimmed() + "\r\n";
        // A real service names the type of a JSON body; most recordings
        // leave it out.
        if (!koepfe.toLower().contains("content-type:") && koerper.trimmed().startsWith('{'))
            koepfe += "Content-Type: application/json\r\n";
        return antwort(status, koerper, koepfe);
    }
    static QByteArray antwort(int status, const QByteArray& koerper, const QByteArray& koepfe = {}) {
        return "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Length: " +
               QByteArray::number(koerper.size()) + "\r\nConnection: close\r\n" + koepfe + "\r\n" + koerper;
    }

  private:
    void nimmAn(QTcpSocket* s) {
        auto* puffer = new QByteArray;
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, puffer] {
            puffer->append(s->readAll());
            const qsizetype ende = puffer->indexOf("\r\n\r\n");
            if (ende < 0) return;
            Aufzeichnung a;
            const QList<QByteArray> zeilen = puffer->left(ende).split('\n');
            const QList<QByteArray> erste = zeilen.value(0).trimmed().split(' ');
            a.methode = erste.value(0);
            a.pfad = erste.value(1);
            qsizetype laenge = 0;
            for (qsizetype i = 1; i < zeilen.size(); ++i) {
                const QByteArray z = zeilen[i].endsWith('\r') ? zeilen[i].chopped(1) : zeilen[i];
                const qsizetype dp = z.indexOf(':');
                if (dp < 0) continue;
                const QByteArray name = z.left(dp);
                const QByteArray wert = z.mid(dp + 1).trimmed();
                a.kopfzeilen.emplace_back(name, wert);
                if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) laenge = wert.toLongLong();
            }
            if (puffer->size() < ende + 4 + laenge) return;  // the body is not complete yet
            a.koerper = puffer->mid(ende + 4, laenge);
            a.ankunft = std::chrono::steady_clock::now();
            puffer->clear();
            Plan plan;
            bool strom = false;
            {
                std::lock_guard<std::mutex> g(schloss_);
                strom = a.koerper.contains("\"stream\":true");
                if (strom) ++stroeme_;
                anfragen_.push_back(a);
                if (!plaene_.empty()) {
                    plan = plaene_.front();
                    if (plaene_.size() > 1) plaene_.pop_front();
                }
            }
            if (strom) {
                s->write(antwort(400, R"({"type":"error","error":{"type":"invalid_request_error","message":"no streams"}})"));
                s->disconnectFromHost();
                return;
            }
            antworte(s, plan);
        });
        QObject::connect(s, &QTcpSocket::disconnected, s, [s, puffer] {
            delete puffer;
            s->deleteLater();
        });
    }

    void antworte(QTcpSocket* s, const Plan& plan) {
        switch (plan.art) {
            case Art::datei:
                s->write(ausDatei(plan.datei));
                s->disconnectFromHost();
                return;
            case Art::umleitung:
                s->write(antwort(302, "", "Location: https://anderswo.invalid/v1/messages\r\n"));
                s->disconnectFromHost();
                return;
            case Art::abbruch:
                s->write("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nConnection: close\r\n\r\n{\"id\": \"msg_");
                s->flush();
                QTimer::singleShot(50, s, [s] { s->abort(); });
                return;
            case Art::stille:
                return;
            case Art::troepfeln: {
                s->write("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\nConnection: close\r\n\r\n");
                auto* uhr = new QTimer(s);
                QObject::connect(uhr, &QTimer::timeout, s, [s] { s->write(" "); });
                uhr->start(20);
                return;
            }
            case Art::keinHttp:
                s->write("SSH-2.0-OpenSSH_9.2\r\nnichts davon ist HTTP\r\n\r\n");
                s->disconnectFromHost();
                return;
            case Art::riesig:
                s->write(antwort(200, QByteArray(1048577, 'a')));
                s->disconnectFromHost();
                return;
            case Art::kaputt200:
                s->write(antwort(200, "{\"text\": \"\xff\xfe\"}"));
                s->disconnectFromHost();
                return;
            case Art::roh:
                s->write(plan.roh);
                s->disconnectFromHost();
                return;
            case Art::kaputt500:
                s->write(antwort(500, "{\"error\": \"\xc3\x28\"}"));
                s->disconnectFromHost();
                return;
        }
    }

    QThread faden_;
    QObject* traeger_ = nullptr;
    QTcpServer* server_ = nullptr;
    quint16 port_ = 0;
    mutable std::mutex schloss_;
    std::deque<Plan> plaene_{Plan{Art::datei, QStringLiteral("anthropic/ok_eingebaut.txt")}};
    std::vector<Aufzeichnung> anfragen_;
    int stroeme_ = 0;
};

// A port on 127.0.0.1 where nothing listens.
inline quint16 geschlossenerPort() {
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    const quint16 p = s.serverPort();
    s.close();
    return p;
}

}  // namespace kiersatz
