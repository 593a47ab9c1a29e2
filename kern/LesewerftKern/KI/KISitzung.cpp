#include "LesewerftKern/KI/KISitzung.hpp"

#include "LesewerftKern/Netz/OhneKekse.hpp"

#include "LesewerftKern/Netz/Sitzung.hpp"

#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>

#include <future>

namespace LesewerftKern {

namespace {


// After these nothing of the request left the computer: no host, no
// connection, or a TLS handshake that failed before anything was sent.
bool kiNichtsHinaus(QNetworkReply::NetworkError e) {
    switch (e) {
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::SslHandshakeFailedError:
            return true;
        default:
            return false;
    }
}

// A failure of the transfer itself (connection, time-out, TLS, proxy), as
// opposed to an HTTP status that the access manager also reports as an error.
bool kiTransportfehler(QNetworkReply::NetworkError e) {
    return (e >= QNetworkReply::ConnectionRefusedError && e <= QNetworkReply::UnknownNetworkError) ||
           (e >= QNetworkReply::ProxyConnectionRefusedError && e <= QNetworkReply::UnknownProxyError);
}

}  // namespace

class KIFaden {
  public:
    explicit KIFaden(KISitzung::Grenzen grenzen) : grenzen_(grenzen) {
        faden_.setObjectName(QStringLiteral("KI-Netz"));
        faden_.start();
        traeger_ = new QObject;
        traeger_->moveToThread(&faden_);
        QMetaObject::invokeMethod(
            traeger_,
            [this] {
                nam_ = new QNetworkAccessManager(traeger_);
                nam_->setCookieJar(new OhneKekse(nam_));
                nam_->setCache(nullptr);
                nam_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
                nam_->setStrictTransportSecurityEnabled(false);
            },
            Qt::BlockingQueuedConnection);
    }
    ~KIFaden() {
        QMetaObject::invokeMethod(traeger_, [this] { delete traeger_; }, Qt::BlockingQueuedConnection);
        faden_.quit();
        faden_.wait();
    }

    KIHttpAntwort sende(const KIHttpAnfrage& a) {
        if (QThread::currentThread() == &faden_) throw KIVersandfehler(KIVersandfehler::Art::sonst);
        auto versprechen = std::make_shared<std::promise<KIHttpAntwort>>();
        auto zukunft = versprechen->get_future();
        QMetaObject::invokeMethod(traeger_, [this, a, versprechen] { starte(a, versprechen); }, Qt::QueuedConnection);
        return zukunft.get();
    }

  private:
    struct Lauf {
        QByteArray koerper;
        bool zuGross = false;
        bool zuLang = false;
    };

    void starte(const KIHttpAnfrage& a, std::shared_ptr<std::promise<KIHttpAntwort>> versprechen) {
        QNetworkRequest r(a.adresse);
        r.setHeader(QNetworkRequest::UserAgentHeader, Sitzung::nutzerkennung());
        for (const auto& [name, wert] : a.kopfzeilen) r.setRawHeader(name, wert);
        const auto ruhe = grenzen_.ruhe.value_or(a.zeitlimit);
        r.setTransferTimeout(static_cast<int>(ruhe.count()));
        r.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
        r.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
        r.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        r.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        r.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        QNetworkReply* antwort = a.methode == "GET" ? nam_->get(r) : nam_->sendCustomRequest(r, a.methode, a.koerper);

        auto lauf = std::make_shared<Lauf>();
        auto* uhr = new QTimer(antwort);
        uhr->setSingleShot(true);
        QObject::connect(uhr, &QTimer::timeout, antwort, [antwort, lauf] {
            lauf->zuLang = true;
            antwort->abort();
        });
        uhr->start(static_cast<int>(grenzen_.ganz.count()));
        const qint64 hoechstens = grenzen_.hoechstens;
        QObject::connect(antwort, &QNetworkReply::readyRead, antwort, [antwort, lauf, hoechstens] {
            if (lauf->zuGross) return;
            lauf->koerper.append(antwort->read(hoechstens - lauf->koerper.size() + 1));
            if (lauf->koerper.size() >= hoechstens) {
                lauf->koerper.truncate(hoechstens);
                lauf->zuGross = true;
                antwort->abort();
            }
        });
        QObject::connect(antwort, &QNetworkReply::finished, antwort, [antwort, lauf, versprechen, hoechstens] {
            antwort->deleteLater();
            try {
                const auto fehler = antwort->error();
                if (lauf->zuLang) throw KIVersandfehler(KIVersandfehler::Art::zeitUm, fehler);
                KIHttpAntwort ergebnis;
                const QVariant status = antwort->attribute(QNetworkRequest::HttpStatusCodeAttribute);
                if (!lauf->zuGross) {
                    // Qt reports its own transfer time-out like a cancel;
                    // this client cancels nothing else.
                    if (fehler == QNetworkReply::OperationCanceledError)
                        throw KIVersandfehler(KIVersandfehler::Art::zeitUm, fehler);
                    if (fehler == QNetworkReply::TimeoutError)
                        throw KIVersandfehler(KIVersandfehler::Art::zeitUm, fehler);
                    if (kiTransportfehler(fehler))
                        throw KIVersandfehler(kiNichtsHinaus(fehler) ? KIVersandfehler::Art::nichtsHinaus
                                                                     : KIVersandfehler::Art::sonst,
                                              fehler);
                    lauf->koerper.append(antwort->read(hoechstens - lauf->koerper.size()));
                    // Qt takes a connection reset in the middle of a body for
                    // its end: a body shorter than announced broke off.
                    const QVariant laenge = antwort->header(QNetworkRequest::ContentLengthHeader);
                    if (laenge.isValid() && !antwort->hasRawHeader("Content-Encoding") &&
                        lauf->koerper.size() < laenge.toLongLong())
                        throw KIVersandfehler(KIVersandfehler::Art::sonst, QNetworkReply::RemoteHostClosedError);
                }
                if (status.isValid()) ergebnis.status = status.toInt();
                for (const auto& [name, wert] : antwort->rawHeaderPairs()) ergebnis.kopfzeilen.emplace_back(name, wert);
                ergebnis.koerper = std::move(lauf->koerper);
                versprechen->set_value(std::move(ergebnis));
            } catch (...) {
                versprechen->set_exception(std::current_exception());
            }
        });
    }

    KISitzung::Grenzen grenzen_;
    QThread faden_;
    QObject* traeger_ = nullptr;
    QNetworkAccessManager* nam_ = nullptr;
};

std::shared_ptr<KISitzung> KISitzung::app() {
    // Never destroyed: no network thread is torn down after the application
    // object is gone.
    static std::shared_ptr<KISitzung>* sitzung = new std::shared_ptr<KISitzung>(neu(Grenzen{}));
    return *sitzung;
}

std::shared_ptr<KISitzung> KISitzung::neu(Grenzen grenzen) {
    std::shared_ptr<KISitzung> s(new KISitzung);
    s->faden_ = std::make_unique<KIFaden>(grenzen);
    return s;
}

KISitzung::~KISitzung() = default;

KIHttpAntwort KISitzung::sende(const KIHttpAnfrage& anfrage) const { return faden_->sende(anfrage); }

KIZugang::Versand KISitzung::versand(std::shared_ptr<KISitzung> sitzung) {
    return [sitzung = std::move(sitzung)](const KIHttpAnfrage& a) { return sitzung->sende(a); };
}

}  // namespace LesewerftKern
