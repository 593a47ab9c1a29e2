// A small HTTP server on 127.0.0.1 for the network tests, running on a thread
// of its own so that a test may block on a request to it. Each request is
// answered by a handler with the whole raw answer; an empty answer leaves the
// connection open and silent (for time-outs).
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include "LesewerftKern/Netz/Takt.hpp"

#include <atomic>
#include <optional>
#include <vector>
#include <functional>
#include <mutex>

namespace netzhilfen {

class Probedienst {
  public:
    using Antworter = std::function<QByteArray(const QByteArray& anfrage)>;

    explicit Probedienst(Antworter antworter) : antworter_(std::move(antworter)) {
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
                    while (QTcpSocket* s = server_->nextPendingConnection()) {
                        auto* puffer = new QByteArray;
                        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, puffer] {
                            puffer->append(s->readAll());
                            if (!puffer->contains("\r\n\r\n")) return;
                            {
                                std::lock_guard<std::mutex> g(schloss_);
                                anfragen_.append(*puffer);
                            }
                            const QByteArray antwort = antworter_(*puffer);
                            puffer->clear();
                            if (antwort.isEmpty()) return;
                            s->write(antwort);
                            s->disconnectFromHost();
                        });
                        QObject::connect(s, &QTcpSocket::disconnected, s, [s, puffer] {
                            delete puffer;
                            s->deleteLater();
                        });
                    }
                });
            },
            Qt::BlockingQueuedConnection);
    }
    ~Probedienst() {
        QMetaObject::invokeMethod(traeger_, [this] { delete traeger_; }, Qt::BlockingQueuedConnection);
        faden_.quit();
        faden_.wait();
    }

    QString adresse(const QString& pfad) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(pfad);
    }
    QList<QByteArray> anfragen() const {
        std::lock_guard<std::mutex> g(schloss_);
        return anfragen_;
    }

    // A whole HTTP answer with a body and further header lines.
    static QByteArray antwort(int status, const QByteArray& koerper, const QByteArray& koepfe = {}) {
        return "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Length: " + QByteArray::number(koerper.size()) +
               "\r\nConnection: close\r\n" + koepfe + "\r\n" + koerper;
    }

  private:
    Antworter antworter_;
    QThread faden_;
    QObject* traeger_ = nullptr;
    QTcpServer* server_ = nullptr;
    quint16 port_ = 0;
    mutable std::mutex schloss_;
    QList<QByteArray> anfragen_;
};

// A clock for pacers whose pauses only move its own time: a test runs at full
// speed and still sees every pause a pacer made.
class Virtuelleuhr final : public LesewerftKern::Uhr {
  public:
    Dauer jetzt() override { return Dauer(zeit_.load()); }
    void warte(Dauer d) override {
        zeit_ += d.count();
        std::lock_guard<std::mutex> g(schloss_);
        pausen_.push_back(d);
    }
    std::vector<Dauer> pausen() const {
        std::lock_guard<std::mutex> g(schloss_);
        return pausen_;
    }

  private:
    std::atomic<Dauer::rep> zeit_{0};
    mutable std::mutex schloss_;
    std::vector<Dauer> pausen_;
};

// The value of a header line of a raw request, none when absent.
inline std::optional<QByteArray> kopf(const QByteArray& anfrage, const QByteArray& name) {
    for (const QByteArray& zeile : anfrage.split('\n')) {
        const int doppel = zeile.indexOf(':');
        if (doppel > 0 && zeile.left(doppel).trimmed().toLower() == name.toLower()) return zeile.mid(doppel + 1).trimmed();
    }
    return std::nullopt;
}

}  // namespace netzhilfen
