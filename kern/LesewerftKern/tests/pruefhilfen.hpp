// A small HTTP server on 127.0.0.1 for the tests of the language check and
// the model download: it reads whole requests (with their body), and can
// answer in pieces with pauses or stall mid-answer, on a thread of its own.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <functional>
#include <memory>
#include <mutex>

namespace pruefhilfen {

struct Antwort {
    QByteArray daten;        // the whole raw answer (or its beginning)
    qsizetype stueck = 0;    // write in pieces of this size (0: at once)
    int pauseMs = 0;         // between pieces
    bool haengen = false;    // keep the connection open and silent afterwards
};

inline QByteArray http(int status, const QByteArray& koerper, const QByteArray& koepfe = {}) {
    return "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Length: " + QByteArray::number(koerper.size()) +
           "\r\nConnection: close\r\n" + koepfe + "\r\n" + koerper;
}

class Dienst {
  public:
    // Raw request (head and body) → answer.
    using Antworter = std::function<Antwort(const QByteArray& anfrage)>;

    explicit Dienst(Antworter antworter) : antworter_(std::move(antworter)) {
        faden_.start();
        traeger_ = new QObject;
        traeger_->moveToThread(&faden_);
        QMetaObject::invokeMethod(traeger_, [this] { starte(); }, Qt::BlockingQueuedConnection);
    }
    ~Dienst() {
        QMetaObject::invokeMethod(traeger_, [this] { delete traeger_; }, Qt::BlockingQueuedConnection);
        faden_.quit();
        faden_.wait();
    }
    QString adresse(const QString& pfad) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(pfad); }
    quint16 port() const { return port_; }
    QList<QByteArray> anfragen() const {
        std::lock_guard<std::mutex> g(schloss_);
        return anfragen_;
    }

  private:
    void starte() {
        server_ = new QTcpServer(traeger_);
        server_->listen(QHostAddress::LocalHost, 0);
        port_ = server_->serverPort();
        QObject::connect(server_, &QTcpServer::newConnection, traeger_, [this] {
            while (QTcpSocket* s = server_->nextPendingConnection()) {
                auto puffer = std::make_shared<QByteArray>();
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, puffer] {
                    puffer->append(s->readAll());
                    const qsizetype kopfEnde = puffer->indexOf("\r\n\r\n");
                    if (kopfEnde < 0) return;
                    qsizetype laenge = 0;
                    for (const QByteArray& z : puffer->left(kopfEnde).split('\n'))
                        if (z.toLower().startsWith("content-length:")) laenge = z.mid(15).trimmed().toLongLong();
                    if (puffer->size() < kopfEnde + 4 + laenge) return;
                    const QByteArray anfrage = puffer->left(kopfEnde + 4 + laenge);
                    puffer->remove(0, kopfEnde + 4 + laenge);
                    {
                        std::lock_guard<std::mutex> g(schloss_);
                        anfragen_.append(anfrage);
                    }
                    sende(s, std::make_shared<Antwort>(antworter_(anfrage)), 0);
                });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }

    void sende(QTcpSocket* s, std::shared_ptr<Antwort> a, qsizetype ab) {
        const qsizetype n = a->stueck > 0 ? a->stueck : a->daten.size();
        s->write(a->daten.mid(ab, n));
        const qsizetype weiter = ab + n;
        if (weiter < a->daten.size()) {
            QPointer<QTcpSocket> p(s);
            QTimer::singleShot(a->pauseMs, s, [this, p, a, weiter] {
                if (p) sende(p, a, weiter);
            });
            return;
        }
        if (!a->haengen) s->disconnectFromHost();
    }

    Antworter antworter_;
    QThread faden_;
    QObject* traeger_ = nullptr;
    QTcpServer* server_ = nullptr;
    quint16 port_ = 0;
    mutable std::mutex schloss_;
    QList<QByteArray> anfragen_;
};

// The body of a raw request.
inline QByteArray koerper(const QByteArray& anfrage) { return anfrage.mid(anfrage.indexOf("\r\n\r\n") + 4); }

}  // namespace pruefhilfen
