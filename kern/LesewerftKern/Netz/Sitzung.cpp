#include "LesewerftKern/Netz/Sitzung.hpp"

#include "LesewerftKern/Netz/OhneKekse.hpp"

#include "LesewerftKern/Grund/Fehler.hpp"

#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>

#include <future>

namespace LesewerftKern {

namespace {



bool istNetzfehler(QNetworkReply::NetworkError e) {
    // Connection, time-out, cancellation, TLS and proxy failures: the
    // transfer itself failed.
    return (e >= QNetworkReply::ConnectionRefusedError && e <= QNetworkReply::UnknownNetworkError) ||
           (e >= QNetworkReply::ProxyConnectionRefusedError && e <= QNetworkReply::UnknownProxyError);
}

}  // namespace

// The thread that owns the access manager; requests are started on it and
// their answers handed back through promises.
class Netzfaden {
  public:
    explicit Netzfaden(std::chrono::milliseconds zeitlimit) : zeitlimit_(zeitlimit) {
        faden_.setObjectName(QStringLiteral("Netz"));
        faden_.start();
        traeger_ = new QObject;
        traeger_->moveToThread(&faden_);
        QMetaObject::invokeMethod(
            traeger_,
            [this] {
                nam_ = new QNetworkAccessManager(traeger_);
                nam_->setCookieJar(new OhneKekse(nam_));
                nam_->setCache(nullptr);
                nam_->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
            },
            Qt::BlockingQueuedConnection);
    }
    ~Netzfaden() {
        QMetaObject::invokeMethod(traeger_, [this] { delete traeger_; }, Qt::BlockingQueuedConnection);
        faden_.quit();
        faden_.wait();
    }

    Sitzung::Rohantwort lade(const QUrl& adresse, const std::optional<QByteArray>& akzeptiert) {
        if (QThread::currentThread() == &faden_) throw Abruffehler(Abruffehler::KeinNetz{});
        auto versprechen = std::make_shared<std::promise<Sitzung::Rohantwort>>();
        auto zukunft = versprechen->get_future();
        QMetaObject::invokeMethod(
            traeger_,
            [this, adresse, akzeptiert, versprechen] {
                QNetworkRequest anfrage(adresse);
                anfrage.setHeader(QNetworkRequest::UserAgentHeader, Sitzung::nutzerkennung());
                if (akzeptiert) anfrage.setRawHeader("Accept", *akzeptiert);
                anfrage.setTransferTimeout(static_cast<int>(zeitlimit_.count()));
                anfrage.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
                anfrage.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
                anfrage.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
                anfrage.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
                QNetworkReply* antwort = nam_->get(anfrage);
                QObject::connect(antwort, &QNetworkReply::finished, antwort, [antwort, versprechen] {
                    antwort->deleteLater();
                    const auto fehler = antwort->error();
                    try {
                        if (istNetzfehler(fehler)) throw Abruffehler(Abruffehler::KeinNetz{});
                        const QVariant status = antwort->attribute(QNetworkRequest::HttpStatusCodeAttribute);
                        if (!status.isValid()) throw Abruffehler(Abruffehler::Unlesbar{});
                        versprechen->set_value(Sitzung::Rohantwort{status.toInt(), antwort->readAll()});
                    } catch (...) {
                        versprechen->set_exception(std::current_exception());
                    }
                });
            },
            Qt::QueuedConnection);
        return zukunft.get();
    }

  private:
    std::chrono::milliseconds zeitlimit_;
    QThread faden_;
    QObject* traeger_ = nullptr;
    QNetworkAccessManager* nam_ = nullptr;
};

const QByteArray& Sitzung::nutzerkennung() {
    static const QByteArray kennung = QByteArrayLiteral("Lesewerft/0.1 (Linux)");
    return kennung;
}

std::shared_ptr<Sitzung> Sitzung::ohneCookies() {
    // Lives until the process ends: never destroyed, so no network thread is
    // torn down after the application object is gone.
    static std::shared_ptr<Sitzung>* sitzung = new std::shared_ptr<Sitzung>(neu(zeitlimit));
    return *sitzung;
}

std::shared_ptr<Sitzung> Sitzung::neu(std::chrono::milliseconds grenze) {
    std::shared_ptr<Sitzung> s(new Sitzung);
    s->faden_ = std::make_unique<Netzfaden>(grenze);
    return s;
}

std::shared_ptr<Sitzung> Sitzung::aufgezeichnet(std::shared_ptr<const Probeantworten> antworten) {
    std::shared_ptr<Sitzung> s(new Sitzung);
    s->antworten_ = std::move(antworten);
    return s;
}

std::shared_ptr<Sitzung> Sitzung::ohneNetz() {
    std::shared_ptr<Sitzung> s(new Sitzung);
    s->ohneNetz_ = true;
    return s;
}

Sitzung::~Sitzung() = default;

Sitzung::Rohantwort Sitzung::lade(const QUrl& adresse, const std::optional<QByteArray>& akzeptiert) const {
    if (ohneNetz_) throw Abruffehler(Abruffehler::KeinNetz{});
    if (antworten_) {
        // The lookup key is the address as it goes out, byte for byte.
        auto antwort = antworten_->antworte(QString::fromUtf8(adresse.toEncoded()));
        if (!antwort) throw Abruffehler(Abruffehler::KeinNetz{});
        return Rohantwort{antwort->first, std::move(antwort->second)};
    }
    return faden_->lade(adresse, akzeptiert);
}

}  // namespace LesewerftKern
